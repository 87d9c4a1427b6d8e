/*
 * Fills the menu bar and the page's context menu from lists of command ids, whose actions come
 * from the CommandRegistry, and keeps the ticks of the zoom and format entries. Zoom requests go
 * to the design view through execWB, and the current level is read back from there rather than
 * stored here. The format tick is set from outside through tickFormat. The constructor styles the
 * bar last, once its menus exist; correctionsMenu makes a fresh menu for each call and borrows the
 * page menu's entries.
 */
#include "mainwindow/mainmenus.h"

#include "app/colors.h"
#include "engine/browserview.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/recentpages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace zarvela {

namespace {

// One level for each entry from Zoom50 to Zoom150, so the valid levels are 0 to 4.
constexpr int ZoomLevels = 5;
// The level of Zoom100, third of the zoom entries counted from 0.
constexpr int NormalZoom = 2;
constexpr int SuggestionsShown = 5;

QString menuColor(int colorNumber)
{
    return Colors::colorToHtml(colorNumber);
}

} // namespace

MainMenus::MainMenus(QMenuBar *bar, const CommandRegistry &registry, BrowserView *design)
    : QObject(bar)
    , m_design(design)
{
    const QString separator = QStringLiteral("-");
    // The commands' ids, with nothing for a separator.
    const auto ids = [separator](std::initializer_list<std::optional<Command>> commands) {
        // An empty element, written {} in the lists below, becomes the separator's "-".
        QStringList list;
        for (const std::optional<Command> &command : commands)
            list << (command ? commandId(*command) : separator);
        return list;
    };
    // Reserves one id for each possible recent page, "recent_0" up to MaximumCount - 1, between
    // the last fixed group and Quit.
    QStringList recent;
    for (int i = 0; i < RecentPages::MaximumCount; ++i)
        recent << QStringLiteral("recent_%1").arg(i);
    // The recent pages' places show only once pages fill them.
    addMenu(bar, QStringLiteral("&Archivo"), QStringLiteral("MnuArchivo"), registry,
            ids({Command::NewPage,
                 Command::Open,
                 Command::Save,
                 {},
                 Command::SaveAs,
                 {},
                 Command::PageSetup,
                 Command::MenuPrintPreview,
                 Command::PrintWithDialog,
                 {},
                 Command::ImageMap,
                 {}}) +
                recent + ids({{}, Command::Quit}));
    // Kept in a variable, as is formatEntries, because the page's context menu is filled from the
    // same lists and so follows a change made here.
    const QStringList editEntries = ids({Command::Undo,
                                         Command::Redo,
                                         {},
                                         Command::Cut,
                                         Command::Copy,
                                         Command::Paste,
                                         {},
                                         Command::SelectAll,
                                         Command::Delete,
                                         {},
                                         Command::Properties,
                                         {},
                                         Command::Bold,
                                         Command::Italic,
                                         Command::Underline,
                                         Command::Link,
                                         {},
                                         Command::Find,
                                         Command::Replace,
                                         {},
                                         Command::Spelling});
    const QStringList formatEntries = ids({Command::FormatParagraph,
                                           {},
                                           Command::FormatHeading1,
                                           Command::FormatHeading2,
                                           Command::FormatHeading3,
                                           Command::FormatHeading4,
                                           Command::FormatHeading5,
                                           Command::FormatHeading6,
                                           {},
                                           Command::FormatPreformatted,
                                           Command::FormatQuote,
                                           Command::FormatAddress});
    m_editMenu = addMenu(bar, QStringLiteral("&Edicion"), QStringLiteral("MnuEdicion"), registry,
                         editEntries);
    // The spelling entry's tooltip says why it is disabled when it is.
    m_editMenu->setToolTipsVisible(true);
    addMenu(bar, QStringLiteral("&Formato"), QStringLiteral("MnuFormato"), registry, formatEntries);
    // A child of the bar but not added to it: it gets no title there, yet style() finds it among
    // the bar's children and gives it the same look.
    m_pageMenu = new QMenu(bar);
    m_pageMenu->setObjectName(QStringLiteral("MnuPagina"));
    m_pageMenu->setToolTipsVisible(true);
    registry.fill(m_pageMenu, editEntries + QStringList{separator} + formatEntries);
    addMenu(bar, QStringLiteral("&Ver"), QStringLiteral("MnuVer"), registry,
            ids({Command::Zoom50,
                 Command::Zoom75,
                 Command::Zoom100,
                 Command::Zoom125,
                 Command::Zoom150,
                 {},
                 Command::ZoomIn,
                 Command::ZoomOut,
                 Command::ZoomReset,
                 {},
                 Command::DesignView,
                 Command::SourceView,
                 Command::PreviewView,
                 Command::BrowserPreview,
                 {},
                 Command::CheckPage}));
    addMenu(bar, QStringLiteral("A&yuda"), QStringLiteral("MnuAyuda"), registry,
            ids({Command::About}));

    m_zoomEntries = new QActionGroup(this);
    m_zoomEntries->setExclusive(true);
    for (int i = 0; i < ZoomLevels; ++i) {
        // Counts on the five zoom commands being consecutive in Command, from 50 to 150: i = 2 has
        // to give Zoom100. The registry must already hold their actions. The order of adding
        // matters too, since setZoom and tickZoomEntry use the level as an index into the group.
        QAction *entry = registry.action(Command(int(Command::Zoom50) + i));
        entry->setCheckable(true);
        m_zoomEntries->addAction(entry);
    }
    // A click on the ticked entry makes its kind again; the tick follows the page, not the
    // click (see tickFormat).
    m_formatEntries = new QActionGroup(this);
    // Lets the group stand with no tick at all, as when the page's block is of a kind the menu
    // does not list.
    m_formatEntries->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const QString &name : formatEntries) {
        // The list holds separators as well as commands; an id that yields no action is passed
        // over.
        if (QAction *entry = registry.action(name)) {
            entry->setCheckable(true);
            m_formatEntries->addAction(entry);
        }
    }
    // Has to come after the menus are made, as it sets the font only on those it finds.
    style(bar);
}

