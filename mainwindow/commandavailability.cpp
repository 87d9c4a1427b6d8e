#include "mainwindow/commandavailability.h"

#include "engine/deferredcalls.h"
#include "engine/document.h"
#include "mainwindow/commandregistry.h"

#include <QAction>

#include <utility>

namespace zarvela {

namespace {

// The commands enabled from the page's state.
const Command Followed[] = {Command::Undo,       Command::DesignUndo, Command::Redo,
                            Command::DesignRedo, Command::Cut,        Command::DesignCut,
                            Command::Copy,       Command::DesignCopy, Command::RemoveLink};

// How long a held key waits for the page's state before its command runs anyway: longer
// than a loaded machine takes to draw a keystroke, short enough not to be felt.
constexpr int HeldKeyLimitMs = 400;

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
    m_heldLimit.setSingleShot(true);
    m_heldLimit.setInterval(HeldKeyLimitMs);
    connect(&m_heldLimit, &QTimer::timeout, this,
            [this] { DeferredCalls::runOutsideWaits(this, [this] { runHeldKeys(); }); });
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
    if (!m_held.isEmpty())
        // Not inside this call, nor inside a page call's wait: the command asks the page.
        DeferredCalls::runOutsideWaits(this, [this] { runHeldKeys(); });
}

void CommandAvailability::runHeldKeys()
{
    m_heldLimit.stop();
    // The first state after a held key tells of what was typed before it; a later one may
    // tell of what was typed after it, which the key must not take back.
    const QList<QPointer<QAction>> held = std::exchange(m_held, {});
    for (QAction *action : held) {
        if (action)
            m_registry.runAnyway(action);
    }
}

void CommandAvailability::takeKey(const QKeySequence &key)
{
    for (Command command : Followed) {
        QAction *action = m_registry.action(command);
        if (action && !action->isEnabled() && action->shortcuts().contains(key)) {
            m_held.append(action);
            m_heldLimit.start();
            return;
        }
    }
}

} // namespace zarvela
