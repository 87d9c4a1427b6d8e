/*
 * Builds the services that surround the page's file and ties them to the file commands and the
 * "Archivo" menu. Pages opened or written enter the recent list through signals, and choosing one
 * sends it back to the file commands to be opened. The recovery files are made before the recovery
 * offer, which is handed them.
 */
#include "mainwindow/pagefileservices.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/diskwatch.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/pagedrops.h"
#include "mainwindow/recentpages.h"
#include "mainwindow/recoveryfiles.h"
#include "mainwindow/recoveryoffer.h"
#include "mainwindow/userprompts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace zarvela {

PageFileServices::PageFileServices(QMainWindow *window, CommandRegistry &commands,
                                   BrowserView *design, FileCommands *files, UserPrompts *prompts,
                                   std::function<void()> showDesign)
    : QObject(window)
    , m_window(window)
    , m_files(files)
    , m_prompts(prompts)
    , m_showDesign(std::move(showDesign))
{
    // The entries are gathered in the order of their numbers, from recent_0 up to MaximumCount
    // less one.
    QList<QAction *> entries;
    for (int i = 0; i < RecentPages::MaximumCount; ++i)
        entries << commands.action(QStringLiteral("recent_%1").arg(i));
    m_recent = new RecentPages(entries, this);
    // Their places in "Archivo" are the menus' own; another window may have opened or saved a
    // page since the menu showed last.
    auto *archivo = window->menuBar()->findChild<QMenu *>(QStringLiteral("MnuArchivo"));
    // Without a menu of that name the rest still works; the entries are just not refreshed as it
    // opens.
    if (archivo)
        connect(archivo, &QMenu::aboutToShow, m_recent, &RecentPages::showEntries);
    for (auto signal : {&FileCommands::pageOpened, &FileCommands::pageWritten})
        connect(files, signal, m_recent, &RecentPages::add);
    m_recovery = new RecoveryFiles(design, files, prompts, window);
    m_recoveryOffer = new RecoveryOffer(m_recovery, design, files, prompts, window);
    // The function asks the recovery files at each call, so the answer is that of the moment and
    // not of this start.
    files->setUnsavedEditsKnown([recovery = m_recovery] { return recovery->holdsEdits(); });
    m_diskWatch = new DiskWatch(design, files, prompts, window);
    m_drops = new PageDrops(window, design, files);
}

void PageFileServices::openRecent(int index)
{
    // An index with no page behind it gives an empty path, and nothing happens.
    const QString path = m_recent->page(index);
    if (path.isEmpty())
        return;
    // Done before the file is looked at, so the design view is asked for whether the page opens or
    // turns out to be gone.
    m_showDesign();
    // A folder now standing at that path counts as gone too.
    if (!QFileInfo(path).isFile()) {
        m_recent->remove(path);
        m_prompts->inform(m_window, QStringLiteral("La página «%1» ya no existe; se quita de la "
                                                   "lista de páginas recientes.")
                                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_files->openAfterQuestion(path);
}

// The offer is the timer's context object, so the call is dropped if it is destroyed before the
// event loop gets to it.
void PageFileServices::offerRecovery()
{
    // Asked from the running window, so that a start never waits on a question unseen.
    QTimer::singleShot(0, m_recoveryOffer, &RecoveryOffer::offerAbandoned);
}

void PageFileServices::finish()
{
    m_recovery->finish();
}

} // namespace zarvela