// Compares `block` exactly with each entry's data: "h2" ticks the entry whose data is "h2" and
// clears the others. The test for an empty block is needed because an entry without data reads as
// an empty string and would otherwise match.
void MainMenus::tickFormat(const QString &block)
{
    for (QAction *entry : m_formatEntries->actions())
        entry->setChecked(!block.isEmpty() && entry->data().toString() == block);
}

QString MainMenus::tickedFormat() const
{
    const QAction *ticked = m_formatEntries->checkedAction();
    return ticked ? ticked->data().toString() : QString();
}

QMenu *MainMenus::addMenu(QMenuBar *bar, const QString &title, const QString &name,
                          const CommandRegistry &registry, const QStringList &entries)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(name);
    registry.fill(menu, entries);
    return menu;
}

// The new menu belongs to the bar until the caller deletes it. Deleting it leaves the page menu's
// entries alone, since addActions shares actions without taking ownership.
QMenu *MainMenus::correctionsMenu(const QStringList &suggestions,
                                  const std::function<void(const QString &)> &replace)
{
    // A child of the bar, so that it looks as the bar's menus do.
    auto *menu = new QMenu(m_editMenu->parentWidget());
    menu->setObjectName(QStringLiteral("pageMenu"));
    // Set here because style() ran before this menu existed; the style sheet reaches it through
    // its parent.
    menu->setFont(m_editMenu->font());
    menu->setToolTipsVisible(true);
    for (const QString &suggestion : suggestions.mid(0, SuggestionsShown)) {
        QString text = suggestion;
        // A single & would mark a shortcut letter and vanish from the text, so "R&D" is added as
        // "R&&D". The lambda holds copies of the callback and of the unchanged suggestion, so
        // `replace` gets the word without doubled signs.
        menu->addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")), menu,
                        [replace, suggestion] { replace(suggestion); });
    }
    if (suggestions.isEmpty())
        menu->addAction(QStringLiteral("(no hay sugerencias)"))->setEnabled(false);
    menu->addSeparator();
    menu->addActions(m_pageMenu->actions());
    return menu;
}

void MainMenus::setZoom(int level)
{
    if (m_design)
        m_design->execWB(BrowserView::ZoomCommand, BrowserView::DontPromptUser, level);
    // The level is the entry's place in the group. value() gives null for a level outside it, and
    // the tick then stays where it was; otherwise the exclusive group clears the previous tick.
    if (QAction *entry = m_zoomEntries->actions().value(level))
        entry->setChecked(true);
}

int MainMenus::zoomLevel() const
{
    // Stays invalid when the view is gone or gives no level back, which is what turns into -1
    // below.
    QVariant level;
    if (m_design)
        m_design->execWB(BrowserView::ZoomCommand, BrowserView::DontPromptUser, {}, &level);
    return level.isValid() ? level.toInt() : -1;
}

// Steps from the level the view reports, not from the ticked entry. At level 4 a step of +1 gives
// 5, which is held to 4; at level 0 a step of -1 stays at 0. An unreadable level goes to
// NormalZoom, whatever the step.
void MainMenus::zoomStep(int step)
{
    const int level = zoomLevel();
    if (step == 0 || level < 0)
        setZoom(NormalZoom);
    else
        setZoom(qBound(0, level + step, ZoomLevels - 1));
}

void MainMenus::tickZoomEntry()
{
    // For an unreadable level, -1 matches no entry and the present tick stays.
    if (QAction *entry = m_zoomEntries->actions().value(zoomLevel()))
        entry->setChecked(true);
}

void MainMenus::style(QMenuBar *bar)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    bar->setFont(font);
    // The order of the rules matters: :disabled follows :selected with equal weight, so a disabled
    // entry under the pointer keeps its disabled look. The transparent border on plain entries
    // takes the room of the selected one's border, so the text does not shift. The disabled text
    // colour is read from the palette once, when this runs.
    const QString sheet =
        QStringLiteral(
            "QMenuBar { background: %1; }"
            "QMenuBar::item:selected { background: %2; border: 1px solid %3;"
            " color: %4; }"
            "QMenu { background: %5; border: 1px solid %6; color: %7; }"
            // Room after the keys: the longest, "Control+Mayúsculas+S", ran into the edge.
            "QMenu::item { border: 1px solid transparent; padding: 0px 16px 0px 0px;"
            " min-height: 19px; }"
            "QMenu::item:selected { background: %2; border: 1px solid %3; color: %4; }"
            // A disabled entry's text in the desktop's grey, or it reads as any other.
            "QMenu::item:disabled { background: %8; border: 1px solid palette(mid); color: %9; }"
            "QMenu::separator { height: 1px; background: palette(mid); margin: 2px 4px; }")
            .arg(menuColor(14215660), menuColor(14073525), menuColor(7021576), menuColor(16646297),
                 menuColor(16777215), menuColor(6956042), menuColor(0), menuColor(15660791),
                 QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).name());
    bar->setStyleSheet(sheet);
    // Menus are windows of their own, to which the bar's font does not pass down, so each one is
    // given it directly.
    const QList<QMenu *> menus = bar->findChildren<QMenu *>();
    for (QMenu *menu : menus)
        menu->setFont(font);
}

} // namespace zarvela
