/*
 * Checks how command line arguments turn into a request, a page to open, a list of files left
 * unopened and an error text. Most tests construct CommandLine directly, with the Spanish texts
 * installed beforehand in this process. The last one starts the built program as a child process
 * and judges it by its exit code and its two output streams, so there the translation has to come
 * from the program itself.
 */
#include "app/version.h"
#include "startup/applicationsetup.h"
#include "startup/commandline.h"

#include <QProcess>
#include <QtTest>

using namespace zarvela;

// Test table columns are stored by metatype, so Qt has to know the enum before addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void requests_data();
    void requests();
    void usageInSpanish();
    void mistakeInSpanish();
    void theProgramAnswersWithoutAWindowSystem_data();
    void theProgramAnswersWithoutAWindowSystem();
};

void TestCommandLine::initTestCase()
{
    QVERIFY(ApplicationSetup::installSpanish(qApp));
}

void TestCommandLine::requests_data()
{
    // Rows hold only what follows the program name. Requests other than OpenPage expect an empty
    // page and no unopened files.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("notOpened");
    const QStringList none;
    const QString noPage;
    QTest::newRow("nothing: a new page") << none << CommandLine::OpenPage << noPage << none;
    QTest::newRow("a file") << QStringList{QStringLiteral("a.html")} << CommandLine::OpenPage
                            << QStringLiteral("a.html") << none;
    // The first file becomes the page and the rest keep their order: a.html, b.htm, c gives the
    // page a.html and the list b.htm, c.
    QTest::newRow("several files: the first opens")
        << QStringList{QStringLiteral("a.html"), QStringLiteral("b.htm"), QStringLiteral("c")}
        << CommandLine::OpenPage << QStringLiteral("a.html")
        << QStringList{QStringLiteral("b.htm"), QStringLiteral("c")};
    QTest::newRow("a name with spaces, quotes and <")
        << QStringList{QStringLiteral("mi \"página\" <1>.html")} << CommandLine::OpenPage
        << QStringLiteral("mi \"página\" <1>.html") << none;
    // The "--" is dropped and ends the options; without it a leading dash marks an option, as in
    // the row with -x.
    QTest::newRow("a file beginning with a dash, after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("-rara.html")} << CommandLine::OpenPage
        << QStringLiteral("-rara.html") << none;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << CommandLine::ShowHelp
                            << noPage << none;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << CommandLine::ShowHelp << noPage
                        << none;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << CommandLine::ShowVersion << noPage << none;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << CommandLine::ShowVersion << noPage
                        << none;
    QTest::newRow("an unknown option")
        << QStringList{QStringLiteral("--nada")} << CommandLine::Mistake << noPage << none;
    // A mistake outweighs a good file name: a.html is not reported as the page.
    QTest::newRow("an unknown option beside a file")
        << QStringList{QStringLiteral("a.html"), QStringLiteral("-x")} << CommandLine::Mistake
        << noPage << none;
    // A mistake also outweighs a request for help, even when the help option comes first.
    QTest::newRow("help beside a mistake")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--nada")} << CommandLine::Mistake
        << noPage << none;
    QTest::newRow("a value where none is taken")
        << QStringList{QStringLiteral("--version=2")} << CommandLine::Mistake << noPage << none;
    // Qt's own options are the application's: the program can be started with them.
    QTest::newRow("Qt's options") << QStringList{QStringLiteral("-platform"),
                                                 QStringLiteral("offscreen"),
                                                 QStringLiteral("-style=fusion"),
                                                 QStringLiteral("-reverse"),
                                                 QStringLiteral("a.html")}
                                  << CommandLine::OpenPage << QStringLiteral("a.html") << none;
    // Reading stops at --webEngineArgs, so the option after it is no mistake and b does not count
    // as a second file.
    QTest::newRow("the engine's arguments are not read")
        << QStringList{QStringLiteral("a.html"), QStringLiteral("--webEngineArgs"),
                       QStringLiteral("--remote-debugging-port=9000"), QStringLiteral("b")}
        << CommandLine::OpenPage << QStringLiteral("a.html") << none;
}

void TestCommandLine::requests()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(QString, page);
    QFETCH(QStringList, notOpened);
    // The list must begin with the program name, as argv does, or the first real argument would be
    // taken for it.
    const CommandLine line(QStringList{QStringLiteral("zarvela")} + arguments);
    QCOMPARE(line.request(), request);
    // Tests both directions at once: a Mistake must carry a text, and any other request must carry
    // none.
    QCOMPARE(line.mistake().isEmpty(), request != CommandLine::Mistake);
    QCOMPARE(line.page(), page);
    QCOMPARE(line.notOpened(), notOpened);
}

void TestCommandLine::usageInSpanish()
{
    // Only fragments are looked for, so the layout and wording of the rest of the help can change
    // freely.
    const QString usage = CommandLine(QCoreApplication::arguments()).usage();
    QVERIFY2(usage.startsWith(QStringLiteral("Uso: ")), qPrintable(usage));
    QVERIFY(usage.contains(QStringLiteral("[opciones] [archivo]")));
    QVERIFY(usage.contains(QStringLiteral("--help")));
    QVERIFY(usage.contains(QStringLiteral("--version")));
    // Qt's own options are let through, not offered.
    QVERIFY(!usage.contains(QStringLiteral("platform")));
}

void TestCommandLine::mistakeInSpanish()
{
    const CommandLine line({QStringLiteral("zarvela"), QStringLiteral("--nada")});
    // The option is named without its dashes: --nada is reported as «nada».
    QCOMPARE(line.mistake(), QStringLiteral("Opción desconocida «nada»."));
}

void TestCommandLine::theProgramAnswersWithoutAWindowSystem_data()
{
    // The last two columns give the beginning of each stream, and an empty one means the stream
    // must stay empty. Help and version go to standard output with status 0; a mistake goes to
    // standard error with status 2, followed by a blank line and the usage.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringLiteral("zarvela %1\n").arg(QLatin1String(ProgramVersion))
                               << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Uso: ")
                            << QString();
    QTest::newRow("--nada") << QStringList{QStringLiteral("--nada")} << 2 << QString()
                            << QStringLiteral("zarvela: Opción desconocida «nada».\n\nUso: ");
}

// No display, no platform: were a window about to open, the program would end on it.
void TestCommandLine::theProgramAnswersWithoutAWindowSystem()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess program;
    // The child gets a copy of this process's environment, less the display variables, so the
    // folders set up for the test run apply to it too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    // ZARVELA_PROGRAM must expand to a string literal, the path of the program to run.
    program.start(QStringLiteral(ZARVELA_PROGRAM), arguments);
    // False if the program could not start or is still running after 30 seconds, so either case
    // fails here.
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    const QString shown = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString told = QString::fromLocal8Bit(program.readAllStandardError());
    // Every string starts with an empty one, so an expected empty stream needs a test of its own;
    // startsWith alone would let stray output pass.
    QVERIFY2(output.isEmpty() ? shown.isEmpty() : shown.startsWith(output), qPrintable(shown));
    QVERIFY2(errors.isEmpty() ? told.isEmpty() : told.startsWith(errors), qPrintable(told));
}

// Creates a QCoreApplication only, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
