/*
 * Checks that unsaved work outlives a killed editor, a killed engine process and failed writes,
 * and that recovery copies go away once the changes are saved or given up. A helper program plays
 * the editor that gets killed, and a window in the test process then offers what it left behind.
 * The two meet in one data folder, chosen through the environment before either uses it. Tests
 * inside one window type into the page, ask for a copy, wait for the signal that it was written or
 * failed, and then look at the disk and at what the prompts recorded.
 */
#include "mainwindow/recoveryfiles.h"

#include "controls/buttonframes.h"
#include "engine/enginetest.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/recoveryoffer.h"
#include "scriptedprompts.h"
#include "windowfixture.h"

#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <atomic>
#include <csignal>
#include <memory>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// The file is compared with this byte for byte, so offering or restoring a copy that touched the
// user's page would show.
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
    void stoppedEngineLosesNothing_data();
    void stoppedEngineLosesNothing();
    void copiesThatCannotBeWrittenAreTold_data();
    void copiesThatCannotBeWrittenAreTold();
    void copyWithoutItsDescriptionIsOffered_data();
    void copyWithoutItsDescriptionIsOffered();

private:
    /// Starts the helper on the page, waits for its copy; the copy's path.
    QString startEditor(QProcess &editor, const QString &typed, bool inSource = false);
    void killEditor(QProcess &editor);
    std::unique_ptr<MainWindow> startWindow();
    /// The window on the page, with "abc" typed into it and copied.
    std::unique_ptr<MainWindow> windowWithCopiedEdits();
    void typeAndCopy(MainWindow *window, const QString &typed);
    QStringList runFolders() const;
    QByteArray pageOnDisk() const;
    QString bodyText(MainWindow *window) const;

    // One folder for the whole class, since the environment is set once; init() empties the
    // recovery folder inside it.
    QTemporaryDir m_data;
    std::unique_ptr<QTemporaryDir> m_folder;
    ScriptedPrompts m_prompts;
    // Path of the page inside m_folder, set and written anew by init().
    QString m_page;
};

void TestRecoveryFiles::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // This test's runs and the helper's share a data folder of their own.
    qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Zarvela"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarvela"));
    // init() deletes the recovery folder with all it holds, so this must prove first that it lies
    // inside the test's own folder. When initTestCase() fails, Qt Test does not run the test
    // functions.
    QVERIFY(RecoveryFiles::defaultFolder().startsWith(m_data.path()));
}

void TestRecoveryFiles::init()
{
    QDir(RecoveryFiles::defaultFolder()).removeRecursively();
    m_folder = std::make_unique<QTemporaryDir>();
    m_prompts = ScriptedPrompts();
    m_page = m_folder->filePath(QStringLiteral("sitio.html"));
    QFile page(m_page);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(OriginalPage);
}

void TestRecoveryFiles::cleanup()
{
    // One test leaves a plain file where the recovery folder goes, and this removes it. When a
    // real folder is there the call fails and changes nothing.
    QFile::remove(RecoveryFiles::defaultFolder());
    m_folder.reset();
}

