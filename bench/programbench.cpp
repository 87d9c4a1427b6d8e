// Times the program a user starts against a bare engine view doing the same work, each side in
// processes of its own, the sides alternated round by round.
//
//   zarvela_programbench [rounds] [start|pages] every figure (or only the start-up, or only
//                                               the pages'), 5 rounds unless told
//   zarvela_programbench --start-bare           a bare view until its empty page takes typing
//   zarvela_programbench --child ours|bare MB   one side's figures on a page of MB megabytes
//
// The program's own start-up is the real executable beside this one, run with
// ZARVELA_REPORT_READY set: it prints "ready" once its new page takes typing.

#include "benchtools.h"
#include "pageprobes.h"

#include "app/apppaths.h"
#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "controls/sourceeditor.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/engineprocess.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/userprompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace zarvela::bench;

namespace {

constexpr int BigPageMb = 5;
// Both sides' design view, the size of ours in the window as it first opens: where a typed
// line wraps, the page's layout takes longer, and the engine's timing of its collections
// follows the view's size too.
constexpr QSize ViewSize(837, 393);
const int PageSizesMb[] = {1, BigPageMb, 10};

// ---- measuring -------------------------------------------------------------------------

void say(const QString &figure, double value)
{
    // runProcess splits this line at its last '=', so the format has to stay figure, '=', number,
    // one to a line.
    std::printf("%s=%.1f\n", figure.toUtf8().constData(), value);
    // In a child stdout is a pipe and would be buffered; without the flush, figures already
    // measured would be lost when a hung child is killed.
    std::fflush(stdout);
}

// Proportional set size of this process and all it started (the engine's processes), in MiB.
double memoryMib()
{
    // A stat file names only the process's parent, so the whole table is read first and then
    // searched backwards for children.
    QMap<qint64, qint64> parentOf;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        // /proc also holds directories that are not processes, such as sys; only names that read
        // as a number are taken as pids.
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        // A process may end between the listing and this read; it is then left out.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The command name may hold spaces and brackets: the fields after it start at its ')'.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // For "4711 (a b) S 4700 ..." the fields are "S", "4700" and so on, so field 1 is the
        // parent and 4711 is stored with 4700.
        if (fields.size() > 1)
            parentOf.insert(pid, fields.at(1).toLongLong());
    }
    QList<qint64> ours{qint64(getpid())};
    // The list grows while it is walked: children are appended, then their own children, until
    // nothing new turns up. An index is used because append may move the list's storage and would
    // break an iterator.
    for (int i = 0; i < ours.size(); ++i) {
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
            if (it.value() == ours.at(i))
                ours.append(it.key());
        }
    }
    double kib = 0;
    for (const qint64 pid : ours) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            // Pss charges a shared page to its users in parts, so adding the processes up does not
            // count shared memory twice. The colon keeps out lines such as "Pss_Anon:". A line
            // "Pss:   2048 kB" adds 2048, which is 2 MiB after the division below.
            if (line.startsWith("Pss:"))
                kib += line.mid(4).trimmed().split(' ').value(0).toDouble();
        }
    }
    return kib / 1024.0;
}

