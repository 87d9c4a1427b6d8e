/*
 * Checks how the installed dictionaries are found in a folder and how one of them is chosen for a
 * locale. The first test fills a temporary folder with files and links and compares the names
 * found; the other feeds a locale and a list of names straight to the choice, so it needs no
 * files.
 */
#include "engine/spellingdictionaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zarvela;

/// Which dictionaries count as installed, and which one the user's locale gets.
class TestSpellingDictionaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedAreTheReadableSpanishOnes();
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
};

void TestSpellingDictionaries::installedAreTheReadableSpanishOnes()
{
    QTemporaryDir folder;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("es-ES.bdic", "BDic");
    write("fr-FR.bdic", "BDic");
    write("es-PE.bdic", "");    // cut off: the engine cannot read it
    write("es-AR.dic", "BDic"); // not the engine's kind
    // The link's target is relative, so it is looked up beside the link itself: es-MX resolves to
    // the real es-ES file and counts as installed.
    QVERIFY(
        QFile::link(QStringLiteral("es-ES.bdic"), folder.filePath(QStringLiteral("es-MX.bdic"))));
    // This link points at nothing, so es-CO must stay out of the list.
    QVERIFY(
        QFile::link(QStringLiteral("gone.bdic"), folder.filePath(QStringLiteral("es-CO.bdic"))));
    QCOMPARE(SpellingDictionaries::installedIn(folder.path()),
             (QStringList{QStringLiteral("es-ES"), QStringLiteral("es-MX")}));
    // A folder that does not exist and an empty path both give an empty list.
    QVERIFY(SpellingDictionaries::installedIn(folder.filePath(QStringLiteral("none"))).isEmpty());
    QVERIFY(SpellingDictionaries::installedIn(QString()).isEmpty());
}

void TestSpellingDictionaries::languageFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("language");
    // es-AR comes first on purpose: the rows that fall back to es-ES would fail if the first entry
    // were simply taken.
    const QStringList debian{QStringLiteral("es-AR"), QStringLiteral("es-ES"),
                             QStringLiteral("es-MX")};
    QTest::newRow("own variant") << "es_MX" << debian << "es-MX";
    QTest::newRow("Spain") << "es_ES" << debian << "es-ES";
    QTest::newRow("variant not installed") << "es_CL" << debian << "es-ES";
    QTest::newRow("another language") << "en_US" << debian << "es-ES";
    QTest::newRow("the C locale") << "C" << debian << "es-ES";
    // Without es-ES the fallback is a variant that is there, even for a German locale.
    QTest::newRow("no Spain, some other")
        << "de_DE" << QStringList{QStringLiteral("es-AR")} << "es-AR";
    QTest::newRow("none installed") << "es_ES" << QStringList() << QString();
}

void TestSpellingDictionaries::languageFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, installed);
    QFETCH(QString, language);
    QCOMPARE(SpellingDictionaries::languageFor(QLocale(locale), installed), language);
}

QTEST_GUILESS_MAIN(TestSpellingDictionaries)
#include "tst_spellingdictionaries.moc"