// A recovery folder that does not exist gives an empty list too, so "no runs left" holds whether
// the parent folder was removed or just emptied.
QStringList TestRecoveryFiles::runFolders() const
{
    return QDir(RecoveryFiles::defaultFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QByteArray TestRecoveryFiles::pageOnDisk() const
{
    // A file that cannot be read gives an empty array, which fails the comparisons made with it.
    QFile file(m_page);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestRecoveryFiles::bodyText(MainWindow *window) const
{
    Document *document = window->view(0)->document();
    return document->memberText(document->body().value(), QStringLiteral("innerText")).value();
}

// The helper reports on its standard output with one line, "written " and the path. An empty
// string means that it did not start, ended early, stayed silent for a minute or printed something
// else; callers check for that before they use the path.
QString TestRecoveryFiles::startEditor(QProcess &editor, const QString &typed, bool inSource)
{
    // Its error output goes straight to the test's, which leaves standard output for the report
    // line alone.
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
    while (!output.contains('\n') && waited.elapsed() < 60000 &&
           editor.state() == QProcess::Running) {
        // Waits in short steps, so the time limit and the helper's state are looked at again even
        // when nothing arrives. Output is gathered because a line may come in pieces.
        editor.waitForReadyRead(500);
        output += editor.readAllStandardOutput();
    }
    const QByteArray line = output.left(output.indexOf('\n'));
    // "written " is eight characters long: "written /tmp/a/page.html" gives "/tmp/a/page.html".
    return line.startsWith("written ") ? QString::fromUtf8(line.mid(8)) : QString();
}

// SIGKILL cannot be caught, so the helper gets no chance to tidy up its copy. The wait collects
// the dead process, whose id would otherwise still exist when a later step looks for ended runs,
// and CrashExit confirms that the signal ended it.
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
    [&] { waitUntilReady(window.get()); }();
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
    QCOMPARE(runFolders().size(), 1);

    m_prompts.recoveryAnswer = UserPrompts::RecoveryAnswer(answer);
    auto window = startWindow();
    // Attached before the offer is made, so a restore that ends quickly is still counted.
    QSignalSpy restored(window->recoveryOffer(), &RecoveryOffer::restored);
    window->offerRecovery();
    QTRY_COMPARE(m_prompts.asked, QStringList{QStringLiteral("restore Mi sitio")});
    QCOMPARE(pageOnDisk(), OriginalPage);
    if (answer == UserPrompts::DiscardRecovery) {
        QVERIFY(runFolders().isEmpty());
        return;
    }
    if (answer == UserPrompts::KeepForLater) {
        QCOMPARE(runFolders().size(), 1);
        // The first window has to be gone before the next is built, so that the second start is a
        // separate one and the folder left by the helper is still there to be offered.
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
    // The helper typed "Perdido no " after "Original"; trimming takes off the trailing space.
    QCOMPARE(bodyText(window.get()).trimmed(), QStringLiteral("OriginalPerdido no"));
    QVERIFY(design->document()->isModified().value());
    QCOMPARE(pageOnDisk(), OriginalPage);
    // The dead run's folder gives way to this run's own copy.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(window->recoveryFiles()->copyPath()), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(runFolders().size(), 1, 10000);
    // Relies on the size check before it: value(0) of an empty list is an empty string, which
    // every path contains. With exactly one folder left, this shows that it is the current run's
    // and not the dead one's.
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
    // Read from the copy before a window touches it, so this proves what the killed helper had
    // written, not what a restore made of it.
    QVERIFY(file.readAll().contains("<p>Escrito en el codigo Original</p>"));

    m_prompts.recoveryAnswer = UserPrompts::Restore;
    auto window = startWindow();
    QSignalSpy restored(window->recoveryOffer(), &RecoveryOffer::restored);
    window->offerRecovery();
    QTRY_COMPARE_WITH_TIMEOUT(restored.size(), 1, 20000);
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
    window->recoveryOffer()->offerAbandoned();
    QVERIFY(m_prompts.asked.isEmpty());
    QVERIFY(QFileInfo::exists(copy));
    killEditor(editor);
    // The same call on the same window as before the kill; just the other process has ended, so
    // that alone decides whether its copy is offered.
    window->recoveryOffer()->offerAbandoned();
    QCOMPARE(m_prompts.asked, QStringList{QStringLiteral("restore Mi sitio")});
}

void TestRecoveryFiles::copyGoesWithTheChanges_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("saved") << "save";
    QTest::newRow("no to the question") << "discard";
    QTest::newRow("clean close") << "close";
}

void TestRecoveryFiles::copyGoesWithTheChanges()
{
    QFETCH(QString, ending);
    auto window = startWindow();
    QVERIFY(window->fileCommands()->openPath(m_page));
    BrowserView *design = window->view(0);
    waitUntilReady(window.get(), m_page);
    Document *document = design->document();
    QVERIFY(document->setDesignMode(QStringLiteral("On")));
    QVERIFY(document->placeCaret(document->body().value()));
    QTest::keyClicks(inputWidget(design), QStringLiteral("abc"));
    QTRY_VERIFY(document->isModified().value());
    // Created after the typing and right before writeNow(), so the count of one stands for the
    // copy asked for here.
    QSignalSpy written(window->recoveryFiles(), &RecoveryFiles::copyWritten);
    window->recoveryFiles()->writeNow();
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 10000);
    const QString copy = window->recoveryFiles()->copyPath();
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("abc"));
    file.close();

    // Answers the question that leaving or closing a modified page brings up; saving does not
    // depend on it.
    m_prompts.saveAnswer = UserPrompts::Discard;
    if (ending == QLatin1String("save")) {
        QVERIFY(window->fileCommands()->save());
    } else if (ending == QLatin1String("discard")) {
        QVERIFY(window->fileCommands()->newPage());
    } else {
        QVERIFY(window->close());
        // A close must remove the run's folder by itself. After the other endings the window stays
        // open, and the folder has to be gone only once the window is destroyed, as checked at the
        // end.
        QVERIFY(runFolders().isEmpty());
    }
    QVERIFY(!QFileInfo::exists(copy));
    window.reset();
    QVERIFY(runFolders().isEmpty());
}