// Lets the engine's processes settle before their memory is read.
void settle(int ms)
{
    // A running event loop, unlike a sleep, lets this process go on answering the engine's
    // messages meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- the page ---------------------------------------------------------------------------

// ---- one side ---------------------------------------------------------------------------

// What each side does, the same way; every call returns once the work is done and shown.
class Side
{
public:
    // runChild owns its side through a pointer to this base, so the destructor must be virtual for
    // the derived window to be destroyed.
    virtual ~Side() = default;
    virtual QWidget *window() = 0;
    virtual QWebEngineView *view() = 0;
    virtual QPlainTextEdit *sourceEditor() = 0;
    /// Opens `path` until its page is in design mode; false on failure.
    virtual bool open(const QString &path) = 0;
    // Both switches repaint before they return, so a time taken around them includes the painting.
    virtual bool showSource() = 0;
    virtual bool showDesign() = 0;
    virtual bool save() = 0;

    // Asking for the body's height makes the engine finish the layout. A script without an answer
    // in time leaves an invalid value, which reads as 0 and counts as failure.
    bool layOut() { return runScript(view()->page(), LayoutProbe).toDouble() > 0; }
};

// Questions the program would ask are answered no and told on the error output.
class QuietPrompts : public zarvela::UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override
    {
        // Stdout carries the figures that runProcess parses, so messages have to go to the error
        // output.
        std::fprintf(stderr, "aviso: %s\n", text.toUtf8().constData());
    }
    // Answering at once keeps an unattended child from stopping at a dialog.
    SaveAnswer askToSave(QWidget *, const QString &) override { return Discard; }
    // The bench saves through the view, unseen by the window's watch of the file, which then
    // takes the save for another program's change.
    bool askToReload(QWidget *, const QString &) override
    {
        std::fputs("aviso: el archivo cambió en el disco; no se vuelve a cargar\n", stderr);
        return false;
    }
    DiskAnswer askKeepOrLoad(QWidget *, const QString &) override
    {
        std::fputs("aviso: el archivo cambió en el disco; se conserva la página\n", stderr);
        // Keeping the page also keeps the letters typed so far, which the last keystroke in
        // runChild counts on.
        return KeepEdits;
    }
};

class OurSide : public Side
{
public:
    explicit OurSide(const QString &folder)
        : m_paths(folder)
    {
        zarvela::ButtonFrames::load();
        zarvela::AttributeTables::fillAttributeTables();
        m_window = std::make_unique<zarvela::MainWindow>(m_paths, &m_prompts);
        m_window->load();
        waitFor([this] { return designReady(); });
        QWidget *design = m_window->view(0);
        m_window->resize(m_window->size() + ViewSize - design->size());
        waitFor([design] { return design->size() == ViewSize; }, 10000);
    }
    QWidget *window() override { return m_window.get(); }
    QWebEngineView *view() override { return m_window->view(0); }
    QPlainTextEdit *sourceEditor() override { return m_window->sourceEditor(); }

    bool open(const QString &path) override
    {
        zarvela::BrowserView *design = m_window->view(0);
        if (!m_window->fileCommands()->openPath(path))
            return false;
        if (!waitFor([design] { return design->readyState() == zarvela::BrowserView::Complete; }))
            return false;
        zarvela::Document *document = design->document();
        if (document->designMode() != QLatin1String("On"))
            document->setDesignMode(QStringLiteral("On"));
        return designReady();
    }
    bool showSource() override
    {
        m_window->selectView(1);
        m_window->sourceEditor()->viewport()->repaint();
        return m_window->tabMark(1) == QLatin1String("Z0");
    }
    bool showDesign() override
    {
        // An edited source becomes the design page, laid out as the bare side's is.
        const bool edited = m_window->sourceEditor()->isModified();
        m_window->selectView(0);
        m_window->view(0)->repaint();
        return m_window->tabMark(0) == QLatin1String("Z0") && (!edited || layOut());
    }
    bool save() override
    {
        return m_window->view(0)->execWB(zarvela::BrowserView::SaveCommand,
                                         zarvela::BrowserView::DontPromptUser) ==
               zarvela::BrowserView::Ok;
    }

private:
    bool designReady() const
    {
        zarvela::BrowserView *design = m_window->view(0);
        // The tests run left to right, so the mode is asked only of a complete page whose document
        // exists.
        return design->readyState() == zarvela::BrowserView::Complete && design->document() &&
               design->document()->designMode() == QLatin1String("On");
    }

    zarvela::AppPaths m_paths;
    QuietPrompts m_prompts;
    // Declared last and so destroyed first, while the prompts it was given by pointer still exist.
    std::unique_ptr<zarvela::MainWindow> m_window;
};

// A plain engine view and a plain text editor stacked in one window.
class BareSide : public Side
{
public:
    BareSide()
        : m_view(new QWebEngineView(&m_window))
        , m_editor(new QPlainTextEdit(&m_window))
    {
        m_window.resize(ViewSize);
        m_view->setGeometry(QRect(QPoint(), ViewSize));
        m_editor->setGeometry(QRect(QPoint(), ViewSize));
        m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_editor->hide();
        m_window.show();
    }
    QWidget *window() override { return &m_window; }
    QWebEngineView *view() override { return m_view; }
    QPlainTextEdit *sourceEditor() override { return m_editor; }

