#pragma once

#include "app/result.h"
#include "engine/element.h"
#include "pagecheck/pagefinding.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zarvela {

class BrowserView;
class PageCheckPanel;
class SourceEditor;

/// "Comprobar la página": checks the page as it stands (the design page's markup, or the
/// source view's text while it holds edits) away from the window's thread and shows the
/// findings in their panel; a finding is shown in the source view, and the plain ones are
/// mended through the dialog of the element they name. Checking never changes the page.
class PageCheckCommand : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        /// Brings view 0 (design) or 1 (source) to the front; false when it could not.
        std::function<bool(int view)> selectView;
        /// Whether the source view is in front.
        std::function<bool()> sourceInFront;
        /// Opens the dialog of `element` on the design page (the double-click dispatch).
        std::function<void(const Element &element)> openProperties;
        /// Tells the user `message`.
        std::function<void(const QString &message)> inform;
    };

    PageCheckCommand(QWidget *window, BrowserView *design, SourceEditor *source, Hooks hooks);

    /// Opens the panel (or brings it forward) and checks the page again.
    void run();
    /// The panel, while it is open.
    PageCheckPanel *panel() const;

    /// Selects the finding's place in the source view, and the element it names on the
    /// design page, when the page is still the one checked.
    void showFinding(const PageFinding &finding);
    /// Opens the dialog of the element the finding names.
    void mend(const PageFinding &finding);

Q_SIGNALS:
    /// A check's findings are in the panel.
    void checked();

private:
    PageCheckPanel *openPanel();
    void check(const QString &markup, const QString &doctype, int level, quint64 serial);
    void finish(const PageCheckResult &result, quint64 serial);
    void dropPending();
    Result<Element> elementOf(const PageFinding &finding) const;

    QWidget *m_window;
    QPointer<BrowserView> m_design;
    QPointer<SourceEditor> m_source;
    Hooks m_hooks;
    QPointer<PageCheckPanel> m_panel;
    /// Counts the checks begun; a result that is not of the last one is dropped.
    quint64 m_serial = 0;
    /// The findings are of the source view's edits, which the design page does not hold.
    bool m_ofSourceEdits = false;
};

} // namespace zarvela
