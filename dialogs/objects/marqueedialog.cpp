/*
 * Edits a scrolling text through numbered fields and radio buttons whose indexes tie the whole
 * class together. The constructor builds the controls and sets the values of a new marquee; load()
 * replaces all of them with those of an existing one, and plan() turns them into attribute texts.
 * The "Siempre" box and the repeat field depend on each other: a ticked box closes the field and
 * makes plan() write -1 whatever the field shows. Code that sets the box must therefore go through
 * setAlways() or adjust the field itself.
 */
#include "dialogs/objects/marqueedialog.h"

#include "app/colors.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/objects/objectfields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zarvela {

namespace {

// Cancel is 2 here, not 1 as in the image and frame dialogs; setConfirmButtons() must get the same
// pair the buttons are created with.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 2;
// Options 0 and 1 are the direction, 2 to 4 the behaviour. The loops that look for a behaviour
// keep to this range, or they would meet options without a "tag".
constexpr int FirstBehaviour = 2;
constexpr int LastBehaviour = 4;
const QColor CheckForeColor(128, 128, 255);

// What the engine reads for a marquee's number without one of its own, or with a text that
// is no number ("infinite"): the marquee element's own values. A marquee without a count
// scrolls for ever, -1, which is what "Siempre" stands for.
const char *const UnsetDelay = "85";
// Kept as text, because integerText() returns text and load() compares its result with these
// directly.
const char *const UnsetAmount = "6";
const char *const UnsetLoop = "-1";

// Reads a number or falls back: "12.7" gives "12", while an empty text or "infinite" gives the
// unset value.
QString numberOf(const ElementSnapshot &element, const char *name, const char *unset)
{
    return ObjectFields::integerText(element.attribute(QLatin1String(name)), QLatin1String(unset));
}

// A marquee that names no colour is drawn without one: the white the dialog starts with
// stands for that better than the black an empty text reads as.
QColor backgroundOf(const ElementSnapshot &element)
{
    // An empty optional means the attribute gave no colour. A number alone could not say that,
    // since black is a valid colour too.
    const std::optional<qint32> color =
        Colors::pageColorNumber(element.attribute(QStringLiteral("bgcolor")));
    return color ? Colors::fromColorNumber(*color) : QColor(Qt::white);
}

// The box is a sibling of the controls drawn inside it, not their parent, so their positions are
// counted from the dialog's corner.
QWidget *frame(QWidget *dialog, const QString &title, const QRect &twips)
{
    auto *box = new QGroupBox(title, dialog);
    box->setAccessibleName(title);
    Colors::setBackColor(box, DialogLook::BackColor);
    box->setGeometry(DialogLook::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return box;
}

// The borderless box that keeps one group of options apart from the others.
QWidget *optionBox(QWidget *dialog, const QRect &twips)
{
    // Qt makes radio buttons with the same parent exclude each other. With the dialog as their
    // common parent, choosing a behaviour would clear the direction.
    auto *box = new QWidget(dialog);
    Colors::setBackColor(box, DialogLook::BackColor);
    box->setGeometry(DialogLook::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return box;
}

} // namespace

MarqueeDialog::MarqueeDialog(CommonDialog *commonDialog, QWidget *parent)
    : PropertyDialog(QStringLiteral("Form14"), QStringLiteral("Marquesina"), QSize(7920, 3540),
                     parent)
    , m_commonDialog(commonDialog)
{
    buildControls();
    openCentredOnScreen();

    // Fields 1 to 3 are the delay, the amount and the repeat count; field 0 is the marquee's text
    // and is left out.
    for (int i = 1; i <= 3; ++i) {
        m_text[i]->soloNumeros();
        m_text[i]->estiloValue();
    }
    // Values for a new marquee. They differ from the unset ones above, which describe a marquee
    // already on the page that names no number.
    m_text[0]->setText(QStringLiteral("Escriva el texto aqui"));
    m_text[1]->setText(QStringLiteral("90"));
    m_text[2]->setText(QStringLiteral("3"));
    m_text[3]->setText(QStringLiteral("1"));
    m_always->setChecked(true);
    // setChecked() does not emit clicked(), so alwaysClicked() has not run and the field must be
    // closed by hand. Its "1" stays visible but is not written while the box is ticked.
    m_text[3]->setTextBoxEnabled(false);
    m_text[0]->setFocus();
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void MarqueeDialog::buildControls()
{
    // The frames must be created first. Qt stacks later siblings above earlier ones, so a frame
    // made after the options would cover them.
    frame(this, QStringLiteral("Dirección"), QRect(120, 570, 1815, 1695));
    frame(this, QStringLiteral("Velocidad"), QRect(2040, 570, 1815, 1695));
    frame(this, QStringLiteral("Comportamiendo"), QRect(3960, 570, 1815, 1695));
    frame(this, QStringLiteral("Repetir"), QRect(5880, 570, 1920, 1695));

    QLabel *textCaption = addCaption(0, QStringLiteral("Texto:"), QRect(120, 165, 700, 255));
    m_text[0] = addField(QStringLiteral("Text1_0"), textCaption, QRect(840, 120, 6960, 330));

    QWidget *direction = optionBox(this, QRect(180, 810, 1695, 1335));
    // The position counts from the corner of the option box, not of the dialog, because the box is
    // the parent.
    m_option[0] = addOption(QStringLiteral("Option1_0"), QStringLiteral("Izquierda"),
                            QRect(60, 120, 1575, 285), direction);
    m_option[1] = addOption(QStringLiteral("Option1_1"), QStringLiteral("Derecha"),
                            QRect(60, 480, 1575, 285), direction);
    m_option[0]->setChecked(true);

    QLabel *delayCaption = addCaption(1, QStringLiteral("Retardo:"), QRect(2160, 930, 840, 255));
    m_text[1] = addField(QStringLiteral("Text1_1"), delayCaption, QRect(3000, 885, 735, 330));
    QLabel *amountCaption = addCaption(2, QStringLiteral("Cantidad:"), QRect(2160, 1410, 840, 255));
    m_text[2] = addField(QStringLiteral("Text1_2"), amountCaption, QRect(3000, 1365, 735, 330));

    QWidget *behaviour = optionBox(this, QRect(4020, 810, 1695, 1335));
    const QString captions[] = {QStringLiteral("Deplazar"), QStringLiteral("Deslizar"),
                                QStringLiteral("Alternar")};
    // In step with the captions above: the caption is what the user reads, the tag what the page
    // gets. The tags are not to be translated or corrected along with the captions.
    const QString tags[] = {QStringLiteral("scroll"), QStringLiteral("slide"),
                            QStringLiteral("alternate")};
    for (int i = FirstBehaviour; i <= LastBehaviour; ++i) {
        // Options 2, 3 and 4 land on rows 0, 1 and 2, at heights 120, 480 and 840 within the box.
        const int row = i - FirstBehaviour;
        m_option[i] = addOption(QStringLiteral("Option1_%1").arg(i), captions[row],
                                QRect(60, 120 + 360 * row, 1575, 285), behaviour);
        // load() finds the option to tick by this property and plan() writes it out as the
        // behaviour.
        m_option[i]->setProperty("tag", tags[row]);
    }
    m_option[LastBehaviour]->setChecked(true);

    m_always = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Siempre"),
                        QRect(6000, 900, 1680, 285));
    QPalette palette = m_always->palette();
    // Both text roles get the colour, so it holds whichever of them the widget style draws the
    // label with.
    palette.setColor(QPalette::WindowText, CheckForeColor);
    palette.setColor(QPalette::ButtonText, CheckForeColor);
    m_always->setPalette(palette);
    // clicked() comes from the user and not from setChecked(), which is why setAlways() has to
    // call the slot itself.
    connect(m_always, &QCheckBox::clicked, this, &MarqueeDialog::alwaysClicked);
    QLabel *timesCaption = addCaption(3, QStringLiteral("veses"), QRect(6795, 1410, 840, 255));
    // Created without a caption because "veses" stands behind the field instead of in front; its
    // accessible name and the buddy are set by hand for the same reason.
    m_text[3] = addField(QStringLiteral("Text1_3"), nullptr, QRect(6000, 1365, 735, 330));
    m_text[3]->setAccessibleName(QStringLiteral("Repetir veses"));
    timesCaption->setBuddy(m_text[3]);

    m_color = DialogLook::button(this, 0, QStringLiteral("Color de fondo"),
                                 DialogLook::twipsRect(120, 2385, 3735, 375));
    m_color->setObjectName(QStringLiteral("Color"));
    m_color->setAccessibleName(QStringLiteral("Color de fondo"));
    // More than decoration: plan() reads the colour back from the button, so this is the
    // background a new marquee gets.
    m_color->setBackColor(Qt::white);
    connect(m_color, &FlatButton::clicked, this, &MarqueeDialog::chooseColor);

    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(5040, 2880, 1335, 420));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(6465, 2880, 1335, 420));

