/*
 * Serves check boxes and radio buttons with one form, told apart by the kind string. The controls
 * are built once without state captions; setKind supplies those and the window title, and can be
 * called again to switch the form over. Loading copies an element's attributes into the fields
 * without touching the kind, so the caller sets that separately. The plan reads the kind and the
 * fields at the moment it is asked for.
 */
#include "dialogs/controls/checkdialog.h"

#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"
#include "engine/elementsnapshot.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zarvela {

namespace {

// Shared by the creation of the two buttons and by setConfirmButtons, which must agree on them.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

// Changes the visible text and the accessible name together, so that assistive tools don't
// announce the caption of the previous kind.
void setCaption(QRadioButton *option, const QString &text)
{
    option->setText(text);
    option->setAccessibleName(text);
}

} // namespace

const QString CheckDialog::CheckBoxKind = QStringLiteral("checkbox");

CheckDialog::CheckDialog(QWidget *parent)
    : PropertyDialog(QStringLiteral("Form5"),
                     QStringLiteral("Propiedades de Casilla de Seleccion - Opcion"),
                     QSize(5400, 4380), parent)
{
    buildControls();
    // The options have no captions until this call, so it has to come after buildControls. An
    // empty kind is not "checkbox", so the form starts out as the radio button one.
    setKind(QString());
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void CheckDialog::buildControls()
{
    m_name = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Nombre:"), QRect(120, 120, 5160, 255)),
                      QRect(120, 375, 5160, 375));
    m_value = addField(QStringLiteral("Text1_1"),
                       addCaption(1, QStringLiteral("Valor:"), QRect(120, 870, 5160, 255)),
                       QRect(120, 1125, 5160, 375));

    addCaption(2, QStringLiteral("Estado inicial:"), QRect(120, 1740, 5160, 255));
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("Frame1"));
    group->setGeometry(twipsToPixels(QRect(120, 2010, 5160, 285)));
    // The width leaves a gap of 120 twips before the second option at 2520, which then ends at
    // 5160, the right edge of the frame.
    m_checked = addOption(QStringLiteral("Option1_0"), QString(), QRect(0, 0, 2400, 285), group);
    m_unchecked =
        addOption(QStringLiteral("Option1_1"), QString(), QRect(2520, 0, 2640, 285), group);
    // Gives the pair a definite state before any element is loaded: a new object is planned as
    // checked unless the user picks the other option.
    m_checked->setChecked(true);

    (new SeparatorLine(this))->setGeometry(twipsToPixels(QRect(120, 2400, 5160, 40)));
    addCaption(3, QStringLiteral("Otras"), QRect(120, 2520, 5160, 255));
    m_tabOrder =
        addField(QStringLiteral("Text1_2"),
                 addCaption(4, QStringLiteral("Orden de tabulación:"), QRect(120, 2895, 1860, 255)),
                 QRect(2040, 2835, 1200, 375));
    m_disabled = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Desavilitado"),
                          QRect(120, 3330, 1860, 285));
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(2490, 3765, 1335, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(3945, 3765, 1335, 495));

    // The list sets the keyboard order independently of the order in which the controls were
    // created.
    const QList<QWidget *> order{m_name->textBox(),     m_value->textBox(), m_checked, m_unchecked,
                                 m_tabOrder->textBox(), m_disabled,         accept,    cancel};
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

bool CheckDialog::isCheckBox() const
{
    // The comparison is exact and case-sensitive: "checkbox" matches, while "Checkbox", "radio"
    // and "Option" all count as a radio button.
    return kind() == CheckBoxKind;
}

// The captions follow every change of kind, so that a dialog refilled from the other kind
// never names the kind it no longer inserts.
void CheckDialog::setKind(const QString &kind)
{
    // Has to come first, because isCheckBox reads the kind stored here; otherwise the captions
    // would follow the previous kind.
    PropertyDialog::setKind(kind);
    if (isCheckBox()) {
        setWindowTitle(QStringLiteral("Propiedades De casilla de verificación"));
        setCaption(m_checked, QStringLiteral("Activada"));
        setCaption(m_unchecked, QStringLiteral("Desactivada"));
    } else {
        setWindowTitle(QStringLiteral("Propiedades Del boton de Opcion"));
        setCaption(m_checked, QStringLiteral("Selecionado"));
        setCaption(m_unchecked, QStringLiteral("No selecionado"));
    }
}

bool CheckDialog::load(const ElementSnapshot &element)
{
    m_name->setText(element.attribute(QStringLiteral("name")));
    m_value->setText(element.attribute(QStringLiteral("value")));
    (element.hasAttribute(QStringLiteral("checked")) ? m_checked : m_unchecked)->setChecked(true);
    m_tabOrder->setText(element.attribute(QStringLiteral("tabindex")));
    // Ticked whenever the attribute exists, whatever its text.
    m_disabled->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    return true;
}

EditPlan CheckDialog::plan() const
{
    // A kind of "Option" from the palette and "radio" from an existing element both lead to
    // InsertInputRadio.
    EditPlan plan(isCheckBox() ? QStringLiteral("InsertInputCheckbox")
                               : QStringLiteral("InsertInputRadio"));
    plan.setMember(QStringLiteral("Name"), m_name->text());
    plan.setMember(QStringLiteral("Value"), m_value->text());
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(m_tabOrder->text()));
    // Reading the first option is enough, since the second one stands for the opposite state.
    plan.setMember(QStringLiteral("Checked"), m_checked->isChecked());
    plan.setMember(QStringLiteral("disabled"), m_disabled->isChecked());
    return plan;
}

} // namespace zarvela
