/*
 * Collects the text, value and selected state of one list option and hands them over by signal.
 * Each change of the text overwrites the value, so whatever sets both must write the text first. A
 * click on the accept button or Enter arrives through DialogBase at confirm(), which either emits
 * the option and closes, or shows a message and keeps the dialog open.
 */
#include "dialogs/controls/optionlistdialog.h"

#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/controls/formfields.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zarvela {

namespace {

constexpr int AcceptIndex = 0;
constexpr int CancelIndex = 1;

} // namespace

OptionListDialog::OptionListDialog(QWidget *parent)
    : DialogBase(QStringLiteral("Form7"), QStringLiteral("Agregar opción"), QSize(4200, 2700),
                 parent)
{
    // Has to come first: the connection below needs m_text to exist.
    buildControls();
    // The value follows the text, whether the user typed it or fill() wrote it.
    connect(m_text, &TextField::change, this, [this] { m_value->setText(m_text->text()); });
    setConfirmButtons(AcceptIndex, CancelIndex);
}

void OptionListDialog::buildControls()
{
    m_text = addField(QStringLiteral("Text1_0"),
                      addCaption(0, QStringLiteral("Opción"), QRect(120, 120, 3960, 255)),
                      QRect(120, 375, 3960, 375));
    m_value = addField(QStringLiteral("Text1_1"),
                       addCaption(1, QStringLiteral("Valor:"), QRect(120, 840, 3960, 255)),
                       QRect(120, 1095, 3960, 375));
    m_selected = addOption(QStringLiteral("Option1_0"), QStringLiteral("Selecionada"),
                           QRect(120, 1590, 1800, 285));
    m_notSelected = addOption(QStringLiteral("Option1_1"), QStringLiteral("No selecionada"),
                              QRect(2040, 1590, 2040, 285));
    // Both options have the dialog as parent and so form one group; ticking this one also makes it
    // the group's only Tab stop.
    m_notSelected->setChecked(true);
    FlatButton *accept =
        addButton(AcceptIndex, QStringLiteral("&Aceptar"), QRect(1290, 2070, 1335, 495));
    FlatButton *cancel =
        addButton(CancelIndex, QStringLiteral("&Cancelar"), QRect(2745, 2070, 1335, 495));

    chainTabOrder(
        {m_text->textBox(), m_value->textBox(), m_selected, m_notSelected, accept, cancel});
    m_text->textBox()->setFocus();
}

void OptionListDialog::fill(const SelectOption &option)
{
    m_text->setText(option.text);
    // An unselected option changes nothing here and relies on the tick that buildControls() set.
    if (option.selected)
        m_selected->setChecked(true);
    // For text "Uno" and value "1", the first setText() has already put "Uno" here; this one
    // replaces it with "1".
    m_value->setText(option.value);
}

SelectOption OptionListDialog::option() const
{
    return {m_text->text(), m_selected->isChecked(), m_value->text()};
}

bool OptionListDialog::confirm()
{
    // Only a text of no characters is refused; blanks pass, and so does an empty value.
    if (m_text->text().isEmpty()) {
        QMessageBox *box = tell(QStringLiteral("El campo Opcion es nesesario"));
        // The message is window-modal, so the focus can return to the text only once it has
        // closed.
        connect(box, &QMessageBox::finished, this, [this] { m_text->textBox()->setFocus(); });
        return false;
    }
    Q_EMIT optionConfirmed(option());
    accept();
    return true;
}

} // namespace zarvela
