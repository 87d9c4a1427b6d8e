/*
 * Edits an inline frame through a form whose two lists and one check box stand for attribute
 * keywords and numbers. load() translates attributes into list entries and a tick with
 * scrollingEntry() and showsBorder(), and plan() translates them back. The translation is coarser
 * than the page's own values, so a loaded value may come back in another spelling. The controls
 * hold all the state between load() and plan(), and browse() changes just the page address.
 */
#include "dialogs/objects/inlineframedialog.h"

#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/objects/alignment.h"
#include "dialogs/objects/objectfields.h"
#include "dialogs/spinnerfield.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zarvela {

namespace {

// Used both to create the buttons and to name them to setConfirmButtons(), so the two places
// cannot drift apart.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;
// The left edge shared by the fields and the lists. A list takes 2400 from there and its arrow
// follows directly, from 4980 to 5355.
constexpr int ControlLeft = 2580;
constexpr int ListWidth = 2400;
constexpr int ArrowWidth = 375;

// Places a list in a row 375 high. The arrow is 345 high and set 15 lower, so it leaves the same
// margin above and below.
DropDownField *addList(QWidget *dialog, int index, const QString &caption, int top)
{
    auto *list = new DropDownField(index, caption, dialog);
    list->place(QRect(ControlLeft, top, ListWidth, 375),
                QRect(ControlLeft + ListWidth, top + 15, ArrowWidth, 345));
    return list;
}

} // namespace

