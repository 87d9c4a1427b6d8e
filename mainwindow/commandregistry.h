#pragma once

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

/// The window's commands as actions, each registered once under its name with its Spanish
/// text, icon, keys and enabled state. Menus, the page's context menu and the toolbar are
/// built from these actions, so that a command shows its key wherever it is offered and a
/// key reaches the same code as a click.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    /// The actions' keys work while `window` (or a window it owns) is active.
    explicit CommandRegistry(QWidget *window);

    /// Registers `name` (also the action's object name); `run` is what triggering it does.
    QAction *add(const QString &name, const QString &text, std::function<void()> run,
                 const QList<QKeySequence> &keys = {}, const QIcon &icon = {});
    /// The action registered as `name`, or null.
    QAction *action(const QString &name) const;
    QList<QAction *> actions() const { return m_order; }
    /// Every key of every command.
    QList<QKeySequence> keys() const;

    /// Adds the actions named in `names` to `menu` in that order; "-" is a separator.
    void fill(QMenu *menu, const QStringList &names) const;

private:
    QWidget *m_window;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_order;
};

} // namespace zarvela
