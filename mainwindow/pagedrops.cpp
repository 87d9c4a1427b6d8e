#include "mainwindow/pagedrops.h"

#include "engine/browserview.h"
#include "engine/deferredcalls.h"
#include "engine/document.h"
#include "mainwindow/filecommands.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace zarvela {

PageDrops::PageDrops(QWidget *window, BrowserView *design, FileCommands *files)
    : QObject(window)
    , m_window(window)
    , m_design(design)
    , m_files(files)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    design->installEventFilter(this);
    connect(design, &BrowserView::documentComplete, this, &PageDrops::watchDesignInput);
}

void PageDrops::watchDesignInput()
{
    // The engine takes drops in the widget it draws into, made with its first page.
    if (QWidget *proxy = m_design ? m_design->focusProxy() : nullptr)
        proxy->installEventFilter(this);
}

PageDrops::Kind PageDrops::kindOf(const QString &path)
{
    static const QStringList pages{QStringLiteral("html"), QStringLiteral("htm"),
                                   QStringLiteral("xhtml"), QStringLiteral("shtml")};
    static const QStringList pictures{QStringLiteral("png"),  QStringLiteral("jpg"),
                                      QStringLiteral("jpeg"), QStringLiteral("gif"),
                                      QStringLiteral("bmp"),  QStringLiteral("webp"),
                                      QStringLiteral("svg"),  QStringLiteral("ico")};
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return Kind::None;
    const QString suffix = info.suffix().toLower();
    if (pages.contains(suffix))
        return Kind::Page;
    return pictures.contains(suffix) ? Kind::Picture : Kind::None;
}

QString PageDrops::pictureAddress(const QString &picture, const QString &pageFile)
{
    const QString absolute = QFileInfo(picture).absoluteFilePath();
    if (pageFile.isEmpty())
        return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
    const QString relative = QDir(QFileInfo(pageFile).absolutePath()).relativeFilePath(absolute);
    // A name with spaces, "#" or "%" is still one address.
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/!$&'()*+,;=:@-._~"));
}

QString PageDrops::droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

bool PageDrops::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (!drag->mimeData() || !drag->mimeData()->hasUrls())
            return false; // text and markup dragged inside the page are the engine's
        const Kind kind = kindOf(droppedFile(drag->mimeData()));
        const bool onPage = watched != m_window;
        if (kind == Kind::Page || (kind == Kind::Picture && onPage)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *dropEvent = static_cast<QDropEvent *>(event);
        if (!dropEvent->mimeData() || !dropEvent->mimeData()->hasUrls())
            return false;
        return drop(watched, dropEvent);
    }
    default:
        return false;
    }
}

bool PageDrops::drop(QObject *watched, QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    const Kind kind = kindOf(path);
    auto *target = qobject_cast<QWidget *>(watched);
    if (kind == Kind::None || !target || (kind == Kind::Picture && watched == m_window)) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drag ends before anything is asked, so that the program the file came from is
    // not held while the user answers.
    if (kind == Kind::Page) {
        DeferredCalls::runOutsideWaits(m_files,
                                       [files = m_files, path] { files->openAfterQuestion(path); });
        return true;
    }
    const QPoint position = target == m_design
                                ? event->position().toPoint()
                                : target->mapTo(m_design, event->position().toPoint());
    // Outside any wait for the page: a call made inside one would be refused.
    DeferredCalls::runOutsideWaits(this, [this, path, position] { insertPicture(path, position); });
    return true;
}

bool PageDrops::insertPicture(const QString &picture, const QPoint &position)
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document || !document->placeCaretAt(position))
        return false;
    const QString address = pictureAddress(picture, m_files->pageFile());
    return document->execCommand(QStringLiteral("InsertImage"), false, address).ok();
}

} // namespace zarvela
