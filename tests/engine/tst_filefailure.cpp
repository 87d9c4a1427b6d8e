/*
 * Checks what the user is told when a page cannot be written. FileFailure::writeReason gets a path
 * and an errno value and has to name the cause in Spanish, and PageWriter::write has to refuse a
 * read-only file. initTestCase builds one folder that the other tests share and address by fixed
 * names, so a change to its layout changes what the rows mean.
 */
#include "engine/filefailure.h"
#include "engine/pagewriter.h"

#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>

using namespace zarvela;
using namespace zarvela::test;

class TestFileFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reason_data();
    void reason();
    void readOnlyFileIsNotWrittenOver();

private:
    QTemporaryDir m_dir;
};

void TestFileFailure::initTestCase()
{
    QVERIFY(m_dir.isValid());
    writeFile(m_dir.filePath(QStringLiteral("archivo.html")), "<p>a</p>");
    writeFile(m_dir.filePath(QStringLiteral("fijo.html")), "<p>f</p>");
    // The content goes in before the permissions, because the file takes no more writes once only
    // the read bits are left.
    QVERIFY(QFile::setPermissions(m_dir.filePath(QStringLiteral("fijo.html")),
                                  QFileDevice::ReadOwner | QFileDevice::ReadUser));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("carpeta")));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("cerrada")));
    // The execute bits stay so that the folder can still be entered; it is the absent write bit
    // that keeps new files out of it.
    QVERIFY(QFile::setPermissions(m_dir.filePath(QStringLiteral("cerrada")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadUser | QFileDevice::ExeUser));
}

void TestFileFailure::reason_data()
{
    QTest::addColumn<QString>("target"); // in the test folder
    // The errno value is handed over rather than provoked, so a full or read-only disk can be
    // tested without having one.
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("reason");
    // The messages used to blame a missing folder for a read-only one, and a full disk for a
    // read-only file.
    QTest::newRow("read-only folder") << text("cerrada/nuevo.html") << EACCES
                                      << text("no tiene permiso para escribir en la carpeta");
    QTest::newRow("read-only file")
        << text("fijo.html") << EACCES << text("el archivo es de solo lectura");
    QTest::newRow("missing folder")
        << text("falta/nuevo.html") << ENOENT << text("la carpeta «@/falta» no existe");
    // With several folders missing, the message names the outermost one: "falta", not
    // "falta/otra".
    QTest::newRow("missing folders")
        << text("falta/otra/nuevo.html") << ENOENT << text("la carpeta «@/falta» no existe");
    QTest::newRow("a file where a folder should be")
        << text("archivo.html/nuevo.html") << ENOTDIR << text("«@/archivo.html» es un archivo");
    QTest::newRow("a name that is a folder")
        << text("carpeta") << EISDIR << text("«@/carpeta» es una carpeta");
    QTest::newRow("full disk") << text("nuevo.html") << ENOSPC << text("el disco está lleno");
    QTest::newRow("file too large") << text("nuevo.html") << EFBIG << text("el disco está lleno");
    // The target's folder is writable and the file does not exist, so EACCES fits neither of the
    // read-only reasons and the general wording is expected.
    QTest::newRow("no permission") << text("nuevo.html") << EACCES << text("no tiene permiso");
    QTest::newRow("read-only disk")
        << text("nuevo.html") << EROFS << text("el disco es de solo lectura");
}

void TestFileFailure::reason()
{
    QFETCH(QString, target);
    QFETCH(int, systemError);
    QFETCH(QString, reason);
    // Rows cannot know the temporary path, so they write "@" for it: with the folder /tmp/x,
    // "«@/falta»" becomes "«/tmp/x/falta»".
    reason.replace(QLatin1Char('@'), QDir::toNativeSeparators(m_dir.path()));
    const QString said = FileFailure::writeReason(m_dir.filePath(target), systemError);
    QVERIFY2(said.contains(reason), qPrintable(said));
}

// A read-only file was quietly replaced by the renamed new one.
void TestFileFailure::readOnlyFileIsNotWrittenOver()
{
    // The file and its permissions come from initTestCase. On Unix a rename over a file asks for
    // write permission on the folder, not on the file, so the file's own mode would not stop it.
    const QString path = m_dir.filePath(QStringLiteral("fijo.html"));
    const Status written = PageWriter::write(path, "<p>nuevo</p>");
    QVERIFY(!written);
    QVERIFY2(written.error().contains(text("solo lectura")), qPrintable(written.error()));
    QCOMPARE(readAll(path), QByteArray("<p>f</p>"));
}

QTEST_GUILESS_MAIN(TestFileFailure)
#include "tst_filefailure.moc"
