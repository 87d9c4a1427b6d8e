#pragma once

#include "dialogs/controls/formcontroldialog.h"

namespace zarvela {

/// "Propiedades de boton" (Form4): inserts a button element (kind "0"), a submit button
/// ("1"), a reset button ("2") or a file-upload field ("3") in place of the selection it was
/// opened for. The kind is the chosen "Tipo de boton:" option; a file-upload field has no
/// caption, so its value field is greyed, though its text is still written.
class ButtonDialog : public FormControlDialog
{
    Q_OBJECT

public:
    enum ButtonKind { Normal, Submit, Reset, FileUpload, KindCount };

    explicit ButtonDialog(QWidget *parent = nullptr);

    /// Chooses the option of the kind "0"–"3"; any other text chooses "Normal".
    void setKind(const QString &kind) override;
    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    ButtonKind buttonKind() const;

protected:
    void kindChosen(int index) override;

private:
    void buildControls();
};

} // namespace zarvela