// The caret is placed in the body before typing, so the text ends up as "Originalabc" while the
// file on disk still says "Original".
std::unique_ptr<MainWindow> TestRecoveryFiles::windowWithCopiedEdits()
{
    auto window = startWindow();
    // QVERIFY leaves its function with a bare return, which does not compile in one that returns a
    // pointer. Inside the lambda it does, but a failure there ends just the lambda and the typing
    // below still runs.
    [&] {
        QVERIFY(window->fileCommands()->openPath(m_page));
        BrowserView *design = window->view(0);
        waitUntilReady(window.get(), m_page);
        Document *document = design->document();
        QVERIFY(document->setDesignMode(QStringLiteral("On")));
        QVERIFY(document->placeCaret(document->body().value()));
    }();
    typeAndCopy(window.get(), QStringLiteral("abc"));
    return window;
}

// Succeeds when the attempt ends either way, written or failed, so tests with a failing writer can
// use it too. The caller must find out which of the two it was.
void TestRecoveryFiles::typeAndCopy(MainWindow *window, const QString &typed)
{
    BrowserView *design = window->view(0);
    QTest::keyClicks(inputWidget(design), typed);
    // Key presses reach the page asynchronously, so a copy asked for before the text has arrived
    // could miss it.
    QTRY_VERIFY(bodyText(window).contains(typed));
    QSignalSpy written(window->recoveryFiles(), &RecoveryFiles::copyWritten);
    QSignalSpy failed(window->recoveryFiles(), &RecoveryFiles::copyFailed);
    window->recoveryFiles()->writeNow();
    QTRY_COMPARE_WITH_TIMEOUT(written.size() + failed.size(), 1, 10000);
}

void TestRecoveryFiles::stoppedEngineLosesNothing_data()
{
    QTest::addColumn<bool>("closeAtOnce");
    QTest::newRow("closed as the engine stops") << true;
    QTest::newRow("page loaded again") << false;
}

