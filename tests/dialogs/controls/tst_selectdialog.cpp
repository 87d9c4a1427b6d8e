/*
 * Tests the dialog that edits a select element and the smaller one that edits a single option. The
 * first group works on the dialogs alone: layout, tab order, list operations, loading from
 * hand-written snapshots and the edit plan they produce. The second group gives the dialog an
 * applier that runs its plan on a real page, then checks the markup and a single Undo. The path
 * under test is therefore load or type, then plan, then apply on confirm. The engine page is
 * created on first use and shared by the later tests, so a test that changes its design mode must
 * restore it.
 */
#include "dialogs/controls/optionlistdialog.h"
#include "dialogs/controls/selectdialog.h"

#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"
#include "engine/pagewriter.h"
#include "plantest.h"
#include "tabwalk.h"

#include "../dialogprobe.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTreeWidget>

using namespace zarvela;
using namespace zarvela::test;

Q_DECLARE_METATYPE(QList<zarvela::SelectOption>)

namespace {

// These are also the type names a select element reports for itself, so a type read from the page
// can be passed straight to setKind.
const QString DropDown = QStringLiteral("select-one");
const QString ListBox = QStringLiteral("select-multiple");

// Reads the items as UTF-8, so accented literals compare correctly with the dialog's texts.
QStringList strings(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// The fields follow the list's columns: text, selected, value.
SelectOption row(const char *text, bool selected, const char *value)
{
    return {QString::fromUtf8(text), selected, QString::fromUtf8(value)};
}

// The plan's steps as short lines ("set 0 Name=lista", "create 0 option"), for comparisons.
QStringList described(const EditPlan &plan)
{
    // The insert command comes first and the steps follow in plan order, so comparing the lists
    // also checks the sequence. A "create" step prints its tag; the others print name=value, with
    // booleans as "true" or "false".
    QStringList lines{QStringLiteral("command ") + plan.insertCommand()};
    const QVariantList steps = plan.steps();
    for (const QVariant &entry : steps) {
        const QVariantMap step = entry.toMap();
        const QString head = step.value(QStringLiteral("op")).toString() + QLatin1Char(' ') +
                             step.value(QStringLiteral("target")).toString() + QLatin1Char(' ');
        if (step.value(QStringLiteral("op")) == QLatin1String("create"))
            lines << head + step.value(QStringLiteral("tag")).toString();
        else
            lines << head + step.value(QStringLiteral("name")).toString() + QLatin1Char('=') +
                         step.value(QStringLiteral("value")).toString();
    }
    return lines;
}

// Gives only the texts, in row order, for checks that are about order and not about the rows'
// other columns.
QStringList rowTexts(SelectDialog &dialog)
{
    QStringList texts;
    const QList<SelectOption> options = dialog.options();
    for (const SelectOption &option : options)
        texts << option.text;
    return texts;
}

} // namespace

class TestSelectDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controls_data();
    void controls();
    void designedState();
    void tabVisitsFieldsInOrder();
    void kindChoosesMultipleSelection_data();
    void kindChoosesMultipleSelection();
    void planWritesOptionsThenMembers();
    void tabOrderValue_data();
    void tabOrderValue();
    void emptyNameKeepsDialogOpen();
    void listOperations_data();
    void listOperations();
    void modifyAppendsAndKeepsTheRow();
    void optionValueFollowsText();
    void optionDialogTabRound_data();
    void optionDialogTabRound();
    void optionDialogNeedsText();
    void loadsFromSnapshot();
    void loadRefusesOtherElements();

    // With the engine.
    void confirmInsertsIntoThePage();
    void loadsAndRebuildsFromAPage();
    void thousandOptionsAreOneStep();
    void refusedPlanKeepsDialogOpen();

private:
    PageFixture &page();
    // Stays null until page() is first called.
    std::unique_ptr<PageFixture> m_page;
};

