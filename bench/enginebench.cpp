// Times our view against a bare engine view.
//
//   zarvela_enginebench                 runs every figure and prints one line for each
//   zarvela_enginebench --child ours    starts, opens an empty page for editing, prints "ready"
//   zarvela_enginebench --child bare    the same with a plain engine view

#include "benchtools.h"
#include "engine/browserview.h"
#include "engine/document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace zarvela::bench;

namespace {

// Compares how soon our view and a bare one become editable, in two figures: an empty page in five
// child processes of each kind, timed from their start, and a 5 MB page opened three times in each
// view within this process. Both go through open, whose callback tells once whether design mode
// took hold. A child turns that into a "ready" line for timeChild to wait for, timeOpen into a
// reading of its timer. A round without a time is -1.
constexpr int TimeoutMs = 120000;

using Done = std::function<void(bool editable)>;

// Opens `path` in a new view of ours and switches it to design mode; `done` runs once.
zarvela::BrowserView *openOurs(const QString &path, const Done &done)
{
    auto *view = new zarvela::BrowserView(0);
    view->setPageScriptsAllowed(false);
    view->resize(800, 600);
    view->show();
    // The lambda is const and cannot change a flag of its own, so the flag sits behind a shared
    // pointer; a later documentComplete finds it set and done is not called again.
    auto fired = std::make_shared<bool>(false);
    QObject::connect(
        view, &zarvela::BrowserView::documentComplete, view,
        [view, done, fired](int) {
            if (*fired)
                return;
            *fired = true;
            // The setter's result alone is not enough: the mode is also read back, and must be
            // "On".
            const bool set = bool(view->document()->setDesignMode(QStringLiteral("On")));
            done(set && view->document()->designMode() == QStringLiteral("On"));
        },
        Qt::QueuedConnection);
    view->navigate(path);
    return view;
}

// The same with a plain engine view, design mode switched on by a script.
QWebEngineView *openBare(const QString &path, const Done &done)
{
    auto *view = new QWebEngineView;
    view->resize(800, 600);
    view->show();
    auto fired = std::make_shared<bool>(false);
    QObject::connect(view, &QWebEngineView::loadFinished, view, [view, done, fired](bool) {
        if (*fired)
            return;
        *fired = true;
        // The value of the script's last expression goes to the callback, so this too reads the
        // mode back. The answer comes later, through the event loop.
        view->page()->runJavaScript(
            QStringLiteral("document.designMode='on'; document.designMode"),
            [done](const QVariant &mode) { done(mode.toString() == QStringLiteral("on")); });
    });
    view->setUrl(QUrl::fromLocalFile(path));
    return view;
}

QWidget *open(bool ours, const QString &path, const Done &done)
{
    if (ours)
        return openOurs(path, done);
    return openBare(path, done);
}

// Returns 0 once the page is editable, 1 if it is not or the timeout ends the event loop first,
// and 2 if the empty file cannot be made.
int runChild(const QString &kind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.html"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return 2;
    file.close();

    int code = 1;
    QTimer::singleShot(TimeoutMs, qApp, &QCoreApplication::quit);
    QWidget *view = open(kind == QStringLiteral("ours"), path, [&code](bool editable) {
        if (editable) {
            std::fputs("ready\n", stdout);
            // With stdout a pipe, the line would sit in the buffer until exit and the parent would
            // time the closing down too.
            std::fflush(stdout);
            code = 0;
        }
        QCoreApplication::quit();
    });
    QApplication::exec();
    delete view;
    return code;
}

// Milliseconds from starting a child to its "ready", or -1.
qint64 timeChild(const QString &kind)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    qint64 elapsed = -1;
    // Output may come in pieces, so only whole lines are read and others are skipped. The wait
    // also ends when the child exits without "ready", which leaves -1.
    while (elapsed < 0 && child.waitForReadyRead(TimeoutMs)) {
        while (child.canReadLine()) {
            if (child.readLine().trimmed() == "ready") {
                elapsed = timer.elapsed();
                break;
            }
        }
    }
    if (!child.waitForFinished(TimeoutMs))
        child.kill();
    return elapsed;
}

// Milliseconds from navigating a fresh view to the page being editable, or -1.
qint64 timeOpen(bool ours, const QString &path)
{
    QEventLoop loop;
    QElapsedTimer timer;
    qint64 elapsed = -1;
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    timer.start();
    QWidget *view = open(ours, path, [&](bool editable) {
        if (editable)
            elapsed = timer.elapsed();
        loop.quit();
    });
    loop.exec();
    // The callback refers to loop, timer and elapsed, so the view goes while they still exist.
    delete view;
    return elapsed;
}

// Prints both medians, ours first, and their ratio: 1000 ms against 800 ms gives 1.25, so above 1
// ours is slower. A bare median of 0 prints 0.00 instead of dividing. One negative sample on
// either side withholds the figure and returns false.
bool report(const char *figure, const std::vector<qint64> &ours, const std::vector<qint64> &bare)
{
    const auto failed = [](qint64 value) { return value < 0; };
    if (std::any_of(ours.begin(), ours.end(), failed) ||
        std::any_of(bare.begin(), bare.end(), failed)) {
        std::fprintf(stderr, "%s: una de las vistas no llegó a ser editable\n", figure);
        return false;
    }
    const qint64 a = median(ours);
    const qint64 b = median(bare);
    std::printf("%s: %lld ms vs %lld ms = %.2f\n", figure, static_cast<long long>(a),
                static_cast<long long>(b), b > 0 ? double(a) / double(b) : 0.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int child = args.indexOf(QStringLiteral("--child"));
    if (child > 0 && child + 1 < args.size())
        return runChild(args.at(child + 1));

    std::vector<qint64> ours, bare;
    // Taking turns spreads a drift in the machine's load over both kinds.
    for (int run = 0; run < 5; ++run) {
        ours.push_back(timeChild(QStringLiteral("ours")));
        bare.push_back(timeChild(QStringLiteral("bare")));
    }
    bool ok = report("start to editable empty page", ours, bare);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.html"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(largePage(5)) < 0)
        return 2;
    file.close();
    ours.clear();
    bare.clear();
    for (int run = 0; run < 3; ++run) {
        ours.push_back(timeOpen(true, path));
        bare.push_back(timeOpen(false, path));
    }
    // report stands to the left of && so that it runs and prints even when the first figure
    // failed.
    ok = report("open 5 MB page until editable", ours, bare) && ok;
    return ok ? 0 : 1;
}
