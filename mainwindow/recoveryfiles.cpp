#include "mainwindow/recoveryfiles.h"

#include "controls/sourceeditor.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/recoveryrun.h"
#include "mainwindow/userprompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>
#include <utility>

namespace zarvela {

namespace {

// Changes that come without input (a command, a dialog) are copied once it has been quiet this
// long; typing is copied in its first pause, and a burst that never pauses this often at least.
constexpr int IdleMilliseconds = 30000;
constexpr int PauseMilliseconds = 2000;
constexpr int LongestBurstMilliseconds = 30000;

Status writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < bytes.size() + 4096)
        return Status::failure(QStringLiteral("no queda espacio en el disco"));
    return Status::failure(
        QStringLiteral("no se pudo escribir la copia (%1)").arg(file.errorString()));
}

// Why a folder cannot be made: a file may stand where it, or one above it, should be.
QString whyNoFolder(const QString &folder)
{
    for (QFileInfo place(folder); !place.isRoot(); place = QFileInfo(place.absolutePath())) {
        if (place.exists() && !place.isDir())
            return QStringLiteral("«%1» es un archivo, no una carpeta")
                .arg(QDir::toNativeSeparators(place.absoluteFilePath()));
        if (place.exists())
            break;
    }
    return QStringLiteral("no se puede crear la carpeta");
}

} // namespace

RecoveryFiles::RecoveryFiles(BrowserView *design, FileCommands *files, UserPrompts *prompts,
                             QWidget *window, const QString &folder)
    : QObject(window)
    , m_design(design)
    , m_files(files)
    , m_prompts(prompts)
    , m_window(window)
    , m_folder(folder.isEmpty() ? defaultFolder() : folder)
    , m_idle(new QTimer(this))
    , m_pause(new QTimer(this))
    , m_typing(new QTimer(this))
    , m_store(new QFutureWatcher<Status>(this))
    , m_writer(writeAtomically)
{
    m_idle->setInterval(IdleMilliseconds);
    m_pause->setInterval(PauseMilliseconds);
    m_pause->setSingleShot(true);
    m_typing->setInterval(LongestBurstMilliseconds);
    m_typing->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, &RecoveryFiles::writeNow);
    connect(m_pause, &QTimer::timeout, this, &RecoveryFiles::paused);
    connect(m_typing, &QTimer::timeout, this, &RecoveryFiles::writeNow);
    connect(m_store, &QFutureWatcher<Status>::finished, this, &RecoveryFiles::stored);
    m_idle->start();
    connect(files, &FileCommands::pageWritten, this, &RecoveryFiles::clear);
    connect(files, &FileCommands::changesDiscarded, this, &RecoveryFiles::clear);
    connect(design, &BrowserView::documentComplete, this, &RecoveryFiles::watchInput);
    design->installEventFilter(this);
}

RecoveryFiles::~RecoveryFiles()
{
    m_store->waitForFinished();
    if (storeIsStale())
        removeCopy();
    // Not a clean close by itself: a copy still on disk stays for the next start.
    if (!m_runFolder.isEmpty() && !QFileInfo::exists(copyPath())) {
        m_lock.reset();
        QDir(m_runFolder).removeRecursively();
    }
}

QString RecoveryFiles::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}

void RecoveryFiles::setIntervals(int pauseMilliseconds, int longestBurstMilliseconds)
{
    m_pause->setInterval(pauseMilliseconds);
    m_typing->setInterval(longestBurstMilliseconds);
}

void RecoveryFiles::watchSource(SourceEditor *source)
{
    m_source = source;
    connect(source, &QPlainTextEdit::textChanged, this, &RecoveryFiles::typed);
}

QString RecoveryFiles::unappliedSource() const
{
    return m_source && m_source->isModified() ? m_source->text() : QString();
}

bool RecoveryFiles::hasChangesToKeep(Document *document) const
{
    return !unappliedSource().isNull() || (document && document->isModified().value());
}

QString RecoveryFiles::copyPath() const
{
    return m_runFolder.isEmpty() ? QString() : RecoveryRun::pagePath(m_runFolder);
}

Status RecoveryFiles::ensureRunFolder()
{
    if (m_lock && m_lock->isLocked())
        return {};
    const QString name = QStringLiteral("run-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString folder = QDir(m_folder).filePath(name);
    if (!QDir().mkpath(folder))
        return Status::failure(whyNoFolder(folder));
    auto lock = RecoveryRun::lockOf(folder);
    if (!lock->tryLock(0))
        return Status::failure(QStringLiteral("no se puede escribir en la carpeta"));
    m_lock = std::move(lock);
    m_runFolder = folder;
    return {};
}

void RecoveryFiles::copiesFailed(const QString &reason)
{
    Q_EMIT copyFailed(reason);
    if (std::exchange(m_toldFailure, true))
        return;
    m_prompts->inform(m_window,
                      QStringLiteral("No se pueden guardar copias de recuperación de la página en "
                                     "«%1»: %2.\nSi el programa se cierra de forma inesperada, "
                                     "se perderán los cambios que no haya guardado. Las copias "
                                     "volverán a hacerse solas en cuanto se pueda.")
                          .arg(QDir::toNativeSeparators(m_folder), reason));
}

void RecoveryFiles::writeNow()
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document || m_writing || m_design->readyState() != BrowserView::Complete || m_restoring)
        return;
    // Text being edited in the source view is newer than the design page.
    if (const QString source = unappliedSource(); !source.isNull()) {
        write(source);
        return;
    }
    if (!document->isModified().value())
        return;
    m_writing = true;
    QPointer<RecoveryFiles> self(this);
    // The engine's own reload after a crash of its page starts from the same copy, read once.
    m_design->readRecoveryCopy([self](Result<SerializedPage> page) {
        if (!self)
            return;
        self->m_writing = false;
        if (page)
            self->write(page->html);
    });
}

