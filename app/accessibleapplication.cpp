#include "app/accessibleapplication.h"

#include <QGuiApplication>
#include <QWindow>

namespace zarvela {

namespace {

QAccessibleInterface *applicationFactory(const QString &, QObject *object)
{
    if (object && object == qApp)
        return new AccessibleApplication;
    return nullptr;
}

// Shown, and backed by a window of the platform's. The window a browser view renders into
// offscreen never gets one, whatever it reports as its visibility: it only feeds the view.
bool onScreen(const QWindow *window)
{
    return window->isVisible() && window->handle();
}

// The roots of the windows on screen, in Qt's order; popups and the desktop are left out as
// Qt's own root leaves them out.
QList<QAccessibleInterface *> shownRoots()
{
    QList<QAccessibleInterface *> roots;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!onScreen(window) || window->type() == Qt::Popup || window->type() == Qt::Desktop)
            continue;
        if (QAccessibleInterface *root = window->accessibleRoot(); root && root->object())
            roots.append(root);
    }
    return roots;
}

} // namespace

bool AccessibleApplication::install()
{
    if (!qApp)
        return false;
    QAccessible::installFactory(applicationFactory);
    // The cache answers before any factory is asked: an interface Qt made for the
    // application before this call would stay, so it is replaced.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(qApp);
    if (current && !dynamic_cast<AccessibleApplication *>(current)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        current = QAccessible::queryAccessibleInterface(qApp);
    }
    return dynamic_cast<AccessibleApplication *>(current) != nullptr;
}

int AccessibleApplication::childCount() const
{
    return int(shownRoots().size());
}

QAccessibleInterface *AccessibleApplication::child(int index) const
{
    return shownRoots().value(index);
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object())
        return -1;
    const QList<QAccessibleInterface *> roots = shownRoots();
    for (int i = 0; i < roots.size(); ++i) {
        if (roots.at(i)->object() == child->object())
            return i;
    }
    return -1;
}

QAccessibleInterface *AccessibleApplication::focusChild() const
{
    QWindow *window = QGuiApplication::focusWindow();
    if (!window || !onScreen(window))
        return nullptr;
    return window->accessibleRoot();
}

} // namespace zarvela
