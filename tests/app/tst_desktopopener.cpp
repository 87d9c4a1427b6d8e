/*
 * Checks what DesktopOpener::open() hands to xdg-open and which exit codes reach the failure
 * callback. For each test init() puts a fresh folder at the front of the PATH, and installOpener()
 * writes the script there, which must happen before open() is called. The script runs as a process
 * of its own, so the tests wait for the file it writes before they judge the callback count.
 */
#include "app/desktopopener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace zarvela;

/// The desktop's opener stands in as a script on the PATH that ends as the case says; what
/// it was handed is written beside it.
class TestDesktopOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { qputenv("PATH", m_path); }
    void failureIsTold_data();
    void failureIsTold();
    void contextGoneTellsNothing();

private:
    void installOpener(int exitCode);

    // The PATH as init() found it; cleanup() puts it back, so the folders of earlier tests do not
    // pile up in it.
    QByteArray m_path;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestDesktopOpener::init()
{
    m_path = qgetenv("PATH");
    m_folder = std::make_unique<QTemporaryDir>();
    // In front of the old entries, so that the script is found before a real xdg-open; the rest
    // must stay, as the script itself needs dirname.
    qputenv("PATH", QFile::encodeName(m_folder->path()) + ':' + m_path);
}

void TestDesktopOpener::installOpener(int exitCode)
{
    QFile script(m_folder->filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QByteArrayLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/handed\"\n"
                                   "exit ") +
                 QByteArray::number(exitCode) + '\n');
    script.close();
    // Without the execute permission the script could not be started as a program.
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
}

void TestDesktopOpener::failureIsTold_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("told");
    QTest::newRow("opened") << 0 << false;
    QTest::newRow("file missing") << 2 << true;
    QTest::newRow("no program for it") << 3 << true;
    QTest::newRow("the program failed") << 4 << true;
    // A browser the opener ran in front may end with a status of its own, after it was seen.
    QTest::newRow("the browser's own status") << 1 << false;
}

void TestDesktopOpener::failureIsTold()
{
    QFETCH(int, exitCode);
    QFETCH(bool, told);
    installOpener(exitCode);
    // Spaces, quotes and a letter outside ASCII would show any splitting, shell quoting or
    // percent-encoding on the way.
    const QString page = m_folder->filePath(QStringLiteral("una página \"rara\".html"));
    int failures = 0;
    QObject context;
    QVERIFY(DesktopOpener::open(QUrl::fromLocalFile(page), &context, [&failures] { ++failures; }));
    const QString handed = m_folder->filePath(QStringLiteral("handed"));
    QTRY_VERIFY(QFile::exists(handed));
    QFile file(handed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), page); // one argument, as it is
    // An expected call can be polled for, but a call that must not come can only be given time to
    // show up.
    if (told)
        QTRY_COMPARE(failures, 1);
    else
        QTest::qWait(300);
    QCOMPARE(failures, told ? 1 : 0);
}

void TestDesktopOpener::contextGoneTellsNothing()
{
    // Exit code 3 is one that failureIsTold() expects to be reported, so silence here is due to
    // the lost context alone.
    installOpener(3);
    int failures = 0;
    auto context = std::make_unique<QObject>();
    QVERIFY(DesktopOpener::open(QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("a.html"))),
                                context.get(), [&failures] { ++failures; }));
    context.reset();
    QTRY_VERIFY(QFile::exists(m_folder->filePath(QStringLiteral("handed"))));
    QTest::qWait(300);
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
