// Times what one editing step costs the engine on a large page: a key typed in the design
// view, and a picture put in through the engine's insertHTML (one step of its history, as
// our history markers are), in each way a page can be made editable, each way in processes
// of its own and the ways alternated round by round.
//
//   zarvela_keystrokebench [rounds] [way…]    every way (or those named) on 5 and 10 MB
//   zarvela_keystrokebench --child WAY MB     one way's figures on a page of MB megabytes
//
// The ways: "design" (a bare view, the document in design mode), "editable" (a bare view,
// the body an editing host), "nospell" (design mode, the page's spell checking off),
// "ours" (our view in design mode, also timing one plan of ours that changes the title, its
// marker included, and the read of the recovery copy, waiting and not).

#include "benchtools.h"
#include "designviews.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/editplan.h"
#include "pageprobes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zarvela;
using namespace zarvela::bench;

namespace {

constexpr int Keys = 5;
constexpr int Markers = 3;
const QStringList AllWays{QStringLiteral("design"), QStringLiteral("editable"),
                          QStringLiteral("nospell"), QStringLiteral("ours")};

void say(const QString &figure, double value)
{
    std::printf("%s=%.1f\n", figure.toUtf8().constData(), value);
    std::fflush(stdout);
}

// Listeners that note when the key came in and when the engine had changed the text (the
// engine lays the page out inside its edit: a layout asked for then costs nothing).
const QString NoteKeyTimes =
    QStringLiteral("(function(){if(window.__keyTimes)return true;var k=window.__keyTimes={};"
                   "window.addEventListener('keydown',function(){k.down=performance.now();},true);"
                   "window.addEventListener('input',function(){k.input=performance.now();},true);"
                   "return true;})()");
const QString KeyTimes = QStringLiteral(
    "(function(){var k=window.__keyTimes;return [k.input-k.down,performance.now()-k.down];})()");

// One picture put in at the caret by the engine, in ms.
const QString InsertPicture =
    QStringLiteral("(function(){var t=performance.now();document.execCommand('insertHTML',false,"
                   "'<img data-bench=\"'+t+'\">');return performance.now()-t;})()");

class Way
{
public:
    virtual ~Way() = default;
    virtual QWebEngineView *view() = 0;
    virtual bool open(const QString &path) = 0;
    virtual Document *document() { return nullptr; }
};

class BareWay : public Way
{
public:
    explicit BareWay(QString makeEditable)
        : m_makeEditable(std::move(makeEditable))
    {
        m_view.resize(800, 600);
        m_view.show();
    }
    QWebEngineView *view() override { return &m_view; }
    bool open(const QString &path) override
    {
        bool finished = false;
        const auto connection = QObject::connect(&m_view, &QWebEngineView::loadFinished,
                                                 [&finished](bool) { finished = true; });
        m_view.setUrl(QUrl::fromLocalFile(path));
        const bool loaded = waitFor([&finished] { return finished; });
        QObject::disconnect(connection);
        return loaded && runScript(m_view.page(), m_makeEditable).toBool();
    }

private:
    QString m_makeEditable;
    QWebEngineView m_view;
};

class OurWay : public Way
{
public:
    OurWay()
        : m_view(0)
    {
        m_view.setPageScriptsAllowed(false);
        m_view.resize(800, 600);
        m_view.show();
    }
    QWebEngineView *view() override { return &m_view; }
    Document *document() override { return m_view.document(); }
    bool open(const QString &path) override
    {
        m_view.navigate(path);
        return waitFor([this] { return m_view.readyState() == BrowserView::Complete; }) &&
               m_view.document()->setDesignMode(QStringLiteral("On")) &&
               m_view.document()->designMode() == QLatin1String("On");
    }

private:
    BrowserView m_view;
};

std::unique_ptr<Way> makeWay(const QString &name)
{
    if (name == QLatin1String("ours"))
        return std::make_unique<OurWay>();
    if (name == QLatin1String("editable"))
        return std::make_unique<BareWay>(
            QStringLiteral("document.body.contentEditable='true';document.body.isContentEditable"));
    if (name == QLatin1String("nospell"))
        return std::make_unique<BareWay>(
            QStringLiteral("document.designMode='on';document.body.spellcheck=false;"
                           "document.designMode==='on'"));
    return std::make_unique<BareWay>(
        QStringLiteral("document.designMode='on';document.designMode==='on'"));
}

int runChild(const QString &name, int megabytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grande.html"));
    if (!folder.isValid() || !writePage(path, largePage(megabytes)))
        return 2;
    std::unique_ptr<Way> way = makeWay(name);
    QWebEngineView *view = way->view();
    view->activateWindow();
    if (!way->open(path))
        return 1;
    view->setFocus();
    if (!waitFor([&] { return runScript(view->page(), CaretToFirstParagraph).toBool(); }, 10000))
        return 1;
    // The first key lays out what typing needs for the first time; it is not counted.
    int typed = 0;
    if (typeKey(view, typed++) < 0)
        return 1;
    const QString size = QStringLiteral("%1 MB").arg(megabytes);
    std::vector<qint64> keys;
    for (int i = 0; i < Keys; ++i)
        keys.push_back(typeKey(view, typed++));
    if (failed(keys))
        return 1;
    say(QStringLiteral("keystroke, %1").arg(size), double(median(keys)));

    // The same keys again, with the page noting where their time goes.
    runScript(view->page(), NoteKeyTimes);
    std::vector<qint64> edit, page;
    for (int i = 0; i < Keys; ++i) {
        if (typeKey(view, typed++) < 0)
            return 1;
        const QVariantList times = runScript(view->page(), KeyTimes).toList();
        edit.push_back(qint64(times.value(0).toDouble() * 10));
        page.push_back(qint64(times.value(1).toDouble() * 10));
    }
    say(QStringLiteral("keystroke: the engine's edit, %1").arg(size), median(edit) / 10.0);
    say(QStringLiteral("keystroke: key down to the probe, %1").arg(size), median(page) / 10.0);

    std::vector<qint64> insert;
    for (int i = 0; i < Markers; ++i)
        insert.push_back(qint64(runScript(view->page(), InsertPicture).toDouble() * 10));
    say(QStringLiteral("insertHTML of a picture, %1").arg(size), median(insert) / 10.0);

    if (Document *document = way->document(); document && name == QLatin1String("ours")) {
        std::vector<qint64> plans;
        for (int i = 0; i < Markers; ++i) {
            EditPlan plan;
            plan.setMember(QStringLiteral("title"), QStringLiteral("Título %1").arg(i),
                           EditPlan::DocumentTarget);
            QElapsedTimer timer;
            timer.start();
            const bool applied = bool(document->apply(plan));
            plans.push_back(applied ? timer.elapsed() : -1);
        }
        if (failed(plans))
            return 1;
        say(QStringLiteral("a plan changing the title, %1").arg(size), double(median(plans)));
    }
    if (auto *ours = qobject_cast<BrowserView *>(view); ours && name == QLatin1String("ours")) {
        // What the recovery copy of a typing spell costs the window: a read that waits, against
        // one that does not.
        std::vector<qint64> waiting, notWaiting;
        for (int i = 0; i < Markers; ++i) {
            QElapsedTimer timer;
            timer.start();
            const bool kept = ours->keepReloadCopy();
            waiting.push_back(kept ? timer.elapsed() : -1);
            bool answered = false;
            timer.start();
            ours->readRecoveryCopy([&answered](Result<SerializedPage>) { answered = true; });
            notWaiting.push_back(timer.elapsed());
            if (!waitFor([&answered] { return answered; }))
                return 1;
        }
        if (failed(waiting))
            return 1;
        say(QStringLiteral("recovery copy, the window waiting for the read, %1").arg(size),
            double(median(waiting)));
        say(QStringLiteral("recovery copy read without waiting, the window held, %1").arg(size),
            double(median(notWaiting)));
    }
    return 0;
}

int runRounds(int rounds, QStringList ways)
{
    FigureSamples samples;
    ChildRun run;
    run.limitMs = 300000;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        for (const int megabytes : {5, 10}) {
            for (const QString &way : ways)
                ok = readChildFigures(QCoreApplication::applicationFilePath(),
                                      {QStringLiteral("--child"), way, QString::number(megabytes)},
                                      way, &samples, run) &&
                     ok;
        }
        // Who goes first changes every round.
        ways.append(ways.takeFirst());
        std::fprintf(stderr, "ronda %d de %d\n", round + 1, rounds);
    }
    for (auto figure = samples.cbegin(); figure != samples.cend(); ++figure) {
        QStringList parts;
        for (auto way = figure->cbegin(); way != figure->cend(); ++way) {
            std::vector<double> values = way.value();
            std::sort(values.begin(), values.end());
            parts << QStringLiteral("%1 %2 (%3–%4)")
                         .arg(way.key())
                         .arg(values[values.size() / 2], 0, 'f', 1)
                         .arg(values.front(), 0, 'f', 1)
                         .arg(values.back(), 0, 'f', 1);
        }
        std::printf("%s ms: %s\n", figure.key().toUtf8().constData(),
                    parts.join(QStringLiteral(", ")).toUtf8().constData());
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const int child = args.indexOf(QStringLiteral("--child"));
    if (child > 0 && child + 2 < args.size())
        return runChild(args.at(child + 1), args.at(child + 2).toInt());
    args.removeFirst();
    const int rounds = args.isEmpty() ? 3 : std::max(1, args.takeFirst().toInt());
    return runRounds(rounds, args.isEmpty() ? AllWays : args);
}
