#include "engine/pagecalls.h"

#include "engine/deferredcalls.h"
#include "engine/pagejson.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <memory>

namespace zarvela {

namespace {

// A page's whole markup is parsed and laid out by the engine in about a third of a second per
// MB here, several times that on a slow machine; a call that gives it one waits longer.
constexpr int MarkupMsPerMegabyte = 1000;

// A call that takes this long, or gets no answer, is told in the log by its name.
constexpr qint64 SlowCallMs = 2000;

struct PendingCall
{
    QEventLoop *loop = nullptr;
    bool done = false;
    QVariant answer;
};

QString refusedText()
{
    return QStringLiteral("La página todavía está respondiendo a otra petición; inténtelo de "
                          "nuevo en un momento.");
}

} // namespace

namespace PageCalls {

QString requestScript(const QString &requestJson)
{
    return QStringLiteral("window.__zarvela ? window.__zarvela.run(") + requestJson +
           QStringLiteral(") : null");
}

QString requestScript(const QString &op, const QVariantMap &args)
{
    QString request = QStringLiteral("{\"op\":");
    PageJson::appendString(request, op);
    request += QLatin1String(",\"args\":");
    PageJson::appendValue(request, args);
    return requestScript(request + QLatin1Char('}'));
}

QString markupScript(const QString &op, const QString &text)
{
    QString request = QStringLiteral("{\"op\":");
    PageJson::appendString(request, op);
    request += QLatin1String(",\"args\":{\"text\":");
    PageJson::appendString(request, text);
    return requestScript(request + QLatin1String("}}"));
}

int markupTimeoutMs(const QString &text)
{
    return CallTimeoutMs +
           int(std::min<qsizetype>(text.size() / (1024 * 1024), 1000)) * MarkupMsPerMegabyte;
}

Result<QVariant> answerOf(const QVariant &reply)
{
    const QVariantMap answer = reply.toMap();
    if (answer.isEmpty())
        return Result<QVariant>::failure(QStringLiteral("La página todavía no está lista."));
    if (!answer.value(QStringLiteral("ok")).toBool())
        return Result<QVariant>::failure(answer.value(QStringLiteral("error")).toString());
    const auto json = answer.constFind(QStringLiteral("json"));
    if (json == answer.constEnd())
        return answer.value(QStringLiteral("value"));
    // Sent as JSON text since it holds surrogates: read as written, a lone one included.
    const QJsonArray value = QJsonDocument::fromJson(json->toString().toUtf8()).array();
    return value.isEmpty() ? QVariant() : value.first().toVariant();
}

QString noAnswerText()
{
    return QStringLiteral("La página no responde.");
}

void reportSlowCall(const QString &op, qint64 ms, bool answered)
{
    if (!answered)
        qWarning().noquote() << "Page call" << op << "took" << ms << "ms and got no answer";
    else if (ms >= SlowCallMs)
        qWarning().noquote() << "Page call" << op << "took" << ms << "ms";
}

Reply waitForAnswer(QWebEnginePage *page, const QString &op, const QString &script, int timeoutMs)
{
    if (PageWait::active()) {
        qWarning().noquote() << "zarvela: refused a page call made while another waits:" << op;
        return {Reply::Refused, {}};
    }
    const PageWait waiting;
    QElapsedTimer clock;
    clock.start();
    auto pending = std::make_shared<PendingCall>();
    QEventLoop loop;
    pending->loop = &loop;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [pending](const QVariant &answer) {
                            pending->answer = answer;
                            pending->done = true;
                            if (pending->loop)
                                pending->loop->quit();
                        });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    if (!pending->done) {
        // A wait that begins while a posted event is delivered (a queued call, a zero timer)
        // would not deliver the events already queued behind it: the event loop takes them
        // for seen until something new is posted. The engine's own work may be among them,
        // and it posts nothing more while that is pending, so the answer would never come.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pending->loop = nullptr;
    reportSlowCall(op, clock.elapsed(), pending->done);
    if (!pending->done)
        return {Reply::NoAnswer, {}};
    return {Reply::Answered, pending->answer};
}

bool lacksEditor(const Reply &reply)
{
    return reply.outcome == Reply::Answered && reply.answer.isNull();
}

Result<QVariant> resultOf(const Reply &reply)
{
    switch (reply.outcome) {
    case Reply::Refused:
        return Result<QVariant>::failure(refusedText());
    case Reply::NoAnswer:
        return Result<QVariant>::failure(noAnswerText());
    case Reply::Answered:
        break;
    }
    return answerOf(reply.answer);
}

} // namespace PageCalls

} // namespace zarvela