    bool open(const QString &path) override
    {
        bool finished = false;
        // The slot writes to a local variable, so it must be disconnected before this method
        // returns; a later load would otherwise write to a dead stack frame.
        const auto connection = QObject::connect(m_view, &QWebEngineView::loadFinished,
                                                 [&finished](bool) { finished = true; });
        m_view->setUrl(QUrl::fromLocalFile(path));
        const bool loaded = waitFor([&finished] { return finished; });
        QObject::disconnect(connection);
        m_path = path;
        // The signal's success flag is ignored; what decides is whether the page accepts design
        // mode. The engine gives the mode back in lower case, unlike the "On" compared on the
        // other side.
        return loaded && runScript(m_view->page(), QStringLiteral("document.designMode='on';"
                                                                  "document.designMode"))
                                 .toString() == QLatin1String("on");
    }
    bool showSource() override
    {
        const QString markup = runScript(m_view->page(), Markup).toString();
        m_editor->setPlainText(markup);
        // Filling the editor is not an edit. With the mark cleared, only later typing sets it,
        // which showDesign and typeInSource both test.
        m_editor->document()->setModified(false);
        m_editor->show();
        m_editor->raise();
        m_editor->viewport()->repaint();
        return !markup.isEmpty();
    }
    bool showDesign() override
    {
        bool copied = true;
        // Untouched text skips the parsing entirely, so the unchanged switch costs only the raise
        // and the repaint.
        if (m_editor->document()->isModified()) {
            // Wrapping the text in a one-element JSON array gets its quotes and line breaks
            // escaped. The script receives ["<html>..."][0], which is the original string.
            const QString text =
                QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{m_editor->toPlainText()})
                                      .toJson(QJsonDocument::Compact));
            // The root element is swapped inside the live document, so no navigation takes place
            // and the doctype stays. The two-argument arg() fills both places in one pass; with
            // chained calls a "%1" or "%2" inside the page's own text could be replaced too. The
            // returned height forces the layout, as in layOut.
            copied = runScript(m_view->page(),
                               QStringLiteral("(function(t){var d=new DOMParser()."
                                              "parseFromString(t,'text/html');"
                                              "document.replaceChild(document.adoptNode("
                                              "d.documentElement),document.documentElement);"
                                              "return %1;})(%2[0])")
                                   .arg(LayoutProbe, text))
                         .toDouble() > 0;
            // The page now holds this text, so the next switch can take the short path unless more
            // is typed.
            m_editor->document()->setModified(false);
        }
        m_editor->hide();
        m_view->raise();
        m_view->repaint();
        return copied;
    }
    bool save() override
    {
        const QString markup = runScript(m_view->page(), Markup).toString();
        QSaveFile file(m_path);
        // The chain stops at the first failure. Empty markup leaves the file unopened, and
        // QSaveFile replaces the old file only on commit, so a failed write does not leave half a
        // page.
        return !markup.isEmpty() && file.open(QIODevice::WriteOnly) &&
               file.write(markup.toUtf8()) >= 0 && file.commit();
    }

private:
    // outerHTML of the root element leaves the doctype out, so a plain html one is put in front
    // whenever the page has any. The doubled backslash reaches the script as \n and becomes a line
    // break there.
    const QString Markup = QStringLiteral(
        "(document.doctype?'<!DOCTYPE html>\\n':'')+document.documentElement.outerHTML");
    QWidget m_window;
    QWebEngineView *m_view;
    QPlainTextEdit *m_editor;
    QString m_path;
};

// How long some work took, in ms to the microsecond; nothing when it failed, for a time-out
// or a wrong result is no figure.
using Timing = std::optional<double>;

template <typename Work> Timing timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    const bool done = work();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return done ? Timing(ms) : std::nullopt;
}

