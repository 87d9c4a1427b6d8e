/*
 * Feeds typed field text to the width, count and color functions of TableFields and compares the
 * Value each returns. Qt Test runs a slot once for each row its _data partner adds, and QFETCH
 * reads the row's cells by column name and type, so both slots of a pair must agree on these. Rows
 * share no state.
 */
#include "dialogs/table/tablefields.h"

#include <QtTest>

using namespace zarvela;

/// The number and colour fields of the table dialogs: what the page is given, and what is
/// refused with a message.
class TestTableFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthTakenOrRefused_data();
    void widthTakenOrRefused();
    void countTakenOrRefused_data();
    void countTakenOrRefused();
    void colorTakenOrRefused_data();
    void colorTakenOrRefused();
};

void TestTableFields::widthTakenOrRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("written"); // empty with refused
    QTest::addColumn<bool>("refused");

    // Empty counts as accepted with empty text, so only the refused column tells it from a
    // refusal.
    QTest::newRow("empty writes nothing") << QString() << false << QString() << false;
    QTest::newRow("pixels") << QStringLiteral(" 300 ") << false << QStringLiteral("300") << false;
    QTest::newRow("percent") << QStringLiteral("50") << true << QStringLiteral("50%") << false;
    // "007" comes back as "7": the text is written from the number, not copied from the field.
    QTest::newRow("leading zeros")
        << QStringLiteral("007") << false << QStringLiteral("7") << false;
    QTest::newRow("letters") << QStringLiteral("12a") << false << QString() << true;
    QTest::newRow("a sign") << QStringLiteral("-5") << false << QString() << true;
    QTest::newRow("a quote and markup") << QStringLiteral("1\"><b>") << false << QString() << true;
    QTest::newRow("zero") << QStringLiteral("0") << false << QString() << true;
    QTest::newRow("100 000 pixels") << QStringLiteral("100000") << false << QString() << true;
    // 300 passes as pixels above, yet 101 fails here: the upper bound depends on the percent flag.
    QTest::newRow("above 100 %") << QStringLiteral("101") << true << QString() << true;
    // Twenty nines exceed even 64 bits (about 1.8e19), so a failed conversion must end in a
    // refusal, not in a wrapped number.
    QTest::newRow("digits beyond any int")
        << QStringLiteral("99999999999999999999") << false << QString() << true;
}

void TestTableFields::widthTakenOrRefused()
{
    QFETCH(QString, field);
    QFETCH(bool, percent);
    QFETCH(QString, written);
    QFETCH(bool, refused);
    const TableFields::Value value = TableFields::width(field, percent, QStringLiteral("Ancho"));
    QCOMPARE(!value.ok(), refused);
    // Refused rows have an empty written cell, so this also checks that a refusal carries no text.
    QCOMPARE(value.text, written);
    if (refused)
        QVERIFY(value.error.contains(QStringLiteral("Ancho")));
}

void TestTableFields::countTakenOrRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("refused");

    QTest::newRow("empty") << QString() << QString() << false;
    // Zero is accepted here, while the width function refuses it.
    QTest::newRow("zero is a count") << QStringLiteral("0") << QStringLiteral("0") << false;
    QTest::newRow("the most") << QStringLiteral("1000") << QStringLiteral("1000") << false;
    // With the row above this pins the limit as inclusive: 1000 passes, 1001 does not.
    QTest::newRow("too many") << QStringLiteral("1001") << QString() << true;
    QTest::newRow("a decimal") << QStringLiteral("1.5") << QString() << true;
    // U+0001 is not white space, so trimming the ends would not turn this into a plain 1.
    QTest::newRow("a control character") << QStringLiteral("1\x01") << QString() << true;
}

void TestTableFields::countTakenOrRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QFETCH(bool, refused);
    const TableFields::Value value = TableFields::count(field, QStringLiteral("Borde"));
    QCOMPARE(!value.ok(), refused);
    QCOMPARE(value.text, written);
}

void TestTableFields::colorTakenOrRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("refused");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("hex") << QStringLiteral("#FF8000") << false;
    QTest::newRow("a name") << QStringLiteral("navy") << false;
    // QColor itself reads #f80 as a colour, so the field's rule is narrower than Qt's parser.
    QTest::newRow("short hex") << QStringLiteral("#f80") << true;
    QTest::newRow("no colour") << QStringLiteral("rojo") << true;
    QTest::newRow("markup") << QStringLiteral("red\"><script>") << true;
}

void TestTableFields::colorTakenOrRefused()
{
    QFETCH(QString, field);
    QFETCH(bool, refused);
    QCOMPARE(!TableFields::color(field, QStringLiteral("Color de fondo")).ok(), refused);
}

QTEST_GUILESS_MAIN(TestTableFields)
#include "tst_tablefields.moc"
