#include "mainwindow/clientarea.h"

#include "controls/flatbutton.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace zarvela;

class TestClientArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPaletteButtonCanBeReached_data();
    void everyPaletteButtonCanBeReached();
    void handleKeepsItsName();
};

// At the window's first size the palette's last button, "Marco", showed one pixel and could
// not be reached. The palette keeps its place and height and scrolls instead.
void TestClientArea::everyPaletteButtonCanBeReached_data()
{
    QTest::addColumn<int>("clientHeight"); // twips
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("the first size") << 8400 << true;
    QTest::newRow("the smallest window") << 7050 << true;
    QTest::newRow("tall enough") << 9600 << false;
}

void TestClientArea::everyPaletteButtonCanBeReached()
{
    QFETCH(int, clientHeight);
    QFETCH(bool, scrolls);
    ClientArea area;
    area.buildPalette();
    area.buildStatusLine();
    area.resize(13815 / 15, clientHeight / 15);
    area.show();
    auto *panel = area.findChild<QScrollArea *>(QStringLiteral("Picture2"));
    QVERIFY(panel);
    QCOMPARE(area.placeOf(QStringLiteral("Picture2")), QRect(0, 1680, 1900, clientHeight - 2900));
    QCOMPARE(panel->geometry(), QRect(0, 112, 126, (clientHeight - 2900) / 15));
    QScrollBar *bar = panel->verticalScrollBar();
    QTRY_COMPARE(bar->isVisibleTo(panel), scrolls); // shown or hidden from the event loop

    const QRect viewport = panel->viewport()->rect();
    for (int i = 0; i < 11; ++i) {
        auto *button = panel->findChild<FlatButton *>(QStringLiteral("BtnActiveX_%1").arg(i));
        QVERIFY(button);
        // Each button keeps its place in the panel, 600 twips below the one before.
        QCOMPARE(button->geometry(), QRect(6, 40 * i, 113, 33));
        panel->ensureWidgetVisible(button, 0, 0);
        const QRect shown(button->mapTo(panel->viewport(), QPoint(0, 0)), button->size());
        QVERIFY2(viewport.contains(shown), qPrintable(button->caption()));
        // The scroll bar covers no button.
        if (scrolls)
            QVERIFY(bar->mapTo(panel, QPoint(0, 0)).x() >=
                    button->mapTo(panel, QPoint(button->width(), 0)).x());
    }
}

// The folding handle's name for a screen reader became the arrow character ("3", "4") after
// the first click; it stays what its tooltip says, open or folded.
void TestClientArea::handleKeepsItsName()
{
    ClientArea area;
    area.buildPalette();
    area.buildStatusLine();
    auto *handle = area.findChild<FlatButton *>(QStringLiteral("BtnSize"));
    QVERIFY(handle);
    const QString name = handle->toolTip();
    QVERIFY(!name.isEmpty());
    for (int click = 0; click < 3; ++click) {
        QCOMPARE(handle->accessibleName(), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(handle)->text(QAccessible::Name), name);
        handle->click();
        QCOMPARE(area.paletteOpen(), click % 2 == 1);
    }
}

QTEST_MAIN(TestClientArea)
#include "tst_clientarea.moc"
