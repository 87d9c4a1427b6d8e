/*
 * Drives a TextField by sending its inner line edit the events that keyboard, clipboard, context
 * menu, input method and drag and drop produce, then compares the field's text. soloNumeros()
 * turns on a digits-only filter that holds for what a user enters and not for setText(), so a test
 * can seed a field with any text before entering more. The _data() slots fill the rows that Qt
 * Test hands one by one to the slot of the same name. Further tests look at change(), the layout
 * in twips with its painted outline, and the enabled flag as text. Pasting goes through the
 * application-wide clipboard, so each such test sets it just before use.
 */
#include "controls/textfield.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace zarvela;

namespace {

// Types `text` character by character, as a keyboard would: QTest::keyClicks passes only
// Latin-1.
void type(QWidget *target, const QString &text)
{
    // The loop goes by UTF-16 unit: a character outside the first plane would arrive as two events
    // with half a pair each. The texts typed here all lie in the first plane.
    for (QChar ch : text) {
        // Qt's key codes for ASCII letters are those of the capitals, so "a" gives Key_A. From
        // 0x80 up the key is 0 and the character reaches the box by the event's text alone.
        const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        // sendEvent() returns once the event is handled, so an event on the stack is enough and
        // the text can be compared straight after.
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace

// Tests that need a TextField build their own, so nothing but the clipboard passes from one slot
// to the next.
class TestTextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void digitsOnlyLeavesCodeTextAndEditingKeys();
    void pasting_data();
    void pasting();
    void pastingFromTheContextMenu();
    void keysWithModifiers_data();
    void keysWithModifiers();
    void inputMethodAndDrop_data();
    void inputMethodAndDrop();
    void inputMethodReplacementOutsideTheText_data();
    void inputMethodReplacementOutsideTheText();
    void dropWhileComposing();
    void controlCharactersLeftOut_data();
    void controlCharactersLeftOut();
    void insertingAfterRedoingAReplacedSelection_data();
    void insertingAfterRedoingAReplacedSelection();
    void changeOncePerChange();
    void layoutInTwips_data();
    void layoutInTwips();
    void outlineRingAroundTheTextBox();
    void booleanText_data();
    void booleanText();
    void enabledSwitchesOnlyTheTextBox();
    void centringAndNames();
};

void TestTextField::typing_data()
{
    QTest::addColumn<bool>("digitsOnly");
    // `calls` is how often soloNumeros() runs before the typing; `digitsOnly` is what
    // isDigitsOnly() must answer after it.
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain field takes everything")
        << false << 0 << QStringLiteral("a-1 .5") << QStringLiteral("a-1 .5");
    QTest::newRow("digits go in") << true << 1 << QStringLiteral("0123456789")
                                  << QStringLiteral("0123456789");
    QTest::newRow("letters refused") << true << 1 << QStringLiteral("a1b2") << QStringLiteral("12");
    // Refused characters drop out one by one while the rest goes in: of "-1 2.5,3+" the digits 1,
    // 2, 5 and 3 remain.
    QTest::newRow("sign, space and point refused")
        << true << 1 << QStringLiteral("-1 2.5,3+") << QStringLiteral("1253");
    // Arabic-Indic 1, extended Arabic-Indic 2 and full-width 3 are digits to QChar::isDigit(), so
    // a filter that asked it instead of testing for 0 to 9 would fail here.
    QTest::newRow("other scripts' digits refused")
        << true << 1 << QStringLiteral("\u0661\u06F22\uFF13") << QStringLiteral("2");
    // The second call must neither switch the filter off again nor make a digit go in twice.
    QTest::newRow("twice is once") << true << 2 << QStringLiteral("x7y") << QStringLiteral("7");
}

void TestTextField::typing()
{
    QFETCH(bool, digitsOnly);
    QFETCH(int, calls);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TextField field;
    QVERIFY(!field.isDigitsOnly());
    for (int i = 0; i < calls; ++i)
        field.soloNumeros();
    QCOMPARE(field.isDigitsOnly(), digitsOnly);
    type(field.textBox(), typed);
    QCOMPARE(field.text(), shown);
}

void TestTextField::digitsOnlyLeavesCodeTextAndEditingKeys()
{
    TextField field;
    field.soloNumeros();
    field.setText(QStringLiteral("abc-1.5"));
    QCOMPARE(field.text(), QStringLiteral("abc-1.5"));
    QLineEdit *box = field.textBox();
    // End puts the cursor after the 5, so of "x9" just the 9 is added there.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("x9"));
    QCOMPARE(field.text(), QStringLiteral("abc-1.59"));
    // Delete at the start takes out "a"; Right steps over "b" and Backspace removes it, which
    // leaves "c-1.59". None of these keys enters text, so the filter must let them by.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("c-1.59"));
    // Ctrl+A has a letter as its key and must still work as a command. The 4 then replaces the
    // whole selection.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("4"));
    QCOMPARE(field.text(), QStringLiteral("4"));
    // One undo brings the old text back whole, so the replacement has to count as a single step.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("c-1.59"));
}

void TestTextField::pasting_data()
{
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("clipboard");
    // The field holds "1" with the cursor after it before the paste, so `shown` begins with that
    // 1: "123" gives "1123".
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits") << true << QStringLiteral("123") << QStringLiteral("1123");
    QTest::newRow("only the digits of mixed text")
        << true << QStringLiteral(" 4.5 cm\n") << QStringLiteral("145");
    QTest::newRow("no digits, no change") << true << QStringLiteral("abc") << QStringLiteral("1");
    QTest::newRow("plain field pastes everything")
        << false << QStringLiteral("-4.5") << QStringLiteral("1-4.5");
    // An address of a megabyte is taken whole, not cut at 32 767 characters.
    const QString long_(1 << 20, QLatin1Char('a'));
    // The expected text is 1 048 577 characters long: the "1" already there and 1 << 20 from the
    // clipboard.
    QTest::newRow("a megabyte whole") << false << long_ << QStringLiteral("1") + long_;
}

void TestTextField::pasting()
{
    QFETCH(bool, digitsOnly);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    TextField field;
    if (digitsOnly)
        field.soloNumeros();
    field.setText(QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(clipboard);
    // The spy is made after setText(), whose own change() would otherwise be counted with the
    // paste's.
    QSignalSpy changes(&field, &TextField::change);
    QTest::keyClick(field.textBox(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), shown);
    // Rows that expect "1" are those where nothing went in, and a paste that changes nothing must
    // stay silent. In the other rows change() comes once, however long the text is.
    QCOMPARE(changes.count(), shown == QStringLiteral("1") ? 0 : 1);
}

void TestTextField::pastingFromTheContextMenu()
{
    TextField field;
    field.soloNumeros();
    field.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("a1b2"));
    QLineEdit *box = field.textBox();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &event);
    // The test needs the menu to be a child of the box and still open when sendEvent() returns; a
    // menu that blocked in its own event loop would hang here.
    auto *menu = box->findChild<QMenu *>();
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    // The action is known by its label, looked up in QLineEdit's own translations. Comparing the
    // start alone allows for a shortcut shown after the word.
    const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](QAction *action) {
        return action->text().startsWith(QLineEdit::tr("&Paste"));
    });
    QVERIFY(paste != actions.cend());
    (*paste)->trigger();
    menu->close();
    // The menu's paste must pass the same filter as Ctrl+V: "a1b2" leaves "12".
    QCOMPARE(field.text(), QStringLiteral("12"));
}

