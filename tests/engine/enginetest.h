#pragma once

#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/engineprocess.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineScript>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

namespace zarvela::test {

/// A page call the engine reports slow or unanswered ("Page call … took … ms") fails the
/// test it happens in. Installed over the test library's own handler, which it passes every
/// message on to.
inline void failOnSlowPageCalls()
{
    static QtMessageHandler passOn = nullptr;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    passOn = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (passOn)
                passOn(type, context, message);
            if (type == QtWarningMsg && message.startsWith(QLatin1String("Page call ")))
                QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        });
}

/// A shown design view on a page of our own, in a folder of its own.
class PageFixture
{
public:
    explicit PageFixture(
        const QString &html = QStringLiteral("<html><body><p>Hola</p></body></html>"),
        bool design = true, BrowserView::Spelling spelling = BrowserView::Spelling::Unchecked)
        : view(std::make_unique<BrowserView>(0, nullptr, spelling))
    {
        failOnSlowPageCalls();
        view->setPageScriptsAllowed(!design);
        view->setMessageHandler([this](QWidget *, const QString &message) { messages << message; });
        view->resize(800, 600);
        view->show();
        load(html, design);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    void load(const QString &html, bool design = true)
    {
        const QString file = path(QStringLiteral("page%1.html").arg(++serial));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("\xEF\xBB\xBF" + html.toUtf8()); // a BOM: the fixtures are UTF-8
        out.close();
        navigate(file, design);
    }

    void navigate(const QString &address, bool design = true)
    {
        QSignalSpy complete(view.get(), &BrowserView::documentComplete);
        view->navigate(address);
        QVERIFY(complete.wait(20000) || view->readyState() == BrowserView::Complete);
        QVERIFY(view->document());
        if (design)
            QVERIFY(doc()->setDesignMode(QStringLiteral("On")));
    }

    Document *doc() const { return view->document(); }

    /// The body's markup, for comparisons.
    QString bodyHtml() const
    {
        const Result<Element> body = doc()->body();
        return doc()->memberText(*body, QStringLiteral("innerHTML")).value();
    }

    /// Runs the event loop for a while, for checks that something does not happen. A test
    /// waiting for something that does happen waits for it (a signal, QTRY on the state); page
    /// events need no wait for the page's channel either: what the page says before it
    /// connects is sent when it does.
    static void settle(int ms = 150) { QTest::qWait(ms); }

    QTemporaryDir dir;
    std::unique_ptr<BrowserView> view;
    QStringList messages;
    int serial = 0;
};

// Runs `act` on the next modal dialog as soon as it shows. The watch lasts as long as
// `context`: where the dialog may not come, give it a context that ends with the case, or it
// acts on a later case's dialog beside that case's own watch.
inline void whenModal(QObject *context, std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, act] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(20);
}

/// The widget of the view that takes mouse input.
inline QWidget *inputWidget(BrowserView *view)
{
    return view->focusProxy() ? view->focusProxy() : view;
}

/// What `script` gives, run now in the editor's world of the page; an invalid value when the
/// page has not answered within `timeoutMs`. Asked inside a QTRY, the page is asked anew each
/// round.
inline QVariant evaluateInPage(BrowserView *view, const QString &script, int timeoutMs = 20000)
{
    // The answer may come after we stopped waiting: it must not land in our gone frame.
    auto answer = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                [answer](const QVariant &value) { *answer = value; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, timeoutMs))
        return {};
    return **answer;
}

/// The middle of the first place the body's text shows `word`, in the view's widget
/// coordinates; a null point when it shows none.
inline QPoint wordCentre(BrowserView *view, const QString &word)
{
    const QString script =
        QStringLiteral(
            "(function (word) {"
            "  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
            "  for (let node = walker.nextNode(); node; node = walker.nextNode()) {"
            "    const at = node.data.indexOf(word);"
            "    if (at < 0) continue;"
            "    const range = document.createRange();"
            "    range.setStart(node, at); range.setEnd(node, at + word.length);"
            "    const box = range.getBoundingClientRect();"
            "    return [box.left + box.width / 2, box.top + box.height / 2];"
            "  }"
            "  return null;"
            "})(%1[0])")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{word}).toJson(QJsonDocument::Compact)));
    const QVariantList xy = evaluateInPage(view, script).toList();
    if (xy.size() != 2)
        return {};
    const qreal zoom = view->zoomFactor();
    return QPoint(qRound(xy[0].toDouble() * zoom), qRound(xy[1].toDouble() * zoom));
}


/// The UTF-16 units of the text `expression` gives in the editor's world of the page, read
/// as numbers: a text handed back as it is crosses as UTF-8, where a lone surrogate is lost.
inline QList<int> unitsInPage(BrowserView *view, const QString &expression)
{
    const QVariant answer = evaluateInPage(
        view, QStringLiteral("Array.prototype.map.call(String(%1), c => c.charCodeAt(0))")
                  .arg(expression));
    if (!answer.isValid())
        return {-1};
    QList<int> units;
    for (const QVariant &unit : answer.toList())
        units << unit.toInt();
    return units;
}

inline QList<int> unitsOf(const QString &text)
{
    QList<int> units;
    for (const QChar unit : text)
        units << unit.unicode();
    return units;
}

} // namespace zarvela::test

#define ZARVELA_ENGINE_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        zarvela::prepareEngineProcess();                                                           \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