// With the page processes ended, the window showed a message for each view, the preview's
// saying the edits were lost; it asked the dead page whether it had changes, waited half a
// minute for the answer and took none for "no": a close then went without asking and took
// the recovery copy with it.
void TestRecoveryFiles::stoppedEngineLosesNothing()
{
    QFETCH(bool, closeAtOnce);
    auto window = windowWithCopiedEdits();
    BrowserView *design = window->view(0);
    const QString copy = window->recoveryFiles()->copyPath();
    QVERIFY(QFileInfo::exists(copy));
    // Both spies must be in place before the kill; the reload that follows may finish before the
    // test gets to wait for it.
    QSignalSpy stopped(design->page(), &QWebEnginePage::renderProcessTerminated);
    QSignalSpy complete(design, &BrowserView::documentComplete);
    const qint64 designProcess = design->page()->renderProcessPid();
    const qint64 previewProcess = window->view(2)->page()->renderProcessPid();
    QVERIFY(::kill(pid_t(designProcess), SIGKILL) == 0);
    // The views may share one process, in which case it is already dead. The check for a positive
    // id matters as well, because kill() with 0 or a negative number signals whole groups of
    // processes, the test's own among them.
    if (previewProcess > 0 && previewProcess != designProcess)
        QVERIFY(::kill(pid_t(previewProcess), SIGKILL) == 0);
    if (closeAtOnce) {
        QVERIFY(stopped.wait(20000));
        m_prompts.saveAnswer = UserPrompts::Cancel;
        // The close comes while the page can give no answer about its changes. The window must
        // still ask, and Cancel must keep both the window and the copy.
        QVERIFY(!window->close());
        QCOMPARE(m_prompts.asked, QStringList{QStringLiteral("save")});
        QVERIFY(QFileInfo::exists(copy));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(design->readyState(), int(BrowserView::Complete), 20000);
    // The file on disk holds just "Original", so "abc" can have come back only from the recovery
    // copy.
    QTRY_COMPARE(bodyText(window.get()).trimmed(), QStringLiteral("Originalabc"));
    QVERIFY(design->document()->isModified().value());
    // One message in all, however many page processes were ended.
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(QStringLiteral("última copia")),
             qPrintable(m_prompts.messages.first()));
    QVERIFY(QFileInfo::exists(copy));

    // After the reload the page must still know its file, so a save writes there and takes the
    // copy away as usual.
    QVERIFY(window->fileCommands()->save());
    QVERIFY(pageOnDisk().contains("Originalabc"));
    QVERIFY(!QFileInfo::exists(copy));
}

void TestRecoveryFiles::copiesThatCannotBeWrittenAreTold_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file where the folder goes") << false << QStringLiteral("es un archivo");
    QTest::newRow("disk full") << true << QStringLiteral("espacio");
}

// A copy that could not be written was given up without a word, so the user typed on
// believing the work was kept.
void TestRecoveryFiles::copiesThatCannotBeWrittenAreTold()
{
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    if (!diskFull) {
        // Creates just the parent; an empty file then takes the folder's own name, so the folder
        // cannot be made.
        QDir().mkpath(QFileInfo(RecoveryFiles::defaultFolder()).absolutePath());
        QFile blocker(RecoveryFiles::defaultFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // With the blocking file in place, the first copy already fails in here and its message is
    // recorded. In the disk full row the first copy is written, which the checks below confirm
    // before the writer starts to fail.
    auto window = windowWithCopiedEdits();
    RecoveryFiles *recovery = window->recoveryFiles();
    // Shared with the writer, which may be kept longer than this function's locals. Being atomic,
    // it can be set here while another thread reads it.
    auto full = std::make_shared<std::atomic_bool>(false);
    recovery->setCopyWriter([full](const QString &path, const QByteArray &bytes) {
        if (*full)
            return Status::failure(QStringLiteral("no queda espacio en el disco"));
        // QSaveFile writes to a temporary file and replaces the target on commit, so a write that
        // fails halfway leaves the previous copy whole.
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()
                   ? Status()
                   : Status::failure(file.errorString());
    });
    QString copy;
    if (diskFull) {
        QCOMPARE(m_prompts.messages, QStringList());
        copy = recovery->copyPath();
        QVERIFY(QFileInfo::exists(copy));
        *full = true;
        typeAndCopy(window.get(), QStringLiteral("def"));
    }
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(reason), qPrintable(m_prompts.messages.first()));

    // Told once: the next copies that fail say nothing more.
    QSignalSpy failed(recovery, &RecoveryFiles::copyFailed);
    typeAndCopy(window.get(), QStringLiteral("ghi"));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_prompts.messages.size(), 1);
    if (diskFull) {
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray markup = kept.readAll();
        // The last good copy must survive the failed attempts: it has the "abc" typed first and
        // not the "def" typed when the disk was full.
        QVERIFY(markup.contains("abc") && !markup.contains("def"));
    }

    // Room again: the copies go on, without a word.
    *full = false;
    // The blocking file has to go before copies can be written. In the disk full row a real folder
    // is there, which remove() cannot delete, so that result is let through.
    QVERIFY(QFile::remove(RecoveryFiles::defaultFolder()) || diskFull);
    QSignalSpy written(recovery, &RecoveryFiles::copyWritten);
    typeAndCopy(window.get(), QStringLiteral("jkl"));
    QCOMPARE(written.size(), 1);
    // The path is asked for again because `copy` stays empty in the row with the blocking file.
    QFile resumed(recovery->copyPath());
    QVERIFY(resumed.open(QIODevice::ReadOnly));
    QVERIFY(resumed.readAll().contains("jkl"));
    QCOMPARE(m_prompts.messages.size(), 1);
}

