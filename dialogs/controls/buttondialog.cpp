/*
 * Builds the form for four kinds of button and turns its fields into an edit plan. The table of
 * kinds supplies the caption and width of each option and the command that the plan starts with,
 * so its row order must match ButtonKind. The checked option and the stored kind string are kept
 * in step: setKind checks an option, and checking an option stores its index as the kind. Loading
 * fills the fields from an element but leaves the kind to setKind.
 */
#include "dialogs/controls/buttondialog.h"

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

// These indexes name the two buttons when they are created and again in setConfirmButtons, so both
// places must use the same ones.
constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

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
    : PropertyDialog(QStringLiteral("Form4"), QStringLiteral("Propiedades de boton"),
                     QSize(5400, 4380), parent)
{
    buildControls();
    // Must follow buildControls, because setKind indexes the list of options and writes to the
    // value field.
    setKind(QStringLiteral("0"));
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void ButtonDialog::buildControls()
{
    m_name = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Nombre:"), QRect(120, 120, 5160, 255)),
                      QRect(120, 375, 5160, 375));
    m_value = addField(QStringLiteral("Text1_1"),
                       addCaption(1, QStringLiteral("Valor/Etiqueta:"), QRect(120, 870, 5160, 255)),
                       QRect(120, 1125, 5160, 375));

    (new SeparatorLine(this))->setGeometry(twipsToPixels(QRect(120, 1620, 5160, 40)));
    buildKindOptions();
    (new SeparatorLine(this))->setGeometry(twipsToPixels(QRect(120, 2400, 5160, 40)));

    addCaption(3, QStringLiteral("Otras"), QRect(120, 2520, 5160, 255));
    m_tabOrder =
        addField(QStringLiteral("Text1_2"),
                 addCaption(4, QStringLiteral("Orden de tabulación"), QRect(120, 2895, 1860, 255)),
                 QRect(2040, 2835, 1200, 375));
    m_tabOrder->soloNumeros();
    m_tabOrder->estiloValue();
    m_disabled = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Desavilitado"),
                          QRect(120, 3330, 1860, 285));
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(2490, 3765, 1335, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(3945, 3765, 1335, 495));

    QList<QWidget *> order{m_name->textBox(), m_value->textBox()};
    // The const view keeps the loop from detaching the list, which a range loop over a non-const
    // Qt container may do.
    for (QRadioButton *option : std::as_const(m_kinds))
        order << option;
    order << m_tabOrder->textBox() << m_disabled << accept << cancel;
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

void ButtonDialog::buildKindOptions()
{
    addCaption(2, QStringLiteral("Tipo de boton:"), QRect(120, 1740, 5160, 255));
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("Frame1"));
    group->setGeometry(twipsToPixels(QRect(120, 2010, 5160, 285)));
    int left = 0;
    for (int i = 0; i < KindCount; ++i) {
        QRadioButton *option =
            addOption(QStringLiteral("Option1_%1").arg(i), QString::fromUtf8(Kinds[i].caption),
                      QRect(left, 0, Kinds[i].width, 285), group);
        // Lays the options side by side in twips: they start at 0, 1080, 2100 and 3060, and the
        // last ends at 5160, the width of the frame. A changed width in the table must keep that
        // sum.
        left += Kinds[i].width;
        // Switching options emits toggled twice, once for the option going off and once for the
        // one going on; acting on both would store the kind being left.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                kindChosen(i);
        });
        m_kinds << option;
    }
}

void ButtonDialog::kindChosen(int index)
{
    // The base version is called by name because the override in this class calls kindChosen
    // itself, and a plain call would recurse without end.
    PropertyDialog::setKind(QString::number(index));
    m_value->setEnabledText(TextField::booleanText(index != FileUpload));
}

void ButtonDialog::setKind(const QString &kind)
{
    const int index = kindIndex(kind, KindCount, Normal);
    m_kinds.at(index)->setChecked(true);
    // Called directly as well, because setChecked emits nothing when the option is already
    // checked, and the value field must still be brought in line.
    kindChosen(index);
}

ButtonDialog::ButtonKind ButtonDialog::buttonKind() const
{
    return ButtonKind(checkedIndex(m_kinds, Normal));
}

bool ButtonDialog::load(const ElementSnapshot &element)
{
    m_name->setText(element.attribute(QStringLiteral("name")));
    // A button without a value is labelled by its text alone.
    const bool captionOnly = element.tagName() == QLatin1String("BUTTON") &&
                             !element.hasAttribute(QStringLiteral("value"));
    // A BUTTON with an empty value attribute still has one, so the field is then filled from the
    // attribute and not from the text.
    m_value->setText(captionOnly ? element.innerText()
                                 : element.attribute(QStringLiteral("value")));
    m_tabOrder->setText(tabOrderValue(element.attribute(QStringLiteral("tabindex"))));
    // The presence of the attribute counts, not its text: disabled="false" also ticks the box.
    m_disabled->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    return true;
}

EditPlan ButtonDialog::plan() const
{
    // The command comes from the checked option: with "Reset" checked the index is 2 and the plan
    // starts as InsertInputReset.
    EditPlan plan(QString::fromLatin1(Kinds[buttonKind()].command));
    plan.setMember(QStringLiteral("Name"), m_name->text());
    plan.setMember(QStringLiteral("Value"), m_value->text());
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(m_tabOrder->text()));
    plan.setMember(QStringLiteral("disabled"), m_disabled->isChecked());
    return plan;
}

} // namespace zarvela
