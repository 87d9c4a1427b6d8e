/*
 * Checks that one dialog, CheckDialog, serves both check boxes and radio buttons. The kind text
 * given to setKind() selects the title, the option captions and the insert command, while options
 * 0 and 1 hold the on and off state. Values arrive by load(), clicks or typing and are read back
 * through plan(), whose writes keep a fixed order. The last test follows a confirm from a key
 * press through the applier to the closed dialog.
 */
#include "dialogs/controls/checkdialog.h"

#include "controls/textfield.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "../dialogprobe.h"
#include "plantest.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Captions and values here hold accented letters, so literals are decoded as UTF-8 explicitly.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestCheckDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindSetsCaptionsAndCommand_data();
    void kindSetsCaptionsAndCommand();
    void writesFieldsInOrder();
    void loadFillsFromElement_data();
    void loadFillsFromElement();
    void tabOrderAcceptsLettersButWritesOnlyNumbers_data();
    void tabOrderAcceptsLettersButWritesOnlyNumbers();
    void enterConfirms();
};

void TestCheckDialog::kindSetsCaptionsAndCommand_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("unchecked");
    QTest::addColumn<QString>("command");
    QTest::newRow("palette check box")
        << utf8("checkbox") << utf8("Propiedades De casilla de verificación") << utf8("Activada")
        << utf8("Desactivada") << utf8("InsertInputCheckbox");
    // "Option" and "radio" are two names for the same kind and must give identical captions and
    // the same command.
    QTest::newRow("palette option")
        << utf8("Option") << utf8("Propiedades Del boton de Opcion") << utf8("Selecionado")
        << utf8("No selecionado") << utf8("InsertInputRadio");
    QTest::newRow("radio element")
        << utf8("radio") << utf8("Propiedades Del boton de Opcion") << utf8("Selecionado")
        << utf8("No selecionado") << utf8("InsertInputRadio");
    // Only the exact text names a check box.
    QTest::newRow("other letter case")
        << utf8("Checkbox") << utf8("Propiedades Del boton de Opcion") << utf8("Selecionado")
        << utf8("No selecionado") << utf8("InsertInputRadio");
}

void TestCheckDialog::kindSetsCaptionsAndCommand()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, checked);
    QFETCH(QString, unchecked);
    QFETCH(QString, command);

    CheckDialog dialog;
    QCOMPARE(dialog.objectName(), utf8("Form5"));
    dialog.setKind(kind);
    // The kind is kept exactly as given: "Option" stays "Option" although it acts like "radio".
    QCOMPARE(dialog.kind(), kind);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(DialogProbe(dialog).option(0)->text(), checked);
    // The captions change with the kind, so the accessible name has to change along with the
    // visible text, or a screen reader would announce another kind's caption.
    QCOMPARE(DialogProbe(dialog).option(0)->accessibleName(), checked);
    QCOMPARE(DialogProbe(dialog).option(1)->text(), unchecked);
    QCOMPARE(DialogProbe(dialog).option(1)->accessibleName(), unchecked);
    // Setting a kind leaves the "on" option chosen, which is why a new element starts as checked.
    QVERIFY(DialogProbe(dialog).option(0)->isChecked());
    QCOMPARE(dialog.plan().insertCommand(), command);
}

void TestCheckDialog::writesFieldsInOrder()
{
    CheckDialog dialog;
    dialog.setKind(utf8("checkbox"));
    QCOMPARE(writes(dialog.plan()), QStringList({utf8("Name="), utf8("Value="), utf8("TabIndex="),
                                                 utf8("Checked=true"), utf8("disabled=false")}));

    DialogProbe(dialog).field(0)->setText(utf8("acepto"));
    // The accent and the angle brackets must reach the plan unchanged, with no escaping in the
    // dialog.
    DialogProbe(dialog).field(1)->setText(utf8("sí <b>"));
    DialogProbe(dialog).field(2)->setText(utf8("3"));
    // Choosing option 1 unchecks option 0, which turns the Checked write from true to false.
    DialogProbe(dialog).option(1)->click();
    DialogProbe(dialog).check(0)->click();
    QCOMPARE(writes(dialog.plan()),
             QStringList({utf8("Name=acepto"), utf8("Value=sí <b>"), utf8("TabIndex=3"),
                          utf8("Checked=false"), utf8("disabled=true")}));
}

