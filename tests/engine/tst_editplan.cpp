/*
 * Checks that an EditPlan, a list of steps on page elements, reaches the page as one change with
 * one undo step, or is refused and leaves the page as it was. Most tests load a small page into
 * the shared fixture, record the saved markup, run a plan through Document::apply, then walk Undo
 * and Redo and compare the saved markup with the recorded states. The data functions supply plans
 * as callables, because element handles can be taken only once the page is loaded. One test needs
 * no page: it compares plans by their JSON text. The page has to be loaded before any handle is
 * taken, and a caret or selection set before a plan inserts something.
 */
#include "enginetest.h"
#include "testfiles.h"

#include "engine/editplan.h"
#include "engine/elementedit.h"
#include "engine/pagetext.h"

#include <functional>

using namespace zarvela;
using namespace zarvela::test;

namespace {

using PlanMaker = std::function<EditPlan(Document *)>;

// Expected strings in the data rows repeat parts of this markup literally, down to attribute order
// and spaces, so an edit here means checking them all. It has no b, i or img element and no
// outline, and several tests rely on that when they search the saved page for such text.
const char *const PlanPage = "<html><head><title>Viejo</title></head><body bgcolor=\"#ffffff\">"
                             "<p id=\"p\" align=\"left\">uno <span id=\"s\">dos</span> tres</p>"
                             "<select id=\"sel\"><option>a</option></select>"
                             "<ul id=\"ul\"><li id=\"li1\">1</li></ul>"
                             "<button id=\"pic\"><u>x</u></button></body></html>";

// The id has to exist in the loaded page, since the result is unwrapped without a check. The
// returned handle does not hang on the id: one row renames p to q through a handle it already
// holds.
Element byId(Document *doc, const char *id)
{
    return doc->getElementById(text(id)).value();
}

// Starts from a range over the body text, lets findText move that same range onto the match, and
// selects it. A failed QVERIFY returns from this helper only, so the calling test runs on, though
// it is already marked as failed.
void selectText(Document *doc, const QString &needle)
{
    const Result<TextRange> range = doc->bodyTextRange();
    QVERIFY(range);
    // The value is false when the text is not found, which fails here rather than selecting the
    // whole body.
    QVERIFY(doc->findText(*range, needle).value());
    QVERIFY(doc->selectRange(*range));
}

// The whole page as it would be saved.
QString saved(Document *doc)
{
    // A failed serialization gives an empty string instead of an error, so tests that compare two
    // saved pages also check that a change is visible in them.
    const Result<SerializedPage> page = doc->serialize();
    return page ? page->doctype + page->html : QString();
}

// Looks for traces the test pages do not contain themselves. It suits only pages without pictures:
// markup with an img of its own would fail the last check.
void verifyNothingOfOurs(const QString &markup)
{
    QVERIFY2(!markup.contains(text("data-zv")), qPrintable(markup));
    QVERIFY2(!markup.contains(text("outline")), qPrintable(markup));
    QVERIFY2(!markup.contains(text("<img")), qPrintable(markup));
}

} // namespace

// QTest::addColumn and QFETCH carry the value through QVariant, which needs the type registered.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PlanMaker)

class TestEditPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the others, so the fixture is there for them. A slot ending in
    // _data runs ahead of the test of the same name and fills its table; the names have to match.
    void initTestCase();
    void changeOfExistingWritesOnlyWhatDiffers();
    void planIsOneUndoStep_data();
    void planIsOneUndoStep();
    void refusedPlanChangesNothing_data();
    void refusedPlanChangesNothing();
    void plansKeepTheirPlaceAmongOtherEdits();
    void changedElementsKeepTheirHandles();
    void controlSelectionOutlivesAChange();
    void objectBesideTheCaretKeepsItsHandle();
    void undoAndRedoWithNothingToDoChangeNothing();
    void insertInPlaceOfTheLastInsertedObject_data();
    void insertInPlaceOfTheLastInsertedObject();
    void changeKeepsTheTextAroundTheSelection_data();
    void changeKeepsTheTextAroundTheSelection();
    void valuesReachThePageExactly_data();
    void valuesReachThePageExactly();

private:
    // One fixture serves all the tests, so page, selection and history carry over from one to the
    // next until load() is called. That is why the tests that use it begin by loading their page.
    std::unique_ptr<PageFixture> m_page;
    // Valid only after initTestCase has made the fixture.
    Document *doc() const { return m_page->doc(); }
};