InlineFrameDialog::InlineFrameDialog(CommonDialog *commonDialog, QWidget *parent)
    : PropertyDialog(QStringLiteral("Form9"), QStringLiteral("Propiedades del Marco flotante"),
                     QSize(8550, 3765), parent)
    , m_commonDialog(commonDialog)
{
    buildControls();
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void InlineFrameDialog::buildControls()
{
    m_name = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Nombre:"), QRect(120, 180, 2400, 255)),
                      QRect(ControlLeft, 120, 5850, 375));
    // Ends at 2580 + 4470 = 7050, which leaves a gap of 120 before the browse button at 7170.
    m_page = addField(QStringLiteral("Text1_1"),
                      addCaption(1, QStringLiteral("Pagina inicial:"), QRect(120, 660, 2400, 255)),
                      QRect(ControlLeft, 600, 4470, 375));
    m_browse = addButton(0, QStringLiteral("&Examinar"), QRect(7170, 600, 1260, 375),
                         QStringLiteral("dcButton2"));
    connect(m_browse, &FlatButton::clicked, this, &InlineFrameDialog::browse);

    addCaption(4, QStringLiteral("Opciones:"), QRect(120, 1140, 1200, 255));
    auto *line = new SeparatorLine(this);
    line->setObjectName(QStringLiteral("UserControl11"));
    // The rectangle is in twips while setGeometry() takes pixels.
    line->setGeometry(twipsToPixels(QRect(1380, 1230, 7050, 40)));

    const QString alignCaption = QStringLiteral("Alineacion:");
    addCaption(2, alignCaption, QRect(120, 1560, 2400, 255));
    m_align = addList(this, 1, alignCaption, 1500);
    m_align->setItems(Alignment::entries());
    const QString scrollCaption = QStringLiteral("Barras de desplasamiento:");
    addCaption(3, scrollCaption, QRect(120, 2040, 2400, 255));
    m_scrolling = addList(this, 0, scrollCaption, 1980);
    // The order must match the Scrolling enum, because list indexes are set from it and compared
    // with it: 0 is IfNeeded, 1 Never, 2 Always.
    m_scrolling->setItems(
        {QStringLiteral("Si es nesesario"), QStringLiteral("Nunca"), QStringLiteral("Siempre")});
    m_scrolling->setCurrentIndex(IfNeeded);
    m_align->setCurrentIndex(0);

    m_border = addCheck(QStringLiteral("Check1"), QStringLiteral("Mostrar Borde"),
                        QRect(120, 2805, 2400, 285));
    // A new frame starts with a border; load() replaces the tick with what the frame has.
    m_border->setChecked(true);
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(5700, 2700, 1290, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(7140, 2700, 1290, 495));

    // Follows the form from top to bottom. The lists join with the text box of their mask, the
    // part of them that takes the focus here.
    const QList<QWidget *> order{m_name->textBox(),
                                 m_page->textBox(),
                                 m_browse,
                                 m_align->mask()->textBox(),
                                 m_scrolling->mask()->textBox(),
                                 m_border,
                                 accept,
                                 cancel};
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

// Compares the whole text, so "auto", an empty text and anything else that is not exactly "no" or
// "yes" open as IfNeeded.
InlineFrameDialog::Scrolling InlineFrameDialog::scrollingEntry(const QString &scrolling)
{
    if (scrolling == QLatin1String("no"))
        return Never;
    if (scrolling == QLatin1String("yes"))
        return Always;
    return IfNeeded;
}

bool InlineFrameDialog::showsBorder(const QString &border)
{
    // A frame without a border number of its own is drawn with one, so the box stays ticked.
    const QString text = border.trimmed();
    // The test for an empty text must come first, since at(0) may not be called on an empty
    // string. A word such as "none" has no sign or digit in front and leaves the box ticked.
    if (text.isEmpty() ||
        !(text.at(0).isDigit() || text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')))
        return true;
    // Decides by the number the text starts with: "0" and "0px" clear the box, "2" and "-1" tick
    // it.
    return SpinnerField::leadingNumber(text) != 0;
}

// Width and height are not read from the element, as the form has no field for them and plan()
// sets them itself.
bool InlineFrameDialog::load(const ElementSnapshot &element)
{
    m_name->setText(element.attribute(QStringLiteral("name")));
    m_page->setText(element.attribute(QStringLiteral("src")));
    m_border->setChecked(showsBorder(element.attribute(QStringLiteral("border"))));
    m_scrolling->setCurrentIndex(scrollingEntry(element.attribute(QStringLiteral("scrolling"))));
    Alignment::selectAlignItem(*m_align, element);
    return true;
}

EditPlan InlineFrameDialog::plan() const
{
    EditPlan plan(QStringLiteral("InsertIFrame"));
    plan.setMember(QStringLiteral("Name"), m_name->text());
    // The box knows just yes or no, so a frame loaded with a border of 5 is written with 1.
    plan.setMember(QStringLiteral("border"), m_border->isChecked() ? 1 : 0);
    plan.setMember(QStringLiteral("Width"), QStringLiteral("340"));
    plan.setMember(QStringLiteral("Height"), QStringLiteral("217"));
    plan.setMember(QStringLiteral("src"), m_page->text());
    // Never is the single entry that gives "no"; IfNeeded and Always both give "yes".
    plan.setMember(QStringLiteral("scrolling"), m_scrolling->currentIndex() == Never
                                                    ? QStringLiteral("no")
                                                    : QStringLiteral("yes"));
    // The index counts in the order of Alignment::entries(), which filled the list.
    plan.setMember(QStringLiteral("Align"), Alignment::keyword(m_align->currentIndex()));
    return plan;
}

void InlineFrameDialog::browse()
{
    // Null once the shared dialog is gone, as the member is a QPointer.
    if (!m_commonDialog)
        return;
    // Set anew each time because the image button, page and other dialogs put their own title and
    // filter on the same object.
    m_commonDialog->setDialogTitle(QStringLiteral("Pagina Web"));
    m_commonDialog->setFilter(QStringLiteral("Todos los archivos (*.*)|*.*"));
    if (m_commonDialog->showOpen(this))
        m_page->setText(ObjectFields::fileAddress(m_commonDialog->fileName()));
}

bool InlineFrameDialog::validate()
{
    // A frame needs a name to be confirmed; an empty page address passes and is written as it is.
    return requireName(m_name);
}

void InlineFrameDialog::applyFailed(const QString &error)
{
    // Shows the error text as it comes, with the critical icon.
    tell(error, QMessageBox::Critical);
}

} // namespace zarvela
