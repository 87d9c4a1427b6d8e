#include "mainwindow/previewfollower.h"

#include "engine/browserview.h"
#include "engine/document.h"

#include <QEvent>
#include <QTimer>

namespace zarvela {

PreviewFollower::PreviewFollower(BrowserView *preview, QObject *parent)
    : QObject(parent)
    , m_preview(preview)
{
    watchPlace();
}

void PreviewFollower::designShows(const QString &path)
{
    if (inFront()) {
        m_preview->navigate(path);
        return;
    }
    // Behind the others the preview loads a page only when it is shown; what it holds of the
    // page before is stale, and its renderer's memory is let go.
    if (m_preview->readyState() != BrowserView::Uninitialized)
        m_preview->navigate(QStringLiteral("about:blank"));
}

void PreviewFollower::watchPlace()
{
    // The preview runs its page's scripts only while it is the view in front.
    m_preview->setPageScriptsAllowed(false);
    QWidget *parent = m_preview->parentWidget();
    if (!parent)
        return;
    for (QObject *child : parent->children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
}

bool PreviewFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ZOrderChange || event->type() == QEvent::Show ||
        event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &PreviewFollower::followPlace);
    return QObject::eventFilter(watched, event);
}

bool PreviewFollower::inFront() const
{
    QWidget *parent = m_preview->parentWidget();
    if (!parent || !m_preview->isVisible())
        return false;
    const QObjectList &children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *widget = qobject_cast<QWidget *>(*it);
        if (widget && !widget->isHidden() && widget->geometry() == m_preview->geometry())
            return widget == m_preview;
    }
    return false;
}

void PreviewFollower::followPlace()
{
    if (!m_preview)
        return;
    const bool front = inFront();
    if (front == m_preview->pageScriptsAllowed())
        return;
    m_preview->setPageScriptsAllowed(front);
    Document *document = m_preview->document();
    if (!front || !document || m_preview->readyState() != BrowserView::Complete)
        return;
    // The page was written in before it came to the front, with its scripts still off;
    // written again, they run.
    if (const Result<QString> markup = document->outerHtml())
        document->writeDocument(*markup);
}

} // namespace zarvela
