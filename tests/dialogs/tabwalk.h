#pragma once

#include "controls/textfield.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QtTest>

namespace zarvela::TabWalk {

/// The name a user knows a focused control by: a bordered field's, not its text box's.
inline QString nameOf(QWidget *widget)
{
    if (!widget)
        return QString();
    if (qobject_cast<QLineEdit *>(widget) && qobject_cast<TextField *>(widget->parentWidget()))
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

/// Presses Tab from the focused control until the focus comes back to it, naming every stop
/// on the way, the first once more at the end. A round that never comes back ends at the
/// first stop seen twice, or after `limit` presses.
inline QStringList walk(int limit = 64)
{
    QWidget *first = QApplication::focusWidget();
    QStringList visited{nameOf(first)};
    QList<QWidget *> seen{first};
    for (int i = 0; first && i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        visited << nameOf(now);
        if (!now || seen.contains(now))
            break;
        seen << now;
    }
    return visited;
}

} // namespace zarvela::TabWalk
