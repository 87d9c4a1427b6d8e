/*
 * Routes what the design view and the preview ask of the user to UserPrompts, through handlers
 * installed in both views at construction. The design view also gets the address dialogs, which
 * this object owns. The handlers hold plain pointers to the prompts, and the file chooser one to
 * this object, so both must live as long as a view may call them.
 */
#include "mainwindow/viewdialogs.h"

#include "dialogs/link/addressdialogs.h"
#include "engine/browserview.h"
#include "mainwindow/userprompts.h"

namespace zarvela {

ViewDialogs::ViewDialogs(BrowserView *design, BrowserView *preview, CommonDialog *dialog,
                         UserPrompts *prompts, PageFileSource pageFile, OverwriteCheck mayOverwrite)
    : m_prompts(prompts)
    , m_mayOverwrite(std::move(mayOverwrite))
    , m_addressDialogs(std::make_unique<AddressDialogs>(dialog, std::move(pageFile)))
{
    for (BrowserView *view : {design, preview})
        installPrompts(view);
    design->setAddressPrompt(m_addressDialogs.get());
}

// Defined here because unique_ptr needs the complete AddressDialogs to delete it, and the header
// only declares it.
ViewDialogs::~ViewDialogs() = default;

void ViewDialogs::installPrompts(BrowserView *view)
{
    UserPrompts *prompts = m_prompts;
    view->setMessageHandler(
        [prompts](QWidget *parent, const QString &message) { prompts->inform(parent, message); });
    view->setFileChooser([this, prompts](QWidget *parent, const QString &suggestion) {
        const QString path = prompts->chooseSaveFile(parent, suggestion);
        // Reads as (empty or allowed) ? path : nothing. A cancelled dialog skips the overwrite
        // check, and a refused file looks to the view like a cancelled dialog.
        return path.isEmpty() || m_mayOverwrite(path) ? path : QString();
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

} // namespace zarvela
