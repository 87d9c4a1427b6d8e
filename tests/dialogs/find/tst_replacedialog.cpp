/*
 * Exercises the find-and-replace dialog on a real page: what it takes over from the selection, how
 * its check boxes become search flags, what one or all replacements leave in the page, and how
 * keys, Tab and placement behave. A test that needs a page builds it, selects something if the
 * case calls for it, and only then opens the dialog, because the selection at that moment decides
 * the search text and the state of the selection box. The controls are then set by form name, and
 * the outcome is read back from the page's own text or markup. The flags, Tab and placement tests
 * pass a null document function, as they touch no page.
 */
#include "dialogs/find/replacedialog.h"

#include "../../engine/enginetest.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "tabwalk.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// A page with the given body markup, together with the dialog opened on it. It must outlive that
// dialog, which reaches the document through a pointer; the tests declare it first, so it is
// destroyed last.
struct Replacing
{
    explicit Replacing(const QString &body)
        : page(QStringLiteral("<html><body>%1</body></html>").arg(body))
    {
    }

    /// Selects the first occurrence of `text` in the page.
    void select(const QString &text)
    {
        // The range starts as the whole body and is passed to findText, which moves it onto the
        // match; the same variable is then what gets selected. A failed QVERIFY returns from this
        // helper only, so the calling test runs on.
        const Result<TextRange> range = page.doc()->bodyTextRange();
        QVERIFY(range);
        QVERIFY(page.doc()->findText(*range, text, 1, 4).value());
        QVERIFY(page.doc()->selectRange(*range));
    }

    // Call it after the selection is made: the dialog fills its search text and selection box from
    // what is selected when it opens.
    std::unique_ptr<ReplaceDialog> open()
    {
        Document *document = page.doc();
        return std::make_unique<ReplaceDialog>([document] { return document; });
    }

    // Paragraphs come back separated by an empty line, so two of them read as "dos dos\n\ndos" in
    // an expected text.
    QString text() const
    {
        const Result<Element> body = page.doc()->body();
        return page.doc()->memberText(*body, QStringLiteral("innerText")).value();
    }

    PageFixture page;
};

// Index 0 is the text to search for, index 1 its replacement. The result is null for an unknown
// index, and callers use it unchecked.
TextField *field(ReplaceDialog &dialog, int index)
{
    return dialog.findChild<TextField *>(QStringLiteral("Text1_%1").arg(index));
}

// Index 0 is whole words, 1 letter case, 2 the limit to the selected text.
QCheckBox *check(ReplaceDialog &dialog, int index)
{
    return dialog.findChild<QCheckBox *>(QStringLiteral("Check1_%1").arg(index));
}

// Index 0 replaces once, 1 replaces all, 2 cancels.
FlatButton *button(ReplaceDialog &dialog, int index)
{
    return dialog.findChild<FlatButton *>(QStringLiteral("dcButton1_%1").arg(index));
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test runs once
// per row; column names and types must match the QFETCH lines there.
class TestReplaceDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flags_data();
    void flags();
    void openedWithoutSelection();
    void openedOnOneLine();
    void openedOnSeveralLines();
    void replaceAllInsideTheSelection();
    void replaceAll_data();
    void replaceAll();
    void sameTextsInOtherCaseDoNothing();
    void bothOptionsLeaveOtherCaseAlone();
    void replaceAllIsOneUndoStep();
    void keys_data();
    void keys();
    void tabVisitsEveryControl_data();
    void tabVisitsEveryControl();
    void opensCentredOnTheScreen();
};

// The values do not combine as bits: whole words gives 2 and letter case 4, yet both together give
// 3, not 6.
void TestReplaceDialog::flags_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("flags");
    QTest::newRow("neither") << false << false << 1;
    QTest::newRow("whole words") << true << false << 2;
    QTest::newRow("letter case") << false << true << 4;
    QTest::newRow("both") << true << true << 3;
}

void TestReplaceDialog::flags()
{
    QFETCH(bool, whole);
    QFETCH(bool, matchCase);
    QFETCH(int, flags);
    ReplaceDialog dialog(nullptr);
    check(dialog, 0)->setChecked(whole);
    check(dialog, 1)->setChecked(matchCase);
    QCOMPARE(dialog.searchFlags(), flags);
}

