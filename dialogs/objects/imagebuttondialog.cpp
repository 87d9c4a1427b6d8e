/*
 * Lays out a fixed form in twips, fills it from an element snapshot and turns its controls back
 * into an edit plan. The constructor builds the controls, load() puts an existing button's
 * attributes into them, and plan() reads them again at confirm. No copy of the loaded element is
 * kept, so plan() cannot tell a changed field from an untouched one and writes them all. browse()
 * feeds the picture field from the shared file dialog, and validate() asks for a name.
 */
#include "dialogs/objects/imagebuttondialog.h"

#include "app/twips.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/objects/alignment.h"
#include "dialogs/objects/objectfields.h"
#include "dialogs/spinnerfield.h"
#include "resources/resources.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zarvela {

namespace {

// The indexes the two buttons are created with in buildControls(); setConfirmButtons() gets the
// same numbers, so the pairs have to stay equal.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;
// The toolbar's "Insertar imagen", whose picture the dialog carries.
constexpr int InsertImageCommand = 32;

// Two columns of caption and control under the address rows; the left one is wide enough
// for the longest alignment.
constexpr int LeftCaption = 120;
// The columns must not run into each other: the left controls end at 2040 + 2640 = 4680, short of
// the right captions at 4770. The right ones end at 6300 + 1260 = 7560, level with the end of the
// name field (2040 + 5520).
constexpr int LeftControl = 2040;
constexpr int LeftWidth = 2640;
constexpr int RightCaption = 4770;
constexpr int RightControl = 6300;
constexpr int RightWidth = 1260;
constexpr int ButtonSide = 375;

// Cuts the width into a square button at each end and the value field between them: 2640 gives 375
// + 1890 + 375, and 1260 gives 375 + 510 + 375. A width of 750 or less would leave no room for the
// value.
void placeSpinner(SpinnerField *spinner, int left, int top, int width)
{
    spinner->place(QRect(left, top, ButtonSide, ButtonSide),
                   QRect(left + ButtonSide, top, width - 2 * ButtonSide, ButtonSide),
                   QRect(left + width - ButtonSide, top, ButtonSide, ButtonSide));
}

} // namespace

ImageButtonDialog::ImageButtonDialog(CommonDialog *commonDialog, QWidget *parent)
    : PropertyDialog(QStringLiteral("Form10"), QStringLiteral("Propiedades de imagen"),
                     QSize(7725, 4215), parent)
    , m_commonDialog(commonDialog)
{
    setWindowIcon(QIcon(toolbarIcon(InsertImageCommand)));
    buildControls();
    setConfirmButtons(AcceptIndex, CancelIndex);
}

QString ImageButtonDialog::pictureFilter()
{
    // Labels and patterns alternate between the bars, and a semicolon parts the patterns of one
    // label. A bar too many or too few would shift every pair after it.
    return QStringLiteral(
        "Todos los archivos de imágenes|*.gif;*.jpg;*.jpe;*.bmp;*.png|Imágenes GIF "
        "(*.gif)|*.gif|Imágenes JPG (*.jpg, *.jpe)|*.jpg;*.jpe|Imágenes de mapas de bits "
        "(*.bmp)|*.bmp|Imágenes PNG (*.png)|*.png|Todos los archivos (*.*)|*.*");
}

void ImageButtonDialog::buildControls()
{
    m_name = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Nombre:"), QRect(120, 180, 1860, 255)),
                      QRect(LeftControl, 120, 5520, 375));
    m_picture = addField(QStringLiteral("Text1_1"),
                         addCaption(1, QStringLiteral("Imagen:"), QRect(120, 660, 1860, 255)),
                         QRect(LeftControl, 600, 4140, 375));
    m_browse = addButton(0, QStringLiteral("&Examinar"), QRect(6300, 600, 1260, 375),
                         QStringLiteral("dcButton2"));
    connect(m_browse, &FlatButton::clicked, this, &ImageButtonDialog::browse);
    auto *line = new SeparatorLine(this);
    line->setObjectName(QStringLiteral("UserControl11"));
    // setGeometry() counts in pixels, so the twips are converted here.
    line->setGeometry(twipsToPixels(QRect(120, 1110, 7440, 40)));

    // Has to run before the tab order is put together, because it creates the alignment list, the
    // spinners and the tab order field that the list below dereferences.
    buildOptionRows();

    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(4860, 3240, 1290, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(6270, 3240, 1290, 495));

    QList<QWidget *> order{m_name->textBox(), m_picture->textBox(), m_browse,
                           m_align->mask()->textBox()};
    // The spinners come in index order, border first. That follows the rows on screen, since the
    // border stands to the right of the alignment and the two spacings share the row below.
    for (SpinnerField *spinner : m_spinners)
        order << spinner->minusButton() << spinner->valueField()->textBox()
              << spinner->plusButton();
    order << m_tabOrder->textBox() << accept << cancel;
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

