/*
 * Turns a chosen path into a file address and centres a window on a screen.
 */
#include "dialogs/objects/objectfields.h"

#include "controls/flatbutton.h"

#include <QKeyEvent>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace zarvela::ObjectFields {

QString fileAddress(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QUrl::fromLocalFile(path).toString();
}

void centreOnScreen(QWidget *window)
{
    // The owner's top-level window decides the screen.
    QWidget *over = window->parentWidget() ? window->parentWidget()->window() : window;
    if (QScreen *screen = over->screen()) {
        // The frame's geometry is used because move() places the frame, title bar included.
        QRect place = window->frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
}

} // namespace zarvela::ObjectFields
