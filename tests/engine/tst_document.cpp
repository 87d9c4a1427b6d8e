/*
 * Drives a live editable page through Document and compares the markup, selection, history and
 * answers that come back with what is expected. One PageFixture serves the whole run, so a test
 * that needs its own content loads it first, and design mode, which outlives a load, has to be on
 * again when a test ends. The usual path is to load markup, select through a text range or a
 * control selection, run a command, apply an EditPlan or write a member, and compare the body,
 * often again after Undo and Redo. Rows for the data-driven tests come from the method of the same
 * name ending in _data. The scripted address prompts answer in place of the dialogs a user would
 * see.
 */
#include "enginetest.h"
#include "testfiles.h"

#include "engine/addressprompt.h"
#include "engine/commandtable.h"
#include "engine/editplan.h"
#include "engine/pagetext.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Selects the first occurrence of `needle` in the body.
void selectText(Document *doc, const QString &needle)
{
    // QVERIFY leaves just the function it stands in. A needle that is missing is therefore
    // recorded as a failure here, but the calling test goes on with whatever was selected before,
    // and later failures in the same test may be no more than the result of this one.
    const Result<TextRange> range = doc->bodyTextRange();
    QVERIFY(range);
    // findText moves the range onto the match, although the handle is const here: the place of the
    // range is not kept in this object. Selecting the same handle afterwards therefore selects the
    // needle and no longer the whole body.
    QVERIFY(doc->findText(*range, needle).value());
    QVERIFY(doc->selectRange(*range));
}

// An id that is not on the page gives a null Element and no failure, as treeOperations checks. A
// mistyped id in a test thus shows up later, in the call that is handed the null element.
Element byId(Document *doc, const char *id)
{
    return doc->getElementById(text(id)).value();
}

// Answers the document's address questions as a user would, and remembers what it was offered.
struct ScriptedAddresses : AddressPrompt
{
    std::optional<QString> askLink(QWidget *, const QString &current) override
    {
        // The current address is noted before the answer goes back, so a test can check what was
        // offered even when the answer is a cancel.
        offered << current;
        return link;
    }
    std::optional<ImageAddress> askImage(QWidget *, const ImageAddress &current) override
    {
        // Each picture adds two entries, address first and alternative text second, and tests
        // compare the list in that order. The list grows with each question, so a test that asks
        // twice has to clear it in between.
        offered << current.address << current.alternativeText;
        offeredPicture = current;
        return image;
    }

    // An optional without a value is a cancelled dialog; one that holds an empty string is a
    // dialog accepted with an empty address. The document has to leave the page alone in both
    // cases, and linkAndImageAddressesAreAsked tries one of each.
    std::optional<QString> link;
    std::optional<ImageAddress> image;
    QStringList offered;
    // Holds the whole of the latest picture offered, for the fields the string list leaves out,
    // such as spacing and natural size. A further question overwrites it.
    ImageAddress offeredPicture;
};

// Fills in the two texts and leaves the rest of the look at its defaults, so a picture built this
// way asks for no width, height, border, alignment or spacing.
ImageAddress picture(const QString &address, const QString &alternativeText)
{
    ImageAddress image;
    image.address = address;
    image.alternativeText = alternativeText;
    return image;
}

// The field of ImageAddress a test row names, as the markup names its attribute.
QString *pictureField(ImageAddress &image, const QString &attribute)
{
    // Maps the attribute name to a pointer to member, so that one test row can name any field as
    // plain text. A new field of the dialog needs an entry here before a row can name it.
    const QHash<QString, QString ImageAddress::*> fields{
        {text("src"), &ImageAddress::address},
        {text("alt"), &ImageAddress::alternativeText},
        {text("width"), &ImageAddress::width},
        {text("height"), &ImageAddress::height},
        {text("border"), &ImageAddress::border},
        {text("align"), &ImageAddress::align},
        {text("hspace"), &ImageAddress::horizontalSpace},
        {text("vspace"), &ImageAddress::verticalSpace}};
    // The result points into the caller's picture and is good for as long as that picture lives.
    // The name has to be one of the keys above: for another one the hash gives back a null pointer
    // to member, which must not be applied to an object.
    return &(image.*fields.value(attribute));
}

// Gives the picture it is offered back with one attribute changed, as a user who changes one
// field of the dialog; with no attribute, untouched.
struct EchoedPicture : ScriptedAddresses
{
    // Replaces the scripted answer of the base class altogether: neither the picture preset there
    // nor its list of offers is used, so a test with this prompt learns the outcome from the page
    // alone.
    std::optional<ImageAddress> askImage(QWidget *, const ImageAddress &current) override
    {
        // Starting from a copy of the offer matters: the other fields go back exactly as they
        // came, so any difference the document finds comes from the one field set below. With
        // width set to 60, for instance, the height of 120 by 40 still returns as 40.
        ImageAddress wanted = current;
        if (!attribute.isEmpty())
            *pictureField(wanted, attribute) = value;
        return wanted;
    }

    QString attribute;
    QString value;
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared here, after initTestCase.
// A slot ending in _data is not a test of its own but fills the table for the slot with the same
// name, which then runs once for each row. A test that is defined below but not declared among
// these slots does not run.
class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlCharactersNeverReachThePage_data();
    void controlCharactersNeverReachThePage();
    void designModeReadsBack();
    void answerMeantForTheDocumentBeforeIsIgnored();
    void longSelectionKeepsCallsQuick();
    void nativeCommands_data();
    void nativeCommands();
    void ourInserts_data();
    void ourInserts();
    void everyInsertCommandMakesWhatTheTableSays();
    void insertReplacesControlSelectedObject_data();
    void insertReplacesControlSelectedObject();
    void undoRemovesWholeDialogInsertion();
    void refusedMemberIsReportedFailure_data();
    void refusedMemberIsReportedFailure();
    void optionCountIsBounded_data();
    void optionCountIsBounded();
    void serializedPageHoldsWrittenMembersOnly();
    void bookmarks();
    void bookmarksAreOneUndoStep();
    void absolutePosition();
    void formatBlock_data();
    void formatBlock();
    void formatBlockOfNothingNewIsNoStep();
    void caretPlaceNamesBlockAndPath();
    void selectElement();
    void removeTag();
    void documentMembers();
    void treeOperations();
    void staleHandleFails();
    void findText_data();
    void findText();
    void findTextSeesTheTextAsShown_data();
    void findTextSeesTheTextAsShown();
    void findNextVisitsEachShownMatchOnce();
    void rangeTextWrite();
    void linkAndImageAddressesAreAsked();
    void addressCommandsWithoutPromptFail();
    void pictureChangesOnlyWhatChanged_data();
    void pictureChangesOnlyWhatChanged();
    void newPictureTakesItsLook();
    void unknownCommandFails();
    void modifiedFollowsChanges();
    void designModeOutlivesNavigation();
    void markupRoundTripKeepsTheHead();
    void sourceEditIsOneUndoStep();
    void sourceEditsKeepTheLastPagesForUndo();
    void sourceEditOfAnyBodyUndoesExactly_data();
    void sourceEditOfAnyBodyUndoesExactly();
    void sourceTextCrossesWhole_data();
    void sourceTextCrossesWhole();
    void textCrossesUnitForUnit_data();
    void textCrossesUnitForUnit();
    void replaceAll_data();
    void replaceAll();
    void replaceAllSeesTheTextAsShown_data();
    void replaceAllSeesTheTextAsShown();
    void replaceAllInsideARange_data();
    void replaceAllInsideARange();
    void replaceAllOfEveryText_data();
    void replaceAllOfEveryText();
    void replaceAllKeepsItsPlaceAmongOtherEdits_data();
    void replaceAllKeepsItsPlaceAmongOtherEdits();
    void answersWithoutWaiting();
    void noAnswerAfterTheDocumentIsGone();
    void answerMayAskThePageAgain();

private:
    // Made in initTestCase and kept until the test object goes. What a test sets on the view stays
    // set for the next one, which is why design mode is turned back on and the address prompt is
    // taken away again by the tests that change them.
    std::unique_ptr<PageFixture> m_page;
    Document *doc() const { return m_page->doc(); }
};

void TestDocument::initTestCase()
{
    m_page = std::make_unique<PageFixture>();
}

// Starts from design mode being on already, so tests that run earlier must not leave it off. The
// mode is accepted in any letter case but reads back in one spelling: "off" goes in and "Off"
// comes out. A word that is neither on nor off is refused.
void TestDocument::designModeReadsBack()
{
    QCOMPARE(doc()->designMode(), text("On"));
    QVERIFY(doc()->setDesignMode(text("off")));
    QCOMPARE(doc()->designMode(), text("Off"));
    QVERIFY(!doc()->setDesignMode(text("maybe")));
    QVERIFY(doc()->setDesignMode(text("On")));
    QCOMPARE(doc()->designMode(), text("On"));
}

// Every answer carries what the commands can do, the removal of an anchor among it: a whole
// long page selected must not make each call seek an anchor through it for seconds (the
// fixture fails a call reported slow).
void TestDocument::longSelectionKeepsCallsQuick()
{
    // One paragraph is 27 characters with its line break, so 40000 of them make a body of
    // 1,080,000 characters with 40000 bold elements in it. That is enough for a walk through the
    // selection on each call to show as a slow call.
    const QString paragraphs = text("<p>uno <b>dos</b> tres</p>\n").repeated(40000);
    m_page->load(text("<html><body>%1</body></html>").arg(paragraphs));
    QVERIFY(doc()->execCommand(text("SelectAll")));
    // The command state comes in after the call has returned, so this waits until it says that
    // something can be copied. From then on the selection of the whole page is in force, and the
    // calls below are made under the load the test is about.
    QTRY_VERIFY(doc()->commandState().copy);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(doc()->designMode(), text("On"));
}

void TestDocument::answerMeantForTheDocumentBeforeIsIgnored()
{
    // After a reload the program's answer to a call of the document before comes to this one.
    QTest::failOnWarning(QRegularExpression(text("TypeError")));
    // Hands the page's web channel a response whose id belongs to no call this document has made.
    // A lookup that took the callback for granted would raise a TypeError in the page, and the
    // warning filter above turns that into a failure. The closing "true" gives the script a value,
    // so the next check also shows that it ran to its end.
    const QVariant delivered = evaluateInPage(
        m_page->view.get(),
        text("qt.webChannelTransport.onmessage({data: JSON.stringify({type: 10, id: 99999, "
             "data: null})}); true"));
    QCOMPARE(delivered, QVariant(true));
    // The stray response must not have broken the channel either: a command and a read go through
    // it as before.
    QVERIFY(doc()->execCommand(text("Bold")));
    QCOMPARE(doc()->designMode(), text("On"));
}

// The expected text is a fragment that the body has to contain, not the whole body. Rows can
// therefore name just the element or style that the command is answerable for and leave out
// whatever else the engine writes around it.
void TestDocument::nativeCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Bold") << text("Bold") << QVariant() << text("<b>Hola</b>");
    QTest::newRow("italic, any case") << text("iTaLiC") << QVariant() << text("<i>Hola</i>");
    QTest::newRow("Underline") << text("Underline") << QVariant() << text("<u>Hola</u>");
    QTest::newRow("Strikethrough")
        << text("Strikethrough") << QVariant() << text("<strike>Hola</strike>");
    QTest::newRow("Subscript") << text("Subscript") << QVariant() << text("<sub>Hola</sub>");
    QTest::newRow("Superscript") << text("Superscript") << QVariant() << text("<sup>Hola</sup>");
    // The colour is a number with blue in the highest of its three bytes and red in the lowest.
    // 0x0000FF has its lowest byte full, so it is pure red and the page gets #ff0000; read the
    // other way round it would come out blue.
    QTest::newRow("ForeColor takes BBGGRR")
        << text("ForeColor") << QVariant(0x0000FF) << text("<font color=\"#ff0000\">Hola</font>");
    // The same byte order seen from the other end: in 0xFF0000 the highest byte is full, which
    // makes it pure blue, rgb(0, 0, 255).
    QTest::newRow("BackColor") << text("BackColor") << QVariant(0xFF0000)
                               << text("background-color: rgb(0, 0, 255);");
    QTest::newRow("FontSize") << text("FontSize") << QVariant(5)
                              << text("<font size=\"5\">Hola</font>");
    QTest::newRow("FontName") << text("FontName") << QVariant(text("Arial"))
                              << text("<font face=\"Arial\">Hola</font>");
    QTest::newRow("JustifyCenter")
        << text("JustifyCenter") << QVariant() << text("text-align: center;");
    QTest::newRow("JustifyRight") << text("JustifyRight") << QVariant()
                                  << text("text-align: right;");
    QTest::newRow("InsertOrderedList")
        << text("InsertOrderedList") << QVariant() << text("<ol><li>");
    QTest::newRow("InsertUnorderedList")
        << text("InsertUnorderedList") << QVariant() << text("<ul><li>");
    // The fragment stops before the end of the tag, so attributes the engine may put on the
    // quotation do not matter.
    QTest::newRow("Indent") << text("Indent") << QVariant() << text("<blockquote");
    QTest::newRow("InsertHorizontalRule")
        << text("InsertHorizontalRule") << QVariant() << text("<hr>");
    // With an address given as the value and the interface switched off, the link is made without
    // a prompt. No prompt is set in this test, and addressCommandsWithoutPromptFail shows that the
    // same command asking for its interface would fail.
    QTest::newRow("CreateLink without dialog")
        << text("CreateLink") << QVariant(text("http://a.example/"))
        << text("<a href=\"http://a.example/\">Hola</a>");
    QTest::newRow("InsertImage without dialog")
        << text("InsertImage") << QVariant(text("pic.gif")) << text("<img src=\"pic.gif\">");
}