void TestTextField::keysWithModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("shown");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // For these keys the code equals the character, so one int gives both the key and the text of
    // the event.
    for (int key : {int(Qt::Key_Plus), int(Qt::Key_Period), int(Qt::Key_Asterisk)}) {
        const QString name = QString(QChar(key));
        QTest::addRow("keypad %s", qPrintable(name)) << key << keypad << QString();
        QTest::addRow("Ctrl+keypad %s", qPrintable(name)) << key << (ctrl | keypad) << QString();
        QTest::addRow("Ctrl+Shift+keypad %s", qPrintable(name))
            << key << (ctrlShift | keypad) << QString();
        // AltGr arrives as Ctrl and Alt together and is used to type characters on many layouts,
        // so its text has to be filtered and not taken for a shortcut.
        QTest::addRow("AltGr %s", qPrintable(name)) << key << altGr << QString();
        QTest::addRow("AltGr+keypad %s", qPrintable(name)) << key << (altGr | keypad) << QString();
    }
    // The keypad flag must not keep a digit out either.
    QTest::newRow("keypad digit") << int(Qt::Key_5) << keypad << QStringLiteral("5");
}

// The line edit counts the keypad flag when it tells a shortcut from typing; the field once
// dropped it first, so Ctrl+keypad "+" looked like a shortcut to it and was typed.
void TestTextField::keysWithModifiers()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, shown);
    TextField field;
    field.soloNumeros();
    // The event carries the character as its text whatever the modifiers are, so one that slips
    // past the filter as a supposed shortcut shows up in the field.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(QChar(key)));
    QCoreApplication::sendEvent(field.textBox(), &press);
    QCOMPARE(field.text(), shown);
}

