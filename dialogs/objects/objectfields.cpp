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

bool handleEnterKey(QWidget *dialog, QKeyEvent *event, const std::function<void()> &confirm)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (auto *button = qobject_cast<FlatButton *>(dialog->focusWidget()))
        button->click();
    else
        confirm();
    return true;
}

void setTabOrder(QWidget *dialog, const QList<QWidget *> &order)
{
    const QList<QWidget *> all = dialog->findChildren<QWidget *>();
    for (QWidget *widget : all) {
        QWidget *proxy = widget->focusProxy();
        if (!proxy)
            continue;
        // The policy passes on to the proxy, which keeps its own.
        const Qt::FocusPolicy kept = proxy->focusPolicy();
        widget->setFocusPolicy(Qt::NoFocus);
        proxy->setFocusPolicy(kept);
    }
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void centreOnScreen(QWidget *window)
{
    QWidget *over = window->parentWidget() ? window->parentWidget()->window() : window;
    if (QScreen *screen = over->screen()) {
        QRect place = window->frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
}

} // namespace zarvela::ObjectFields
