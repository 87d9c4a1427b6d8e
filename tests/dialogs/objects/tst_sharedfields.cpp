/*
 * Exercises two composite form fields by themselves, with no document behind them. The spinner is
 * checked from its number parsing up through its buttons, typing and layout. The drop-down joins a
 * text mask, an arrow button and a combo box: the mask has to show the combo's current entry
 * whether the choice comes from code, the list or the keyboard. Tests that open the list need a
 * shown and exposed window, because the popup is a window of its own and its opening and closing
 * are waited for.
 */
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/spinnerfield.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace zarvela;

namespace {

// Press and release as the window system brings them: to the window under the pointer, so that
// an open list receives them as it would from a real mouse.
void clickAt(QWidget *widget, QPoint at = {})
{
    QWidget *window = widget->window();
    // A null point stands for the middle of the widget. QPoint(0, 0) is null as well, so the top
    // left corner cannot be asked for.
    if (at.isNull())
        at = widget->rect().center();
    // The window handle exists only once the window has been created, so the form must be shown
    // before this is called. The point is mapped because the event goes to the window and not to
    // the widget.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

} // namespace

// The spinner and the drop-down list the object and page dialogs share.
class TestSharedFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leadingNumber_data();
    void leadingNumber();
    void steps_data();
    void steps();
    void spinnerControls();
    void choiceShownInTheMask_data();
    void choiceShownInTheMask();
    void arrowOpensTheList();
    void clickLeavesTheListOpenBelowItsField_data();
    void clickLeavesTheListOpenBelowItsField();
    void keysStepThroughTheList();
    void dropDownControls();
};

// Text without a leading number counts as 0, leading spaces and a sign are accepted, and whatever
// follows the digits is ignored.
void TestSharedFields::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("letters") << QStringLiteral("abc") << qint64(0);
    QTest::newRow("digits then letters") << QStringLiteral("12px") << qint64(12);
    QTest::newRow("minus one") << QStringLiteral("-1") << qint64(-1);
    QTest::newRow("plus sign and spaces") << QStringLiteral("  +7") << qint64(7);
    // Too many digits end at the largest qint64 instead of wrapping round to a small or negative
    // number.
    QTest::newRow("too long for the counter")
        << QStringLiteral("99999999999999999999999") << std::numeric_limits<qint64>::max();
}

void TestSharedFields::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(SpinnerField::leadingNumber(text), number);
}

// Both results are reached from the same start. An empty field counts as 0, so it gives 1 and -1.
void TestSharedFields::steps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("afterPlus");
    QTest::addColumn<QString>("afterMinus");
    QTest::newRow("empty") << QString() << QStringLiteral("1") << QStringLiteral("-1");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("-1");
    // The minus button goes no lower than -1.
    QTest::newRow("minus stops at -1")
        << QStringLiteral("-1") << QStringLiteral("0") << QStringLiteral("-1");
    // A value already below the limit is not pulled up to it: minus leaves -5 alone and plus gives
    // -4.
    QTest::newRow("below -1 stays")
        << QStringLiteral("-5") << QStringLiteral("-4") << QStringLiteral("-5");
    // The start is the largest 32-bit int, so the step up proves that the count is held in
    // something wider.
    QTest::newRow("no upper limit") << QStringLiteral("2147483647") << QStringLiteral("2147483648")
                                    << QStringLiteral("2147483646");
    // The number is read from the front of the text and the result replaces the whole of it, so
    // "abc" is gone after one step.
    QTest::newRow("text after the number goes")
        << QStringLiteral("3abc") << QStringLiteral("4") << QStringLiteral("2");
}

void TestSharedFields::steps()
{
    QFETCH(QString, start);
    QFETCH(QString, afterPlus);
    QFETCH(QString, afterMinus);
    // The form comes first so that the spinner, also on the stack, is destroyed before its parent;
    // a parent going first would try to delete it.
    QWidget form;
    SpinnerField spinner(0, QStringLiteral("Grosor del Borde:"), &form);
    spinner.setText(start);
    QTest::mouseClick(spinner.plusButton(), Qt::LeftButton);
    QCOMPARE(spinner.text(), afterPlus);
    // The start is put back so that minus is measured from it and not from what plus left.
    spinner.setText(start);
    QTest::mouseClick(spinner.minusButton(), Qt::LeftButton);
    QCOMPARE(spinner.text(), afterMinus);
}

