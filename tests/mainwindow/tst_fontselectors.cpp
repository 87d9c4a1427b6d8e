/*
 * Puts the font selectors on a bare window and opens the size list through its arrow button, once
 * for each current index in the data table. A run checks two states in order: closed, when the
 * list must leave nothing to see beside the field, and open, when the popup must meet the field's
 * bottom left corner in screen coordinates.
 */
#include "mainwindow/fontselectors.h"

#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "mainwindow/mainwindowlayout.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

using namespace zarvela;

class TestFontSelectors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeListOpensUnderItsField_data();
    void sizeListOpensUnderItsField();
};

// The size list opened over its field (with "5" current it reached above the window), and the
// frame of the hidden list showed around "Tamaño".
void TestFontSelectors::sizeListOpensUnderItsField_data()
{
    QTest::addColumn<int>("current");
    // -1 is QComboBox's index for no selection.
    QTest::newRow("none chosen") << -1;
    QTest::newRow("5 ( 18 Pto)") << 5;
    QTest::newRow("7 ( 36 Pto), the last") << 7;
}

void TestFontSelectors::sizeListOpensUnderItsField()
{
    QFETCH(int, current);
    QWidget client;
    client.resize(1000, 600);
    client.move(50, 50);
    FontSelectors selectors(
        &client, [] { return nullptr; },
        [](QWidget *widget, const QRect &twips) { widget->setGeometry(twipsToPixels(twips)); },
        [] {});
    selectors.prepare();
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));

    auto *list = client.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *field = client.findChild<TextField *>(QStringLiteral("ComboTamañoText"));
    auto *arrow = client.findChild<FlatButton *>(QStringLiteral("BtnAbreCombo_1"));
    QVERIFY(list && field && arrow);
    QVERIFY(!list->isVisible());
    // childAt() skips hidden widgets, so a child found one pixel outside the field's corner would
    // be something visible there.
    QCOMPARE(client.childAt(field->geometry().topLeft() - QPoint(1, 1)), nullptr);
    list->setCurrentIndex(current);

    // A press without a release has to be enough to open the list.
    QTest::mousePress(arrow, Qt::LeftButton);
    QWidget *popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->geometry().top(), field->mapToGlobal(QPoint(0, field->height())).y());
    QCOMPARE(popup->geometry().left(), field->mapToGlobal(QPoint(0, 0)).x());
    list->hidePopup();
}

QTEST_MAIN(TestFontSelectors)
#include "tst_fontselectors.moc"
