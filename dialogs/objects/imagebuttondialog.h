#pragma once

#include "dialogs/propertydialog.h"

#include <QPointer>

namespace zarvela {

class CommonDialog;
class DropDownField;
class FlatButton;
class SpinnerField;
class TextField;

/// Form10, "Propiedades de imagen": the picture button of a form (an input of type "image"):
/// its name, picture, alignment, border width, spacings and tab order. The picture is chosen
/// on the program's shared file dialog.
class ImageButtonDialog : public PropertyDialog
{
    Q_OBJECT

public:
    /// The three spinners, by index.
    enum Spinner { Border, HorizontalSpace, VerticalSpace, SpinnerCount };

    explicit ImageButtonDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    /// The file dialog's filter for pictures.
    static QString pictureFilter();

public Q_SLOTS:
    /// "&Examinar": a chosen picture file becomes the picture's address; a cancel changes
    /// nothing.
    void browse();

protected:
    bool validate() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildOptionRows();

    QPointer<CommonDialog> m_commonDialog;
    TextField *m_name = nullptr;
    TextField *m_picture = nullptr;
    FlatButton *m_browse = nullptr;
    DropDownField *m_align = nullptr;
    SpinnerField *m_spinners[SpinnerCount] = {};
    TextField *m_tabOrder = nullptr;
};

} // namespace zarvela
