#pragma once

#include "mainwindow/commandids.h"

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zarvela {

/// The window's commands as actions, each registered once under its id with its Spanish
/// text, icon, keys and enabled state. Menus, the page's context menu and the toolbar are
/// built from these actions, so that a command shows its key wherever it is offered and a
/// key reaches the same code as a click.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    /// What the registry says when it refuses a name, or when a menu names a command it does
    /// not have: both are faults of the program, not of the user.
    using Report = std::function<void(const QString &message)>;

    /// The actions' keys work while `window` (or a window it owns) is active. Faults are
    /// reported to `report`, or else with qCritical, in every build.
    explicit CommandRegistry(QWidget *window, Report report = {});

    /// Registers `command` under its id, its action named by commandObjectName(); `run` is
    /// what triggering it does. Null, and nothing registered, when the id or the object name
    /// is taken already.
    QAction *add(Command command, const QString &text, std::function<void()> run,
                 const QList<QKeySequence> &keys = {}, const QIcon &icon = {});
    /// The same for a command outside Command: `id` is also the action's object name.
    QAction *add(const QString &id, const QString &text, std::function<void()> run,
                 const QList<QKeySequence> &keys = {}, const QIcon &icon = {});
    /// The same, the action named `objectName`.
    QAction *add(const QString &id, const QString &objectName, const QString &text,
                 std::function<void()> run, const QList<QKeySequence> &keys = {},
                 const QIcon &icon = {});
    QAction *action(Command command) const;
    /// The action registered as `name`, or else the one whose object name is `name`; null
    /// when there is none.
    QAction *action(const QString &name) const;
    QList<QAction *> actions() const { return m_order; }
    /// Does what triggering `action` does, even while it is disabled: for a command shown
    /// disabled from a state that may be behind (see CommandAvailability).
    void runAnyway(QAction *action) const;
    /// Every key of every command.
    QList<QKeySequence> keys() const;

    /// Adds the actions named in `names` to `menu` in that order; "-" is a separator.
    void fill(QMenu *menu, const QStringList &names) const;

private:
    void report(const QString &message) const;

    QWidget *m_window;
    Report m_report;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QAction *> m_byObjectName;
    QList<QAction *> m_order;
    QHash<const QAction *, std::function<void()>> m_runs;
};

} // namespace zarvela