void TestDocument::nativeCommands()
{
    QFETCH(QString, command);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    m_page->load(text("<html><body><p>Hola mundo</p></body></html>"));
    selectText(doc(), text("Hola"));
    // The second argument says whether the command may show its interface. It is false here, so
    // everything the command needs comes from the value, which is an empty QVariant for commands
    // that take none.
    const Result<Element> result = doc()->execCommand(command, false, value);
    QVERIFY2(result, qPrintable(result.error()));
    const QString html = m_page->bodyHtml();
    QVERIFY2(html.contains(expected), qPrintable(html));
}

// The type column holds what the element's type property answers, not an attribute in the markup.
// A button without the attribute answers "submit", a select "select-one" or "select-multiple"
// depending on whether it takes several choices, and a text area or a fieldset its own name.
void TestDocument::ourInserts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("type");
    QTest::newRow("button") << text("InsertButton") << text("BUTTON") << text("submit");
    QTest::newRow("submit") << text("InsertInputSubmit") << text("INPUT") << text("submit");
    QTest::newRow("reset") << text("InsertInputReset") << text("INPUT") << text("reset");
    QTest::newRow("file") << text("InsertInputFileUpload") << text("INPUT") << text("file");
    QTest::newRow("checkbox") << text("InsertInputCheckbox") << text("INPUT") << text("checkbox");
    QTest::newRow("radio") << text("InsertInputRadio") << text("INPUT") << text("radio");
    QTest::newRow("dropdown") << text("InsertSelectDropdown") << text("SELECT")
                              << text("select-one");
    QTest::newRow("listbox") << text("InsertSelectListbox") << text("SELECT")
                             << text("select-multiple");
    QTest::newRow("text") << text("InsertInputText") << text("INPUT") << text("text");
    QTest::newRow("password") << text("InsertInputPassword") << text("INPUT") << text("password");
    QTest::newRow("textarea") << text("InsertTextArea") << text("TEXTAREA") << text("textarea");
    QTest::newRow("hidden") << text("InsertInputHidden") << text("INPUT") << text("hidden");
    QTest::newRow("image") << text("InsertInputImage") << text("INPUT") << text("image");
    // An iframe and a marquee have no type of this sort. Reading it is expected to succeed and
    // give empty text, not to fail as an unknown member does.
    QTest::newRow("iframe") << text("InsertIFrame") << text("IFRAME") << QString();
    QTest::newRow("marquee") << text("InsertMarquee") << text("MARQUEE") << QString();
    QTest::newRow("fieldset, lower case")
        << text("insertfieldset") << text("FIELDSET") << text("fieldset");
}

void TestDocument::ourInserts()
{
    QFETCH(QString, command);
    QFETCH(QString, tagName);
    QFETCH(QString, type);
    m_page->load(text("<html><body><p>Hola mundo</p></body></html>"));
    selectText(doc(), text("mundo"));

    // The new element must be known to a control-select handler before the command returns.
    Element announced;
    QString sourceDuringEvent;
    // The handler runs while execCommand is still at work and calls back into the document for the
    // source of the event, so the element has to be registered by then. It keeps references to the
    // locals above, which is why the connection is cut right after the command.
    const auto connection = connect(doc(), &Document::controlSelect, this, [&](const Element &e) {
        announced = e;
        sourceDuringEvent = doc()->eventSourceElement().value().id();
    });
    // For the insert commands the value becomes the id of the new element, as the check of "id"
    // below shows.
    const Result<Element> inserted = doc()->execCommand(command, false, QVariant(text("nuevo")));
    disconnect(connection);

    QVERIFY2(inserted, qPrintable(inserted.error()));
    QVERIFY(!inserted->isNull());
    QCOMPARE(announced, *inserted);
    QCOMPARE(sourceDuringEvent, inserted->id());
    QVERIFY(!doc()->eventSourceElement()); // no event in progress any more
    QCOMPARE(doc()->memberText(*inserted, text("tagName")).value(), tagName);
    // Member names are taken without regard to letter case: "Type" here and "type" in
    // everyInsertCommandMakesWhatTheTableSays read the same property.
    QCOMPARE(doc()->memberText(*inserted, text("Type")).value(), type);
    QCOMPARE(doc()->memberText(*inserted, text("id")).value(), text("nuevo"));
    QCOMPARE(doc()->controlSelection().value(), *inserted);
    // The selected text was replaced.
    QVERIFY(!m_page->bodyHtml().contains(text("mundo")));
}

// Two of the objects have content of their own. Replacing one has to remove its text and children
// along with it, and Undo has to bring them all back.
void TestDocument::insertReplacesControlSelectedObject_data()
{
    QTest::addColumn<QString>("old");
    QTest::newRow("input") << text("<input type=\"text\" id=\"old\" value=\"x\">");
    QTest::newRow("marquee with text") << text("<marquee id=\"old\">Noticias</marquee>");
    QTest::newRow("fieldset with legend")
        << text("<fieldset id=\"old\"><legend>Datos</legend>texto</fieldset>");
}

void TestDocument::insertReplacesControlSelectedObject()
{
    QFETCH(QString, old);
    m_page->load(text("<html><body><div>a") + old + text("b</div></body></html>"));
    // Undo is compared with the body as the page itself writes it, read before the edit, so the
    // row's markup does not have to match the page's spelling of it.
    const QString before = m_page->bodyHtml();
    QVERIFY(doc()->selectControl(byId(doc(), "old")));
    // Without a value the button gets no id, hence the bare element expected below. The letters a
    // and b on both sides show that the new object lands exactly where the old one stood and that
    // nothing beside it is touched.
    const Result<Element> button = doc()->execCommand(text("InsertButton"));
    QVERIFY(button);
    QCOMPARE(m_page->bodyHtml(), text("<div>a<button></button>b</div>"));
    QCOMPARE(doc()->controlSelection().value(), *button);
    // Undo brings the replaced object back whole; Redo replaces it again.
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), text("<div>a<button></button>b</div>"));
}

// A property dialog inserts and writes many members and children; Undo must take all of it
// away at once and Redo must bring it back whole.
void TestDocument::undoRemovesWholeDialogInsertion()
{
    m_page->load(text("<html><body><p>uno dos</p></body></html>"));
    const QString original = m_page->bodyHtml();
    selectText(doc(), text("dos"));
    // The plan collects the insertion and all writes first and reaches the page in one go with
    // apply. That is what lets the whole dialog count as a single step; the same writes made one
    // by one with setMember would be separate calls.
    EditPlan plan(text("InsertSelectListbox"));
    plan.setMember(text("Name"), text("lista"));
    plan.setMember(text("TabIndex"), text("3"));
    plan.setMember(text("disabled"), true);
    // createChild answers with a number that stands for the child within this plan, since no
    // element exists yet. Passing it as the last argument of setMember writes to that child;
    // leaving it out writes to the inserted select itself.
    const int first = plan.createChild(text("option"));
    plan.setMember(text("innerText"), text("Primera"), first);
    plan.setMember(text("Value"), text("1"), first);
    const int second = plan.createChild(text("option"));
    plan.setMember(text("innerText"), text("Segunda"), second);
    plan.setMember(text("selected"), true, second);
    const Result<Element> select = doc()->apply(plan);
    QVERIFY2(select, qPrintable(select.error()));
    const QString inserted = m_page->bodyHtml();
    // The selected "dos" is gone, and the space before it is now a no-break space, which still
    // shows beside the new object. The attributes follow the order in which the plan set them,
    // after the one the command gives, and true for a boolean member becomes an attribute with an
    // empty value.
    QCOMPARE(inserted,
             text("<p>uno&nbsp;<select multiple=\"\" name=\"lista\" tabindex=\"3\" disabled=\"\">"
                  "<option value=\"1\">Primera</option>"
                  "<option selected=\"\">Segunda</option></select></p>"));

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), original);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), inserted);
    // A second Undo after the Redo shows that the step made again is as complete as the first one
    // and does not leave an option or an attribute behind.
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), original);
}

// Each row is a value its member cannot take: letters or a fraction where a whole number belongs,
// a word that is no boolean, a word that is no border width. The last one is a name with a space
// in it, which cannot be an attribute name.
void TestDocument::refusedMemberIsReportedFailure_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text for a tab order") << text("TabIndex") << QVariant(text("abc"));
    QTest::newRow("fraction for a spacing") << text("hspace") << QVariant(1.5);
    QTest::newRow("text for a boolean") << text("disabled") << QVariant(text("a veces"));
    QTest::newRow("not a border width") << text("Style.BorderWidth") << QVariant(text("grueso"));
    QTest::newRow("no such member") << text("on click") << QVariant(text("x"));
}

void TestDocument::refusedMemberIsReportedFailure()
{
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    m_page->load(text("<html><body><p>Hola <input id=\"box\"></p></body></html>"));
    const QString before = m_page->bodyHtml();

    // Written to a live element, and as part of an insertion: both refuse, nothing changes.
    const Status live = doc()->setMember(byId(doc(), "box"), member, value);
    QVERIFY(!live);
    QVERIFY(!live.error().isEmpty());
    // An acceptable member goes into the plan before the refused one. By the time the refusal
    // comes, the insertion is under way or about to be, and the body must still end up as it was,
    // without a half-filled input left behind.
    EditPlan plan(text("InsertInputText"));
    plan.setMember(text("Name"), text("n"));
    plan.setMember(member, value);
    const Result<Element> inserted = doc()->apply(plan);
    QVERIFY(!inserted);
    QVERIFY(!inserted.error().isEmpty());
    QCOMPARE(m_page->bodyHtml(), before);
}

// A select's length of -1 kept the page's script taking away options for ever.
void TestDocument::optionCountIsBounded_data()
{
    QTest::addColumn<QVariant>("count");
    // One column carries two facts: whether the write succeeds, and how many of the three options
    // remain. A value of 0 or more means success with that many left.
    QTest::addColumn<int>("left"); // -1: refused, the three options stay
    QTest::newRow("minus one") << QVariant(-1) << -1;
    // The number is -1099511627776, beyond 32 bits. Cut to its low 32 bits it would be 0, a valid
    // length that empties the list, so the range has to be checked before the value is narrowed.
    QTest::newRow("very negative") << QVariant(-(qint64(1) << 40)) << -1;
    QTest::newRow("negative text") << QVariant(text("-5")) << -1;
    QTest::newRow("letters") << QVariant(text("tres")) << -1;
    QTest::newRow("not a number") << QVariant(qQNaN()) << -1;
    QTest::newRow("infinite") << QVariant(qInf()) << -1;
    QTest::newRow("empty") << QVariant(QString()) << -1;
    QTest::newRow("fraction") << QVariant(1.5) << -1;
    // More than 64 bits can hold, yet not refused: a length above the present one adds no options,
    // so the three stay. A count of 7 behaves the same. Writing the length can shorten the list
    // but does not lengthen it.
    QTest::newRow("huge") << QVariant(text("99999999999999999999")) << 3;
    QTest::newRow("more than there are") << QVariant(7) << 3;
    QTest::newRow("one") << QVariant(text("1")) << 1;
    QTest::newRow("none") << QVariant(0) << 0;
}

void TestDocument::optionCountIsBounded()
{
    QFETCH(QVariant, count);
    QFETCH(int, left);
    const QString page = text("<html><body><select id=\"s\"><option>a</option><option>b</option>"
                              "<option>c</option></select></body></html>");
    // Looks the select up anew each time, because each round loads the page again and a handle
    // from the page before would no longer be valid.
    const auto options = [this] {
        return doc()->member(byId(doc(), "s"), text("length")).value().toInt();
    };
    // The same write goes once straight to the element and once through a plan. Both ways must
    // agree on what is refused and on how many options are left.
    for (const bool throughPlan : {false, true}) {
        m_page->load(page);
        Status written;
        if (throughPlan) {
            // A plan made without a command inserts nothing; existing() gives the number under
            // which an element already on the page is written to.
            EditPlan plan;
            plan.setMember(text("length"), count, plan.existing(byId(doc(), "s")));
            // Reduces the result with its element to success or error, so that both ways can be
            // checked by the same lines below.
            written = Status::from(doc()->apply(plan));
        } else {
            written = doc()->setMember(byId(doc(), "s"), text("length"), count);
        }
        QCOMPARE(written.ok(), left >= 0);
        QVERIFY(written || !written.error().isEmpty());
        QCOMPARE(options(), left >= 0 ? left : 3);
    }
    // An option put at a place past the end, or at a negative one, goes last.
    for (const int index : {-7, 3, 1 << 30}) {
        const Element option = doc()->createElement(text("option")).value();
        QVERIFY(doc()->addOption(byId(doc(), "s"), option, index));
    }
}