void TestReplaceDialog::openedWithoutSelection()
{
    Replacing page(QStringLiteral("<p>uno dos</p>"));
    const auto dialog = page.open();
    QCOMPARE(field(*dialog, 0)->text(), QString());
    // isHidden() is asked instead of isVisible() because the dialog is never shown here, and a
    // child of an unshown window is never visible.
    QVERIFY(check(*dialog, 2)->isHidden());
    QVERIFY(!check(*dialog, 2)->isChecked());
    QVERIFY(!button(*dialog, 0)->isEnabled());
    QVERIFY(!button(*dialog, 1)->isEnabled());
    field(*dialog, 0)->setText(QStringLiteral("u"));
    QVERIFY(button(*dialog, 0)->isEnabled());
    QVERIFY(button(*dialog, 1)->isEnabled());
    // Emptying the field has to disable the buttons again, so their state follows each change and
    // not just the first text typed.
    field(*dialog, 0)->setText(QString());
    QVERIFY(!button(*dialog, 1)->isEnabled());
}

// The text the dialog opened on is replaced where it stands, without a search.
void TestReplaceDialog::openedOnOneLine()
{
    // "perro" stands between two other words, so the expected text also shows that its neighbours
    // are untouched.
    Replacing page(QStringLiteral("<p>gato perro gato</p>"));
    page.select(QStringLiteral("perro"));
    const auto dialog = page.open();
    QCOMPARE(field(*dialog, 0)->text(), QStringLiteral("perro"));
    QVERIFY(check(*dialog, 2)->isHidden());
    field(*dialog, 1)->setText(QStringLiteral("loro"));
    QVERIFY(dialog->replaceOnce());
    QCOMPARE(page.text(), QStringLiteral("gato loro gato"));
}

// A selection over several paragraphs gives only its first line as search text; the box that
// limits the work to the selection then appears, already ticked.
void TestReplaceDialog::openedOnSeveralLines()
{
    Replacing page(QStringLiteral("<p>primera</p><p>segunda</p>"));
    const Result<TextRange> all = page.page.doc()->bodyTextRange();
    QVERIFY(page.page.doc()->selectRange(*all));
    const auto dialog = page.open();
    QCOMPARE(field(*dialog, 0)->text(), QStringLiteral("primera"));
    QVERIFY(dialog->selectionLines().size() > 1);
    QVERIFY(!check(*dialog, 2)->isHidden());
    QVERIFY(check(*dialog, 2)->isChecked());
}

// "Texto selecionado" ticked: only what the selection holds is replaced.
void TestReplaceDialog::replaceAllInsideTheSelection()
{
    // Four "uno" in all: two in the first paragraph and one in the second fall inside the
    // selection, giving the count of 3; the one in the third must survive.
    Replacing page(QStringLiteral("<p>uno uno</p><p>uno</p><p>uno fin</p>"));
    // A match stays in its paragraph: Shift+Down carries the selection on into the second.
    page.select(QStringLiteral("uno uno"));
    QTest::keyClick(inputWidget(page.page.view.get()), Qt::Key_Down, Qt::ShiftModifier);
    // The key press is handled by the page in its own time, so the test polls until the selection
    // really ends with the second paragraph's word before it opens the dialog.
    QTRY_VERIFY(page.page.doc()->selectionText().value().endsWith(QLatin1String("\nuno")));
    const auto dialog = page.open();
    QVERIFY(check(*dialog, 2)->isChecked());
    // Replaces the search text the dialog took from the selection's first line, "uno uno", which
    // would match as a pair instead of word by word.
    field(*dialog, 0)->setText(QStringLiteral("uno"));
    field(*dialog, 1)->setText(QStringLiteral("dos"));
    QCOMPARE(dialog->replaceAll(), 3);
    QCOMPARE(page.text(), QStringLiteral("dos dos\n\ndos\n\nuno fin"));
}