void TestRecoveryFiles::copyWithoutItsDescriptionIsOffered_data()
{
    QTest::addColumn<QByteArray>("about");
    QTest::newRow("cut short") << QByteArray("{\"file\": \"/tmp/sitio.ht");
    QTest::newRow("not an object") << QByteArray("[1, 2]");
    // A null array, unlike the texts above, means that no description file is written at all.
    QTest::newRow("missing") << QByteArray();
}

// The copy of a run that ended while its description was written (or whose description was
// damaged) was never offered and stayed on disk for ever, though it held the whole page.
void TestRecoveryFiles::copyWithoutItsDescriptionIsOffered()
{
    QFETCH(QByteArray, about);
    // The run is built by hand, since a helper killed at the right moment could not be relied on
    // to leave these states.
    const QDir run(QDir(RecoveryFiles::defaultFolder()).filePath(QStringLiteral("run-1-gone")));
    QVERIFY(run.mkpath(QStringLiteral(".")));
    const QString page = run.filePath(QStringLiteral("page.html"));
    QFile copy(page);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    // The title holds an entity, a tag and a line break, and the offer has to show it as plain
    // text: "Mi & sitio".
    copy.write("<html><head><title>Mi &amp; <b>sitio</b>\n</title></head><body><p>Recuperado</p>"
               "</body></html>");
    copy.close();
    if (!about.isNull()) {
        QFile description(run.filePath(QStringLiteral("page.json")));
        QVERIFY(description.open(QIODevice::WriteOnly));
        description.write(about);
    }
    // Taken before a window exists, so it is the time of the copy itself; the prompt must be given
    // this same time although no usable description supplies one.
    const QDateTime copied = QFileInfo(page).lastModified();

    auto window = startWindow();
    QSignalSpy restored(window->recoveryOffer(), &RecoveryOffer::restored);
    window->offerRecovery();
    QTRY_COMPARE(m_prompts.asked, QStringList{QStringLiteral("restore Mi & sitio")});
    QCOMPARE(m_prompts.copied, copied);
    // No recovery answer is set here, so the test counts on the default of fresh ScriptedPrompts
    // being to restore.
    QTRY_COMPARE_WITH_TIMEOUT(restored.size(), 1, 20000);
    QCOMPARE(bodyText(window.get()).trimmed(), QStringLiteral("Recuperado"));
    QVERIFY(window->view(0)->document()->isModified().value());
    // The restored page must not pass for the one at m_page, or a later save would overwrite an
    // unrelated file.
    QVERIFY(window->view(0)->filePath() != m_page);
    QCOMPARE(pageOnDisk(), OriginalPage);
}

ZARVELA_ENGINE_TEST_MAIN(TestRecoveryFiles)
#include "tst_recoveryfiles.moc"