// Fills a page through plans and checks that the markup handed out for saving holds what was
// written and none of the marks the engine keeps in the page for itself.
void TestDocument::serializedPageHoldsWrittenMembersOnly()
{
    m_page->load(text("<html><body><p>Hola</p></body></html>"));
    const Element body = doc()->body().value();
    QVERIFY(doc()->placeCaret(body));
    const auto insert = [this, body](const char *command,
                                     const QList<QPair<const char *, QVariant>> &members) {
        // Each insertion leaves the new object control-selected, and an insert command replaces a
        // control-selected object. Without putting the caret back in the body, the second
        // insertion would take the place of the first.
        QVERIFY(doc()->placeCaret(body));
        EditPlan plan(text(command));
        for (const auto &member : members)
            plan.setMember(text(member.first), member.second);
        const Result<Element> element = doc()->apply(plan);
        QVERIFY2(element, qPrintable(element.error()));
    };
    // The value holds quotes and a tag. The check below reads just as far as the second quote and
    // the space after it, so it demands that quotes are escaped and leaves open how the tag's
    // brackets are written.
    insert("InsertInputText", {{"Name", text("nombre")}, {"Value", text("Ana \"la\" <b>")}});
    insert("InsertInputCheckbox", {{"Checked", true}});
    // A text area has no value attribute, so its value has to appear as its content in the markup,
    // with the line break kept as it is.
    insert("InsertTextArea", {{"Value", text("línea 1\nlínea 2")}});
    insert("InsertMarquee", {{"innerText", text("Noticias")}, {"scrollDelay", 60}});
    insert("InsertFieldset", {{"Style.BorderColor", text("#FF0000")}});

    const SerializedPage page = doc()->serialize().value();
    QVERIFY2(page.html.contains(text("value=\"Ana &quot;la&quot; ")), qPrintable(page.html));
    QVERIFY(page.html.contains(text("<input type=\"checkbox\" checked=\"\">")));
    QVERIFY(page.html.contains(text("<textarea>línea 1\nlínea 2</textarea>")));
    QVERIFY(page.html.contains(text("<marquee scrolldelay=\"60\">Noticias</marquee>")));
    QVERIFY(
        page.html.contains(text("<fieldset style=\"border-color: rgb(255, 0, 0);\"></fieldset>")));
    // The fieldset is control-selected now: neither its outline nor our placeholders show.
    QVERIFY(!doc()->controlSelection().value().isNull());
    QVERIFY2(!page.html.contains(text("data-zv")), qPrintable(page.html));
    QVERIFY(!page.html.contains(text("outline")));
    QVERIFY(!page.html.contains(text("<img")));
    // outerHtml and serialize have to agree to the letter. The list of images must be empty as
    // well, so the placeholders stay hidden from a program that counts pictures, not just from the
    // markup.
    QCOMPARE(doc()->outerHtml().value(), page.html);
    QCOMPARE(doc()->images().value().size(), 0);
}

// Making a bookmark wraps the selected text in a named anchor, and removing it unwraps the text
// again. An empty name counts as nothing to do: the command succeeds and the body stays as it was.
void TestDocument::bookmarks()
{
    m_page->load(text("<html><body><p>Hola mundo</p></body></html>"));
    selectText(doc(), text("mundo"));
    QVERIFY(doc()->execCommand(text("CreateBookmark"), true, QString()));
    QCOMPARE(m_page->bodyHtml(), text("<p>Hola mundo</p>"));

    QVERIFY(doc()->execCommand(text("CreateBookmark"), true, text("fin")));
    QCOMPARE(m_page->bodyHtml(), text("<p>Hola <a name=\"fin\">mundo</a></p>"));
    QCOMPARE(doc()->anchors().value().size(), 1);

    // Works on the selection the bookmark command left behind, so the anchored text must still be
    // selected after CreateBookmark.
    QVERIFY(doc()->execCommand(text("UnBookmark")));
    QCOMPARE(m_page->bodyHtml(), text("<p>Hola mundo</p>"));

    // At a caret the anchor is empty and marks the place.
    m_page->load(text("<html><body><p id=\"p\">Hola</p></body></html>"));
    // placeCaret puts the caret at the end of the element's content, which is why the empty anchor
    // comes after "Hola" and not before it.
    QVERIFY(doc()->placeCaret(byId(doc(), "p")));
    QVERIFY(doc()->execCommand(text("CreateBookmark"), true, text("inicio")));
    QCOMPARE(m_page->bodyHtml(), text("<p id=\"p\">Hola<a name=\"inicio\"></a></p>"));
}

// "Ancla" and "Eliminar Ancla/Hipervinculo" are changes of the page like any other: one Undo
// takes each back and Redo makes it again.
// The caret goes into the first occurrence of `needle`; an empty needle selects the body.
void placeSelection(Document *doc, const QString &needle)
{
    // Without a needle the range is never narrowed and the whole body is selected. With one, the
    // range is collapsed to its end, so the caret stands right behind the match: for "mundo" in
    // "Hola mundo!" it lies between the "o" and the exclamation mark. As in selectText, a failed
    // check leaves this function but not the test.
    const Result<TextRange> range = doc->bodyTextRange();
    QVERIFY(range);
    if (!needle.isEmpty()) {
        QVERIFY(doc->findText(*range, needle).value());
        QVERIFY(doc->collapse(*range, false));
    }
    QVERIFY(doc->selectRange(*range));
}

// Each block the selection takes in becomes the kind asked for, keeping its attributes and
// content; the block inside a list item, a cell or a division changes, never the holder.
void TestDocument::formatBlock_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("caretIn");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraph keeps attributes and content")
        << text("<p id=\"a\" class=\"c\" style=\"color: red;\">Hola <b>mundo</b></p><p>otro</p>")
        << text("mundo") << text("h1")
        << text("<h1 id=\"a\" class=\"c\" style=\"color: red;\">Hola <b>mundo</b></h1>"
                "<p>otro</p>");
    // An empty caret text selects the whole body. The paragraph and the h4 change their kind,
    // while the division and the list item keep theirs and get a new h3 inside. Only the loose
    // "dos" of the division goes into its h3, because the list after it is a block. The tag is
    // given as "H3" and written in lower case.
    QTest::newRow("every block of the selection")
        << text("<p>uno</p><div>dos<ul><li>tres</li></ul></div><h4 title=\"t\">cuatro</h4>")
        << QString() << text("H3")
        << text("<h3>uno</h3><div><h3>dos</h3><ul><li><h3>tres</h3></li></ul></div>"
                "<h3 title=\"t\">cuatro</h3>");
    QTest::newRow("list item keeps its list")
        << text("<ul><li>uno</li><li class=\"x\">dos <i>y</i> más</li></ul>") << text("dos")
        << text("h2")
        << text("<ul><li>uno</li><li class=\"x\"><h2>dos <i>y</i> más</h2></li></ul>");
    QTest::newRow("table cell keeps its table")
        << text("<table><tbody><tr><td>celda</td><td>otra</td></tr></tbody></table>")
        << text("celda") << text("pre")
        << text("<table><tbody><tr><td><pre>celda</pre></td><td>otra</td></tr></tbody></table>");
    QTest::newRow("paragraph in a cell")
        << text("<table><tbody><tr><td><p class=\"x\">a</p></td></tr></tbody></table>") << text("a")
        << text("address")
        << text("<table><tbody><tr><td><address class=\"x\">a</address></td></tr></tbody>"
                "</table>");
    QTest::newRow("quotation to paragraph")
        << text("<blockquote dir=\"rtl\">cita</blockquote>") << text("cita") << text("p")
        << text("<p dir=\"rtl\">cita</p>");
    QTest::newRow("paragraph to quotation")
        << text("<p>cita</p>") << text("cita") << text("blockquote")
        << text("<blockquote>cita</blockquote>");
    // Text directly in the body has no block to change, so a run of it is wrapped. The run takes
    // in inline elements and the line break and ends where the paragraph begins.
    QTest::newRow("loose text of the body, up to the next block")
        << text("texto <i>suelto</i><br>más<p>otro</p>") << text("suelto") << text("h6")
        << text("<h6>texto <i>suelto</i><br>más</h6><p>otro</p>");
}

void TestDocument::formatBlock()
{
    QFETCH(QString, body);
    QFETCH(QString, caretIn);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    placeSelection(doc(), caretIn);
    QVERIFY(doc()->execCommand(text("FormatBlock"), false, tag));
    QCOMPARE(m_page->bodyHtml(), expected);
    QVERIFY(!doc()->serialize().value().html.contains(text("data-zv")));
    QVERIFY(doc()->isModified().value());
    QVERIFY(doc()->execCommand(text("Undo")));
    // Undo is compared with the row's own text, so each row has to be written just as the page
    // writes its markup: lower-case tags, quoted attributes, the tbody spelled out.
    QCOMPARE(m_page->bodyHtml(), body);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), expected);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), body);
}

// A block already of the kind, or a kind that is no paragraph format, changes nothing: no
// step in the history, no change of the page.
void TestDocument::formatBlockOfNothingNewIsNoStep()
{
    const QString body = text("<h1>uno</h1><p>dos</p>");
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    selectText(doc(), text("dos"));
    // This step is a probe for the history. The single Undo at the end has to take back the bold;
    // had one of the FormatBlock calls in between left a step of its own, Undo would remove that
    // one and the bold would still be there.
    QVERIFY(doc()->execCommand(text("Bold")));
    placeSelection(doc(), text("uno"));
    QVERIFY(doc()->execCommand(text("FormatBlock"), false, text("h1")));
    // A tag outside the paragraph formats, an empty one, and one that carries an attribute are all
    // refused with a message. The last shows that the tag is checked as a whole name and not put
    // into markup as it comes.
    for (const char *refused : {"script", "div", "", "p onclick=x"}) {
        const Result<Element> result =
            doc()->execCommand(text("FormatBlock"), false, text(refused));
        QVERIFY2(!result, refused);
        QVERIFY(!result.error().isEmpty());
    }
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), body);
}

// The caret's block kind and its elements from the body down, whatever selected it last;
// the markers of our history never among them.
void TestDocument::caretPlaceNamesBlockAndPath()
{
    // The two lists of the place run in parallel from the body down to the innermost element, so
    // the same index means the same element in both. Tags are in lower case here, while the
    // tagName member answers in upper case.
    m_page->load(text("<html><body><table><tbody><tr><td><p>a <b>negrita</b></p></td></tr>"
                      "</tbody></table><div>suelto</div></body></html>"));
    placeSelection(doc(), text("negrita"));
    Result<CaretPlace> place = doc()->caretPlace();
    QVERIFY(place);
    QCOMPARE(place->block, text("p"));
    QCOMPARE(place->tags, QStringList({text("body"), text("table"), text("tbody"), text("tr"),
                                       text("td"), text("p"), text("b")}));
    QCOMPARE(place->path.size(), place->tags.size());
    QCOMPARE(place->path.first(), doc()->body().value());
    QCOMPARE(doc()->memberText(place->path.last(), text("tagName")).value(), text("B"));

    QVERIFY(doc()->execCommand(text("FormatBlock"), false, text("h2")));
    place = doc()->caretPlace();
    QCOMPARE(place->block, text("h2"));
    // Counting from the body at 0, table, tbody, row and cell take 1 to 4, so index 5 is the
    // paragraph that has just become an h2.
    QCOMPARE(place->tags.at(5), text("h2"));
    // The history keeps its place in the page with an img element, so a marker that slipped into
    // the path would show up as this tag.
    QVERIFY(!place->tags.contains(text("img")));

    placeSelection(doc(), text("suelto"));
    bool answered = false;
    // The variant with a callback returns at once and answers from the event loop. The lambda
    // refers to a local, which the wait below keeps alive until the answer has come.
    doc()->caretPlace([&](const Result<CaretPlace> &later) {
        QVERIFY(later);
        // A division is not one of the paragraph formats, so the block is empty although the caret
        // does stand inside a block element.
        QCOMPARE(later->block, QString());
        QCOMPARE(later->tags, QStringList({text("body"), text("div")}));
        answered = true;
    });
    QTRY_VERIFY(answered);
}

