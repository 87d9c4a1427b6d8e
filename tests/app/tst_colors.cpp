/*
 * Checks the conversions between colour numbers, which hold red in the low byte and blue in the
 * third, and colour texts. Two readers of text are kept apart: htmlColorToColorNumber() takes
 * digit pairs from fixed places and knows no names, while pageColorNumber() knows names, mends
 * nearly any text as browsers do with old colour attributes, and may answer that no colour is set.
 * Most tests run over rows of a table, and the page colours are compared through colorToHtml(), so
 * a fault there shows in both.
 */
#include "app/colors.h"

#include <QLabel>
#include <QtTest>

using namespace zarvela;

class TestColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colorToHtml_data();
    void colorToHtml();
    void htmlColorToBackColor_data();
    void htmlColorToBackColor();
    void pageColorNumber_data();
    void pageColorNumber();
    void hexDigitValue_data();
    void hexDigitValue();
    void backColorOfAnyWidget();
};

void TestColors::colorToHtml_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QString>("html");
    QTest::newRow("black") << qint32(0) << QStringLiteral("#000000");
    QTest::newRow("white") << qint32(0x00FFFFFF) << QStringLiteral("#FFFFFF");
    QTest::newRow("red is the low byte") << qint32(0x000000FF) << QStringLiteral("#FF0000");
    QTest::newRow("blue is the third byte") << qint32(0x00FF0000) << QStringLiteral("#0000FF");
    // From the low byte up: 05 is red, 0B green and 0A blue, each written with two digits.
    QTest::newRow("single digits keep a zero") << qint32(0x000A0B05) << QStringLiteral("#050B0A");
    QTest::newRow("top byte ignored") << qint32(0x80000005) << QStringLiteral("#050000");
}

void TestColors::colorToHtml()
{
    QFETCH(qint32, color);
    QFETCH(QString, html);
    QCOMPARE(Colors::colorToHtml(color), html);
}

void TestColors::htmlColorToBackColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("color");
    QTest::newRow("lower-case digits") << QStringLiteral("#ff8000") << qint32(0x000080FF);
    QTest::newRow("upper-case digits") << QStringLiteral("#FF8000") << qint32(0x000080FF);
    QTest::newRow("empty paints black") << QString() << qint32(0);
    QTest::newRow("missing pairs are zero") << QStringLiteral("#FF") << qint32(0x000000FF);
    // The first character is skipped unread, so "ed" is the red pair: 14 × 16 + 13 = 237, or ED.
    // The other pairs are missing and give zero.
    QTest::newRow("names are not colours") << QStringLiteral("red") << qint32(0x000000ED);
    // 16 × 16 + 16 = 272 does not fit a byte, so the channel becomes zero instead of wrapping to
    // 16.
    QTest::newRow("G reads 16, pair over 255") << QStringLiteral("#GG0000") << qint32(0);
    QTest::newRow("one bad channel keeps the others")
        << QStringLiteral("#1#3456") << qint32(0x00563400);
    QTest::newRow("first character unread") << QStringLiteral("x0000FF") << qint32(0x00FF0000);
}

void TestColors::htmlColorToBackColor()
{
    QFETCH(QString, text);
    QFETCH(qint32, color);
    QLabel swatch;
    // Painted with another colour first, so that rows expecting black show that the call really
    // set it.
    Colors::setBackColor(&swatch, 0x00123456);
    Colors::htmlColorToBackColor(&swatch, text);
    QCOMPARE(Colors::backColor(&swatch), color);
    QCOMPARE(Colors::htmlColorToColorNumber(text), color);
}

