/*
 * Assembles the editor's window from separate parts and routes menu, toolbar, palette and page
 * events to the part that handles them. The constructor builds the commands, toolbar, views and
 * menus in an order where later parts receive pointers to earlier ones, while callbacks look
 * members up only when they fire. Editing commands generally bring the design view to the front
 * first, so that they act on the page itself. After construction, load() opens the first page and
 * shows the window, and closeEvent() settles unsaved changes before letting it go.
 */
#include "mainwindow/mainwindow.h"

#include "about/aboutwindow.h"
#include "app/colors.h"
#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/sourceeditor.h"
#include "dialogs/commondialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/clientarea.h"
#include "mainwindow/commandavailability.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/fontselectors.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/pagecheckcommand.h"
#include "mainwindow/pagefileservices.h"
#include "mainwindow/pathbar.h"
#include "mainwindow/propertycommands.h"
#include "mainwindow/recoveryfiles.h"
#include "mainwindow/spellingswitch.h"
#include "mainwindow/tablecommands.h"
#include "mainwindow/toolbarbuttons.h"
#include "mainwindow/toolbarcommands.h"
#include "mainwindow/toolwindows.h"
#include "mainwindow/userprompts.h"
#include "mainwindow/viewmarkupsync.h"
#include "mainwindow/viewswitcher.h"
#include "mainwindow/windowcommands.h"
#include "resources/resources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <optional>

namespace zarvela {

namespace {

// These values index m_views, m_viewWidgets and m_tabs. buildViews() fills those lists in a loop
// from 0 to 2, so the enum's order and the lists must stay in step.
constexpr int DesignView = int(ViewSwitcher::View::Design);
constexpr int SourceView = int(ViewSwitcher::View::Source);
constexpr int PreviewView = int(ViewSwitcher::View::Preview);
// "Archivo" › "Mapeado de imagenes".
constexpr int ImageMapEntry = 6;

} // namespace

// A caller's `prompts` is used but not owned, so it must outlive the window; with null the window
// makes its own. The initializers rely on m_ownPrompts being declared before m_prompts, because
// the second reads the first.
MainWindow::MainWindow(const AppPaths &paths, UserPrompts *prompts, QWidget *parent)
    : QMainWindow(parent)
    , m_paths(paths)
    , m_ownPrompts(prompts ? nullptr : std::make_unique<UserPrompts>())
    , m_prompts(prompts ? prompts : m_ownPrompts.get())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zarvela"));
    m_commonDialog = new CommonDialog(this);
    m_client = new ClientArea(this);
    setCentralWidget(m_client);
    buildCommands();
    buildToolbar();
    // The selectors are built before any view exists. That is why the document is looked up
    // through value(), which gives null on the still empty list, where plain indexing would be out
    // of range.
    m_selectors = new FontSelectors(
        m_client,
        [this] { return m_views.value(DesignView) ? m_views[DesignView]->document() : nullptr; },
        [this](QWidget *widget, const QRect &twips) { m_client->place(widget, twips); },
        [this] { selectView(DesignView); });
    buildViews();

    m_client->buildStatusLine();
    connect(m_client, &ClientArea::paletteClicked, this, &MainWindow::paletteClicked);

