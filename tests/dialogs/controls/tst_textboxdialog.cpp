#include "dialogs/controls/textboxdialog.h"

#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"
#include "plantest.h"

#include "../dialogprobe.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "engine/pagewriter.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace zarvela;
using namespace zarvela::test;

namespace {

QPlainTextEdit *multiLine(QWidget &dialog)
{
    return DialogProbe(dialog).control<QPlainTextEdit>(QStringLiteral("Text2"));
}

// Items are decoded as UTF-8, so accented text such as "una línea" compares correctly with what
// the dialog returns.
QStringList strings(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Every field filled, so that a plan shows which of them it takes.
void fillAll(TextBoxDialog &dialog)
{
    DialogProbe(dialog).field(0)->setText(QStringLiteral("campo"));
    DialogProbe(dialog).field(1)->setText(QStringLiteral("una línea"));
    multiLine(dialog)->setPlainText(QStringLiteral("uno\ndos"));
    DialogProbe(dialog).field(2)->setText(QStringLiteral("5"));
    DialogProbe(dialog).check(0)->setChecked(true);
    DialogProbe(dialog).check(1)->setChecked(true);
}

} // namespace

// Qt Test runs the private slots in order of declaration on one object. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row.
class TestTextBoxDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controls_data();
    void controls();
    void designedState();
    void tabVisitsFieldsInOrder();
    void kinds_data();
    void kinds();
    void optionsShowTheMultiLineBox();
    void tabOrderAcceptsLetters_data();
    void tabOrderAcceptsLetters();
    void emptyNameKeepsDialogOpen_data();
    void emptyNameKeepsDialogOpen();
    void enterConfirmsEscapeCancels();
    void loads_data();
    void loads();

    // With the engine.
    void savedPageHoldsWhatWasConfirmed_data();
    void savedPageHoldsWhatWasConfirmed();
    void editsAnElementOfAPage();
    void textAreaLinesSurviveSavingAndOpening();

private:
    PageFixture &page();
    // Stays null until page() is first called, so the tests that need only the dialog never build
    // it. Once built it is kept for all later tests and rows.
    std::unique_ptr<PageFixture> m_page;
};

PageFixture &TestTextBoxDialog::page()
{
    if (!m_page)
        m_page = std::make_unique<PageFixture>();
    return *m_page;
}

// The single-line and multi-line value boxes expect the same caption, since only one of them shows
// at a time. Captions are compared letter for letter.
void TestTextBoxDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("name") << text("Text1_0") << text("Nombre:");
    QTest::newRow("value") << text("Text1_1") << text("Valor/Etiqueta:");
    QTest::newRow("multi-line value") << text("Text2") << text("Valor/Etiqueta:");
    QTest::newRow("simple") << text("Option1_0") << text("Simple");
    QTest::newRow("password") << text("Option1_1") << text("Contraseña");
    QTest::newRow("text area") << text("Option1_2") << text("Multi linea");
    QTest::newRow("hidden") << text("Option1_3") << text("Oculto");
    QTest::newRow("tab order") << text("Text1_2") << text("Orden de tabulación:");
    QTest::newRow("disabled") << text("Check1_0") << text("Desavilitado");
    QTest::newRow("read-only") << text("Check1_1") << text("Solo de lectura");
    QTest::newRow("accept") << text("dcButton1_0") << text("Aceptar");
    QTest::newRow("cancel") << text("dcButton1_1") << text("Cancelar");
}

void TestTextBoxDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TextBoxDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("Form8"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propiedades del Cuadro de texto"));
    QWidget *control = DialogProbe(dialog).control<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(control->accessibleName(), caption);
    const QRect place(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    QVERIFY2(dialog.rect().contains(place), qPrintable(name));
}

void TestTextBoxDialog::designedState()
{
    TextBoxDialog dialog;
    QCOMPARE(dialog.kind(), QStringLiteral("0"));
    QVERIFY(DialogProbe(dialog).option(0)->isChecked());
    QVERIFY(!multiLine(dialog)->isVisibleTo(&dialog));
    QVERIFY(!DialogProbe(dialog).field(2)->isDigitsOnly());
    QVERIFY(!DialogProbe(dialog).check(0)->isChecked());
    QVERIFY(!DialogProbe(dialog).check(1)->isChecked());
    QVERIFY(DialogProbe(dialog).field(0)->text().isEmpty());
}

void TestTextBoxDialog::tabVisitsFieldsInOrder()
{
    TextBoxDialog dialog;
    dialog.setKind(QStringLiteral("2"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DialogProbe(dialog).field(0)->textBox()->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        QWidget *focus = QApplication::focusWidget();
        visited << (qobject_cast<QLineEdit *>(focus) ? focus->parentWidget()->objectName()
                                                     : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The single-line value field lies under the multi-line box and is skipped; the kind
    // options are one stop, at the ticked one.
    QCOMPARE(visited, strings({"Text1_0", "Text2", "Option1_2", "Text1_2", "Check1_0", "Check1_1",
                               "dcButton1_0", "dcButton1_1"}));
}

void TestTextBoxDialog::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("commandValue");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("simple") << text("0") << text("InsertInputText") << QString()
                            << strings({"Name=campo", "Value=una línea", "TabIndex=5",
                                        "disabled=true", "ReadOnly=true"});
    QTest::newRow("password") << text("1") << text("InsertInputPassword") << QString()
                              << strings({"Name=campo", "Value=una línea", "TabIndex=5",
                                          "disabled=true", "ReadOnly=true"});
    QTest::newRow("text area, line breaks kept")
        << text("2") << text("InsertTextArea") << QString()
        << strings(
               {"Name=campo", "Value=uno\ndos", "TabIndex=5", "disabled=true", "ReadOnly=true"});
    // The value comes from the multi-line box here too, and Type=hidden is written first. Both
    // check boxes are ticked by fillAll, yet neither disabled nor ReadOnly may appear in the plan.
    QTest::newRow("hidden: the name is the command's value, no check boxes")
        << text("3") << text("InsertInputHidden") << text("campo")
        << strings({"Type=hidden", "Name=campo", "Value=uno\ndos", "TabIndex=5"});
    QTest::newRow("unknown kind is simple")
        << text("7") << text("InsertInputText") << QString()
        << strings(
               {"Name=campo", "Value=una línea", "TabIndex=5", "disabled=true", "ReadOnly=true"});
}

void TestTextBoxDialog::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QString, commandValue);
    QFETCH(QStringList, members);
    TextBoxDialog dialog;
    fillAll(dialog);
    // The kind is set after the fields are filled, so this also shows that switching kinds leaves
    // their text alone.
    dialog.setKind(kind);
    const EditPlan plan = dialog.plan();
    QCOMPARE(plan.insertCommand(), command);
    QCOMPARE(plan.commandValue().toString(), commandValue);
    // Lists are compared item by item, so the order of the writes counts as well as their content.
    QCOMPARE(writes(plan), members);
}

void TestTextBoxDialog::optionsShowTheMultiLineBox()
{
    TextBoxDialog dialog;
    fillAll(dialog);
    const bool shown[] = {false, false, true, true};
    for (int i : {2, 0, 3, 1}) {
        DialogProbe(dialog).option(i)->click();
        QCOMPARE(dialog.kind(), QString::number(i));
        QCOMPARE(multiLine(dialog)->isVisibleTo(&dialog), shown[i]);
        QCOMPARE(DialogProbe(dialog).field(1)->isVisibleTo(&dialog), !shown[i]);
    }
    // Back on a single-line kind, the single-line text is the one written.
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("Value")).toString(),
             QStringLiteral("una línea"));
}

void TestTextBoxDialog::tabOrderAcceptsLetters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("digits") << text("12") << text("12");
    QTest::newRow("letters: no tab order") << text("abc") << QString();
    // A number followed by letters counts as no number at all: "3a" must not be cut down to 3.
    QTest::newRow("a number with letters") << text("3a") << QString();
    QTest::newRow("spaces around") << text(" 4 ") << text("4");
    QTest::newRow("negative") << text("-1") << text("-1");
    QTest::newRow("empty") << QString() << QString();
}

// The field takes letters as typed; the element then gets no tab order instead of a refusal.
void TestTextBoxDialog::tabOrderAcceptsLetters()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TextBoxDialog dialog;
    QTest::keyClicks(DialogProbe(dialog).field(2)->textBox(), typed);
    QCOMPARE(DialogProbe(dialog).field(2)->text(), typed);
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("TabIndex")).toString(), written);
}

void TestTextBoxDialog::emptyNameKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"0", "1", "2", "3"})
        QTest::newRow(kind) << text(kind);
}

