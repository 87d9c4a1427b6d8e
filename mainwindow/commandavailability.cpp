#include "mainwindow/commandavailability.h"

#include "engine/document.h"
#include "mainwindow/commandregistry.h"

#include <QAction>

namespace zarvela {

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

} // namespace zarvela