    // From here on the parts receive view pointers directly, so buildViews() must already have
    // run.
    m_fileCommands = new FileCommands(m_views[DesignView], m_views[PreviewView], m_paths,
                                      m_commonDialog, m_prompts, this);
    m_toolbarCommands = new ToolbarCommands(
        m_views[DesignView], m_fileCommands, m_commonDialog, [this] { selectView(DesignView); },
        this);
    m_menus = new MainMenus(menuBar(), *m_commands, m_views[DesignView]);
    // Needs m_menus, because the path bar's signal is connected to it. m_properties does not exist
    // yet, but the bar's handler reads it only when it is called.
    buildPathBar();
    new SpellingSwitch(m_commands->action(Command::Spelling), m_views[DesignView], this);
    const auto showDesign = [this] { selectView(DesignView); };
    m_fileServices = new PageFileServices(this, *m_commands, m_views[DesignView], m_fileCommands,
                                          m_prompts, showDesign);
    m_fileServices->recoveryFiles()->watchSource(m_source);
    // Tells the file commands whether the page is up to date with the source view. With another
    // view in front there is nothing to gather and the answer is true at once; otherwise the
    // answer is whether the switch to the design view succeeded.
    m_fileCommands->setEditsGatherer([this] {
        return m_switcher->front() != ViewSwitcher::View::Source || m_switcher->select(DesignView);
    });
    m_properties =
        new PropertyCommands(this, m_views[DesignView], m_commonDialog, m_prompts,
                             *m_toolbarCommands, showDesign, [this] { run(Command::InsertImage); });
    // Shares the dialogs that m_properties owns, so it can only be made after them.
    m_tables = new TableCommands(this, *m_commands, m_views[DesignView], m_properties->dialogs(),
                                 m_prompts, showDesign);
    m_toolWindows = new ToolWindows(m_views[DesignView], this);
    // The toolbar commands were built before the tool windows, so the handler for this one command
    // is attached once both exist.
    m_toolbarCommands->setHandler(Command::Replace, [this] {
        m_toolWindows->showReplace(toolbarIcon(toolbarIndex(Command::Replace)));
    });
    buildPageCheck();
    // The Document object is found as a child of the view instead of through document(), whose
    // result the rest of this class tests for null.
    auto *availability = new CommandAvailability(
        *m_commands, m_views[DesignView]->findChild<Document *>(), m_switcher, this);
    connect(m_views[DesignView], &BrowserView::commandKeyNotTaken, availability,
            &CommandAvailability::takeKey);
    // Layout sizes are in twips, 1440 to the inch. At 96 dots per inch that is 15 twips to a
    // pixel, so an outer size of 14910 by 9195 comes to 994 by 613 pixels.
    setMinimumSize(twipsToPixels(MainWindowLayout::MinimumSize.width()),
                   twipsToPixels(MainWindowLayout::MinimumSize.height()));
    resize(twipsToPixels(MainWindowLayout::OuterSize.width()),
           twipsToPixels(MainWindowLayout::OuterSize.height()));
}

// Defined here because the unique_ptr members point to types the header only declares, and
// deleting them needs the full types. These members are destroyed before the child objects, so a
// child holding such a pointer must not use it in its own destructor.
MainWindow::~MainWindow() = default;

// Runs first, before the parts it names exist. This works because each lambda captures only the
// window and reads the member when the command is triggered; triggering one before the constructor
// ends would meet a null pointer.
void MainWindow::buildCommands()
{
    m_commands = new CommandRegistry(this);
    CommandTargets targets;
    targets.toolbar = [this](int index) { runToolbarCommand(index); };
    targets.archivo = [this](int index) {
        selectView(DesignView);
        if (index == ImageMapEntry)
            m_toolWindows->showImageMap();
        else
            m_fileCommands->archivoMenu(index);
    };
    targets.edicion = [this](int index) { edicionMenu(index); };
    targets.zoom = [this](int level) { m_menus->setZoom(level); };
    targets.zoomStep = [this](int step) { m_menus->zoomStep(step); };
    targets.view = [this](int index) { selectView(index); };
    targets.undo = [this] { undo(); };
    targets.redo = [this] { redo(); };
    targets.about = [this] { showAbout(); };
    // Goes through closeEvent(), so quitting by command settles unsaved changes just as closing
    // the window does.
    targets.quit = [this] { close(); };
    targets.recent = [this](int index) { m_fileServices->openRecent(index); };
    targets.format = [this](const QString &tag) { formatBlock(tag); };
    targets.checkPage = [this] { m_pageCheck->run(); };
    registerWindowCommands(*m_commands, targets);
}

