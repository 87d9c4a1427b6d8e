#include "controls/droplist.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QScreen>

namespace zarvela {

DropList::DropList(QWidget *field, QWidget *parent)
    : QComboBox(parent)
    , m_field(field)
{
    setFocusPolicy(Qt::NoFocus);
    // The list's window and its view exist from now on; the presses and releases they receive
    // pass here first.
    view()->window()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

void DropList::setOpener(QAbstractButton *arrow)
{
    if (m_opener)
        disconnect(m_opener, &QAbstractButton::pressed, this, nullptr);
    m_opener = arrow;
    connect(arrow, &QAbstractButton::pressed, this, &DropList::openFromPress);
}

void DropList::openFromPress()
{
    showPopup();
    m_holdingOpeningPress = view()->window()->isVisible();
}

void DropList::showPopup()
{
    m_holdingOpeningPress = false;
    QWidget *popup = view()->window();
    // A press that closed the list last time must not keep the next one from reaching what
    // lies under it.
    popup->setAttribute(Qt::WA_NoMouseReplay, false);
    QComboBox::showPopup();
    // The style may lay the list over the field, its current entry on the field's place.
    popup->setGeometry(listPlace(popup->size()));
}

QRect DropList::listPlace(const QSize &size) const
{
    const QPoint top = m_field->mapToGlobal(QPoint(0, 0));
    QRect place(m_field->mapToGlobal(QPoint(0, m_field->height())), size);
    if (const QScreen *screen = m_field->screen()) {
        const QRect room = screen->availableGeometry();
        if (place.bottom() > room.bottom() && top.y() - size.height() >= room.top())
            place.moveBottom(top.y() - 1);
    }
    return place;
}

bool DropList::isOnOpener(const QPoint &global) const
{
    return m_opener && m_opener->isVisible() &&
           m_opener->rect().contains(m_opener->mapFromGlobal(global));
}

bool DropList::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *popup = view()->window();
    if (event->type() == QEvent::MouseButtonRelease && m_holdingOpeningPress) {
        m_holdingOpeningPress = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == view()->viewport()) {
            chooseAt(mouse->position().toPoint());
            return true;
        }
        // The press that opened the list ends outside it.
        return watched == popup;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == popup) {
        m_holdingOpeningPress = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (isOnOpener(mouse->globalPosition().toPoint()))
            popup->setAttribute(Qt::WA_NoMouseReplay);
    }
    return QComboBox::eventFilter(watched, event);
}

void DropList::chooseAt(const QPoint &viewportPoint)
{
    // The combo itself would take a release so soon after the list opened for a slip of the
    // hand, and close the list without a choice.
    const QModelIndex entry = view()->indexAt(viewportPoint);
    if (!entry.isValid() || !(entry.flags() & Qt::ItemIsEnabled))
        return;
    hidePopup();
    setCurrentIndex(entry.row());
    Q_EMIT activated(entry.row());
    Q_EMIT textActivated(itemText(entry.row()));
}

} // namespace zarvela
