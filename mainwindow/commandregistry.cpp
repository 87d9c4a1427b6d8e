#include "mainwindow/commandregistry.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QWidget>

namespace zarvela {

CommandRegistry::CommandRegistry(QWidget *window, Report report)
    : QObject(window)
    , m_window(window)
    , m_report(std::move(report))
{
}

void CommandRegistry::report(const QString &message) const
{
    if (m_report)
        m_report(message);
    else
        qCritical().noquote() << "zarvela:" << message;
}

QAction *CommandRegistry::add(Command command, const QString &text, std::function<void()> run,
                              const QList<QKeySequence> &keys, const QIcon &icon)
{
    return add(commandId(command), commandObjectName(command), text, std::move(run), keys, icon);
}

QAction *CommandRegistry::add(const QString &id, const QString &text, std::function<void()> run,
                              const QList<QKeySequence> &keys, const QIcon &icon)
{
    return add(id, id, text, std::move(run), keys, icon);
}

QAction *CommandRegistry::add(const QString &id, const QString &objectName, const QString &text,
                              std::function<void()> run, const QList<QKeySequence> &keys,
                              const QIcon &icon)
{
    // A second command under a name taken would leave one of the two out of reach of every
    // lookup; it is refused in every build, and said loudly.
    for (const QString &name : {id, objectName}) {
        if (action(name)) {
            report(QStringLiteral("a command named %1 is registered already; refused").arg(name));
            return nullptr;
        }
    }
    auto *action = new QAction(icon, text, m_window);
    action->setObjectName(objectName);
    action->setShortcuts(keys);
    // Keys reach the command whether or not its menu is open; the text editors of the window
    // still keep the keys they claim for themselves (their own undo, their find bar).
    m_window->addAction(action);
    m_runs.insert(action, std::move(run));
    connect(action, &QAction::triggered, this, [this, action] { runAnyway(action); });
    m_actions.insert(id, action);
    m_byObjectName.insert(objectName, action);
    m_order.append(action);
    return action;
}

void CommandRegistry::runAnyway(QAction *action) const
{
    // A copy: the command may register or refuse others while it runs.
    const std::function<void()> run = m_runs.value(action);
    if (run)
        run();
}

QAction *CommandRegistry::action(Command command) const
{
    return m_actions.value(commandId(command));
}

QAction *CommandRegistry::action(const QString &name) const
{
    if (QAction *found = m_actions.value(name))
        return found;
    return m_byObjectName.value(name);
}

QList<QKeySequence> CommandRegistry::keys() const
{
    QList<QKeySequence> all;
    for (const QAction *entry : m_order)
        all += entry->shortcuts();
    return all;
}

void CommandRegistry::fill(QMenu *menu, const QStringList &names) const
{
    for (const QString &name : names) {
        if (name == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *entry = action(name);
        if (entry)
            menu->addAction(entry);
        else
            report(
                QStringLiteral("a menu names the command %1, which is not registered").arg(name));
    }
}

} // namespace zarvela
