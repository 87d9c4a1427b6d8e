/*
 * Edits the four kinds of text input in one dialog and turns the fields into an EditPlan. The
 * option number ties everything together: it is the BoxKind, the row in Kinds and the kind text
 * given to setKind(). There are two value editors, one over the other; kindChosen() shows the one
 * that fits the kind, and plan() reads that same one. load() fills both and leaves the kind alone.
 */
#include "dialogs/controls/textboxdialog.h"

#include "app/twips.h"
#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace zarvela {

namespace {

// Rows must stay in the order of BoxKind, because plan() looks up the command by the kind's
// number.
struct KindRow
{
    // UTF-8, since a caption may hold letters such as the ñ of "Contraseña"; the commands are
    // plain ASCII.
    const char *caption;
    const char *command;
    int width;
};

// By option index, which is also the box kind the dispatch passes.
const KindRow Kinds[TextBoxDialog::KindCount] = {
    {"Simple", "InsertInputText", 1140},
    {"Contraseña", "InsertInputPassword", 1380},
    {"Multi linea", "InsertTextArea", 1380},
    {"Oculto", "InsertInputHidden", 1260},
};

} // namespace

TextBoxDialog::TextBoxDialog(QWidget *parent)
    : FormControlDialog(QStringLiteral("Form8"), QStringLiteral("Propiedades del Cuadro de texto"),
                        QSize(5400, 5040), parent)
{
    buildControls();
    // Needs the finished controls, as it ticks an option and switches the value editors. It also
    // ensures that a kind is ticked from the start.
    setKind(QStringLiteral("0"));
}

void TextBoxDialog::buildControls()
{
    // Created after the single-line field, so the panel lies above it among the dialog's children.
    buildMultiLineBox(addNameAndValue(QStringLiteral("Valor/Etiqueta:"))->text());
    QList<RowOption> kinds;
    for (const KindRow &kind : Kinds)
        kinds.append({QString::fromUtf8(kind.caption), kind.width});
    addKindRow(QStringLiteral("Tipo de cuadro"), 2490, kinds);
    addOtherFields(3240, QStringLiteral("Orden de tabulación:"));
    // Shares the line of "Desavilitado", which addOtherFields() puts at 3240 + 810 = 4050.
    m_readOnly = addCheck(QStringLiteral("Check1_1"), QStringLiteral("Solo de lectura"),
                          QRect(2040, 4050, 2040, 285));
    addConfirmButtons(4440);
    // Tab skips hidden widgets, so both value editors can be in the chain and only the visible one
    // is visited.
    chainFormTabOrder(QList<QWidget *>{m_multiLine} << kindOptions(), {m_readOnly});
}

// The multi-line box lies over the single-line field and the space below it.
void TextBoxDialog::buildMultiLineBox(const QString &caption)
{
    m_multiLinePanel = new QWidget(this);
    m_multiLinePanel->setObjectName(QStringLiteral("Picture1"));
    m_multiLinePanel->setGeometry(twipsToPixels(QRect(120, 1125, 5160, 1155)));
    // A child widget does not fill its own background by default. The filled panel shows as an
    // outline 30 twips wide around the editor: 5160 - 2 * 30 = 5100 and 1155 - 2 * 30 = 1095.
    m_multiLinePanel->setAutoFillBackground(true);
    QPalette palette = m_multiLinePanel->palette();
    palette.setColor(QPalette::Window, TextField::OutlineColor);
    m_multiLinePanel->setPalette(palette);
    m_multiLine = new QPlainTextEdit(m_multiLinePanel);
    m_multiLine->setObjectName(QStringLiteral("Text2"));
    m_multiLine->setAccessibleName(caption);
    m_multiLine->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Otherwise Tab would insert a tab character and never leave the box.
    m_multiLine->setTabChangesFocus(true);
    m_multiLine->setGeometry(twipsToPixels(QRect(30, 30, 5100, 1095)));
    m_multiLinePanel->hide();
}

void TextBoxDialog::kindChosen(int index)
{
    FormControlDialog::kindChosen(index);
    // plan() repeats this condition; the two must change together, or the value would be read from
    // the editor that is not shown.
    const bool multiLine = index == MultiLine || index == Hidden;
    m_multiLinePanel->setVisible(multiLine);
    // Hidden under the panel, the single-line field must not take the focus either.
    valueField()->setVisible(!multiLine);
}

void TextBoxDialog::setKind(const QString &kind)
{
    chooseKind(kind, Simple);
}

TextBoxDialog::BoxKind TextBoxDialog::boxKind() const
{
    return BoxKind(chosenKind(Simple));
}

bool TextBoxDialog::load(const ElementSnapshot &element)
{
    // A text area keeps its value as content, the input kinds in an attribute.
    const QString value = element.tagName() == QLatin1String("TEXTAREA")
                              ? element.innerText()
                              : element.attribute(QStringLiteral("value"));
    nameField()->setText(element.attribute(QStringLiteral("name")));
    valueField()->setText(value);
    // Both editors get the value, so it is there whichever kind is chosen; later typing in one
    // does not reach the other.
    m_multiLine->setPlainText(value);
    tabOrderField()->setText(element.attribute(QStringLiteral("tabindex")));
    // The presence of the attribute counts, not its value.
    disabledCheck()->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    m_readOnly->setChecked(element.hasAttribute(QStringLiteral("readonly")));
    return true;
}

EditPlan TextBoxDialog::plan() const
{
    const BoxKind kind = boxKind();
    const QString command = QString::fromLatin1(Kinds[kind].command);
    const bool multiLine = kind == MultiLine || kind == Hidden;
    // Chosen by kind and not by visibility, because no child counts as visible while the dialog
    // itself is not shown.
    const QString value = multiLine ? m_multiLine->toPlainText() : valueField()->text();
    // Only the hidden input passes its name along with the command. Kind 3 thus gives
    // "InsertInputHidden" with the name, then Type, Name, Value and TabIndex, without the two
    // states below.
    EditPlan plan(command, kind == Hidden ? QVariant(nameField()->text()) : QVariant());
    if (kind == Hidden)
        plan.setMember(QStringLiteral("Type"), QStringLiteral("hidden"));
    plan.setMember(QStringLiteral("Name"), nameField()->text());
    plan.setMember(QStringLiteral("Value"), value);
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(tabOrderField()->text()));
    if (kind != Hidden) {
        plan.setMember(QStringLiteral("disabled"), disabledCheck()->isChecked());
        plan.setMember(QStringLiteral("ReadOnly"), m_readOnly->isChecked());
    }
    return plan;
}

bool TextBoxDialog::validate()
{
    // Tab order text that is no usable number does not hold up the confirm, since tabOrderValue()
    // turns it into an empty value.
    return requireName(nameField());
}

} // namespace zarvela