void MainWindow::buildPageCheck()
{
    PageCheckCommand::Hooks hooks;
    // Calls the switcher directly because the check needs to know whether the switch succeeded,
    // which MainWindow::selectView() does not return.
    hooks.selectView = [this](int index) { return m_switcher->select(index); };
    hooks.sourceInFront = [this] { return m_switcher->front() == ViewSwitcher::View::Source; };
    hooks.openProperties = [this](const Element &element) { m_properties->dispatch(element); };
    hooks.inform = [this](const QString &message) { m_prompts->inform(this, message); };
    m_pageCheck = new PageCheckCommand(this, m_views[DesignView], m_source, std::move(hooks));
}

PropertyDialogs *MainWindow::propertyDialogs() const
{
    return m_properties->dialogs();
}

// A button does no work of its own: it triggers the action registered for its index, so a click
// and a menu entry for the same command take the same path.
void MainWindow::buildToolbar()
{
    for (int i = 0; i < MainWindowLayout::ToolbarButtonCount; ++i) {
        QAction *action = m_commands->action(toolbarCommand(i));
        QWidget *button = ToolbarButtons::create(i, m_client, [action] { action->trigger(); });
        // The signal reports a change of any property, so the enabled state is simply read again
        // each time. With the button as context object, the connection ends when the button is
        // deleted.
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        const QPoint corner = MainWindowLayout::toolbarButtonPlace(i);
        m_client->place(button, QRect(corner, QSize(MainWindowLayout::ToolbarButtonSize,
                                                    MainWindowLayout::ToolbarButtonSize)));
    }
}

// Creates tabs, palette and views, then the switcher that ties them together. m_views and
// m_viewWidgets each gain one entry on every pass, which keeps a view's index the same in both.
void MainWindow::buildViews()
{
    for (int i = 0; i < 3; ++i) {
        auto *tab = new FlatButton(ViewSwitcher::tabCaption(i), m_client);
        // The name is also the key under which the layout finds the tab's place, so it has to be
        // set before placeOf() is asked.
        tab->setObjectName(QStringLiteral("BtnTab_%1").arg(i));
        m_client->place(tab, placeOf(tab->objectName()));
        connect(tab, &FlatButton::clicked, this, [this, i] { selectView(i); });
        m_tabs.append(tab);
    }
    m_client->buildPalette();
    const char *const names[] = {"Diseño", "Código HTML", "Vista previa"};
    for (int i = 0; i < 3; ++i) {
        if (i == SourceView) {
            // The page's markup is edited as text in an editor of its own.
            m_source = new SourceEditor(m_client);
            m_source->setObjectName(QStringLiteral("WebBrowser1_1"));
            m_source->setAccessibleName(QString::fromUtf8(names[i]));
            // The empty slot keeps the preview at index 2. Without it the preview would land at
            // index 1 and m_views[PreviewView] would run past the end; in return, loops over
            // m_views must skip null.
            m_views.append(nullptr);
            m_viewWidgets.append(m_source);
            continue;
        }
        auto *view = new BrowserView(i, m_client,
                                     i == DesignView ? BrowserView::Spelling::Checkable
                                                     : BrowserView::Spelling::Unchecked);
        view->setObjectName(QStringLiteral("WebBrowser1_%1").arg(i));
        view->setAccessibleName(QString::fromUtf8(names[i]));
        // Scripts of the page run only in the preview, so they cannot alter the page while it is
        // being edited.
        view->setPageScriptsAllowed(i == PreviewView);
        connect(view, &BrowserView::documentComplete, this, &MainWindow::documentComplete);
        connect(view, &BrowserView::downloadComplete, this, &MainWindow::downloadComplete);
        connect(view, &BrowserView::statusTextChange, this, &MainWindow::statusTextChange);
        connect(view, &BrowserView::titleChange, this, &MainWindow::titleChange);
        m_views.append(view);
        m_viewWidgets.append(view);
    }
    // The keys the menus show reach their commands from the pages too.
    for (BrowserView *view : qAsConst(m_views)) {
        if (view)
            view->setCommandKeys(m_commands->keys());
    }
    m_client->remember(m_views[DesignView], QRect(2160, 1680, 0, 0));
    m_client->setViews(m_viewWidgets);
    // The window owns the sync object and the switcher gets a bare pointer to it, so it must be
    // made first and kept as long as the switcher is used.
    m_viewSync =
        std::make_unique<ViewMarkupSync>(m_views[DesignView], m_source, m_views[PreviewView]);
    m_switcher = new ViewSwitcher(m_viewSync.get(), m_tabs, m_viewWidgets, this);
    // The one place where a failed switch is reported to the user; callers of select() need not
    // show a message themselves.
    connect(m_switcher, &ViewSwitcher::switchFailed, this,
            [this](const QString &message) { m_prompts->inform(this, message); });
    // The design document's events, whichever page it shows.
    Document *design = m_views[DesignView]->findChild<Document *>();
    connect(design, &Document::contextMenu, this, &MainWindow::pageContextMenu);
    connect(design, &Document::doubleClick, this, &MainWindow::pageDoubleClicked);
}