void TestTextField::inputMethodAndDrop_data()
{
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits") << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("mixed") << QStringLiteral("a1-2.3\n") << QStringLiteral("123");
    QTest::newRow("no digits") << QStringLiteral("+.*") << QString();
}

void TestTextField::inputMethodAndDrop()
{
    QFETCH(QString, incoming);
    QFETCH(QString, shown);
    TextField field;
    field.soloNumeros();
    QLineEdit *box = field.textBox();
    // Composed text is still being prepared and does not belong to text(). The commit that follows
    // ends the composition, and just its digits may remain.
    QInputMethodEvent composed(incoming, {});
    QCoreApplication::sendEvent(box, &composed);
    QInputMethodEvent committed;
    committed.setCommitString(incoming);
    QCoreApplication::sendEvent(box, &committed);
    QCOMPARE(field.text(), shown);

    // Emptied, so that the drop starts from the same state as the commit did.
    field.setText(QString());
    QMimeData data;
    data.setText(incoming);
    // The event holds a pointer to `data`, which must therefore outlive it. In an empty field any
    // point means position 0.
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the widget: the application passes a drop on only in a drag it runs itself.
    static_cast<QObject *>(box)->event(&drop);
    QCOMPARE(field.text(), shown);
}

void TestTextField::inputMethodReplacementOutsideTheText_data()
{
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<bool>("allSelected");
    // The replaced range starts at the cursor plus `start` and is `length` characters long. The
    // cursor stands after "12", at position 2.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    // 2 + 3 is position 5, past the text; the 7 must go in at the end with no spaces before it.
    QTest::newRow("past the end") << true << false << 3 << 0 << QStringLiteral("127");
    QTest::newRow("past the end, plain field") << false << false << 3 << 0 << QStringLiteral("127");
    // 2 - 5 is -3, and nine characters from there reach position 6. Cut to the text, the range is
    // all of "12", so the 7 stands alone.
    QTest::newRow("before the start, over it") << true << false << -5 << 9 << QStringLiteral("7");
    // 2 - 1 is position 1, so the 2 is replaced and "17" remains.
    QTest::newRow("the last digit") << true << false << -1 << 1 << QStringLiteral("17");
    // The selection is removed first and leaves an empty text with the cursor at 0; a start of 1
    // is then already past the end.
    QTest::newRow("past the end once the selection is out")
        << true << true << 1 << 0 << QStringLiteral("7");
}

// The line edit fills up with spaces to a replacement that starts past the end of the text;
// found by fuzzing the field.
void TestTextField::inputMethodReplacementOutsideTheText()
{
    QFETCH(bool, digitsOnly);
    QFETCH(bool, allSelected);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, shown);
    TextField field;
    if (digitsOnly)
        field.soloNumeros();
    field.setText(QStringLiteral("12"));
    if (allSelected)
        field.textBox()->selectAll();
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("7"), start, length);
    QCoreApplication::sendEvent(field.textBox(), &event);
    QCOMPARE(field.text(), shown);
}

