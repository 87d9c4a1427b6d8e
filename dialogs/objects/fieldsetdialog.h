#pragma once

#include "dialogs/propertydialog.h"

class QComboBox;

namespace zarvela {

class CommonDialog;
class FlatButton;
class TextField;

/// Form15: a group box of a page form, its caption (a `legend`), border and background.
///
/// From the palette it inserts a new fieldset. Filled from a fieldset of the page it changes
/// that fieldset where it stands instead of putting a new one in its place, so that what the
/// group holds (its controls and text) stays: the border and background are rewritten, and
/// the caption is changed, added first or taken out.
class FieldsetDialog : public PropertyDialog
{
    Q_OBJECT

public:
    /// The fieldset being changed and the children of it the plan names.
    struct Parts
    {
        Element fieldset;
        /// Its first `legend` child; null when it has none.
        Element legend;
    };

    /// Colours are chosen on `commonDialog`, the program's shared one.
    explicit FieldsetDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    bool load(const ElementSnapshot &element) override;
    bool locate(const Document &document, const Element &element) override;
    EditPlan plan() const override;

    /// What locate() reads from the page; given directly where there is no page.
    void setParts(const Parts &parts) { m_parts = parts; }

    /// The colour a CSS colour text stands for as "#RRGGBB" ("rgb(64, 64, 64)" as the engine
    /// gives a style back, or "#404040"); other texts unchanged.
    static QString htmlColor(const QString &cssColor);
    /// The border width as written: a bare number gets "px", which every page takes.
    static QString borderWidthText(const QString &fieldText);

    TextField *textField(int index) const { return m_text[index]; }
    QComboBox *alignCombo() const { return m_align; }
    QComboBox *styleCombo() const { return m_style; }
    FlatButton *colorButton(int index) const { return m_colors[index]; }

private:
    void buildControls();
    void chooseColor(int index);
    void writeLegend(EditPlan &plan, int fieldset) const;

    CommonDialog *m_commonDialog;
    TextField *m_text[2] = {};
    QComboBox *m_align = nullptr;
    QComboBox *m_style = nullptr;
    FlatButton *m_colors[2] = {};
    Parts m_parts;
};

} // namespace zarvela
