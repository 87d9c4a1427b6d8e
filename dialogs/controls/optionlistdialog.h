#pragma once

#include "dialogs/dialogbase.h"

class QKeyEvent;
class QRadioButton;

namespace zarvela {

class TextField;

/// One row of the selection dialog's option list: an option's visible text, whether it is
/// initially selected, and its value.
struct SelectOption
{
    QString text;
    bool selected = false;
    QString value;

    bool operator==(const SelectOption &other) const
    {
        return text == other.text && selected == other.selected && value == other.value;
    }
};

/// "Agregar opción" (Form7): describes one option for the selection dialog's list. The value
/// follows the option's text until the user edits the value after the text's last change.
/// On "&Aceptar" with a text it hands the option over through optionConfirmed() and closes;
/// the selection dialog always appends it as a new row.
class OptionListDialog : public DialogBase
{
    Q_OBJECT

public:
    explicit OptionListDialog(QWidget *parent = nullptr);

    /// Fills the fields from a row of the list, as "Modificar" does: the text first (the value
    /// follows it), then the selected state, then the row's own value.
    void fill(const SelectOption &option);
    SelectOption option() const;

    /// What "&Aceptar" does. False, with the dialog left open, when the text is empty.
    bool confirm();

Q_SIGNALS:
    void optionConfirmed(const zarvela::SelectOption &option);

protected:
    void acceptClicked() override { confirm(); }

private:
    void buildControls();

    TextField *m_text = nullptr;
    TextField *m_value = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_notSelected = nullptr;
};

} // namespace zarvela
