/*
 * Runs a real main window on a page in a temporary folder and rewrites that page's file as another
 * program would. The window's questions end up in the asked list of HabitPrompts, which is
 * compared whole, so a missing, repeated or wrong question fails the test. init() prepares a new
 * folder, default answers and a loaded, watched page for each data row. The tests then set an
 * answer, write from outside, wait for the question and check the page text, the modified state or
 * the file.
 */
#include "mainwindow/diskwatch.h"

#include "controls/buttonframes.h"
#include "engine/enginetest.h"
#include "habitprompts.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"

#include <QSaveFile>

using namespace zarvela;
using namespace zarvela::test;

// The open page's file changed by another program, with and without edits of the user's.
class TestDiskWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();
    void changeWithoutEditsOffersReload_data();
    void changeWithoutEditsOffersReload();
    void changeWithEditsLetsTheUserChoose_data();
    void changeWithEditsLetsTheUserChoose();
    void ownSaveRaisesNoQuestion();

private:
    void writeFromOutside(const QByteArray &body, bool byRename);
    void typeOnPage(const QString &text);
    QString bodyText() const;
    Document *doc() const { return m_window->view(0)->document(); }
    void waitForPage();

    std::unique_ptr<QTemporaryDir> m_folder;
    // Declared before m_window, which is given its address, so it is destroyed after the window.
    HabitPrompts m_prompts;
    std::unique_ptr<MainWindow> m_window;
    QString m_page;
};

void TestDiskWatch::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // Puts the answers back to their defaults and empties both records, so nothing carries over
    // from the row before.
    m_prompts = HabitPrompts();
    m_page = m_folder->filePath(QStringLiteral("pagina.html"));
    writeFromOutside("primera", false);
    m_window = std::make_unique<MainWindow>(AppPaths(m_folder->path()), &m_prompts);
    m_window->load(m_page);
    waitForPage();
    QCOMPARE(m_window->diskWatch()->watchedFile(), m_page);
}

void TestDiskWatch::cleanup()
{
    m_prompts.saveAnswer = UserPrompts::Discard;
    // The window goes before the folder; otherwise the watched file would vanish under a window
    // still watching it.
    m_window.reset();
    m_folder.reset();
}

void TestDiskWatch::waitForPage()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_window->view(0)->readyState(), int(BrowserView::Complete), 20000);
    // A complete page is not yet known to be editable, so design mode is awaited too before a test
    // types.
    QTRY_COMPARE_WITH_TIMEOUT(doc()->designMode(), QStringLiteral("On"), 20000);
}

void TestDiskWatch::writeFromOutside(const QByteArray &body, bool byRename)
{
    const QByteArray page = "<html><body><p>" + body + "</p></body></html>";
    if (byRename) {
        // As most editors save: a new file renamed over the old one.
        QSaveFile file(m_page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page);
        QVERIFY(file.commit());
    } else {
        QFile file(m_page);
        // Truncating empties the file before the new text is written, so a watcher may catch it
        // empty for a moment; the rename below the other branch has no such state.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(page);
    }
}

void TestDiskWatch::typeOnPage(const QString &text)
{
    QVERIFY(doc()->placeCaret(doc()->body().value()));
    QTest::keyClicks(inputWidget(m_window->view(0)), text);
    // The keys reach the page through the web engine some time after keyClicks() returns, so the
    // text is awaited before the modified flag is read.
    QTRY_VERIFY(bodyText().contains(text));
    QVERIFY(doc()->isModified().value());
}

QString TestDiskWatch::bodyText() const
{
    return doc()->memberText(doc()->body().value(), QStringLiteral("innerText")).value();
}

void TestDiskWatch::changeWithoutEditsOffersReload_data()
{
    QTest::addColumn<bool>("byRename");
    QTest::addColumn<bool>("reload");
    QTest::newRow("rewritten, reloaded") << false << true;
    QTest::newRow("renamed over, reloaded") << true << true;
    QTest::newRow("renamed over, kept") << true << false;
}