namespace {

// Builds what a list dialog would hand over: the list emptied, one option child for each entry,
// then the list's own members. createChild is evaluated as an argument, so the child is in the
// plan before the step that sets its text. Members set without a target go to the new element.
EditPlan selectPlan(const QString &name, const QStringList &options)
{
    EditPlan plan(text("InsertSelectListbox"));
    plan.setMember(text("length"), 0);
    for (const QString &option : options)
        plan.setMember(text("text"), option, plan.createChild(text("option")));
    plan.setMember(text("Name"), name);
    plan.setMember(text("multiple"), true);
    return plan;
}

// The same two members whatever the command is, so two of these plans with one name differ only in
// the kind of element they insert.
EditPlan textBoxPlan(const char *command, const QString &name)
{
    EditPlan plan(QString::fromLatin1(command));
    plan.setMember(text("Name"), name);
    plan.setMember(text("disabled"), false);
    return plan;
}

// A plan without an insertion command: it touches only the given element, whose target number from
// existing() is shared by both steps.
EditPlan borderPlan(const Element &group, const QString &colour, const QString &width)
{
    EditPlan plan;
    const int target = plan.existing(group);
    plan.setMember(text("Style.BorderColor"), colour, target);
    plan.setMember(text("Style.BorderWidth"), width, target);
    return plan;
}

} // namespace

// A dialog filled from an element hands the page only what differs from what it showed: a
// list's options are built again only when they changed, a type changes in place, another
// element takes the old one's place.
void TestEditPlan::changeOfExistingWritesOnlyWhatDiffers()
{
    // These handles belong to no page. That is enough here, because the plans are never applied,
    // only compared.
    const Element old(text("e1"));
    const Element group(text("e2"));
    // Writes the expected change as a plan on the old element. existing(old) runs before the steps
    // do, so the old element is registered first, and the comparison of JSON text depends on such
    // order.
    const auto expected = [&old](const std::function<void(EditPlan &, int)> &steps) {
        EditPlan plan;
        steps(plan, plan.existing(old));
        return plan.toJson();
    };
    // One case: the plan the dialog was filled with, the plan it gives back, and the JSON text of
    // the change expected between them.
    struct Row
    {
        const char *name;
        EditPlan loaded;
        EditPlan wanted;
        QString change;
    };
    const QStringList options{text("uno"), text("dos")};
    EditPlan replacement = textBoxPlan("InsertTextArea", text("n"));
    // When the kind of element cannot be changed in place, the expected change is the whole wanted
    // plan plus a note of which element it replaces.
    replacement.setReplaced(old);
    const Row rows[] = {
        {"untouched", selectPlan(text("n"), options), selectPlan(text("n"), options),
         EditPlan().toJson()},
        {"name changed, options kept", selectPlan(text("n"), options),
         selectPlan(text("m"), options),
         expected([](EditPlan &plan, int self) { plan.setMember(text("Name"), text("m"), self); })},
        {"an option changed", selectPlan(text("n"), options),
         selectPlan(text("n"), {text("uno"), text("tres")}), expected([](EditPlan &plan, int self) {
             // Only the second option differs, yet both are expected again: the list is emptied
             // with length 0 and then refilled with uno and tres. Name and multiple are equal in
             // both plans and so do not appear.
             plan.setMember(text("length"), 0, self);
             plan.setMember(text("text"), text("uno"), plan.createChild(text("option"), self));
             plan.setMember(text("text"), text("tres"), plan.createChild(text("option"), self));
         })},
        {"type changed in place", textBoxPlan("InsertInputText", text("n")),
         textBoxPlan("InsertInputPassword", text("n")), expected([](EditPlan &plan, int self) {
             // Text and password boxes are both input elements, so the change comes down to one
             // type member on the existing element, with no insertion.
             plan.setMember(text("type"), text("password"), self);
         })},
        {"another element", textBoxPlan("InsertInputText", text("n")),
         textBoxPlan("InsertTextArea", text("n")), replacement.toJson()},
        {"existing element, one member changed", borderPlan(group, text("#FF0000"), text("2px")),
         borderPlan(group, text("#FF0000"), text("3px")),
         [&group] {
             // The colour is the same in both plans, so only the width is written. The target is
             // the group the plan names, not the old element passed to changeOfExisting.
             EditPlan plan;
             plan.setMember(text("Style.BorderWidth"), text("3px"), plan.existing(group));
             return plan.toJson();
         }()},
    };
    // The row name is the failure message, as these cases are not rows of a Qt Test data table.
    for (const Row &row : rows)
        QVERIFY2(changeOfExisting(row.loaded, row.wanted, old).toJson() == row.change, row.name);
}

void TestEditPlan::initTestCase()
{
    m_page = std::make_unique<PageFixture>();
}

