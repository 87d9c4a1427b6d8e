#include "mainwindow/commandregistry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace zarvela {

CommandRegistry::CommandRegistry(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

QAction *CommandRegistry::add(const QString &name, const QString &text, std::function<void()> run,
                              const QList<QKeySequence> &keys, const QIcon &icon)
{
    // Q_ASSERT is gone from the builds the program and its tests are made in; this reports in
    // every one of them (the tests end on it). Two actions with one key fire neither.
    if (m_actions.contains(name))
        qCritical("CommandRegistry: the command \"%s\" is registered twice", qUtf8Printable(name));
    auto *action = new QAction(icon, text, m_window);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // Keys reach the command whether or not its menu is open; the text editors of the window
    // still keep the keys they claim for themselves (their own undo, their find bar).
    m_window->addAction(action);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_actions.insert(name, action);
    m_order.append(action);
    return action;
}

QAction *CommandRegistry::action(const QString &name) const
{
    return m_actions.value(name);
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
            qCritical("CommandRegistry: a menu names the unknown command \"%s\"",
                      qUtf8Printable(name));
    }
}

} // namespace zarvela
