/*
 * Edits a select element and its options, and turns the result into one edit plan. load() reads an
 * element snapshot into the fields and the tree rows; the list operations change those rows, and
 * plan() reads them back. The rows are the only store of the options, so each read and write goes
 * through the cell texts. The kind picks the insertion command, while the radio buttons decide the
 * "multiple" member separately. Options are edited in a child dialog that reports back through a
 * signal, so opening it does not block.
 */
#include "dialogs/controls/selectdialog.h"

#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

// The captions and the column widths are indexed by these values, so all three must keep the same
// order. ColumnCount is the number of columns and not a column itself.
enum Column { TextColumn, SelectedColumn, ValueColumn, ColumnCount };

const QString DropDownKind = QStringLiteral("select-one");

// The cell text is the only record of the selected state, so selectedFromText() must be able to
// read back both words written here.
QString selectedText(bool selected)
{
    return selected ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
}

// Text that does not parse as a boolean counts as not selected.
bool selectedFromText(const QString &text)
{
    return TextField::parseBoolean(text).value_or(false);
}

// The options of a select in the order of its option list: those inside a group too.
void collectOptions(const ElementSnapshot &parent, QList<SelectOption> *options)
{
    // The recursion visits groups where they stand: an option A, a group holding B and C, then D
    // give A, B, C, D. The groups themselves leave no trace in the result, and children with other
    // tags are skipped.
    for (const ElementSnapshot &child : parent.children()) {
        if (child.tagName() == QLatin1String("OPTGROUP")) {
            collectOptions(child, options);
        } else if (child.tagName() == QLatin1String("OPTION")) {
            // An option without a value attribute has its text as its value.
            const QString value = child.hasAttribute(QStringLiteral("value"))
                                      ? child.attribute(QStringLiteral("value"))
                                      : child.innerText();
            // The presence of the attribute decides, whatever its value is.
            options->append(
                {child.innerText(), child.hasAttribute(QStringLiteral("selected")), value});
        }
    }
}

// Qt makes radio buttons with the same parent exclude each other, so a panel of their own keeps a
// set of options independent of others in the dialog. Positions inside it count from its own
// corner.
QWidget *groupPanel(QWidget *parent, const QString &name, const QRect &twips)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(twipsToPixels(twips));
    return panel;
}

} // namespace

SelectDialog::SelectDialog(QWidget *parent)
    : PropertyDialog(QStringLiteral("Form6"), QStringLiteral("Propiedades de Seleccion"),
                     QSize(6615, 5400), parent)
{
    buildControls();
    m_tabOrder->soloNumeros();
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void SelectDialog::buildControls()
{
    m_name = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Nombre:"), QRect(120, 120, 4920, 255)),
                      QRect(120, 375, 4920, 375));
    buildOptionList();

    const QStringList operations{QStringLiteral("Agregar"), QStringLiteral("Modificar"),
                                 QStringLiteral("Quitar"), QStringLiteral("Subir"),
                                 QStringLiteral("Bajar")};
    QList<FlatButton *> operationButtons;
    // The position in the list is also the ListOperation value, so the captions must stay in the
    // order of that enum. The buttons stand 465 apart: 870, 1335, 1800, 2265 and 2730.
    for (int i = 0; i < operations.size(); ++i) {
        FlatButton *button = addButton(i, operations.at(i), QRect(5160, 870 + i * 465, 1335, 405),
                                       QStringLiteral("dcButton3"));
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(button, &FlatButton::clicked, this,
                [this, i] { runListOperation(ListOperation(i)); });
        operationButtons << button;
    }

    m_tabOrder =
        addField(QStringLiteral("Text1_1"),
                 addCaption(1, QStringLiteral("Orden de tabulación:"), QRect(120, 3870, 1920, 255)),
                 QRect(120, 4125, 1800, 375));
    addCaption(2, QStringLiteral("Permitir seleciones multipes:"), QRect(2160, 3870, 2880, 255));
    QWidget *multipleGroup =
        groupPanel(this, QStringLiteral("Frame2"), QRect(2160, 4125, 2880, 375));
    m_multiple = addOption(QStringLiteral("Option1_0"), QStringLiteral("Si"),
                           QRect(0, 60, 900, 255), multipleGroup);
    m_single = addOption(QStringLiteral("Option1_1"), QStringLiteral("No"),
                         QRect(960, 60, 900, 255), multipleGroup);
    // Holds until setKind() or load() chooses otherwise.
    m_multiple->setChecked(true);
    m_disabled = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Desavilitado"),
                          QRect(5160, 4185, 1455, 255));
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(3705, 4770, 1335, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(5160, 4770, 1335, 495));

    QList<QWidget *> order{m_name->textBox(), m_list};
    for (FlatButton *button : operationButtons)
        order << button;
    order << m_tabOrder->textBox() << m_multiple << m_single << m_disabled << accept << cancel;
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

