#pragma once

#include "dialogs/propertydialog.h"

#include <QList>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zarvela {

class FlatButton;
class TextField;

/// What the button, check and text-box dialogs are built from alike: the name and value
/// fields at the top, a row of options under a caption, the "Otras" part with the tab order
/// and "Desavilitado", and "&Aceptar" and "&Cancelar", all full width in a dialog 5400 twips
/// wide. Each dialog places its own parts between them.
class FormControlDialog : public PropertyDialog
{
    Q_OBJECT

public:
    using PropertyDialog::PropertyDialog;

protected:
    /// An option of a row: its caption and its width in twips.
    struct RowOption
    {
        QString caption;
        int width;
    };

    /// `Label1_0` "Nombre:" over `Text1_0`, then `Label1_1` `valueCaption` over `Text1_1`.
    /// Gives the value's caption.
    QLabel *addNameAndValue(const QString &valueCaption);
    /// Caption `Label1_2` at `top`, below it group `Frame1` holding the options `Option1_<i>`
    /// from its left, `spacing` twips apart.
    QList<QRadioButton *> addOptionRow(const QString &caption, int top,
                                       const QList<RowOption> &options, int spacing = 0);
    /// An option row under a rule whose options choose the kind: ticking one calls
    /// kindChosen() with its number.
    void addKindRow(const QString &caption, int top, const QList<RowOption> &options);
    /// A rule, then `Label1_3` "Otras" at `top`, the tab-order field `Text1_2` under caption
    /// `Label1_4` `tabOrderCaption`, and `Check1_0` "Desavilitado" below them.
    void addOtherFields(int top, const QString &tabOrderCaption);
    /// "&Aceptar" and "&Cancelar" at `top` in the lower right corner, the confirm buttons.
    void addConfirmButtons(int top);
    /// Tab visits the name, the value, `middle`, the tab order, "Desavilitado", `extras` and
    /// the confirm buttons; the focus starts in the name.
    void chainFormTabOrder(const QList<QWidget *> &middle, const QList<QWidget *> &extras = {});

    /// Ticks the kind option `kind` stands for ("0"…; `fallback` for any other text), which
    /// calls kindChosen().
    void chooseKind(const QString &kind, int fallback);
    /// The number of the ticked kind option, `fallback` when none is.
    int chosenKind(int fallback) const;
    /// The kind option `index` was ticked; by default the dialog's kind becomes its number.
    virtual void kindChosen(int index);

    /// The options of the kind row, for the tab order.
    QList<QWidget *> kindOptions() const;
    TextField *nameField() const { return m_name; }
    TextField *valueField() const { return m_value; }
    TextField *tabOrderField() const { return m_tabOrder; }
    QCheckBox *disabledCheck() const { return m_disabled; }

private:
    TextField *m_name = nullptr;
    TextField *m_value = nullptr;
    QList<QRadioButton *> m_kinds;
    TextField *m_tabOrder = nullptr;
    QCheckBox *m_disabled = nullptr;
    FlatButton *m_accept = nullptr;
    FlatButton *m_cancel = nullptr;
};

} // namespace zarvela
