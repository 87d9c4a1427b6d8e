#pragma once

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace zarvela::test {

/// Chooses `entry` of the next popup menu as a user does, with the keyboard, once the menu has
/// the keyboard; with an empty `entry`, or one the menu lacks, it reads the menu and closes it.
/// Headless, a menu closed before the platform has told it shown leaves the window inactive,
/// which no desktop does. The watch lasts as long as this object: a menu that comes after a
/// failed wait finds none.
class MenuChoice
{
public:
    explicit MenuChoice(const QString &entry)
        : m_entry(entry)
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { look(); });
        m_poll.start(20);
    }
    MenuChoice(const MenuChoice &) = delete;
    MenuChoice &operator=(const MenuChoice &) = delete;

    bool shown = false;
    bool chosen = false;
    /// The menu's entries as it showed them, a disabled one marked " (no)".
    QStringList entries;

private:
    void look()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || QGuiApplication::focusWindow() != menu->windowHandle())
            return;
        m_poll.stop();
        shown = true;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (!action->isSeparator())
                entries << action->text().remove(QLatin1Char('&')) +
                               (action->isEnabled() ? QString() : QStringLiteral(" (no)"));
        }
        for (QAction *action : actions) {
            if (!m_entry.isEmpty() && action->text().remove(QLatin1Char('&')) == m_entry) {
                chosen = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    }

    QString m_entry;
    QTimer m_poll;
};

} // namespace zarvela::test