void TestTextBoxDialog::emptyNameKeepsDialogOpen()
{
    QFETCH(QString, kind);
    TextBoxDialog dialog;
    fillAll(dialog);
    DialogProbe(dialog).field(0)->setText(QString());
    dialog.setKind(kind);
    int applied = 0;
    dialog.setApplier([&applied](const EditPlan &) {
        ++applied;
        return Status();
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DialogProbe(dialog).control<FlatButton>(QStringLiteral("dcButton1_0"))->click();
    auto *box = dialog.findChild<QMessageBox *>(QStringLiteral("message"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Especifique un nombre"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(applied, 0);
    QVERIFY(dialog.isVisible());
    box->accept();
    QTRY_COMPARE(QApplication::focusWidget(), DialogProbe(dialog).field(0)->textBox());
}

void TestTextBoxDialog::enterConfirmsEscapeCancels()
{
    int applied = 0;
    const auto count = [&applied](const EditPlan &) {
        ++applied;
        return Status();
    };
    TextBoxDialog dialog;
    dialog.setApplier(count);
    dialog.setKind(QStringLiteral("2"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(DialogProbe(dialog).field(0)->textBox(), QStringLiteral("n"));
    // Enter in the multi-line box is a line break, not a confirm.
    multiLine(dialog)->setFocus();
    QTest::keyClick(multiLine(dialog), Qt::Key_Return);
    QCOMPARE(applied, 0);
    QCOMPARE(multiLine(dialog)->toPlainText(), QStringLiteral("\n"));
    QTest::keyClick(DialogProbe(dialog).field(0)->textBox(), Qt::Key_Return);
    QCOMPARE(applied, 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    TextBoxDialog other;
    other.setApplier(count);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::keyClicks(DialogProbe(other).field(0)->textBox(), QStringLiteral("n"));
    // Enter on the focused "&Cancelar" presses it.
    auto *cancel = DialogProbe(other).control<FlatButton>(QStringLiteral("dcButton1_1"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(applied, 1);
    QCOMPARE(other.result(), int(QDialog::Rejected));
    other.show();
    QTest::keyClick(DialogProbe(other).field(0)->textBox(), Qt::Key_Escape);
    QVERIFY(!other.isVisible());
    QCOMPARE(applied, 1);
}

void TestTextBoxDialog::loads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("multiLineShown");
    QTest::addColumn<QString>("tabOrder");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("readOnly");
    // An attribute that is present but empty, such as readonly here, ticks its check box. An
    // absent one leaves it clear.
    QTest::newRow("password")
        << text("1")
        << text(R"({"tagName": "INPUT", "type": "password", "attributes": {"name": "clave",
                    "value": "secreto", "tabindex": "3", "readonly": ""}})")
        << text("secreto") << false << text("3") << false << true;
    // A text area's value is read from innerText, not from a value attribute. In the raw string,
    // \n is a JSON escape that becomes a line break only when parsed.
    QTest::newRow("text area with its lines")
        << text("2") << text(R"({"tagName": "TEXTAREA", "type": "textarea", "innerText": "a\nb",
                    "attributes": {"name": "clave", "disabled": ""}})")
        << text("a\nb") << true << QString() << true << false;
    QTest::newRow("hidden")
        << text("3")
        << text(R"({"tagName": "INPUT", "type": "hidden", "attributes": {"name": "clave",
                    "value": "x"}})")
        << text("x") << true << QString() << false << false;
    QTest::newRow("an element lacking members still opens")
        << text("0")
        << text(R"({"tagName": "INPUT", "type": "text", "attributes": {"name": "clave"}})")
        << QString() << false << QString() << false << false;
}

void TestTextBoxDialog::loads()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    QFETCH(QString, value);
    QFETCH(bool, multiLineShown);
    QFETCH(QString, tabOrder);
    QFETCH(bool, disabled);
    QFETCH(bool, readOnly);
    TextBoxDialog dialog;
    dialog.setKind(kind);
    QVERIFY(dialog.load(snapshotOf(json.toUtf8().constData())));
    QCOMPARE(dialog.kind(), kind);
    QCOMPARE(DialogProbe(dialog).field(0)->text(), QStringLiteral("clave"));
    QCOMPARE(DialogProbe(dialog).field(1)->text(), value);
    QCOMPARE(multiLine(dialog)->toPlainText(), value);
    QCOMPARE(multiLine(dialog)->isVisibleTo(&dialog), multiLineShown);
    QCOMPARE(DialogProbe(dialog).field(2)->text(), tabOrder);
    QCOMPARE(DialogProbe(dialog).check(0)->isChecked(), disabled);
    QCOMPARE(DialogProbe(dialog).check(1)->isChecked(), readOnly);
}

// ---- with the engine ---------------------------------------------------------------------

void TestTextBoxDialog::savedPageHoldsWhatWasConfirmed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tabOrder");
    QTest::addColumn<QString>("markup");
    QTest::newRow("simple")
        << text("0") << text("5")
        << text("<input type=\"text\" name=\"campo\" value=\"una línea\" tabindex=\"5\" "
                "disabled=\"\" readonly=\"\">");
    // Letters in the tab order leave the tabindex attribute out altogether.
    QTest::newRow("password, letters for a tab order")
        << text("1") << text("abc")
        << text("<input type=\"password\" name=\"campo\" value=\"una línea\" disabled=\"\" "
                "readonly=\"\">");
    QTest::newRow("text area with its line breaks")
        << text("2") << QString()
        << text("<textarea name=\"campo\" disabled=\"\" readonly=\"\">uno\ndos</textarea>");
    // The hidden input gets the name as its id too, keeps its line break inside the value
    // attribute, and carries no disabled or readonly although both boxes are ticked.
    QTest::newRow("hidden")
        << text("3") << text("2")
        << text("<input type=\"hidden\" id=\"campo\" name=\"campo\" value=\"uno\ndos\" "
                "tabindex=\"2\">");
}

void TestTextBoxDialog::savedPageHoldsWhatWasConfirmed()
{
    QFETCH(QString, kind);
    QFETCH(QString, tabOrder);
    QFETCH(QString, markup);
    page().load(text("<html><body><p>Hola</p></body></html>"));
    Document *doc = page().doc();
    const QString before = page().bodyHtml();
    QVERIFY(doc->placeCaret(doc->body().value()));

    TextBoxDialog dialog;
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    fillAll(dialog);
    DialogProbe(dialog).field(2)->setText(tabOrder);
    dialog.setKind(kind);
    QVERIFY(dialog.confirm());
    QCOMPARE(page().bodyHtml(), text("<p>Hola") + markup + text("</p>"));

    const QString path = page().path(QStringLiteral("saved.html"));
    QVERIFY(PageWriter::save(doc->serialize().value(), QStringLiteral("utf-8"), path));
    const QString saved = QString::fromUtf8(readAll(path));
    QVERIFY2(saved.contains(markup), qPrintable(saved));

    QVERIFY(doc->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page().bodyHtml(), before);
}

// Double-clicked, the element is control-selected: the dialog shows what it has, and its
// confirm puts a new element in its place that carries only what the dialog wrote.
void TestTextBoxDialog::editsAnElementOfAPage()
{
    page().load(text("<html><body><p>a<textarea id=\"t\" name=\"nota\" class=\"x\" "
                     "style=\"color: red\" onclick=\"f()\" tabindex=\"4\">uno\ndos</textarea>b"
                     "</p></body></html>"));
    Document *doc = page().doc();
    const QString before = page().bodyHtml();
    const Element area = doc->getElementById(QStringLiteral("t")).value();
    QVERIFY(doc->selectControl(area));

    TextBoxDialog dialog;
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    dialog.setKind(QStringLiteral("2"));
    QVERIFY(dialog.load(doc->snapshot(area).value()));
    QCOMPARE(multiLine(dialog)->toPlainText(), QStringLiteral("uno\ndos"));
    QCOMPARE(DialogProbe(dialog).field(2)->text(), QStringLiteral("4"));
    multiLine(dialog)->appendPlainText(QStringLiteral("tres"));
    QVERIFY(dialog.confirm());
    QCOMPARE(page().bodyHtml(),
             text("<p>a<textarea name=\"nota\" tabindex=\"4\">uno\ndos\ntres</textarea>b</p>"));
    QVERIFY(doc->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page().bodyHtml(), before);
}

// A page reader drops a line break right after a text area's start tag: the saved text must
// still open with every line the user wrote, the first empty one included.
void TestTextBoxDialog::textAreaLinesSurviveSavingAndOpening()
{
    page().load(text("<html><body><p>Hola</p></body></html>"));
    Document *doc = page().doc();
    QVERIFY(doc->placeCaret(doc->body().value()));
    TextBoxDialog dialog;
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    dialog.setKind(QStringLiteral("2"));
    DialogProbe(dialog).field(0)->setText(QStringLiteral("nota"));
    const QString lines = QStringLiteral("\nsegunda\n\ncuarta\n");
    multiLine(dialog)->setPlainText(lines);
    QVERIFY(dialog.confirm());

    const QString path = page().path(QStringLiteral("lines.html"));
    QVERIFY(PageWriter::save(doc->serialize().value(), QStringLiteral("utf-8"), path));
    page().navigate(path);
    const Element area = doc->tags(QStringLiteral("textarea")).value().value(0);
    TextBoxDialog reopened;
    reopened.setKind(QStringLiteral("2"));
    QVERIFY(reopened.load(page().doc()->snapshot(area).value()));
    QCOMPARE(multiLine(reopened)->toPlainText(), lines);
}

// Supplies the program's entry point for this test class. The .moc include must follow because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
ZARVELA_ENGINE_TEST_MAIN(TestTextBoxDialog)
#include "tst_textboxdialog.moc"