void TestEditPlan::planIsOneUndoStep_data()
{
    QTest::addColumn<PlanMaker>("makePlan");
    QTest::addColumn<QString>("expected");

    QTest::newRow("document title") << PlanMaker([](Document *) {
        EditPlan plan;
        // The title is given as plain text, so its angle brackets have to come back escaped in the
        // saved page.
        plan.setMember(text("title"), text("Nuevo <título>"), EditPlan::DocumentTarget);
        return plan;
    }) << text("<title>Nuevo &lt;título&gt;</title>");
    QTest::newRow("document colour") << PlanMaker([](Document *) {
        EditPlan plan;
        plan.setMember(text("bgColor"), text("#ff0000"), EditPlan::DocumentTarget);
        return plan;
    }) << text("<body bgcolor=\"#ff0000\">");
    QTest::newRow("existing attribute") << PlanMaker([](Document *doc) {
        EditPlan plan;
        plan.setMember(text("align"), text("center"), plan.existing(byId(doc, "p")));
        return plan;
    }) << text("<p id=\"p\" align=\"center\">");
    QTest::newRow("attribute added and one taken away") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // One target number serves all four steps. They take effect in order: TabIndex is first
        // set to empty text and then to 4, so 4 is what stays. The id changes in its old place,
        // while the new attributes follow align.
        const int p = plan.existing(byId(doc, "p"));
        plan.setMember(text("TabIndex"), text(""), p);
        plan.setMember(text("TabIndex"), 4, p);
        plan.setMember(text("hidden"), text("h"), p);
        plan.setMember(text("id"), text("q"), p);
        return plan;
    }) << text("<p id=\"q\" align=\"left\" tabindex=\"4\" hidden=\"h\">");
    QTest::newRow("style member") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // The dotted name reaches a single property of the inline style. The engine writes colours
        // its own way, so #00ff00 is expected back as rgb(0, 255, 0).
        plan.setMember(text("Style.BackgroundColor"), text("#00ff00"),
                       plan.existing(byId(doc, "s")));
        return plan;
    }) << text("<span id=\"s\" style=\"background-color: rgb(0, 255, 0);\">dos</span>");
    QTest::newRow("innerHTML") << PlanMaker([](Document *doc) {
        EditPlan plan;
        plan.setMember(text("innerHTML"), text("<b>nuevo</b> texto"),
                       plan.existing(byId(doc, "p")));
        return plan;
    }) << text("<p id=\"p\" align=\"left\"><b>nuevo</b> texto</p>");
    QTest::newRow("element moved before another")
        << PlanMaker([](Document *doc) {
               EditPlan plan;
               const int list = plan.existing(byId(doc, "ul"));
               // The arguments are the element to move, its new parent and the child it goes in
               // front of, so the span leaves the paragraph and lands ahead of li1.
               plan.move(plan.existing(byId(doc, "s")), list, plan.existing(byId(doc, "li1")));
               return plan;
           })
        << text("tres</p><select id=\"sel\"><option>a</option></select><ul id=\"ul\">"
                "<span id=\"s\">dos</span><li id=\"li1\">1</li></ul>");
    QTest::newRow("content moved, texts included")
        << PlanMaker([](Document *doc) {
               EditPlan plan;
               // The moved nodes go after what the target already holds, which is why the item
               // reads 1uno. The paragraph stays in the page, empty.
               plan.moveContent(plan.existing(byId(doc, "p")), plan.existing(byId(doc, "li1")));
               return plan;
           })
        << text("<p id=\"p\" align=\"left\"></p><select id=\"sel\"><option>a</option></select>"
                "<ul id=\"ul\"><li id=\"li1\">1uno <span id=\"s\">dos</span> tres</li>");
    QTest::newRow("create child") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // With no reference element the child goes last, after option a. A true value for selected
        // shows up as the attribute with empty text.
        const int option = plan.createChild(text("option"), plan.existing(byId(doc, "sel")));
        plan.setMember(text("innerText"), text("b"), option);
        plan.setMember(text("selected"), true, option);
        return plan;
    }) << text("<option>a</option><option selected=\"\">b</option></select>");
    QTest::newRow("create before") << PlanMaker([](Document *doc) {
        EditPlan plan;
        const int list = plan.existing(byId(doc, "ul"));
        const int item = plan.createChild(text("li"), list, plan.existing(byId(doc, "li1")));
        plan.setMember(text("innerText"), text("0"), item);
        return plan;
    }) << text("<ul id=\"ul\"><li>0</li><li id=\"li1\">1</li></ul>");
    QTest::newRow("create first, ahead of a text") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // The paragraph begins with a text, which has no element handle to name as a reference.
        // FirstChild stands in for the reference and puts the new element ahead of that text.
        const int bold =
            plan.createChild(text("b"), plan.existing(byId(doc, "p")), EditPlan::FirstChild);
        plan.setMember(text("innerText"), text("0"), bold);
        return plan;
    }) << text("<p id=\"p\" align=\"left\"><b>0</b>uno <span");
    QTest::newRow("create first in an empty element") << PlanMaker([](Document *) {
        // Here the parent is the element the plan itself inserts and it has no children yet, so
        // FirstChild has nothing to go in front of and must still work.
        EditPlan plan(text("InsertSelectDropdown"));
        plan.setMember(text("Name"), text("vacia"));
        const int option =
            plan.createChild(text("option"), EditPlan::NewElement, EditPlan::FirstChild);
        plan.setMember(text("innerText"), text("x"), option);
        return plan;
    }) << text("<select name=\"vacia\"><option>x</option></select>");
    QTest::newRow("remove") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // The texts on both sides stay as they are, so the space before the span and the one after
        // it both remain: uno, two spaces, tres.
        plan.remove(plan.existing(byId(doc, "s")));
        return plan;
    }) << text("<p id=\"p\" align=\"left\">uno  tres</p>");
    QTest::newRow("emptied list") << PlanMaker([](Document *doc) {
        EditPlan plan;
        plan.setMember(text("length"), 0, plan.existing(byId(doc, "sel")));
        return plan;
    }) << text("<select id=\"sel\"></select>");
    QTest::newRow("document, element and removal at once") << PlanMaker([](Document *doc) {
        // Three kinds of target in one plan. Only the title is looked for in the saved page; the
        // other two steps are covered by the comparison after Undo, which must restore the whole
        // page at once.
        EditPlan plan;
        plan.setMember(text("title"), text("Otro"), EditPlan::DocumentTarget);
        plan.setMember(text("innerText"), text("tres"), plan.existing(byId(doc, "s")));
        plan.remove(plan.existing(byId(doc, "ul")));
        return plan;
    }) << text("<title>Otro</title>");
    // A button shows its content: the value the dialog gives it is also its caption.
    QTest::newRow("inserted button labelled") << PlanMaker([](Document *) {
        // The same text appears twice, escaped only as content: inside the quoted attribute the
        // angle brackets stay as they are.
        EditPlan plan(text("InsertButton"));
        plan.setMember(text("Value"), text("Pulsa <ya>"));
        return plan;
    }) << text("<button value=\"Pulsa <ya>\">Pulsa &lt;ya&gt;</button>");
    QTest::newRow("button holding elements keeps them") << PlanMaker([](Document *doc) {
        // This button holds a u element, so the value goes to the attribute alone and the content
        // is not overwritten with a caption.
        EditPlan plan;
        plan.setMember(text("Value"), text("nuevo"), plan.existing(byId(doc, "pic")));
        return plan;
    }) << text("<button id=\"pic\" value=\"nuevo\"><u>x</u></button>");
    QTest::newRow("insertion of a list of 1000 options") << PlanMaker([](Document *) {
        // A thousand children with two members each still have to form one undo step. The expected
        // text ends with the last option, 999, right before the list closes, so it also shows the
        // order was kept.
        EditPlan plan(text("InsertSelectDropdown"));
        plan.setMember(text("Name"), text("larga"));
        for (int i = 0; i < 1000; ++i) {
            const int option = plan.createChild(text("option"));
            plan.setMember(text("innerText"), QString::number(i), option);
            plan.setMember(text("Value"), QString::number(i), option);
        }
        return plan;
    }) << text("<option value=\"999\">999</option></select>");
}

