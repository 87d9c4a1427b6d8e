/*
 * Checks the conversion between "#RRGGBB" text and a colour number that holds red in its low byte,
 * green in the second and blue in the third, and the painting of a widget's background with such a
 * number. Most rows cover malformed text, which still has to give a defined number, channel by
 * channel. The same rows run through the widget and through the plain conversion, so the two must
 * agree.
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
    // Red is 0x05, green 0x0B and blue 0x0A, written in that order with two digits each.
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
    // The first character is skipped unread, so "ed" is the red pair, 0xED; green and blue are
    // missing and count as zero.
    QTest::newRow("names are not colours") << QStringLiteral("red") << qint32(0x000000ED);
    // GG gives 16 * 16 + 16 = 272, which does not fit a byte, and the channel becomes 0.
    QTest::newRow("G reads 16, pair over 255") << QStringLiteral("#GG0000") << qint32(0);
    // The pairs are "1#", "34" and "56": the first fails and gives red 0, while green 0x34 and
    // blue 0x56 are kept.
    QTest::newRow("one bad channel keeps the others")
        << QStringLiteral("#1#3456") << qint32(0x00563400);
    QTest::newRow("first character unread") << QStringLiteral("x0000FF") << qint32(0x00FF0000);
}

void TestColors::htmlColorToBackColor()
{
    QFETCH(QString, text);
    QFETCH(qint32, color);
    QLabel swatch;
    // Starts from a colour that no row expects, so a row expecting 0 shows that black was really
    // set and not that nothing happened.
    Colors::setBackColor(&swatch, 0x00123456);
    Colors::htmlColorToBackColor(&swatch, text);
    QCOMPARE(Colors::backColor(&swatch), color);
    QCOMPARE(Colors::htmlColorToColorNumber(text), color);
}

void TestColors::hexDigitValue_data()
{
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<int>("value"); // -1: a failure
    QTest::newRow("digit") << QChar(u'7') << 7;
    QTest::newRow("f") << QChar(u'f') << 15;
    QTest::newRow("A") << QChar(u'A') << 10;
    // Letters count on from A = 10, so z is 10 + 25 = 35.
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

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
