#pragma once

#include "app/apppaths.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zarvela {

class BrowserView;
class CommonDialog;
class Document;
class PreviewFollower;
class UserPrompts;
class ViewDialogs;

/// The file commands of the toolbar and the "Archivo" menu, and the page state they keep:
/// the new page's name, the file the design view shows, and whether a save-as has been done.
/// The views ask and tell through the dialogs it gives them (ViewDialogs), and the preview
/// follows the page it opens (PreviewFollower).
class FileCommands : public QObject
{
    Q_OBJECT

public:
    FileCommands(BrowserView *design, BrowserView *preview, const AppPaths &paths,
                 CommonDialog *dialog, UserPrompts *prompts, QWidget *window);
    ~FileCommands() override;

    QString newPageName() const { return m_newPageName; }
    QString currentFilePath() const { return m_currentFilePath; }
    bool pageSaved() const { return m_pageSaved; }
    /// The user's file of the page: the one opened or saved to; empty for a new page that
    /// has only its numbered scratch file yet.
    QString pageFile() const;

    /// A new numbered page in the design view; false when none was made.
    bool newPage();
    /// Asks about unsaved changes first, then opens `path` as openPath does; false when the
    /// user cancelled or the file was refused.
    bool openAfterQuestion(const QString &path);
    /// Opens `path` in place of the page, whose unsaved changes the user chose to give up. A
    /// file refused (as by openPath) keeps the page and its changes as they were.
    bool openDiscardingChanges(const QString &path);
    /// Opens `path` in the design view; a file that is not a page (missing,
    /// a folder, unreadable, no HTML) is refused with a message, and the page stays.
    bool openPath(const QString &path);
    /// The page given at start, or a new page when it cannot be opened.
    void openAtStart(const QString &path);
    /// Asks for a file and opens it; false when the user cancelled.
    bool open();
    /// Saves without asking once a save-as has been done, else asks where; true when saved.
    bool save();
    void print();
    void printPreview();
    /// Shows the page in the desktop's web browser through "Temporal.html".
    void externalPreview();
    void upload();
    /// An entry of the "Archivo" menu by its index.
    void archivoMenu(int index);

    /// When the design page has unsaved changes, asks whether to save them; false when the
    /// user cancelled (or the save did not happen), so that nothing may be lost.
    bool settleUnsavedChanges();

    /// Asked before the page is written to `path`; false stops the save as if cancelled.
    using OverwriteCheck = std::function<bool(const QString &path)>;
    void setOverwriteCheck(OverwriteCheck check) { m_overwriteCheck = std::move(check); }
    /// Brings edits the page does not hold yet (text typed in the source view) into it before
    /// a save or the unsaved-work question; false when they could not be, which stops both.
    using EditsGatherer = std::function<bool()>;
    void setEditsGatherer(EditsGatherer gatherer) { m_gatherEdits = std::move(gatherer); }
    /// Whether unsaved edits are known to exist while the page itself cannot say (its engine
    /// stopped, or it is loading them back).
    using EditsKnown = std::function<bool()>;
    void setUnsavedEditsKnown(EditsKnown known) { m_editsKnown = std::move(known); }

Q_SIGNALS:
    /// A page file was opened in the design view.
    void pageOpened(const QString &path);
    /// A new numbered page took the design view.
    void newPageMade(const QString &path);
    /// The page was written to `path`, its changes saved.
    void pageWritten(const QString &path);
    /// The user chose not to keep the page's unsaved changes.
    void changesDiscarded();

private:
    /// Puts the checked page file `path` in the design view.
    void showFile(const QString &path);
    void nameNewPage();
    QString pageNameForQuestions() const;
    void saveAsFromMenu(Document *document);
    void tellIfSaved(bool saved);
    void rememberShownPage();
    void designLoadFailed(int index, const QString &reason);
    void showAgain();

    QPointer<BrowserView> m_design;
    AppPaths m_paths;
    CommonDialog *m_dialog;
    UserPrompts *m_prompts;
    QWidget *m_window;
    QString m_newPageName;
    QString m_currentFilePath;
    QString m_newPagePath;
    bool m_pageSaved = false;
    std::unique_ptr<ViewDialogs> m_viewDialogs;
    PreviewFollower *m_previewFollower;
    OverwriteCheck m_overwriteCheck;
    EditsGatherer m_gatherEdits;
    EditsKnown m_editsKnown;

    /// The last page the design view loaded whole, to go back to when the next load fails.
    struct ShownPage
    {
        QString file;
        QString currentFilePath;
        QString newPageName;
        QString newPagePath;
        bool saved = false;
    };
    std::optional<ShownPage> m_shown;
    /// What the design view is loading after a failed load, so that failing again ends.
    enum class FallBack { None, ToShownPage, ToNewPage };
    FallBack m_fallBack = FallBack::None;
};

} // namespace zarvela