// Apply, Undo, Redo, Undo: the saved page after apply holds the change, one Undo gives back
// exactly the page before, Redo exactly the page after, and none of it carries our helpers.
void TestEditPlan::planIsOneUndoStep()
{
    QFETCH(PlanMaker, makePlan);
    QFETCH(QString, expected);
    // A fresh page for each row, since the rows before it have changed the last one. The caret in
    // li1 gives plans that insert an element a place to put it.
    m_page->load(text(PlanPage));
    QVERIFY(doc()->placeCaret(byId(doc(), "li1")));
    const QString before = saved(doc());

    // The plan is made only now, after the load, so that the handles in it belong to the page it
    // is applied to.
    const Result<Element> applied = doc()->apply(makePlan(doc()));
    QVERIFY2(applied, qPrintable(applied.error()));
    const QString after = saved(doc());
    QVERIFY2(after.contains(expected), qPrintable(after));
    // If the plan had changed nothing, the Undo and Redo comparisons below would hold without
    // proving anything.
    QVERIFY(after != before);
    verifyNothingOfOurs(after);

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(saved(doc()), after);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
    // Looks at the markup from outerHtml() as well, not just at what serialize() returns.
    verifyNothingOfOurs(doc()->outerHtml().value());
}

void TestEditPlan::refusedPlanChangesNothing_data()
{
    QTest::addColumn<PlanMaker>("makePlan");
    QTest::addColumn<QString>("error");

    QTest::newRow("bad value after good steps") << PlanMaker([](Document *doc) {
        // Title, innerHTML and removal are all valid and come before the bad TabIndex, so a plan
        // carried out step by step would already have altered the page when abc is refused.
        EditPlan plan;
        plan.setMember(text("title"), text("Nuevo"), EditPlan::DocumentTarget);
        const int p = plan.existing(byId(doc, "p"));
        plan.setMember(text("innerHTML"), text("<i>x</i>"), p);
        plan.remove(plan.existing(byId(doc, "ul")));
        plan.setMember(text("TabIndex"), text("abc"), p);
        return plan;
    }) << text("El valor «abc» de TabIndex no es un número válido.");
    QTest::newRow("tag name with markup") << PlanMaker([](Document *doc) {
        EditPlan plan;
        plan.createChild(text("b onclick=x"), plan.existing(byId(doc, "p")));
        return plan;
    }) << text("«b onclick=x» no es un nombre de elemento válido.");
    QTest::newRow("reference under another parent") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // The span sits in the paragraph, not in the list, so it cannot mark a place among the
        // list's children.
        plan.createChild(text("li"), plan.existing(byId(doc, "ul")), plan.existing(byId(doc, "s")));
        return plan;
    }) << text("El elemento de referencia no está dentro del elemento indicado.");
    QTest::newRow("an element moved into itself") << PlanMaker([](Document *doc) {
        EditPlan plan;
        // li1 is a child of the list, so the move would put the list inside its own descendant.
        plan.move(plan.existing(byId(doc, "ul")), plan.existing(byId(doc, "li1")));
        return plan;
    }) << text("El elemento no se puede mover ahí.");
    QTest::newRow("content moved into what it holds") << PlanMaker([](Document *doc) {
        EditPlan plan;
        plan.moveContent(plan.existing(byId(doc, "p")), plan.existing(byId(doc, "s")));
        return plan;
    }) << text("El contenido no se puede mover ahí.");
    QTest::newRow("the body taken out") << PlanMaker([](Document *doc) {
        EditPlan plan;
        plan.remove(plan.existing(doc->body().value()));
        return plan;
    }) << text("La página no puede quedarse sin «body».");
    QTest::newRow("design mode is no change of the page") << PlanMaker([](Document *) {
        EditPlan plan;
        plan.setMember(text("designMode"), text("Off"), EditPlan::DocumentTarget);
        return plan;
    }) << text("El modo de diseño no es un cambio de la página.");
    QTest::newRow("the new element without an insertion") << PlanMaker([](Document *) {
        EditPlan plan;
        // Without a command there is no element to insert, yet setMember with no target points at
        // that new element.
        plan.setMember(text("Name"), text("x"));
        return plan;
    }) << text("Paso del cambio sin destino.");
    QTest::newRow("an element of an earlier page") << PlanMaker([](Document *) {
        EditPlan plan;
        // A handle written by hand that no element of the loaded page carries.
        plan.setMember(text("Name"), text("x"), plan.existing(Element(text("otra:1"))));
        return plan;
    }) << text("El elemento no pertenece a la página actual.");
}