// The page is built on the first call, so the tests that need only a dialog do not pay for an
// engine page. Later calls return the same one with whatever the last test left in it, which is
// why each engine test begins with a load.
PageFixture &TestSelectDialog::page()
{
    if (!m_page)
        m_page = std::make_unique<PageFixture>();
    return *m_page;
}

void TestSelectDialog::controls_data()
{
    // "name" is the object name by which other tests find the control, and "caption" is its
    // accessible name. The column headers are covered as well, so they must exist as named
    // widgets.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("name") << text("Text1_0") << text("Nombre:");
    QTest::newRow("tab order") << text("Text1_1") << text("Orden de tabulación:");
    QTest::newRow("list") << text("ListView1") << text("Opciones");
    QTest::newRow("column text") << text("ColumnHeader_0") << text("Opción");
    QTest::newRow("column selected") << text("ColumnHeader_1") << text("Selecionada");
    QTest::newRow("column value") << text("ColumnHeader_2") << text("Valor");
    QTest::newRow("add") << text("dcButton3_0") << text("Agregar");
    QTest::newRow("modify") << text("dcButton3_1") << text("Modificar");
    QTest::newRow("remove") << text("dcButton3_2") << text("Quitar");
    QTest::newRow("up") << text("dcButton3_3") << text("Subir");
    QTest::newRow("down") << text("dcButton3_4") << text("Bajar");
    QTest::newRow("multiple yes") << text("Option1_0") << text("Si");
    QTest::newRow("multiple no") << text("Option1_1") << text("No");
    QTest::newRow("disabled") << text("Check1_0") << text("Desavilitado");
    QTest::newRow("accept") << text("dcButton1_0") << text("Aceptar");
    QTest::newRow("cancel") << text("dcButton1_1") << text("Cancelar");
}

// Every control is found by its form name and read out by its caption, inside the window.
void TestSelectDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    SelectDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("Form6"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Propiedades de Seleccion"));
    QWidget *control = DialogProbe(dialog).control<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(control->accessibleName(), caption);
    // Controls can be nested in other widgets, so the position is mapped into the dialog's
    // coordinates before the check. The whole rectangle has to fit, not just its corner.
    const QRect place(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    QVERIFY2(dialog.rect().contains(place), qPrintable(name));
}

// The state before setKind or load is called: multiple selection is on, nothing is disabled and
// the list is empty.
void TestSelectDialog::designedState()
{
    SelectDialog dialog;
    QVERIFY(DialogProbe(dialog).field(0)->text().isEmpty());
    QVERIFY(DialogProbe(dialog).field(1)->isDigitsOnly());
    QVERIFY(!DialogProbe(dialog).field(0)->isDigitsOnly());
    QVERIFY(DialogProbe(dialog).option(0)->isChecked());
    QVERIFY(!DialogProbe(dialog).control<QCheckBox>(QStringLiteral("Check1_0"))->isChecked());
    QCOMPARE(dialog.options().size(), 0);
    // -1 stands for "no current row" throughout these tests.
    QCOMPARE(dialog.currentRow(), -1);
}

void TestSelectDialog::tabVisitsFieldsInOrder()
{
    SelectDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The text field is a composite widget; focus belongs to the line edit inside it.
    DialogProbe(dialog).field(0)->textBox()->setFocus();
    QStringList visited;
    // Twelve turns for twelve stops. Each turn notes the focused widget before it sends Tab, so
    // the starting field is the first entry.
    for (int i = 0; i < 12; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QWidget *named = focus;
        while (named && named->objectName().startsWith(QLatin1String("qt_")))
            named = named->parentWidget();
        // A line edit is reported under its parent's name, since the parent is the control that
        // carries the form name.
        visited << (qobject_cast<QLineEdit *>(focus) ? focus->parentWidget()->objectName()
                                                     : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The two "multiple" options form one stop, entered at the checked one, so Option1_1 does not
    // appear. The tab order field comes after the list and its buttons.
    QCOMPARE(visited, (strings({"Text1_0", "ListView1", "dcButton3_0", "dcButton3_1", "dcButton3_2",
                                "dcButton3_3", "dcButton3_4", "Text1_1", "Option1_0", "Check1_0",
                                "dcButton1_0", "dcButton1_1"})));
}

void TestSelectDialog::kindChoosesMultipleSelection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("command");
    QTest::newRow("drop-down") << DropDown << false << text("InsertSelectDropdown");
    QTest::newRow("list box") << ListBox << true << text("InsertSelectListbox");
    // Only "select-one" means a drop-down; another kind text falls back to the list box with
    // multiple selection on.
    QTest::newRow("any other kind is a list box")
        << text("select") << true << text("InsertSelectListbox");
}

void TestSelectDialog::kindChoosesMultipleSelection()
{
    QFETCH(QString, kind);
    QFETCH(bool, multiple);
    QFETCH(QString, command);
    SelectDialog dialog;
    dialog.setKind(kind);
    QCOMPARE(dialog.kind(), kind);
    QCOMPARE(DialogProbe(dialog).option(0)->isChecked(), multiple);
    QCOMPARE(DialogProbe(dialog).option(1)->isChecked(), !multiple);
    // The kind decides both the insert command and the initial "multiple" value, and the plan has
    // to reflect each of them.
    QCOMPARE(dialog.plan().insertCommand(), command);
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("multiple")).toBool(), multiple);
}

