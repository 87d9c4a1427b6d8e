/*
 * Drives ButtonDialog the way a user and a page would, then checks what it would insert.
 * DialogProbe reaches the dialog's fields, options and checks by index: field 0 is the name, 1 the
 * value, 2 the tab order, and check 0 the disabled state. Input arrives by clicks, typed keys,
 * setKind() or load(), and plan() turns the current state into an insert command plus ordered
 * writes. Each test builds its own dialog, so no state passes from one to the next.
 */
#include "dialogs/controls/buttondialog.h"

#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "../dialogprobe.h"
#include "plantest.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Decoding as UTF-8 matters for captions such as "Orden de tabulación". The call's parentheses
// also keep the commas of the braced list from splitting QCOMPARE's macro arguments.
QStringList lines(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data runs before the slot
// it is named after and feeds it rows, so the two must be renamed together.
class TestButtonDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAsPlainButton();
    void kindChoosesCommand_data();
    void kindChoosesCommand();
    void fileUploadGreysValueButStillWritesIt();
    void loadFillsFromElement();
    void buttonTextIsItsValue_data();
    void buttonTextIsItsValue();
    void tabOrderTakesDigitsOnly();
    void tabOrderThatIsNoNumberWritesNone_data();
    void tabOrderThatIsNoNumberWritesNone();
    void refusedPlanKeepsDialogOpen();
    void tabFollowsVisualOrder();
};

void TestButtonDialog::startsAsPlainButton()
{
    ButtonDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("Form4"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propiedades de boton"));
    // No setKind() has been called, so option 0 and kind "0" are the dialog's own starting state.
    QVERIFY(DialogProbe(dialog).option(0)->isChecked());
    QCOMPARE(dialog.kind(), QStringLiteral("0"));
    QVERIFY(DialogProbe(dialog).field(1)->isTextBoxEnabled());
    QVERIFY(!DialogProbe(dialog).check(0)->isChecked());

    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), QStringLiteral("InsertButton"));
    // Empty fields are written too, and the unchecked box is written as false rather than left
    // out. The whole list is compared, so an added, missing or reordered write fails here.
    QCOMPARE(writes(plan), lines({"Name=", "Value=", "TabIndex=", "disabled=false"}));

    // The captions, misspellings kept, are what a screen reader reads.
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        captions << DialogProbe(dialog).option(i)->accessibleName();
    QCOMPARE(captions, lines({"Normal", "Enviar", "Reset", "Carga de archivos"}));
    QCOMPARE(DialogProbe(dialog).check(0)->accessibleName(), QStringLiteral("Desavilitado"));
    QCOMPARE(DialogProbe(dialog).field(1)->textBox()->accessibleName(),
             QStringLiteral("Valor/Etiqueta:"));
    QCOMPARE(DialogProbe(dialog).field(2)->textBox()->accessibleName(),
             QString::fromUtf8("Orden de tabulación"));
}

// The option column serves both as the button's index and, turned into text, as the kind.
void TestButtonDialog::kindChoosesCommand_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("command");
    QTest::newRow("Normal") << 0 << QStringLiteral("InsertButton");
    QTest::newRow("Enviar") << 1 << QStringLiteral("InsertInputSubmit");
    QTest::newRow("Reset") << 2 << QStringLiteral("InsertInputReset");
    QTest::newRow("Carga de archivos") << 3 << QStringLiteral("InsertInputFileUpload");
}

void TestButtonDialog::kindChoosesCommand()
{
    QFETCH(int, option);
    QFETCH(QString, command);

    // The choice has to work in both directions. In the "Enviar" row, clicking option 1 must give
    // kind "1" and InsertInputSubmit, and setting kind "1" on a fresh dialog must check option 1
    // and give the same command.
    ButtonDialog clicked;
    DialogProbe(clicked).option(option)->click();
    QCOMPARE(clicked.plan().insertCommand(), command);
    QCOMPARE(clicked.kind(), QString::number(option));

    // The dispatch names the same kind by number.
    ButtonDialog dispatched;
    dispatched.setKind(QString::number(option));
    QVERIFY(DialogProbe(dispatched).option(option)->isChecked());
    QCOMPARE(dispatched.plan().insertCommand(), command);
}

void TestButtonDialog::fileUploadGreysValueButStillWritesIt()
{
    ButtonDialog dialog;
    // The text goes in before the kind changes, so the later check shows that disabling the box
    // does not drop what it holds.
    DialogProbe(dialog).field(1)->setText(QStringLiteral("Subir"));
    DialogProbe(dialog).option(3)->click();
    QVERIFY(!DialogProbe(dialog).field(1)->isTextBoxEnabled());
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("Value")).toString(), QStringLiteral("Subir"));
    // Leaving the file upload kind must enable the box again.
    DialogProbe(dialog).option(1)->click();
    QVERIFY(DialogProbe(dialog).field(1)->isTextBoxEnabled());
}

void TestButtonDialog::loadFillsFromElement()
{
    ButtonDialog dialog;
    dialog.setKind(QStringLiteral("2"));
    // In the raw string, \" is a JSON escape, so the loaded value holds plain quotes. The empty
    // "disabled" attribute counts as set because it is present. The "class" attribute has no field
    // in this dialog.
    QVERIFY(dialog.load(snapshotOf(R"({"tagName": "INPUT", "type": "reset",
        "attributes": {"type": "reset", "name": "borrar", "value": "Borrar \"todo\"",
                       "tabindex": "7", "disabled": "", "class": "grande"}})")));
    QVERIFY(DialogProbe(dialog).option(2)->isChecked());
    QCOMPARE(DialogProbe(dialog).field(0)->text(), QStringLiteral("borrar"));
    QCOMPARE(DialogProbe(dialog).field(1)->text(), QStringLiteral("Borrar \"todo\""));
    QCOMPARE(DialogProbe(dialog).field(2)->text(), QStringLiteral("7"));
    QVERIFY(DialogProbe(dialog).check(0)->isChecked());

    // Confirmed as a submit button, it carries those values and nothing else of the old one.
    DialogProbe(dialog).option(1)->click();
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), QStringLiteral("InsertInputSubmit"));
    // An exact match of the list is what shows that "class" and the old type were not carried
    // over.
    QCOMPARE(writes(plan),
             lines({"Name=borrar", "Value=Borrar \"todo\"", "TabIndex=7", "disabled=true"}));
}

