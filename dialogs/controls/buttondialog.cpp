/*
 * Fills one form for four kinds of button and turns it into the edit that inserts the chosen one.
 * The Kinds table ties the options to the commands: the index of the chosen option picks the row
 * that plan() takes its command from. load() fills the fields from an element but does not touch
 * the kind, which setKind() sets separately.
 */
#include "dialogs/controls/buttondialog.h"

#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"
#include "engine/elementsnapshot.h"

#include <QCheckBox>

namespace zarvela {

namespace {

// The rows must stand in the order of ButtonKind. The table is sized by KindCount, so a new kind
// without a row would still compile and leave null strings here.
struct KindRow
{
    const char *caption;
    const char *command;
    int width;
};

// By option index, which is also the button kind the dispatch passes.
const KindRow Kinds[ButtonDialog::KindCount] = {
    {"Normal", "InsertButton", 1080},
    {"Enviar", "InsertInputSubmit", 1020},
    {"Reset", "InsertInputReset", 960},
    {"Carga de archivos", "InsertInputFileUpload", 2100},
};

} // namespace

ButtonDialog::ButtonDialog(QWidget *parent)
    : FormControlDialog(QStringLiteral("Form4"), QStringLiteral("Propiedades de boton"),
                        QSize(5400, 4380), parent)
{
    buildControls();
    // The options must exist by now, since this chooses one of them.
    setKind(QStringLiteral("0"));
}

void ButtonDialog::buildControls()
{
    addNameAndValue(QStringLiteral("Valor/Etiqueta:"));
    QList<RowOption> kinds;
    for (const KindRow &kind : Kinds)
        kinds.append({QString::fromUtf8(kind.caption), kind.width});
    addKindRow(QStringLiteral("Tipo de boton:"), 1740, kinds);
    addOtherFields(2520, QStringLiteral("Orden de tabulación"));
    tabOrderField()->soloNumeros();
    tabOrderField()->estiloValue();
    addConfirmButtons(3765);
    chainFormTabOrder(kindOptions());
}

void ButtonDialog::kindChosen(int index)
{
    FormControlDialog::kindChosen(index);
    // Set for every index, not just for file upload, so that choosing another kind afterwards
    // enables the field again.
    valueField()->setEnabledText(TextField::booleanText(index != FileUpload));
}

void ButtonDialog::setKind(const QString &kind)
{
    chooseKind(kind, Normal);
}

ButtonDialog::ButtonKind ButtonDialog::buttonKind() const
{
    return ButtonKind(chosenKind(Normal));
}

bool ButtonDialog::load(const ElementSnapshot &element)
{
    nameField()->setText(element.attribute(QStringLiteral("name")));
    // A button without a value is labelled by its text alone.
    const bool captionOnly = element.tagName() == QLatin1String("BUTTON") &&
                             !element.hasAttribute(QStringLiteral("value"));
    // A BUTTON with the text "Send" and no value loads "Send"; with the value "1" it loads "1". An
    // empty value attribute still counts as a value and loads as empty text.
    valueField()->setText(captionOnly ? element.innerText()
                                      : element.attribute(QStringLiteral("value")));
    tabOrderField()->setText(tabOrderValue(element.attribute(QStringLiteral("tabindex"))));
    disabledCheck()->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    return true;
}

EditPlan ButtonDialog::plan() const
{
    // Option 2, for example, gives "InsertInputReset".
    EditPlan plan(QString::fromLatin1(Kinds[buttonKind()].command));
    plan.setMember(QStringLiteral("Name"), nameField()->text());
    plan.setMember(QStringLiteral("Value"), valueField()->text());
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(tabOrderField()->text()));
    plan.setMember(QStringLiteral("disabled"), disabledCheck()->isChecked());
    return plan;
}

} // namespace zarvela