void TestDocument::selectElement()
{
    m_page->load(text("<html><body><p>Hola <b id=\"b\">mundo</b> <img id=\"i\" src=\"x.png\">"
                      "</p></body></html>"));
    // What selecting an element means depends on its kind: one that holds text gets its text
    // selected, an image becomes the control selection. In both cases the element is the last one
    // in the caret's path.
    QVERIFY(doc()->selectElement(byId(doc(), "b")));
    QCOMPARE(doc()->selectionText().value(), text("mundo"));
    QCOMPARE(doc()->caretPlace()->tags.last(), text("b"));
    QVERIFY(doc()->selectElement(byId(doc(), "i")));
    QCOMPARE(doc()->controlSelection().value(), byId(doc(), "i"));
    QCOMPARE(doc()->caretPlace()->tags.last(), text("img"));
    // A handle with an id the page never gave out is refused, so a caller learns that nothing was
    // selected.
    QVERIFY(!doc()->selectElement(Element(text("nada"))));
}

// The element goes and its content stays where it stood, as one step of the history; the
// body stays.
void TestDocument::removeTag()
{
    const QString body = text("<p class=\"x\">Hola <b id=\"b\">mu<i>n</i>do</b>!</p>");
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    // The caret stands inside the element that is about to go, so the removal has to work with the
    // selection's own surroundings changing under it.
    placeSelection(doc(), text("mu"));
    QVERIFY(doc()->removeTag(byId(doc(), "b")));
    const QString removed = text("<p class=\"x\">Hola mu<i>n</i>do!</p>");
    QCOMPARE(m_page->bodyHtml(), removed);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), body);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), removed);
    QVERIFY(doc()->execCommand(text("Undo")));

    const Result<ElementList> paragraphs = doc()->tags(text("p"));
    // The second part removes a paragraph while it is itself selected. Its class goes with the
    // tag, and its content becomes loose text of the body with the inner elements untouched.
    QVERIFY(doc()->selectElement(paragraphs->first()));
    QVERIFY(doc()->removeTag(paragraphs->first()));
    QCOMPARE(m_page->bodyHtml(), text("Hola <b id=\"b\">mu<i>n</i>do</b>!"));
    QVERIFY(!doc()->serialize().value().html.contains(text("data-zv")));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), body);
    // Refusing the body must leave no step behind either; the markup is compared once more after
    // the refusal.
    QVERIFY(!doc()->removeTag(doc()->body().value()));
    QCOMPARE(m_page->bodyHtml(), body);
}

// One Undo has to take back the making of an anchor, and another the removal of one, with Redo
// bringing each change again. Anything left by the wrapping, such as an empty anchor, would make
// the comparison of the whole body fail.
void TestDocument::bookmarksAreOneUndoStep()
{
    m_page->load(text("<html><body><p>Hola mundo</p></body></html>"));
    const QString plain = text("<p>Hola mundo</p>");
    const QString marked = text("<p>Hola <a name=\"fin\">mundo</a></p>");
    selectText(doc(), text("mundo"));
    QVERIFY(doc()->execCommand(text("CreateBookmark"), true, text("fin")));
    QCOMPARE(m_page->bodyHtml(), marked);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), plain);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), marked);

    // Selects the text again because UnBookmark works on the selection, and this does not count on
    // where Redo has left it.
    selectText(doc(), text("mundo"));
    QVERIFY(doc()->execCommand(text("UnBookmark")));
    QCOMPARE(m_page->bodyHtml(), plain);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), marked);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), plain);
}

// The value switches the state: true takes the selected object out of the text flow, false puts it
// back. After switching off, the style attribute must be gone altogether, which the last
// comparison of the markup would show if an empty one had stayed.
void TestDocument::absolutePosition()
{
    m_page->load(
        text("<html><body><p>Hola <img id=\"pic\" width=\"20\" height=\"20\"></p></body></html>"));
    const Element picture = byId(doc(), "pic");
    QVERIFY(doc()->selectControl(picture));
    QVERIFY(doc()->execCommand(text("AbsolutePosition"), false, true));
    QVERIFY(doc()->memberText(picture, text("style")).value().contains(text("position: absolute")));
    QVERIFY(doc()->execCommand(text("AbsolutePosition"), false, false));
    QCOMPARE(doc()->memberText(picture, text("style")).value(), QString());
    QCOMPARE(m_page->bodyHtml(), text("<p>Hola <img id=\"pic\" width=\"20\" height=\"20\"></p>"));
}

void TestDocument::documentMembers()
{
    m_page->load(text("<html><head><title>Mi página</title></head><body><p>x</p></body></html>"));
    QCOMPARE(doc()->title().value(), text("Mi página"));
    QVERIFY(doc()->setTitle(text("Otra")));
    QCOMPARE(doc()->title().value(), text("Otra"));
    for (const char *name : {"bgColor", "fgColor", "linkColor", "vlinkColor", "alinkColor"}) {
        // Colours given in #rrggbb form have to read back unchanged, for the body's text,
        // background and three link colours alike.
        QVERIFY(doc()->setProperty(text(name), text("#102030")));
        QCOMPARE(doc()->property(text(name)).value().toString(), text("#102030"));
    }
    const Element body = doc()->body().value();
    for (const char *name : {"background", "topMargin", "leftMargin"}) {
        QVERIFY(doc()->setMember(body, text(name), text("7")));
        QCOMPARE(doc()->memberText(body, text(name)).value(), text("7"));
    }
    // Writing innerText replaces all content of the body, the paragraph included, so it comes last
    // among the checks of body members.
    QVERIFY(doc()->setMember(body, text("innerText"), text("solo texto")));
    QCOMPARE(doc()->memberText(body, text("innerText")).value(), text("solo texto"));
    QVERIFY(!doc()->property(text("noExiste")));
}

void TestDocument::treeOperations()
{
    m_page->load(text("<html><body><select id=\"s\"><option>a</option><option>b</option></select>"
                      "<div id=\"d\"><span id=\"first\"></span></div></body></html>"));
    const Element select = byId(doc(), "s");
    QCOMPARE(doc()->member(select, text("length")).value().toInt(), 2);
    QVERIFY(doc()->setMember(select, text("length"), 0));
    QCOMPARE(doc()->member(select, text("length")).value().toInt(), 0);
    for (const char *label : {"uno", "tres"}) {
        const Element option = doc()->createElement(text("option")).value();
        // The option is not in the page yet, but its handle already takes members. An element can
        // be filled completely before it is put in place.
        QVERIFY(doc()->setMember(option, text("innerText"), text(label)));
        QVERIFY(doc()->addOption(select, option));
    }
    const Element two = doc()->createElement(text("option")).value();
    QVERIFY(doc()->setMember(two, text("innerText"), text("dos")));
    // Index 1 puts the option before the one that stood second: "uno" stays at 0 and "tres" moves
    // to 2. Without an index, as in the loop above, an option goes to the end.
    QVERIFY(doc()->addOption(select, two, 1));
    QCOMPARE(doc()->memberText(select, text("innerHTML")).value(),
             text("<option>uno</option><option>dos</option><option>tres</option>"));

    const Element div = byId(doc(), "d");
    const Element last = doc()->createElement(text("b")).value();
    const Element front = doc()->createElement(text("i")).value();
    QVERIFY(doc()->insertBefore(div, last)); // no reference: appended
    QVERIFY(doc()->insertBefore(div, front, byId(doc(), "first")));
    QCOMPARE(doc()->memberText(div, text("innerHTML")).value(),
             text("<i></i><span id=\"first\"></span><b></b>"));
    // An element taken out through the document keeps a valid handle and can be put back. The
    // children go from i, span, b to span, b, and then to span, b, i, which makes the three
    // counted below.
    QVERIFY(doc()->removeChild(div, front));
    QVERIFY(doc()->appendChild(div, front));
    QCOMPARE(doc()->tags(text("span"), div).value().size(), 1);
    QCOMPARE(doc()->children(div).value().size(), 3);
    QCOMPARE(doc()->parentElement(front).value(), div);
    QVERIFY(doc()->getElementById(text("nadie")).value().isNull());
}

void TestDocument::staleHandleFails()
{
    m_page->load(text("<html><body><p id=\"p\">x</p></body></html>"));
    const Element paragraph = byId(doc(), "p");
    // Taken out by an edit of the page, not by the program.
    QVERIFY(doc()->setMember(doc()->body().value(), text("innerHTML"), text("<p>y</p>")));
    const Result<QString> read = doc()->memberText(paragraph, text("innerText"));
    QVERIFY(!read);
    QCOMPARE(read.error(), text("El elemento ya no está en la página."));
    // A handle of an earlier page is not valid on the next one.
    const Element body = doc()->body().value();
    m_page->load(text("<html><body></body></html>"));
    // Element handles are bound to the page they came from. Had the new page accepted the old
    // one's handle, the call could have read or changed an unrelated element.
    QVERIFY(!doc()->memberText(body, text("innerHTML")));
}

// The flags add up: 2 asks for whole words and 4 for the exact letter case, so 2 | 4 does both.
// The sign of the count gives the direction, with -1 searching backwards.
void TestDocument::findText_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("match");
    QTest::newRow("any case") << text("casa") << 0 << 1 << true << text("Casa");
    QTest::newRow("match case skips Casa") << text("casa") << 4 << 1 << true << text("casa");
    // The text is "Casa grande, casamiento y casa." With both flags "Casa" fails on the letter
    // case and "casamiento" on the word end, which leaves the last word as the match.
    QTest::newRow("whole word skips casamiento")
        << text("casa") << (2 | 4) << 1 << true << text("casa");
    QTest::newRow("whole word none") << text("cas") << 2 << 1 << false << QString();
    QTest::newRow("across elements") << text("a grande") << 0 << 1 << true << text("a grande");
    QTest::newRow("backwards finds the last") << text("casa") << 0 << -1 << true << text("casa");
    QTest::newRow("absent") << text("perro") << 0 << 1 << false << QString();
}

void TestDocument::findText()
{
    QFETCH(QString, needle);
    QFETCH(int, flags);
    QFETCH(int, count);
    QFETCH(bool, found);
    QFETCH(QString, match);
    m_page->load(text("<html><body><p>Casa <b>grande</b>, casamiento y casa.</p></body></html>"));
    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(range);
    // A search starts from where the range stands. Going backwards from the end of the body finds
    // the last match, so the range is first collapsed to its end.
    if (count < 0)
        QVERIFY(doc()->collapse(*range, false));
    QCOMPARE(doc()->findText(*range, needle, count, flags).value(), found);
    if (found)
        QCOMPARE(doc()->rangeText(*range).value(), match);
}

void TestDocument::findTextSeesTheTextAsShown_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("count");
    // Null and not merely empty is what marks a row without a match, as the test asks isNull().
    QTest::addColumn<QString>("match"); // null: not found
    const QString paragraphs = text("<p>fin uno</p><p>casa perro</p>");
    QTest::newRow("not in a script")
        << text("<script>var uno;</script><p>dos</p>") << text("uno") << 0 << 1 << QString();
    QTest::newRow("not in a style")
        << text("<style>.uno {}</style><p>dos</p>") << text("uno") << 0 << 1 << QString();
    QTest::newRow("backwards, not in a script")
        << text("<p>uno</p><script>var uno;</script>") << text("uno") << 0 << -1 << text("uno");
    QTest::newRow("after a letter whose lower case is longer")
        << text("<p>\xC4\xB0stanbul abc</p>") << text("abc") << 0 << 1 << text("abc");
    QTest::newRow("that letter itself") << text("<p>el \xC4\xB0stanbul</p>") << text("istanbul")
                                        << 0 << 1 << text("\xC4\xB0stanbul");
    // The word ends in a capital sigma. Lower-casing the whole word gives the final form of that
    // letter, which differs from the ordinary small sigma searched for, so comparing lower-cased
    // strings would miss the match.
    QTest::newRow("a final sigma, case ignored") << text("<p>\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3</p>")
                                                 << text("\xCF\x83") << 0 << 1 << text("\xCE\xA3");
    // In the tree "uno" is followed directly by "casa", with no blank between the paragraphs. The
    // end of a block has to count as a word boundary, or whole-word search would see "unocasa" and
    // find neither.
    QTest::newRow("whole word at a paragraph's start")
        << paragraphs << text("casa") << 2 << 1 << text("casa");
    QTest::newRow("whole word at a paragraph's end, backwards")
        << paragraphs << text("uno") << 2 << -1 << text("uno");
    QTest::newRow("whole word after a line break")
        << text("<p>uno<br>casa</p>") << text("casa") << 2 << 1 << text("casa");
    QTest::newRow("whole word before a block")
        << text("<div>casa<p>perro</p></div>") << text("casa") << 2 << 1 << text("casa");
    QTest::newRow("not across paragraphs") << paragraphs << text("unocasa") << 0 << 1 << QString();
    QTest::newRow("not across a line break")
        << text("<p>uno<br>dos</p>") << text("unodos") << 0 << 1 << QString();
    QTest::newRow("a line break of the source is a space")
        << text("<p>uno\ndos</p>") << text("uno dos") << 0 << 1 << text("uno\ndos");
    // The search sees one space, but the range spans all blanks of the source, so its text comes
    // back with the line break and tab in it.
    QTest::newRow("blanks of the source are one space")
        << text("<p>uno \n\t  dos</p>") << text("uno dos") << 0 << 1 << text("uno \n\t  dos");
    QTest::newRow("a no-break space is a space")
        << text("<p>uno&nbsp;dos</p>") << text("uno dos") << 0 << 1 << text("uno\u00A0dos");
    QTest::newRow("preformatted text keeps its blanks")
        << text("<pre>uno  dos</pre>") << text("uno dos") << 0 << 1 << QString();
}