void TestDiskWatch::changeWithoutEditsOffersReload()
{
    QFETCH(bool, byRename);
    QFETCH(bool, reload);
    m_prompts.reload = reload;
    writeFromOutside("segunda", byRename);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.asked, QStringList{QStringLiteral("reload")}, 10000);
    if (reload)
        QTRY_COMPARE_WITH_TIMEOUT(bodyText().trimmed(), QStringLiteral("segunda"), 20000);
    else
        QCOMPARE(bodyText().trimmed(), QStringLiteral("primera"));
    waitForPage();

    // The watch goes on after a rename: the next change is noticed too.
    m_prompts.asked.clear();
    // In the row that kept the old page this also shows that a refusal covers one change only: the
    // next one is asked about again.
    writeFromOutside("tercera", byRename);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.asked, QStringList{QStringLiteral("reload")}, 10000);
}

void TestDiskWatch::changeWithEditsLetsTheUserChoose_data()
{
    // The enum travels as an int and is cast back in the test, so it need not be a column type
    // itself.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("file loaded") << int(UserPrompts::LoadFromDisk) << false;
    QTest::newRow("edits kept, save refused") << int(UserPrompts::KeepEdits) << false;
    QTest::newRow("edits kept, saved over") << int(UserPrompts::KeepEdits) << true;
}

// Neither the user's edits nor the other program's file is lost unasked.
void TestDiskWatch::changeWithEditsLetsTheUserChoose()
{
    QFETCH(int, answer);
    QFETCH(bool, overwrite);
    typeOnPage(QStringLiteral("mio"));
    m_prompts.diskAnswer = UserPrompts::DiskAnswer(answer);
    m_prompts.overwrite = overwrite;
    writeFromOutside("ajena", true);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.asked, QStringList{QStringLiteral("keepOrLoad")}, 10000);
    if (answer == UserPrompts::LoadFromDisk) {
        QTRY_COMPARE_WITH_TIMEOUT(bodyText().trimmed(), QStringLiteral("ajena"), 20000);
        waitForPage();
        QVERIFY(!doc()->isModified().value());
        return;
    }
    QVERIFY(bodyText().contains(QStringLiteral("mio")));
    QVERIFY(doc()->isModified().value());

    // The first save of an opened page asks where; the page's own file is chosen.
    m_prompts.asked.clear();
    // saveTo is empty, so the suggested file is taken. It now holds the other program's text,
    // which brings the second question.
    const bool saved = m_window->fileCommands()->save();
    QCOMPARE(m_prompts.asked,
             QStringList({QStringLiteral("chooseFile"), QStringLiteral("overwrite")}));
    // With overwrite false, save() returns false, the file still holds "ajena" and the page stays
    // modified; with true, the file holds "mio" instead and the page counts as unmodified.
    QCOMPARE(saved, overwrite);
    QFile file(m_page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    QCOMPARE(onDisk.contains("mio"), overwrite);
    QCOMPARE(onDisk.contains("ajena"), !overwrite);
    QCOMPARE(doc()->isModified().value(), !overwrite);
}

// The program's own saves raise no question, and the watch goes on after them.
void TestDiskWatch::ownSaveRaisesNoQuestion()
{
    typeOnPage(QStringLiteral("nuevo"));
    QVERIFY(m_window->fileCommands()->save());
    QVERIFY(m_window->fileCommands()->pageSaved());
    typeOnPage(QStringLiteral("otravez"));
    QVERIFY(m_window->fileCommands()->save());
    // Leaves time for a late notice of either save, which would add a question to the list. The
    // single chooseFile also shows that the second save did not ask for a file again.
    QTest::qWait(600);
    QCOMPARE(m_prompts.asked, QStringList{QStringLiteral("chooseFile")});

    writeFromOutside("ajena", true);
    // The saves left the page without unsaved edits, so the outside change brings "reload" and not
    // "keepOrLoad".
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.asked,
                              QStringList({QStringLiteral("chooseFile"), QStringLiteral("reload")}),
                              10000);
}

ZARVELA_ENGINE_TEST_MAIN(TestDiskWatch)
#include "tst_diskwatch.moc"
