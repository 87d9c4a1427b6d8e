#pragma once

#include "dialogs/propertydialog.h"

#include <QPointer>

class QCheckBox;

namespace zarvela {

class CommonDialog;
class DropDownField;
class PropertyDialogs;
class TextField;

/// What the table and cell dialogs share: rows of a caption and a field, the width with its
/// unit, the background colour with "Color…" on the shared colour dialog, and the checks of
/// the number fields before anything is written. Each dialog changes its element in place:
/// a field left as it was loaded writes nothing, a field emptied takes its attribute away.
class TablePartDialog : public PropertyDialog
{
    Q_OBJECT

public:
    bool locate(const Document &document, const Element &element) override;

    TextField *widthField() const { return m_width; }
    /// 0 pixels, 1 %.
    DropDownField *widthUnit() const { return m_unit; }
    TextField *colorField() const { return m_color; }

public Q_SLOTS:
    /// "Color…": the colour chosen on the shared dialog goes into the field.
    void chooseColor();

protected:
    TablePartDialog(CommonDialog *commonDialog, const QString &formName, const QString &title,
                    int rows, QWidget *parent);

    TextField *addTextRow(int row, const QString &caption, const QString &name);
    DropDownField *addListRow(int row, const QString &caption, const QStringList &items);
    /// The buttons and the tab order, once every row is there.
    void finish(int rows, QList<QWidget *> order);

    /// Fills the width and colour fields from the element's attributes.
    void loadShared(const ElementSnapshot &element, const QString &colorAttribute);
    /// A number field's attribute text; nothing written and the reason told when refused.
    bool validateShared();
    QString widthText() const;
    Element element() const { return m_element; }
    Element parentElement() const { return m_parent; }
    /// Tells `error` and puts the focus back into `field`.
    bool refuse(const QString &error, TextField *field);

    bool validate() override;
    /// Further checks of the dialog's own fields.
    virtual bool validateOwn() { return true; }

private:
    QPointer<CommonDialog> m_commonDialog;
    TextField *m_width = nullptr;
    DropDownField *m_unit = nullptr;
    TextField *m_color = nullptr;
    QString m_loadedWidth; // the width field as loaded, taken as it is while unchanged
    bool m_loadedPercent = false;
    Element m_element;
    Element m_parent;
};

/// "Propiedades de la tabla": width in pixels or %, border, cell spacing and padding,
/// alignment, background colour.
class TablePropertiesDialog : public TablePartDialog
{
    Q_OBJECT

public:
    explicit TablePropertiesDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    TextField *borderField() const { return m_border; }
    TextField *spacingField() const { return m_spacing; }
    TextField *paddingField() const { return m_padding; }
    DropDownField *alignList() const { return m_align; }

protected:
    bool validateOwn() override;

private:
    TextField *m_border;
    TextField *m_spacing;
    TextField *m_padding;
    DropDownField *m_align;
};

/// "Propiedades de la celda": width, horizontal and vertical alignment, background colour,
/// and whether it is a header cell (which makes it a th in place of a td, or back).
class CellPropertiesDialog : public TablePartDialog
{
    Q_OBJECT

public:
    explicit CellPropertiesDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    DropDownField *horizontalList() const { return m_horizontal; }
    DropDownField *verticalList() const { return m_vertical; }
    QCheckBox *headerCheck() const { return m_header; }

private:
    void writeFields(EditPlan &plan, int target) const;

    DropDownField *m_horizontal;
    DropDownField *m_vertical;
    QCheckBox *m_header;
    ElementSnapshot m_loaded;
};

void registerTableDialogs(PropertyDialogs &host, CommonDialog *commonDialog);

} // namespace zarvela
