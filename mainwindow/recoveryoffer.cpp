#include "mainwindow/recoveryoffer.h"

#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/pagefile.h"
#include "mainwindow/recoveryfiles.h"
#include "mainwindow/recoveryrun.h"
#include "mainwindow/userprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <utility>

namespace zarvela {

namespace {

// The page's own title, for a copy whose description is lost: read from its beginning only.
QString titleOfCopy(const QString &page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = title.match(QString::fromUtf8(file.read(64 * 1024)));
    if (!found.hasMatch())
        return {};
    QString text = QTextDocumentFragment::fromHtml(found.captured(1)).toPlainText();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text.simplified().left(120);
}

} // namespace

RecoveryOffer::RecoveryOffer(RecoveryFiles *copies, BrowserView *design, FileCommands *files,
                             UserPrompts *prompts, QWidget *window)
    : QObject(window)
    , m_copies(copies)
    , m_design(design)
    , m_files(files)
    , m_prompts(prompts)
    , m_window(window)
{
    connect(design, &BrowserView::documentComplete, this, &RecoveryOffer::documentComplete);
    connect(design, &BrowserView::loadFailed, this, [this] {
        if (!m_restoreMarkup.isEmpty())
            restoreFailed();
    });
}

QList<RecoveryOffer::Abandoned> RecoveryOffer::claimAbandoned() const
{
    QList<Abandoned> runs;
    const QDir folder(m_copies->folder());
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString runFolder = folder.filePath(name);
        if (runFolder == m_copies->runFolder())
            continue;
        const QString page = RecoveryRun::pagePath(runFolder);
        if (!QFileInfo::exists(page))
            continue;
        std::shared_ptr<QLockFile> lock = RecoveryRun::lockOf(runFolder);
        if (!lock->tryLock(0))
            continue; // a run still going: its copies are its own
        Abandoned run;
        run.folder = runFolder;
        run.pageFile = page;
        // A description that cannot be read loses nothing of the page: its own file tells
        // its title and time, and it comes back as a new page.
        const QJsonObject about = RecoveryRun::readAbout(runFolder);
        run.pageName =
            about.isEmpty() ? titleOfCopy(page) : about.value(QStringLiteral("name")).toString();
        run.copied = QDateTime::fromString(about.value(QStringLiteral("copied")).toString(),
                                           Qt::ISODateWithMs);
        if (!run.copied.isValid())
            run.copied = QFileInfo(page).lastModified();
        run.lock = lock;
        runs << run;
    }
    std::sort(runs.begin(), runs.end(),
              [](const Abandoned &a, const Abandoned &b) { return a.copied > b.copied; });
    return runs;
}

void RecoveryOffer::offerAbandoned()
{
    QList<Abandoned> runs = claimAbandoned();
    bool restoredOne = false;
    for (Abandoned &run : runs) {
        if (restoredOne)
            break; // one page at a time in the window; the others are offered next time
        const QString name = run.pageName.isEmpty() ? QStringLiteral("sin título") : run.pageName;
        switch (m_prompts->askToRestore(m_window, name, run.copied)) {
        case UserPrompts::Restore:
            restoredOne = restore(run);
            break;
        case UserPrompts::DiscardRecovery:
            run.lock.reset();
            QDir(run.folder).removeRecursively();
            break;
        case UserPrompts::KeepForLater:
            break;
        }
    }
}

bool RecoveryOffer::restore(const Abandoned &run)
{
    QFile page(run.pageFile);
    if (!page.open(QIODevice::ReadOnly)) {
        m_prompts->inform(m_window, QStringLiteral("No se pudo leer la copia de «%1»: %2")
                                        .arg(run.pageName, page.errorString()));
        return false;
    }
    const QString markup = QString::fromUtf8(page.readAll());
    const QJsonObject about = RecoveryRun::readAbout(run.folder);
    const QString original = about.value(QStringLiteral("file")).toString();
    const bool ownFile = !original.isEmpty() && PageFile::checkOpenable(original).ok();
    // The page comes back over its own file, which stays as it is until the user saves; a
    // new page, or one whose file is gone, comes back as a new page.
    if (ownFile ? !m_files->openDiscardingChanges(original) : !m_files->newPage())
        return false;
    m_restoreMarkup = markup.isEmpty() ? QStringLiteral("<html><body></body></html>") : markup;
    m_restorePath = QFileInfo(m_files->currentFilePath()).absoluteFilePath();
    m_adoptedFolder = run.folder;
    m_adoptedLock = run.lock;
    m_copies->setRestoring(true);
    return true;
}

void RecoveryOffer::documentComplete()
{
    if (!m_restoreMarkup.isEmpty() && m_design->readyState() == BrowserView::Complete &&
        m_design->filePath() == m_restorePath)
        finishRestore();
}

void RecoveryOffer::restoreFailed()
{
    m_restoreMarkup.clear();
    m_copies->setRestoring(false);
    m_prompts->inform(m_window, QStringLiteral("No se pudo recuperar la página; la copia se "
                                               "conserva para la próxima vez."));
    m_adoptedFolder.clear();
    m_adoptedLock.reset();
}

void RecoveryOffer::finishRestore()
{
    Document *document = m_design->document();
    const QString markup = std::exchange(m_restoreMarkup, QString());
    m_copies->setRestoring(false);
    if (!document || !document->replaceDocumentElement(markup)) {
        restoreFailed();
        return;
    }
    document->setModified(true);
    // The dead run's folder goes once this run's own copy of the page is written whole.
    m_copies->adopt(std::exchange(m_adoptedFolder, QString()), std::move(m_adoptedLock));
    Q_EMIT restored();
    m_copies->writeNow();
}

} // namespace zarvela
