/*
 * Turns a toolbar index or a command into an action on the design page. A command is tried against
 * the handlers registered from outside, then the cases built in here, then the table of plain
 * engine commands; the first that takes it ends the search. The design view is brought to the
 * front before that, and the document is looked up afterwards. Undo and Redo go through a queue,
 * because a new request can arrive while one is still running.
 */
#include "mainwindow/toolbarcommands.h"

#include "app/colors.h"
#include "dialogs/commondialog.h"
#include "dialogs/find/bookmarkdialog.h"
#include "dialogs/find/findwindow.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/inserttabledialog.h"
#include "mainwindow/toolbarbuttons.h"
#include "resources/resources.h"

namespace zarvela {

ToolbarCommands::ToolbarCommands(BrowserView *design, FileCommands *files, CommonDialog *colours,
                                 Handler showDesign, QWidget *window)
    : QObject(window)
    , m_design(design)
    , m_files(files)
    , m_colours(colours)
    , m_showDesign(std::move(showDesign))
    , m_window(window)
{
}

// A handler takes precedence over the built-in action of its command, and a second one for the
// same command replaces the first.
void ToolbarCommands::setHandler(Command command, Handler handler)
{
    m_handlers.insert(command, std::move(handler));
}

void ToolbarCommands::run(int index)
{
    if (index >= 0 && index < ToolbarCommandCount)
        run(toolbarCommand(index));
    else
        m_showDesign();
}

void ToolbarCommands::run(Command command)
{
    m_showDesign();
    // Copied out of the hash, so the handler stays whole even if setHandler replaces it while it
    // runs.
    if (const Handler handler = m_handlers.value(command)) {
        handler();
        return;
    }
    Document *document = m_design ? m_design->document() : nullptr;
    if (runOwn(command, document))
        return;
    const QString engineCommand = ToolbarButtons::plainEngineCommand(command);
    if (document && !engineCommand.isEmpty())
        document->execCommand(engineCommand, false, ToolbarButtons::plainEngineValue(command));
}

// Returns true when the command belongs here, even if there was no document to act on, so that run
// does not go on to the plain table.
bool ToolbarCommands::runOwn(Command command, Document *document)
{
    switch (command) {
    case Command::NewPage:
        m_files->newPage();
        return true;
    case Command::Open:
        m_files->open();
        return true;
    case Command::Save:
        m_files->save();
        return true;
    case Command::Print:
        m_files->print();
        return true;
    case Command::DesignUndo:
    case Command::DesignRedo:
        stepHistory(command == Command::DesignRedo);
        return true;
    case Command::Highlight:
        runColorCommand(QStringLiteral("BackColor"));
        return true;
    case Command::FontColor:
        runColorCommand(QStringLiteral("ForeColor"));
        return true;
    case Command::Bookmark:
        insertBookmark();
        return true;
    case Command::Link:
        if (document)
            document->execCommand(QStringLiteral("CreateLink"), true);
        return true;
    case Command::InsertImage:
        if (document)
            document->execCommand(QStringLiteral("InsertImage"), true);
        return true;
    case Command::PrintPreview:
        m_files->printPreview();
        return true;
    case Command::Find:
        showFindWindow();
        return true;
    case Command::BrowserPreview:
        m_files->externalPreview();
        return true;
    case Command::Upload:
        m_files->upload();
        return true;
    case Command::InsertTable:
        insertTable();
        return true;
    default:
        return false;
    }
}

void ToolbarCommands::stepHistory(bool redo)
{
    // If Undo, Undo and Redo arrive while a step runs, the queue becomes {undo, 2}, {redo, 1} and
    // the loop makes two more calls. An Undo and a Redo do not cancel out.
    if (!m_history.isEmpty() && m_history.last().redo == redo)
        ++m_history.last().count;
    else
        m_history.append({redo, 1});
    // A nested call just leaves its request in the queue; the loop already running further up the
    // stack takes it.
    if (m_historyRunning)
        return;
    m_historyRunning = true;
    // This object may be destroyed during the page call, so self is tested before a member is
    // touched again.
    const QPointer<ToolbarCommands> self(this);
    while (self && !m_history.isEmpty()) {
        // Taken out before the call, so that requests arriving meanwhile do not add to a count
        // already passed on.
        const HistoryRun run = m_history.takeFirst();
        Document *document = m_design ? m_design->document() : nullptr;
        if (document)
            document->stepHistory(run.redo, run.count);
    }
    if (self)
        m_historyRunning = false;
}

void ToolbarCommands::runColorCommand(const QString &command)
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document || !m_colours->showColor(m_window))
        return;
    document->execCommand(command, false, Colors::colorNumber(m_colours->color()));
}

// Hands the dialog the selected text and the names of the anchors already on the page. The name it
// gives back is lowercased: "Inicio" becomes "inicio".
void ToolbarCommands::insertBookmark()
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document)
        return;
    QStringList names;
    for (const Element &anchor : document->anchors().value())
        names << document->memberText(anchor, QStringLiteral("Name")).value();
    BookmarkDialog dialog(document->selectionText().value(), names, m_window);
    dialog.exec();
    document->execCommand(QStringLiteral("CreateBookmark"), true, dialog.bookmarkName().toLower());
}

void ToolbarCommands::insertTable()
{
    Document *document = m_design ? m_design->document() : nullptr;
    InsertTableDialog dialog(toolbarIcon(toolbarIndex(Command::InsertTable)), m_window);
    if (!document || dialog.exec() != QDialog::Accepted || !dialog.acceptedRequest())
        return;
    // The table goes last into the element that has the focus; an element that holds no
    // content (a form control, say) hands it to the body.
    Element target = document->activeElement().value();
    const QString tag = document->memberText(target, QStringLiteral("tagName")).value();
    // With the focus in an INPUT the table goes to the body; in a DIV it goes into that DIV. The
    // comparison is case-sensitive, so the names stand in capitals, as HTML pages report tagName.
    static const QStringList holdsNothing{QStringLiteral("INPUT"),  QStringLiteral("TEXTAREA"),
                                          QStringLiteral("SELECT"), QStringLiteral("BUTTON"),
                                          QStringLiteral("IMG"),    QStringLiteral("IFRAME"),
                                          QStringLiteral("HTML"),   QString()};
    if (target.isNull() || holdsNothing.contains(tag))
        target = document->body().value();
    if (!target.isNull())
        document->apply(InsertTableDialog::plan(*dialog.acceptedRequest(), target));
}

void ToolbarCommands::showFindWindow()
{
    // The QPointer turns null when the window is destroyed, and a new one is made then; otherwise
    // the same window comes back.
    if (!m_findWindow)
        m_findWindow = new FindWindow(m_design, m_window);
    m_findWindow->show();
    m_findWindow->raise();
    m_findWindow->activateWindow();
}

void ToolbarCommands::deleteSelection()
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (m_design)
        m_design->setFocus();
    if (!document)
        return;
    // Without a selection range the page stays as it is, though the view has taken the focus.
    if (const Result<TextRange> range = document->selectionRange())
        document->setRangeText(*range, QStringLiteral(" "));
}

} // namespace zarvela
