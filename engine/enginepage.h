#pragma once

#include <QWebEnginePage>

class QWebChannel;
class QWebEngineProfile;

namespace zarvela {

class PageBridge;

/// The page of a view: carries the editor's script in the isolated world, the web channel
/// its events come through, and the rule that a design page goes nowhere by itself nor opens
/// the engine's file chooser. The page's own alerts, confirms and prompts never block: the
/// first few of each load are passed on as messages, the rest are dropped.
class EnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit EnginePage(QObject *parent = nullptr);
    /// A page of `profile`, which must outlive it.
    EnginePage(QWebEngineProfile *profile, QObject *parent);

    PageBridge *bridge() const { return m_bridge; }

    /// Only navigations the program asks for: links, forms, refreshes and scripts of the page
    /// go nowhere.
    void setFollowsPageNavigation(bool follows) { m_followsPageNavigation = follows; }
    /// The next navigation of the main frame is the program's own (an open or a reload).
    void expectProgramLoad() { m_programLoadPending = true; }
    /// Where the main frame was last allowed to go.
    QUrl acceptedUrl() const { return m_acceptedUrl; }
    /// The script the page runs as each document is made: the editor and its channel.
    QString editorScript() const { return m_editorScript; }

    static constexpr int DialogsPerLoad = 3;

    /// The editor's script with the web channel's, as the page is given it when a document is
    /// created; run again in a page that lacks the editor, it puts it in.
    static QString editorSource();

Q_SIGNALS:
    /// What a page's alert, confirm or prompt said; confirm and prompt are answered "cancel".
    void pageDialog(const QString &text);
    /// The main frame was kept from going to `url`: a design page went elsewhere by itself.
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    /// A design page chooses no files: its file fields are objects being edited.
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message,
                          const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    void setUp();
    void installEditorScript();
    void passOnDialog(const QString &message);

    PageBridge *m_bridge = nullptr;
    QWebChannel *m_channel = nullptr;
    bool m_followsPageNavigation = true;
    bool m_programLoadPending = false;
    QUrl m_acceptedUrl;
    QString m_editorScript;
    int m_dialogsThisLoad = 0;
};

} // namespace zarvela
