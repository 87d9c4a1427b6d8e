#pragma once

#include "dialogs/controls/optionlistdialog.h"
#include "dialogs/propertydialog.h"

#include <QList>

class QCheckBox;
class QKeyEvent;
class QRadioButton;
class QTreeWidget;

namespace zarvela {

class FlatButton;
class TextField;

/// "Propiedades de Seleccion" (Form6): inserts a drop-down (kind "select-one") or a list box
/// (any other kind) with its options, in place of the selection it was opened for.
///
/// The option list shows one row per option; "Agregar" and "Modificar" open the option dialog
/// (Form7) over it, which always appends a new row; "Quitar", "Subir" and "Bajar" act on the
/// current row and do nothing without one. The confirm builds every option in the same plan
/// as the insertion, so that the whole selection is one undo step however many options it has.
class SelectDialog : public PropertyDialog
{
    Q_OBJECT

public:
    /// The list operations, the `dcButton3` array.
    enum ListOperation { Add, Modify, Remove, MoveUp, MoveDown };

    explicit SelectDialog(QWidget *parent = nullptr);

    /// "select-one" also chooses "No" for multiple selection, as the palette's drop-down does;
    /// any other kind chooses "Si".
    void setKind(const QString &kind) override;
    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    QList<SelectOption> options() const;
    void appendOption(const SelectOption &option);
    /// The current row, from 0; -1 when there is none.
    int currentRow() const;
    void setCurrentRow(int row);

    /// Runs a list operation as its button does. "Agregar" and "Modificar" open the option
    /// dialog window-modal over this one and give it back (null when nothing opened).
    OptionListDialog *runListOperation(ListOperation operation);

protected:
    bool validate() override;

private:
    void buildControls();
    void buildOptionList();
    OptionListDialog *openOptionDialog(const SelectOption *from);
    void moveOption(int step);
    SelectOption optionAt(int row) const;
    void writeRow(int row, const SelectOption &option);

    TextField *m_name = nullptr;
    TextField *m_tabOrder = nullptr;
    QTreeWidget *m_list = nullptr;
    QRadioButton *m_multiple = nullptr;
    QRadioButton *m_single = nullptr;
    QCheckBox *m_disabled = nullptr;
};

} // namespace zarvela