void TestSelectDialog::planWritesOptionsThenMembers()
{
    SelectDialog dialog;
    dialog.setKind(DropDown);
    DialogProbe(dialog).field(0)->setText(QStringLiteral("colores"));
    DialogProbe(dialog).field(1)->setText(QStringLiteral("4"));
    // Set after setKind, this overrides the preset. The plan then keeps the drop-down command but
    // writes multiple=true: the kind picks the command and the option buttons pick the member.
    DialogProbe(dialog).option(0)->setChecked(true);
    DialogProbe(dialog).control<QCheckBox>(QStringLiteral("Check1_0"))->setChecked(true);
    dialog.appendOption(row("Rojo", false, "r"));
    dialog.appendOption(row("Verde", true, "v"));
    // The number in a step is its target: 0 is the select, 1 and 2 are the options in the order
    // they were created. The length is set to 0 first, so options already present do not remain in
    // front of the new ones. The select's own members come last.
    QCOMPARE(
        described(dialog.plan()),
        (strings({"command InsertSelectDropdown", "set 0 length=0", "create 0 option",
                  "set 1 text=Rojo", "set 1 selected=false", "set 1 value=r", "create 0 option",
                  "set 2 text=Verde", "set 2 selected=true", "set 2 value=v", "set 0 Name=colores",
                  "set 0 TabIndex=4", "set 0 multiple=true", "set 0 disabled=true"})));
}

void TestSelectDialog::tabOrderValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a number") << text("12") << text("12");
    QTest::newRow("empty: no tab order") << text("") << text("");
    QTest::newRow("letters from a loaded page") << text("abc") << text("");
    // The number does not fit a 32-bit integer, whose maximum is 2147483647, so it is treated like
    // unreadable text.
    QTest::newRow("too large for a tab order") << text("99999999999") << text("");
}

// An empty or unreadable tab order must give the element none, never a refused confirm.
void TestSelectDialog::tabOrderValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    SelectDialog dialog;
    // The field is meant for digits, but setText can still bring in letters, so the plan has to
    // check the content again.
    DialogProbe(dialog).field(1)->setText(typed);
    QCOMPARE(dialog.plan().valueOf(QStringLiteral("TabIndex")).toString(), written);
}

