#pragma once

#include <QAccessibleObject>

namespace zarvela {

/// The application as screen readers walk it: its children are the windows a user can see.
/// Qt's own root lists every top-level window it has an interface for, hidden ones included:
/// the offscreen window behind each browser view ("Offscreen"), closed dialogs, the splash
/// once it went. A reader showed those beside the program's real windows.
class AccessibleApplication : public QAccessibleApplication
{
public:
    /// Makes this the application's interface from now on, in place of one Qt may have made
    /// already. True once it is the one the accessibility cache holds for qApp.
    static bool install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
};

} // namespace zarvela
