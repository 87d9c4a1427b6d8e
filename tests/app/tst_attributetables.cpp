/*
 * Pins the exact contents and order of three string tables, and the index lookup over them. The
 * tables are filled once before the first test, and each data row then sets one of them beside a
 * literal copy of what it must hold. Order counts as much as content, because the lookup answers
 * with a position: an entry inserted or moved shifts the results for those behind it.
 */
#include "app/attributetables.h"

#include <QtTest>

using namespace zarvela;

namespace {

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result.append(QString::fromLatin1(word));
    return result;
}

} // namespace

class TestAttributeTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before it builds the rows of tables_data(), so those rows copy tables that
    // are already filled.
    void initTestCase() { AttributeTables::fillAttributeTables(); }
    void tables_data();
    void tables();
    void lookupIsCaseSensitive();
    void fillingTwiceKeepsTheTables();
};

void TestAttributeTables::tables_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("align") << AttributeTables::alignValues()
                           << words({"left", "right", "top", "texttop", "middle", "absmiddle",
                                     "baseline", "bottom", "absbottom", "center"});
    QTest::newRow("border style") << AttributeTables::borderStyleValues()
                                  << words({"solid", "dotted", "dashed", "double", "groove",
                                            "ridge", "inset", "outset", "none"});
    // The mixed case is part of the expected value; lookupIsCaseSensitive() relies on it.
    QTest::newRow("legend align") << AttributeTables::legendAlignValues()
                                  << words({"Left", "right", "Center"});
}

void TestAttributeTables::tables()
{
    QFETCH(QStringList, table);
    QFETCH(QStringList, expected);
    QCOMPARE(table, expected);
}

void TestAttributeTables::lookupIsCaseSensitive()
{
    QCOMPARE(
        AttributeTables::indexOf(AttributeTables::legendAlignValues(), QStringLiteral("Center")),
        2);
    QCOMPARE(
        AttributeTables::indexOf(AttributeTables::legendAlignValues(), QStringLiteral("center")),
        -1);
    QCOMPARE(AttributeTables::indexOf(AttributeTables::alignValues(), QStringLiteral("Center")),
             -1);
    QCOMPARE(AttributeTables::indexOf(AttributeTables::alignValues(), QStringLiteral("center")), 9);
}

void TestAttributeTables::fillingTwiceKeepsTheTables()
{
    // initTestCase() has filled the tables already, so this is the second call. A fill that
    // appended without clearing would leave 20, 18 and 6 entries.
    AttributeTables::fillAttributeTables();
    QCOMPARE(AttributeTables::alignValues().size(), 10);
    QCOMPARE(AttributeTables::borderStyleValues().size(), 9);
    QCOMPARE(AttributeTables::legendAlignValues().size(), 3);
}

QTEST_MAIN(TestAttributeTables)
#include "tst_attributetables.moc"
