/*
 * Drives BookmarkDialog through its own child widgets, looked up by object name, and compares what
 * it shows and reports with expected values. Each function ending in _data fills a table, and Qt
 * Test calls its namesake once per row, so every row gets a fresh dialog. The value followed
 * throughout is bookmarkName(): it stays empty while the user types, takes the text on
 * confirmation, and is empty again once the dialog is shown anew. Button 0 accepts and button 1
 * cancels.
 */
#include "dialogs/find/bookmarkdialog.h"

#include "app/colors.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace zarvela;

namespace {

// The tests depend on this object name: findChild() gives null for a name the dialog does not
// hold, and the callers dereference the result at once.
TextField *nameField(BookmarkDialog &dialog)
{
    return dialog.findChild<TextField *>(QStringLiteral("Text1"));
}

// The index becomes the suffix of the object name, so button(dialog, 1) looks up "dcButton1_1".
FlatButton *button(BookmarkDialog &dialog, int index)
{
    return dialog.findChild<FlatButton *>(QStringLiteral("dcButton1_%1").arg(index));
}

// Reads the rows from top to bottom, so comparing the result with the anchors passed in checks
// their order as well as their text.
QStringList listed(BookmarkDialog &dialog)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

} // namespace

class TestBookmarkDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opening_data();
    void opening();
    void acceptFollowsTheName();
    void keysConfirmAndCancel_data();
    void keysConfirmAndCancel();
    void closing_data();
    void closing();
    void window();
    void centredOnTheScreen();
    void controls_data();
    void controls();
};

void TestBookmarkDialog::opening_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("anchors");
    QTest::addColumn<bool>("acceptEnabled");
    QTest::newRow("selected word") << QStringLiteral("Inicio") << QStringList() << true;
    QTest::newRow("nothing selected") << QString() << QStringList() << false;
    // The names are out of alphabetical order on purpose of the check: a sorted list would give
    // alfa, medio, zeta and fail. Three anchors with no selection also show that the list has no
    // say in enabling the accept button.
    QTest::newRow("three anchors in document order")
        << QString()
        << QStringList{QStringLiteral("zeta"), QStringLiteral("alfa"), QStringLiteral("medio")}
        << false;
    // The blank middle anchor must still take a row. Dropping it would leave two entries, and the
    // comparison with the three anchors would fail.
    QTest::newRow("an anchor without a name is an empty entry")
        << QStringLiteral("b") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}
        << true;
}

void TestBookmarkDialog::opening()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, anchors);
    QFETCH(bool, acceptEnabled);
    BookmarkDialog dialog(selection, anchors);
    QCOMPARE(nameField(dialog)->text(), selection);
    QCOMPARE(button(dialog, 0)->isEnabled(), acceptEnabled);
    QVERIFY(button(dialog, 1)->isEnabled());
    QCOMPARE(listed(dialog), anchors);
    // The field may already hold the selection at this point, yet nothing is confirmed, so the
    // reported name has to be empty in every row.
    QCOMPARE(dialog.bookmarkName(), QString());
}

void TestBookmarkDialog::acceptFollowsTheName()
{
    BookmarkDialog dialog;
    // Keys go to the inner line edit, so the text changes as it does for a user and the button has
    // to follow each keystroke.
    QLineEdit *box = nameField(dialog)->textBox();
    QTest::keyClicks(box, QStringLiteral("x"));
    QVERIFY(button(dialog, 0)->isEnabled());
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(!button(dialog, 0)->isEnabled());
    // The button is disabled here, so the click must not accept. Rejected is also the result of a
    // fresh QDialog, which means this comparison rules out acceptance and does not show that the
    // dialog was closed.
    button(dialog, 0)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.bookmarkName(), QString());
}

void TestBookmarkDialog::keysConfirmAndCancel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("bookmarkName");
    QTest::newRow("Enter confirms") << QStringLiteral("Inicio") << int(Qt::Key_Return)
                                    << int(QDialog::Accepted) << QStringLiteral("Inicio");
    // A result of -1 in this table means the dialog must still be open and untouched after the
    // key.
    QTest::newRow("Enter without a name does nothing")
        << QString() << int(Qt::Key_Enter) << -1 << QString();
    QTest::newRow("Escape cancels")
        << QStringLiteral("Inicio") << int(Qt::Key_Escape) << int(QDialog::Rejected) << QString();
}

void TestBookmarkDialog::keysConfirmAndCancel()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QString, bookmarkName);
    BookmarkDialog dialog;
    // Accepted is 1 and Rejected is 0, so -1 marks a dialog nobody has finished. Without it, an
    // ignored Enter could not be told from a cancel.
    dialog.setResult(-1);
    dialog.show();
    QLineEdit *box = nameField(dialog)->textBox();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key(key));
    // One comparison covers both cases: the window must be visible exactly in the row that expects
    // -1.
    QCOMPARE(dialog.isVisible(), result == -1);
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.bookmarkName(), bookmarkName);
}

