// Times what checking the spelling costs the design view: the same work with checking on and
// off, each side in processes of its own, the sides alternated round by round.
//
//   zarvela_spellingbench [rounds]          every figure, 5 rounds unless told
//   zarvela_spellingbench --child on|off MB one side's figures on a page of MB megabytes
//
// The figures: opening the page until it is in design mode and laid out, a keystroke in the
// design view until the page holds it and is laid out again, on 1 and 5 MB; and the real
// program's start-up until its new page takes typing, with the setting on and off.

#include "benchtools.h"
#include "designviews.h"
#include "pageprobes.h"

#include "engine/browserview.h"
#include "engine/document.h"
#include "engine/spellingdictionaries.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zarvela;
using namespace zarvela::bench;

namespace {

constexpr int Keys = 5;
const int PageSizesMb[] = {1, 5};

void say(const QString &figure, double value)
{
    std::printf("%s=%.1f\n", figure.toUtf8().constData(), value);
    std::fflush(stdout);
}

int runChild(bool checking, int megabytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grande.html"));
    if (!folder.isValid() || !writePage(path, largePage(megabytes)))
        return 2;
    BrowserView view(0, nullptr, BrowserView::Spelling::Checkable);
    if (view.spellingLanguage().isEmpty()) {
        std::fprintf(stderr, "sin diccionario de español\n");
        return 2;
    }
    view.setPageScriptsAllowed(false);
    view.setSpellChecking(checking);
    view.resize(800, 600);
    view.show();
    view.activateWindow();
    const QString size = QStringLiteral("%1 MB").arg(megabytes);
    QElapsedTimer timer;
    timer.start();
    view.navigate(path);
    if (!waitFor([&] { return view.readyState() == BrowserView::Complete; }) ||
        !view.document()->setDesignMode(QStringLiteral("On")) ||
        runScript(view.page(), LayoutProbe).toDouble() <= 0)
        return 1;
    say(QStringLiteral("open %1 until editable").arg(size), double(timer.elapsed()));
    view.setFocus();
    if (!waitFor([&] { return runScript(view.page(), CaretToFirstParagraph).toBool(); }, 10000))
        return 1;
    // The first key lays out what typing needs for the first time; it is not counted.
    int typed = 0;
    if (typeKey(&view, typed++) < 0)
        return 1;
    std::vector<qint64> keys;
    for (int i = 0; i < Keys; ++i)
        keys.push_back(typeKey(&view, typed++));
    if (failed(keys))
        return 1;
    say(QStringLiteral("keystroke in the design view, %1").arg(size), double(median(keys)));
    return 0;
}

QString spread(std::vector<double> values, double *median)
{
    std::sort(values.begin(), values.end());
    *median = values[values.size() / 2];
    return QStringLiteral("%1–%2").arg(values.front(), 0, 'f', 0).arg(values.back(), 0, 'f', 0);
}

void report(const QString &figure, const QMap<QString, std::vector<double>> &sides)
{
    const std::vector<double> on = sides.value(QStringLiteral("on"));
    const std::vector<double> off = sides.value(QStringLiteral("off"));
    if (on.empty() || off.empty()) {
        std::printf("%s: sin datos de uno de los lados\n", figure.toUtf8().constData());
        return;
    }
    double a = 0, b = 0;
    const QString onSpread = spread(on, &a);
    const QString offSpread = spread(off, &b);
    std::printf("%s, checking on vs off: %.0f ms vs %.0f ms = %.2f (%s ms, %s ms)\n",
                figure.toUtf8().constData(), a, b, b > 0 ? a / b : 0.0,
                onSpread.toUtf8().constData(), offSpread.toUtf8().constData());
    std::fflush(stdout);
}

// The real program with its settings in `config`: checking switched on or off there.
QProcessEnvironment programEnvironment(const QString &config, bool checking)
{
    QDir(config).mkpath(QStringLiteral("Zarvela"));
    QFile settings(config + QStringLiteral("/Zarvela/Zarvela.conf"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(checking ? "[ortografia]\nrevisarAlEscribir=true\n"
                                : "[ortografia]\nrevisarAlEscribir=false\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZARVELA_REPORT_READY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    return environment;
}

int runRounds(int rounds)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/zarvela");
    const QString startFigure = QStringLiteral("start → editable empty page");
    QTemporaryDir configs;
    FigureSamples samples;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        const QStringList sides = round % 2
                                      ? QStringList{QStringLiteral("off"), QStringLiteral("on")}
                                      : QStringList{QStringLiteral("on"), QStringLiteral("off")};
        for (const QString &side : sides) {
            const QStringList before = QDir(folder).entryList({QStringLiteral("*.htm*")});
            const QProcessEnvironment environment =
                programEnvironment(configs.filePath(side), side == QLatin1String("on"));
            ok = readChildFigures(program, {}, side, &samples, {startFigure, environment}) && ok;
            // The new page the program made in its folder goes again.
            for (const QString &page : QDir(folder).entryList({QStringLiteral("*.htm*")})) {
                if (!before.contains(page))
                    QFile::remove(folder + QLatin1Char('/') + page);
            }
        }
        for (const int megabytes : PageSizesMb) {
            for (const QString &side : sides)
                ok = readChildFigures(self,
                                      {QStringLiteral("--child"), side, QString::number(megabytes)},
                                      side, &samples) &&
                     ok;
        }
        std::fprintf(stderr, "ronda %d de %d\n", round + 1, rounds);
    }
    for (auto figure = samples.cbegin(); figure != samples.cend(); ++figure)
        report(figure.key(), figure.value());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SpellingDictionaries::prepareEngine();
    const QStringList args = QCoreApplication::arguments();
    const int child = args.indexOf(QStringLiteral("--child"));
    if (child > 0 && child + 2 < args.size())
        return runChild(args.at(child + 1) == QLatin1String("on"), args.at(child + 2).toInt());
    return runRounds(args.size() > 1 ? std::max(1, args.at(1).toInt()) : 5);
}
