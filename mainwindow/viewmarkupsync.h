#pragma once

#include "mainwindow/viewswitcher.h"

#include <QObject>
#include <QPointer>
#include <optional>

namespace zarvela {

class BrowserView;
class Document;
class SourceEditor;

/// Keeps the window's own three views in step: the design page's markup into the
/// source editor, the edited source back into the design page, the design page into the
/// preview's own page.
///
/// The preview loads the page's address only when it is first shown for that page; until it
/// has, the design page's markup waits and is written in as soon as the load ends.
class ViewMarkupSync : public ViewSync
{
public:
    ViewMarkupSync(BrowserView *design, SourceEditor *source, BrowserView *preview);

    Status sourceFromDesign() override;
    Status designFromSource() override;
    Status previewFromDesign() override;

    /// Whether the preview is loading the page to show the design page's markup in it.
    bool previewPending() const { return m_pendingFile.has_value(); }

private:
    Result<Document *> document(BrowserView *view) const;
    bool previewHoldsThePage() const;
    void loadPreview(const QString &file, bool withoutFile = false);
    void previewLoaded();
    void previewLoadFailed();
    Status writePreview();

    QPointer<BrowserView> m_design;
    QPointer<SourceEditor> m_source;
    QPointer<BrowserView> m_preview;
    /// The design page's file while the preview loads it for a pending write.
    std::optional<QString> m_pendingFile;
    /// The preview loads an empty page instead, the page's file having failed to load.
    bool m_pendingWithoutFile = false;
    /// Ends the preview's connections with these copies.
    QObject m_connections;
};

} // namespace zarvela
