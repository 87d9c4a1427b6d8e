#pragma once

#include "dialogs/controls/formcontroldialog.h"

class QRadioButton;

namespace zarvela {

/// Form5: inserts a check box when its kind is exactly "checkbox", a radio button for any
/// other kind (the palette's "Option", the element's type "radio"), in place of the selection
/// it was opened for. The window caption and the two captions of the initial state follow
/// the kind.
class CheckDialog : public FormControlDialog
{
    Q_OBJECT

public:
    static const QString CheckBoxKind;

    explicit CheckDialog(QWidget *parent = nullptr);

    bool isCheckBox() const;

    void setKind(const QString &kind) override;
    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

private:
    void buildControls();

    QRadioButton *m_checked = nullptr;
    QRadioButton *m_unchecked = nullptr;
};

} // namespace zarvela
