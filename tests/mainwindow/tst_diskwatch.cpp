#include "mainwindow/diskwatch.h"

#include "controls/buttonframes.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/recoveryfiles.h"
#include "scriptedprompts.h"
#include "windowfixture.h"

#include <QSaveFile>

using namespace zarvela;
using namespace zarvela::test;

// The open page's file changed by another program, with and without edits of the user's.
class TestDiskWatch : public QObject, WindowFixture<ScriptedPrompts>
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
    void refusedLoadKeepsTheEdits_data();
    void refusedLoadKeepsTheEdits();
    void deletionIsToldOnce();
    void closingWithAWatchedPage();

private:
    void writeFromOutside(const QByteArray &body, bool byRename);
    void typeOnPage(const QString &text);
    QString bodyText() const;
    void waitForPage() { waitUntilReady(m_window.get()); }

    QString m_page;
};

void TestDiskWatch::init()
{
    freshFolder();
    m_page = m_folder->filePath(QStringLiteral("pagina.html"));
    writeFromOutside("primera", false);
    openWindow(m_page);
    QCOMPARE(m_window->diskWatch()->watchedFile(), m_page);
}

void TestDiskWatch::cleanup()
{
    m_prompts->saveAnswer = UserPrompts::Discard;
    dropWindow();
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
    m_prompts->reload = reload;
    writeFromOutside("segunda", byRename);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked, QStringList{QStringLiteral("reload")}, 10000);
    if (reload)
        QTRY_COMPARE_WITH_TIMEOUT(bodyText().trimmed(), QStringLiteral("segunda"), 20000);
    else
        QCOMPARE(bodyText().trimmed(), QStringLiteral("primera"));
    waitForPage();

    // The watch goes on after a rename: the next change is noticed too.
    m_prompts->asked.clear();
    writeFromOutside("tercera", byRename);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked, QStringList{QStringLiteral("reload")}, 10000);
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
    m_prompts->diskAnswer = UserPrompts::DiskAnswer(answer);
    m_prompts->overwrite = overwrite;
    writeFromOutside("ajena", true);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked, QStringList{QStringLiteral("keepOrLoad")}, 10000);
    if (answer == UserPrompts::LoadFromDisk) {
        QTRY_COMPARE_WITH_TIMEOUT(bodyText().trimmed(), QStringLiteral("ajena"), 20000);
        waitForPage();
        QVERIFY(!doc()->isModified().value());
        return;
    }
    QVERIFY(bodyText().contains(QStringLiteral("mio")));
    QVERIFY(doc()->isModified().value());

    // The first save of an opened page asks where; the page's own file is chosen.
    m_prompts->asked.clear();
    const bool saved = m_window->fileCommands()->save();
    QCOMPARE(m_prompts->asked,
             QStringList({QStringLiteral("chooseFile"), QStringLiteral("overwrite")}));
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
    QTest::qWait(600);
    QCOMPARE(m_prompts->asked, QStringList{QStringLiteral("chooseFile")});

    writeFromOutside("ajena", true);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked,
                              QStringList({QStringLiteral("chooseFile"), QStringLiteral("reload")}),
                              10000);
}

void TestDiskWatch::refusedLoadKeepsTheEdits_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("a binary") << QStringLiteral("binary");
    QTest::newRow("a link to an endless device") << QStringLiteral("device");
}

// The file replaced by something that is no page, and "Cargar el archivo" chosen: the load
// was refused, yet the edits counted as saved and their recovery copy went, so that closing
// asked nothing. Hashing the endless device held the window for good.
void TestDiskWatch::refusedLoadKeepsTheEdits()
{
    QFETCH(QString, replacement);
    typeOnPage(QStringLiteral("mio"));
    RecoveryFiles *recovery = m_window->recoveryFiles();
    QSignalSpy written(recovery, &RecoveryFiles::copyWritten);
    recovery->writeNow();
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 10000);
    m_prompts->diskAnswer = UserPrompts::LoadFromDisk;

    if (replacement == QStringLiteral("binary")) {
        QSaveFile file(m_page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        QVERIFY(file.commit());
    } else {
        QVERIFY(QFile::remove(m_page));
        if (replacement == QStringLiteral("folder"))
            QVERIFY(QDir().mkdir(m_page));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_page));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked, QStringList{QStringLiteral("keepOrLoad")}, 10000);
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY2(m_prompts->messages.first().startsWith(QStringLiteral("No se puede abrir")),
             qPrintable(m_prompts->messages.first()));
    QVERIFY(bodyText().contains(QStringLiteral("mio")));
    QVERIFY(doc()->isModified().value());
    QVERIFY(QFileInfo::exists(recovery->copyPath()));

    m_prompts->saveAnswer = UserPrompts::Cancel;
    QVERIFY(!m_window->fileCommands()->settleUnsavedChanges());
    QCOMPARE(m_prompts->asked.last(), QStringLiteral("save"));
}

// The page's file deleted by another program was not told, and the next save made it again
// unasked. It is told once for each time it goes.
void TestDiskWatch::deletionIsToldOnce()
{
    QSignalSpy settled(m_window->diskWatch(), &DiskWatch::changeSettled);
    QVERIFY(QFile::remove(m_page));
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages.size(), 1, 10000);
    QVERIFY2(m_prompts->messages.first().contains(QStringLiteral("borrado")),
             qPrintable(m_prompts->messages.first()));
    QVERIFY(m_prompts->messages.first().contains(QDir::toNativeSeparators(m_page)));
    QVERIFY(m_prompts->asked.isEmpty());

    // Another change in the folder while the file is still gone says nothing more.
    QTRY_VERIFY(!settled.isEmpty());
    settled.clear();
    writeFile(m_folder->filePath(QStringLiteral("otro.txt")), "otro");
    QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 1, 10000);
    QCOMPARE(m_prompts->messages.size(), 1);

    // Back with other contents it is a change; gone again, it is told again.
    writeFromOutside("segunda", false);
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked, QStringList{QStringLiteral("reload")}, 10000);
    waitForPage();
    QVERIFY(QFile::remove(m_page));
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->messages.size(), 2, 10000);
}

// The watch called into the file commands after the window had destroyed them.
void TestDiskWatch::closingWithAWatchedPage()
{
    const QPointer<DiskWatch> watch = m_window->diskWatch();
    const QPointer<FileCommands> files = m_window->fileCommands();
    QVERIFY(!watch->watchedFile().isEmpty());
    m_window.reset();
    QVERIFY(!watch);
    QVERIFY(!files);
}

ZARVELA_ENGINE_TEST_MAIN(TestDiskWatch)
#include "tst_diskwatch.moc"
