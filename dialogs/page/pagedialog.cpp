/*
 * Shows the properties of the whole page and writes back just those the user changed.
 * showPageProperties() reads a snapshot, load() fills the form and remembers the values as shown,
 * and plan() compares the form with that memory at confirm. Colours are tracked by a flag per
 * button, and the sound by whether its field is filled. confirm() hands the plan to the applier
 * and closes the dialog when it succeeds. Title and colours go to the document, while the
 * background picture, margins and sound need a body element.
 */
#include "dialogs/page/pagedialog.h"

#include "app/colors.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/spinnerfield.h"
#include "engine/document.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

namespace zarvela {

namespace {

// The same pair goes to addButton() and setConfirmButtons(), and must stay the same in both.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;
// Positions in m_text, which do not follow the screen: the title is shown first but has index 2.
// The picture and sound fields share their numbers with their browse buttons.
constexpr int PictureField = 0;
constexpr int SoundField = 1;
constexpr int TitleField = 2;
constexpr int OpenFlags = 4100; // the file must exist, read-only box hidden
const QColor CheckForeColor(128, 128, 255);

// One order of five runs through these members, the unset colours, the captions in
// buildControls(), the snapshot's colours and m_colorChosen. A change to one of them must be made
// in all.
const char *const ColorMembers[] = {"bgColor", "fgColor", "linkColor", "vlinkColor", "alinkColor"};
// What the page shows for a colour it does not name, so that a confirm keeps that look
// instead of writing the black an empty text reads as.
const char *const UnsetColors[] = {"#FFFFFF", "#000000", "#0000EE", "#551A8B", "#FF0000"};

// Labels and patterns take turns between the bars, and semicolons part the patterns of one label.
QString picturesFilter()
{
    return QStringLiteral(
        "Todos los archivos de imágenes|*.gif;*.jpg;*.jpe;*.bmp;*.png|Imágenes GIF "
        "(*.gif)|*.gif|Imágenes JPG (*.jpg, *.jpe)|*.jpg;*.jpe|Imágenes de mapas de bits "
        "(*.bmp)|*.bmp|Imágenes PNG (*.png)|*.png|Todos los archivos (*.*)|*.*");
}

QString soundsFilter()
{
    return QStringLiteral(
        "Todos los archivos de Audio|*.Wav;*.MP3;*.Mid;*.Wma;|Todos los archivos (*.*)|*.*");
}

// Goes through the colour number because that is the form colorToHtml() takes.
QString htmlOf(const FlatButton *button)
{
    return Colors::colorToHtml(Colors::colorNumber(button->backColor()));
}

} // namespace

PageDialog::PageDialog(CommonDialog *commonDialog, QWidget *parent)
    : DialogBase(QStringLiteral("Form3"), QStringLiteral("Propiedades de la pagina"),
                 QSize(7860, 8685), parent)
    , m_commonDialog(commonDialog)
{
    buildControls();
    openCentredOnScreen();
    // As designed: every row locked by its box, yet the value fields open for typing.
    for (int row = LoopRow; row <= LeftMarginRow; ++row) {
        m_spinners[row]->setText(QStringLiteral("0"));
        setSpinnerLocked(true, row);
        // Must follow setSpinnerLocked(), which closes the field along with the buttons. A later
        // load() locks the margin rows anew, fields included, when the page sets no margin; the
        // loop row is not touched by it.
        m_spinners[row]->valueField()->setTextBoxEnabled(true);
    }
    m_text[TitleField]->setFocus();
}

// The caption ends at 120 + 1680 = 1800 and the line fills the rest of the width, from 1860 to
// 7740. The 105 puts the line at about half the height of the caption.
void PageDialog::addHeading(int index, const QString &text, int top)
{
    addCaption(index, text, QRect(120, top, 1680, 255), Qt::AlignLeft | Qt::AlignVCenter);
    auto *line = new SeparatorLine(this);
    line->setObjectName(QStringLiteral("UserControl11_%1").arg(index));
    line->setGeometry(DialogLook::twipsRect(1860, top + 105, 5880, 60));
}

void PageDialog::addSpinnerRow(int row, const QString &checkText, const QRect &checkTwips, int left,
                               int top)
{
    m_spinners[row] = new SpinnerField(row, checkText, this);
    // Button, field and button with gaps of 45: the field runs from 420 to 1320 and the second
    // button starts at 1365. The row is 1740 wide in all, which the callers need to place the box
    // beside it.
    m_spinners[row]->place(QRect(left, top, 375, 330), QRect(left + 420, top, 900, 330),
                           QRect(left + 1365, top, 375, 330));
    m_checks[row] = addCheck(QStringLiteral("Check1_%1").arg(row), checkText, checkTwips);
    QPalette palette = m_checks[row]->palette();
    palette.setColor(QPalette::WindowText, CheckForeColor);
    palette.setColor(QPalette::ButtonText, CheckForeColor);
    m_checks[row]->setPalette(palette);
    // The row is captured by value, since the handler runs long after this call has returned. The
    // new state of the box is passed on as the lock: ticked means locked.
    connect(m_checks[row], &QCheckBox::clicked, this,
            [this, row](bool checked) { setSpinnerLocked(checked, row); });
}

void PageDialog::buildControls()
{
    addHeading(0, QStringLiteral("Titulo"), 120);
    m_text[TitleField] = addField(QStringLiteral("Text1_2"), nullptr, QRect(120, 435, 7620, 330));
    m_text[TitleField]->setAccessibleName(QStringLiteral("Titulo"));

    addHeading(1, QStringLiteral("Imagen de fondo"), 960);
    m_text[PictureField] =
        addField(QStringLiteral("Text1_0"), nullptr, QRect(120, 1275, 6120, 330));
    m_text[PictureField]->setAccessibleName(QStringLiteral("Imagen de fondo"));
    m_browse[0] = addButton(0, QStringLiteral("Examinar"), QRect(6360, 1260, 1380, 375));
    m_browse[0]->setAccessibleName(QStringLiteral("Examinar imagen de fondo"));

    addHeading(2, QStringLiteral("Sonido de fondo"), 1800);
    m_text[SoundField] = addField(QStringLiteral("Text1_1"), nullptr, QRect(120, 2115, 6120, 330));
    m_text[SoundField]->setAccessibleName(QStringLiteral("Sonido de fondo"));
    m_browse[1] = addButton(1, QStringLiteral("Examinar"), QRect(6360, 2100, 1380, 375));
    m_browse[1]->setAccessibleName(QStringLiteral("Examinar sonido de fondo"));

    addCaption(3, QStringLiteral("Bucle:"), QRect(120, 2655, 720, 255));
    // The spinner ends at 900 + 1740 = 2640, so its box at 2820 stands to the right of it; in the
    // margin rows the box stands to the left.
    addSpinnerRow(LoopRow, QStringLiteral("Siempre"), QRect(2820, 2625, 1500, 300), 900, 2610);
    // addSpinnerRow() passes the box's text "Siempre" to the spinner, which would describe the
    // number wrongly, so the field is given the name of its caption.
    m_spinners[LoopRow]->valueField()->setAccessibleName(QStringLiteral("Bucle"));

    addHeading(4, QStringLiteral("Colores"), 3180);
    const QString colorCaptions[] = {
        QStringLiteral("Fondo"), QStringLiteral("Texto"), QStringLiteral("Hipervínculo"),
        QStringLiteral("Hipervínclo visitado"), QStringLiteral("Hipevinculo Activo")};
    for (int i = 0; i < 5; ++i) {
        // Fills two columns row by row: colour 1 goes right of colour 0, colour 3 lands at 4020,
        // 3990, and colour 4 alone on the third row at 120, 4485.
        m_colors[i] = addButton(i, colorCaptions[i],
                                QRect(120 + 3900 * (i % 2), 3495 + 495 * (i / 2), 3720, 375),
                                QStringLiteral("dcButton5"));
        m_colors[i]->setAccessibleName(colorCaptions[i]);
        // The index is copied into the handler; a reference to the loop variable would be dead by
        // the time of the click.
        connect(m_colors[i], &FlatButton::clicked, this, [this, i] { chooseColor(i); });
    }

    addHeading(5, QStringLiteral("Margenes"), 5100);
    addSpinnerRow(TopMarginRow, QStringLiteral("Especificar margen superior"),
                  QRect(120, 5430, 3600, 300), 3840, 5415);
    addSpinnerRow(LeftMarginRow, QStringLiteral("Especificar margen izquierdo"),
                  QRect(120, 5925, 3600, 300), 3840, 5910);

    auto *line = new SeparatorLine(this);
    line->setObjectName(QStringLiteral("UserControl11_6"));
    line->setGeometry(DialogLook::twipsRect(120, 6555, 7620, 60));
    FlatButton *accept = addButton(AcceptIndex, QStringLiteral("&Aceptar"),
                                   QRect(4920, 6780, 1335, 420), QStringLiteral("dcButton3"));
    FlatButton *cancel = addButton(CancelIndex, QStringLiteral("&Cancelar"),
                                   QRect(6405, 6780, 1335, 420), QStringLiteral("dcButton3"));
    // Leads to confirm() and not straight to accept(), because the plan has to be applied before
    // the dialog may close.
    connect(accept, &FlatButton::clicked, this, &PageDialog::confirm);
    connect(cancel, &FlatButton::clicked, this, &PageDialog::reject);
    setConfirmButtons(AcceptIndex, CancelIndex);

    // Follows the eye from left to right. The loop row's box therefore comes after its spinner,
    // and the margin boxes come before theirs.
    chainTabOrder({m_text[TitleField]->textBox(),
                   m_text[PictureField]->textBox(),
                   m_browse[0],
                   m_text[SoundField]->textBox(),
                   m_browse[1],
                   m_spinners[LoopRow]->minusButton(),
                   m_spinners[LoopRow]->valueField()->textBox(),
                   m_spinners[LoopRow]->plusButton(),
                   m_checks[LoopRow],
                   m_colors[0],
                   m_colors[1],
                   m_colors[2],
                   m_colors[3],
                   m_colors[4],
                   m_checks[TopMarginRow],
                   m_spinners[TopMarginRow]->minusButton(),
                   m_spinners[TopMarginRow]->valueField()->textBox(),
                   m_spinners[TopMarginRow]->plusButton(),
                   m_checks[LeftMarginRow],
                   m_spinners[LeftMarginRow]->minusButton(),
                   m_spinners[LeftMarginRow]->valueField()->textBox(),
                   m_spinners[LeftMarginRow]->plusButton(),
                   accept,
                   cancel});
}

// Keeps the box and the three parts of the spinner in step; shownValues() and soundLoop() rely on
// the box alone to tell whether a row counts. setChecked() does not emit clicked(), so the call
// from the click handler does not come round again.
void PageDialog::setSpinnerLocked(bool locked, int row)
{
    SpinnerField *spinner = m_spinners[row];
    spinner->minusButton()->setEnabled(!locked);
    spinner->plusButton()->setEnabled(!locked);
    spinner->valueField()->setTextBoxEnabled(!locked);
    m_checks[row]->setChecked(locked);
}

void PageDialog::loadMargin(const QString &margin, int unsetValue, int row)
{
    // A margin the page leaves unset, or sets to what an unset one is, keeps its row locked;
    // a text that is not a number shows the number it starts with.
    bool isNumber = false;
    // A failed conversion gives 0, which is also a real margin, so isNumber has to be asked before
    // the number is used.
    const qint64 number = margin.trimmed().toLongLong(&isNumber);
    // With 15 as the unset value, "15" and an empty text lock the row. "15px" is no number as a
    // whole, so the row opens and shows 15.
    if (margin.trimmed().isEmpty() || (isNumber && number == unsetValue)) {
        m_spinners[row]->setText(QStringLiteral("0"));
        setSpinnerLocked(true, row);
        return;
    }
    m_spinners[row]->setText(
        QString::number(isNumber ? number : SpinnerField::leadingNumber(margin)));
    // Opens the row for a margin the page really sets, a "0" included; the lock, not the number,
    // tells it from an unset one.
    setSpinnerLocked(false, row);
}

void PageDialog::load(const PageSnapshot &page)
{
    // The whole snapshot is kept, because plan() still needs its body element and writeSound() the
    // sounds already on the page.
    m_page = page;
    m_text[PictureField]->setText(page.background);
    m_text[TitleField]->setText(page.title);
    for (int i = 0; i < 5; ++i) {
        // value() gives an empty text when the snapshot has fewer colours, and the button then
        // shows the unset colour like any other that cannot be read.
        const std::optional<qint32> color = Colors::pageColorNumber(page.colors.value(i));
        m_colors[i]->setBackColor(Colors::fromColorNumber(
            color ? *color : Colors::htmlColorToColorNumber(QLatin1String(UnsetColors[i]))));
        // A colour chosen before a second load() belongs to the earlier page and must not be
        // written to this one.
        m_colorChosen[i] = false;
    }
    // The numbers are what an unset margin amounts to at the top and at the left; a page that sets
    // exactly these opens locked as well.
    loadMargin(page.topMargin, 15, TopMarginRow);
    loadMargin(page.leftMargin, 10, LeftMarginRow);
    // The page's own sound is not shown: the field is for a sound to put in its place.
    m_loaded = shownValues();
}

// Serves both as the memory load() takes once all fields are filled and as the state plan()
// compares with it. Both sides pass through the same reading, so a margin of "20px" shown as 20
// does not count as changed. The values are returned in the order of the struct's fields.
PageDialog::ShownValues PageDialog::shownValues() const
{
    const auto margin = [this](int row) {
        // A locked row counts as an empty text, not as its number. Unticking a locked row thus
        // turns "" into "0", a change that is written, and locking a row of 20 writes an empty
        // margin.
        return m_checks[row]->isChecked() ? QString() : m_spinners[row]->text();
    };
    return {m_text[TitleField]->text(), m_text[PictureField]->text(), margin(TopMarginRow),
            margin(LeftMarginRow)};
}

QString PageDialog::soundLoop() const
{
    // -1 repeats the sound without end; the number in the field is ignored while the box is
    // ticked.
    return m_checks[LoopRow]->isChecked() ? QStringLiteral("-1") : m_spinners[LoopRow]->text();
}

EditPlan PageDialog::plan() const
{
    // Only what the user changed is written: a value written back as shown could differ
    // from the page's own text for it (a colour name, a margin in pixels, spaces in the title).
    EditPlan plan;
    const ShownValues shown = shownValues();
    // A page may have no body element. The title and colours can still be written then, as they
    // are set on the document, and the steps that need a body are skipped.
    const int body = m_page.body.isNull() ? EditPlan::NoTarget : plan.existing(m_page.body);
    writeSound(plan, body);
    // Compared with the text as shown after loading and not with the snapshot, so a change made by
    // the field itself while being filled does not count as the user's.
    if (shown.title != m_loaded.title)
        plan.setMember(QStringLiteral("title"), shown.title, EditPlan::DocumentTarget);
    if (body != EditPlan::NoTarget && shown.background != m_loaded.background)
        plan.setMember(QStringLiteral("background"), shown.background, body);
    for (int i = 0; i < 5; ++i) {
        // The flag decides, not a comparison of colours. Choosing white for a page that names no
        // background writes it, although the button was white already.
        if (m_colorChosen[i])
            plan.setMember(QLatin1String(ColorMembers[i]), htmlOf(m_colors[i]),
                           EditPlan::DocumentTarget);
    }
    if (body != EditPlan::NoTarget) {
        // An empty text here means the user locked a row that was open, and it clears the margin
        // on the page.
        if (shown.topMargin != m_loaded.topMargin)
            plan.setMember(QStringLiteral("topMargin"), shown.topMargin, body);
        if (shown.leftMargin != m_loaded.leftMargin)
            plan.setMember(QStringLiteral("leftMargin"), shown.leftMargin, body);
    }
    return plan;
}

void PageDialog::writeSound(EditPlan &plan, int body) const
{
    // An empty field keeps the page's sound as it is; a filled one replaces it.
    const QString source = m_text[SoundField]->text();
    // Both tests come before anything is added to the plan, so that the old sounds are not removed
    // when there is no new one to take their place.
    if (body == EditPlan::NoTarget || source.isEmpty())
        return;
    // Ahead of a text the body may start with, too.
    const int sound = plan.createChild(QStringLiteral("bgsound"), body, EditPlan::FirstChild);
    // The number returned by createChild() stands for an element that does not exist yet, and lets
    // the plan set its members in advance.
    plan.setMember(QStringLiteral("src"), source, sound);
    plan.setMember(QStringLiteral("loop"), soundLoop(), sound);
    // The list dates from the snapshot and so cannot contain the sound just planned. All the
    // earlier ones go, or several would remain beside the new one.
    for (const Element &earlier : m_page.sounds)
        plan.remove(plan.existing(earlier));
}

bool PageDialog::confirm()
{
    // The plan is built at this moment from the current fields. Without an applier the confirm
    // fails with a message of its own.
    const Status status =
        m_applier ? m_applier(plan()) : Status::failure(QStringLiteral("No hay ninguna página."));
    if (!status) {
        // The dialog stays open with everything the user entered, so the confirm can be tried
        // again.
        tell(status.error());
        return false;
    }
    accept();
    return true;
}

// The browse buttons get no connect() in buildControls(), unlike the colours and the confirm
// buttons; their index arrives here, 0 for the picture and 1 for the sound.
void PageDialog::buttonClicked(int index)
{
    browse(index);
}

void PageDialog::browse(int index)
{
    if (!m_commonDialog)
        return;
    // Any index but 0 is taken as the sound.
    const bool picture = index == 0;
    m_commonDialog->setDialogTitle(picture ? QStringLiteral("Imagen de fondo")
                                           : QStringLiteral("Sonido de fondo"));
    m_commonDialog->setFilter(picture ? picturesFilter() : soundsFilter());
    // Title, filter and flags are all set on each call, since the object is shared and another
    // dialog may have left different ones.
    m_commonDialog->setFlags(OpenFlags);
    if (!m_commonDialog->showOpen(this))
        return;
    const QString path = m_commonDialog->fileName();
    // The picture keeps the path as chosen; the sound is an address the page can play.
    m_text[picture ? PictureField : SoundField]->setText(
        picture ? path : QUrl::fromLocalFile(path).toString());
}

void PageDialog::chooseColor(int index)
{
    // The flag is set together with the colour and just for a confirmed choice. Without it plan()
    // would ignore the new colour, however different it looks.
    if (m_commonDialog && m_commonDialog->showColor(this)) {
        m_colors[index]->setBackColor(m_commonDialog->color());
        m_colorChosen[index] = true;
    }
}

void showPageProperties(Document *document, CommonDialog *commonDialog, QWidget *parent)
{
    // A null document and a page that cannot be read end in the same kind of failure, so one
    // message box below serves both.
    const Result<PageSnapshot> page =
        document ? PageSnapshot::read(*document)
                 : Result<PageSnapshot>::failure(QStringLiteral("No hay ninguna página abierta."));
    if (!page) {
        // Lives on the heap because open() returns at once; a box on the stack would be destroyed
        // before the user could read it. It deletes itself when closed.
        auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Zarvela"), page.error(),
                                    QMessageBox::Ok, parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // May live on the stack, as exec() does not return until the dialog is closed.
    PageDialog dialog(commonDialog, parent);
    dialog.load(*page);
    // exec() keeps handling events, so the document can be closed while the dialog is up. The
    // QPointer then turns null and the applier reports it instead of using a dead object.
    QPointer<Document> target = document;
    dialog.setApplier([target](const EditPlan &plan) {
        if (!target)
            return Status::failure(QStringLiteral("La página ya no está abierta."));
        // A failure to apply travels back through this status to confirm(), which shows its text.
        return Status::from(target->apply(plan));
    });
    dialog.exec();
}

} // namespace zarvela