void TestReplaceDialog::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    // Without options, letter case and word limits are ignored: "sol", "Sol" and the start of
    // "solar" match, so the count is 3 and "solar" becomes "lunaar". The replacement goes in as
    // typed, without taking over the capital of "Sol".
    QTest::newRow("plain") << "sol Sol solar"
                           << "sol"
                           << "luna" << false << false << "luna luna lunaar" << 3;
    QTest::newRow("whole words") << "sol Sol solar"
                                 << "sol"
                                 << "luna" << true << false << "luna luna solar" << 2;
    QTest::newRow("letter case") << "sol Sol solar"
                                 << "sol"
                                 << "luna" << false << true << "luna Sol lunaar" << 2;
    QTest::newRow("both") << "sol Sol solar"
                          << "sol"
                          << "luna" << true << true << "luna Sol solar" << 1;
    // The replacement holds the search text: every pass goes on after it.
    QTest::newRow("contains itself") << "a b a"
                                     << "a"
                                     << "aa" << false << false << "aa b aa" << 2;
    // An empty replacement is allowed and removes each match.
    QTest::newRow("deletes") << "x-y-z"
                             << "-"
                             << "" << false << false << "xyz" << 2;
    QTest::newRow("none") << "nada"
                          << "algo"
                          << "otro" << false << false << "nada" << 0;
}

void TestReplaceDialog::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(bool, whole);
    QFETCH(bool, matchCase);
    QFETCH(QString, expected);
    QFETCH(int, count);
    Replacing page(QStringLiteral("<p>%1</p>").arg(text));
    const auto dialog = page.open();
    field(*dialog, 0)->setText(search);
    field(*dialog, 1)->setText(replacement);
    check(*dialog, 0)->setChecked(whole);
    check(*dialog, 1)->setChecked(matchCase);
    QCOMPARE(dialog->replaceAll(), count);
    QCOMPARE(page.text(), expected);
}

// The two texts differ only in letter case and the case option is off, so the dialog counts them
// as equal: replaceOnce() reports false and replaceAll() 0, even though "casa" is on the page.
void TestReplaceDialog::sameTextsInOtherCaseDoNothing()
{
    Replacing page(QStringLiteral("<p>casa Casa</p>"));
    const auto dialog = page.open();
    field(*dialog, 0)->setText(QStringLiteral("casa"));
    field(*dialog, 1)->setText(QStringLiteral("Casa"));
    QVERIFY(!dialog->replaceOnce());
    QCOMPARE(dialog->replaceAll(), 0);
    QCOMPARE(page.text(), QStringLiteral("casa Casa"));
}

// With both options a match in another letter case is found first and left as it is.
void TestReplaceDialog::bothOptionsLeaveOtherCaseAlone()
{
    Replacing page(QStringLiteral("<p>Sol sol</p>"));
    const auto dialog = page.open();
    field(*dialog, 0)->setText(QStringLiteral("sol"));
    field(*dialog, 1)->setText(QStringLiteral("mar"));
    check(*dialog, 0)->setChecked(true);
    check(*dialog, 1)->setChecked(true);
    // The single call stops at "Sol" and does not go on to the exact "sol" after it. replaceAll()
    // does get past such a match, as its "both" row shows with a count of 1.
    QVERIFY(!dialog->replaceOnce());
    QCOMPARE(page.text(), QStringLiteral("Sol sol"));
}

void TestReplaceDialog::replaceAllIsOneUndoStep()
{
    Replacing page(QStringLiteral("<p>uno uno</p><p>uno</p>"));
    // Bold puts an undo step of its own before the replacement, so the test can tell whether Undo
    // takes back too much.
    QVERIFY(page.page.doc()->execCommand(QStringLiteral("SelectAll")));
    QVERIFY(page.page.doc()->execCommand(QStringLiteral("Bold")));
    const QString before = page.page.doc()->outerHtml().value();
    const auto dialog = page.open();
    // SelectAll left two paragraphs selected, which ticks this box on opening; cleared, the whole
    // page is searched.
    check(*dialog, 2)->setChecked(false);
    field(*dialog, 0)->setText(QStringLiteral("uno"));
    field(*dialog, 1)->setText(QStringLiteral("dos"));
    QCOMPARE(dialog->replaceAll(), 3);
    QVERIFY(page.page.doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page.page.doc()->outerHtml().value(), before);
    // The formatting before it is still one step further back.
    QVERIFY(page.page.doc()->execCommand(QStringLiteral("Undo")));
    QVERIFY(!page.page.doc()->outerHtml().value().contains(QLatin1String("<b>")));
}