void TestSelectDialog::emptyNameKeepsDialogOpen()
{
    SelectDialog dialog;
    int applied = 0;
    // The applier only counts its calls, which shows whether a plan was sent at all.
    dialog.setApplier([&applied](const EditPlan &) {
        ++applied;
        return Status();
    });
    // With one option in the list, the empty name is the only thing that can stop the confirm.
    dialog.appendOption(row("a", false, "a"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DialogProbe(dialog).control<FlatButton>(QStringLiteral("dcButton1_0"))->click();
    // The click returns while the message is still showing, so the box can be inspected here and
    // accepted further down.
    QMessageBox *box = DialogProbe(dialog).message();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Especifique un nombre"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(applied, 0);
    QVERIFY(dialog.isVisible());
    box->accept();
    // Focus moves back to the name field only after events are processed, so the check has to
    // poll.
    QTRY_COMPARE(QApplication::focusWidget(), DialogProbe(dialog).field(0)->textBox());
}

void TestSelectDialog::listOperations_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("currentAfter");
    // The unchanged order, expected wherever an operation has nothing to do.
    const auto abc = strings({"A", "B", "C"});
    QTest::newRow("up") << 3 << 1 << int(SelectDialog::MoveUp) << strings({"B", "A", "C"}) << 0;
    QTest::newRow("up on the first row") << 3 << 0 << int(SelectDialog::MoveUp) << abc << 0;
    QTest::newRow("down") << 3 << 1 << int(SelectDialog::MoveDown) << strings({"A", "C", "B"}) << 2;
    QTest::newRow("down on the last row") << 3 << 2 << int(SelectDialog::MoveDown) << abc << 2;
    // Row 1 of A, B, C is removed and C slides into its place, so the current row stays 1 and now
    // means C.
    QTest::newRow("remove") << 3 << 1 << int(SelectDialog::Remove) << strings({"A", "C"}) << 1;
    QTest::newRow("no current row: up") << 3 << -1 << int(SelectDialog::MoveUp) << abc << -1;
    QTest::newRow("no current row: down") << 3 << -1 << int(SelectDialog::MoveDown) << abc << -1;
    QTest::newRow("no current row: remove") << 3 << -1 << int(SelectDialog::Remove) << abc << -1;
    // With no row to edit, "Modify" must do nothing and open no option dialog.
    QTest::newRow("empty list: modify")
        << 0 << -1 << int(SelectDialog::Modify) << QStringList() << -1;
    QTest::newRow("empty list: remove")
        << 0 << -1 << int(SelectDialog::Remove) << QStringList() << -1;
    QTest::newRow("empty list: down")
        << 0 << -1 << int(SelectDialog::MoveDown) << QStringList() << -1;
}

void TestSelectDialog::listOperations()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, operation);
    QFETCH(QStringList, after);
    QFETCH(int, currentAfter);
    SelectDialog dialog;
    // The rows become A, B, C with values 0, 1, 2, and only the first is selected. As each row
    // differs in every respect that matters, a row put together from two others would be noticed
    // later.
    for (int i = 0; i < rows; ++i)
        dialog.appendOption({QString(QLatin1Char('A' + i)), i == 0, QString::number(i)});
    dialog.setCurrentRow(current);
    QCOMPARE(dialog.currentRow(), current);
    const QList<SelectOption> before = dialog.options();
    // The call returns the option dialog if it opens one. None of these operations does, so the
    // result must be null.
    QVERIFY(!dialog.runListOperation(SelectDialog::ListOperation(operation)));
    QCOMPARE(rowTexts(dialog), after);
    // The current row travels with a moved row: moving row 1 up makes row 0 current. At either
    // end, and with no current row, it stays as it was.
    QCOMPARE(dialog.currentRow(), currentAfter);
    // Rows move whole: each keeps its own selected state and value.
    for (const SelectOption &moved : dialog.options())
        QVERIFY(before.contains(moved));
}