// The search runs over the text as a reader sees it: only what the page shows, blocks and
// line breaks between words, blanks as they are drawn; the range holds the page's own text.
void TestDocument::findTextSeesTheTextAsShown()
{
    QFETCH(QString, body);
    QFETCH(QString, needle);
    QFETCH(int, flags);
    QFETCH(int, count);
    QFETCH(QString, match);
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(range);
    if (count < 0)
        QVERIFY(doc()->collapse(*range, false));
    QCOMPARE(doc()->findText(*range, needle, count, flags).value(), !match.isNull());
    if (!match.isNull())
        QCOMPARE(doc()->rangeText(*range).value(), match);
}

// As the find window goes on from the selection, each match shows once, in order, either
// way, whatever blanks, elements and unshown text lie around it.
void TestDocument::findNextVisitsEachShownMatchOnce()
{
    // The needle ends in a space, so a match needs a blank that is shown. The third "uno" is
    // followed by blanks at the end of its paragraph, which are not drawn, the one in the script
    // is not shown at all, and the last has nothing after it. Three matches remain.
    m_page->load(text("<html><body><p>uno  <b> Uno</b>\n uno   </p><script>uno</script>"
                      "<p>\n  uno&nbsp;uno</p></body></html>"));
    for (const bool backwards : {false, true}) {
        const Result<TextRange> start = doc()->bodyTextRange();
        // Collapses to the start of the body for the way forward and to its end for the way back.
        QVERIFY(doc()->collapse(*start, !backwards));
        QVERIFY(doc()->selectRange(*start));
        QStringList found;
        // The limit ends the loop if a search keeps finding the same place; the list would then
        // hold ten entries and fail the comparison.
        for (int step = 0; step < 10; ++step) {
            const Result<TextRange> range = doc()->selectionRange();
            // Steps over the current match before searching on: going forward the range shrinks to
            // the match's end, going backwards to its start. Without this the search could return
            // the match it is standing on.
            QVERIFY(doc()->collapse(*range, backwards));
            if (!doc()->findText(*range, text("uno "), backwards ? -1 : 1).value())
                break;
            found << doc()->rangeText(*range).value();
            QVERIFY(doc()->selectRange(*range));
        }
        // The first match runs across the start of the bold element: two blanks before it and one
        // inside it are drawn as a single space, and the range holds all three.
        QStringList expected{text("uno   "), text("Uno\n "), text("uno\u00A0")};
        if (backwards)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(found, expected);
    }
}

void TestDocument::rangeTextWrite()
{
    m_page->load(text("<html><body><p>uno dos uno</p></body></html>"));
    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(doc()->collapse(*range, true));
    int replaced = 0;
    while (doc()->findText(*range, text("uno")).value()) {
        QVERIFY(doc()->setRangeText(*range, text("tres")));
        // Moves behind the text just written, so the next search neither enters the replacement
        // nor stays in place. The limit below keeps a search that does not advance from looping
        // for ever.
        QVERIFY(doc()->collapse(*range, false));
        ++replaced;
        QVERIFY(replaced < 5);
    }
    QCOMPARE(replaced, 2);
    QCOMPARE(m_page->bodyHtml(), text("<p>tres dos tres</p>"));
    // Each write to the range is a step of its own, unlike replaceAll, which is one step as a
    // whole: this Undo gives back just the second "uno".
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), text("<p>tres dos uno</p>"));
}

void TestDocument::linkAndImageAddressesAreAsked()
{
    m_page->load(text("<html><body><p><a href=\"viejo.html\">enlace</a> y <img id=\"pic\" "
                      "src=\"a.gif\" alt=\"A\"></p></body></html>"));
    ScriptedAddresses prompt;
    m_page->view->setAddressPrompt(&prompt);
    // The view holds a pointer to a prompt that lives on this stack frame. The guard takes it away
    // on every way out of the test, including the early return of a failed check, so that a later
    // test cannot call into a dead object.
    const auto unset = qScopeGuard([this] { m_page->view->setAddressPrompt(nullptr); });

    selectText(doc(), text("enlace"));
    prompt.link = text("nuevo.html");
    QVERIFY(doc()->execCommand(text("CreateLink"), true));
    // The address of the link around the selection is offered as the starting value, so the prompt
    // can show what is there now.
    QCOMPARE(prompt.offered, QStringList{text("viejo.html")});
    QVERIFY(m_page->bodyHtml().contains(text("<a href=\"nuevo.html\">enlace</a>")));

    prompt.offered.clear();
    QVERIFY(doc()->selectControl(byId(doc(), "pic")));
    prompt.image = picture(text("b.gif"), text("Be \"doble\""));
    // From here on this name stands for the result and hides the helper function that built the
    // answer on the line before; the helper cannot be called again further down in this test.
    const Result<Element> picture = doc()->execCommand(text("InsertImage"), true);
    QVERIFY(picture);
    QCOMPARE(prompt.offered, QStringList({text("a.gif"), text("A")}));
    // The same img is changed in place: its id and its position in the paragraph remain. The
    // quotes typed into the alternative text are escaped in the attribute.
    QVERIFY2(m_page->bodyHtml().endsWith(
                 text(" y <img id=\"pic\" src=\"b.gif\" alt=\"Be &quot;doble&quot;\"></p>")),
             qPrintable(m_page->bodyHtml()));

    // A cancel, or an empty address, changes nothing.
    const QString before = m_page->bodyHtml();
    // A cancel is not an error. The command reports success and leaves the page alone, in contrast
    // to a command that finds no prompt at all.
    prompt.image.reset();
    QVERIFY(doc()->execCommand(text("InsertImage"), true));
    prompt.link = QString();
    QVERIFY(doc()->execCommand(text("CreateLink"), true));
    QCOMPARE(m_page->bodyHtml(), before);
}

void TestDocument::pictureChangesOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("becomes"); // the picture's markup after the change
    // The alignment with its leading space and capital letter, and the map, are there to be kept.
    // A version that read the picture into the dialog's fields and wrote them all back would tidy
    // the one or lose the other.
    const char *was = R"(<img id="pic" src="a.gif" width="120" height="40" alt="A" )"
                      R"(usemap="#m" border="0" align=" Middle">)";
    QTest::newRow("untouched") << QString() << QString() << text(was);
    QTest::newRow("width") << text("width") << text("60")
                           << text(R"(<img id="pic" src="a.gif" width="60" height="40" alt="A" )"
                                   R"(usemap="#m" border="0" align=" Middle">)");
    // An emptied field takes the attribute out of the markup; it does not leave height="" behind.
    // The attributes that stay keep their order, while one that is new, such as hspace below, is
    // added at the end.
    QTest::newRow("height emptied")
        << text("height") << QString()
        << text(R"(<img id="pic" src="a.gif" width="120" alt="A" usemap="#m" border="0" )"
                R"(align=" Middle">)");
    QTest::newRow("alternative text emptied")
        << text("alt") << QString()
        << text(R"(<img id="pic" src="a.gif" width="120" height="40" usemap="#m" border="0" )"
                R"(align=" Middle">)");
    QTest::newRow("spacing given")
        << text("hspace") << text("8")
        << text(R"(<img id="pic" src="a.gif" width="120" height="40" alt="A" usemap="#m" )"
                R"(border="0" align=" Middle" hspace="8">)");
    QTest::newRow("border emptied")
        << text("border") << QString()
        << text(R"(<img id="pic" src="a.gif" width="120" height="40" alt="A" usemap="#m" )"
                R"(align=" Middle">)");
    // The text tries to close its attribute and start another. In the expected markup its quotes
    // are escaped and the rest stays inside alt, so neither an onerror attribute nor a bold
    // element comes of it.
    QTest::newRow("quotes and markup in the text")
        << text("alt") << text(R"(x" onerror="y<b>)")
        << text(R"(<img id="pic" src="a.gif" width="120" height="40" alt="x&quot; )"
                R"(onerror=&quot;y<b>" usemap="#m" border="0" align=" Middle">)");
    QTest::newRow("quotes and markup in the address")
        << text("src") << text(R"(b".gif"><script>)")
        << text(R"(<img id="pic" src="b&quot;.gif&quot;><script>" width="120" height="40" )"
                R"(alt="A" usemap="#m" border="0" align=" Middle">)");
}

// A picture inside a link, with a map and attributes the dialog does not show, changes only in
// the attribute the user changed; one given back as it came changes nothing at all (its
// alignment of the page's own letter case and blanks included). One Undo takes a change back.
void TestDocument::pictureChangesOnlyWhatChanged()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, becomes);
    m_page->load(text(R"(<html><body><p><a href="i.html"><img id="pic" src="a.gif" width="120" )"
                      R"(height="40" alt="A" usemap="#m" border="0" align=" Middle"></a> )"
                      R"(texto</p></body></html>)"));
    const QString before = m_page->bodyHtml();
    EchoedPicture prompt;
    prompt.attribute = attribute;
    prompt.value = value;
    m_page->view->setAddressPrompt(&prompt);
    const auto unset = qScopeGuard([this] { m_page->view->setAddressPrompt(nullptr); });
    QVERIFY(doc()->selectControl(byId(doc(), "pic")));
    // Clears the flag after loading and selecting, so that what isModified says below is due to
    // the command alone.
    QVERIFY(doc()->setModified(false));
    QVERIFY(doc()->execCommand(text("InsertImage"), true));

    QString expected = before;
    // Swaps the picture's tag in the markup read before for the row's expected tag. Everything
    // around it, the link and the text after it, is thereby required to be unchanged. The pattern
    // ends at the first closing bracket, which works because the original tag has none inside its
    // attributes.
    expected.replace(QRegularExpression(QStringLiteral("<img[^>]*>")), becomes);
    QCOMPARE(m_page->bodyHtml(), expected);
    QCOMPARE(doc()->isModified().value(), !attribute.isEmpty());
    // A picture given back as it came must add no step to the history, so there is nothing to undo
    // in this row.
    if (attribute.isEmpty())
        return;
    // Asks the tree itself, not the markup, whether the value typed has turned into elements.
    QCOMPARE(doc()->tags(text("b")).value().size(), 0);
    QCOMPARE(doc()->tags(text("script")).value().size(), 0);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
}

// A new picture is written with the look the dialog gave it, one step; the prompt is offered
// the page's picture with its look and the size the page draws it at.
void TestDocument::newPictureTakesItsLook()
{
    // The picture is carried in its own address, so it loads without a file or a network and the
    // page can tell its size.
    m_page->load(text("<html><body><p>uno dos</p><p><img id=\"pic\" src=\"data:image/gif;base64,"
                      "R0lGODlhAgABAIAAAAAAAP///yH5BAEAAAAALAAAAAACAAEAAAICBAoAOw==\" "
                      "hspace=\"3\"></p></body></html>"));
    ScriptedAddresses prompt;
    m_page->view->setAddressPrompt(&prompt);
    const auto unset = qScopeGuard([this] { m_page->view->setAddressPrompt(nullptr); });

    QVERIFY(doc()->selectControl(byId(doc(), "pic")));
    // Answers with a cancel, because this first part looks just at what the prompt was offered.
    prompt.image.reset();
    QVERIFY(doc()->execCommand(text("InsertImage"), true));
    QCOMPARE(prompt.offeredPicture.horizontalSpace, text("3"));
    // The width is empty because the markup sets none; the size of the picture itself, 2 by 1, is
    // offered apart from it. A dialog can thus tell a size that was set from one that merely
    // results.
    QCOMPARE(prompt.offeredPicture.width, QString());
    QCOMPARE(prompt.offeredPicture.naturalSize, QSize(2, 1));

    selectText(doc(), text("dos"));
    const QString before = m_page->bodyHtml();
    ImageAddress wanted = picture(text("n.png"), text("N"));
    wanted.width = text("60");
    wanted.height = text("30");
    wanted.align = text("middle");
    // A field of nothing but blanks counts as not filled in. The expected markup ends right after
    // the alignment, so a vspace attribute written from this value would break the match.
    wanted.verticalSpace = text("  ");
    prompt.image = wanted;
    const Result<Element> inserted = doc()->execCommand(text("InsertImage"), true);
    // Text and no picture is selected this time, so the command makes a new element in place of
    // "dos" and returns it.
    QVERIFY(inserted && !inserted->isNull());
    QVERIFY2(m_page->bodyHtml().contains(text("<img src=\"n.png\" alt=\"N\" width=\"60\" "
                                              "height=\"30\" align=\"middle\"></p>")),
             qPrintable(m_page->bodyHtml()));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
}

