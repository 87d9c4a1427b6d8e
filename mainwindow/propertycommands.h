#pragma once

#include "engine/element.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace zarvela {

class BrowserView;
class CommonDialog;
class ControlPalette;
class ElementDispatch;
class PropertyDialogs;
class ToolbarCommands;
class UserPrompts;

/// The property dialogs as the main window reaches them: one host with every family of
/// dialogs registered, the palette, the double-click dispatch and the toolbar's page
/// properties (33) and marquee (37).
class PropertyCommands : public QObject
{
    Q_OBJECT

public:
    /// `showDesign` brings the design view to the front; `pictureCommand` runs the toolbar's
    /// picture command on a double-clicked picture.
    PropertyCommands(QWidget *window, BrowserView *design, CommonDialog *commonDialog,
                     UserPrompts *prompts, ToolbarCommands &toolbar,
                     std::function<void()> showDesign, std::function<void()> pictureCommand);
    ~PropertyCommands() override;

    PropertyDialogs *dialogs() const { return m_dialogs; }

    void paletteClicked(int index);
    /// The dialog of `source`'s kind, filled from it; false when nothing could be read.
    bool dispatch(const Element &source);

private:
    PropertyDialogs *m_dialogs;
    std::unique_ptr<ElementDispatch> m_dispatch;
    std::unique_ptr<ControlPalette> m_palette;
};

} // namespace zarvela