void TestSelectDialog::modifyAppendsAndKeepsTheRow()
{
    SelectDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.appendOption(row("Rojo", true, "r"));
    dialog.setCurrentRow(0);
    // The option dialog deletes itself after closing. The guarded pointer turns null then, which
    // makes the deletion observable.
    QPointer<OptionListDialog> form7 = dialog.runListOperation(SelectDialog::Modify);
    QVERIFY(form7);
    QCOMPARE(form7->objectName(), QStringLiteral("Form7"));
    // "Modify" opens the dialog already filled with the current row, including its selected state.
    QCOMPARE(form7->option(), row("Rojo", true, "r"));
    form7->reject();
    // Deletion happens through the event loop, not inside reject, so it is awaited. It also has to
    // be finished before the child search below, which could otherwise find the old dialog.
    QTRY_VERIFY(!form7);
    // A double-click on the row does the same as "Modificar".
    auto *list = DialogProbe(dialog).control<QTreeWidget>(QStringLiteral("ListView1"));
    // The item's rectangle is in viewport coordinates, so the mouse events must go to the viewport
    // and not to the list itself.
    const QPoint onRow = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow);
    // The condition stores the dialog it finds, so the checks below use the one that the
    // double-click opened.
    QTRY_VERIFY((form7 = dialog.findChild<OptionListDialog *>()) && form7->isVisible());
    QCOMPARE(form7->option(), row("Rojo", true, "r"));
    QVERIFY(DialogProbe(*form7).option(0)->isChecked());
    // Changing the text also overwrites the value, so the new row has the value "Rosa" and not
    // "r".
    DialogProbe(*form7).field(0)->setText(QStringLiteral("Rosa"));
    QVERIFY(form7->confirm());
    // The edited option is added at the end and the original row keeps its place and contents.
    // "Rosa" is selected because that state was copied from "Rojo".
    QCOMPARE(dialog.options(),
             (QList<SelectOption>{row("Rojo", true, "r"), row("Rosa", true, "Rosa")}));
}

// From "Cancelar" Tab came back to "Valor:" and skipped "Opción"; it entered the two options at
// "Selecionada" even when "No selecionada" was ticked.
void TestSelectDialog::optionDialogTabRound_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("a new option") << false << QStringLiteral("Option1_1");
    QTest::newRow("a selected row modified") << true << QStringLiteral("Option1_0");
}

void TestSelectDialog::optionDialogTabRound()
{
    QFETCH(bool, selected);
    QFETCH(QString, ticked);
    OptionListDialog form7;
    // Filling with a selected row ticks the first option button; an unfilled dialog starts with
    // the second.
    if (selected)
        form7.fill(row("Rojo", true, "r"));
    form7.show();
    // Tab moves focus only within the active window, so the walk must not begin earlier.
    QVERIFY(QTest::qWaitForWindowActive(&form7));
    // The walk has to return to its starting field. Of the two option buttons only the ticked one
    // is a stop.
    QCOMPARE(TabWalk::walk(),
             (QStringList{QStringLiteral("Text1_0"), QStringLiteral("Text1_1"), ticked,
                          QStringLiteral("dcButton1_0"), QStringLiteral("dcButton1_1"),
                          QStringLiteral("Text1_0")}));
}

