#include "mainwindow/commandavailability.h"

#include "engine/document.h"
#include "mainwindow/commandregistry.h"

#include <QAction>

namespace zarvela {

namespace {

// The commands enabled from the page's state.
const Command Followed[] = {Command::Undo,       Command::DesignUndo, Command::Redo,
                            Command::DesignRedo, Command::Cut,        Command::DesignCut,
                            Command::Copy,       Command::DesignCopy, Command::RemoveLink};

} // namespace

CommandAvailability::CommandAvailability(const CommandRegistry &registry, Document *design,
                                         ViewSwitcher *switcher, QObject *parent)
    : QObject(parent)
    , m_registry(registry)
    , m_design(design)
    , m_switcher(switcher)
{
    connect(design, &Document::selectionChange, this, &CommandAvailability::refresh);
    connect(design, &Document::commandStateChange, this, &CommandAvailability::refresh);
    connect(switcher, &ViewSwitcher::frontChanged, this, &CommandAvailability::refresh);
    refresh();
}

void CommandAvailability::refresh()
{
    const ViewSwitcher::View front = m_switcher->front();
    const bool sourceInFront = front == ViewSwitcher::View::Source;
    const CommandState state = m_design ? m_design->commandState() : CommandState();
    const auto enable = [this, sourceInFront](Command command, bool available) {
        if (QAction *action = m_registry.action(command))
            action->setEnabled(sourceInFront || available);
    };
    enable(Command::Undo, state.undo);
    enable(Command::DesignUndo, state.undo);
    enable(Command::Redo, state.redo);
    enable(Command::DesignRedo, state.redo);
    enable(Command::Cut, state.cut);
    enable(Command::DesignCut, state.cut);
    // The preview gives a copy of what is selected in it, which its page does not tell.
    enable(Command::Copy, state.copy || front == ViewSwitcher::View::Preview);
    enable(Command::DesignCopy, state.copy);
    enable(Command::RemoveLink, state.unlink);
}

void CommandAvailability::takeKey(const QKeySequence &key)
{
    for (Command command : Followed) {
        QAction *action = m_registry.action(command);
        if (action && !action->isEnabled() && action->shortcuts().contains(key)) {
            m_registry.runAnyway(action);
            // A command that changes nothing the page tells of leaves no state to come.
            refresh();
            return;
        }
    }
}

} // namespace zarvela