void SelectDialog::buildOptionList()
{
    // The frame's colour shows as a border around the list: 60 on the left, and 4920 - 60 - 4800 =
    // 60 on the right.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsToPixels(QRect(120, 870, 4920, 2880)));
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, TextField::OutlineColor);
    frame->setPalette(palette);

    // The column captions are flat buttons above the list; the list's own header stays hidden.
    const QStringList captions{QStringLiteral("Opción"), QStringLiteral("Selecionada"),
                               QStringLiteral("Valor")};
    // The widths add up to 4800, the width of the list below, which puts the captions at 60, 1860
    // and 3360. The list columns take the same widths, so a change here moves both together.
    const int widths[ColumnCount] = {1800, 1500, 1500};
    int left = 60;
    for (int column = 0; column < ColumnCount; ++column) {
        auto *button = new FlatButton(captions.at(column), frame);
        button->setObjectName(QStringLiteral("ColumnHeader_%1").arg(column));
        button->setAccessibleName(captions.at(column));
        button->setBackColor(TextField::OutlineColor);
        // Keeps the captions out of the keyboard order; they have no click handler.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(twipsToPixels(QRect(left, 60, widths[column], 285)));
        left += widths[column];
    }

    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setAccessibleName(QStringLiteral("Opciones"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels(captions);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(twipsToPixels(QRect(60, 345, 4800, 2475)));
    for (int column = 0; column < ColumnCount; ++column)
        m_list->setColumnWidth(column, twipsToPixels(widths[column]));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { runListOperation(Modify); });
}

// Call this before load(): the element's own "multiple" attribute then replaces the choice made
// here, whereas the other order would overwrite what was loaded.
void SelectDialog::setKind(const QString &kind)
{
    PropertyDialog::setKind(kind);
    (kind == DropDownKind ? m_single : m_multiple)->setChecked(true);
}

// The tag is checked before anything is cleared, so an element of another type leaves the fields
// and the rows as they were.
bool SelectDialog::load(const ElementSnapshot &element)
{
    if (element.tagName() != QLatin1String("SELECT"))
        return false;
    QList<SelectOption> options;
    collectOptions(element, &options);
    m_list->clear();
    for (const SelectOption &option : options)
        appendOption(option);
    m_name->setText(element.attribute(QStringLiteral("name")));
    m_tabOrder->setText(element.attribute(QStringLiteral("tabindex")));
    (element.hasAttribute(QStringLiteral("multiple")) ? m_multiple : m_single)->setChecked(true);
    m_disabled->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    return true;
}

// The command follows the kind alone: ticking "Si" in a drop-down still uses the drop-down command
// and sets "multiple" to true.
EditPlan SelectDialog::plan() const
{
    EditPlan plan(kind() == DropDownKind ? QStringLiteral("InsertSelectDropdown")
                                         : QStringLiteral("InsertSelectListbox"));
    // Emptying the option list first means that only the options created below remain.
    plan.setMember(QStringLiteral("length"), 0);
    // Each option goes last, so the options end in the list's order.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const SelectOption option = optionAt(row);
        // The returned number addresses the new option in the calls that follow; a call without it
        // sets a member of the select itself.
        const int child = plan.createChild(QStringLiteral("option"));
        plan.setMember(QStringLiteral("text"), option.text, child);
        plan.setMember(QStringLiteral("selected"), option.selected, child);
        plan.setMember(QStringLiteral("value"), option.value, child);
    }
    plan.setMember(QStringLiteral("Name"), m_name->text());
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(m_tabOrder->text()));
    plan.setMember(QStringLiteral("multiple"), m_multiple->isChecked());
    plan.setMember(QStringLiteral("disabled"), m_disabled->isChecked());
    return plan;
}

