#include "mainwindow/viewmarkupsync.h"

#include "controls/sourceeditor.h"
#include "engine/browserview.h"
#include "engine/document.h"

namespace zarvela {

ViewMarkupSync::ViewMarkupSync(BrowserView *design, SourceEditor *source, BrowserView *preview)
    : m_design(design)
    , m_source(source)
    , m_preview(preview)
{
    if (!preview)
        return;
    QObject::connect(preview, &BrowserView::documentComplete, &m_connections,
                     [this] { previewLoaded(); });
    QObject::connect(preview, &BrowserView::loadFailed, &m_connections,
                     [this] { previewLoadFailed(); });
}

Result<Document *> ViewMarkupSync::document(BrowserView *view) const
{
    Document *document = view ? view->document() : nullptr;
    if (!document)
        return Result<Document *>::failure(QStringLiteral("La página no está disponible."));
    return document;
}

Status ViewMarkupSync::sourceFromDesign()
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

Status ViewMarkupSync::designFromSource()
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

Status ViewMarkupSync::previewFromDesign()
{
    const Result<Document *> design = document(m_design);
    if (!design)
        return Status::from(design);
    if (!m_preview)
        return Status::failure(QStringLiteral("La vista previa no está disponible."));
    if (previewHoldsThePage())
        return writePreview();
    // A page the preview is still loading takes the design page's markup as its load ends.
    const QString file = m_design->filePath();
    if (m_pendingFile != file || m_preview->readyState() != BrowserView::Loading)
        loadPreview(file);
    return {};
}

bool ViewMarkupSync::previewHoldsThePage() const
{
    return !m_pendingFile && m_preview->readyState() == BrowserView::Complete &&
           m_preview->filePath() == m_design->filePath();
}

void ViewMarkupSync::loadPreview(const QString &file, bool withoutFile)
{
    // The page's own address, so that its relative addresses still hold.
    m_pendingFile = file;
    m_pendingWithoutFile = withoutFile || file.isEmpty();
    m_preview->navigate(m_pendingWithoutFile ? QStringLiteral("about:blank") : file);
}

void ViewMarkupSync::previewLoaded()
{
    if (!m_pendingFile || !m_preview || !m_design)
        return;
    const QString page = *m_pendingFile;
    const QString loaded = m_pendingWithoutFile ? QString() : page;
    m_pendingFile.reset();
    // Another page has taken the design view or the preview since the load began: this
    // markup belongs to neither.
    if (m_preview->filePath() != loaded || m_design->filePath() != page)
        return;
    writePreview();
}

void ViewMarkupSync::previewLoadFailed()
{
    if (!m_pendingFile || !m_preview)
        return;
    // Without its file (gone, unreadable) the page is still shown, though what it names by
    // a relative address is missing.
    if (m_pendingWithoutFile)
        m_pendingFile.reset();
    else
        loadPreview(*m_pendingFile, true);
}

Status ViewMarkupSync::writePreview()
{
    const Result<Document *> design = document(m_design);
    const Result<Document *> preview = document(m_preview);
    if (!design || !preview)
        return Status::from(design ? preview : design);
    const Result<QString> markup = (*design)->outerHtml();
    if (!markup)
        return Status::from(markup);
    // It is not reloaded afterwards: that would show the file on disk instead.
    return (*preview)->writeDocument(*markup);
}

} // namespace zarvela