// A figure of this side; one that failed says so and fails the side.
void say(const QString &figure, const Timing &timing, bool *ok)
{
    if (timing) {
        say(figure, *timing);
        return;
    }
    std::printf("%s=%s\n", figure.toUtf8().constData(), FailedMark);
    std::fflush(stdout);
    *ok = false;
}

// A key typed into the design page, until the page holds it and is laid out again.
Timing typeInDesign(Side &side, int typedBefore)
{
    QWebEngineView *view = side.view();
    return timed([&] {
        QTest::keyClick(view->focusProxy(), Qt::Key_X);
        const QString probe = typedProbe(typedBefore + 1);
        return waitFor([&] { return runScript(view->page(), probe).toDouble() > 0; }, 30000);
    });
}

// Keys typed into the design page for 16 s, one every 100 ms (or as soon as the one before is
// in, when the page is slower than that), as a user types a long sentence; the longest any of
// them took until the page held it and was laid out again. The recovery copy of our side must
// not hold up a key in the middle of such a burst.
constexpr int BurstMs = 16000;
constexpr int BurstKeyIntervalMs = 100;

Timing typeBurst(Side &side, int typedBefore, int *typed)
{
    QElapsedTimer clock;
    clock.start();
    double worst = 0;
    for (*typed = 0; clock.elapsed() < BurstMs; ++*typed) {
        const qint64 due = qint64(*typed) * BurstKeyIntervalMs;
        waitFor([&] { return clock.elapsed() >= due; });
        const Timing key = typeInDesign(side, typedBefore + *typed);
        if (!key)
            return std::nullopt;
        worst = std::max(worst, *key);
    }
    return worst;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QWidget *m_widget;
    int m_paints = 0;
};

// A key typed in the middle of the source text, until the editor has painted it. On a display
// a window whose frame is still on its way puts off repaint() until the next frame: the caret's
// move is painted and that frame let pass first, and the time runs until the key's paint.
Timing typeInSource(Side &side)
{
    QPlainTextEdit *editor = side.sourceEditor();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(cursor);
    PaintCounter counter(editor->viewport());
    if (!waitFor([&counter] { return counter.paints() > 0; }, 10000))
        return std::nullopt;
    settle(100);
    const int before = counter.paints();
    return timed([&] {
        QTest::keyClick(editor, Qt::Key_X);
        editor->viewport()->repaint();
        return waitFor([&] { return counter.paints() > before; }, 10000) &&
               editor->document()->isModified();
    });
}

// The view has the keyboard focus and a caret at the start of the first paragraph, as a first
// click there gives it.
bool caretInFirstParagraph(Side &side)
{
    QWebEngineView *view = side.view();
    side.window()->activateWindow();
    view->setFocus();
    return waitFor([&] { return runScript(view->page(), CaretToFirstParagraph).toBool(); }, 10000);
}

