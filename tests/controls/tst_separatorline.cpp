/*
 * Checks that a separator line reduces a 3-pixel thickness to 2, keeps its length, and draws a
 * light first strip beside a darker second one.
 */
#include "controls/separatorline.h"

#include <QtTest>

using namespace zarvela;

class TestSeparatorLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsItsThickness_data();
    void keepsItsThickness();
    void styleChangeSetsOnlyTheThickness();
};

void TestSeparatorLine::keepsItsThickness_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("placed"); // pixels
    QTest::addColumn<QSize>("shown");
    QTest::newRow("placed 45 twips thick, drawn 40") << 0 << QSize(400, 3) << QSize(400, 2);
    QTest::newRow("vertical") << 1 << QSize(3, 27) << QSize(2, 27);
    QTest::newRow("any other style is vertical") << 2 << QSize(3, 27) << QSize(2, 27);
}

void TestSeparatorLine::keepsItsThickness()
{
    QFETCH(int, style);
    QFETCH(QSize, placed);
    QFETCH(QSize, shown);
    SeparatorLine line(nullptr, style);
    line.resize(placed);
    QCOMPARE(line.size(), shown);
    const QImage picture = line.grab().toImage();
    // Picks the middle of the second strip: (200, 1) for 400 x 2, (1, 13) for 2 x 27. Style 2 is
    // not zero, so it takes the upright case.
    const QPoint onLine = style ? QPoint(1, shown.height() / 2) : QPoint(shown.width() / 2, 1);
    QCOMPARE(picture.pixelColor(onLine), QColor(209, 128, 127));
    QCOMPARE(picture.pixelColor(0, 0), QColor(255, 247, 243));
}

// A 6000 × 40 twips band turned upright becomes 40 × 40 twips: only the thickness changes.
void TestSeparatorLine::styleChangeSetsOnlyTheThickness()
{
    SeparatorLine line;
    line.resize(400, 2);
    // The width drops from 400 to the thickness of 2, while the height stays 2 and becomes the
    // length.
    line.setLineStyle(1);
    QCOMPARE(line.size(), QSize(2, 2));
}

QTEST_MAIN(TestSeparatorLine)
#include "tst_separatorline.moc"
