#pragma once

#include <QString>
#include <functional>

class QDateTime;
class QPrinter;
class QUrl;
class QWidget;

namespace zarvela {

/// What the main window asks or tells the user, and what it hands to the desktop. Tests
/// answer in its place.
class UserPrompts
{
public:
    enum SaveAnswer { Save, Discard, Cancel };
    enum DiskAnswer { KeepEdits, LoadFromDisk };
    enum RecoveryAnswer { Restore, DiscardRecovery, KeepForLater };

    virtual ~UserPrompts() = default;

    /// A plain message with the program's title and an OK button.
    virtual void inform(QWidget *parent, const QString &text);
    /// Whether to save the changes of `pageName` before they would be lost.
    virtual SaveAnswer askToSave(QWidget *parent, const QString &pageName);
    /// The page's file changed on disk and the page has no unsaved edits: whether to load it.
    virtual bool askToReload(QWidget *parent, const QString &pageName);
    /// The page's file changed on disk while the page has unsaved edits: which to keep.
    virtual DiskAnswer askKeepOrLoad(QWidget *parent, const QString &pageName);
    /// Whether a save may write over a file that another program changed since.
    virtual bool askToOverwriteNewer(QWidget *parent, const QString &pageName);
    /// A page left unsaved by a run that ended abnormally, last copied at `copied`.
    virtual RecoveryAnswer askToRestore(QWidget *parent, const QString &pageName,
                                        const QDateTime &copied);
    /// Opens an address in the desktop's web browser; false when the desktop has nothing to
    /// open it with. When the desktop's opener starts but fails, the window in front is told
    /// notOpenedInBrowser() once it ends.
    virtual bool openInBrowser(const QUrl &url);
    /// What the user is told when the browser could not be given `url`.
    static QString notOpenedInBrowser(const QUrl &url);
    /// Where to save the page; empty when the user cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &suggestion);
    /// The print dialog on `printer`; false when the user cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter *printer);
    /// The page set-up dialog on `printer`; false when the user cancelled.
    virtual bool setUpPage(QWidget *parent, QPrinter *printer);
    /// The print preview of the pages `paint` draws, until the user closes it.
    virtual void showPrintPreview(QWidget *parent, QPrinter *printer,
                                  const std::function<void(QPrinter *)> &paint);
};

} // namespace zarvela