// Without anybody to ask through, the commands with their interface change nothing and say so.
void TestDocument::addressCommandsWithoutPromptFail()
{
    m_page->load(text("<html><body><p>enlace</p></body></html>"));
    selectText(doc(), text("enlace"));
    const QString before = m_page->bodyHtml();
    // Both commands would find something to work on, the selected text, so the one thing that can
    // make them fail is the absence of a prompt.
    for (const char *command : {"CreateLink", "InsertImage"}) {
        const Result<Element> result = doc()->execCommand(text(command), true);
        QVERIFY(!result);
        QVERIFY2(result.error().startsWith(text("No hay ningún diálogo")),
                 qPrintable(result.error()));
    }
    QCOMPARE(m_page->bodyHtml(), before);
}

void TestDocument::unknownCommandFails()
{
    const Result<Element> result = doc()->execCommand(text("HazAlgo"));
    QVERIFY(!result);
    QCOMPARE(result.error(), text("La orden «HazAlgo» no existe."));
    // The command is known but its value is no colour it takes; that has to be a failure too, not
    // a command carried out with some default.
    QVERIFY(!doc()->execCommand(text("ForeColor"), false, text("rojo")));
}

void TestDocument::modifiedFollowsChanges()
{
    m_page->load(text("<html><body><p id=\"p\">Hola</p></body></html>"));
    // A page just loaded counts as unmodified, and the flag is kept with the page. Edits set it,
    // whether they come from a command or from a member written by the program.
    QCOMPARE(doc()->isModified().value(), false);
    // Reading, selecting and switching design mode change nothing.
    selectText(doc(), text("Hola"));
    QVERIFY(doc()->snapshot(byId(doc(), "p")));
    QVERIFY(doc()->setDesignMode(text("On")));
    QCOMPARE(doc()->isModified().value(), false);
    QVERIFY(doc()->execCommand(text("Bold")));
    QCOMPARE(doc()->isModified().value(), true);
    QVERIFY(doc()->setModified(false));
    QCOMPARE(doc()->isModified().value(), false);
    // After the flag has been cleared, as a program would do on saving, the next change has to
    // raise it again.
    QVERIFY(doc()->setMember(byId(doc(), "p"), text("align"), text("center")));
    QCOMPARE(doc()->isModified().value(), true);
}

// Tries both modes, since a mode that is simply set to "On" for each new page would pass the first
// half. Design mode is turned on again at the end for the tests that follow.
void TestDocument::designModeOutlivesNavigation()
{
    QSignalSpy complete(m_page->view.get(), &BrowserView::documentComplete);
    m_page->view->navigate(text("about:<html><body><p>otra</p></body></html>"));
    // Each wait is for a signal that comes after the navigation just started, up to twenty
    // seconds; reading the mode before that could still concern the page before.
    QVERIFY(complete.wait(20000));
    QCOMPARE(doc()->designMode(), text("On"));
    QVERIFY(doc()->setDesignMode(text("Off")));
    m_page->view->navigate(text("about:<html><body><p>y otra</p></body></html>"));
    QVERIFY(complete.wait(20000));
    QCOMPARE(doc()->designMode(), text("Off"));
    QVERIFY(doc()->setDesignMode(text("On")));
}

// The page's whole markup given back to the design page must not move the head's title and
// meta elements into the body, however often it goes back and forth.
void TestDocument::markupRoundTripKeepsTheHead()
{
    m_page->load(text("<html lang=\"es\"><head><meta charset=\"utf-8\"><title>Uno</title></head>"
                      "<body bgcolor=\"#ffffff\"><p>Hola</p></body></html>"));
    const QString first = doc()->outerHtml().value();
    // Each round feeds the page its own latest output, so a small drift, such as a title that
    // moves or is doubled, would add up over the rounds and show in the comparison.
    for (int round = 0; round < 3; ++round)
        QVERIFY(doc()->replaceDocumentElement(doc()->outerHtml().value()));
    QCOMPARE(doc()->outerHtml().value(), first);
    QCOMPARE(doc()->tags(text("title")).value().size(), 1);
    QCOMPARE(doc()->tags(text("meta")).value().size(), 1);

    QString edited = first;
    edited.replace(text("<title>Uno</title>"), text("<title>Dos</title>"));
    edited.replace(text("Hola"), text("Adiós"));
    QVERIFY(doc()->replaceDocumentElement(edited));
    QCOMPARE(doc()->title().value(), text("Dos"));
    QCOMPARE(m_page->bodyHtml(), text("<p>Adiós</p>"));
    // Replacing the root element must not switch editing off, though the body being edited is a
    // new one.
    QCOMPARE(doc()->designMode(), text("On"));
    // Still editable: a command works on the new body.
    selectText(doc(), text("Adiós"));
    QVERIFY(doc()->execCommand(text("Bold")));
    QCOMPARE(m_page->bodyHtml(), text("<p><b>Adiós</b></p>"));
}

// The markup of the source view applied: one Undo gives back the design page as it was, the
// earlier edits still undo after it, and editing and Undo go on working on the new page.
void TestDocument::sourceEditIsOneUndoStep()
{
    m_page->load(
        text("<html><head><title>Uno</title></head><body><p>Hola mundo</p></body></html>"));
    const QString loaded = doc()->outerHtml().value();
    selectText(doc(), text("Hola"));
    QVERIFY(doc()->execCommand(text("Bold")));
    // There are three states in this test: as loaded, with the bold, and with the source edit
    // applied. The history has to move between them one step at a time and in both directions,
    // title included.
    const QString bold = doc()->outerHtml().value();
    QString edited = bold;
    edited.replace(text("Uno"), text("Dos")).replace(text("mundo"), text("amigos"));
    QVERIFY(doc()->replaceDocumentElement(edited));
    const QString applied = doc()->outerHtml().value();
    QVERIFY2(applied.contains(text("<title>Dos</title>")), qPrintable(applied));
    QVERIFY(!applied.contains(text("data-zv")));

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(doc()->outerHtml().value(), bold);
    QCOMPARE(doc()->title().value(), text("Uno"));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(doc()->outerHtml().value(), loaded);
    QVERIFY(doc()->execCommand(text("Redo")));
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(doc()->outerHtml().value(), applied);

    // Edits on the replaced page go on top of the same history. The first Undo takes back the
    // italic, and the second still finds the source edit below it.
    selectText(doc(), text("amigos"));
    QVERIFY(doc()->execCommand(text("Italic")));
    QVERIFY(m_page->bodyHtml().contains(text("<i>amigos</i>")));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(doc()->outerHtml().value(), applied);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(doc()->outerHtml().value(), bold);
}

// Each source edit keeps the page it replaced for its Undo: only the last twenty are kept.
// Undo goes back through them and ends at the oldest kept, Redo comes all the way back, and
// the page goes on working.
void TestDocument::sourceEditsKeepTheLastPagesForUndo()
{
    // The number stands in the title and in the body, so a step that brings back just one of the
    // two is noticed.
    const auto page = [](int number) {
        return text("<html><head><title>%1</title></head><body><p>página %1</p></body></html>")
            .arg(number);
    };
    m_page->load(page(0));
    for (int number = 1; number <= 23; ++number)
        QVERIFY(doc()->replaceDocumentElement(page(number)));
    QCOMPARE(m_page->bodyHtml(), text("<p>página 23</p>"));
    // Twenty-three edits have replaced pages 0 to 22, and the last twenty of those are 3 to 22.
    // Nineteen steps back from page 23 reach page 4.
    QVERIFY(doc()->stepHistory(false, 19).ok());
    QCOMPARE(m_page->bodyHtml(), text("<p>página 4</p>"));
    QVERIFY(doc()->stepHistory(false, 1).ok());
    QCOMPARE(m_page->bodyHtml(), text("<p>página 3</p>"));
    QCOMPARE(doc()->title().value(), text("3"));
    // Asking for more steps than there are is no error: the walk stops at the oldest page kept,
    // which is 3, and the way forward stops at the newest.
    QVERIFY(doc()->stepHistory(false, 100).ok());
    QCOMPARE(m_page->bodyHtml(), text("<p>página 3</p>"));
    QVERIFY(doc()->stepHistory(true, 100).ok());
    QCOMPARE(m_page->bodyHtml(), text("<p>página 23</p>"));
    QCOMPARE(doc()->title().value(), text("23"));

    selectText(doc(), text("página"));
    QVERIFY(doc()->execCommand(text("Bold")));
    QCOMPARE(m_page->bodyHtml(), text("<p><b>página</b> 23</p>"));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), text("<p>página 23</p>"));
    // With the bold taken back, the next Undo again crosses a source edit, from page 23 to page
    // 22. Going all the way back and forth has not used up the history.
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), text("<p>página 22</p>"));
}

// The new page's step has its marker near the start of the body, wherever that is quiet: a
// body that starts with objects or a table, or has no text at all, is still applied as
// written, taken back exactly and made again.
void TestDocument::sourceEditOfAnyBodyUndoesExactly_data()
{
    // Each body has to be written as the page itself writes it, because it is compared unchanged
    // with what comes back after the edit and again after Redo.
    QTest::addColumn<QString>("body");
    QTest::newRow("text") << text("<p>Hola mundo</p>");
    QTest::newRow("objects first") << text("<input type=\"text\" value=\"a\"> <b>texto</b>");
    QTest::newRow("table first") << text("<table><tbody><tr><td>a b</td></tr></tbody></table>fin");
    QTest::newRow("no text") << text("<img src=\"x.png\"><hr>");
    QTest::newRow("empty") << QString();
    // The engine evens out the spaces beside the place it inserts at; a body with no quiet
    // place near its start must keep them all the same.
    QTest::newRow("ends in spaces") << text("<p>uno</p>texto   ");
    QTest::newRow("no quiet place") << text(" a <b> b </b> c  ");
    QTest::newRow("no quiet place, a line break at the end") << text(" a <b> b </b> c\n");
    QTest::newRow("no quiet place, blanks after a block") << text(" a <p> b </p> \t\n");
    QTest::newRow("no quiet place, spaces in a paragraph") << text("<p> a <b> b </b> c  </p>");
    QTest::newRow("no quiet place, spaces in a later block")
        << text("<div> <p> a </p> <p> c  </p>\n</div>\n");
}

void TestDocument::sourceEditOfAnyBodyUndoesExactly()
{
    QFETCH(QString, body);
    m_page->load(text("<html><head><title>Uno</title></head><body><p>antes</p></body></html>"));
    const QString before = doc()->outerHtml().value();
    QVERIFY(doc()->replaceDocumentElement(
        text("<html><head><title>Dos</title></head><body>%1</body></html>").arg(body)));
    const QString applied = doc()->outerHtml().value();
    // This check comes before any Undo: the step's marker must not have changed a blank in the
    // applied body, even where it could not find a place away from text.
    QCOMPARE(m_page->bodyHtml(), body);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(doc()->outerHtml().value(), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(doc()->outerHtml().value(), applied);
    QCOMPARE(m_page->bodyHtml(), body);
}

// The source text reaches the page as written, whatever characters it holds.
void TestDocument::sourceTextCrossesWhole_data()
{
    QTest::addColumn<QString>("text");
    // The backslash sequences are plain characters of the text. If the markup were pasted into a
    // script without proper escaping, the last one would arrive as the letter A.
    QTest::newRow("quotes and backslashes") << text("\"uno\" \\\" \\\\ 'dos' \\u0041");
    // These two separators are legal inside JSON strings but have ended a line in JavaScript
    // source, so they can break a script that carries the text.
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
    QTest::newRow("control characters") << QString::fromUtf16(u"a\u0001b\u001fc\td\ne");
    QTest::newRow("a script's end") << text("</script><script>x()</script>");
    // Both characters outside the basic plane take two UTF-16 units each, which have to arrive as
    // a pair and in order.
    QTest::newRow("beyond the basic plane") << QString::fromUtf16(u"ñ \U0001F600 \U00010348");
}

void TestDocument::sourceTextCrossesWhole()
{
    // The variable hides the helper function of the same name, so literals in this method are
    // written with QStringLiteral.
    QFETCH(QString, text);
    QVERIFY(doc()->replaceDocumentElement(
        QStringLiteral("<html><body><textarea id=\"t\">\n%1</textarea></body></html>")
            .arg(text.toHtmlEscaped())));
    const Result<QString> value = doc()->memberText(byId(doc(), "t"), QStringLiteral("value"));
    QCOMPARE(value.value(), text);
}

// Every way to the page (a plan's values, a call's arguments, a whole page's markup) is
// written by one JSON writer, and the page's answers come back as it holds them: a lone
// surrogate came back as three U+FFFD.
void TestDocument::textCrossesUnitForUnit_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    // The lone surrogates are put together from single QChar values, since they are not valid
    // characters on their own. Low before high is the same two halves as a pair in the wrong
    // order, and must not be joined or replaced.
    const QList<std::pair<const char *, QString>> texts{
        {"quotes and backslashes", text("\"uno\" \\\" \\\\ 'dos' \\u0041")},
        {"control characters", QString::fromUtf16(u"a\u0001b\u001fc\td\ne\rf\u007f")},
        {"line and paragraph separators", QString::fromUtf16(u"a\u2028b\u2029c")},
        {"lone high surrogate", QString::fromUtf16(u"a") + QChar(0xD83D) + text("b")},
        {"lone low surrogate", QString::fromUtf16(u"a") + QChar(0xDE00) + text("b")},
        {"low before high", QString(QChar(0xDE00)) + QChar(0xD83D)},
        {"pairs", QString::fromUtf16(u"ñ \U0001F600\U00010348 €")},
    };
    // Four ways with seven texts make 28 rows, and the row name tells both.
    for (const char *way : {"plan", "plan list", "argument", "markup"}) {
        for (const auto &[name, value] : texts)
            QTest::addRow("%s: %s", way, name) << text(way) << value;
    }
}

