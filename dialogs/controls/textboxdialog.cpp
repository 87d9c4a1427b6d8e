/*
 * Edits four kinds of text control in one form and builds the plan that inserts the chosen one.
 * The ticked radio button is the source of the kind: it selects the command, the members to set
 * and which of two value editors is visible. load() fills both editors but does not choose a kind,
 * so the caller sets that through setKind(). Changes made by the user and by code both end in
 * kindChosen(), which keeps the stored kind and the visible editor in step.
 */
#include "dialogs/controls/textboxdialog.h"

#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

// The caption is decoded as UTF-8, since it may hold accented letters, and the command as Latin-1,
// so commands should stay plain ASCII.
struct KindRow
{
    const char *caption;
    const char *command;
};

// By option index, which is also the box kind the dispatch passes.
const KindRow Kinds[TextBoxDialog::KindCount] = {
    {"Simple", "InsertInputText"},
    {"Contraseña", "InsertInputPassword"},
    {"Multi linea", "InsertTextArea"},
    {"Oculto", "InsertInputHidden"},
};

} // namespace

// The controls must exist before setKind(), which indexes the list of options. That call also
// brings the two value editors into their starting state.
TextBoxDialog::TextBoxDialog(QWidget *parent)
    : PropertyDialog(QStringLiteral("Form8"), QStringLiteral("Propiedades del Cuadro de texto"),
                     QSize(5400, 5040), parent)
{
    buildControls();
    setKind(QStringLiteral("0"));
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void TextBoxDialog::buildControls()
{
    m_name = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Nombre:"), QRect(120, 120, 5160, 255)),
                      QRect(120, 375, 5160, 375));
    QLabel *valueCaption =
        addCaption(1, QStringLiteral("Valor/Etiqueta:"), QRect(120, 870, 5160, 255));
    m_value = addField(QStringLiteral("Text1_1"), valueCaption, QRect(120, 1125, 5160, 375));

    // The multi-line box lies over the single-line field and the space below it.
    m_multiLinePanel = new QWidget(this);
    m_multiLinePanel->setObjectName(QStringLiteral("Picture1"));
    m_multiLinePanel->setGeometry(twipsToPixels(QRect(120, 1125, 5160, 1155)));
    // Without this the panel would not paint its background, and the field beneath could show
    // around the editor. The editor is inset by 30 on each side (5160 - 60 = 5100, 1155 - 60 =
    // 1095), so the panel's colour forms its outline.
    m_multiLinePanel->setAutoFillBackground(true);
    QPalette palette = m_multiLinePanel->palette();
    palette.setColor(QPalette::Window, TextField::OutlineColor);
    m_multiLinePanel->setPalette(palette);
    m_multiLine = new QPlainTextEdit(m_multiLinePanel);
    m_multiLine->setObjectName(QStringLiteral("Text2"));
    m_multiLine->setAccessibleName(valueCaption->text());
    m_multiLine->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab then moves on to the next control instead of typing a tab character into the value.
    m_multiLine->setTabChangesFocus(true);
    m_multiLine->setGeometry(twipsToPixels(QRect(30, 30, 5100, 1095)));
    m_multiLinePanel->hide();

    (new SeparatorLine(this))->setGeometry(twipsToPixels(QRect(120, 2370, 5160, 40)));
    buildKindOptions();
    (new SeparatorLine(this))->setGeometry(twipsToPixels(QRect(120, 3120, 5160, 40)));

    addCaption(3, QStringLiteral("Otras"), QRect(120, 3240, 5160, 255));
    m_tabOrder =
        addField(QStringLiteral("Text1_2"),
                 addCaption(4, QStringLiteral("Orden de tabulación:"), QRect(120, 3615, 1860, 255)),
                 QRect(2040, 3555, 1200, 375));
    m_disabled = addCheck(QStringLiteral("Check1_0"), QStringLiteral("Desavilitado"),
                          QRect(120, 4050, 1860, 285));
    m_readOnly = addCheck(QStringLiteral("Check1_1"), QStringLiteral("Solo de lectura"),
                          QRect(2040, 4050, 2040, 285));
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(2490, 4440, 1335, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(3945, 4440, 1335, 495));

    // Both value editors are in the chain; Qt passes over the one that is hidden when the user
    // tabs through.
    QList<QWidget *> order{m_name->textBox(), m_value->textBox(), m_multiLine};
    for (QRadioButton *option : std::as_const(m_kinds))
        order << option;
    order << m_tabOrder->textBox() << m_disabled << m_readOnly << accept << cancel;
    chainTabOrder(order);
    m_name->textBox()->setFocus();
}