    // Runs through the groups from left to right. The options are named one by one, as their
    // parents are the two boxes and not the dialog.
    chainTabOrder({m_text[0]->textBox(), m_option[0], m_option[1], m_text[1]->textBox(),
                   m_text[2]->textBox(), m_option[2], m_option[3], m_option[4], m_always,
                   m_text[3]->textBox(), m_color, accept, cancel});
}

// Does in code what a click does for the user: the tick first, then the repeat field, which reads
// the tick.
void MarqueeDialog::setAlways(bool always)
{
    m_always->setChecked(always);
    alwaysClicked();
}

void MarqueeDialog::alwaysClicked()
{
    const bool always = m_always->isChecked();
    m_text[3]->setTextBoxEnabled(!always);
    // Replaces whatever the field held. A count of 5 is lost by ticking the box, and unticking it
    // again gives 1.
    m_text[3]->setText(always ? QStringLiteral("0") : QStringLiteral("1"));
}

void MarqueeDialog::chooseColor()
{
    // A cancelled choice leaves the button's colour alone. The pointer is a plain one, so the
    // shared dialog has to outlive this one.
    if (m_commonDialog && m_commonDialog->showColor(this))
        m_color->setBackColor(m_commonDialog->color());
}

bool MarqueeDialog::load(const ElementSnapshot &element)
{
    m_text[0]->setText(element.innerText());
    // Every value is set, not only those that match, so that refilling the open dialog from
    // another marquee leaves nothing of the first one.
    const bool right = element.attribute(QStringLiteral("direction")) == QLatin1String("right");
    // Ticking one option clears the other, as they share a parent. Any direction other than
    // "right" shows as left.
    m_option[right ? 1 : 0]->setChecked(true);
    m_text[1]->setText(numberOf(element, "scrolldelay", UnsetDelay));
    m_text[2]->setText(numberOf(element, "scrollamount", UnsetAmount));
    const QString behaviour = element.attribute(QStringLiteral("behavior"));
    // Ticked first as the fallback for an unknown or missing behaviour; a match in the loop then
    // takes the tick over.
    m_option[LastBehaviour]->setChecked(true);
    for (int i = FirstBehaviour; i <= LastBehaviour; ++i) {
        if (behaviour == m_option[i]->property("tag").toString())
            m_option[i]->setChecked(true);
    }
    // A missing count and "infinite" both become "-1" here, the same text a marquee with an
    // explicit -1 gives, so one comparison covers all three.
    const QString loop = numberOf(element, "loop", UnsetLoop);
    const bool always = loop == QLatin1String(UnsetLoop);
    // Must come before the count is filled in, because it writes "0" or "1" into the field. With a
    // loop of "3" the field briefly holds "1" and then gets its "3" from the next statement.
    setAlways(always);
    m_text[3]->setText(always ? QStringLiteral("0") : loop);
    m_color->setBackColor(backgroundOf(element));
    return true;
}

