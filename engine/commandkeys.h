#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace zarvela {

/// Keeps the keys of the program's commands from a view's page. While a page is edited the
/// engine claims many keys for its own editing (Ctrl+B, Ctrl+Z, and Ctrl+K, deleting to the
/// end of the line, on desktops that bind it so), ahead of the window's commands: the key a
/// menu shows would run the engine's editing instead of the command. A key held here goes to
/// its command; when the command does not take it (it is disabled), the page does not get it
/// either, and keyNotTaken() tells which it was.
class CommandKeys : public QObject
{
    Q_OBJECT

public:
    /// Watches the widgets `view` draws its page into, also those the engine makes later.
    explicit CommandKeys(QWidget *view);

    void setKeys(const QList<QKeySequence> &keys) { m_keys = keys; }
    QList<QKeySequence> keys() const { return m_keys; }
    /// Whether the key of `event` is one of the commands' keys.
    bool holds(const QKeyEvent *event) const;

Q_SIGNALS:
    /// A key of the commands was typed into the page, and its command did not take it.
    void keyNotTaken(const QKeySequence &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The command key `event` stands for; empty when it is none.
    QKeySequence heldKey(const QKeyEvent *event) const;
    bool holds(QKeyCombination combination) const;

    QWidget *m_view;
    QList<QKeySequence> m_keys;
};

} // namespace zarvela
