/*
 * Checks the page's markup away from the interface thread and lets the user go from a finding to
 * its source text or its properties dialog. run() takes the markup, check() hands it to a worker
 * and finish() shows the result in the panel. Both waits are asynchronous, so each request carries
 * a number from m_serial, and an answer whose number is no longer current is dropped.
 * showFinding() and mend() start from the panel and reach the views through the hooks.
 */
#include "mainwindow/pagecheckcommand.h"

#include "controls/sourceeditor.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "mainwindow/pagecheckpanel.h"
#include "pagecheck/pagechecker.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace zarvela {

namespace {

// Passed to the selectView hook, so they must agree with the view indexes the main window uses.
constexpr int DesignView = 0;
constexpr int SourceView = 1;

} // namespace

PageCheckCommand::PageCheckCommand(QWidget *window, BrowserView *design, SourceEditor *source,
                                   Hooks hooks)
    : QObject(window)
    , m_window(window)
    , m_design(design)
    , m_source(source)
    , m_hooks(std::move(hooks))
{
    // Another page in the design view: what was found, or is being found, is of the old one.
    connect(design, &BrowserView::documentComplete, this, [this](int index) {
        if (index != DesignView || !m_panel)
            return;
        // Retires a running check before the panel is marked; its result would otherwise replace
        // the notice with findings about the old page.
        dropPending();
        m_panel->showOutdated();
    });
}

PageCheckPanel *PageCheckCommand::panel() const
{
    return m_panel;
}

PageCheckPanel *PageCheckCommand::openPanel()
{
    if (!m_panel) {
        m_panel = new PageCheckPanel(m_window);
        // Closing deletes the panel, and the next run() builds and connects a new one. The
        // connection to `destroyed` below also retires a check still under way.
        m_panel->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_panel, &PageCheckPanel::checkRequested, this, &PageCheckCommand::run);
        connect(m_panel, &PageCheckPanel::findingActivated, this, &PageCheckCommand::showFinding);
        connect(m_panel, &PageCheckPanel::mendRequested, this, &PageCheckCommand::mend);
        connect(m_panel, &QObject::destroyed, this, &PageCheckCommand::dropPending);
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    return m_panel;
}

// Nothing is cancelled: the work runs to its end, and its result is discarded because the number
// has moved on.
void PageCheckCommand::dropPending()
{
    ++m_serial;
}

void PageCheckCommand::run()
{
    PageCheckPanel *panel = openPanel();
    // If this check gets number 5 and another starts before it ends, m_serial becomes 6 and the
    // answer carrying 5 is ignored.
    const quint64 serial = ++m_serial;
    panel->showChecking();
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document) {
        panel->showFailure(QStringLiteral("La página no está disponible."));
        return;
    }
    // The text is taken now, as the user sees it; the design page's markup comes from the
    // page without waiting for it.
    const bool ofEdits = m_hooks.sourceInFront() && m_source && m_source->isModified();
    const QString edits = ofEdits ? m_source->text() : QString();
    const int level = panel->level();
    const QPointer<PageCheckCommand> self(this);
    // The page is asked even when the source view's edits are checked, because the doctype comes
    // from it. The answer may arrive after this object is gone, so `self` is tested before any
    // member is read.
    document->serialize([self, serial, ofEdits, edits, level](Result<SerializedPage> page) {
        if (!self || serial != self->m_serial || !self->m_panel)
            return;
        if (!page) {
            self->m_panel->showFailure(page.error());
            return;
        }
        self->m_ofSourceEdits = ofEdits;
        self->check(ofEdits ? edits : page->html, page->doctype, level, serial);
    });
}

void PageCheckCommand::check(const QString &markup, const QString &doctype, int level,
                             quint64 serial)
{
    auto *watcher = new QFutureWatcher<PageCheckResult>(this);
    // Connected before the future is set, so that even a check that ends at once is noticed. The
    // watcher is emitting this signal when the handler runs, so it is deleted later and its result
    // can still be read.
    connect(watcher, &QFutureWatcher<PageCheckResult>::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        finish(watcher->result(), serial);
    });
    watcher->setFuture(QtConcurrent::run(&PageChecker::check, markup, level, doctype));
}

void PageCheckCommand::finish(const PageCheckResult &result, quint64 serial)
{
    // A closed panel, a later check or another page: this result is of no use any more.
    if (serial != m_serial || !m_panel)
        return;
    m_panel->showResult(result);
    Q_EMIT checked();
}

// Finds an element by its tag name and its position among elements of that name, counted from 0.
// For "img" and index 2 it returns the third image; if only two are left, 2 is not below the size
// and the failure asks for a new check.
Result<Element> PageCheckCommand::elementOf(const PageFinding &finding) const
{
    const auto missing = [] {
        return Result<Element>::failure(
            QStringLiteral("El elemento ya no está en la página: compruébela de nuevo."));
    };
    Document *document = m_design ? m_design->document() : nullptr;
    if (!document || finding.tagName.isEmpty() || finding.tagIndex < 0)
        return missing();
    const Result<ElementList> named = document->tags(finding.tagName);
    if (!named)
        return Result<Element>::failure(named.error());
    if (finding.tagIndex >= named->size())
        return missing();
    return named->at(finding.tagIndex);
}

void PageCheckCommand::showFinding(const PageFinding &finding)
{
    if (finding.selectionLine < 1 || !m_source)
        return;
    // The design page holds what was checked unless it was the source view's edits.
    const bool editsChecked =
        m_ofSourceEdits || (m_hooks.sourceInFront() && m_source->isModified());
    // Positions counted in unsaved source text need not match the design page, so its element is
    // selected only when the page itself was checked. Where it cannot be selected as a control,
    // the caret is placed at it instead.
    if (!editsChecked && !finding.tagName.isEmpty()) {
        if (const Result<Element> element = elementOf(finding)) {
            Document *document = m_design->document();
            if (!document->selectControl(*element))
                document->placeCaret(*element, true);
        }
    }
    if (!m_hooks.selectView(SourceView))
        return;
    m_source->selectInLine(finding.selectionLine - 1, finding.selectionColumn,
                           finding.selectionLength);
    m_window->activateWindow();
    m_source->setFocus(Qt::OtherFocusReason);
}

void PageCheckCommand::mend(const PageFinding &finding)
{
    // The source view's edits reach the design page first; the dialog works on it.
    if (!m_hooks.selectView(DesignView))
        return;
    // Looked up after the switch, since the edits it brings over can change which elements the
    // page has. Success also means the document exists, so it is used below without another test.
    const Result<Element> element = elementOf(finding);
    if (!element) {
        m_hooks.inform(element.error());
        return;
    }
    m_window->activateWindow();
    m_design->document()->selectControl(*element);
    m_hooks.openProperties(*element);
}

} // namespace zarvela
