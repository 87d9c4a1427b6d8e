#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QActionGroup;
class QMenu;
class QMenuBar;

namespace zarvela {

class BrowserView;
class CommandRegistry;

/// The menu bar, built from the window's registered commands in the menus' order, in the
/// window's flat menu look; and the zoom levels of "Ver", of which exactly the current one
/// is ticked.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    MainMenus(QMenuBar *bar, const CommandRegistry &registry, BrowserView *design);

    /// "Edicion".
    QMenu *editMenu() const { return m_editMenu; }
    /// The page's context menu: the entries of "Edicion", then those of "Formato".
    QMenu *pageMenu() const { return m_pageMenu; }

    /// Ticks the entry of "Formato" for a block of kind `block` ("p", "h1" …); none for an
    /// empty or other kind.
    void tickFormat(const QString &block);
    /// The ticked entry's kind, empty when none is ticked.
    QString tickedFormat() const;
    /// The page's context menu on a misspelt word: its first corrections (`replace` gets the
    /// one chosen), then the entries of the page's menu. The caller deletes it.
    QMenu *correctionsMenu(const QStringList &suggestions,
                           const std::function<void(const QString &)> &replace);

    /// Sets the design view's zoom level 0–4 and ticks its entry; a refused level still moves
    /// the tick.
    void setZoom(int level);
    /// One level up (+1) or down (−1) from the current one, within 0–4; 0 is back to 100 %.
    void zoomStep(int step);
    /// Ticks the entry of the design view's current level, when it can be read.
    void tickZoomEntry();

private:
    QMenu *addMenu(QMenuBar *bar, const QString &title, const QString &name,
                   const CommandRegistry &registry, const QStringList &entries);
    /// The design view's level, −1 when it cannot be read.
    int zoomLevel() const;
    void style(QMenuBar *bar);

    QPointer<BrowserView> m_design;
    QMenu *m_editMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
    QActionGroup *m_zoomEntries = nullptr;
    QActionGroup *m_formatEntries = nullptr;
};

} // namespace zarvela