void MainWindow::buildPathBar()
{
    m_pathBar = new PathBar(m_views[DesignView], m_client);
    m_pathBar->setPropertiesHandler([this](const Element &element) {
        selectView(DesignView);
        m_properties->dispatch(element);
    });
    m_pathBar->setMessageHandler([this](const QString &message) {
        m_prompts->inform(this, message);
        m_views[DesignView]->setFocus();
    });
    connect(m_pathBar, &PathBar::blockChanged, m_menus, &MainMenus::tickFormat);
    m_client->setPathBar(m_pathBar);
}

QRect MainWindow::placeOf(const QString &objectName) const
{
    return m_client->placeOf(objectName);
}

QSize MainWindow::clientTwips() const
{
    return m_client->sizeInTwips();
}

bool MainWindow::paletteOpen() const
{
    return m_client->paletteOpen();
}

// Gives null for an index out of range and also for the source view, whose slot is empty.
BrowserView *MainWindow::view(int index) const
{
    return m_views.value(index);
}

QString MainWindow::tabMark(int index) const
{
    return m_switcher->tabMark(index);
}

// An index outside the tabs gives an invalid QColor, which callers can recognize with isValid().
QColor MainWindow::tabColor(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs[index]->backColor() : QColor();
}

Element MainWindow::selectedElement() const
{
    return propertyDialogs()->selectedElement();
}

// Prepares everything while the window is still hidden, then shows it and closes the splash last,
// so that one of the two is on screen throughout. A null `splash` is allowed.
void MainWindow::load(const QString &startPath, QWidget *splash)
{
    m_commonDialog->setFlags(3);
    if (startPath.isEmpty()) {
        run(Command::NewPage);
    } else {
        selectView(DesignView);
        m_fileCommands->openAtStart(startPath);
        if (Document *document = m_views[DesignView]->document())
            document->setDesignMode(QStringLiteral("On"));
    }
    m_source->setText(QString());
    // Pending events are handled between the steps, so the page can go on loading while the rest
    // is prepared.
    QApplication::processEvents();

    m_client->preparePalette();
    QApplication::processEvents();

    m_selectors->prepare();
    m_menus->tickZoomEntry();

    // Puts the window's middle on the middle of the usable screen area. For an area of 1920 by
    // 1040 at the origin and a window of 994 by 613, the centers are (959, 519) and (496, 306), so
    // the window moves to (463, 213). With no screen it stays where it is.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The splash is seen for its moment first; the page has been loading behind it.
    if (auto *about = qobject_cast<AboutWindow *>(splash))
        about->holdUntilSeen();
    show();
    activateWindow();
    m_views[DesignView]->setFocus();
    if (splash)
        splash->close();
}

void MainWindow::runToolbarCommand(int index)
{
    m_toolbarCommands->run(index);
}

void MainWindow::run(Command command)
{
    m_toolbarCommands->run(command);
}

