#pragma once

#include <QObject>

#include <functional>

class QMainWindow;

namespace zarvela {

class BrowserView;
class CommandRegistry;
class DiskWatch;
class FileCommands;
class PageDrops;
class RecentPages;
class RecoveryFiles;
class RecoveryOffer;
class UserPrompts;

/// The services the main window keeps around its page's file beside the file commands: the
/// recent pages of the "Archivo" menu, the recovery copies of unsaved work, the watch on the
/// page's file and the files dropped on the window.
class PageFileServices : public QObject
{
    Q_OBJECT

public:
    /// The recent entries are the registry's "recent_<n>" commands, listed at the end of the
    /// window's "Archivo" menu; `showDesign` brings the design view to the front.
    PageFileServices(QMainWindow *window, CommandRegistry &commands, BrowserView *design,
                     FileCommands *files, UserPrompts *prompts, std::function<void()> showDesign);

    /// Opens recent page `index`, or drops it from the list with a word when it is gone.
    void openRecent(int index);
    /// Offers the copies a run that ended abnormally left, once the window runs.
    void offerRecovery();
    /// The window closes cleanly: its recovery copy goes.
    void finish();

    RecentPages *recentPages() const { return m_recent; }
    RecoveryFiles *recoveryFiles() const { return m_recovery; }
    RecoveryOffer *recoveryOffer() const { return m_recoveryOffer; }
    DiskWatch *diskWatch() const { return m_diskWatch; }
    PageDrops *pageDrops() const { return m_drops; }

private:
    QMainWindow *m_window;
    FileCommands *m_files;
    UserPrompts *m_prompts;
    std::function<void()> m_showDesign;
    RecentPages *m_recent = nullptr;
    RecoveryFiles *m_recovery = nullptr;
    RecoveryOffer *m_recoveryOffer = nullptr;
    DiskWatch *m_diskWatch = nullptr;
    PageDrops *m_drops = nullptr;
};

} // namespace zarvela