void TestReplaceDialog::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("staysOpen");
    // "once" has only the first "gato" replaced; "untouched" equals the starting text, which also
    // tells keys() that there is nothing to undo.
    const QString once = QStringLiteral("perro gato");
    const QString untouched = QStringLiteral("gato gato");
    QTest::newRow("enter in the search text")
        << "Text1_0" << int(Qt::Key_Return) << "gato" << once << true;
    QTest::newRow("keypad enter in the replacement")
        << "Text1_1" << int(Qt::Key_Enter) << "gato" << once << true;
    QTest::newRow("enter on an option box")
        << "Check1_0" << int(Qt::Key_Return) << "gato" << once << true;
    QTest::newRow("enter on replace all") << "dcButton1_1" << int(Qt::Key_Return) << "gato"
                                          << "perro perro" << true;
    QTest::newRow("enter on cancel")
        << "dcButton1_2" << int(Qt::Key_Return) << "gato" << untouched << false;
    // "&Remplazar" is disabled then, and so is its key.
    QTest::newRow("enter without a search text")
        << "Text1_0" << int(Qt::Key_Return) << "" << untouched << true;
    QTest::newRow("escape") << "Text1_0" << int(Qt::Key_Escape) << "gato" << untouched << false;
}

// Enter does what "&Remplazar" does (or what the focused button does), Escape closes, and
// the replacement Enter made is one step Undo takes back.
void TestReplaceDialog::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, search);
    QFETCH(QString, expected);
    QFETCH(bool, staysOpen);
    Replacing page(QStringLiteral("<p>gato gato</p>"));
    const QString before = page.text();
    const auto dialog = page.open();
    dialog->show();
    // Keyboard focus needs an active window, so the keys wait for it.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    field(*dialog, 0)->setText(search);
    field(*dialog, 1)->setText(QStringLiteral("perro"));
    QWidget *target = dialog->findChild<QWidget *>(focus);
    QVERIFY(target);
    // A TextField wraps the line edit that takes the typing, so focus and key go to that inner
    // box.
    if (auto *text = qobject_cast<TextField *>(target))
        target = text->textBox();
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(page.text(), expected);
    QCOMPARE(dialog->isVisible(), staysOpen);
    // Only a row that changed the page has a replacement to take back.
    if (expected != before) {
        QVERIFY(page.page.doc()->execCommand(QStringLiteral("Undo")));
        QCOMPARE(page.text(), before);
    }
}

// The buttons that need a text to search for join the round once it is typed.
void TestReplaceDialog::tabVisitsEveryControl_data()
{
    // Each order ends with the control it began with, which proves the round closes. Check1_2 is
    // expected here, in a dialog built with a null document function, while
    // openedWithoutSelection() expects it hidden on a page with nothing selected.
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("order");
    const QStringList checks{QStringLiteral("Check1_0"), QStringLiteral("Check1_1"),
                             QStringLiteral("Check1_2")};
    QTest::newRow("nothing to search")
        << QString()
        << QStringList{QStringLiteral("Text1_0"), QStringLiteral("Text1_1")} + checks +
               QStringList{QStringLiteral("dcButton1_2"), QStringLiteral("Text1_0")};
    QTest::newRow("a text to search")
        << QStringLiteral("uno")
        << QStringList{QStringLiteral("Text1_0"), QStringLiteral("Text1_1")} + checks +
               QStringList{QStringLiteral("dcButton1_0"), QStringLiteral("dcButton1_1"),
                           QStringLiteral("dcButton1_2"), QStringLiteral("Text1_0")};
}

void TestReplaceDialog::tabVisitsEveryControl()
{
    QFETCH(QString, search);
    QFETCH(QStringList, order);
    ReplaceDialog dialog(nullptr);
    // Set before the walk, as this text decides whether the two replace buttons are enabled and so
    // take part.
    field(dialog, 0)->setText(search);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(TabWalk::walk(), order);
}

// It opened centred over the main window instead of on that window's screen.
void TestReplaceDialog::opensCentredOnTheScreen()
{
    QWidget owner;
    // A small window in the corner keeps the two possible centres apart: its own is near (109,
    // 84), while that of a 1920 by 1080 area is near (959, 539).
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    ReplaceDialog dialog(nullptr, {}, &owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint middle = owner.screen()->availableGeometry().center();
    // Compares the window with its frame against the screen area free of panels; the 2 pixels,
    // summed over both axes, allow for rounding when sizes are halved.
    QVERIFY((dialog.frameGeometry().center() - middle).manhattanLength() <= 2);
}

ZARVELA_ENGINE_TEST_MAIN(TestReplaceDialog)
#include "tst_replacedialog.moc"