void TestEditPlan::refusedPlanChangesNothing()
{
    QFETCH(PlanMaker, makePlan);
    QFETCH(QString, error);
    m_page->load(text(PlanPage));
    // Taken before the refused plan, so the check further down shows that the same element is
    // still there, not a copy rebuilt with equal markup.
    const Element paragraph = byId(doc(), "p");
    selectText(doc(), text("dos"));
    // Puts one engine edit in the history. The Undo after the refusal has to take back this one,
    // which would fail if the refused plan had left a step of its own.
    QVERIFY(doc()->execCommand(text("Bold")));
    const QString before = saved(doc());

    const Result<Element> applied = doc()->apply(makePlan(doc()));
    QVERIFY(!applied);
    QCOMPARE(applied.error(), error);
    QCOMPARE(saved(doc()), before);
    // What was there still is, and Undo takes back the edit before the refused plan.
    QCOMPARE(doc()->memberText(paragraph, text("id")).value(), text("p"));
    QVERIFY(doc()->execCommand(text("Undo")));
    // The page has no b element of its own, so its absence proves the Bold was undone.
    QVERIFY(!saved(doc()).contains(text("<b>")));
}

// Our steps and the engine's own keep one order: each Undo takes back the latest edit,
// whoever made it, and Redo brings them back in turn.
void TestEditPlan::plansKeepTheirPlaceAmongOtherEdits()
{
    m_page->load(text(PlanPage));
    // Holds the saved page after the load and after each edit, seven states in the end, so index i
    // is the page with i edits made.
    QStringList states{saved(doc())};
    // The QVERIFY inside returns from the lambda only; the test goes on to the next edit.
    const auto setAlign = [this](const char *align) {
        EditPlan plan;
        plan.setMember(text("align"), text(align), plan.existing(byId(doc(), "p")));
        QVERIFY(doc()->apply(plan));
    };
    selectText(doc(), text("uno"));
    QVERIFY(doc()->execCommand(text("Bold")));
    states << saved(doc());
    setAlign("center");
    states << saved(doc());
    selectText(doc(), text("tres"));
    QVERIFY(doc()->execCommand(text("Italic")));
    states << saved(doc());
    QVERIFY(doc()->execCommand(text("InsertButton")));
    states << saved(doc());
    setAlign("right");
    states << saved(doc());
    EditPlan title;
    title.setMember(text("title"), text("Último"), EditPlan::DocumentTarget);
    QVERIFY(doc()->apply(title));
    states << saved(doc());
    // All states have to differ. Were two neighbours equal, an Undo that did nothing would pass
    // the comparison.
    QCOMPARE(QSet<QString>(states.begin(), states.end()).size(), states.size());

    // Starts at the state before the last edit: with seven states, from index 5 down to 0, which
    // makes six Undos for six edits.
    for (int i = states.size() - 2; i >= 0; --i) {
        QVERIFY(doc()->execCommand(text("Undo")));
        QCOMPARE(saved(doc()), states.at(i));
    }
    // Index 0 is already on the page, so the first Redo has to give state 1.
    for (int i = 1; i < states.size(); ++i) {
        QVERIFY(doc()->execCommand(text("Redo")));
        QCOMPARE(saved(doc()), states.at(i));
    }
    // A new edit after some undos drops what was left to redo, ours included.
    QVERIFY(doc()->execCommand(text("Undo")));
    // The redo loop ended at state 6, so the two Undos lead back to state 4, the one at size() -
    // 3, with two plans left to redo.
    QVERIFY(doc()->execCommand(text("Undo")));
    selectText(doc(), text("dos"));
    QVERIFY(doc()->execCommand(text("Underline")));
    const QString underlined = saved(doc());
    // The result is ignored on purpose, since there should be nothing to redo; what counts is that
    // the page does not move.
    doc()->execCommand(text("Redo"));
    QCOMPARE(saved(doc()), underlined);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), states.at(states.size() - 3));
}

