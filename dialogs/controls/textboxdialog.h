#pragma once

#include "dialogs/controls/formcontroldialog.h"

class QCheckBox;
class QPlainTextEdit;

namespace zarvela {

/// "Propiedades del Cuadro de texto" (Form8): inserts a text input (kind "0"), a password
/// input ("1"), a text area ("2") or a hidden input ("3") in place of the selection it was
/// opened for. The kind is the chosen "Tipo de cuadro" option; a text area and a hidden input
/// take their value from the multi-line box shown over the single-line value field.
class TextBoxDialog : public FormControlDialog
{
    Q_OBJECT

public:
    enum BoxKind { Simple, Password, MultiLine, Hidden, KindCount };

    explicit TextBoxDialog(QWidget *parent = nullptr);

    /// Chooses the option of the kind "0"–"3"; any other text chooses "Simple".
    void setKind(const QString &kind) override;
    /// Fills every field it can read; an element lacking a member still opens the dialog.
    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    BoxKind boxKind() const;

protected:
    bool validate() override;
    void kindChosen(int index) override;

private:
    void buildControls();
    void buildMultiLineBox(const QString &caption);

    QWidget *m_multiLinePanel = nullptr;
    QPlainTextEdit *m_multiLine = nullptr;
    QCheckBox *m_readOnly = nullptr;
};

} // namespace zarvela