// The index column picks the button to click and also decides the result that closing() expects: 0
// for Accepted, 1 for Rejected.
void TestBookmarkDialog::closing_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("anchors");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bookmarkName");
    QTest::newRow("accept keeps the letter case")
        << QStringLiteral("Inicio") << QStringList() << 0 << QStringLiteral("Inicio");
    QTest::newRow("a name already in the page is accepted")
        << QStringLiteral("Inicio") << QStringList{QStringLiteral("Inicio")} << 0
        << QStringLiteral("Inicio");
    QTest::newRow("no check of characters") << QStringLiteral("dos palabras #1") << QStringList()
                                            << 0 << QStringLiteral("dos palabras #1");
    QTest::newRow("cancel leaves no name")
        << QStringLiteral("Inicio") << QStringList() << 1 << QString();
}

void TestBookmarkDialog::closing()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, anchors);
    QFETCH(int, index);
    QFETCH(QString, bookmarkName);
    BookmarkDialog dialog(selection, anchors);
    dialog.show();
    button(dialog, index)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), index == 0 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.bookmarkName(), bookmarkName);

    // Opened again, the dialog starts without a name until it is confirmed once more.
    dialog.show();
    QCOMPARE(dialog.bookmarkName(), QString());
    // Cancelling the second round must not bring back the name that was accepted in the first.
    dialog.reject();
    QCOMPARE(dialog.bookmarkName(), QString());
}

void TestBookmarkDialog::window()
{
    BookmarkDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("Form2"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Marcador"));
    // Equal minimum and maximum sizes are what makes the window impossible to resize.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
}

// Centred on the screen even when its owner sits in a corner, where Qt would centre it over
// the owner.
void TestBookmarkDialog::centredOnTheScreen()
{
    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    BookmarkDialog dialog({}, {}, &owner);
    dialog.show();
    // The available geometry leaves out areas such as a task bar, so the centre meant here can
    // differ from that of the full screen.
    const QRect screen = dialog.screen()->availableGeometry();
    // Centres are whole pixels, so halving an odd size rounds: a span of 0 to 99 has its centre at
    // 49, one of 0 to 100 at 50. One pixel of difference is therefore accepted. The frame is
    // measured, title bar included.
    QVERIFY(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(dialog.frameGeometry().center().y() - screen.center().y()) <= 1);
}

// The field and the list carry the same accessible name as the label that describes them, so each
// label text appears twice in the table.
void TestBookmarkDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("Label1_0") << QStringLiteral("Label1_0") << QStringLiteral("Nombre-id:");
    QTest::newRow("Text1") << QStringLiteral("Text1") << QStringLiteral("Nombre-id:");
    QTest::newRow("Label1_1") << QStringLiteral("Label1_1")
                              << QStringLiteral("Otros marcadores de esta pagina:");
    QTest::newRow("List1") << QStringLiteral("List1")
                           << QStringLiteral("Otros marcadores de esta pagina:");
    QTest::newRow("dcButton1_0") << QStringLiteral("dcButton1_0") << QStringLiteral("Aceptar");
    QTest::newRow("dcButton1_1") << QStringLiteral("dcButton1_1") << QStringLiteral("Cancelar");
}

void TestBookmarkDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    BookmarkDialog dialog;
    auto *control = dialog.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->accessibleName(), accessibleName);
    // geometry() is in the parent's coordinates and rect() in the dialog's own, so the comparison
    // fits controls placed directly on the dialog. It catches a control that sticks out over an
    // edge.
    QVERIFY(dialog.rect().contains(control->geometry()));
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), accessibleName);
        // The measured text must fit the label's width, so a longer caption or a wider font fails
        // here instead of being cut on screen.
        QVERIFY(label->fontMetrics().horizontalAdvance(accessibleName) <= label->width());
        QCOMPARE(Colors::backColor(label), 0x00E9EEFF);
    } else if (auto *flat = qobject_cast<FlatButton *>(control)) {
        // The caption keeps the mnemonic mark that the accessible name lacks: "&Aceptar" against
        // "Aceptar".
        QCOMPARE(flat->caption(), QLatin1Char('&') + accessibleName);
        QCOMPARE(flat->backColor(), QColor(128, 128, 255));
    } else {
        // The dialog's colour stays outside the name box and the list.
        QCOMPARE(control->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }
}

// The .moc file is included below because the Q_OBJECT class is declared in a source file, so its
// generated code has to be compiled along with it.
QTEST_MAIN(TestBookmarkDialog)
#include "tst_bookmarkdialog.moc"