void ImageButtonDialog::buildOptionRows()
{
    const QString alignCaption = QStringLiteral("Alineacion:");
    addCaption(2, alignCaption, QRect(LeftCaption, 1380, 1860, 255));
    m_align = new DropDownField(1, alignCaption, this);
    // The text part and the arrow share the width of the left column: 2640 - 375 = 2265 for the
    // text, then the arrow up to 4680. The arrow is 345 high and starts 15 lower, which centres it
    // on the 375 of the text.
    m_align->place(QRect(LeftControl, 1320, LeftWidth - ButtonSide, ButtonSide),
                   QRect(LeftControl + LeftWidth - ButtonSide, 1335, ButtonSide, 345));
    m_align->setItems(Alignment::entries());
    // The entry plan() reads when the dialog is opened without load().
    m_align->setCurrentIndex(0);

    struct Row
    {
        int caption;
        const char *text;
        int left;
        int top;
    };
    // In the order of the Spinner enum, because the position in this table becomes the index in
    // m_spinners. Moving a row would make load() and plan() use the wrong control. The first
    // number is just the caption's index and follows no order here.
    const Row rows[SpinnerCount] = {
        {5, "Grosor del Borde:", RightCaption, 1320},
        {3, "Espaciado Horizontal:", LeftCaption, 1860},
        {4, "Espaciado Vertical:", RightCaption, 1860},
    };
    for (int i = 0; i < SpinnerCount; ++i) {
        const QString text = QString::fromUtf8(rows[i].text);
        // The column is told by the caption's left edge, and it decides the caption width, the
        // control's position and the control's width together.
        const bool left = rows[i].left == LeftCaption;
        // The 60 centres a caption 255 high on a row 375 high. A right caption is cut to 1500
        // because it must end before its control: 4770 + 1500 = 6270, with the control at 6300.
        addCaption(rows[i].caption, text,
                   QRect(rows[i].left, rows[i].top + 60, left ? 1860 : 1500, 255));
        m_spinners[i] = new SpinnerField(i, text, this);
        placeSpinner(m_spinners[i], left ? LeftControl : RightControl, rows[i].top,
                     left ? LeftWidth : RightWidth);
    }

    QLabel *tabCaption =
        addCaption(6, QStringLiteral("Orden de tabulación:"), QRect(LeftCaption, 2460, 1860, 255));
    m_tabOrder = addField(QStringLiteral("Text1_2"), tabCaption,
                          QRect(LeftControl, 2400, LeftWidth, ButtonSide));
    m_tabOrder->soloNumeros();
    m_tabOrder->estiloValue();
}

bool ImageButtonDialog::load(const ElementSnapshot &element)
{
    // The numbers as the engine reads them ("1.5" is 1, a word 0), so that a confirm that
    // changes another field does not stumble on them; left empty where the button has none.
    const auto number = [&element](const char *name) {
        const QString attribute = QLatin1String(name);
        // An attribute that is there but empty has no digit to read and so shows "0"; the field
        // stays empty just when the attribute is absent.
        return element.hasAttribute(attribute)
                   ? ObjectFields::integerText(element.attribute(attribute), QStringLiteral("0"))
                   : QString();
    };
    m_name->setText(element.attribute(QStringLiteral("name")));
    m_picture->setText(element.attribute(QStringLiteral("src")));
    m_tabOrder->setText(number("tabindex"));
    m_spinners[Border]->setText(element.attribute(QStringLiteral("border")));
    m_spinners[HorizontalSpace]->setText(number("hspace"));
    m_spinners[VerticalSpace]->setText(number("vspace"));
    Alignment::selectAlignItem(*m_align, element);
    return true;
}

// Built from the controls alone, so it works the same for a new button and a loaded one. Empty
// fields are passed on as empty texts.
EditPlan ImageButtonDialog::plan() const
{
    EditPlan plan(QStringLiteral("InsertInputImage"));
    plan.setMember(QStringLiteral("Name"), m_name->text());
    plan.setMember(QStringLiteral("src"), m_picture->text());
    plan.setMember(QStringLiteral("TabIndex"), m_tabOrder->text());
    plan.setMember(QStringLiteral("border"), m_spinners[Border]->text());
    plan.setMember(QStringLiteral("hspace"), m_spinners[HorizontalSpace]->text());
    plan.setMember(QStringLiteral("vspace"), m_spinners[VerticalSpace]->text());
    // The list holds an index and the page wants a keyword, so the order of Alignment::entries()
    // and the numbering of Alignment::keyword() must agree.
    plan.setMember(QStringLiteral("Align"), Alignment::keyword(m_align->currentIndex()));
    return plan;
}

void ImageButtonDialog::browse()
{
    // The pointer is a QPointer and turns null if the shared dialog is destroyed first; the button
    // then does nothing.
    if (!m_commonDialog)
        return;
    // Title and filter are set before each showing, since other dialogs use the same object and
    // leave their own settings in it.
    m_commonDialog->setDialogTitle(QStringLiteral("Imagen"));
    m_commonDialog->setFilter(pictureFilter());
    if (m_commonDialog->showOpen(this))
        m_picture->setText(ObjectFields::fileAddress(m_commonDialog->fileName()));
}

bool ImageButtonDialog::validate()
{
    // The name is the one field checked here; the others may be empty.
    return requireName(m_name);
}

void ImageButtonDialog::showEvent(QShowEvent *event)
{
    // Done at each show and not once in the constructor, so a dialog that was moved and hidden
    // comes back to the centre.
    DialogLook::centreOnScreen(this);
    PropertyDialog::showEvent(event);
}

} // namespace zarvela