// A button element is labelled by its text; without a value attribute the text is its value,
// and a confirm writes it back instead of an empty label.
void TestButtonDialog::buttonTextIsItsValue_data()
{
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<QString>("value");
    QTest::newRow("text only")
        << QStringLiteral(R"({"tagName": "BUTTON", "innerText": "Enviar ya", "attributes": {}})")
        << QStringLiteral("Enviar ya");
    QTest::newRow("value and text")
        << QStringLiteral(
               R"({"tagName": "BUTTON", "innerText": "Texto", "attributes": {"value": "v"}})")
        << QStringLiteral("v");
    // A value attribute that is present but empty still wins over the text, so the fallback
    // depends on the attribute's absence and not on its being empty.
    QTest::newRow("empty value")
        << QStringLiteral(
               R"({"tagName": "BUTTON", "innerText": "Texto", "attributes": {"value": ""}})")
        << QString();
    QTest::newRow("input keeps its value")
        << QStringLiteral(
               R"({"tagName": "INPUT", "type": "submit", "innerText": "", "attributes": {}})")
        << QString();
}

void TestButtonDialog::buttonTextIsItsValue()
{
    QFETCH(QString, snapshot);
    QFETCH(QString, value);
    ButtonDialog dialog;
    dialog.setKind(QStringLiteral("0"));
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while snapshotOf() parses it.
    QVERIFY(dialog.load(snapshotOf(snapshot.toUtf8().constData())));
    QCOMPARE(DialogProbe(dialog).field(1)->text(), value);
}

void TestButtonDialog::tabOrderTakesDigitsOnly()
{
    ButtonDialog dialog;
    dialog.show();
    QLineEdit *box = DialogProbe(dialog).field(2)->textBox();
    box->setFocus();
    // The letter and the minus sign are dropped as they are typed, leaving "12". A negative order
    // can therefore come from a loaded element but not from the keyboard.
    QTest::keyClicks(box, QStringLiteral("1a2-"));
    QCOMPARE(box->text(), QStringLiteral("12"));
    // Alignment is a set of flags, so only the horizontal centre bit is tested.
    QVERIFY(DialogProbe(dialog).field(2)->alignment() & Qt::AlignHCenter);
}

void TestButtonDialog::tabOrderThatIsNoNumberWritesNone_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("written");
    // A null string marks a missing attribute. The test asks isNull(), so an empty but non-null
    // string would insert an empty tabindex instead.
    QTest::newRow("absent") << QString() << QString();
    QTest::newRow("number") << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("negative") << QStringLiteral("-1") << QStringLiteral("-1");
    QTest::newRow("letters") << QStringLiteral("abc") << QString();
    // This is all digits but exceeds 2147483647, the largest 32-bit int, so it is written as
    // empty, just like letters.
    QTest::newRow("too large") << QStringLiteral("99999999999") << QString();
}

// A page may carry any text as a tab order; the page refuses anything but a whole number,
// so that text must never fail the confirm.
void TestButtonDialog::tabOrderThatIsNoNumberWritesNone()
{
    QFETCH(QString, loaded);
    QFETCH(QString, written);
    QVariantMap attributes;
    if (!loaded.isNull())
        attributes.insert(QStringLiteral("tabindex"), loaded);
    ButtonDialog dialog;
    QVERIFY(dialog.load(
        ElementSnapshot::fromVariant({{QStringLiteral("tagName"), QStringLiteral("BUTTON")},
                                      {QStringLiteral("attributes"), attributes}})));
    // Comparing as text lets one column cover both outcomes: "12" for a number, and an empty
    // string when no tab order is written.
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("TabIndex")).toString(), written);
}

void TestButtonDialog::refusedPlanKeepsDialogOpen()
{
    ButtonDialog dialog;
    // The applier stands for the page refusing the plan. confirm() must pass that on as false,
    // leave the dialog open and show the failure's text.
    dialog.setApplier([](const EditPlan &) { return Status::failure(QStringLiteral("No.")); });
    dialog.show();
    QVERIFY(!dialog.confirm());
    QVERIFY(dialog.isVisible());
    // confirm() has already returned, so the message box was opened without waiting for an answer.
    // It is found by its object name among the dialog's children.
    auto *message = dialog.findChild<QMessageBox *>(QStringLiteral("message"));
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("No."));
    message->close();
}

void TestButtonDialog::tabFollowsVisualOrder()
{
    ButtonDialog dialog;
    dialog.show();
    // focusWidget() is null while none of the application's windows is active, and the loop
    // dereferences it, so exposure and activation come first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    DialogProbe(dialog).field(0)->textBox()->setFocus();
    QStringList visited;
    // Each pass reads the focused name before pressing Tab, so the starting field counts as the
    // first of seven stops. The last Tab leaves "Cancelar" and its target is not read.
    for (int i = 0; i < 7; ++i) {
        visited << QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The option group is one stop, at its chosen option.
    QCOMPARE(visited, lines({"Nombre:", "Valor/Etiqueta:", "Normal", "Orden de tabulación",
                             "Desavilitado", "Aceptar", "Cancelar"}));
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestButtonDialog)
#include "tst_buttondialog.moc"
