/*
 * Drops down a list of fonts drawn as pictures and reports the one chosen. A model supplies names
 * and pictures, a delegate paints them, and a popup frame holds the view. Mouse releases and key
 * presses in the view pass through the event filter, which either closes the popup or hands the
 * row to the one routine that stores it and emits the signals. Moving the mouse or the arrow keys
 * shifts only the view's mark; the stored index stays until a choice is made, the owner sets
 * another or the model resets. An accessibility wrapper presents the same list to screen readers.
 */
#include "controls/fontlist.h"

#include "controls/fontlistmodel.h"
#include "controls/fontpicture.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zarvela {

namespace {

/// Space around a picture in its entry; the marked entry's colour shows there.
constexpr int PictureMargin = 2;

QSize entrySize()
{
    // The margin counts on both sides, so an entry is 4 pixels wider and higher than its picture.
    return FontPicture::Size + QSize(2 * PictureMargin, 2 * PictureMargin);
}

/// Draws an entry as its picture alone: the picture already shows the name.
class PictureDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool marked = option.state & QStyle::State_Selected;
        // The background goes first: the picture is drawn over it and leaves only the margin in
        // the mark's colour.
        painter->fillRect(option.rect, marked ? option.palette.highlight() : option.palette.base());
        const QPoint corner = option.rect.topLeft() + QPoint(PictureMargin, PictureMargin);
        painter->drawPixmap(corner, qvariant_cast<QPixmap>(index.data(Qt::DecorationRole)));
        if (marked) {
            // At alpha 60 of 255 the highlight colours the picture yet leaves the name readable.
            QColor tint = option.palette.color(QPalette::Highlight);
            tint.setAlpha(60);
            painter->fillRect(QRect(corner, FontPicture::Size), tint);
        }
    }

    // Every entry has the same size; asking for it must not draw a picture.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return entrySize();
    }
};

/// The list's window. A press outside it closes it; on the opener that press goes no further.
class PopupFrame : public QFrame
{
public:
    PopupFrame(QWidget *owner, const QPointer<QWidget> &opener)
        : QFrame(owner, Qt::Popup)
        , m_opener(opener)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The attribute must be set before the base class runs, since that closes the popup on an
        // outside press and Qt would then replay the press to the widget below. On the opener, the
        // replay would open the list again at once.
        if (QWidget *opener = m_opener.data()) {
            const QPoint at = opener->mapFromGlobal(event->globalPosition().toPoint());
            if (opener->isVisible() && opener->rect().contains(at))
                setAttribute(Qt::WA_NoMouseReplay);
        }
        QFrame::mousePressEvent(event);
    }

private:
    // A reference to the owner's pointer, not a copy: the popup is built in the owner's
    // constructor, and an opener assigned later must still be seen here.
    const QPointer<QWidget> &m_opener;
};

/// The list as screen readers walk it, as they walk the size list beside it: a box whose one
/// child is the list of entries, each named by its font. The entries live in the popup, a
/// window of its own that a reader finds under no other widget.
class AccessibleFontList : public QAccessibleWidget
{
public:
    explicit AccessibleFontList(FontList *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(fontList()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Anything but the view, null included, gives -1, in step with child(), which knows index
        // 0 alone.
        return child && child->object() == fontList()->view() ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return fontList()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // Both actions open the list; neither closes one already open.
        if (action == showMenuAction() || action == pressAction())
            fontList()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    FontList *fontList() const { return static_cast<FontList *>(widget()); }
};

QAccessibleInterface *accessibleFontList(const QString &, QObject *object)
{
    // Qt offers every object to the factory; null for other classes lets Qt go on to its other
    // factories.
    auto *list = qobject_cast<FontList *>(object);
    return list ? new AccessibleFontList(list) : nullptr;
}

} // namespace

FontList::FontList(QWidget *parent)
    : QWidget(parent)
    , m_model(new FontListModel(this))
{
    QAccessible::installFactory(accessibleFontList); // once: a factory installed is kept
    setFocusPolicy(Qt::NoFocus);
    connect(m_model, &FontListModel::filled, this, &FontList::filled);
    // After a reset the old row may stand for another font or none, so the choice is dropped.
    connect(m_model, &FontListModel::modelReset, this, [this] { m_currentIndex = -1; });

    m_popup = new PopupFrame(this, m_opener);
    m_popup->setObjectName(QStringLiteral("FontListPopup"));
    m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_popup->setLineWidth(1);
    m_view = new QListView(m_popup);
    m_view->setAccessibleName(QStringLiteral("Fuentes"));
    m_view->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one entry and use that size for the rest, which holds because the
    // delegate's size hint is constant.
    m_view->setUniformItemSizes(true);
    m_view->setItemDelegate(new PictureDelegate(m_view));
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Without tracking, the view would report entered entries only while a button is held, and the
    // mark would not follow the mouse.
    m_view->setMouseTracking(true);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &QAbstractItemView::entered, m_view,
            [this](const QModelIndex &index) { m_view->setCurrentIndex(index); });
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_popup->setFocusProxy(m_view);
}