void TestCheckDialog::loadFillsFromElement_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("disabled");
    // The element has neither a "checked" nor a "disabled" attribute, and absence means false. In
    // the next row both are present with empty text, and presence alone means true.
    QTest::newRow("unchecked radio") << utf8(R"({"tagName": "INPUT", "type": "radio",
        "attributes": {"type": "radio", "name": "grupo", "value": "a", "tabindex": "2"}})")
                                     << false << false;
    QTest::newRow("checked, disabled check box")
        << utf8(R"({"tagName": "INPUT", "type": "checkbox", "attributes": {"type": "checkbox",
            "name": "grupo", "value": "a", "tabindex": "2", "checked": "", "disabled": ""}})")
        << true << true;
}

void TestCheckDialog::loadFillsFromElement()
{
    QFETCH(QString, json);
    QFETCH(bool, checked);
    QFETCH(bool, disabled);
    const ElementSnapshot element = snapshotOf(json.toUtf8().constData());
    CheckDialog dialog;
    // The element's own type serves as the kind and is set before loading, so "radio" and
    // "checkbox" each select their command.
    dialog.setKind(element.type());
    QVERIFY(dialog.load(element));
    QCOMPARE(DialogProbe(dialog).field(0)->text(), utf8("grupo"));
    QCOMPARE(DialogProbe(dialog).field(1)->text(), utf8("a"));
    QCOMPARE(DialogProbe(dialog).field(2)->text(), utf8("2"));
    QCOMPARE(DialogProbe(dialog).option(0)->isChecked(), checked);
    // The two options form a pair, so exactly one of them is on after loading.
    QCOMPARE(DialogProbe(dialog).option(1)->isChecked(), !checked);
    QCOMPARE(DialogProbe(dialog).check(0)->isChecked(), disabled);
    // Confirmed unchanged, the new element is the same kind in the same state.
    const EditPlan plan = dialog.plan();
    // The checked flag doubles as the row's kind, since the only checked row is the check box and
    // the only unchecked one is the radio. A row with a checked radio would need a command column
    // of its own.
    QCOMPARE(plan.insertCommand(),
             checked ? utf8("InsertInputCheckbox") : utf8("InsertInputRadio"));
    QCOMPARE(plan.valueOf(utf8("Checked")).toBool(), checked);
    QCOMPARE(plan.valueOf(utf8("disabled")).toBool(), disabled);
}

void TestCheckDialog::tabOrderAcceptsLettersButWritesOnlyNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("digits") << utf8("15") << utf8("15");
    // The box keeps the spaces, but the number is written without them.
    QTest::newRow("spaces around") << utf8(" 4 ") << utf8("4");
    QTest::newRow("letters") << utf8("primero") << QString();
    // Text that merely starts with a number is not cut down to it: "2b" writes nothing, not 2.
    QTest::newRow("digits and letters") << utf8("2b") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestCheckDialog::tabOrderAcceptsLettersButWritesOnlyNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    CheckDialog dialog;
    dialog.show();
    QLineEdit *box = DialogProbe(dialog).field(2)->textBox();
    QTest::keyClicks(box, typed);
    // The box must hold every typed character, which shows that the filtering happens when the
    // plan is built and not during typing.
    QCOMPARE(box->text(), typed);
    QCOMPARE(dialog.plan().valueOf(utf8("TabIndex")).toString(), written);
}

void TestCheckDialog::enterConfirms()
{
    // Declared before the dialog, whose applier captures it by reference, so it outlives that use.
    // A counter rather than a flag also catches a plan applied twice.
    int applied = 0;
    CheckDialog dialog;
    dialog.setApplier([&applied](const EditPlan &) {
        ++applied;
        // A default Status counts as success, which lets the dialog close.
        return Status();
    });
    dialog.show();
    // Key_Enter is the keypad key. It is sent to an option button, so confirming must work without
    // the focus being on "Aceptar".
    QTest::keyClick(DialogProbe(dialog).option(0), Qt::Key_Enter);
    QCOMPARE(applied, 1);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestCheckDialog)
#include "tst_checkdialog.moc"
