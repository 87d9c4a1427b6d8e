/*
 * Builds the property dialogs of a table and of a table cell and turns their fields into an
 * EditPlan. The base constructor makes the width row, the derived one adds its own rows, and
 * finish() closes the layout with the colour row, the buttons and the tab order. After that,
 * locate() records the element and its parent, load() fills the fields, validate() checks them and
 * plan() reads them back, relying on what locate() and load() stored. The width as loaded is kept
 * beside its field, so that an untouched value can be told from an edited one. The keyword lists
 * work by index against parallel arrays.
 */
#include "dialogs/table/tabledialogs.h"

#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/propertydialogs.h"
#include "dialogs/table/tablefields.h"
#include "engine/document.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;
// Rows and columns share one unit: a field ends at 2580 + 2400 = 4980, and the side column starts
// 120 further on, at 5100.
constexpr int RowHeight = 480;
constexpr int FieldLeft = 2580;
constexpr int FieldWidth = 2400;
constexpr int SideLeft = 5100;
constexpr int DialogWidth = 6600;

int rowTop(int row)
{
    return 120 + row * RowHeight;
}

// Leaves room under the last row for the buttons finish() places: with 6 rows, rowTop(6) is 3000
// and the height 3660, while the buttons run from 3060 to 3555.
QSize sizeFor(int rows)
{
    return QSize(DialogWidth, rowTop(rows) + 660);
}

// The position in these arrays is the entry index in the matching list, so both must keep the same
// order and length. Entry 0 is the empty keyword, which stands for an attribute that is not set.
const char *const HorizontalKeywords[] = {"", "left", "center", "right"};
const char *const VerticalKeywords[] = {"", "top", "middle", "bottom", "baseline"};

// Used by both dialogs; the order follows HorizontalKeywords, so index 2 is "Centro" here and
// "center" there.
QStringList horizontalEntries()
{
    return {QStringLiteral("(sin indicar)"), QStringLiteral("Izquierda"), QStringLiteral("Centro"),
            QStringLiteral("Derecha")};
}

// N is deduced from the array, so the bounds follow its length. An index outside it, such as -1
// for no entry, gives a null string.
template <std::size_t N> QString keywordAt(const char *const (&keywords)[N], int index)
{
    return index >= 0 && index < int(N) ? QLatin1String(keywords[index]) : QString();
}