// The elements a change and its undo put back are the same ones: the program's handles to
// them stay good, and the engine's own history before the change still works on them.
void TestEditPlan::changedElementsKeepTheirHandles()
{
    m_page->load(text(PlanPage));
    const Element span = byId(doc(), "s");
    selectText(doc(), text("dos"));
    QVERIFY(doc()->execCommand(text("Bold")));
    const QString bold = saved(doc());
    EditPlan plan;
    // Replaces all the paragraph's content, so the span leaves the page. Reading a member through
    // its handle must then fail until Undo puts the same node back.
    plan.setMember(text("innerHTML"), text("otro"), plan.existing(byId(doc(), "p")));
    QVERIFY(doc()->apply(plan));
    QVERIFY(!doc()->memberText(span, text("innerText")));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), bold);
    QCOMPARE(doc()->memberText(span, text("innerText")).value(), text("dos"));
    // This Undo belongs to the engine's Bold, made on nodes the plan had taken out in between. It
    // works only if those nodes came back themselves rather than as copies.
    QVERIFY(doc()->execCommand(text("Undo")));
    QVERIFY(!saved(doc()).contains(text("<b>")));
}

// A dialog changes the object it was opened for; the object stays selected afterwards and
// after Undo and Redo.
void TestEditPlan::controlSelectionOutlivesAChange()
{
    m_page->load(text("<html><body><p>a<input id=\"box\" value=\"v\">b</p></body></html>"));
    const Element box = byId(doc(), "box");
    QVERIFY(doc()->selectControl(box));
    EditPlan plan;
    plan.setMember(text("Value"), text("nuevo"), plan.existing(box));
    QVERIFY(doc()->apply(plan));
    // The selection is compared by handle, so it has to be the same element and not another with
    // equal markup.
    QCOMPARE(doc()->controlSelection().value(), box);
    QCOMPARE(m_page->bodyHtml(), text("<p>a<input id=\"box\" value=\"nuevo\">b</p>"));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), text("<p>a<input id=\"box\" value=\"v\">b</p>"));
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), text("<p>a<input id=\"box\" value=\"nuevo\">b</p>"));
}