void TestColors::pageColorNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color"); // empty: the text sets no colour

    QTest::newRow("black") << QStringLiteral("black") << QStringLiteral("#000000");
    QTest::newRow("white") << QStringLiteral("white") << QStringLiteral("#FFFFFF");
    QTest::newRow("blue") << QStringLiteral("blue") << QStringLiteral("#0000FF");
    QTest::newRow("names in any case")
        << QStringLiteral("DarkOliveGreen") << QStringLiteral("#556B2F");
    QTest::newRow("newest name") << QStringLiteral("rebeccapurple") << QStringLiteral("#663399");
    QTest::newRow("spaces around") << QStringLiteral(" \tnavy\n") << QStringLiteral("#000080");
    // The Kelvin sign lower-cases to k in Unicode, so names must be matched on ASCII letters only.
    // As digits the text becomes b0ac0, is filled up to b0ac00 and splits into B0, AC and 00.
    QTest::newRow("a letter only like K is no name")
        << QString::fromUtf8("blac\u212A") << QStringLiteral("#B0AC00");
    QTest::newRow("#rgb") << QStringLiteral("#f80") << QStringLiteral("#FF8800");
    QTest::newRow("#rrggbb") << QStringLiteral("#12aBcD") << QStringLiteral("#12ABCD");
    // Without the # a digit is not doubled: each third is one digit long and reads 0F, 0F and 00.
    QTest::newRow("digits without #") << QStringLiteral("ff0") << QStringLiteral("#0F0F00");
    QTest::newRow("six digits without #") << QStringLiteral("ff8000") << QStringLiteral("#FF8000");
    // Letters that are no digits become 0, giving c00c0000000; one more 0 makes thirds of four,
    // c00c, 0000 and 0000, and the first two places of each count.
    QTest::newRow("a word") << QStringLiteral("chucknorris") << QStringLiteral("#C00000");
    QTest::newRow("seven digits") << QStringLiteral("#1234567") << QStringLiteral("#124570");
    // The thirds 001234, 005678 and 0099ab lose zeros only while all three start with one, leaving
    // 1234, 5678 and 99ab.
    QTest::newRow("leading zeros dropped together")
        << QStringLiteral("#0012340056780099ab") << QStringLiteral("#125699");
    QTest::newRow("long parts keep their last eight places")
        << QStringLiteral("#") + QString(24, u'1') + QStringLiteral("abcdef01") + QString(16, u'2')
        << QStringLiteral("#11AB22");
    // Were the final six letters read, blue would come out as FF.
    QTest::newRow("only the first 128 characters count")
        << QString(128, u'0') + QStringLiteral("ffffff") << QStringLiteral("#000000");
    QTest::newRow("no digit places at all") << QStringLiteral("#") << QStringLiteral("#000000");
    // Spaces alone still give black; only a text that is empty from the start sets no colour.
    QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("#000000");
    QTest::newRow("outside the basic plane is two places")
        << QString::fromUtf8("#😀ff") << QStringLiteral("#00FF00");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("transparent") << QStringLiteral("Transparent") << QString();
}

void TestColors::pageColorNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    const std::optional<qint32> number = Colors::pageColorNumber(text);
    QCOMPARE(number.has_value(), !color.isEmpty());
    if (number)
        QCOMPARE(Colors::colorToHtml(*number), color);
}

void TestColors::hexDigitValue_data()
{
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<int>("value"); // -1: a failure
    QTest::newRow("digit") << QChar(u'7') << 7;
    QTest::newRow("f") << QChar(u'f') << 15;
    QTest::newRow("A") << QChar(u'A') << 10;
    // Letters go on counting after F, so z is 10 + 25 = 35. Callers that join two digits must
    // check the range themselves.
    QTest::newRow("letters past F are not rejected") << QChar(u'z') << 35;
    QTest::newRow("space fails") << QChar(u' ') << -1;
    QTest::newRow("hash fails") << QChar(u'#') << -1;
    QTest::newRow("minus fails") << QChar(u'-') << -1;
}

void TestColors::hexDigitValue()
{
    QFETCH(QChar, ch);
    QFETCH(int, value);
    const std::optional<quint8> digit = Colors::hexDigitValue(ch);
    if (value < 0) {
        QVERIFY(!digit.has_value());
    } else {
        QVERIFY(digit.has_value());
        QCOMPARE(int(*digit), value);
    }
}

void TestColors::backColorOfAnyWidget()
{
    QWidget plain;
    Colors::htmlColorToBackColor(&plain, QStringLiteral("#102030"));
    QCOMPARE(Colors::backColor(&plain), qint32(0x00302010));
    QVERIFY(plain.autoFillBackground());
    Colors::htmlColorToBackColor(nullptr, QStringLiteral("#102030")); // no target: nothing
}

// QTEST_MAIN creates the application object that the QLabel and QWidget above need before they can
// be built.
QTEST_MAIN(TestColors)
#include "tst_colors.moc"