void TestSelectDialog::optionValueFollowsText()
{
    SelectDialog dialog;
    dialog.show();
    QPointer<OptionListDialog> form7 = dialog.runListOperation(SelectDialog::Add);
    QVERIFY(form7);
    QCOMPARE(form7->windowTitle(), QStringLiteral("Agregar opción"));
    // A new option starts as not selected.
    QVERIFY(DialogProbe(*form7).option(1)->isChecked());
    QLineEdit *text = DialogProbe(*form7).field(0)->textBox();
    QLineEdit *value = DialogProbe(*form7).field(1)->textBox();
    // Real key presses are sent because the coupling under test reacts to typing: each change of
    // the text is copied into the value.
    QTest::keyClicks(text, QStringLiteral("Azul"));
    QCOMPARE(value->text(), QStringLiteral("Azul"));
    // A value typed by hand stands, but only until the text changes again. Adding "o" to "Azul"
    // replaces "b" with the whole text "Azulo".
    value->clear();
    QTest::keyClicks(value, QStringLiteral("b"));
    QCOMPARE(form7->option().value, QStringLiteral("b"));
    QTest::keyClicks(text, QStringLiteral("o"));
    QCOMPARE(value->text(), QStringLiteral("Azulo"));
    DialogProbe(*form7).control<FlatButton>(QStringLiteral("dcButton1_0"))->click();
    // Wait until the dialog is gone, then read the rows that the accept left in the list.
    QTRY_VERIFY(!form7);
    QCOMPARE(dialog.options(), QList<SelectOption>{row("Azulo", false, "Azulo")});
}

