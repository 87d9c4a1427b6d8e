#pragma once

#include "dialogs/propertydialog.h"

class QCheckBox;
class QRadioButton;

namespace zarvela {

class CommonDialog;
class FlatButton;
class TextField;

/// Form14, "Marquesina": the text, direction, speed, behaviour, repeat count and background
/// colour of a scrolling text. From the toolbar it is shown modeless, so the user can go on
/// typing and the marquee goes wherever the caret is at "&Aceptar".
class MarqueeDialog : public PropertyDialog
{
    Q_OBJECT

public:
    /// Colours are chosen on `commonDialog`, the program's shared one.
    explicit MarqueeDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    TextField *textField(int index) const { return m_text[index]; }
    QRadioButton *option(int index) const { return m_option[index]; }
    QCheckBox *alwaysCheck() const { return m_always; }
    FlatButton *colorButton() const { return m_color; }

private:
    void buildControls();
    void alwaysClicked();
    void chooseColor();
    void setAlways(bool always);

    CommonDialog *m_commonDialog;
    TextField *m_text[4] = {};
    QRadioButton *m_option[5] = {};
    QCheckBox *m_always = nullptr;
    FlatButton *m_color = nullptr;
};

} // namespace zarvela