// The result is dropped on purpose of simplicity for commands; where success matters,
// m_switcher->select() is called directly.
void MainWindow::selectView(int index)
{
    m_switcher->select(index);
}

void MainWindow::undo()
{
    // The source view keeps a history of its own while it is in front.
    if (m_switcher->front() == ViewSwitcher::View::Source)
        m_source->undo();
    else
        run(Command::DesignUndo);
}

void MainWindow::redo()
{
    if (m_switcher->front() == ViewSwitcher::View::Source)
        m_source->redo();
    else
        run(Command::DesignRedo);
}

// Entry 1 shows the two paths: with the source view in front its own text is copied and nothing
// else happens, while with the design view in front the call falls through to DesignCopy.
void MainWindow::edicionMenu(int index)
{
    // Has to come before the switch below, which would change the view in front and send every
    // cut, copy and paste to the design page.
    if (index >= 0 && index <= 2 && clipboardInFront(index))
        return;
    selectView(DesignView);
    // Entries 0–4 are the design page's commands of the toolbar (3 is a separator).
    static const std::optional<Command> designCommandOf[] = {Command::DesignCut,
                                                             Command::DesignCopy,
                                                             Command::DesignPaste,
                                                             {},
                                                             Command::DesignSelectAll};
    // The bounds test precedes the lookup, and an empty slot counts as no command. Entry 3
    // therefore matches no branch and does nothing. Entry 7 tries the element of the current page
    // event and opens the page's properties only when that was not dispatched.
    if (index >= 0 && index < int(std::size(designCommandOf)) && designCommandOf[index])
        run(*designCommandOf[index]);
    else if (index == 5)
        m_toolbarCommands->deleteSelection();
    else if (index == 7 && !dispatchProperties())
        run(Command::PageProperties);
}

void MainWindow::formatBlock(const QString &tag)
{
    selectView(DesignView);
    Document *document = m_views[DesignView]->document();
    if (!document)
        return;
    // A failure is told to the user, after which focus goes back to the page so typing can
    // continue.
    const Result<Element> done = document->execCommand(QStringLiteral("FormatBlock"), false, tag);
    if (!done) {
        m_prompts->inform(
            this,
            QStringLiteral("No se ha podido cambiar el formato del párrafo: %1").arg(done.error()));
        m_views[DesignView]->setFocus();
    }
    // The tick follows the page, also where nothing changed.
    m_pathBar->refresh();
}

// Expects an index from 0 to 2, which edicionMenu() checks: in the source view anything other than
// 0 or 1 is taken as paste.
bool MainWindow::clipboardInFront(int index)
{
    // The source view cuts, copies and pastes its own text, as its keys do; the preview only
    // gives a copy of what is selected in it.
    switch (m_switcher->front()) {
    case ViewSwitcher::View::Source:
        if (index == 0)
            m_source->cut();
        else if (index == 1)
            m_source->copy();
        else
            m_source->paste();
        return true;
    case ViewSwitcher::View::Preview:
        // Cut and paste cannot act on the preview. Returning false makes edicionMenu() switch to
        // the design view and run the command there.
        if (index != 1)
            return false;
        m_views[PreviewView]->triggerPageAction(QWebEnginePage::Copy);
        return true;
    default:
        return false;
    }
}

void MainWindow::chooseFontSize(int index)
{
    m_selectors->chooseFontSize(index);
}

void MainWindow::chooseFontName(const QString &name)
{
    m_selectors->chooseFontName(name);
}

void MainWindow::paletteClicked(int index)
{
    m_properties->paletteClicked(index);
}

void MainWindow::pageDoubleClicked(const Element &source)
{
    m_properties->dispatch(source);
}

// A missing document and a missing event source both end as a failed result, whose text is never
// shown. The dispatch runs only when an element was found, and its own answer is passed on.
bool MainWindow::dispatchProperties()
{
    Document *document = m_views[DesignView]->document();
    const Result<Element> source =
        document ? document->eventSourceElement() : Result<Element>::failure(QString());
    return source && m_properties->dispatch(*source);
}