void TestSelectDialog::optionDialogNeedsText()
{
    SelectDialog dialog;
    dialog.show();
    QPointer<OptionListDialog> form7 = dialog.runListOperation(SelectDialog::Add);
    // With an empty text the confirm is refused and the dialog stays open with a message.
    QVERIFY(!form7->confirm());
    QMessageBox *box = DialogProbe(*form7).message();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("El campo Opcion es nesesario"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QVERIFY(form7->isVisible());
    box->accept();
    DialogProbe(*form7).control<FlatButton>(QStringLiteral("dcButton1_1"))->click();
    QTRY_VERIFY(!form7);
    // Cancelling after the refusal must leave no empty row behind.
    QCOMPARE(dialog.options().size(), 0);
}

void TestSelectDialog::loadsFromSnapshot()
{
    // Covers three cases in one element: a complete option, one nested in a group and one without
    // a value attribute. The flags "multiple", "disabled" and "selected" are empty strings, since
    // their presence alone turns them on.
    const ElementSnapshot select = snapshotOf(R"({
        "tagName": "SELECT", "type": "select-multiple",
        "attributes": {"name": "lista", "tabindex": "7", "multiple": "", "disabled": ""},
        "children": [
            {"tagName": "OPTION", "innerText": "Uno",
             "attributes": {"value": "1", "selected": ""}},
            {"tagName": "OPTGROUP", "children": [
                {"tagName": "OPTION", "innerText": "Dentro", "attributes": {"value": "d"}}]},
            {"tagName": "OPTION", "innerText": "Sin valor"}]})");
    SelectDialog dialog;
    dialog.setKind(ListBox);
    QVERIFY(dialog.load(select));
    // The group disappears and its option takes its place in document order. An option without a
    // value takes its text as the value, as HTML defines it.
    QCOMPARE(dialog.options(),
             (QList<SelectOption>{row("Uno", true, "1"), row("Dentro", false, "d"),
                                  row("Sin valor", false, "Sin valor")}));
    // Column 1 shows the selected state as a word, not as a check mark.
    QCOMPARE(DialogProbe(dialog)
                 .control<QTreeWidget>(QStringLiteral("ListView1"))
                 ->topLevelItem(0)
                 ->text(1),
             QStringLiteral("Verdadero"));
    QCOMPARE(DialogProbe(dialog).field(0)->text(), QStringLiteral("lista"));
    QCOMPARE(DialogProbe(dialog).field(1)->text(), QStringLiteral("7"));
    QVERIFY(DialogProbe(dialog).option(0)->isChecked());
    QVERIFY(DialogProbe(dialog).control<QCheckBox>(QStringLiteral("Check1_0"))->isChecked());

    // A drop-down without multiple selection chooses "No"; a second load replaces the rows.
    dialog.setKind(DropDown);
    // This snapshot has no options, no "multiple" and no "disabled", so anything left from the
    // first load would show.
    QVERIFY(dialog.load(snapshotOf(R"({"tagName": "SELECT", "type": "select-one",
                                       "attributes": {"name": "d"}})")));
    QVERIFY(DialogProbe(dialog).option(1)->isChecked());
    QCOMPARE(dialog.options().size(), 0);
    QVERIFY(!DialogProbe(dialog).control<QCheckBox>(QStringLiteral("Check1_0"))->isChecked());
}

void TestSelectDialog::loadRefusesOtherElements()
{
    SelectDialog dialog;
    // An empty snapshot and an element that is not a select are both refused, each through a false
    // result.
    QVERIFY(!dialog.load(ElementSnapshot()));
    QVERIFY(!dialog.load(snapshotOf(R"({"tagName": "INPUT", "type": "text"})")));
}

// ---- with the engine ---------------------------------------------------------------------

void TestSelectDialog::confirmInsertsIntoThePage()
{
    page().load(text("<html><body><p>Hola</p></body></html>"));
    Document *doc = page().doc();
    const QString before = page().bodyHtml();
    // The caret is set on the body, yet the select is expected inside the paragraph, directly
    // behind "Hola".
    QVERIFY(doc->placeCaret(doc->body().value()));

    SelectDialog dialog;
    // The applier connects the dialog to the page: confirm hands over its plan, and the result of
    // applying it decides whether the confirm succeeds.
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    dialog.setKind(DropDown);
    // Quotes and angle brackets in the name, and "&" and "<" in an option below, check that the
    // texts reach the page as data and not as markup.
    DialogProbe(dialog).field(0)->setText(text("colores \"<b>\""));
    dialog.appendOption(row("Rojo", false, "r"));
    dialog.appendOption(row("Verde", true, "v"));
    dialog.appendOption(row("Año & <más>", false, "a\"b"));
    DialogProbe(dialog).control<QCheckBox>(QStringLiteral("Check1_0"))->setChecked(true);
    QVERIFY(dialog.confirm());
    const QString inserted = page().bodyHtml();
    // The tag has no "tabindex", because the field was left empty, and no "multiple", because a
    // drop-down turns it off. Inside the attribute only the quotes are escaped, while the option
    // text has its ampersand and brackets escaped.
    QCOMPARE(inserted,
             text("<p>Hola<select name=\"colores &quot;<b>&quot;\" disabled=\"\">"
                  "<option value=\"r\">Rojo</option>"
                  "<option selected=\"\" value=\"v\">Verde</option>"
                  "<option value=\"a&quot;b\">Año &amp; &lt;más&gt;</option></select></p>"));

    const QString path = page().path(QStringLiteral("saved.html"));
    QVERIFY(PageWriter::save(doc->serialize().value(), QStringLiteral("utf-8"), path));
    const QString saved = QString::fromUtf8(readAll(path));
    QVERIFY2(saved.contains(text("<option selected=\"\" value=\"v\">Verde</option>")),
             qPrintable(saved));
    // The engine's own marker attributes must not get into the file.
    QVERIFY(!saved.contains(QStringLiteral("data-zv")));

    // One Undo removes the select together with its three options, so the whole plan is a single
    // step.
    QVERIFY(doc->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page().bodyHtml(), before);
}

// Double-clicking a list box whose values differ from their texts shows those values, and
// confirming without changes rebuilds the same options in place of the old element.
void TestSelectDialog::loadsAndRebuildsFromAPage()
{
    page().load(text("<html><body><p>a<select id=\"s\" name=\"frutas\" multiple tabindex=\"2\">"
                     "<option value=\"m\">Manzana</option>"
                     "<option value=\"p\" selected>Pera</option></select>b</p></body></html>"));
    Document *doc = page().doc();
    const QString before = page().bodyHtml();
    const Element select = doc->getElementById(QStringLiteral("s")).value();
    // The old select has to be control-selected, so that the insertion replaces it and does not
    // land beside it.
    QVERIFY(doc->selectControl(select));

    SelectDialog dialog;
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    // The kind comes from the page's own type member and must be set before the load, as a
    // double-click would do it.
    dialog.setKind(doc->memberText(select, QStringLiteral("Type")).value());
    QVERIFY(dialog.load(doc->snapshot(select).value()));
    QCOMPARE(dialog.kind(), ListBox);
    QCOMPARE(dialog.options(),
             (QList<SelectOption>{row("Manzana", false, "m"), row("Pera", true, "p")}));
    QVERIFY(DialogProbe(dialog).option(0)->isChecked());
    QVERIFY(dialog.confirm());
    // The new element carries just what the plan writes: name, tab order, "multiple" and the
    // options. The id "s" is therefore absent from the expected markup.
    QCOMPARE(page().bodyHtml(),
             text("<p>a<select multiple=\"\" name=\"frutas\" tabindex=\"2\">"
                  "<option value=\"m\">Manzana</option>"
                  "<option selected=\"\" value=\"p\">Pera</option></select>b</p>"));
    // Undo has to bring back the original element, id included, in one step.
    QVERIFY(doc->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page().bodyHtml(), before);
}

// The options are built inside the insertion itself: a thousand of them are still one step.
void TestSelectDialog::thousandOptionsAreOneStep()
{
    page().load(text("<html><body><p>Hola</p></body></html>"));
    Document *doc = page().doc();
    const QString before = page().bodyHtml();
    QVERIFY(doc->placeCaret(doc->body().value()));

    SelectDialog dialog;
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    dialog.setKind(ListBox);
    DialogProbe(dialog).field(0)->setText(QStringLiteral("mil"));
    // Only the last row, index 999, is selected, so the final markup shows that its state arrived
    // at the right option.
    for (int i = 0; i < 1000; ++i)
        dialog.appendOption({QStringLiteral("Opción %1").arg(i), i == 999, QString::number(i)});
    QVERIFY(dialog.confirm());
    const Element select = doc->tags(QStringLiteral("select")).value().value(0);
    // The count is read from the live element, which catches lost or doubled options. The two
    // markup checks then pin down the first and the last one.
    QCOMPARE(doc->member(select, QStringLiteral("length")).value().toInt(), 1000);
    const QString html = page().bodyHtml();
    QVERIFY(html.contains(text("<option value=\"0\">Opción 0</option>")));
    QVERIFY(html.endsWith(
        text("<option selected=\"\" value=\"999\">Opción 999</option></select></p>")));

    QVERIFY(doc->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page().bodyHtml(), before);
}

void TestSelectDialog::refusedPlanKeepsDialogOpen()
{
    page().load(text("<html><body><p>Hola</p></body></html>"));
    Document *doc = page().doc();
    // With design mode off the page is expected to refuse the plan, which provides a failing apply
    // without a fake applier.
    QVERIFY(doc->setDesignMode(QStringLiteral("Off")));
    const QString before = page().bodyHtml();
    SelectDialog dialog;
    dialog.setApplier([doc](const EditPlan &plan) { return Status::from(doc->apply(plan)); });
    // The name is filled in so that the refusal comes from the page and not from the dialog's own
    // check for an empty name.
    DialogProbe(dialog).field(0)->setText(QStringLiteral("n"));
    dialog.show();
    QVERIFY(!dialog.confirm());
    QVERIFY(dialog.isVisible());
    // The failure is reported to the user, and the dialog stays open with the entries still in it.
    QVERIFY(DialogProbe(dialog).message());
    QCOMPARE(page().bodyHtml(), before);
    // The page fixture is shared, so editing has to be switched on again for tests that use it
    // afterwards.
    QVERIFY(doc->setDesignMode(QStringLiteral("On")));
}

// The test class is declared in a source file, so the generated meta-object code has to be
// included below; without it the Q_OBJECT class would not link.
ZARVELA_ENGINE_TEST_MAIN(TestSelectDialog)
#include "tst_selectdialog.moc"