void TestDocument::textCrossesUnitForUnit()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    m_page->load(QStringLiteral("<html><body><p id=\"p\">x</p></body></html>"));
    // The value is read by a script in the page, unit by unit, and not through the document. A
    // loss on the way in thus cannot be hidden by a matching change on the way out, which is
    // checked separately at the end.
    QString readBack = QStringLiteral("document.getElementById('p').getAttribute('data-valor')");
    QString expected = text;
    if (way == QLatin1String("plan")) {
        EditPlan plan;
        plan.setMember(QStringLiteral("data-valor"), text, plan.existing(byId(doc(), "p")));
        QVERIFY(doc()->apply(plan));
        expected = pageText(text); // a value the user writes keeps no control character
    } else if (way == QLatin1String("plan list")) {
        EditPlan plan;
        // Nothing is taken out of the strings of a list, in contrast to a single value: the
        // expected text stays as it was, control characters included.
        plan.setMember(QStringLiteral("data-valor"), QStringList{text},
                       plan.existing(byId(doc(), "p")));
        QVERIFY(doc()->apply(plan));
    } else if (way == QLatin1String("argument")) {
        QVERIFY(doc()->setMember(byId(doc(), "p"), QStringLiteral("data-valor"), text));
        expected = pageText(text);
    } else {
        QVERIFY(doc()->replaceDocumentElement(
            QStringLiteral("<html><body><textarea id=\"t\">\n%1</textarea></body></html>")
                .arg(text.toHtmlEscaped())));
        readBack = QStringLiteral("document.getElementById('t').value");
        // An HTML parser reads a carriage return as a line feed, so this one change is expected of
        // markup and of no other way.
        expected.replace(QLatin1Char('\r'), QLatin1Char('\n')); // as markup is read
    }
    QCOMPARE(unitsInPage(m_page->view.get(), readBack), unitsOf(expected));
    // And back: an answer of the page read as the page holds it.
    const QString member =
        way == QLatin1String("markup") ? QStringLiteral("value") : QStringLiteral("data-valor");
    const Element element = byId(doc(), way == QLatin1String("markup") ? "t" : "p");
    QCOMPARE(unitsOf(doc()->memberText(element, member).value()), unitsOf(expected));
    // The call for several elements at once takes another path back to the program; asked for a
    // single element, it has to give the same units.
    QCOMPARE(unitsOf(doc()->memberTexts({element}, member).value().value(0)), unitsOf(expected));
}

void TestDocument::replaceAll_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // The three matches are "Casa", the start of "casamiento" and the last "casa".
    QTest::newRow("any case") << text("casa") << text("hogar") << 0 << 3
                              << text("<p>hogar <b>grande</b>, hogarmiento y hogar.</p>");
    QTest::newRow("match case") << text("casa") << text("hogar") << 4 << 2
                                << text("<p>Casa <b>grande</b>, hogarmiento y hogar.</p>");
    QTest::newRow("whole word") << text("casa") << text("hogar") << 2 << 2
                                << text("<p>hogar <b>grande</b>, casamiento y hogar.</p>");
    QTest::newRow("whole word, match case")
        << text("casa") << text("hogar") << (2 | 4) << 1
        << text("<p>Casa <b>grande</b>, casamiento y hogar.</p>");
    // The replacement contains the needle twice. The count stays at three because the search goes
    // on behind what was written; searching the new text as well would never come to an end.
    QTest::newRow("the replacement holds the text")
        << text("casa") << text("casas casa") << 0 << 3
        << text("<p>casas casa <b>grande</b>, casas casamiento y casas casa.</p>");
    // The match starts in the paragraph's text and ends in the bold element. The replacement goes
    // in where the match begins, and the element stays behind empty, since the markup itself is
    // not removed.
    QTest::newRow("across elements") << text("a grande") << text("o") << 0 << 1
                                     << text("<p>Caso<b></b>, casamiento y casa.</p>");
    // The replacement is put in as text. Its brackets are escaped, and its &amp; becomes &amp;amp;
    // so that the reader sees exactly what was typed.
    QTest::newRow("markup stays text") << text("grande") << text("<i>&amp;</i>") << 0 << 1
                                       << text("<p>Casa <b>&lt;i&gt;&amp;amp;&lt;/i&gt;</b>, "
                                               "casamiento y casa.</p>");
    QTest::newRow("absent") << text("perro") << text("gato") << 0 << 0 << QString();
    // An empty needle would match at any place; it is answered with zero replacements and an
    // untouched page.
    QTest::newRow("nothing to look for") << QString() << text("x") << 0 << 0 << QString();
}

void TestDocument::replaceAll()
{
    QFETCH(QString, needle);
    QFETCH(QString, replacement);
    QFETCH(int, flags);
    QFETCH(int, count);
    QFETCH(QString, expected);
    m_page->load(text("<html><body><p>Casa <b>grande</b>, casamiento y casa.</p></body></html>"));
    const QString before = m_page->bodyHtml();
    QCOMPARE(doc()->replaceAll(needle, replacement, flags).value(), count);
    // A search that replaces nothing must not mark the page as changed, or the user would be asked
    // to save a page that is the same as before.
    QCOMPARE(doc()->isModified().value(), count > 0);
    if (count == 0) {
        QCOMPARE(m_page->bodyHtml(), before);
        return;
    }
    QCOMPARE(m_page->bodyHtml(), expected);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), expected);
}

void TestDocument::replaceAllSeesTheTextAsShown_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected"); // null: nothing replaced
    QTest::addColumn<int>("count");
    const QString paragraphs = text("<p>fin uno</p><p>casa perro</p>");
    QTest::newRow("not in a script")
        << text("<p>uno</p><script>var uno = 1;</script>") << text("uno") << text("X") << 0
        << text("<p>X</p><script>var uno = 1;</script>") << 1;
    QTest::newRow("not in a style")
        << text("<style>.uno { color: red; }</style><p class=\"uno\">uno</p>") << text("uno")
        << text("X") << 0 << text("<style>.uno { color: red; }</style><p class=\"uno\">X</p>") << 1;
    QTest::newRow("not in noscript")
        << text("<noscript>uno</noscript><p>uno</p>") << text("uno") << text("X") << 0
        << text("<noscript>uno</noscript><p>X</p>") << 1;
    QTest::newRow("not in a title") << text("<title>uno</title><p>uno</p>") << text("uno")
                                    << text("X") << 0 << text("<title>uno</title><p>X</p>") << 1;
    QTest::newRow("not in a template")
        << text("<template><p>uno</p></template><p>uno</p>") << text("uno") << text("X") << 0
        << text("<template><p>uno</p></template><p>X</p>") << 1;
    // As in findText, the letter's longer lower case must not shift the places. Here a shift would
    // do damage: the replacement would overwrite the wrong letters, and twice.
    QTest::newRow("after a letter whose lower case is longer")
        << text("<p>\xC4\xB0stanbul abc abc</p>") << text("abc") << text("X") << 0
        << text("<p>\xC4\xB0stanbul X X</p>") << 2;
    QTest::newRow("a final sigma, case ignored")
        << text("<p>\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3</p>") << text("\xCE\xA3") << text("S") << 0
        << text("<p>\xCE\x9F\xCE\x94\xCE\x9FS</p>") << 1;
    QTest::newRow("whole word at a paragraph's start")
        << paragraphs << text("casa") << text("X") << 2 << text("<p>fin uno</p><p>X perro</p>")
        << 1;
    QTest::newRow("whole word after a line break")
        << text("<p>uno<br>casa</p>") << text("casa") << text("X") << 2 << text("<p>uno<br>X</p>")
        << 1;
    QTest::newRow("not across paragraphs")
        << paragraphs << text("unocasa") << text("X") << 0 << QString() << 0;
    QTest::newRow("a line break of the source is a space")
        << text("<p>uno\ndos</p>") << text("uno dos") << text("X") << 0 << text("<p>X</p>") << 1;
    QTest::newRow("blanks of the source are one space")
        << text("<p>uno \n\t  dos</p>") << text("uno dos") << text("X") << 0 << text("<p>X</p>")
        << 1;
    QTest::newRow("a no-break space is a space") << text("<p>uno&nbsp;dos</p>") << text("uno dos")
                                                 << text("X") << 0 << text("<p>X</p>") << 1;
    // One blank stands before the bold element and one inside it. They are drawn as one space,
    // belong to the match together and are both replaced; the blank before "tres" is not part of
    // it and stays.
    QTest::newRow("a space beside an element")
        << text("<p>uno <b> dos</b> tres</p>") << text("uno dos") << text("X") << 0
        << text("<p>X<b></b> tres</p>") << 1;
    // After the match at 0 the search goes on at 2 and not at 1, so four letters give two
    // replacements and no overlap.
    QTest::newRow("on after the whole match")
        << text("<p>aaaa</p>") << text("aa") << text("b") << 0 << text("<p>bb</p>") << 2;
    QTest::newRow("across inline elements, beside a block")
        << text("<p>ga<b>to</b></p><div>gato</div>") << text("gato") << text("X") << 0
        << text("<p>X<b></b></p><div>X</div>") << 2;
    QTest::newRow("blanks across elements are one space")
        << text("<p>uno <i> </i> dos</p>") << text("uno dos") << text("X") << 0
        << text("<p>X<i></i></p>") << 1;
    // In preformatted text a line break is drawn as one, so the two words stand on different lines
    // and the space of the needle does not match it. In an ordinary paragraph the same line break
    // counts as a space.
    QTest::newRow("not across a line of preformatted text")
        << text("<pre>uno\ndos</pre>") << text("uno dos") << text("X") << 0 << QString() << 0;
    QTest::newRow("not across a block inside an inline element")
        << text("<span>uno<div>dos</div></span>") << text("uno dos") << text("X") << 0 << QString()
        << 0;
    QTest::newRow("a match in the last text of the page")
        << text("<p>uno</p>casa") << text("casa") << text("X") << 0 << text("<p>uno</p>X") << 1;
    // The run of blanks after the match and the line breaks between the blocks must survive.
    // Rewriting whole text nodes in the form the reader sees would collapse them.
    QTest::newRow("blanks elsewhere as they were")
        << text("<p>uno\n   dos</p>\n  <p>tres   cuatro </p>") << text("tres") << text("X") << 0
        << text("<p>uno\n   dos</p>\n  <p>X   cuatro </p>") << 1;
}

// Replace-all changes only the text a reader sees, as findText finds it, and leaves every
// other part of the page as it was; one Undo gives the page back exactly.
void TestDocument::replaceAllSeesTheTextAsShown()
{
    QFETCH(QString, body);
    QFETCH(QString, needle);
    QFETCH(QString, replacement);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QFETCH(int, count);
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    const QString before = m_page->bodyHtml();
    QCOMPARE(doc()->replaceAll(needle, replacement, flags).value(), count);
    // For a row with nothing to replace the whole body has to be the same as before, to the last
    // blank.
    QCOMPARE(m_page->bodyHtml(), expected.isNull() ? before : expected);
    if (count == 0)
        return;
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(m_page->bodyHtml(), expected);
}