FontList::~FontList() = default;

void FontList::fill()
{
    m_model->fill();
}

void FontList::fillLater()
{
    m_model->fillLater();
}

bool FontList::isFilled() const
{
    return m_model->isFilled();
}

int FontList::count() const
{
    return m_model->rowCount();
}

QString FontList::itemText(int index) const
{
    return m_model->name(index);
}

void FontList::setCurrentIndex(int index)
{
    // An index out of range means no choice, so while the model has no rows every index becomes
    // -1. No signal is emitted.
    m_currentIndex = index >= 0 && index < count() ? index : -1;
}

void FontList::setMaxVisibleItems(int count)
{
    // At least one row stays visible: 0 or a negative count becomes 1.
    m_maxVisibleItems = qMax(1, count);
}

void FontList::showPopup()
{
    if (!m_model->isFilled())
        m_model->fill();
    if (count() == 0)
        return;
    m_model->setDevicePixelRatio(devicePixelRatioF());
    // Must agree with the test in popupGeometry(), which reserves the bar's width exactly when the
    // bar is shown here.
    const bool scrolls = count() > m_maxVisibleItems;
    m_view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_popup->setGeometry(popupGeometry());
    // Undoes what a press on the opener set last time; otherwise later outside presses would be
    // swallowed too.
    m_popup->setAttribute(Qt::WA_NoMouseReplay, false);

    const QModelIndex current = m_model->index(m_currentIndex);
    if (current.isValid()) {
        m_view->setCurrentIndex(current);
        m_view->scrollTo(current, QAbstractItemView::PositionAtCenter);
    } else {
        // Clears the current entry as well as the selection, so Return with nothing marked closes
        // the list without choosing.
        m_view->selectionModel()->clear();
        m_view->scrollToTop();
    }
    m_popup->show();
    // The keys must reach the view, where the event filter listens for them.
    m_view->setFocus(Qt::PopupFocusReason);
}

void FontList::hidePopup()
{
    m_popup->hide();
}

bool FontList::isPopupVisible() const
{
    return m_popup->isVisible();
}

QRect FontList::popupGeometry() const
{
    const int rows = qMin(m_maxVisibleItems, count());
    const int frame = m_popup->frameWidth();
    const int scrollBar = count() > rows ? m_view->verticalScrollBar()->sizeHint().width() : 0;
    // At least as wide as this widget, and exactly as high as the visible rows: with 20 fonts, a
    // maximum of 8 and a frame of 1, that is 8 entries plus 2 pixels.
    const QSize size(qMax(width(), entrySize().width() + scrollBar + 2 * frame),
                     rows * entrySize().height() + 2 * frame);

    const QPoint top = mapToGlobal(QPoint(0, 0));
    QPoint corner = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // QRect::bottom() is the last row inside, hence the + 1. On a screen of 1080 rows, a list
        // 200 high starting at 1000 would end at 1200, so with the field's top at 980 it moves up
        // to 780. If it fits neither way it stays below.
        if (corner.y() + size.height() > room.bottom() + 1 && top.y() - size.height() >= room.top())
            corner.setY(top.y() - size.height());
        // The left edge is applied last and wins when the list is wider than the screen.
        corner.setX(qMax(room.left(), qMin(corner.x(), room.right() + 1 - size.width())));
    }
    return QRect(corner, size);
}

void FontList::choose(int index)
{
    // The index is stored and the popup hidden before the signals, so connected slots find the new
    // choice in place and the list closed. Choosing the current entry again emits too.
    m_currentIndex = index;
    hidePopup();
    Q_EMIT activated(index);
    Q_EMIT textActivated(itemText(index));
}

bool FontList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        // A release with another button or off the entries chooses nothing and leaves the list
        // open.
        if (mouse->button() == Qt::LeftButton && index.isValid()) {
            choose(index.row());
            return true;
        }
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_view->currentIndex().isValid())
                choose(m_view->currentIndex().row());
            else
                hidePopup();
            // Consumed here, so the view does not also act on the key; keys not listed, such as
            // the arrows, still reach it.
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F4:
            hidePopup();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zarvela