void TestSharedFields::spinnerControls()
{
    QWidget form;
    SpinnerField spinner(2, QStringLiteral("Espaciado Vertical:"), &form);
    // The rectangles come in units of 15 to a pixel. The spinner takes the span of all three: left
    // 1500 / 15 = 100, top 300 / 15 = 20, width (2700 - 1500) / 15 = 80. The value field is placed
    // relative to that: (1800 - 1500) / 15 = 20 from the left and 600 / 15 = 40 wide.
    spinner.place(QRect(1500, 300, 300, 300), QRect(1800, 300, 600, 300),
                  QRect(2400, 300, 300, 300));
    QCOMPARE(spinner.minusButton()->objectName(), QStringLiteral("Menos_2"));
    QCOMPARE(spinner.valueField()->objectName(), QStringLiteral("TextValue_2"));
    QCOMPARE(spinner.plusButton()->objectName(), QStringLiteral("Mas_2"));
    QCOMPARE(spinner.minusButton()->caption(), QStringLiteral(" -"));
    QCOMPARE(spinner.plusButton()->caption(), QStringLiteral("+"));
    QVERIFY(spinner.valueField()->isDigitsOnly());
    QCOMPARE(spinner.valueField()->textBox()->accessibleName(),
             QStringLiteral("Espaciado Vertical:"));
    QCOMPARE(spinner.geometry(), QRect(100, 20, 80, 20));
    QCOMPARE(spinner.valueField()->geometry(), QRect(20, 0, 40, 20));
    // Typing lets only digits through, so "-4a2" arrives as "42". A negative value can still get
    // in through setText() or the minus button, as steps() shows.
    QTest::keyClicks(spinner.valueField()->textBox(), QStringLiteral("-4a2"));
    QCOMPARE(spinner.text(), QStringLiteral("42"));
}

void TestSharedFields::choiceShownInTheMask_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first") << 0 << 0 << QStringLiteral("Si es nesesario");
    QTest::newRow("last") << 2 << 2 << QStringLiteral("Siempre");
    // An index outside the three entries is ignored. A plain QComboBox would lose its current
    // entry for 7 or -1, and the mask would then have nothing to show.
    QTest::newRow("outside the list keeps the choice")
        << 7 << 0 << QStringLiteral("Si es nesesario");
    QTest::newRow("negative keeps the choice") << -1 << 0 << QStringLiteral("Si es nesesario");
}

void TestSharedFields::choiceShownInTheMask()
{
    QFETCH(int, index);
    QFETCH(int, chosen);
    QFETCH(QString, shown);
    QWidget form;
    DropDownField list(0, QStringLiteral("Barras de desplasamiento:"), &form);
    list.setItems(
        {QStringLiteral("Si es nesesario"), QStringLiteral("Nunca"), QStringLiteral("Siempre")});
    // Filling the list already selects its first entry, so the mask is not blank before a choice
    // is made.
    QCOMPARE(list.mask()->text(), QStringLiteral("Si es nesesario"));
    list.setCurrentIndex(index);
    QCOMPARE(list.currentIndex(), chosen);
    QCOMPARE(list.mask()->text(), shown);
    // The user's choice in the list reaches the mask as well.
    list.combo()->setCurrentIndex(1);
    QCOMPARE(list.mask()->text(), QStringLiteral("Nunca"));
    QCOMPARE(list.currentIndex(), 1);
}