// While the input method composes, the line edit placed a drop on the composed text past the
// end of the text, and filled up to it with spaces; found by fuzzing the field.
void TestTextField::dropWhileComposing()
{
    TextField field;
    field.soloNumeros();
    field.resize(200, 30);
    QLineEdit *box = field.textBox();
    QInputMethodEvent composing(QStringLiteral("abcdef"), {});
    QCoreApplication::sendEvent(box, &composing);
    QMimeData data;
    data.setText(QStringLiteral("4"));
    // The point lies near the right edge, beyond the composed letters. These are not in text(),
    // which is empty, so the one valid position is 0.
    QDropEvent drop(QPointF(box->width() - 2, 2), Qt::CopyAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    // event() is virtual, so the call through QObject still reaches the box's own handling.
    static_cast<QObject *>(box)->event(&drop);
    QCOMPARE(field.text(), QStringLiteral("4"));
    // The drop must also be marked as taken, since that is what the source of a drag goes by.
    QVERIFY(drop.isAccepted());
}

void TestTextField::controlCharactersLeftOut_data()
{
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NUL") << QStringLiteral("antes") + QChar(0) + QStringLiteral("despues")
                         << QStringLiteral("antesdespues");
    // U+0001 and U+001B lie below the space, U+007F is the last ASCII code and U+009F the last of
    // the C1 controls, so both control ranges are tried.
    QTest::newRow("other controls")
        << QStringLiteral("a\u0001b\u001Bc\u007Fd\u009Fe") << QStringLiteral("abcde");
    QTest::newRow("tab kept") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    // A run of line breaks becomes one space: CR LF gives one, and so do two LFs. U+2028 and
    // U+0085 count as breaks too, although U+0085 lies in the C1 range that is otherwise dropped.
    QTest::newRow("line breaks between words")
        << QStringLiteral("uno\r\ndos\n\ntres\u2028cuatro\u0085cinco")
        << QStringLiteral("uno dos tres cuatro cinco");
    // At an end there is no word to keep apart, so the break leaves no space behind.
    QTest::newRow("line breaks at the ends")
        << QStringLiteral("hola\r\n") << QStringLiteral("hola");
    // U+200D joins characters and U+200F marks direction. Unicode classes them as format
    // characters, not controls, and dropping them would change how the text reads.
    QTest::newRow("format characters kept")
        << QStringLiteral("a\u200Db\u200Fc") << QStringLiteral("a\u200Db\u200Fc");
}

// A NUL pasted into a dialog's field was written into the page, whose saved file the editor
// then refused to open as binary.
void TestTextField::controlCharactersLeftOut()
{
    QFETCH(QString, incoming);
    QFETCH(QString, shown);
    TextField field;
    field.resize(200, 30);
    field.show();
    QLineEdit *box = field.textBox();
    // setText() also clears the undo history and puts the cursor at the end, so each way in begins
    // from the same state.
    const auto startAgain = [&field] { field.setText(QStringLiteral("1")); };

    startAgain();
    QGuiApplication::clipboard()->setText(incoming);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("1") + shown);
    // One undo must take out the whole paste, so the cleaned text has to go in as one step.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("1"));

    startAgain();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &menuEvent);
    auto *menu = box->findChild<QMenu *>();
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](QAction *action) {
        return action->text().startsWith(QLineEdit::tr("&Paste"));
    });
    QVERIFY(paste != actions.cend());
    (*paste)->trigger();
    menu->close();
    // A closed menu may live on as a child of the box until the event loop runs; deleting it here
    // makes sure it is gone before the next events.
    delete menu;
    QCOMPARE(field.text(), QStringLiteral("1") + shown);

    startAgain();
    box->setCursorPosition(1);
    // A key event can carry several characters, so the whole text arrives in one press; the key is
    // 0 because no single key stands for it.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, incoming);
    QCoreApplication::sendEvent(box, &typed);
    QCOMPARE(field.text(), QStringLiteral("1") + shown);

    startAgain();
    box->setCursorPosition(1);
    QInputMethodEvent committed;
    committed.setCommitString(incoming);
    QCoreApplication::sendEvent(box, &committed);
    QCOMPARE(field.text(), QStringLiteral("1") + shown);

    // The drop goes where the point is, and (2, 2) is near the left edge, so a "1" in the field
    // could end up after the dropped text. Hence the empty field, and `shown` without the 1.
    field.setText(QString());
    QMimeData data;
    data.setText(incoming);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(box)->event(&drop);
    QCOMPARE(field.text(), shown);

    // Written by code, the text is shown as it is.
    field.setText(incoming);
    QCOMPARE(field.text(), incoming);
}

