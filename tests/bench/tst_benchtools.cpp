/*
 * Runs /bin/sh as a child with short scripts and checks what readChildFigures makes of the lines
 * printed and of the way the child ends. A data row gives the script, the name of the figure timed
 * to "ready" (empty when none is timed), whether the run counts as ended well, and the figures
 * expected. The samples of one side are flattened to text by figuresOf and compared as a list, so
 * their order matters too.
 */
#include "bench/benchtools.h"

#include <QtTest>

using namespace zarvela::bench;

namespace {

// The figures one side gave, as "figure=value" in the order of the figures' names.
QStringList figuresOf(const FigureSamples &samples, const QString &side)
{
    QStringList figures;
    for (auto figure = samples.cbegin(); figure != samples.cend(); ++figure) {
        for (const double value : figure->value(side))
            figures << figure.key() + QLatin1Char('=') + QString::number(value);
    }
    return figures;
}

} // namespace

class TestBenchTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void childFiguresAreRead_data();
    void childFiguresAreRead();
};

void TestBenchTools::childFiguresAreRead_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("readyFigure");
    QTest::addColumn<bool>("endedWell");
    QTest::addColumn<QStringList>("figures");
    // The value that is no number is kept as nan, the line without an equals sign gives no figure,
    // and key sorts before open.
    QTest::newRow("figures, one not taken")
        << QStringLiteral("echo 'open 1 MB=12.5'; echo 'key=falló'; echo ruido") << QString()
        << true << QStringList{QStringLiteral("key=nan"), QStringLiteral("open 1 MB=12.5")};
    QTest::newRow("a failing end keeps what was told")
        << QStringLiteral("echo a=2; exit 1") << QString() << false
        << QStringList{QStringLiteral("a=2")};
    // The shell signals $$, its own process number, so it ends by a signal and not by an exit
    // code.
    QTest::newRow("crashed after its figures")
        << QStringLiteral("echo a=3; kill -SEGV $$") << QString() << false
        << QStringList{QStringLiteral("a=3")};
    // With a ready figure asked for, reaching "ready" is enough: exit code 3 still counts as ended
    // well.
    QTest::newRow("timed to ready, however it ends")
        << QStringLiteral("echo ready; exit 3") << QStringLiteral("start") << true
        << QStringList{QStringLiteral("start")};
    QTest::newRow("never ready") << QStringLiteral("echo a=1") << QStringLiteral("start") << false
                                 << QStringList{QStringLiteral("a=1")};
}

void TestBenchTools::childFiguresAreRead()
{
    QFETCH(QString, script);
    QFETCH(QString, readyFigure);
    QFETCH(bool, endedWell);
    QFETCH(QStringList, figures);
    FigureSamples samples;
    ChildRun run;
    run.readyFigure = readyFigure;
    QCOMPARE(readChildFigures(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                              QStringLiteral("side"), &samples, run),
             endedWell);
    QStringList read = figuresOf(samples, QStringLiteral("side"));
    // The time to "ready" is the child's own; only that it was taken is checked.
    if (!readyFigure.isEmpty() && endedWell) {
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first().startsWith(readyFigure + QLatin1Char('=')));
        // The measured time differs from run to run, so only the name is left to compare with the
        // row.
        read = QStringList{readyFigure};
    }
    QCOMPARE(read, figures);
}

QTEST_MAIN(TestBenchTools)
#include "tst_benchtools.moc"