void RecoveryFiles::write(const QString &markup)
{
    Document *document = m_design ? m_design->document() : nullptr;
    // Saved or given up while the page was being read: nothing to keep.
    if (!document || !hasChangesToKeep(document))
        return;
    if (m_store->isRunning()) {
        m_nextCopy = markup;
        return;
    }
    m_edited = true;
    if (markup == m_written && QFileInfo::exists(copyPath()))
        return;
    if (const Status folder = ensureRunFolder(); !folder) {
        copiesFailed(folder.error());
        return;
    }
    // A new page's file is only a scratch file in the program's folder.
    const QString original = m_files->pageFile();
    QJsonObject about;
    about.insert(QStringLiteral("file"), original);
    about.insert(QStringLiteral("name"), document->title().value().isEmpty()
                                             ? QFileInfo(original).fileName()
                                             : document->title().value());
    about.insert(QStringLiteral("copied"),
                 QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    const QString pagePath = RecoveryRun::pagePath(m_runFolder);
    const QString aboutPath = RecoveryRun::aboutPath(m_runFolder);
    const QByteArray aboutBytes = QJsonDocument(about).toJson();
    m_storing = markup;
    m_storingGeneration = m_generation;
    // Encoding and writing a large page takes a while, and the window goes on meanwhile. The
    // page first, then what it belongs to: a copy is offered only once both are there.
    m_store->setFuture(
        QtConcurrent::run([writer = m_writer, pagePath, aboutPath, markup, aboutBytes] {
            const Status page = writer(pagePath, markup.toUtf8());
            return page ? writer(aboutPath, aboutBytes) : page;
        }));
}

bool RecoveryFiles::storeIsStale() const
{
    return m_storing && m_storingGeneration != m_generation;
}

void RecoveryFiles::stored()
{
    const Status written = m_store->result();
    const bool stale = storeIsStale();
    const QString markup = std::exchange(m_storing, std::nullopt).value_or(QString());
    if (stale) {
        // Saved or given up while it was written: what went to disk is no copy to keep.
        removeCopy();
    } else if (written) {
        keptCopy(markup);
    } else {
        // The last copy that was written whole stays as it was.
        copiesFailed(written.error());
    }
    if (m_nextCopy)
        write(*std::exchange(m_nextCopy, std::nullopt));
}

void RecoveryFiles::keptCopy(const QString &markup)
{
    m_written = markup;
    m_toldFailure = false;
    if (!m_adoptedFolder.isEmpty()) {
        m_adoptedLock.reset();
        QDir(m_adoptedFolder).removeRecursively();
        m_adoptedFolder.clear();
    }
    Q_EMIT copyWritten();
}

void RecoveryFiles::adopt(const QString &runFolder, std::shared_ptr<QLockFile> lock)
{
    m_adoptedFolder = runFolder;
    m_adoptedLock = std::move(lock);
    m_edited = true;
}

void RecoveryFiles::clear()
{
    m_pause->stop();
    m_typing->stop();
    m_edited = false;
    m_written.clear();
    m_nextCopy.reset();
    ++m_generation;
    removeCopy();
}

void RecoveryFiles::removeCopy()
{
    if (m_runFolder.isEmpty())
        return;
    // The page first: a page left without its description is still offered.
    QFile::remove(RecoveryRun::pagePath(m_runFolder));
    QFile::remove(RecoveryRun::aboutPath(m_runFolder));
}

void RecoveryFiles::finish()
{
    m_store->waitForFinished();
    clear();
    m_idle->stop();
    if (m_runFolder.isEmpty())
        return;
    m_lock.reset();
    QDir(m_runFolder).removeRecursively();
    m_runFolder.clear();
}

void RecoveryFiles::watchInput()
{
    // Keys reach the widget the engine draws into, which it makes with the first page.
    if (QWidget *proxy = m_design->focusProxy())
        proxy->installEventFilter(this);
}

void RecoveryFiles::typed()
{
    // Reading the page holds up the keys that come meanwhile: the copy waits for a pause.
    m_pause->start();
    if (!m_typing->isActive())
        m_typing->start();
    // Idle time counts from the last input.
    m_idle->start();
}

void RecoveryFiles::paused()
{
    // The burst is over: the next one has its own longest time without a copy.
    m_typing->stop();
    writeNow();
}

bool RecoveryFiles::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
        m_edited = true;
        typed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zarvela