int runChild(const QString &kind, int megabytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grande.html"));
    if (!folder.isValid() || !writePage(path, largePage(megabytes)))
        return 2;
    std::unique_ptr<Side> side;
    if (kind == QLatin1String("ours"))
        side = std::make_unique<OurSide>(folder.path());
    else
        side = std::make_unique<BareSide>();
    side->window()->activateWindow();
    settle(200);

    bool ok = true;
    const QString size = QStringLiteral("%1 MB").arg(megabytes);
    say(QStringLiteral("open %1 until editable and laid out").arg(size),
        timed([&] { return side->open(path) && side->layOut(); }), &ok);
    if (megabytes < BigPageMb)
        return ok ? 0 : 1;
    settle(500);
    say(QStringLiteral("memory of all processes after opening %1 (MiB)").arg(size), memoryMib());

    const bool caret = caretInFirstParagraph(*side);
    const QString designKey = QStringLiteral("keystroke in the design view, %1").arg(size);
    for (int typed = 0; typed < 3; ++typed)
        say(designKey, caret ? typeInDesign(*side, typed) : std::nullopt, &ok);
    int typed = 3;
    if (megabytes > BigPageMb) {
        int burst = 0;
        say(QStringLiteral("worst key of a burst in the design view, %1").arg(size),
            caret ? typeBurst(*side, typed, &burst) : std::nullopt, &ok);
        typed += burst;
    }
    say(QStringLiteral("save after editing, %1").arg(size), timed([&] { return side->save(); }),
        &ok);

    // The source view, unchanged and then after an edit of its own.
    say(QStringLiteral("design → source, %1").arg(size), timed([&] { return side->showSource(); }),
        &ok);
    say(QStringLiteral("source → design, unchanged, %1").arg(size),
        timed([&] { return side->showDesign(); }), &ok);
    side->showSource();
    say(QStringLiteral("keystroke in the source view, %1").arg(size), typeInSource(*side), &ok);
    say(QStringLiteral("source → design after a source edit, %1").arg(size),
        timed([&] { return side->showDesign(); }), &ok);
    say(QStringLiteral("design → source after a source edit, %1").arg(size),
        timed([&] { return side->showSource(); }), &ok);
    side->showDesign();
    say(QStringLiteral("keystroke in the design view after a source edit, %1").arg(size),
        caretInFirstParagraph(*side) ? typeInDesign(*side, typed) : std::nullopt, &ok);
    if (!ok)
        std::fprintf(stderr, "%s: una de las tareas falló\n", kind.toUtf8().constData());
    return ok ? 0 : 1;
}

int runBareStart()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vacia.html"));
    if (!folder.isValid() || !writePage(path, {}))
        return 2;
    BareSide side;
    side.window()->activateWindow();
    if (!side.open(path))
        return 1;
    side.window()->activateWindow();
    side.view()->setFocus();
    if (!waitFor([&] { return runScript(side.view()->page(), CaretInBody).toBool(); }, 10000))
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    return 0;
}

// ---- the rounds -------------------------------------------------------------------------

using Samples = QMap<QString, std::vector<double>>;

// The rounds of a side that gave a figure; the others failed (a time-out, a wrong result).
std::vector<double> taken(const std::vector<double> &values)
{
    std::vector<double> figures;
    std::copy_if(values.begin(), values.end(), std::back_inserter(figures),
                 [](double value) { return !std::isnan(value); });
    return figures;
}

// A figure under a millisecond or a few is told in tenths, not rounded to nothing.
QString shown(double value)
{
    return QString::number(value, 'f', value < 10 ? 1 : 0);
}

QString spread(std::vector<double> values, double *median)
{
    std::sort(values.begin(), values.end());
    *median = values[values.size() / 2];
    return shown(values.front()) + QStringLiteral("–") + shown(values.back());
}

void report(const QString &figure, const Samples &sides)
{
    const std::vector<double> allOurs = sides.value(QStringLiteral("ours"));
    const std::vector<double> allBare = sides.value(QStringLiteral("bare"));
    const std::vector<double> ours = taken(allOurs);
    const std::vector<double> bare = taken(allBare);
    const bool memory = figure.endsWith(QLatin1String("(MiB)"));
    const QString name = memory ? figure.chopped(6) : figure;
    QStringList failures;
    if (ours.size() < allOurs.size())
        failures << QStringLiteral("la nuestra falló en %1 de %2 rondas")
                        .arg(allOurs.size() - ours.size())
                        .arg(allOurs.size());
    if (bare.size() < allBare.size())
        failures << QStringLiteral("la simple falló en %1 de %2 rondas")
                        .arg(allBare.size() - bare.size())
                        .arg(allBare.size());
    const QString failed = failures.isEmpty()
                               ? QString()
                               : QStringLiteral(" [%1]").arg(failures.join(QStringLiteral("; ")));
    if (ours.empty() || bare.empty()) {
        const QString missing = ours.empty() && bare.empty() ? QStringLiteral("ninguna vista")
                                : ours.empty()               ? QStringLiteral("la nuestra")
                                                             : QStringLiteral("la simple");
        std::printf("%s: sin cifra de %s%s\n", name.toUtf8().constData(),
                    missing.toUtf8().constData(), failed.toUtf8().constData());
        return;
    }
    double a = 0, b = 0;
    const QString oursSpread = spread(ours, &a);
    const QString bareSpread = spread(bare, &b);
    const QString unit = memory ? QStringLiteral("MiB") : QStringLiteral("ms");
    const QString ratio = b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("—");
    std::printf("%s: %s %s vs %s %s = %s (%s %s, %s %s)%s\n", name.toUtf8().constData(),
                shown(a).toUtf8().constData(), unit.toUtf8().constData(),
                shown(b).toUtf8().constData(), unit.toUtf8().constData(),
                ratio.toUtf8().constData(), oursSpread.toUtf8().constData(),
                unit.toUtf8().constData(), bareSpread.toUtf8().constData(),
                unit.toUtf8().constData(), failed.toUtf8().constData());
    std::fflush(stdout);
}