void TestSharedFields::arrowOpensTheList()
{
    QWidget form;
    form.resize(400, 200);
    DropDownField list(1, QStringLiteral("Alineacion:"), &form);
    list.place(QRect(1500, 300, 1500, 300), QRect(3000, 300, 300, 300));
    list.setItems({QStringLiteral("Izquierda"), QStringLiteral("Derecha")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Only a press, with no release: the list has to open on the press itself.
    QTest::mousePress(list.arrow(), Qt::LeftButton);
    QTRY_VERIFY(list.combo()->view()->isVisible());
    // Closed by hand so that the popup is not left open when the form is destroyed.
    list.combo()->hidePopup();
}

// The list opened on the arrow's press and closed again on its release; it also lay over its
// field. A click opens it below the field, and only a choice, Escape or a click elsewhere
// closes it.
void TestSharedFields::clickLeavesTheListOpenBelowItsField_data()
{
    // The word in this column picks the branch of the test that closes the list; chosen is the
    // index expected afterwards. Escape, the arrow and a click elsewhere choose nothing, so they
    // leave 0.
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Escape") << QStringLiteral("escape") << 0;
    QTest::newRow("a click on an entry") << QStringLiteral("entry") << 1;
    QTest::newRow("Enter on the marked entry") << QStringLiteral("enter") << 1;
    QTest::newRow("the arrow again") << QStringLiteral("arrow") << 0;
    QTest::newRow("a click elsewhere") << QStringLiteral("elsewhere") << 0;
    QTest::newRow("dragged from the arrow onto an entry") << QStringLiteral("drag") << 2;
}

void TestSharedFields::clickLeavesTheListOpenBelowItsField()
{
    QFETCH(QString, closing);
    QFETCH(int, chosen);
    QWidget form;
    form.resize(400, 300);
    DropDownField list(1, QStringLiteral("Alineacion:"), &form);
    list.place(QRect(1500, 300, 1500, 300), QRect(3000, 300, 300, 300));
    list.setItems(
        {QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Arriba")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The view sits in a popup that is its own top-level window, so visibility and position are
    // read from that window and not from the form.
    QWidget *popup = list.combo()->view()->window();
    // Opened twice, because the second opening must land in the same place and not suffer from
    // what the first one left behind.
    for (int round = 0; round < 2; ++round) {
        clickAt(list.arrow());
        QTRY_VERIFY(popup->isVisible());
        // Lets whatever the release set off take effect first; otherwise a list about to close
        // would still count as open.
        QCoreApplication::processEvents();
        QVERIFY2(popup->isVisible(), "the release closed the list");
        // The lower left corner of the mask in screen coordinates, since the popup's geometry is
        // in those too.
        const QPoint under = list.mask()->mapToGlobal(QPoint(0, list.mask()->height()));
        QCOMPARE(popup->geometry().topLeft(), under);
        // The list is left as it was opened.
        list.combo()->hidePopup();
        QTRY_VERIFY(!popup->isVisible());
    }

    QAbstractItemView *view = list.combo()->view();
    QWindow *window = form.windowHandle();
    // Press, move and release all go to the form's window, as a button held down keeps the mouse
    // with the window it was pressed in. The entry's centre is therefore mapped from the list to
    // the screen and then back into the form.
    if (closing == QLatin1String("drag")) {
        QTest::mousePress(window, Qt::LeftButton, {},
                          list.arrow()->mapTo(&form, list.arrow()->rect().center()));
        QTRY_VERIFY(popup->isVisible());
        const QPoint entry = view->visualRect(view->model()->index(2, 0)).center();
        const QPoint over = form.mapFromGlobal(view->viewport()->mapToGlobal(entry));
        QTest::mouseMove(window, over);
        QTest::mouseRelease(window, Qt::LeftButton, {}, over);
    } else {
        clickAt(list.arrow());
        QTRY_VERIFY(popup->isVisible());
    }
    if (closing == QLatin1String("escape")) {
        QTest::keyClick(view, Qt::Key_Escape);
    } else if (closing == QLatin1String("entry")) {
        // visualRect() is in viewport coordinates, so the viewport is the widget clicked, and
        // through it the popup's window gets the event.
        clickAt(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
    } else if (closing == QLatin1String("enter")) {
        // Down moves the mark from entry 0 to entry 1 and Return takes it, hence a chosen index of
        // 1.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    } else if (closing == QLatin1String("arrow")) {
        // The second click must only close the list. If the press closed it and the arrow then
        // opened it anew, the check after the events are processed would fail.
        clickAt(list.arrow());
    } else {
        // A point at x 5 near the bottom edge, clear of the field that starts at x 1500 / 15 =
        // 100. The drag row passes here too after its release, and its entry 2 must still be the
        // chosen one.
        clickAt(&form, QPoint(5, form.height() - 5));
    }
    QTRY_VERIFY(!popup->isVisible());
    // A reopening could come from an event still waiting, so the queue is emptied before looking a
    // second time.
    QCoreApplication::processEvents();
    QVERIFY2(!popup->isVisible(), "the list opened again");
    QCOMPARE(list.currentIndex(), chosen);
    QCOMPARE(list.mask()->text(), list.items().at(chosen));
}

// The keys go to the mask's text box and not to the combo, so the mask has to pass them on. The
// list is never opened here.
void TestSharedFields::keysStepThroughTheList()
{
    QWidget form;
    DropDownField list(1, QStringLiteral("Alineacion:"), &form);
    list.setItems({QStringLiteral("Izquierda"), QStringLiteral("Derecha")});
    QLineEdit *box = list.mask()->textBox();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(list.mask()->text(), QStringLiteral("Derecha"));
    // Already on the last of two entries, so this Down changes nothing: the steps do not wrap
    // round.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(list.currentIndex(), 1);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(list.currentIndex(), 0);
    // Typed text never stands in the mask: it always shows the entry.
    QTest::keyClicks(box, QStringLiteral("zz"));
    QCOMPARE(list.mask()->text(), QStringLiteral("Izquierda"));
}

void TestSharedFields::dropDownControls()
{
    QWidget form;
    DropDownField list(1, QStringLiteral("Alineacion:"), &form);
    list.place(QRect(1500, 300, 1500, 300), QRect(3000, 300, 300, 300));
    QCOMPARE(list.mask()->objectName(), QStringLiteral("TxtMascara_1"));
    QCOMPARE(list.arrow()->objectName(), QStringLiteral("BtnAbreCombo_1"));
    QCOMPARE(list.combo()->objectName(), QStringLiteral("Combo1_1"));
    QCOMPARE(list.arrow()->caption(), QStringLiteral("6"));
    QVERIFY(list.arrow()->showsArrow());
    // The combo shares the mask's rectangle exactly, so anything placed from the combo lines up
    // with the visible field.
    QCOMPARE(list.combo()->geometry(), list.mask()->geometry());
    QCOMPARE(list.mask()->textBox()->accessibleName(), QStringLiteral("Alineacion:"));
    // The caption is just "6", which tells a screen reader nothing, so the button needs an
    // accessible name of its own.
    QVERIFY(!list.arrow()->accessibleName().isEmpty());
}

// The popups need a full widgets application, which this macro sets up. The moc output is included
// after it because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestSharedFields)
#include "tst_sharedfields.moc"