void TestDocument::replaceAllInsideARange_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("expected"); // null: nothing replaced
    QTest::addColumn<int>("count");
    QTest::newRow("from inside a paragraph")
        << text("dos uno") << text("uno") << text("<p>uno</p><p>uno <b>dos</b> X</p><p>uno</p>")
        << 1;
    QTest::newRow("a whole paragraph") << text("uno dos uno") << text("uno")
                                       << text("<p>uno</p><p>X <b>dos</b> X</p><p>uno</p>") << 2;
    // The range ends after "do", so the last letter of "dos" lies outside. A match that is only
    // partly inside does not count.
    QTest::newRow("a match beyond the range's end")
        << text("uno do") << text("dos") << QString() << 0;
}

// Replace-all inside a range replaces the matches that lie wholly in it, and no other.
void TestDocument::replaceAllInsideARange()
{
    QFETCH(QString, selected);
    QFETCH(QString, needle);
    QFETCH(QString, expected);
    QFETCH(int, count);
    m_page->load(text("<html><body><p>uno</p><p>uno <b>dos</b> uno</p><p>uno</p></body></html>"));
    const QString before = m_page->bodyHtml();
    const Result<TextRange> body = doc()->bodyTextRange();
    QVERIFY(body);
    QVERIFY(doc()->findText(*body, text("uno")).value()); // past the first paragraph
    QVERIFY(doc()->collapse(*body, false));
    // The range now covers the text of the row and is handed to replaceAll as the limit. The
    // paragraphs before and after hold the same word, so a replacement that strays outside the
    // range shows in the body.
    QVERIFY(doc()->findText(*body, selected).value());
    QCOMPARE(doc()->replaceAll(needle, text("X"), 0, *body).value(), count);
    QCOMPARE(m_page->bodyHtml(), expected.isNull() ? before : expected);
    if (count == 0)
        return;
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
}

void TestDocument::replaceAllOfEveryText_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("shorter") << text("c");
    QTest::newRow("longer") << text("hogar grande");
    QTest::newRow("nothing") << QString();
}

// Every text of the page begins with a match: the history's marker goes in at the start of
// one of them, and Undo and Redo still give each state back exactly, also beside an edit of
// the engine's own made after.
void TestDocument::replaceAllOfEveryText()
{
    QFETCH(QString, replacement);
    // The word stands once in the first paragraph, twice in the second and twice in the third,
    // which makes the five replacements counted below.
    m_page->load(text("<html><body><p>casa uno</p><p>casa <b>casa dos</b></p>"
                      "<p>casa tres casa</p></body></html>"));
    QStringList states{m_page->bodyHtml()};
    QCOMPARE(doc()->replaceAll(text("casa"), replacement).value(), 5);
    states << m_page->bodyHtml();
    // The marker of the history is an img in the page, and it must not appear in the body that is
    // read out.
    QVERIFY2(!states.last().contains(text("<img")), qPrintable(states.last()));
    QVERIFY2(!states.last().contains(text("casa")), qPrintable(states.last()));
    selectText(doc(), text("tres"));
    QVERIFY(doc()->execCommand(text("Bold")));
    states << m_page->bodyHtml();
    // The states are numbered from the loaded page at 0. With three of them the current one is 2,
    // so Undo is checked against 1 and then 0, and Redo against 1 and then 2.
    for (int i = states.size() - 2; i >= 0; --i) {
        QVERIFY(doc()->execCommand(text("Undo")));
        QCOMPARE(m_page->bodyHtml(), states.at(i));
    }
    for (int i = 1; i < states.size(); ++i) {
        QVERIFY(doc()->execCommand(text("Redo")));
        QCOMPARE(m_page->bodyHtml(), states.at(i));
    }
}

void TestDocument::replaceAllKeepsItsPlaceAmongOtherEdits_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("selected");
    // Names the text that is selected when replace-all runs. The rows place it in a word that is
    // itself replaced, in one beside a replaced word, and in a text where another word is
    // replaced.
    QTest::newRow("selection in a text replaced")
        << text("<p>Casa <b>grande</b>, casamiento y casa.</p><p>perro <i>negro</i></p>")
        << text("casamiento");
    QTest::newRow("selection in a word left as it is")
        << text("<p>Casa grande</p><p>un perro y casa</p>") << text("grande");
    QTest::newRow("every text replaced")
        << text("<p>casa</p><p><b>Casa</b> y casa</p><p>perro casa</p>") << text("perro");
}

// Replace-all among the engine's own edits: each Undo takes back the latest edit, exactly,
// and Redo brings each back in turn, whatever text the replace-all wrote next to the ones
// the engine recorded.
void TestDocument::replaceAllKeepsItsPlaceAmongOtherEdits()
{
    QFETCH(QString, body);
    QFETCH(QString, selected);
    m_page->load(text("<html><body>") + body + text("</body></html>"));
    QStringList states{m_page->bodyHtml()};
    selectText(doc(), text("perro"));
    QVERIFY(doc()->execCommand(text("Italic")));
    states << m_page->bodyHtml();
    selectText(doc(), selected);
    // The rows give three, two and four replacements. What matters here is that there is more than
    // one, so that the single step covers several places in the page.
    QCOMPARE(doc()->replaceAll(text("casa"), text("hogar")).value() > 1, true);
    states << m_page->bodyHtml();
    // Leaves out the first letter so that both "Casa" and "casa" would be noticed.
    QVERIFY2(!states.last().contains(text("asa")), qPrintable(states.last()));
    QVERIFY2(!states.last().contains(text("<img")), qPrintable(states.last()));
    selectText(doc(), text("hogar"));
    QVERIFY(doc()->execCommand(text("Underline")));
    // Four states are on record now: loaded, italic, replaced and underlined. Replace-all sits
    // between two edits of the engine's own, so its Undo comes after one of them has been taken
    // back and before the other.
    states << m_page->bodyHtml();

    for (int i = states.size() - 2; i >= 0; --i) {
        QVERIFY(doc()->execCommand(text("Undo")));
        QCOMPARE(m_page->bodyHtml(), states.at(i));
    }
    for (int i = 1; i < states.size(); ++i) {
        QVERIFY(doc()->execCommand(text("Redo")));
        QCOMPARE(m_page->bodyHtml(), states.at(i));
    }
}

void TestDocument::answersWithoutWaiting()
{
    m_page->load(text("<html><body><p>uno dos uno</p></body></html>"));
    QList<Result<int>> counts;
    // The empty argument gives no range, so the whole page is searched. The callback writes to a
    // local list, which lives on because the test waits for the answer.
    doc()->replaceAll(text("uno"), text("tres"), 0, {}, [&](const Result<int> &n) { counts << n; });
    QVERIFY(counts.isEmpty()); // the answer comes later, from the event loop
    QTRY_COMPARE(counts.size(), 1);
    QCOMPARE(counts.first().value(), 2);
    QList<Result<SerializedPage>> pages;
    doc()->serialize([&](const Result<SerializedPage> &page) { pages << page; });
    QTRY_COMPARE(pages.size(), 1);
    QVERIFY2(pages.first().value().html.contains(text("<p>tres dos tres</p>")),
             qPrintable(pages.first().value().html));
    // Lets the event loop run on for a while; a callback delivered a second time would make one of
    // the lists grow.
    PageFixture::settle(100);
    QCOMPARE(counts.size(), 1); // once only
    QCOMPARE(pages.size(), 1);
}

void TestDocument::noAnswerAfterTheDocumentIsGone()
{
    // Uses a fixture of its own, because this one is destroyed in the middle of the test while the
    // shared one has to last for the others.
    auto page = std::make_unique<PageFixture>();
    bool called = false;
    page->doc()->serialize([&](const Result<SerializedPage> &) { called = true; });
    // The fixture goes before the event loop has had a turn, so the answer is still outstanding.
    // Waiting afterwards gives a late callback time to come, which in a real program could reach
    // objects that are gone.
    page.reset();
    PageFixture::settle(300);
    QVERIFY(!called);
}

// A page read without waiting hands its answer to code that asks the page more and waits, as
// the recovery copy asks whether the page still has changes. With the engine's next piece of
// work queued behind that answer (here a second answer on its way), the question went
// unanswered for half a minute, the window stalled, and it failed.
void TestDocument::answerMayAskThePageAgain()
{
    m_page->load(text("<html><head><title>Otra vez</title></head><body><p>uno</p></body></html>"));
    QList<Result<QString>> titles;
    int pages = 0;
    for (int round = 1; round <= 5; ++round) {
        // The first callback asks for the title and waits for it, while the answer to the second
        // call is already on its way. The wait has to let the title's answer through although it
        // was itself started from within an answer.
        doc()->serialize([&](const Result<SerializedPage> &) { titles << doc()->title(); });
        doc()->serialize([&](const Result<SerializedPage> &) { ++pages; });
        // Waits for the second answer of each round, so the rounds do not pile up and five
        // separate nested questions are tried.
        QTRY_COMPARE(pages, round);
    }
    QCOMPARE(titles.size(), 5);
    for (const Result<QString> &title : std::as_const(titles))
        QCOMPARE(title.value(), text("Otra vez"));
}

void TestDocument::controlCharactersNeverReachThePage_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The control characters are added as QChar values; a NUL inside a literal would end the
    // string there. All four lie between or beside letters, so the expected text shows that
    // nothing but them was removed.
    const QString harmful = text("antes") + QChar(0) + text("medio") + QChar(0x1b) + QChar(0x7f) +
                            QChar(0x1) + text("despues");
    const QString lines = text("uno\tdos\ntres");
    for (const char *way : {"plan", "member", "replace-all", "link"}) {
        QTest::addRow("%s: NUL, escape, delete", way)
            << text(way) << harmful << text("antesmediodespues");
        // A line break put in by a replacement becomes the engine's own break element.
        if (qstrcmp(way, "replace-all") != 0)
            QTest::addRow("%s: tab and line break", way) << text(way) << lines << lines;
    }
}

// A NUL pasted into a field made the saved page read as binary: what the user brings into
// the page by any way leaves out control characters, but tabs and line breaks.
void TestDocument::controlCharactersNeverReachThePage()
{
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    m_page->load(text("<html><head><title>t</title></head><body><p id=\"p\">cambio</p>"
                      "<input id=\"i\"></body></html>"));
    QString found;
    // Each branch brings the text in by its own way and reads it back from the place where that
    // way puts it: the field's value, the paragraph's content or the link's address.
    if (way == QLatin1String("plan")) {
        EditPlan plan;
        plan.setMember(text("value"), typed, plan.existing(byId(doc(), "i")));
        QVERIFY(doc()->apply(plan));
        found = doc()->memberText(byId(doc(), "i"), text("value")).value();
    } else if (way == QLatin1String("member")) {
        QVERIFY(doc()->setMember(byId(doc(), "i"), text("value"), typed));
        found = doc()->memberText(byId(doc(), "i"), text("value")).value();
    } else if (way == QLatin1String("replace-all")) {
        QCOMPARE(doc()->replaceAll(text("cambio"), typed).value(), 1);
        found = doc()->memberText(byId(doc(), "p"), text("innerHTML")).value();
    } else {
        selectText(doc(), text("cambio"));
        QVERIFY(doc()->execCommand(text("CreateLink"), false, typed));
        // The page has no other link, so the first one is the one just made. Its address is
        // expected as written, with tab and line break, and not in the resolved form of a URL.
        const Element link = doc()->tags(text("a")).value().value(0);
        found = doc()->memberText(link, text("href")).value();
    }
    QCOMPARE(found, kept);
}

// The program's table of insert commands and the page script's makers are two lists; a
// command one of them lacks, or a kind they disagree on, would edit the wrong element in
// place or fail to insert.
void TestDocument::everyInsertCommandMakesWhatTheTableSays()
{
    const QStringList commands = insertCommands();
    // A fixed count makes a command added to the table show up here, and it equals the number of
    // rows in ourInserts_data, which needs a row for the new command too.
    QCOMPARE(commands.size(), 16);
    for (const QString &command : commands) {
        m_page->load(text("<html><body><p>Hola</p></body></html>"));
        // A plan with the command and no members is the shortest insertion there is. It shows that
        // the page script knows each name in the table and makes an element from it.
        const Result<Element> inserted = doc()->apply(EditPlan(command));
        QVERIFY2(inserted && !inserted->isNull(), qPrintable(command));
        const InsertedKind kind = insertedKind(command);
        QCOMPARE(doc()->memberText(*inserted, text("tagName")).value(), kind.tagName);
        // An empty type in the table means that the tag name alone tells the kind, so there is
        // nothing further to compare.
        if (!kind.type.isEmpty())
            QCOMPARE(doc()->memberText(*inserted, text("type")).value(), kind.type);
    }
}

// The class is declared in a source file and uses Q_OBJECT, so the code that moc generates for it
// has to be included here, after the class is complete.
ZARVELA_ENGINE_TEST_MAIN(TestDocument)
#include "tst_document.moc"
