/*
 * Tests that unsaved work outlives a killed editor through recovery copies kept in one folder per
 * run. A helper process edits the page, reports the path of its copy and is killed; a window in
 * the test process then offers what was left behind, and m_prompts gives the answer. Helper and
 * test find the same folders through XDG_DATA_HOME, which has to be set before the default folder
 * is asked for. Further tests check that the copy of a living run is not offered and that a copy
 * goes away once its changes are saved, given up or closed.
 */
#include "mainwindow/recoveryfiles.h"

#include "controls/buttonframes.h"
#include "engine/enginetest.h"
#include "habitprompts.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"

#include <QProcess>
#include <QSignalSpy>
#include <csignal>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Compared byte for byte with the file on disk to show that recovery leaves the page itself alone.
// Its title is what the restore question names.
const QByteArray OriginalPage = "<html><head><title>Mi sitio</title></head><body><p>Original</p>"
                                "</body></html>";

} // namespace

// The unsaved page after the editor was killed, and the copies of runs that ended well.
class TestRecoveryFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void editSurvivesAKill_data();
    void editSurvivesAKill();
    void sourceEditSurvivesAKill();
    void liveRunKeepsItsCopy();
    void copyGoesWithTheChanges_data();
    void copyGoesWithTheChanges();

private:
    /// Starts the helper on the page, waits for its copy; the copy's path.
    QString startEditor(QProcess &editor, const QString &typed, bool inSource = false);
    // Uses QVERIFY inside, so a failure here is recorded but does not stop the calling test.
    void killEditor(QProcess &editor);
    std::unique_ptr<MainWindow> startWindow();
    QStringList runFolders() const;
    QByteArray pageOnDisk() const;
    QString bodyText(MainWindow *window) const;

    QTemporaryDir m_data;
    std::unique_ptr<QTemporaryDir> m_folder;
    HabitPrompts m_prompts;
    QString m_page;
};

void TestRecoveryFiles::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // This test's runs and the helper's share a data folder of their own.
    qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Zarvela"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarvela"));
    // init() deletes this folder with all its contents. If the variable had no effect, that would
    // hit the user's own recovery copies, and a failure here keeps the test functions from
    // running.
    QVERIFY(RecoveryFiles::defaultFolder().startsWith(m_data.path()));
}

void TestRecoveryFiles::init()
{
    // Leftover run folders would upset the tests that expect exactly one folder, or none.
    QDir(RecoveryFiles::defaultFolder()).removeRecursively();
    m_folder = std::make_unique<QTemporaryDir>();
    m_prompts = HabitPrompts();
    m_page = m_folder->filePath(QStringLiteral("sitio.html"));
    QFile page(m_page);
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The file is closed, and its content flushed, when the local QFile goes out of scope at the
    // end of init().
    page.write(OriginalPage);
}

void TestRecoveryFiles::cleanup()
{
    m_folder.reset();
}

