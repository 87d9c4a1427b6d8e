#pragma once

#include "mainwindow/viewswitcher.h"

#include <QPointer>

namespace zarvela {

class BrowserView;
class Document;
class SourceEditor;

/// The copies of a view switch on the window's own views: the design page's markup into the
/// source editor, the edited source back into the design page, the design page into the
/// preview's own page.
class PageCopies : public ViewCopies
{
public:
    PageCopies(BrowserView *design, SourceEditor *source, BrowserView *preview);

    Status sourceFromDesign() override;
    Status designFromSource() override;
    Status previewFromDesign() override;

private:
    Result<Document *> document(BrowserView *view) const;

    QPointer<BrowserView> m_design;
    QPointer<SourceEditor> m_source;
    QPointer<BrowserView> m_preview;
};

} // namespace zarvela
