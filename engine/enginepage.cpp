#include "engine/enginepage.h"

#include "engine/pagebridge.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>

// The script lives in this static library's resources, which need registering by hand.
static void initEngineResources()
{
    Q_INIT_RESOURCE(engine);
}

namespace zarvela {

namespace {

// A page's script errors are the page's, never a fault of the program: they are logged as
// warnings at most, in a category of our own that can be silenced like any other.
Q_LOGGING_CATEGORY(pageScript, "zarvela.pagescript", QtWarningMsg)

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "zarvela: missing resource" << path;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The editor's script is kept in one file per concern; joined in this order into one
// function, they share its scope, and a page that already has the editor is left alone.
QString joinedEditorScript()
{
    static const char *const parts[] = {"handles",  "members",    "history",      "insertion",
                                        "commands", "textranges", "blocks",       "serialization",
                                        "tree",     "tables",     "hiddenfields", "run"};
    QString script = QStringLiteral("(function () {\n'use strict';\nif (window.__zarvela)\n"
                                    "    return;\n");
    for (const char *part : parts)
        script +=
            resourceText(QStringLiteral(":/zarvela/engine/editor/%1.js").arg(QLatin1String(part))) +
            QLatin1Char('\n');
    return script + QStringLiteral("})();\n");
}

// A page shows the local pictures and styles it names, as a browser does; its scripts read no
// local file, and a frame of a local file outside the page's folder (whose text a script could
// read) is not loaded.
class LocalReadGuard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!info.requestUrl().isLocalFile())
            return;
        switch (info.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeXhr:
        case QWebEngineUrlRequestInfo::ResourceTypePing:
        case QWebEngineUrlRequestInfo::ResourceTypeCspReport:
            info.block(true);
            break;
        case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
            info.block(!insidePageFolder(info.requestUrl(), info.firstPartyUrl()));
            break;
        default:
            break;
        }
    }

private:
    static bool insidePageFolder(const QUrl &request, const QUrl &page)
    {
        if (!page.isLocalFile())
            return false;
        const QString folder = QFileInfo(page.toLocalFile()).absolutePath() + QLatin1Char('/');
        return QFileInfo(request.toLocalFile()).absoluteFilePath().startsWith(folder);
    }
};

} // namespace

EnginePage::EnginePage(QObject *parent)
    : QWebEnginePage(parent)
{
    setUp();
}

EnginePage::EnginePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    setUp();
}

void EnginePage::setUp()
{
    m_bridge = new PageBridge(this);
    m_channel = new QWebChannel(this);
    initEngineResources();
    m_channel->registerObject(QStringLiteral("zarvelaBridge"), m_bridge);
    setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    installEditorScript();
    setUrlRequestInterceptor(new LocalReadGuard(this));
    connect(this, &QWebEnginePage::loadStarted, this, [this] { m_dialogsThisLoad = 0; });
}

void EnginePage::installEditorScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("zarvela-editor"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    m_editorScript = editorSource();
    script.setSourceCode(m_editorScript);
    scripts().insert(script);
}

QString EnginePage::editorSource()
{
    initEngineResources();
    return resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
           joinedEditorScript();
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // A page that went elsewhere by itself would be saved over the user's file.
    const bool ours =
        m_programLoadPending && (type == NavigationTypeTyped || type == NavigationTypeReload ||
                                 type == NavigationTypeOther);
    if (!m_followsPageNavigation && !ours) {
        Q_EMIT navigationRefused(url);
        return false;
    }
    if (ours)
        m_programLoadPending = false;
    m_acceptedUrl = url;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QStringList EnginePage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                                    const QStringList &acceptedMimeTypes)
{
    if (!m_followsPageNavigation)
        return {};
    return QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
}

void EnginePage::passOnDialog(const QString &message)
{
    if (++m_dialogsThisLoad <= DialogsPerLoad)
        Q_EMIT pageDialog(message);
}

void EnginePage::javaScriptAlert(const QUrl &, const QString &message)
{
    passOnDialog(message);
}

bool EnginePage::javaScriptConfirm(const QUrl &, const QString &message)
{
    passOnDialog(message);
    return false;
}

bool EnginePage::javaScriptPrompt(const QUrl &, const QString &message, const QString &, QString *)
{
    passOnDialog(message);
    return false;
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                          const QString &message, int lineNumber,
                                          const QString &sourceId)
{
    if (qEnvironmentVariableIsSet("ZARVELA_DEBUG_SCRIPT"))
        qDebug().noquote() << "page script:" << sourceId << lineNumber << message;
    if (level == ErrorMessageLevel)
        qCWarning(pageScript).noquote() << sourceId << lineNumber << message;
    else
        qCInfo(pageScript).noquote() << sourceId << lineNumber << message;
}

} // namespace zarvela
