/*
 * Creates, opens, saves, prints and previews the page of the design view, and keeps the paths and
 * flags that tell which file it belongs to. The ways in that can replace an edited page settle its
 * edits first or are told to discard them; then the view navigates, the preview follower is told
 * and a signal names the file. The end of a load comes back through the view's signals: a complete
 * one is remembered, a failed one falls back to the page remembered or to a new page. Signals
 * after a save let DiskWatch tell the program's own writing from another program's.
 */
#include "mainwindow/filecommands.h"

#include "dialogs/commondialog.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/pagewriter.h"
#include "mainwindow/newpagefiles.h"
#include "mainwindow/pagefile.h"
#include "mainwindow/previewfollower.h"
#include "mainwindow/userprompts.h"
#include "mainwindow/viewdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zarvela {

// The view dialogs get functions instead of values, because both answers change later: the page's
// file with each page, and the overwrite check when DiskWatch installs or removes it. Without a
// check, overwriting is allowed.
FileCommands::FileCommands(BrowserView *design, BrowserView *preview, const AppPaths &paths,
                           CommonDialog *dialog, UserPrompts *prompts, QWidget *window)
    : QObject(window)
    , m_design(design)
    , m_paths(paths)
    , m_dialog(dialog)
    , m_prompts(prompts)
    , m_window(window)
    , m_viewDialogs(std::make_unique<ViewDialogs>(
          design, preview, dialog, prompts, [this] { return pageFile(); },
          [this](const QString &path) { return !m_overwriteCheck || m_overwriteCheck(path); }))
    , m_previewFollower(new PreviewFollower(preview, this))
{
    connect(design, &BrowserView::documentComplete, this, &FileCommands::nameNewPage);
    connect(design, &BrowserView::documentComplete, this, &FileCommands::rememberShownPage);
    connect(design, &BrowserView::loadFailed, this, &FileCommands::designLoadFailed);
}

// Destroying the ViewDialogs held by m_viewDialogs needs the complete type, which is included
// here.
FileCommands::~FileCommands() = default;

// Empty for a new page not saved yet, although a file for it exists on disk, and when the view is
// gone. Once m_pageSaved is set, the same path is returned as the page's file.
QString FileCommands::pageFile() const
{
    const QString shown = m_design ? m_design->filePath() : QString();
    return !m_pageSaved && shown == m_newPagePath ? QString() : shown;
}

// False when the user cancels, a save does not succeed, or the folder or file cannot be made. The
// view navigates after all of these, so the page on screen stays in each case.
bool FileCommands::newPage()
{
    if (!settleUnsavedChanges())
        return false;
    if (!m_paths.ensureProgramFolder()) {
        m_prompts->inform(m_window, QStringLiteral("No se puede crear la carpeta «%1».")
                                        .arg(QDir::toNativeSeparators(m_paths.programFolder())));
        return false;
    }
    const Result<NewPage> page = NewPageFiles::create(m_paths.programFolder());
    if (!page) {
        m_prompts->inform(m_window, page.error());
        return false;
    }
    m_newPageName = page->name;
    m_currentFilePath = page->path;
    // Made absolute because pageFile() and nameNewPage() compare it as text with the view's
    // filePath().
    m_newPagePath = QFileInfo(page->path).absoluteFilePath();
    m_design->navigate(m_currentFilePath);
    m_design->document()->setDesignMode(QStringLiteral("On"));
    m_previewFollower->designShows(m_currentFilePath);
    // DiskWatch stops following the previous file on this signal.
    Q_EMIT newPageMade(m_newPagePath);
    return true;
}

// The file is checked before the question, so that nobody is asked to save or discard edits for a
// file that will be refused. openPath() checks it again, as it may have changed while the question
// was open.
bool FileCommands::openAfterQuestion(const QString &path)
{
    if (const Status openable = PageFile::checkOpenable(path); !openable) {
        m_prompts->inform(m_window, openable.error());
        return false;
    }
    return settleUnsavedChanges() && openPath(path);
}

// Asks nothing: the caller must have the user's consent already, as DiskWatch has when the user
// chooses to load the file from disk.
bool FileCommands::openDiscardingChanges(const QString &path)
{
    // A file refused leaves the page as it was: its edits unsaved and their copy kept.
    if (const Status openable = PageFile::checkOpenable(path); !openable) {
        m_prompts->inform(m_window, openable.error());
        return false;
    }
    Document *document = m_design->document();
    if (document && document->isModified().value()) {
        // Cleared before the signal, so that whoever receives it finds the page unmodified.
        document->setModified(false);
        Q_EMIT changesDiscarded();
    }
    showFile(path);
    return true;
}

// Does not ask about unsaved edits; open() and openAfterQuestion() settle them before they call
// it.
bool FileCommands::openPath(const QString &path)
{
    // A file the engine would not show as a page must not take the place of the page on
    // screen, nor become the file it is saved to.
    if (const Status openable = PageFile::checkOpenable(path); !openable) {
        m_prompts->inform(m_window, openable.error());
        return false;
    }
    showFile(path);
    return true;
}

