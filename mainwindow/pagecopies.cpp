#include "mainwindow/pagecopies.h"

#include "controls/sourceeditor.h"
#include "engine/browserview.h"
#include "engine/document.h"

namespace zarvela {

PageCopies::PageCopies(BrowserView *design, SourceEditor *source, BrowserView *preview)
    : m_design(design)
    , m_source(source)
    , m_preview(preview)
{
}

Result<Document *> PageCopies::document(BrowserView *view) const
{
    Document *document = view ? view->document() : nullptr;
    if (!document)
        return Result<Document *>::failure(QStringLiteral("La página no está disponible."));
    return document;
}

Status PageCopies::sourceFromDesign()
{
    const Result<Document *> design = document(m_design);
    if (!design)
        return Status::from(design);
    const Result<QString> markup = (*design)->outerHtml();
    if (!markup)
        return Status::from(markup);
    m_source->setText(*markup);
    m_source->setModified(false);
    return {};
}

Status PageCopies::designFromSource()
{
    // Text the user has not touched is the design page's own markup: giving it back would
    // change nothing but the page's changed flag.
    if (!m_source->isModified())
        return {};
    const Result<Document *> design = document(m_design);
    if (!design)
        return Status::from(design);
    if (const Status replaced = (*design)->replaceDocumentElement(m_source->text()); !replaced)
        return replaced;
    m_source->setModified(false);
    return {};
}

Status PageCopies::previewFromDesign()
{
    const Result<Document *> design = document(m_design);
    const Result<Document *> preview = document(m_preview);
    if (!design || !preview)
        return Status::from(design ? preview : design);
    const Result<QString> markup = (*design)->outerHtml();
    if (!markup)
        return Status::from(markup);
    // Written into the preview's own page, so that the page's relative addresses still hold.
    // It is not reloaded afterwards: that would show the file on disk instead.
    return (*preview)->writeDocument(*markup);
}

} // namespace zarvela