EditPlan MarqueeDialog::plan() const
{
    // One behaviour is ticked from the constructor on and a click cannot untick it, so the loop
    // finds a tag.
    QString behaviour;
    for (int i = FirstBehaviour; i <= LastBehaviour; ++i) {
        if (m_option[i]->isChecked())
            behaviour = m_option[i]->property("tag").toString();
    }
    EditPlan plan(QStringLiteral("InsertMarquee"));
    plan.setMember(QStringLiteral("innerText"), m_text[0]->text());
    plan.setMember(QStringLiteral("direction"),
                   m_option[0]->isChecked() ? QStringLiteral("left") : QStringLiteral("right"));
    plan.setMember(QStringLiteral("scrollDelay"), m_text[1]->text());
    plan.setMember(QStringLiteral("scrollAmount"), m_text[2]->text());
    plan.setMember(QStringLiteral("behavior"), behaviour);
    // While the box is ticked the field shows "0", which is for display; the page gets -1, and
    // load() reads that back as a ticked box.
    plan.setMember(QStringLiteral("loop"),
                   m_always->isChecked() ? QStringLiteral("-1") : m_text[3]->text());
    // Written in each plan, so a marquee that had no background colour gets the white shown for
    // it.
    plan.setMember(QStringLiteral("bgColor"),
                   Colors::colorToHtml(Colors::colorNumber(m_color->backColor())));
    return plan;
}

} // namespace zarvela