// The caret right before an object: the object the change is made to stays the same node.
void TestEditPlan::objectBesideTheCaretKeepsItsHandle()
{
    m_page->load(text("<html><body><p>a<input id=\"box\">b</p><p>c</p></body></html>"));
    const Element box = byId(doc(), "box");
    const QString before = saved(doc());
    // The selected text ends exactly where the input begins, so the edge of the selection touches
    // the element about to be changed.
    selectText(doc(), text("a"));
    EditPlan plan;
    plan.setMember(text("Name"), text("n"), plan.existing(box));
    QVERIFY(doc()->apply(plan));
    QCOMPARE(doc()->memberText(box, text("Name")).value(), text("n"));
    const QString after = saved(doc());
    QVERIFY2(after.contains(text("<p>a<input id=\"box\" name=\"n\">b</p><p>c</p>")),
             qPrintable(after));
    // The change must leave the selection where it was, right beside the object.
    QCOMPARE(doc()->selectionText().value(), text("a"));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(saved(doc()), after);
    QCOMPARE(doc()->memberText(box, text("Name")).value(), text("n"));
}

// An Undo or Redo the engine has nothing for leaves the page and the order of the history
// as they were.
void TestEditPlan::undoAndRedoWithNothingToDoChangeNothing()
{
    m_page->load(text(PlanPage));
    QVERIFY(doc()->placeCaret(byId(doc(), "li1")));
    const QString before = saved(doc());
    // Nothing has been edited since the load, so the result is not checked, only that the page
    // stays the same. The same goes for the other unchecked calls below.
    doc()->execCommand(text("Undo"));
    QCOMPARE(saved(doc()), before);
    EditPlan plan;
    plan.setMember(text("innerHTML"), text("<i>otro</i>"), plan.existing(byId(doc(), "p")));
    QVERIFY(doc()->apply(plan));
    const QString after = saved(doc());
    doc()->execCommand(text("Redo"));
    QCOMPARE(saved(doc()), after);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
    // Two Undos too many. If they were counted in the history, the single Redo that follows would
    // not bring the plan's change back.
    doc()->execCommand(text("Undo"));
    doc()->execCommand(text("Undo"));
    QCOMPARE(saved(doc()), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(saved(doc()), after);
    doc()->execCommand(text("Redo"));
    QCOMPARE(saved(doc()), after);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
}

void TestEditPlan::insertInPlaceOfTheLastInsertedObject_data()
{
    QTest::addColumn<bool>("settled");
    // Decides whether the test waits between the two inserts, so the second is tried both at once
    // and after the page has settled.
    QTest::newRow("right after it") << false;
    QTest::newRow("once the page is idle") << true;
}

// A dialog confirmed twice inserts twice; the second object takes the place of the first,
// which the first insert left selected. Each Undo then takes back one insert: the first
// Undo brings the first object back, the second leaves the page as it was; Redo in turn.
void TestEditPlan::insertInPlaceOfTheLastInsertedObject()
{
    QFETCH(bool, settled);
    m_page->load(text("<html><body><p id=\"p\">uno <b>dos</b> tres</p></body></html>"));
    QVERIFY(doc()->placeCaret(byId(doc(), "p")));
    const QString before = saved(doc());
    // Returns the result instead of checking it here, because the test needs the handles of both
    // inserted elements.
    const auto insertNamed = [this](const char *name) {
        EditPlan plan(text("InsertSelectListbox"));
        plan.setMember(text("Name"), text(name));
        return doc()->apply(plan);
    };
    const Result<Element> first = insertNamed("primera");
    QVERIFY2(first, qPrintable(first.error()));
    const QString once = saved(doc());
    if (settled)
        PageFixture::settle(100);
    const Result<Element> second = insertNamed("segunda");
    QVERIFY2(second, qPrintable(second.error()));
    const QString twice = saved(doc());
    // Only the name is set by the plan; multiple comes with the listbox command. The list directly
    // after tres shows that the second took the first one's place.
    QVERIFY2(twice.contains(text("tres<select multiple=\"\" name=\"segunda\"></select></p>")),
             qPrintable(twice));
    QVERIFY2(!twice.contains(text("primera")), qPrintable(twice));
    QCOMPARE(doc()->controlSelection().value(), *second);

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), once);
    // The first object's handle has to work again after Undo, so the node that was replaced is the
    // one that comes back.
    QVERIFY(!doc()->memberText(*first, text("Name")).value().isEmpty());
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(saved(doc()), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(saved(doc()), once);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(saved(doc()), twice);
    verifyNothingOfOurs(doc()->outerHtml().value());
}