// The callers have passed `path` through checkOpenable(). pageOpened goes out without waiting to
// learn how the load ends; a failure arrives at designLoadFailed().
void FileCommands::showFile(const QString &path)
{
    m_design->navigate(path);
    m_currentFilePath = QFileInfo(path).absoluteFilePath();
    m_previewFollower->designShows(m_currentFilePath);
    Q_EMIT pageOpened(m_currentFilePath);
}

// A file that is refused at the start still leaves the user with a page to work on.
void FileCommands::openAtStart(const QString &path)
{
    if (!openPath(path))
        newPage();
}

// The edits are settled last, so cancelling the dialog or picking a file that is refused costs the
// user no question.
bool FileCommands::open()
{
    if (!m_dialog->showOpen(m_window))
        return false;
    if (const Status openable = PageFile::checkOpenable(m_dialog->fileName()); !openable) {
        m_prompts->inform(m_window, openable.error());
        return false;
    }
    if (!settleUnsavedChanges())
        return false;
    return openPath(m_dialog->fileName());
}

void FileCommands::nameNewPage()
{
    // Only the new page itself, loaded to the end, takes its name: a late notification of
    // an earlier load must not name the page opened since.
    Document *document = m_design->document();
    if (!document || m_design->readyState() != BrowserView::Complete || m_newPagePath.isEmpty() ||
        m_design->filePath() != m_newPagePath)
        return;
    // A title that is there already, or that cannot be read, is left alone.
    const Result<QString> title = document->title();
    if (!title || !title->isEmpty())
        return;
    // Naming the page is ours, not the user's change.
    const bool wasModified = document->isModified().value();
    document->setTitle(m_newPageName);
    // A new page left marked as modified would raise the save question in settleUnsavedChanges()
    // before the user had typed anything.
    document->setModified(wasModified);
}

// Keeps what showAgain() needs to return to this page. A complete load also ends any fallback in
// progress, so the next failure starts again from the first step.
void FileCommands::rememberShownPage()
{
    if (m_design->readyState() != BrowserView::Complete || m_design->filePath().isEmpty())
        return;
    m_shown = ShownPage{m_design->filePath(), m_currentFilePath, m_newPageName, m_newPagePath,
                        m_pageSaved};
    m_fallBack = FallBack::None;
}

// Each failure goes one step further. If B fails after A was shown, A is loaded again; if A fails
// too, a new page is made; if that fails as well, the user is told that no page is open.
// m_fallBack holds the step reached.
void FileCommands::designLoadFailed(int, const QString &reason)
{
    // What arrived may end anywhere: kept as the document, it would be saved over the file.
    const QString failed = QStringLiteral("No se pudo cargar completa la página «%1»: %2.")
                               .arg(QDir::toNativeSeparators(m_currentFilePath), reason);
    const bool newPageFailed = !m_newPagePath.isEmpty() && m_currentFilePath == m_newPagePath;
    // A new page that fails with nothing to go back to, or during a fallback, ends the chain here;
    // making yet another could go on without end.
    if (m_fallBack == FallBack::ToNewPage ||
        (newPageFailed && (m_fallBack != FallBack::None || !m_shown))) {
        m_fallBack = FallBack::None;
        m_prompts->inform(m_window, failed + QStringLiteral(" No hay ninguna página abierta: "
                                                            "abra una o cree una nueva."));
        return;
    }
    // The remembered file may have been deleted or replaced since it was shown, so it is checked
    // again.
    if (m_fallBack == FallBack::None && m_shown && PageFile::checkOpenable(m_shown->file)) {
        m_fallBack = FallBack::ToShownPage;
        m_prompts->inform(m_window, failed + QStringLiteral(" Sigue la página que había."));
        showAgain();
        return;
    }
    // Set before newPage(), as a failure of that load is judged by this step.
    m_fallBack = FallBack::ToNewPage;
    m_prompts->inform(m_window, failed + QStringLiteral(" En su lugar se abre una página nueva."));
    newPage();
}

// Needs m_shown to be set. The paths and flags go back together with the page, or a save would
// take it for the one that failed.
void FileCommands::showAgain()
{
    // A copy, because rememberShownPage() replaces m_shown when this load completes.
    const ShownPage page = *m_shown;
    m_currentFilePath = page.currentFilePath;
    m_newPageName = page.newPageName;
    m_newPagePath = page.newPagePath;
    m_pageSaved = page.saved;
    m_design->navigate(page.file);
    m_design->document()->setDesignMode(QStringLiteral("On"));
    m_previewFollower->designShows(page.file);
    // An unsaved new page is announced as new, so that DiskWatch does not follow its file.
    if (!page.saved && page.file == page.newPagePath)
        Q_EMIT newPageMade(page.file);
    else
        Q_EMIT pageOpened(page.file);
}

