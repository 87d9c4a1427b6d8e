#pragma once

#include "mainwindow/commandids.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zarvela {

class BrowserView;
class CommonDialog;
class Document;
class FileCommands;
class FindWindow;

/// What the 42 toolbar commands do, by index: the file commands, the engine's editing
/// commands on the design page, the colour, bookmark and table dialogs and the find window.
/// Every command first brings the design view to the front (with the source's edits), then
/// acts on the design page.
class ToolbarCommands : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    /// `showDesign` brings the design view to the front; the dialogs open over `window`.
    ToolbarCommands(BrowserView *design, FileCommands *files, CommonDialog *colours,
                    Handler showDesign, QWidget *window);

    /// The command of toolbar button `index`; nothing but the design view brought to the
    /// front for an index without a button.
    void run(int index);
    void run(Command command);
    /// Has `command` run `handler` after the design view came to the front; for the windows
    /// that live in other parts of the program (page properties, replace, marquee).
    void setHandler(Command command, Handler handler);

    /// What the Delete key and a space do: the selection gives way to one space.
    void deleteSelection();

private:
    bool runOwn(Command command, Document *document);
    void runColorCommand(const QString &command);
    void insertBookmark();
    void insertTable();
    void showFindWindow();

    /// Undo and Redo asked for while one runs (its page call lets keys in) are gathered and
    /// run after it, consecutive ones of one way in one call: a burst of keys never queues
    /// calls that the window then waits for.
    void stepHistory(bool redo);
    struct HistoryRun
    {
        bool redo;
        int count;
    };
    QList<HistoryRun> m_history;
    bool m_historyRunning = false;

    QPointer<BrowserView> m_design;
    FileCommands *m_files;
    CommonDialog *m_colours;
    Handler m_showDesign;
    QWidget *m_window;
    QHash<Command, Handler> m_handlers;
    QPointer<FindWindow> m_findWindow;
};

} // namespace zarvela
