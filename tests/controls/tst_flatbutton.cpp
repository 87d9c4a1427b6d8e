#include "controls/flatbutton.h"

#include <QImage>
#include <QtTest>

using namespace zarvela;

// A colour button takes the colour the user chose as its face; its caption stays readable on
// a dark face as on a light one.
class TestFlatButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionReadableOnItsFace_data();
    void captionReadableOnItsFace();
};

void TestFlatButton::captionReadableOnItsFace_data()
{
    QTest::addColumn<QColor>("face");
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("dark blue") << QColor(0, 0, 128);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("the buttons' own") << QColor(128, 128, 255);
}

void TestFlatButton::captionReadableOnItsFace()
{
    QFETCH(QColor, face);
    FlatButton button(QStringLiteral("WWWWWWWW"));
    button.resize(160, 30);
    button.setBackColor(face);
    const QImage picture = button.grab().toImage();
    // The strongest contrast with the face anywhere inside the outline is the caption's.
    int contrast = 0;
    for (int y = 4; y < picture.height() - 4; ++y) {
        for (int x = 4; x < picture.width() - 4; ++x)
            contrast =
                qMax(contrast, qAbs(picture.pixelColor(x, y).lightness() - face.lightness()));
    }
    QVERIFY2(contrast > 100, qPrintable(QString::number(contrast)));
}

QTEST_MAIN(TestFlatButton)
#include "tst_flatbutton.moc"
