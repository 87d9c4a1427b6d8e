/*
 * Checks the creation of numbered new-page files, with each case in its own temporary directory.
 * One test is table-driven: it seeds a folder, calls NewPageFiles::create once, then compares the
 * returned number, name and path with what is on disk afterwards. The other occupies every number
 * up to NewPageFiles::HighestNumber and expects an error with the file count unchanged.
 */
#include "mainwindow/newpagefiles.h"

#include "engine/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace zarvela;
using namespace zarvela::test;

class TestNewPageFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void create_data();
    void create();
    void everyNumberTaken();
};

void TestNewPageFiles::create_data()
{
    QTest::addColumn<QStringList>("existing"); // "<number>:<content>"
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("empty folder") << QStringList() << 1
                                  << QStringList{QStringLiteral("Pagina_Nueva_1.html")};
    QTest::newRow("one empty, one with content")
        << QStringList{QStringLiteral("1:"), QStringLiteral("2:<p>x</p>")} << 1
        << QStringList{QStringLiteral("Pagina_Nueva_1.html"),
                       QStringLiteral("Pagina_Nueva_2.html")};
    QTest::newRow("both with content")
        << QStringList{QStringLiteral("1:a"), QStringLiteral("2:b")} << 3
        << QStringList{QStringLiteral("Pagina_Nueva_1.html"), QStringLiteral("Pagina_Nueva_2.html"),
                       QStringLiteral("Pagina_Nueva_3.html")};
    QTest::newRow("the empty file of the last run is used again")
        << QStringList{QStringLiteral("1:")} << 1
        << QStringList{QStringLiteral("Pagina_Nueva_1.html")};
    // The free 2 is expected although an empty 7 exists, and 7 is absent from the listing
    // afterwards: an empty page file other than the one returned does not survive the call.
    QTest::newRow("a gap is filled")
        << QStringList{QStringLiteral("1:a"), QStringLiteral("3:c"), QStringLiteral("7:")} << 2
        << QStringList{QStringLiteral("Pagina_Nueva_1.html"), QStringLiteral("Pagina_Nueva_2.html"),
                       QStringLiteral("Pagina_Nueva_3.html")};
}

void TestNewPageFiles::create()
{
    QFETCH(QStringList, existing);
    QFETCH(int, number);
    QFETCH(QStringList, left);
    QTemporaryDir folder;
    for (const QString &file : existing) {
        // Splits at the first colon: "2:<p>x</p>" gives number 2 with content "<p>x</p>", and "1:"
        // gives a zero-byte file.
        const int colon = file.indexOf(QLatin1Char(':'));
        writeFile(folder.filePath(NewPageFiles::fileName(file.left(colon).toInt())),
                  file.mid(colon + 1).toUtf8());
    }
    writeFile(folder.filePath(QStringLiteral("otra.html")), QByteArray()); // not ours: stays

    const Result<NewPage> page = NewPageFiles::create(folder.path());
    QVERIFY2(page, qPrintable(page.error()));
    QCOMPARE(page->number, number);
    QCOMPARE(page->name, QStringLiteral("Pagina_Nueva_%1").arg(number));
    QCOMPARE(page->path, folder.filePath(NewPageFiles::fileName(number)));
    QCOMPARE(QFileInfo(page->path).size(), 0);
    // The pattern leaves otra.html out of the comparison. Sorting by name matches the table's
    // order because its numbers have one digit.
    QCOMPARE(
        QDir(folder.path()).entryList({QStringLiteral("Pagina_Nueva_*")}, QDir::Files, QDir::Name),
        left);
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("otra.html"))));
}

void TestNewPageFiles::everyNumberTaken()
{
    QTemporaryDir folder;
    // One byte of content is enough to keep a file from being taken as empty and used again.
    for (int n = 1; n <= NewPageFiles::HighestNumber; ++n)
        writeFile(folder.filePath(NewPageFiles::fileName(n)), QByteArrayLiteral("x"));
    const Result<NewPage> page = NewPageFiles::create(folder.path());
    QVERIFY(!page);
    QVERIFY(page.error().contains(QStringLiteral("32767")));
    QCOMPARE(QDir(folder.path()).count(), uint(NewPageFiles::HighestNumber + 2)); // . and ..
}

QTEST_GUILESS_MAIN(TestNewPageFiles)
#include "tst_newpagefiles.moc"