// True only when the view reports Ok; settleUnsavedChanges() passes this on, so a save that is
// cancelled or fails also stops the close or the opening that asked for it. While m_pageSaved is
// false the save goes through SaveAs, and a cancelled one leaves it false.
bool FileCommands::save()
{
    // Saved without them, the user's latest words would be missing from the file.
    if (m_gatherEdits && !m_gatherEdits())
        return false;
    if (m_pageSaved) {
        // Asked before anything is written: false means the user will not write over a file
        // changed by another program.
        if (m_overwriteCheck && !m_overwriteCheck(m_design->filePath()))
            return false;
        const bool saved = m_design->execWB(BrowserView::SaveCommand,
                                            BrowserView::DontPromptUser) == BrowserView::Ok;
        tellIfSaved(saved);
        return saved;
    }
    const quint32 result =
        m_design->execWB(BrowserView::SaveAsCommand, BrowserView::DontPromptUser);
    m_pageSaved = result != BrowserView::Cancelled;
    tellIfSaved(result == BrowserView::Ok);
    return result == BrowserView::Ok;
}

// `document` must not be null. A page that was modified and no longer is counts as saved; one that
// was unmodified counts only when its path has changed. A page still modified, or unable to
// answer, counts as not saved.
void FileCommands::saveAsFromMenu(Document *document)
{
    // The view's command tells no outcome: a save shows as a page no longer changed, or as
    // another file.
    const bool wasModified = document->isModified().value();
    const QString pathBefore = m_design->filePath();
    if (!document->execCommand(QStringLiteral("SaveAs")))
        return;
    const Result<bool> modified = document->isModified();
    tellIfSaved(modified && !*modified && (wasModified || m_design->filePath() != pathBefore));
}

// The path is read after the save, since SaveAs may have changed it. DiskWatch takes the file's
// new state on this signal and so raises no question about it.
void FileCommands::tellIfSaved(bool saved)
{
    if (saved)
        Q_EMIT pageWritten(m_design->filePath());
}

void FileCommands::print()
{
    m_design->execWB(BrowserView::PrintCommand, BrowserView::DontPromptUser);
}

void FileCommands::printPreview()
{
    m_design->execWB(BrowserView::PrintPreviewCommand, BrowserView::DefaultOption);
}

// Shows the document as it stands in the view, unsaved edits included, without writing to the
// page's own file.
void FileCommands::externalPreview()
{
    Document *document = m_design->document();
    // A missing document becomes a failed result, so one check covers both cases.
    const Result<QString> markup =
        document ? document->outerHtml() : Result<QString>::failure(QString());
    if (!markup)
        return;
    // One fixed name: each preview writes over the one before.
    const QString path = m_paths.inProgramFolder(QStringLiteral("Temporal.html"));
    const Status written = PageWriter::write(path, markup->toUtf8() + "\r\n");
    if (!written) {
        m_prompts->inform(m_window, written.error());
        return;
    }
    const QUrl address = QUrl::fromLocalFile(path);
    if (!m_prompts->openInBrowser(address))
        m_prompts->inform(m_window, UserPrompts::notOpenedInBrowser(address));
}

void FileCommands::upload()
{
    m_prompts->inform(m_window, QStringLiteral("No disponible"));
}

// `index` is the number in the entry's object name: 0 is "SubMnuArchivo_0", SaveAs, and 4 is
// "SubMnuArchivo_4", PrintWithDialog. Numbers without a case do nothing.
void FileCommands::archivoMenu(int index)
{
    Document *document = m_design->document();
    switch (index) {
    case 0:
        if (document)
            saveAsFromMenu(document);
        break;
    case 2:
        m_design->execWB(BrowserView::PageSetupCommand, BrowserView::DefaultOption);
        break;
    case 3:
        printPreview();
        break;
    case 4:
        if (document)
            document->execCommand(QStringLiteral("Print"));
        break;
    default:
        break;
    }
}

// The title, or the file's name while the title is empty or there is no document.
QString FileCommands::pageNameForQuestions() const
{
    Document *document = m_design->document();
    const QString title = document ? document->title().value() : QString();
    if (!title.isEmpty())
        return title;
    return QFileInfo(m_currentFilePath).fileName();
}

// True means that the caller may now replace or drop the page; false means that it must leave it
// as it is.
bool FileCommands::settleUnsavedChanges()
{
    // Unapplied edits are changes too: a page dropped or opened over them would lose them
    // unasked.
    if (m_gatherEdits && !m_gatherEdits())
        return false;
    Document *document = m_design ? m_design->document() : nullptr;
    // A document that is missing or cannot answer gives a failed result, and then m_editsKnown
    // decides: the question is asked only if that function is set and returns true.
    const Result<bool> modified =
        document ? document->isModified() : Result<bool>::failure(QString());
    // A page that cannot answer may still hold the user's edits: a close or another page
    // must not drop them unasked.
    if (modified ? !*modified : !(m_editsKnown && m_editsKnown()))
        return true;
    switch (m_prompts->askToSave(m_window, pageNameForQuestions())) {
    case UserPrompts::Save:
        return save();
    case UserPrompts::Discard:
        Q_EMIT changesDiscarded();
        return true;
    case UserPrompts::Cancel:
        break;
    }
    return false;
}

} // namespace zarvela