/// The entry of `value` among `keywords`, letter case ignored; an unknown value shows as
/// the first entry, and is kept while the list is not changed.
template <std::size_t N> int entryOf(const char *const (&keywords)[N], const QString &value)
{
    // Starts at 1, as entry 0 is also the answer when nothing matches: " Right " gives 3, while
    // "justify" and a missing attribute both give 0.
    for (int i = 1; i < int(N); ++i) {
        if (value.trimmed().compare(QLatin1String(keywords[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

// An unknown keyword the list cannot show stays as it was while its entry is not changed.
template <std::size_t N>
QString chosenKeyword(const char *const (&keywords)[N], const DropDownField &list,
                      const QString &loaded, int loadedEntry)
{
    // Entry 0 stands for both a missing and an unknown keyword, so the loaded text decides:
    // "justify" comes back as "justify", a missing attribute as empty. Had "center" been loaded
    // (entry 2), choosing entry 0 would go on to the keyword below and give an empty text.
    if (list.currentIndex() == loadedEntry && loadedEntry == 0)
        return loaded;
    return keywordAt(keywords, list.currentIndex());
}

} // namespace

// `rows` counts every row, the width row made here and the colour row made by finish() included.
// The derived constructor must pass the same number to finish(), or the buttons will not fit the
// window size computed here. Until finish() has run there is no colour field, and loadShared() and
// validateShared() both need one.
TablePartDialog::TablePartDialog(CommonDialog *commonDialog, const QString &formName,
                                 const QString &title, int rows, QWidget *parent)
    : PropertyDialog(formName, title, sizeFor(rows), parent)
    , m_commonDialog(commonDialog)
{
    m_width = addTextRow(0, QStringLiteral("Ancho:"), QStringLiteral("width"));
    m_unit = new DropDownField(0, QStringLiteral("Unidad del ancho"), this);
    m_unit->place(QRect(SideLeft, rowTop(0), 1000, 375),
                  QRect(SideLeft + 1000, rowTop(0) + 15, 375, 345));
    // The order matters: loadShared(), widthText() and validateShared() all take index 1 to mean
    // per cent.
    m_unit->setItems({QStringLiteral("píxeles"), QStringLiteral("%")});
    m_unit->setCurrentIndex(0);
    m_unit->setObjectName(QStringLiteral("widthUnit"));
}

TextField *TablePartDialog::addTextRow(int row, const QString &caption, const QString &name)
{
    QLabel *label = addCaption(row, caption, QRect(120, rowTop(row) + 60, 2400, 255));
    return addField(name, label, QRect(FieldLeft, rowTop(row), FieldWidth, 375));
}

DropDownField *TablePartDialog::addListRow(int row, const QString &caption,
                                           const QStringList &items)
{
    addCaption(row, caption, QRect(120, rowTop(row) + 60, 2400, 255));
    auto *list = new DropDownField(row, caption, this);
    // The two rectangles split the width of a text field, 2025 + 375 = 2400, so that lists and
    // text fields end at the same right edge.
    list->place(QRect(FieldLeft, rowTop(row), FieldWidth - 375, 375),
                QRect(FieldLeft + FieldWidth - 375, rowTop(row) + 15, 375, 345));
    list->setItems(items);
    list->setCurrentIndex(0);
    return list;
}

// `order` brings only the dialog's own widgets, from top to bottom; the shared ones are put around
// them here.
void TablePartDialog::finish(int rows, QList<QWidget *> order)
{
    const int colorRow = rows - 1;
    m_color = addTextRow(colorRow, QStringLiteral("Color de fondo:"), QStringLiteral("bgcolor"));
    FlatButton *pick =
        addButton(0, QStringLiteral("Co&lor…"), QRect(SideLeft, rowTop(colorRow), 1290, 375),
                  QStringLiteral("dcButton2"));
    connect(pick, &FlatButton::clicked, this, &TablePartDialog::chooseColor);
    const int buttonsTop = rowTop(rows) + 60;
    FlatButton *accept = addButton(AcceptIndex, QStringLiteral("&Aceptar"),
                                   QRect(DialogWidth - 2880, buttonsTop, 1290, 495));
    FlatButton *cancel = addButton(CancelIndex, QStringLiteral("&Cancelar"),
                                   QRect(DialogWidth - 1440, buttonsTop, 1290, 495));
    setConfirmButtons(AcceptIndex, CancelIndex);
    // Prepended in reverse: the unit goes in first and the width then lands before it, giving
    // width, unit, own fields, colour, buttons.
    order.prepend(m_unit->mask()->textBox());
    order.prepend(m_width->textBox());
    order << m_color->textBox() << pick << accept << cancel;
    chainTabOrder(order);
    m_width->textBox()->setFocus();
}

// Without a parent the result is false and m_parent becomes a default Element, so that one from an
// earlier call does not stay behind. The cell's plan() tests for that before it replaces the cell.
bool TablePartDialog::locate(const Document &document, const Element &element)
{
    m_element = element;
    const Result<Element> parent = document.parentElement(element);
    m_parent = parent ? *parent : Element();
    return bool(parent);
}

void TablePartDialog::loadShared(const ElementSnapshot &element, const QString &colorAttribute)
{
    const TableFields::Width width =
        TableFields::readWidth(element.attribute(QStringLiteral("width")));
    // These two must match what goes into the fields below, as widthText() and validateShared()
    // compare against them to see whether the user changed anything. For "50%" they hold "50" and
    // true.
    m_loadedWidth = width.number;
    m_loadedPercent = width.percent;
    m_width->setText(width.number);
    m_unit->setCurrentIndex(width.percent ? 1 : 0);
    m_color->setText(element.attribute(colorAttribute));
}

QString TablePartDialog::widthText() const
{
    const bool percent = m_unit->currentIndex() == 1;
    if (m_width->text() == m_loadedWidth && percent == m_loadedPercent &&
        !TableFields::width(m_loadedWidth, percent, {}).ok())
        return m_loadedWidth; // a width the fields cannot show, kept while untouched
    // The name is left empty because only the text is used here, not the message. The result is in
    // normal form: "0300" in pixels gives "300", "50" with the % unit gives "50%", and an empty
    // field gives an empty text.
    const TableFields::Value value = TableFields::width(m_width->text(), percent, {});
    return value.ok() ? value.text : m_width->text();
}

// Always returns false, so that a check can tell the user and fail in one statement.
bool TablePartDialog::refuse(const QString &error, TextField *field)
{
    QMessageBox *box = tell(error, QMessageBox::Information);
    // The message box takes the focus while it is open, so the field gets it again when the box
    // closes. With `field` as the context object, Qt drops the connection if the field is
    // destroyed first.
    connect(box, &QMessageBox::finished, field, [field] { field->textBox()->setFocus(); });
    field->textBox()->setFocus();
    return false;
}

bool TablePartDialog::validateShared()
{
    const bool percent = m_unit->currentIndex() == 1;
    // A loaded width such as "20em" fails the number check, yet must not stop the user from
    // changing another field. Left alone it passes; edited to "30em" it is refused.
    const bool keptAsLoaded = m_width->text() == m_loadedWidth && percent == m_loadedPercent;
    const TableFields::Value width =
        TableFields::width(m_width->text(), percent, QStringLiteral("Ancho"));
    if (!width.ok() && !keptAsLoaded)
        return refuse(width.error, m_width);
    const TableFields::Value color =
        TableFields::color(m_color->text(), QStringLiteral("Color de fondo"));
    if (!color.ok())
        return refuse(color.error, m_color);
    return true;
}

bool TablePartDialog::validate()
{
    // The first failure ends the checks, so the user is told one reason at a time.
    return validateShared() && validateOwn();
}

void TablePartDialog::chooseColor()
{
    // The shared dialog is held through a QPointer, which turns null once that dialog is
    // destroyed.
    if (!m_commonDialog)
        return;
    // Text that is no colour leaves the shared dialog at the colour it already had.
    const QColor current(m_color->text().trimmed());
    if (current.isValid())
        m_commonDialog->setColor(current);
    // QColor::name() gives the #rrggbb form, which TableFields::color() accepts. If the dialog
    // does not report a choice, the field keeps its text.
    if (m_commonDialog->showColor(this))
        m_color->setText(m_commonDialog->color().name());
}

// ---- the table ------------------------------------------------------------------------

TablePropertiesDialog::TablePropertiesDialog(CommonDialog *commonDialog, QWidget *parent)
    : TablePartDialog(commonDialog, QStringLiteral("TableDialog"),
                      QStringLiteral("Propiedades de la tabla"), 6, parent)
{
    // Rows 1 to 4 lie between the width in row 0 and the colour in row 5, which makes the 6 given
    // to the base class and to finish().
    m_border = addTextRow(1, QStringLiteral("Borde:"), QStringLiteral("border"));
    m_spacing =
        addTextRow(2, QStringLiteral("Espacio entre celdas:"), QStringLiteral("cellspacing"));
    m_padding =
        addTextRow(3, QStringLiteral("Relleno de las celdas:"), QStringLiteral("cellpadding"));
    m_align = addListRow(4, QStringLiteral("Alineación:"), horizontalEntries());
    m_align->setObjectName(QStringLiteral("align"));
    finish(6, {m_border->textBox(), m_spacing->textBox(), m_padding->textBox(),
               m_align->mask()->textBox()});
}

// The three counts are shown just as the attributes hold them; only the width is split into number
// and unit.
bool TablePropertiesDialog::load(const ElementSnapshot &element)
{
    loadShared(element, QStringLiteral("bgcolor"));
    m_border->setText(element.attribute(QStringLiteral("border")));
    m_spacing->setText(element.attribute(QStringLiteral("cellspacing")));
    m_padding->setText(element.attribute(QStringLiteral("cellpadding")));
    m_align->setCurrentIndex(
        entryOf(HorizontalKeywords, element.attribute(QStringLiteral("align"))));
    return true;
}

EditPlan TablePropertiesDialog::plan() const
{
    EditPlan plan;
    const int table = plan.existing(element());
    // Writes a count in normal form, so "007" becomes "7", and an empty field stays empty.
    const auto number = [](const TextField *field) {
        const TableFields::Value value = TableFields::count(field->text(), {});
        return value.ok() ? value.text : field->text();
    };
    plan.setMember(QStringLiteral("attr.width"), widthText(), table);
    plan.setMember(QStringLiteral("attr.border"), number(m_border), table);
    plan.setMember(QStringLiteral("attr.cellspacing"), number(m_spacing), table);
    plan.setMember(QStringLiteral("attr.cellpadding"), number(m_padding), table);
    plan.setMember(QStringLiteral("attr.align"),
                   keywordAt(HorizontalKeywords, m_align->currentIndex()), table);
    plan.setMember(QStringLiteral("attr.bgcolor"), colorField()->text().trimmed(), table);
    return plan;
}

bool TablePropertiesDialog::validateOwn()
{
    // Pairs each field with the name its message uses. The default maximum of count() applies, so
    // 1000 passes and 1001 is refused.
    const std::pair<TextField *, QString> counts[] = {
        {m_border, QStringLiteral("Borde")},
        {m_spacing, QStringLiteral("Espacio entre celdas")},
        {m_padding, QStringLiteral("Relleno de las celdas")}};
    for (const auto &[field, name] : counts) {
        const TableFields::Value value = TableFields::count(field->text(), name);
        if (!value.ok())
            return refuse(value.error, field);
    }
    return true;
}

// ---- the cell -------------------------------------------------------------------------

CellPropertiesDialog::CellPropertiesDialog(CommonDialog *commonDialog, QWidget *parent)
    : TablePartDialog(commonDialog, QStringLiteral("CellDialog"),
                      QStringLiteral("Propiedades de la celda"), 5, parent)
{
    m_horizontal = addListRow(1, QStringLiteral("Alineación horizontal:"), horizontalEntries());
    m_horizontal->setObjectName(QStringLiteral("align"));
    // The entries follow VerticalKeywords: "Centro" at index 2 is "middle", "Línea base" at index
    // 4 is "baseline".
    m_vertical = addListRow(2, QStringLiteral("Alineación vertical:"),
                            {QStringLiteral("(sin indicar)"), QStringLiteral("Arriba"),
                             QStringLiteral("Centro"), QStringLiteral("Abajo"),
                             QStringLiteral("Línea base")});
    m_vertical->setObjectName(QStringLiteral("valign"));
    m_header = addCheck(QStringLiteral("header"), QStringLiteral("Celda de &encabezado"),
                        QRect(FieldLeft, rowTop(3), FieldWidth, 285));
    finish(5, {m_horizontal->mask()->textBox(), m_vertical->mask()->textBox(), m_header});
}

bool CellPropertiesDialog::load(const ElementSnapshot &element)
{
    // The whole snapshot is kept, as plan() later needs the old tag name, all the attributes and
    // any keyword the lists could not show.
    m_loaded = element;
    loadShared(element, QStringLiteral("bgcolor"));
    m_horizontal->setCurrentIndex(
        entryOf(HorizontalKeywords, element.attribute(QStringLiteral("align"))));
    m_vertical->setCurrentIndex(
        entryOf(VerticalKeywords, element.attribute(QStringLiteral("valign"))));
    // The comparison is case-sensitive and expects the tag name in upper case, although plan()
    // creates the new element as "th" or "td".
    m_header->setChecked(element.tagName() == QLatin1String("TH"));
    return true;
}

// `target` is the plan's number for either the existing cell or its replacement, so both paths of
// plan() write the same fields. The loaded entries are worked out again from m_loaded, just as
// load() did.
void CellPropertiesDialog::writeFields(EditPlan &plan, int target) const
{
    plan.setMember(QStringLiteral("attr.width"), widthText(), target);
    plan.setMember(
        QStringLiteral("attr.align"),
        chosenKeyword(HorizontalKeywords, *m_horizontal,
                      m_loaded.attribute(QStringLiteral("align")),
                      entryOf(HorizontalKeywords, m_loaded.attribute(QStringLiteral("align")))),
        target);
    plan.setMember(
        QStringLiteral("attr.valign"),
        chosenKeyword(VerticalKeywords, *m_vertical, m_loaded.attribute(QStringLiteral("valign")),
                      entryOf(VerticalKeywords, m_loaded.attribute(QStringLiteral("valign")))),
        target);
    plan.setMember(QStringLiteral("attr.bgcolor"), colorField()->text().trimmed(), target);
}

EditPlan CellPropertiesDialog::plan() const
{
    EditPlan plan;
    const int self = plan.existing(element());
    const bool wasHeader = m_loaded.tagName() == QLatin1String("TH");
    // The tag of an element cannot be changed in place, so a changed header box needs a new
    // element, and that needs a parent to hold it. In the other cases the cell is edited where it
    // stands.
    if (m_header->isChecked() == wasHeader || parentElement().isNull()) {
        writeFields(plan, self);
        return plan;
    }
    // Another kind of cell in its place, with its attributes and its content.
    const int cell =
        plan.createChild(m_header->isChecked() ? QStringLiteral("th") : QStringLiteral("td"),
                         plan.existing(parentElement()), self);
    // Only plain lower-case names are copied: "data-id" and "colspan" pass, while "xml:lang" is
    // left out because of its colon.
    static const QRegularExpression plainName(QStringLiteral("^[a-z][a-z0-9-]*$"));
    const QMap<QString, QString> attributes = m_loaded.attributes();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (plainName.match(it.key()).hasMatch())
            plan.setMember(QStringLiteral("attr.") + it.key(), it.value(), cell);
    }
    // The order counts: the content leaves the old cell before that cell is removed, and the
    // fields are written after the copied attributes. With a width of 80 edited to 120, the copy
    // sets "80" and writeFields() then sets "120".
    plan.moveContent(self, cell);
    plan.remove(self);
    writeFields(plan, cell);
    return plan;
}

// ---- registration ---------------------------------------------------------------------

void registerTableDialogs(PropertyDialogs &host, CommonDialog *commonDialog)
{
    // The factories run later, when the shared dialog may be gone. They capture a QPointer by
    // value, so a dialog opened then gets null and its chooseColor() does nothing.
    QPointer<CommonDialog> shared = commonDialog;
    host.registerDialog(PropertyKind::Table, [shared](QWidget *parent) -> PropertyDialog * {
        return new TablePropertiesDialog(shared.data(), parent);
    });
    host.registerDialog(PropertyKind::TableCell, [shared](QWidget *parent) -> PropertyDialog * {
        return new CellPropertiesDialog(shared.data(), parent);
    });
}

} // namespace zarvela
