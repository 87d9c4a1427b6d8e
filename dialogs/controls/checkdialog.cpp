/*
 * Serves a check box and a radio button with one form and builds the insert command for the one
 * its kind names. setKind() hands the kind to the base class and rewrites the captions to match,
 * and plan() asks isCheckBox() again when it picks the command. The initial state is a pair of
 * options, of which m_checked alone is read back.
 */
#include "dialogs/controls/checkdialog.h"

#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"
#include "engine/elementsnapshot.h"

#include <QCheckBox>
#include <QRadioButton>

namespace zarvela {

namespace {

// Changes both texts together, so that a screen reader does not go on naming the state by the
// caption of the previous kind.
void setCaption(QRadioButton *option, const QString &text)
{
    option->setText(text);
    option->setAccessibleName(text);
}

} // namespace

const QString CheckDialog::CheckBoxKind = QStringLiteral("checkbox");

CheckDialog::CheckDialog(QWidget *parent)
    : FormControlDialog(QStringLiteral("Form5"),
                        QStringLiteral("Propiedades de Casilla de Seleccion - Opcion"),
                        QSize(5400, 4380), parent)
{
    buildControls();
    // An empty kind is not "checkbox", so a new dialog starts as a radio button. The two options
    // must be built first, because their captions are written here.
    setKind(QString());
}

void CheckDialog::buildControls()
{
    addNameAndValue(QStringLiteral("Valor:"));
    // The captions follow the kind (setKind).
    const QList<QRadioButton *> states = addOptionRow(QStringLiteral("Estado inicial:"), 1740,
                                                      {{QString(), 2400}, {QString(), 2640}}, 120);
    m_checked = states.at(0);
    m_unchecked = states.at(1);
    m_checked->setChecked(true);
    addOtherFields(2520, QStringLiteral("Orden de tabulación:"));
    addConfirmButtons(3765);
    chainFormTabOrder({m_checked, m_unchecked});
}

bool CheckDialog::isCheckBox() const
{
    // The comparison is case-sensitive: "CheckBox" counts as a radio button.
    return kind() == CheckBoxKind;
}

// The captions follow every change of kind, so that a dialog refilled from the other kind
// never names the kind it no longer inserts.
void CheckDialog::setKind(const QString &kind)
{
    // The kind has to be stored before isCheckBox() reads it back.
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

// Attributes such as "checked" and "disabled" count by their presence, whatever their value. Each
// initial state has its own option, so the matching one is turned on instead of the other being
// cleared. The kind is left as setKind() set it.
bool CheckDialog::load(const ElementSnapshot &element)
{
    nameField()->setText(element.attribute(QStringLiteral("name")));
    valueField()->setText(element.attribute(QStringLiteral("value")));
    (element.hasAttribute(QStringLiteral("checked")) ? m_checked : m_unchecked)->setChecked(true);
    tabOrderField()->setText(element.attribute(QStringLiteral("tabindex")));
    disabledCheck()->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    return true;
}

EditPlan CheckDialog::plan() const
{
    EditPlan plan(isCheckBox() ? QStringLiteral("InsertInputCheckbox")
                               : QStringLiteral("InsertInputRadio"));
    plan.setMember(QStringLiteral("Name"), nameField()->text());
    plan.setMember(QStringLiteral("Value"), valueField()->text());
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(tabOrderField()->text()));
    // Passed for both states, as true or false, so the plan also says when the control starts
    // unchecked.
    plan.setMember(QStringLiteral("Checked"), m_checked->isChecked());
    plan.setMember(QStringLiteral("disabled"), disabledCheck()->isChecked());
    return plan;
}

} // namespace zarvela