// The pages the real program makes in its folder as it starts, so they can go again.
QStringList newPagesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files);
}

int runRounds(int rounds, const QString &only)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/zarvela");
    QProcessEnvironment reporting = QProcessEnvironment::systemEnvironment();
    reporting.insert(QStringLiteral("ZARVELA_REPORT_READY"), QStringLiteral("1"));
    const QString startFigure = QStringLiteral("start → editable empty page");
    FigureSamples samples;
    QStringList order;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        // Who goes first changes every round, so neither side always finds the disk warm.
        const QStringList sides = round % 2
                                      ? QStringList{QStringLiteral("bare"), QStringLiteral("ours")}
                                      : QStringList{QStringLiteral("ours"), QStringLiteral("bare")};
        for (const QString &side : only == QLatin1String("pages") ? QStringList() : sides) {
            if (side == QLatin1String("ours")) {
                const QStringList before = newPagesIn(folder);
                ok = readChildFigures(program, {}, side, &samples, {startFigure, reporting}) && ok;
                for (const QString &page : newPagesIn(folder)) {
                    if (!before.contains(page))
                        QFile::remove(folder + QLatin1Char('/') + page);
                }
            } else {
                ok = readChildFigures(self, {QStringLiteral("--start-bare")}, side, &samples,
                                      {startFigure}) &&
                     ok;
            }
        }
        for (const int megabytes : PageSizesMb) {
            for (const QString &side : only == QLatin1String("start") ? QStringList() : sides)
                ok = readChildFigures(self,
                                      {QStringLiteral("--child"), side, QString::number(megabytes)},
                                      side, &samples) &&
                     ok;
        }
        std::fprintf(stderr, "ronda %d de %d\n", round + 1, rounds);
    }
    // The figures in the order the children told them.
    if (samples.contains(startFigure))
        order.append(startFigure);
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        if (!order.contains(it.key()))
            order.append(it.key());
    }
    std::sort(order.begin() + (order.value(0) == startFigure ? 1 : 0), order.end(),
              [](const QString &a, const QString &b) {
                  const auto rank = [](const QString &figure) {
                      static const char *const firsts[] = {"open 1 ",
                                                           "open 5 ",
                                                           "open 10 ",
                                                           "memory",
                                                           "design → source, ",
                                                           "source → design, unch",
                                                           "keystroke in the source",
                                                           "source → design after",
                                                           "design → source after",
                                                           "keystroke in the design",
                                                           "save"};
                      for (int i = 0; i < int(std::size(firsts)); ++i) {
                          if (figure.startsWith(QString::fromUtf8(firsts[i])))
                              return i;
                      }
                      return int(std::size(firsts));
                  };
                  return rank(a) < rank(b);
              });
    for (const QString &figure : order)
        report(figure, samples.value(figure));
    return ok ? 0 : 1;
}

// Whether this process is our side's child: it prepares the engine as the program does.
bool isOurChild(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--child") == 0 && qstrcmp(argv[i + 1], "ours") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (isOurChild(argc, argv))
        zarvela::prepareEngineProcess();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--start-bare")))
        return runBareStart();
    const int child = args.indexOf(QStringLiteral("--child"));
    if (child > 0 && child + 2 < args.size())
        return runChild(args.at(child + 1), args.at(child + 2).toInt());
    const int rounds = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 5;
    return runRounds(rounds, args.value(2));
}
