/*
 * Builds the font name and size fields with their arrows and hidden lists, and turns a choice in
 * either list into an editing command on the design page. The constructor makes and places the
 * controls, prepare() then sets their look and starts the listing of fonts, and each list's signal
 * leads to chooseFontName or chooseFontSize. Both call m_showDesign before asking m_design for the
 * document, so they act on the document present after the switch.
 */
#include "mainwindow/fontselectors.h"

#include "controls/droplist.h"
#include "controls/flatbutton.h"
#include "controls/fontlist.h"
#include "controls/fontlistmodel.h"
#include "controls/textfield.h"
#include "engine/document.h"
#include "mainwindow/mainwindowlayout.h"

namespace zarvela {

namespace {

const QColor ArrowButtonColor(255, 150, 150);

// A row's index is also the number sent with the FontSize command, so the order must hold: row 3,
// "3 ( 12 Pto)", sends 3. Row 0 sends no size but removes formatting.
const char *const FontSizes[] = {"Normal",      "1 (  8 Pto)", "2 ( 10 Pto)", "3 ( 12 Pto)",
                                 "4 ( 14 Pto)", "5 ( 18 Pto)", "6 ( 24 Pto)", "7 ( 36 Pto)"};

} // namespace

FontSelectors::FontSelectors(QWidget *client, DocumentSource design, const Placer &place,
                             std::function<void()> showDesign)
    : QObject(client)
    , m_design(std::move(design))
    , m_showDesign(std::move(showDesign))
{
    // The object name doubles as the key to the field's place in MainWindowLayout, so a new name
    // also changes the place looked up.
    const auto field = [&](const QString &name, const QString &label) {
        auto *edit = new TextField(client);
        edit->setObjectName(name);
        edit->setAccessibleName(label);
        place(edit, MainWindowLayout::fixedPlace(name));
        return edit;
    };
    m_fontName = field(QStringLiteral("ComboText"), QStringLiteral("Fuente"));
    m_fontSize = field(QStringLiteral("ComboTamañoText"), QStringLiteral("Tamaño"));
    buildSizeList(client, place);

    FlatButton *nameArrow = buildArrow(0, client, place);
    // The font name list shows only its drop-down list, under the name field.
    m_fontList = new FontList(client);
    m_fontList->setObjectName(QStringLiteral("ImageCombo1"));
    m_fontList->setAccessibleName(QStringLiteral("Fuentes"));
    place(m_fontList, MainWindowLayout::fixedPlace(QStringLiteral("ImageCombo1")));
    m_fontList->hide();
    m_fontList->setOpener(nameArrow);
    connect(nameArrow, &FlatButton::pressed, m_fontList, &FontList::showPopup);
    connect(m_fontList, &FontList::textActivated, this, &FontSelectors::chooseFontName);

    // Only the size list's drop-down list is ever seen, under the size field, as the name
    // list's is under the name field.
    m_sizeList->setOpener(buildArrow(1, client, place));
}

void FontSelectors::buildSizeList(QWidget *client, const Placer &place)
{
    m_sizeList = new DropList(m_fontSize, client);
    m_sizeList->setObjectName(QStringLiteral("Combo1"));
    m_sizeList->setAccessibleName(QStringLiteral("Tamaño de fuente"));
    QFont listFont(QStringLiteral("MS Sans Serif"));
    listFont.setPointSizeF(12);
    m_sizeList->setFont(listFont);
    for (const char *size : FontSizes)
        m_sizeList->addItem(QString::fromUtf8(size));
    // Filling an empty combo box selects its first row; -1 undoes that, so no size counts as
    // chosen at the start.
    m_sizeList->setCurrentIndex(-1);
    place(m_sizeList, MainWindowLayout::fixedPlace(QStringLiteral("Combo1")));
    m_sizeList->hide();
    connect(m_sizeList, QOverload<int>::of(&QComboBox::activated), this,
            &FontSelectors::chooseFontSize);
}

FlatButton *FontSelectors::buildArrow(int index, QWidget *client, const Placer &place)
{
    auto *arrow = new FlatButton(QString(), client);
    QFont webdings(QStringLiteral("Webdings"));
    webdings.setPointSizeF(12);
    arrow->setFont(webdings);
    // Webdings draws the digit 6 as a down-pointing arrow.
    arrow->setCaption(QStringLiteral("6"));
    arrow->setObjectName(QStringLiteral("BtnAbreCombo_%1").arg(index));
    arrow->setAccessibleName(index == 0 ? QStringLiteral("Abrir la lista de fuentes")
                                        : QStringLiteral("Abrir la lista de tamaños"));
    place(arrow, MainWindowLayout::fixedPlace(arrow->objectName()));
    m_arrows.append(arrow);
    return arrow;
}

void FontSelectors::prepare()
{
    m_fontName->estiloValue();
    m_fontName->setText(QStringLiteral("Fuente"));
    m_fontSize->estiloValue();
    m_fontSize->setText(QStringLiteral("Tamaño"));
    for (FlatButton *arrow : qAsConst(m_arrows))
        arrow->setBackColor(ArrowButtonColor);
    // Listing the names is quick; each picture is drawn when its entry first shows.
    m_fontList->fillLater();
}

// An index of 0 or below runs RemoveFormat, which clears other inline formatting besides the size,
// and leaves the field's text as it was. For a size, the field changes only when the command
// reports success.
void FontSelectors::chooseFontSize(int index)
{
    m_showDesign();
    Document *document = m_design();
    if (!document)
        return;
    if (index <= 0) {
        document->execCommand(QStringLiteral("RemoveFormat"));
        return;
    }
    if (document->execCommand(QStringLiteral("FontSize"), false, index))
        m_fontSize->setText(m_sizeList->itemText(index));
}

// The name field takes the choice before the command runs, whatever its result and even without a
// document. It shows the name as listed, while the engine gets what familyOf makes of it.
void FontSelectors::chooseFontName(const QString &name)
{
    m_showDesign();
    m_fontName->setText(name);
    if (Document *document = m_design())
        document->execCommand(QStringLiteral("FontName"), false, FontListModel::familyOf(name));
}

} // namespace zarvela
