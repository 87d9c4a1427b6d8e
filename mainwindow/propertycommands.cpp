/*
 * Wires the property dialogs into the main window. The constructor makes one dialog host,
 * registers the object, control and table dialogs in it, then hands that host to the double-click
 * dispatch and the palette and sets two toolbar handlers. Afterwards palette clicks and dispatch
 * requests are simply passed on.
 */
#include "mainwindow/propertycommands.h"

#include "dialogs/commondialog.h"
#include "dialogs/controls/controldialogs.h"
#include "dialogs/controls/controlpalette.h"
#include "dialogs/elementdispatch.h"
#include "dialogs/objects/objectdialogs.h"
#include "dialogs/page/pagedialog.h"
#include "dialogs/propertydialogs.h"
#include "dialogs/table/tabledialogs.h"
#include "engine/browserview.h"
#include "mainwindow/toolbarcommands.h"
#include "mainwindow/userprompts.h"

#include <QPointer>

namespace zarvela {

PropertyCommands::PropertyCommands(QWidget *window, BrowserView *design, CommonDialog *commonDialog,
                                   UserPrompts *prompts, ToolbarCommands &toolbar,
                                   std::function<void()> showDesign,
                                   std::function<void()> pictureCommand)
    : QObject(window)
{
    // The guarded pointer makes the lookup give null once the view is gone, and each call asks the
    // view afresh for its document.
    const QPointer<BrowserView> view = design;
    const auto document = [view] { return view ? view->document() : nullptr; };
    m_dialogs = new PropertyDialogs(document, window);
    registerObjectDialogs(*m_dialogs, commonDialog);
    registerControlDialogs(*m_dialogs);
    registerTableDialogs(*m_dialogs, commonDialog);
    m_dispatch = std::make_unique<ElementDispatch>(*m_dialogs, document, std::move(pictureCommand));
    m_palette = std::make_unique<ControlPalette>(
        *m_dialogs, document, std::move(showDesign),
        [window, prompts](const QString &text) { prompts->inform(window, text); });
    toolbar.setHandler(Command::PageProperties, [document, commonDialog, window] {
        showPageProperties(document(), commonDialog, window);
    });
    // The marquee from the toolbar leaves the page free, so that the user can go on typing.
    toolbar.setHandler(Command::Marquee,
                       [this] { m_dialogs->openNew(PropertyKind::Marquee, QString(), false); });
}

// Defined here, where ElementDispatch and ControlPalette are complete types; the header only
// declares them, and unique_ptr needs the full type to delete.
PropertyCommands::~PropertyCommands() = default;

void PropertyCommands::paletteClicked(int index)
{
    m_palette->click(index);
}

bool PropertyCommands::dispatch(const Element &source)
{
    return m_dispatch->dispatch(source);
}

} // namespace zarvela
