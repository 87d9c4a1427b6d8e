#pragma once

#include "app/apppaths.h"
#include "engine/element.h"
#include "mainwindow/commandids.h"
#include "mainwindow/pagefileservices.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace zarvela {

class AboutWindow;
class BrowserView;
class ClientArea;
class CommandRegistry;
class CommonDialog;
class DiskWatch;
class FileCommands;
class PageFileServices;
class FlatButton;
class FontSelectors;
class MainMenus;
class PageCheckCommand;
class ViewMarkupSync;
class PageDrops;
class PathBar;
class PropertyCommands;
class PropertyDialogs;
class RecentPages;
class RecoveryFiles;
class RecoveryOffer;
class SourceEditor;
class TableCommands;
class ToolbarCommands;
class ToolWindows;
class UserPrompts;
class ViewSwitcher;

/// The editor's main window. It composes the parts that do the work: the three stacked views
/// and their switch, the toolbar and its commands, the font selectors, the palette of form
/// controls, the menus built from the registered commands, the status line; and it lays them
/// out in twips as the window is resized or the palette folds away.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// `prompts` answers the window's questions (the desktop's message boxes when null).
    explicit MainWindow(const AppPaths &paths, UserPrompts *prompts = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Runs the window's load: a new page (or `startPath` when given), the source view, the
    /// selectors, the zoom entry; then shows the window and closes `splash`.
    void load(const QString &startPath = {}, QWidget *splash = nullptr);

    /// The command of toolbar button `index` ("BTToolBar1_<index>").
    void runToolbarCommand(int index);
    /// Brings view `index` to the front; a page that does not answer is told to the user.
    void selectView(int index);

    /// The design view (0) or the preview (2); the source view is sourceEditor().
    BrowserView *view(int index) const;
    SourceEditor *sourceEditor() const { return m_source; }
    /// "Z0" for the tab in front, "Z1" or nothing for the others.
    QString tabMark(int index) const;
    QColor tabColor(int index) const;
    FileCommands *fileCommands() const { return m_fileCommands; }
    CommonDialog *commonDialog() const { return m_commonDialog; }
    CommandRegistry *commands() const { return m_commands; }
    ToolbarCommands *toolbarCommands() const { return m_toolbarCommands; }
    ToolWindows *toolWindows() const { return m_toolWindows; }
    PageCheckCommand *pageCheck() const { return m_pageCheck; }
    PropertyDialogs *propertyDialogs() const;
    RecentPages *recentPages() const { return m_fileServices->recentPages(); }
    RecoveryFiles *recoveryFiles() const { return m_fileServices->recoveryFiles(); }
    RecoveryOffer *recoveryOffer() const { return m_fileServices->recoveryOffer(); }
    DiskWatch *diskWatch() const { return m_fileServices->diskWatch(); }
    PageDrops *pageDrops() const { return m_fileServices->pageDrops(); }

    /// Offers the pages that runs ended abnormally left unsaved, from the event loop; after
    /// load().
    void offerRecovery() { m_fileServices->offerRecovery(); }

    /// The page element the open property dialog works on.
    Element selectedElement() const;

    /// An entry of the "Edicion" menu by its index.
    void edicionMenu(int index);
    /// "Formato": the blocks of the selection made the kind `tag` names ("p", "h1" …).
    void formatBlock(const QString &tag);
    PathBar *pathBar() const { return m_pathBar; }
    MainMenus *menus() const { return m_menus; }

    /// A choice in the font size list: 0 "Normal", 1–7 the sizes.
    void chooseFontSize(int index);
    /// A choice in the font name list.
    void chooseFontName(const QString &name);

    /// A control's place in twips inside the client area, by its object name.
    QRect placeOf(const QString &objectName) const;
    /// The client area's size in twips.
    QSize clientTwips() const;
    bool paletteOpen() const;

public Q_SLOTS:
    void toggleSize();
    void showAbout();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void buildViews();
    void buildCommands();
    void buildPageCheck();
    /// A command of the toolbar, by what it does.
    void run(Command command);
    void documentComplete(int index);
    void downloadComplete(int index);
    void statusTextChange(int index, const QString &text);
    void titleChange(int index, const QString &title);
    void undo();
    void redo();
    /// Cut (0), copy (1) or paste (2) of "Edicion" on the view in front when that is not the
    /// design view; false when the command is the design page's.
    bool clipboardInFront(int index);
    void pageContextMenu(const Element &source, const QPoint &position,
                         const QString &misspelledWord, const QStringList &suggestions);
    void buildPathBar();

    // Where the property dialogs plug in, one point for each way of opening them.
    /// A click on palette button `index` ("BtnActiveX_<index>").
    void paletteClicked(int index);
    /// A double-click on the design page, on `source`.
    void pageDoubleClicked(const Element &source);
    /// "Edicion" › "Propiedades": the element of the page event in progress. False when no
    /// event is in progress (chosen from the menu bar); the page's properties open then.
    bool dispatchProperties();

    AppPaths m_paths;
    std::unique_ptr<UserPrompts> m_ownPrompts;
    UserPrompts *m_prompts;
    ClientArea *m_client = nullptr;
    QList<BrowserView *> m_views; // design and preview; none for the source
    QList<QWidget *> m_viewWidgets;
    SourceEditor *m_source = nullptr;
    std::unique_ptr<ViewMarkupSync> m_viewSync;
    ViewSwitcher *m_switcher = nullptr;
    QList<FlatButton *> m_tabs;
    CommonDialog *m_commonDialog = nullptr;
    FileCommands *m_fileCommands = nullptr;
    ToolbarCommands *m_toolbarCommands = nullptr;
    ToolWindows *m_toolWindows = nullptr;
    CommandRegistry *m_commands = nullptr;
    MainMenus *m_menus = nullptr;
    PathBar *m_pathBar = nullptr;
    FontSelectors *m_selectors = nullptr;
    PropertyCommands *m_properties = nullptr;
    TableCommands *m_tables = nullptr;
    PageFileServices *m_fileServices = nullptr;
    PageCheckCommand *m_pageCheck = nullptr;
    QPointer<AboutWindow> m_about;
};

} // namespace zarvela
