#pragma once

#include "dialogs/propertydialog.h"

#include <QPointer>

class QCheckBox;

namespace zarvela {

class CommonDialog;
class DropDownField;
class FlatButton;
class TextField;

/// Form9, "Propiedades del Marco flotante": an inline frame's name, first page, alignment,
/// scroll bars and border. Every confirm gives the frame the same size, 340 × 217.
class InlineFrameDialog : public PropertyDialog
{
    Q_OBJECT

public:
    /// The entries of the scroll-bar list.
    enum Scrolling { IfNeeded, Never, Always };

    explicit InlineFrameDialog(CommonDialog *commonDialog, QWidget *parent = nullptr);

    bool load(const ElementSnapshot &element) override;
    EditPlan plan() const override;

    /// The list entry a frame's `scrolling` opens with.
    static Scrolling scrollingEntry(const QString &scrolling);
    /// Whether a frame's `border` ticks "Mostrar Borde".
    static bool showsBorder(const QString &border);

public Q_SLOTS:
    /// "&Examinar": a chosen file becomes the frame's page address; a cancel changes nothing.
    void browse();

protected:
    bool validate() override;
    void applyFailed(const QString &error) override;

private:
    void buildControls();

    QPointer<CommonDialog> m_commonDialog;
    TextField *m_name = nullptr;
    TextField *m_page = nullptr;
    FlatButton *m_browse = nullptr;
    DropDownField *m_align = nullptr;
    DropDownField *m_scrolling = nullptr;
    QCheckBox *m_border = nullptr;
};

} // namespace zarvela
