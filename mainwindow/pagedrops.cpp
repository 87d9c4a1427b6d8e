#include "mainwindow/pagedrops.h"

#include "engine/browserview.h"
#include "engine/deferredcalls.h"
#include "engine/document.h"
#include "mainwindow/filecommands.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace zarvela {

PageDrops::PageDrops(QWidget *window, BrowserView *design, FileCommands *files)
    : QObject(window)
    , m_window(window)
    , m_design(design)
    , m_files(files)
{
    window->setAcceptDrops(true);
    // A drag goes to the widget under the pointer, not through the window: the text fields,
    // the source view and the widget the engine draws the page into (made with its first
    // page) would each take a file as text of their own. Watching every widget of the
    // application, this sees a drop on any widget of the window first.
    qApp->installEventFilter(this);
}

bool PageDrops::isOnPage(const QWidget *widget) const
{
    return m_design && (widget == m_design || m_design->isAncestorOf(widget));
}

// Goes by the last suffix in any letter case, without looking at the contents: "foto.old.PNG" is a
// picture. The folder test comes first, since a folder may be called "web.html".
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
    // A name with spaces, "#" or "%" is still one address; one with a colon is no address of
    // a scheme of its own.
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/!$&'()*+,;=@-._~"));
}

// Gives an empty path unless exactly one local file is dragged. kindOf turns that into None, so
// two pictures dropped together are refused.
QString PageDrops::droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

bool PageDrops::bringsFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.cbegin(), urls.cend(),
                       [](const QUrl &url) { return url.isLocalFile(); });
}

bool PageDrops::takes(const QWidget *target, const QMimeData *data) const
{
    // Text and markup dragged inside the page are the engine's, and text that is no file goes
    // into a text field; an address dragged onto the page must not take the page's place.
    return isOnPage(target) ? data && data->hasUrls() : bringsFiles(data);
}

bool PageDrops::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != m_window)
        return false;
    auto *drag = static_cast<QDropEvent *>(event);
    if (!takes(target, drag->mimeData()))
        return false;
    if (type == QEvent::Drop)
        return drop(target, drag);
    const Kind kind = kindOf(droppedFile(drag->mimeData()));
    if (kind == Kind::Page || (kind == Kind::Picture && isOnPage(target))) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
    } else {
        drag->ignore();
    }
    return true;
}

bool PageDrops::drop(QWidget *target, QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    const Kind kind = kindOf(path);
    if (kind == Kind::None || (kind == Kind::Picture && !isOnPage(target))) {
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

// The insert command works at the caret, so the caret is moved first. False means there was no
// page, no caret place at that point, or a failed command.
bool PageDrops::insertPicture(const QString &picture, const QPoint &position)
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document || !document->placeCaretAt(position))
        return false;
    const QString address = pictureAddress(picture, m_files->pageFile());
    return document->execCommand(QStringLiteral("InsertImage"), false, address).ok();
}

} // namespace zarvela