void TextBoxDialog::buildKindOptions()
{
    addCaption(2, QStringLiteral("Tipo de cuadro"), QRect(120, 2490, 5160, 255));
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("Frame1"));
    group->setGeometry(twipsToPixels(QRect(120, 2760, 5160, 285)));
    // The widths add up to 5160, the width of the group, with the options starting at 0, 1140,
    // 2520 and 3900.
    const int widths[KindCount] = {1140, 1380, 1380, 1260};
    int left = 0;
    for (int i = 0; i < KindCount; ++i) {
        QRadioButton *option =
            addOption(QStringLiteral("Option1_%1").arg(i), QString::fromUtf8(Kinds[i].caption),
                      QRect(left, 0, widths[i], 285), group);
        left += widths[i];
        // A change of kind toggles two buttons, the old one off and the new one on; only the one
        // going on is acted upon.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                kindChosen(i);
        });
        m_kinds << option;
    }
}

// Calls the base setKind() because the override would tick the option again and come back here.
void TextBoxDialog::kindChosen(int index)
{
    PropertyDialog::setKind(QString::number(index));
    const bool multiLine = index == MultiLine || index == Hidden;
    m_multiLinePanel->setVisible(multiLine);
    // Hidden under the panel, the single-line field must not take the focus either.
    m_value->setVisible(!multiLine);
}

// Ticking an option that is already ticked emits no signal, so kindChosen() is called directly as
// well. When the signal does fire it runs twice with the same index, which changes nothing. The
// text "7" ends up stored as "0", because the index is what gets stored.
void TextBoxDialog::setKind(const QString &kind)
{
    const int index = kindIndex(kind, KindCount, Simple);
    m_kinds.at(index)->setChecked(true);
    kindChosen(index);
}

TextBoxDialog::BoxKind TextBoxDialog::boxKind() const
{
    return BoxKind(checkedIndex(m_kinds, Simple));
}

// The kind is left as it is, whatever the element's type.
bool TextBoxDialog::load(const ElementSnapshot &element)
{
    const QString value = element.tagName() == QLatin1String("TEXTAREA")
                              ? element.innerText()
                              : element.attribute(QStringLiteral("value"));
    m_name->setText(element.attribute(QStringLiteral("name")));
    // Both editors get the value, so it is still there if the user switches kind afterwards. Later
    // edits are not copied between them: text typed in one stays out of the other.
    m_value->setText(value);
    m_multiLine->setPlainText(value);
    m_tabOrder->setText(element.attribute(QStringLiteral("tabindex")));
    m_disabled->setChecked(element.hasAttribute(QStringLiteral("disabled")));
    m_readOnly->setChecked(element.hasAttribute(QStringLiteral("readonly")));
    return true;
}

EditPlan TextBoxDialog::plan() const
{
    // Taken from the radio buttons and used as the row number in Kinds, so that table must follow
    // the order of BoxKind.
    const BoxKind kind = boxKind();
    const QString command = QString::fromLatin1(Kinds[kind].command);
    const bool multiLine = kind == MultiLine || kind == Hidden;
    // Must use the same condition as kindChosen(), so that the value comes from the editor the
    // user can see.
    const QString value = multiLine ? m_multiLine->toPlainText() : m_value->text();
    // Only the hidden input passes its name as the command's argument; the other kinds pass an
    // empty variant. The name is set as a member below in either case.
    EditPlan plan(command, kind == Hidden ? QVariant(m_name->text()) : QVariant());
    if (kind == Hidden)
        plan.setMember(QStringLiteral("Type"), QStringLiteral("hidden"));
    plan.setMember(QStringLiteral("Name"), m_name->text());
    plan.setMember(QStringLiteral("Value"), value);
    plan.setMember(QStringLiteral("TabIndex"), tabOrderValue(m_tabOrder->text()));
    // For a hidden input both check boxes are ignored, even when ticked.
    if (kind != Hidden) {
        plan.setMember(QStringLiteral("disabled"), m_disabled->isChecked());
        plan.setMember(QStringLiteral("ReadOnly"), m_readOnly->isChecked());
    }
    return plan;
}

// An empty value does not stop the confirm; only the name is checked here.
bool TextBoxDialog::validate()
{
    return requireName(m_name);
}

} // namespace zarvela