QList<SelectOption> SelectDialog::options() const
{
    QList<SelectOption> options;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        options << optionAt(row);
    return options;
}

// Constructing the item with the list as parent adds it as the last row and gives the list
// ownership of it.
void SelectDialog::appendOption(const SelectOption &option)
{
    auto *item = new QTreeWidgetItem(m_list);
    item->setText(TextColumn, option.text);
    item->setText(SelectedColumn, selectedText(option.selected));
    item->setText(ValueColumn, option.value);
}

int SelectDialog::currentRow() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void SelectDialog::setCurrentRow(int row)
{
    m_list->setCurrentItem(m_list->topLevelItem(row));
}

// A row outside the list gives an empty, unselected option.
SelectOption SelectDialog::optionAt(int row) const
{
    const QTreeWidgetItem *item = m_list->topLevelItem(row);
    if (!item)
        return {};
    return {item->text(TextColumn), selectedFromText(item->text(SelectedColumn)),
            item->text(ValueColumn)};
}

// The row must exist; unlike optionAt(), this does not check for a missing item.
void SelectDialog::writeRow(int row, const SelectOption &option)
{
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    item->setText(TextColumn, option.text);
    item->setText(SelectedColumn, selectedText(option.selected));
    item->setText(ValueColumn, option.value);
}

// Returns without waiting for the option dialog. The list gets the focus back at once when nothing
// opened, and otherwise when the dialog finishes.
OptionListDialog *SelectDialog::runListOperation(ListOperation operation)
{
    const int row = currentRow();
    OptionListDialog *opened = nullptr;
    switch (operation) {
    case Add:
        opened = openOptionDialog(nullptr);
        break;
    case Modify:
        if (row >= 0) {
            const SelectOption current = optionAt(row);
            opened = openOptionDialog(&current);
        }
        break;
    case Remove:
        // With no current row the index is -1, for which Qt returns null, and deleting null does
        // nothing. The item taken out belongs to the caller, hence the delete.
        delete m_list->takeTopLevelItem(row);
        break;
    case MoveUp:
        // The first row has no neighbour above, and -1 stands for no row; both are left alone.
        if (row > 0)
            moveOption(-1);
        break;
    case MoveDown:
        // With three rows, only 0 and 1 can move down.
        if (row >= 0 && row < m_list->topLevelItemCount() - 1)
            moveOption(+1);
        break;
    }
    if (!opened)
        m_list->setFocus();
    return opened;
}

// `from` is read only during this call, so it may point to a local variable of the caller. The
// dialog deletes itself when it closes, so the returned pointer must not be kept beyond that.
OptionListDialog *SelectDialog::openOptionDialog(const SelectOption *from)
{
    auto *dialog = new OptionListDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (from)
        dialog->fill(*from);
    connect(dialog, &OptionListDialog::optionConfirmed, this, &SelectDialog::appendOption);
    // Runs after confirming and after cancelling alike.
    connect(dialog, &QDialog::finished, this, [this] { m_list->setFocus(); });
    dialog->open();
    return dialog;
}

// Swaps the contents of two rows and leaves the items in place, then moves the current row along
// so that repeated clicks carry the same option further. Both rows must exist, which
// runListOperation() ensures. For A, B, C with row 1 current, a step of -1 gives B, A, C with row
// 0 current.
void SelectDialog::moveOption(int step)
{
    const int row = currentRow();
    // This copy is needed because the next line overwrites the row.
    const SelectOption kept = optionAt(row);
    writeRow(row, optionAt(row + step));
    writeRow(row + step, kept);
    setCurrentRow(row + step);
}

// Only the name is checked: an empty option list is accepted and gives a plan that creates no
// options.
bool SelectDialog::validate()
{
    return requireName(m_name);
}

} // namespace zarvela
