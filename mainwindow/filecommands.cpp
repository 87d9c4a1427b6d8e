#include "mainwindow/filecommands.h"

#include "dialogs/commondialog.h"
#include "dialogs/link/addressdialogs.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/pagewriter.h"
#include "mainwindow/newpagefiles.h"
#include "mainwindow/userprompts.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zarvela {

FileCommands::FileCommands(BrowserView *design, BrowserView *preview, const AppPaths &paths,
                           CommonDialog *dialog, UserPrompts *prompts, QWidget *window)
    : QObject(window)
    , m_design(design)
    , m_preview(preview)
    , m_paths(paths)
    , m_dialog(dialog)
    , m_prompts(prompts)
    , m_window(window)
    , m_addressDialogs(std::make_unique<AddressDialogs>())
{
    for (BrowserView *view : {design, preview})
        installPrompts(view);
    design->setAddressPrompt(m_addressDialogs.get());
}

FileCommands::~FileCommands() = default;

void FileCommands::installPrompts(BrowserView *view)
{
    UserPrompts *prompts = m_prompts;
    view->setMessageHandler(
        [prompts](QWidget *parent, const QString &message) { prompts->inform(parent, message); });
    view->setFileChooser([prompts](QWidget *parent, const QString &suggestion) {
        return prompts->chooseSaveFile(parent, suggestion);
    });
    view->setPrintDialog([prompts](QWidget *parent, QPrinter *printer) {
        return prompts->choosePrinter(parent, printer);
    });
    view->setPageSetupDialog([prompts](QWidget *parent, QPrinter *printer) {
        return prompts->setUpPage(parent, printer);
    });
    view->setPrintPreviewDialog([prompts](QWidget *parent, QPrinter *printer,
                                          const std::function<void(QPrinter *)> &paint) {
        prompts->showPrintPreview(parent, printer, paint);
    });
}

bool FileCommands::newPage()
{
    if (!settleUnsavedChanges())
        return false;
    if (!m_paths.ensureProgramFolder()) {
        m_prompts->inform(m_window, QStringLiteral("No se puede crear la carpeta «%1».")
                                        .arg(QDir::toNativeSeparators(m_paths.programFolder())));
        return false;
    }
    const Result<NewPage> page = NewPageFiles::create(m_paths.programFolder());
    if (!page) {
        m_prompts->inform(m_window, page.error());
        return false;
    }
    m_newPageName = page->name;
    m_currentFilePath = page->path;
    m_design->navigate(m_currentFilePath);
    m_design->document()->setDesignMode(QStringLiteral("On"));
    m_preview->navigate(m_currentFilePath);
    return true;
}

void FileCommands::openPath(const QString &path)
{
    m_design->navigate(path);
    m_currentFilePath = QFileInfo(path).absoluteFilePath();
    m_preview->navigate(m_currentFilePath);
}

bool FileCommands::open()
{
    if (!m_dialog->showOpen(m_window))
        return false;
    if (!settleUnsavedChanges())
        return false;
    openPath(m_dialog->fileName());
    return true;
}

bool FileCommands::save()
{
    if (m_pageSaved)
        return m_design->execWB(BrowserView::SaveCommand, BrowserView::DontPromptUser) ==
               BrowserView::Ok;
    const quint32 result =
        m_design->execWB(BrowserView::SaveAsCommand, BrowserView::DontPromptUser);
    m_pageSaved = result != BrowserView::Cancelled;
    return result == BrowserView::Ok;
}

void FileCommands::print()
{
    m_design->execWB(BrowserView::PrintCommand, BrowserView::DontPromptUser);
}

void FileCommands::printPreview()
{
    m_design->execWB(BrowserView::PrintPreviewCommand, BrowserView::DefaultOption);
}

void FileCommands::externalPreview()
{
    Document *document = m_design->document();
    const Result<QString> markup =
        document ? document->outerHtml() : Result<QString>::failure(QString());
    if (!markup)
        return;
    const QString path = m_paths.inProgramFolder(QStringLiteral("Temporal.html"));
    const Status written = PageWriter::write(path, markup->toUtf8() + "\r\n");
    if (!written) {
        m_prompts->inform(m_window, written.error());
        return;
    }
    m_prompts->openInBrowser(QUrl::fromLocalFile(path));
}

void FileCommands::upload()
{
    m_prompts->inform(m_window, QStringLiteral("No disponible"));
}

void FileCommands::archivoMenu(int index)
{
    Document *document = m_design->document();
    switch (index) {
    case 0:
        if (document)
            document->execCommand(QStringLiteral("SaveAs"));
        break;
    case 2:
        m_design->execWB(BrowserView::PageSetupCommand, BrowserView::DefaultOption);
        break;
    case 3:
        printPreview();
        break;
    case 4:
        if (document)
            document->execCommand(QStringLiteral("Print"));
        break;
    default:
        break;
    }
}

QString FileCommands::pageNameForQuestions() const
{
    Document *document = m_design->document();
    const QString title = document ? document->title().value() : QString();
    if (!title.isEmpty())
        return title;
    return QFileInfo(m_currentFilePath).fileName();
}

bool FileCommands::settleUnsavedChanges()
{
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document || !document->isModified().value())
        return true;
    switch (m_prompts->askToSave(m_window, pageNameForQuestions())) {
    case UserPrompts::Save:
        return save();
    case UserPrompts::Discard:
        return true;
    case UserPrompts::Cancel:
        break;
    }
    return false;
}

} // namespace zarvela
