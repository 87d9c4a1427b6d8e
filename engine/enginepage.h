#pragma once

#include <QWebEnginePage>

class QWebChannel;

namespace zarvela {

class PageBridge;

/// The page of a view: carries the editor's script in the isolated world, the web channel
/// its events come through, and the rule that a design page follows no link by itself.
class EnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit EnginePage(QObject *parent = nullptr);

    PageBridge *bridge() const { return m_bridge; }

    /// Only navigations the program asks for: links and forms of the page go nowhere.
    void setFollowsPageNavigation(bool follows) { m_followsPageNavigation = follows; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    void installEditorScript();

    PageBridge *m_bridge = nullptr;
    QWebChannel *m_channel = nullptr;
    bool m_followsPageNavigation = true;
};

} // namespace zarvela