void TestTextField::insertingAfterRedoingAReplacedSelection_data()
{
    QTest::addColumn<bool>("digitsOnly");
    // `how` names the way the last digit goes in. The test compares it with three names and takes
    // anything else for a drop.
    QTest::addColumn<QString>("how");
    QTest::newRow("typing") << true << QStringLiteral("type");
    QTest::newRow("typing, plain field") << false << QStringLiteral("type");
    QTest::newRow("pasting") << true << QStringLiteral("paste");
    QTest::newRow("input method") << true << QStringLiteral("input method");
    QTest::newRow("dropping") << true << QStringLiteral("drop");
}

// Redoing the replacement of a selection the cursor stood at the start of left the line edit a
// selection from before the first character; the next insertion took out the wrong digits and
// filled up with spaces. Found by fuzzing the field.
void TestTextField::insertingAfterRedoingAReplacedSelection()
{
    QFETCH(bool, digitsOnly);
    QFETCH(QString, how);
    TextField field;
    if (digitsOnly)
        field.soloNumeros();
    field.resize(200, 30);
    QLineEdit *box = field.textBox();
    type(box, QStringLiteral("443"));
    // Shift+Left selects the last 3 and leaves the cursor at the start of the selection, position
    // 2. Typing 5 then replaces it: 443 becomes 445.
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    type(box, QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("443"));
    // After the redo the cursor must stand after the 5 with nothing selected, or the next digit
    // would not land at the end.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field.text(), QStringLiteral("445"));

    const QString six = QStringLiteral("6");
    if (how == QLatin1String("type")) {
        type(box, six);
    } else if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(six);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("input method")) {
        QInputMethodEvent event;
        event.setCommitString(six);
        QCoreApplication::sendEvent(box, &event);
    } else {
        QMimeData data;
        data.setText(six);
        // A drop goes by its point and not by the cursor; near the right edge means after the last
        // digit, so 4456 is expected here too.
        QDropEvent drop(QPointF(box->width() - 2, 2), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        static_cast<QObject *>(box)->event(&drop);
    }
    QCOMPARE(field.text(), QStringLiteral("4456"));
}

void TestTextField::changeOncePerChange()
{
    TextField field;
    field.soloNumeros();
    QSignalSpy changes(&field, &TextField::change);
    field.setText(QStringLiteral("Inicio"));
    QCOMPARE(changes.count(), 1);
    // Setting the text already shown is no change, so the count stays at 1.
    field.setText(QStringLiteral("Inicio"));
    QCOMPARE(changes.count(), 1);
    QTest::keyClicks(field.textBox(), QStringLiteral("5"));
    QCOMPARE(changes.count(), 2);
    // A refused letter leaves the text alone and must not be announced either.
    QTest::keyClicks(field.textBox(), QStringLiteral("x"));
    QCOMPARE(changes.count(), 2);
    field.setText(QString());
    QCOMPARE(changes.count(), 3);
}

void TestTextField::layoutInTwips_data()
{
    QTest::addColumn<QSize>("field");
    QTest::addColumn<QRect>("outline");
    QTest::addColumn<QRect>("textBox");
    // The outline is 10 twips short of the field both ways. The text box starts 10 twips in and is
    // 40 short: 3360 - 40 = 3320 and 600 - 40 = 560.
    QTest::newRow("3360 x 600") << QSize(3360, 600) << QRect(0, 0, 3350, 590)
                                << QRect(10, 10, 3320, 560);
    QTest::newRow("975 x 375") << QSize(975, 375) << QRect(0, 0, 965, 365)
                               << QRect(10, 10, 935, 335);
}

void TestTextField::layoutInTwips()
{
    QFETCH(QSize, field);
    QFETCH(QRect, outline);
    QFETCH(QRect, textBox);
    const TextField::Layout layout = TextField::layoutFor(field);
    QCOMPARE(layout.outline, outline);
    QCOMPARE(layout.textBox, textBox);
}