void MainWindow::pageContextMenu(const Element &source, const QPoint &position,
                                 const QString &misspelledWord, const QStringList &suggestions)
{
    // Stored before the menu opens, so an entry chosen from it finds the element that was clicked.
    propertyDialogs()->setSelectedElement(source);
    const QPoint at = m_views[DesignView]->mapToGlobal(position);
    // Owns whichever menu is built below. exec() returns only once the menu has closed, so
    // deleting it at the end of this function is in time.
    std::unique_ptr<QMenu> menu;
    if (misspelledWord.isEmpty()) {
        // The page's entries, and in a table what can be done to it after them.
        menu = std::make_unique<QMenu>(this);
        menu->setObjectName(QStringLiteral("MnuPagina"));
        menu->setStyleSheet(menuBar()->styleSheet());
        menu->setFont(m_menus->editMenu()->font());
        menu->setToolTipsVisible(true);
        // The actions are shared with the page menu, not moved: QMenu takes no ownership here, so
        // they survive this menu. Using a separate menu also lets table entries be added without
        // changing the page menu.
        menu->addActions(m_menus->pageMenu()->actions());
    } else {
        // The returned menu now belongs to this function. The callback fetches the document again
        // when a word is chosen instead of keeping the pointer from when the menu was built.
        menu.reset(m_menus->correctionsMenu(suggestions, [this](const QString &word) {
            Document *document = m_views[DesignView]->document();
            const Status replaced = document ? document->replaceMisspelledWord(word)
                                             : Status::failure(QStringLiteral("No hay ninguna "
                                                                              "página cargada."));
            if (!replaced)
                m_prompts->inform(this, replaced.error());
        }));
    }
    m_tables->offer(menu.get(), source);
    menu->exec(at);
}

void MainWindow::toggleSize()
{
    m_client->togglePalette();
}

// Also called for the preview, hence the test on the index. An absent design document ends it at
// once.
void MainWindow::documentComplete(int index)
{
    Document *document = m_views[DesignView]->document();
    if (!document)
        return;
    // A page that has just come into the design view takes typing at once, while that view
    // is the one in front.
    if (index == DesignView && m_views[DesignView]->isVisible() &&
        m_switcher->front() == ViewSwitcher::View::Design) {
        QWidget *focus = QApplication::focusWidget();
        // Focus is taken only when nothing else is using it: no focus widget, the window itself, a
        // hidden widget, or one directly inside a view. Someone typing in a visible dialog field
        // keeps the focus there.
        if (!focus || focus == this || !focus->isVisible() ||
            m_viewWidgets.contains(focus->parentWidget())) {
            m_views[DesignView]->setFocus();
            if (const Result<Element> body = document->body())
                document->placeCaret(*body, true);
        }
    }
}

// Either view's signal leads here, but what counts is the design document: when its design mode is
// "Off" it is not being edited, so the preview comes to the front.
void MainWindow::downloadComplete(int)
{
    Document *document = m_views[DesignView]->document();
    if (document && document->designMode() == QLatin1String("Off"))
        selectView(PreviewView);
}

// Status texts from the preview are ignored, so the line reflects the design page alone.
void MainWindow::statusTextChange(int index, const QString &text)
{
    if (index != DesignView)
        return;
    m_client->setStatusText(text);
}

void MainWindow::titleChange(int index, const QString &title)
{
    if (index != DesignView)
        return;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zarvela") : title);
}

void MainWindow::showAbout()
{
    // m_about is a QPointer, so it turns null by itself if the about window is deleted.
    m_about = AboutWindow::showSingle(this, m_paths);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Edits still in the source view count as the page's.
    selectView(DesignView);
    // The services are finished only once the changes are settled. Otherwise the event is ignored,
    // the window stays open and the services keep working.
    if (m_fileCommands->settleUnsavedChanges()) {
        m_fileServices->finish();
        event->accept();
    } else
        event->ignore();
}

} // namespace zarvela
