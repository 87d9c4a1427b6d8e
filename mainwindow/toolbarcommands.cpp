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

void ToolbarCommands::setHandler(int index, Handler handler)
{
    m_handlers.insert(index, std::move(handler));
}

void ToolbarCommands::run(int index)
{
    m_showDesign();
    if (const Handler handler = m_handlers.value(index)) {
        handler();
        return;
    }
    Document *document = m_design ? m_design->document() : nullptr;
    if (runOwn(index, document))
        return;
    const QString command = ToolbarButtons::plainEngineCommand(index);
    if (document && !command.isEmpty())
        document->execCommand(command, false, ToolbarButtons::plainEngineValue(index));
}

bool ToolbarCommands::runOwn(int index, Document *document)
{
    switch (index) {
    case 0:
        m_files->newPage();
        return true;
    case 1:
        m_files->open();
        return true;
    case 2:
        m_files->save();
        return true;
    case 3:
        m_files->print();
        return true;
    case 4:
    case 5:
        stepHistory(index == 5);
        return true;
    case 8:
        runColorCommand(QStringLiteral("BackColor"));
        return true;
    case 9:
        runColorCommand(QStringLiteral("ForeColor"));
        return true;
    case 29:
        insertBookmark();
        return true;
    case 30:
        if (document)
            document->execCommand(QStringLiteral("CreateLink"), true);
        return true;
    case 32:
        if (document)
            document->execCommand(QStringLiteral("InsertImage"), true);
        return true;
    case 34:
        m_files->printPreview();
        return true;
    case 35:
        showFindWindow();
        return true;
    case 39:
        m_files->externalPreview();
        return true;
    case 40:
        m_files->upload();
        return true;
    case 41:
        insertTable();
        return true;
    default:
        return false;
    }
}

void ToolbarCommands::stepHistory(bool redo)
{
    if (!m_history.isEmpty() && m_history.last().redo == redo)
        ++m_history.last().count;
    else
        m_history.append({redo, 1});
    if (m_historyRunning)
        return;
    m_historyRunning = true;
    const QPointer<ToolbarCommands> self(this);
    while (self && !m_history.isEmpty()) {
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
    InsertTableDialog dialog(toolbarIcon(41), m_window);
    if (!document || dialog.exec() != QDialog::Accepted || !dialog.acceptedRequest())
        return;
    // The table goes last into the element that has the focus; an element that holds no
    // content (a form control, say) hands it to the body.
    Element target = document->activeElement().value();
    const QString tag = document->memberText(target, QStringLiteral("tagName")).value();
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
    if (const Result<TextRange> range = document->selectionRange())
        document->setRangeText(*range, QStringLiteral(" "));
}

} // namespace zarvela