void TestEditPlan::changeKeepsTheTextAroundTheSelection_data()
{
    // An empty command means no edit is made before the plan. The others leave an engine edit
    // right at the selection, which splits the text around it.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("command");
    QTest::newRow("after a bold word") << text("<p>uno dos</p>") << text("uno") << text("Bold");
    QTest::newRow("before a space") << text("<p>uno dos</p>") << text("uno") << QString();
    QTest::newRow("after a space") << text("<p>uno dos</p>") << text("dos") << QString();
    QTest::newRow("before an object")
        << text("<p>uno <input id=\"box\"> dos</p>") << text("uno") << QString();
    QTest::newRow("last word") << text("<p>uno dos </p>") << text("dos") << text("Italic");
    QTest::newRow("before pictures and a link")
        << text("<p>uno<img src=\"a.png\"><img src=\"b.png\"><a href=\"#s\">enlace</a> dos</p>")
        << text("uno") << QString();
    QTest::newRow("inside a word") << text("<p>unodos</p>") << text("uno") << QString();
    QTest::newRow("inside a word, twice on the page")
        << text("<p>unodos</p><p>unodos</p>") << text("dos") << text("Bold");
}

// The page beside the selection keeps its text, spaces included, when a change is made
// elsewhere.
void TestEditPlan::changeKeepsTheTextAroundTheSelection()
{
    QFETCH(QString, body);
    QFETCH(QString, selected);
    QFETCH(QString, command);
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    selectText(doc(), selected);
    if (!command.isEmpty())
        QVERIFY(doc()->execCommand(command));
    // Taken after the command, so the Undo below must stop here and leave the Bold or Italic in
    // place.
    const QString before = m_page->bodyHtml();
    EditPlan plan;
    // The line goes last in the body, away from the selection, so the expected page is simply the
    // old markup with hr added at the end.
    plan.createChild(text("hr"), plan.existing(doc()->body().value()));
    QVERIFY(doc()->apply(plan));
    QCOMPARE(m_page->bodyHtml(), before + text("<hr>"));
    QCOMPARE(doc()->selectionText().value(), selected);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), before + text("<hr>"));
}

// The plan's values cross to the page as JSON text; each kind of value and every character
// that needs escaping arrives as it was written.
void TestEditPlan::valuesReachThePageExactly_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Mixes what can break on the way through JSON and script: quotes, backslashes, a closing
    // script tag, line breaks, control characters, the line separators U+2028 and U+2029, and an
    // emoji that takes two UTF-16 units.
    const QString awkward = text("\"comillas\" \\barra\\ </script> \n\r\t") + QChar(0x01) +
                            QChar(0x1F) + QChar(0x2028) + QChar(0x2029) + text(" ñ €") +
                            QString::fromUcs4(U"\U0001F600");
    // Control characters but tabs and line breaks are left out of what the user writes.
    QTest::newRow("awkward text") << QVariant(awkward) << pageText(awkward);
    QTest::newRow("empty text") << QVariant(QString()) << QString();
    QTest::newRow("whole number") << QVariant(-42) << text("-42");
    // 2 to the power 40 does not fit in 32 bits but is far below 2 to the power 53, up to which a
    // JavaScript number holds whole numbers exactly.
    QTest::newRow("large number") << QVariant(qint64(1) << 40) << text("1099511627776");
    QTest::newRow("fraction") << QVariant(1.5) << text("1.5");
    QTest::newRow("true") << QVariant(true) << text("true");
    // An invalid QVariant reads back as empty text, just like the empty string above, not as the
    // word null.
    QTest::newRow("no value") << QVariant() << QString();
    QTest::newRow("list") << QVariant(QStringList{text("a"), text("b")}) << text("a,b");
}

void TestEditPlan::valuesReachThePageExactly()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    m_page->load(text(PlanPage));
    QVERIFY(doc()->placeCaret(byId(doc(), "li1")));
    EditPlan plan;
    // The value is written to an attribute the page did not have and then read back as text, which
    // is why the numbers, the boolean and the list are expected as strings.
    plan.setMember(text("data-valor"), value, plan.existing(byId(doc(), "p")));
    const Result<Element> applied = doc()->apply(plan);
    QVERIFY2(applied, qPrintable(applied.error()));
    QCOMPARE(doc()->memberText(byId(doc(), "p"), text("data-valor")).value(), expected);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included after it,
// at the end.
ZARVELA_ENGINE_TEST_MAIN(TestEditPlan)
#include "tst_editplan.moc"
