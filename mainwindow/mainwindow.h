#pragma once

#include "app/apppaths.h"
#include "engine/element.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;

namespace zarvela {

class AboutWindow;
class BrowserView;
class CommonDialog;
class Document;
class FileCommands;
class FindWindow;
class FlatButton;
class FontList;
class SeparatorLine;
class SourceEditor;
class TextField;
class UserPrompts;

/// The editor's main window: the three stacked views, the toolbar, the font selectors, the
/// palette of form controls, the view tabs, the status line and the menus.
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

    void runToolbarCommand(int index);
    /// Brings view `index` to the front.
    void selectView(int index);

    /// The design view (0) or the preview (2); the source view is sourceEditor().
    BrowserView *view(int index) const;
    SourceEditor *sourceEditor() const { return m_source; }
    /// "Z0" for the tab in front, "Z1" or nothing for the others.
    QString tabMark(int index) const;
    QColor tabColor(int index) const;
    FileCommands *fileCommands() const { return m_fileCommands; }
    CommonDialog *commonDialog() const { return m_commonDialog; }

    /// The page element the open property dialog works on.
    Element selectedElement() const { return m_selectedElement; }

    /// An entry of the "Edicion" menu by its index.
    void edicionMenu(int index);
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
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildToolbar();
    void buildSelectors();
    void buildPalette();
    void buildViews();
    void buildMenus();
    void styleMenus();
    void place(QWidget *widget, const QRect &twips);
    void layoutClientArea();
    void documentComplete(int index);
    void downloadComplete(int index);
    void statusTextChange(int index, const QString &text);
    void titleChange(int index, const QString &title);
    void tickZoomEntry();
    bool copyForView(int index);
    bool sourceFromDesign(Document *design);
    bool designFromSource(Document *design);
    void runColorCommand(const QString &command);
    void showFindWindow();
    void insertBookmark();
    void insertTable();
    void pageContextMenu(const Element &source, const QPoint &position);
    bool dispatchProperties();
    void deleteSelection();

    AppPaths m_paths;
    std::unique_ptr<UserPrompts> m_ownPrompts;
    UserPrompts *m_prompts;
    QWidget *m_client = nullptr;
    QList<BrowserView *> m_views; // design and preview; none for the source
    QList<QWidget *> m_viewWidgets;
    SourceEditor *m_source = nullptr;
    QStringList m_tabMarks{QStringLiteral("Z0"), QString(), QString()};
    QList<QWidget *> m_toolbarButtons;
    QList<FlatButton *> m_tabs;
    QList<FlatButton *> m_paletteButtons;
    QWidget *m_palette = nullptr;
    FlatButton *m_sizeButton = nullptr;
    QLabel *m_status = nullptr;
    TextField *m_fontName = nullptr;
    TextField *m_fontSize = nullptr;
    QList<SeparatorLine *> m_lines;
    CommonDialog *m_commonDialog = nullptr;
    FileCommands *m_fileCommands = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QComboBox *m_sizeList = nullptr;
    FontList *m_fontList = nullptr;
    QPointer<FindWindow> m_findWindow;
    Element m_selectedElement;
    QActionGroup *m_zoomEntries = nullptr;
    QPointer<AboutWindow> m_about;
    QHash<QWidget *, QRect> m_places;
};

} // namespace zarvela