QStringList TestRecoveryFiles::runFolders() const
{
    // A default folder that does not exist gives an empty list, so "no runs left" holds whether or
    // not the parent folder was ever made.
    return QDir(RecoveryFiles::defaultFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QByteArray TestRecoveryFiles::pageOnDisk() const
{
    QFile file(m_page);
    // An unreadable page gives an empty array, which then fails the comparison with OriginalPage.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestRecoveryFiles::bodyText(MainWindow *window) const
{
    Document *document = window->view(0)->document();
    return document->memberText(document->body().value(), QStringLiteral("innerText")).value();
}

// The helper takes the folder, the page, the text to type and, for the source view, a fourth word.
// It answers on standard output with one line, "written " and the path of its copy. An empty
// result means that it did not start, stopped early, or sent no such line in time, so callers must
// check it before going on.
QString TestRecoveryFiles::startEditor(QProcess &editor, const QString &typed, bool inSource)
{
    // Standard error goes straight to the test's own output, which keeps standard output free for
    // the one line that is parsed.
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{m_folder->path(), m_page, typed};
    if (inSource)
        arguments << QStringLiteral("source");
    editor.start(QStringLiteral(RECOVERY_HELPER), arguments);
    if (!editor.waitForStarted(10000))
        return {};
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    // The line can arrive in pieces, so output is gathered until a newline turns up. Waiting in
    // slices of half a second lets the loop notice an exited helper or the one-minute limit.
    while (!output.contains('\n') && waited.elapsed() < 60000 &&
           editor.state() == QProcess::Running) {
        editor.waitForReadyRead(500);
        output += editor.readAllStandardOutput();
    }
    const QByteArray line = output.left(output.indexOf('\n'));
    // The prefix "written " is eight characters long, so "written /d/copy" yields "/d/copy".
    return line.startsWith("written ") ? QString::fromUtf8(line.mid(8)) : QString();
}

// SIGKILL cannot be caught, so the helper gets no chance to tidy up its copy. Waiting for the end
// makes sure the process is gone before a window looks for abandoned runs, and the crash status
// shows that it was the signal that ended it and not a normal exit.
void TestRecoveryFiles::killEditor(QProcess &editor)
{
    ::kill(pid_t(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished(10000));
    QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
}

std::unique_ptr<MainWindow> TestRecoveryFiles::startWindow()
{
    auto window = std::make_unique<MainWindow>(AppPaths(m_folder->path()), &m_prompts);
    window->load();
    // The lambda gives the QTRY macro a void function to return from; after a timeout the window
    // is handed back all the same.
    [&] {
        QTRY_COMPARE_WITH_TIMEOUT(window->view(0)->readyState(), int(BrowserView::Complete), 20000);
    }();
    return window;
}

void TestRecoveryFiles::editSurvivesAKill_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("restored") << int(UserPrompts::Restore);
    QTest::newRow("discarded") << int(UserPrompts::DiscardRecovery);
    QTest::newRow("kept for later") << int(UserPrompts::KeepForLater);
}

void TestRecoveryFiles::editSurvivesAKill()
{
    QFETCH(int, answer);
    QProcess editor;
    const QString copy = startEditor(editor, QStringLiteral("Perdido no "));
    QVERIFY2(!copy.isEmpty(), "the editor wrote no recovery copy");
    QVERIFY(QFileInfo::exists(copy));
    killEditor(editor);
    // The folder of the killed run is the only one, which makes the later counts meaningful.
    QCOMPARE(runFolders().size(), 1);

    m_prompts.recoveryAnswer = UserPrompts::RecoveryAnswer(answer);
    auto window = startWindow();
    // The spy is set up before the offer, so a restore that finishes quickly is not missed.
    QSignalSpy restored(window->recoveryFiles(), &RecoveryFiles::restored);
    window->offerRecovery();
    QTRY_COMPARE(m_prompts.asked, QStringList{QStringLiteral("restore Mi sitio")});
    // Whatever the answer, being asked does not change the file on disk.
    QCOMPARE(pageOnDisk(), OriginalPage);
    if (answer == UserPrompts::DiscardRecovery) {
        QVERIFY(runFolders().isEmpty());
        return;
    }
    if (answer == UserPrompts::KeepForLater) {
        // One folder means that the dead run's copy was kept and that the new window, with nothing
        // unsaved, has added none.
        QCOMPARE(runFolders().size(), 1);
        window.reset();
        // Offered again at the next start.
        m_prompts.asked.clear();
        window = startWindow();
        window->offerRecovery();
        QTRY_COMPARE(m_prompts.asked, QStringList{QStringLiteral("restore Mi sitio")});
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(restored.size(), 1, 20000);
    BrowserView *design = window->view(0);
    QCOMPARE(design->filePath(), m_page);
    // The helper's text follows "Original" directly, as no space was typed between them; trimmed()
    // takes off the space typed at the end.
    QCOMPARE(bodyText(window.get()).trimmed(), QStringLiteral("OriginalPerdido no"));
    // The restored text differs from the file, so the page must count as modified, or closing
    // would lose it without a question.
    QVERIFY(design->document()->isModified().value());
    QCOMPARE(pageOnDisk(), OriginalPage);
    // The dead run's folder gives way to this run's own copy.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(window->recoveryFiles()->copyPath()), 10000);
    // The new copy is awaited first and the single folder second, since the old folder may stand
    // beside the new one for a moment.
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 1, 10000);
    QVERIFY(window->recoveryFiles()->copyPath().contains(runFolders().value(0)));

    // Saved, the page is on disk and no copy is kept.
    QVERIFY(window->fileCommands()->save());
    QVERIFY(pageOnDisk().contains("Perdido no"));
    QVERIFY(!QFileInfo::exists(window->recoveryFiles()->copyPath()));
    QVERIFY(window->close());
    QVERIFY(runFolders().isEmpty());
}

// Text typed in the source view reached the copy only once the user went back to the design
// view: a kill before that lost it.
void TestRecoveryFiles::sourceEditSurvivesAKill()
{
    QProcess editor;
    const QString copy = startEditor(editor, QStringLiteral("Escrito en el codigo "), true);
    QVERIFY2(!copy.isEmpty(), "the editor wrote no recovery copy");
    killEditor(editor);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The copy holds the text inside the paragraph and before "Original", so the source view's
    // edit has reached the page's markup.
    QVERIFY(file.readAll().contains("<p>Escrito en el codigo Original</p>"));

    m_prompts.recoveryAnswer = UserPrompts::Restore;
    auto window = startWindow();
    QSignalSpy restored(window->recoveryFiles(), &RecoveryFiles::restored);
    window->offerRecovery();
    QTRY_COMPARE_WITH_TIMEOUT(restored.size(), 1, 20000);
    // The restored design page shows the words typed as source, and it keeps the path of the
    // original file.
    QCOMPARE(bodyText(window.get()).trimmed(), QStringLiteral("Escrito en el codigo Original"));
    QCOMPARE(window->view(0)->filePath(), m_page);
    QVERIFY(window->view(0)->document()->isModified().value());
    QCOMPARE(pageOnDisk(), OriginalPage);
}

// Two editors at once: the one starting leaves the other's copy alone.
void TestRecoveryFiles::liveRunKeepsItsCopy()
{
    QProcess editor;
    const QString copy = startEditor(editor, QStringLiteral("Vivo "));
    QVERIFY2(!copy.isEmpty(), "the editor wrote no recovery copy");
    auto window = startWindow();
    // Called directly, and its result is read without waiting. The empty list proves something
    // only because the question, if there were one, would be asked before the call returns.
    window->recoveryFiles()->offerAbandoned();
    QVERIFY(m_prompts.asked.isEmpty());
    QVERIFY(QFileInfo::exists(copy));
    killEditor(editor);
    // The same window and the same call now do ask. The death of the other process is the one
    // thing that changed, so that is what makes a copy abandoned.
    window->recoveryFiles()->offerAbandoned();
    QCOMPARE(m_prompts.asked, QStringList{QStringLiteral("restore Mi sitio")});
}

void TestRecoveryFiles::copyGoesWithTheChanges_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("saved") << "save";
    QTest::newRow("no to the question") << "discard";
    QTest::newRow("clean close") << "close";
}

// Each row starts from a modified page whose copy is known to be on disk, then ends the changes in
// one way. Checking the copy's content first keeps the test from passing because no copy was ever
// written.
void TestRecoveryFiles::copyGoesWithTheChanges()
{
    QFETCH(QString, ending);
    auto window = startWindow();
    QVERIFY(window->fileCommands()->openPath(m_page));
    BrowserView *design = window->view(0);
    QTRY_COMPARE_WITH_TIMEOUT(design->filePath(), m_page, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(design->readyState(), int(BrowserView::Complete), 20000);
    Document *document = design->document();
    QVERIFY(document->setDesignMode(QStringLiteral("On")));
    QVERIFY(document->placeCaret(document->body().value()));
    QTest::keyClicks(inputWidget(design), QStringLiteral("abc"));
    QTRY_VERIFY(document->isModified().value());
    // writeNow() may finish after it returns, so the spy is in place first and the signal is
    // awaited before the copy is read.
    QSignalSpy written(window->recoveryFiles(), &RecoveryFiles::copyWritten);
    window->recoveryFiles()->writeNow();
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 10000);
    const QString copy = window->recoveryFiles()->copyPath();
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("abc"));
    file.close();

    // Used by the rows that leave the page without saving: a new page and a closed window both
    // bring up the question, and this answers no.
    m_prompts.saveAnswer = UserPrompts::Discard;
    if (ending == QLatin1String("save")) {
        QVERIFY(window->fileCommands()->save());
    } else if (ending == QLatin1String("discard")) {
        QVERIFY(window->fileCommands()->newPage());
    } else {
        QVERIFY(window->close());
        // Closing has to remove the run's folder at once, while the window object still exists.
        // The other rows require that only after the window is destroyed.
        QVERIFY(runFolders().isEmpty());
    }
    QVERIFY(!QFileInfo::exists(copy));
    window.reset();
    QVERIFY(runFolders().isEmpty());
}

ZARVELA_ENGINE_TEST_MAIN(TestRecoveryFiles)
#include "tst_recoveryfiles.moc"