// 10 twips are two thirds of a pixel: truncated, the text box would cover the outline's left
// and top sides.
void TestTextField::outlineRingAroundTheTextBox()
{
    TextField field;
    field.resize(224, 40); // 3360 x 600 twips
    const QImage picture = field.grab().toImage();
    // At 15 twips to a pixel, 10 becomes 1 by rounding, 3320 / 15 = 221.3 becomes 221 and 560 / 15
    // = 37.3 becomes 37.
    QCOMPARE(field.textBox()->geometry(), QRect(1, 1, 221, 37));
    // The outline's 3350 x 590 twips round to 223 x 39 pixels, columns 0 to 222 and rows 0 to 38.
    // The box ends at column 221 and row 37, which leaves a ring one pixel wide.
    for (const QPoint &onRing :
         {QPoint(0, 0), QPoint(0, 20), QPoint(100, 0), QPoint(222, 20), QPoint(100, 38)})
        QCOMPARE(picture.pixelColor(onRing), TextField::OutlineColor);
    // Column 223 and row 39 belong to the field but lie outside the outline; (100, 20) is inside
    // the text box.
    QVERIFY(picture.pixelColor(223, 20) != TextField::OutlineColor);
    QVERIFY(picture.pixelColor(100, 39) != TextField::OutlineColor);
    QVERIFY(picture.pixelColor(100, 20) != TextField::OutlineColor);
}

void TestTextField::booleanText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flag"); // -1: not a boolean
    QTest::newRow("True") << QStringLiteral("True") << 1;
    QTest::newRow("false, any case") << QStringLiteral("false") << 0;
    QTest::newRow("Verdadero") << QStringLiteral("Verdadero") << 1;
    QTest::newRow("FALSO") << QStringLiteral("FALSO") << 0;
    QTest::newRow("-1") << QStringLiteral("-1") << 1;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("a word") << QStringLiteral("quizás") << -1;
}

void TestTextField::booleanText()
{
    QFETCH(QString, text);
    QFETCH(int, flag);
    const std::optional<bool> parsed = TextField::parseBoolean(text);
    QCOMPARE(parsed.has_value(), flag >= 0);
    if (parsed)
        QCOMPARE(int(*parsed), flag);

    TextField field;
    // The box starts in the state opposite to the one the text asks for, so a call that did
    // nothing could not pass. For a text that is no boolean it starts enabled and must stay so.
    field.setTextBoxEnabled(flag != 1);
    const QString before = field.enabledText();
    QCOMPARE(field.setEnabledText(text), flag >= 0);
    // Reading back gives the spelling of booleanText(), whichever one was set: "FALSO" comes back
    // as "False".
    QCOMPARE(field.enabledText(), flag >= 0 ? TextField::booleanText(flag == 1) : before);
}

void TestTextField::enabledSwitchesOnlyTheTextBox()
{
    TextField field;
    field.resize(224, 40);
    QVERIFY(field.setEnabledText(TextField::booleanText(false)));
    QCOMPARE(field.enabledText(), QStringLiteral("False"));
    QVERIFY(!field.textBox()->isEnabled());
    // The field itself stays enabled, and its outline below keeps its colour.
    QVERIFY(field.isEnabled());
    QTest::keyClicks(field.textBox(), QStringLiteral("12"));
    QCOMPARE(field.text(), QString());
    const QImage picture = field.grab().toImage();
    QCOMPARE(picture.pixelColor(222, 20), TextField::OutlineColor);
    QVERIFY(field.setEnabledText(QStringLiteral("True")));
    QVERIFY(field.textBox()->isEnabled());
}

void TestTextField::centringAndNames()
{
    TextField field;
    QVERIFY(!(field.alignment() & Qt::AlignHCenter));
    field.estiloValue();
    QVERIFY(field.alignment() & Qt::AlignHCenter);
    field.setAccessibleName(QStringLiteral("Columnas:"));
    QCOMPARE(field.accessibleName(), QStringLiteral("Columnas:"));
    // Focus goes to the inner box, which is the field's focus proxy, so a screen reader needs the
    // name there as well as on the field.
    QCOMPARE(field.textBox()->accessibleName(), QStringLiteral("Columnas:"));
    QCOMPARE(field.focusProxy(), field.textBox());
}

// Widgets and the clipboard need an application with a GUI, which this macro creates.
QTEST_MAIN(TestTextField)
#include "tst_textfield.moc"
