/*
 * Checks where the popup of a QComboBox opens and what closes it, in a real window that is shown
 * and exposed. Each test builds the selectors on an empty client widget, passing a callback that
 * turns twips into pixels, calls prepare() before showing the client, and then finds the controls
 * by object name. The first test compares screen positions after a bare press; the second sends
 * whole clicks and counts calls of the last callback.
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
    void clickLeavesTheSizeListOpen_data();
    void clickLeavesTheSizeListOpen();
};

namespace {

// Press and release through the window, as a real mouse brings them to an open list.
void clickAt(QWidget *widget, QPoint at = {})
{
    // For a widget inside the open list this is the popup, not the client, so the click lands in
    // the right top-level window.
    QWidget *window = widget->window();
    // QPoint(0, 0) counts as null, so a widget's own origin cannot be asked for: it gives the
    // centre.
    if (at.isNull())
        at = widget->rect().center();
    // Sent to the QWindow, the event takes Qt's normal route, where an open popup gets it first.
    // Sent to the widget, it would bypass the popup. The handle exists once the window has been
    // shown.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

} // namespace

// The size list opened over its field (with "5" current it reached above the window), and the
// frame of the hidden list showed around "Tamaño".
void TestFontSelectors::sizeListOpensUnderItsField_data()
{
    QTest::addColumn<int>("current");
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
    // One pixel up and left of the field nothing may lie, or a frame would show around it.
    QCOMPARE(client.childAt(field->geometry().topLeft() - QPoint(1, 1)), nullptr);
    list->setCurrentIndex(current);

    QTest::mousePress(arrow, Qt::LeftButton);
    QWidget *popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());
    // The popup is a window of its own, so the field's corner is mapped to the screen: a field 20
    // pixels high at y 100 wants the list at 120.
    QCOMPARE(popup->geometry().top(), field->mapToGlobal(QPoint(0, field->height())).y());
    QCOMPARE(popup->geometry().left(), field->mapToGlobal(QPoint(0, 0)).x());
    list->hidePopup();
}

// On a fresh window a click on the arrow opened the size list and its release closed it again.
void TestFontSelectors::clickLeavesTheSizeListOpen_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("designShown");
    QTest::newRow("a choice") << QStringLiteral("entry") << 1;
    QTest::newRow("Escape") << QStringLiteral("escape") << 0;
    QTest::newRow("the arrow again") << QStringLiteral("arrow") << 0;
    QTest::newRow("a click elsewhere") << QStringLiteral("elsewhere") << 0;
}

void TestFontSelectors::clickLeavesTheSizeListOpen()
{
    QFETCH(QString, closing);
    QFETCH(int, designShown);
    QWidget client;
    client.resize(1000, 600);
    // Counts from construction on, so a call made while preparing or opening would also fail the
    // final comparison.
    int shown = 0;
    FontSelectors selectors(
        &client, [] { return nullptr; },
        [](QWidget *widget, const QRect &twips) { widget->setGeometry(twipsToPixels(twips)); },
        [&shown] { ++shown; });
    selectors.prepare();
    client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&client));
    auto *list = client.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *arrow = client.findChild<FlatButton *>(QStringLiteral("BtnAbreCombo_1"));
    QVERIFY(list && arrow);
    QWidget *popup = list->view()->window();

    clickAt(arrow);
    QTRY_VERIFY(popup->isVisible());
    // QTRY_VERIFY stops at the first moment the list is visible; what is still queued must run
    // before the second look.
    QCoreApplication::processEvents();
    QVERIFY2(popup->isVisible(), "the release closed the list");
    QAbstractItemView *view = list->view();
    if (closing == QLatin1String("entry"))
        clickAt(view->viewport(), view->visualRect(view->model()->index(3, 0)).center());
    else if (closing == QLatin1String("escape"))
        QTest::keyClick(view, Qt::Key_Escape);
    else if (closing == QLatin1String("arrow"))
        clickAt(arrow);
    else
        clickAt(&client, QPoint(5, client.height() - 5));
    QTRY_VERIFY(!popup->isVisible());
    // A click that closes the list may also reach the arrow and open it again, hence the same
    // second look here.
    QCoreApplication::processEvents();
    QVERIFY2(!popup->isVisible(), "the list opened again");
    QCOMPARE(shown, designShown);
}

QTEST_MAIN(TestFontSelectors)
#include "tst_fontselectors.moc"
