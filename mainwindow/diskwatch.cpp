#include "mainwindow/diskwatch.h"

#include "app/regularfile.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/userprompts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace zarvela {

namespace {

// Editors write in bursts (truncate, write, rename): the file is read once they are done.
constexpr int SettleMilliseconds = 200;

} // namespace

bool DiskWatch::Signature::operator==(const Signature &other) const
{
    return exists == other.exists && regular == other.regular && size == other.size &&
           modified == other.modified && hash == other.hash;
}

DiskWatch::DiskWatch(BrowserView *design, FileCommands *files, UserPrompts *prompts,
                     QWidget *window)
    : QObject(window)
    , m_design(design)
    , m_files(files)
    , m_prompts(prompts)
    , m_window(window)
    , m_watcher(new QFileSystemWatcher(this))
    , m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMilliseconds);
    connect(m_settle, &QTimer::timeout, this, &DiskWatch::checkFile);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::fileChanged);
    // A file replaced by a rename leaves the watch; its folder tells when it is back.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::fileChanged);
    connect(files, &FileCommands::pageOpened, this, &DiskWatch::follow);
    connect(files, &FileCommands::pageWritten, this, &DiskWatch::follow);
    connect(files, &FileCommands::newPageMade, this, &DiskWatch::stopFollowing);
    files->setOverwriteCheck([this](const QString &path) { return allowOverwrite(path); });
}

DiskWatch::~DiskWatch()
{
    // The window may take the file commands down first.
    if (m_files)
        m_files->setOverwriteCheck({});
}

DiskWatch::Signature DiskWatch::signatureOf(const QString &path)
{
    Signature signature;
    const QFileInfo info(path);
    if (!info.exists())
        return signature;
    signature.exists = true;
    signature.regular = info.isFile();
    signature.size = info.size();
    signature.modified = info.lastModified();
    // A pipe would hold the window waiting for a writer, a device may never end.
    QFile file;
    if (signature.regular && RegularFile::open(file, path)) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(&file);
        signature.hash = hash.result();
    }
    return signature;
}

void DiskWatch::follow(const QString &path)
{
    stopFollowing();
    m_path = QFileInfo(path).absoluteFilePath();
    m_known = signatureOf(m_path);
    watchAgain();
}

void DiskWatch::stopFollowing()
{
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_settle->stop();
    m_path.clear();
    m_known = {};
    m_ignoredChange = false;
    m_toldGone = false;
}

void DiskWatch::watchAgain()
{
    if (m_path.isEmpty())
        return;
    if (QFileInfo(m_path).isFile() && !m_watcher->files().contains(m_path))
        m_watcher->addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
}

void DiskWatch::fileChanged()
{
    if (!m_path.isEmpty())
        m_settle->start();
}

void DiskWatch::checkFile()
{
    watchAgain();
    if (m_asking)
        return;
    const Signature now = signatureOf(m_path);
    if (!now.exists) {
        tellGone();
        Q_EMIT changeSettled();
        return;
    }
    m_toldGone = false;
    // Our own save, a touch of the folder beside the file, or a file back as it was when it
    // went: the page still shows what the file holds.
    if (now == m_known) {
        Q_EMIT changeSettled();
        return;
    }
    m_known = now;
    askAboutChange();
    Q_EMIT changeSettled();
}

void DiskWatch::tellGone()
{
    if (m_toldGone || !m_known.exists)
        return;
    m_toldGone = true;
    m_asking = true;
    m_prompts->inform(m_window,
                      QStringLiteral("Otro programa ha borrado «%1» del disco. La página sigue "
                                     "abierta aquí; si la guarda, el archivo se creará de nuevo.")
                          .arg(QDir::toNativeSeparators(m_path)));
    m_asking = false;
}

void DiskWatch::askAboutChange()
{
    Document *document = m_design ? m_design->document() : nullptr;
    const bool unsaved = document && document->isModified().value();
    const QString name = QFileInfo(m_path).fileName();
    m_asking = true;
    const bool load = unsaved
                          ? m_prompts->askKeepOrLoad(m_window, name) == UserPrompts::LoadFromDisk
                          : m_prompts->askToReload(m_window, name);
    m_asking = false;
    if (!load) {
        m_ignoredChange = true;
        return;
    }
    // The edits are given up by the user's own choice; the file is loaded as it is now.
    if (m_files)
        m_files->openDiscardingChanges(m_path);
}

bool DiskWatch::allowOverwrite(const QString &path)
{
    if (!m_ignoredChange || QFileInfo(path).absoluteFilePath() != m_path)
        return true;
    if (!m_prompts->askToOverwriteNewer(m_window, QFileInfo(m_path).fileName()))
        return false;
    m_ignoredChange = false;
    return true;
}

} // namespace zarvela
