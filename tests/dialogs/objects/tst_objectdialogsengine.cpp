/*
 * Takes the dialogs through a real document: a page is loaded, the shared PropertyDialogs host
 * opens a dialog on it, the dialog is filled and confirmed, and the resulting markup is compared
 * with the row's. Opening through the host blocks until the dialog closes, so the work inside it
 * is handed to whenModal() before openNew() or openFor() is called. The callback leaves its
 * findings in captured locals, which are checked once the dialog is gone. One test builds its
 * dialogs directly, to compare their numbers with the engine's. Tests load their own page first,
 * as page and host are made once for all.
 */
#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"
#include "app/attributetables.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/dropdownfield.h"
#include "dialogs/objects/imagebuttondialog.h"
#include "dialogs/objects/marqueedialog.h"
#include "dialogs/objects/objectdialogs.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/pagewriter.h"

#include <QCheckBox>
#include <QMessageBox>

using namespace zarvela;
using zarvela::test::text;

// Test columns are stored as QVariant, so the type is declared to the meta-type system at global
// scope, ahead of the addColumn() calls that use it.
Q_DECLARE_METATYPE(zarvela::PropertyKind)

namespace {

// What the user does in the dialog: field texts by name, list choices by the list's name,
// the border box.
struct Filling
{
    QMap<QString, QString> fields;
    QMap<QString, int> lists;
    // Unset means that the box is not touched, which is not the same as false: an untouched inline
    // frame writes border="1", while false gives border="0".
    std::optional<bool> border;
};

// The names have to be those of existing controls of the type looked up, as the results are used
// directly. Lists are set by index, counted from 0.
void fill(QWidget *dialog, const Filling &filling)
{
    for (auto it = filling.fields.cbegin(); it != filling.fields.cend(); ++it)
        dialog->findChild<TextField *>(it.key())->setText(it.value());
    for (auto it = filling.lists.cbegin(); it != filling.lists.cend(); ++it)
        dialog->findChild<DropDownField *>(it.key())->setCurrentIndex(it.value());
    // Check1 is looked up only when a border was given, so rows for the image button, which leave
    // it unset, do not need such a box.
    if (filling.border)
        dialog->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(*filling.border);
}

} // namespace

Q_DECLARE_METATYPE(Filling)

// The picture-button and inline-frame dialogs on a real page: what they insert, what one
// Undo gives back, what is saved, and a value the page refuses.
class TestObjectDialogsEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void insert_data();
    void insert();
    void edit_data();
    void edit();
    void refusedValueChangesNothing_data();
    void refusedValueChangesNothing();
    void numbersAsTheEngineReadsThem_data();
    void numbersAsTheEngineReadsThem();
    void oddValuesStayWhileAnotherFieldChanges_data();
    void oddValuesStayWhileAnotherFieldChanges();

private:
    Document *doc() const { return m_page->doc(); }
    // Gives the single element with this tag, or a null one when there is none, when there are
    // several or when the lookup fails, so a doubled insertion is noticed as well.
    Element only(const QString &tag) const;
    // Serializes the page, writes it to disk and reads it back. A failure on the way gives an
    // empty string, which contains no markup and so fails the caller's check.
    QString savedPage();

    std::unique_ptr<test::PageFixture> m_page;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<PropertyDialogs> m_host;
    CommonDialog m_common;
};

void TestObjectDialogsEngine::initTestCase()
{
    AttributeTables::fillAttributeTables();
    m_page = std::make_unique<test::PageFixture>();
    m_owner = std::make_unique<QWidget>();
    // The host is given a function and not a document, so it asks for the page's document when it
    // needs one. The owner widget is made first because the host takes its address.
    m_host = std::make_unique<PropertyDialogs>([this] { return doc(); }, m_owner.get());
    registerObjectDialogs(*m_host, &m_common);
}

void TestObjectDialogsEngine::cleanup()
{
    // Qt Test runs this after each row. A row that fails midway can leave a dialog open in the
    // shared host, and rejecting it keeps it from disturbing the next row.
    for (PropertyKind kind : {PropertyKind::ImageButton, PropertyKind::InlineFrame,
                              PropertyKind::Marquee, PropertyKind::Fieldset}) {
        if (PropertyDialog *open = m_host->openDialog(kind))
            open->reject();
    }
}

Element TestObjectDialogsEngine::only(const QString &tag) const
{
    const Result<ElementList> found = doc()->tags(tag);
    return found && found->size() == 1 ? found->first() : Element();
}

QString TestObjectDialogsEngine::savedPage()
{
    const Result<SerializedPage> page = doc()->serialize();
    if (!page)
        return {};
    const QString path = m_page->path(QStringLiteral("guardada.html"));
    if (!PageWriter::save(*page, QStringLiteral("UTF-8"), path))
        return {};
    return QString::fromUtf8(test::readAll(path));
}

void TestObjectDialogsEngine::insert_data()
{
    QTest::addColumn<PropertyKind>("kind");
    QTest::addColumn<Filling>("filling");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("markup");
    // The fields map to attributes one by one: Text1_2 gives tabindex="2", TextValue_0 border="1",
    // TextValue_1 hspace="-1", and index 5 of DropDown_1 align="absmiddle". TextValue_2 is left
    // alone, and no vspace is written.
    QTest::newRow("image button")
        << PropertyKind::ImageButton
        << Filling{{{text("Text1_0"), text("enviar")},
                    {text("Text1_1"), text("file:///home/ana/a.gif")},
                    {text("Text1_2"), text("2")},
                    {text("TextValue_0"), text("1")},
                    {text("TextValue_1"), text("-1")}},
                   {{text("DropDown_1"), 5}},
                   {}}
        << text("input")
        << text("<input type=\"image\" name=\"enviar\" src=\"file:///home/ana/a.gif\" "
                "tabindex=\"2\" border=\"1\" hspace=\"-1\" align=\"absmiddle\">");
    // Not all empty fields are treated alike: src and border are written empty and align gets its
    // first choice, while tabindex, hspace and vspace are left out.
    QTest::newRow("image button, only a name")
        << PropertyKind::ImageButton << Filling{{{text("Text1_0"), text("b")}}, {}, {}}
        << text("input")
        << text("<input type=\"image\" name=\"b\" src=\"\" border=\"\" align=\"left\">");
    // Index 1 of DropDown_0 gives scrolling="no" and index 1 of DropDown_1 align="right"; the next
    // row, with no choices, gets "yes" and "left". Width 340 and height 217 are the dialog's own
    // values, as neither row sets them.
    QTest::newRow("inline frame")
        << PropertyKind::InlineFrame
        << Filling{{{text("Text1_0"), text("marco")}},
                   {{text("DropDown_0"), 1}, {text("DropDown_1"), 1}},
                   false}
        << text("iframe")
        << text("<iframe name=\"marco\" border=\"0\" width=\"340\" height=\"217\" src=\"\" "
                "scrolling=\"no\" align=\"right\"></iframe>");
    // The quote must come out as &quot;, or it would end the attribute early. The bracket is
    // harmless inside a quoted value and is expected unchanged.
    QTest::newRow("inline frame, quote and bracket in the name")
        << PropertyKind::InlineFrame << Filling{{{text("Text1_0"), text("a\"b<c")}}, {}, {}}
        << text("iframe")
        << text("<iframe name=\"a&quot;b<c\" border=\"1\" width=\"340\" height=\"217\" src=\"\" "
                "scrolling=\"yes\" align=\"left\"></iframe>");
}

// The palette's way in: a fresh dialog confirmed at the caret; one Undo gives the page back
// exactly, and the saved file holds what the dialog wrote.
void TestObjectDialogsEngine::insert()
{
    QFETCH(PropertyKind, kind);
    QFETCH(Filling, filling);
    QFETCH(QString, tag);
    QFETCH(QString, markup);
    m_page->load(text("<html><body><p>uno dos</p></body></html>"));
    // The body is read back from the engine and not taken from the loaded text, so that the
    // comparison after Undo is between two strings written in the same way.
    const QString before = m_page->bodyHtml();
    bool confirmed = false;
    test::whenModal(this, [&](QWidget *dialog) {
        fill(dialog, filling);
        // A successful confirm closes the dialog and lets openNew() return. The flag starts as
        // false, so it also fails the test if the callback did not run.
        confirmed = qobject_cast<PropertyDialog *>(dialog)->confirm();
    });
    m_host->openNew(kind, QString());
    QVERIFY(confirmed);
    // The loaded page has neither an input nor an iframe, so the one found must be the new
    // element; the host is expected to have it as its selected element too.
    const Element inserted = only(tag);
    QVERIFY(!inserted.isNull());
    QCOMPARE(m_host->selectedElement(), inserted);
    QCOMPARE(doc()->memberText(inserted, text("outerHTML")).value(), markup);
    // The file is checked before the Undo below, which takes the element out of the page again.
    QVERIFY(savedPage().contains(markup));

    // A single Undo has to suffice: if the element and its attributes were separate steps, part of
    // them would still be in the body.
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
}

// The shown column is the text of a list after loading: align="absmiddle" must read "Medio
// absoluta" and scrolling="no" "Nunca". In the expected markup only the name changes, from "viejo"
// to "nuevo".
void TestObjectDialogsEngine::edit_data()
{
    QTest::addColumn<PropertyKind>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("shownList");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("markup");
    QTest::newRow("image button")
        << PropertyKind::ImageButton
        << text("<input type=\"image\" id=\"old\" name=\"viejo\" src=\"b.gif\" hspace=\"4\" "
                "align=\"absmiddle\" style=\"color: red\">")
        << text("TxtMascara_1") << text("Medio absoluta")
        << text("<input type=\"image\" id=\"old\" name=\"nuevo\" src=\"b.gif\" hspace=\"4\" "
                "align=\"absmiddle\" style=\"color: red\">");
    QTest::newRow("inline frame")
        << PropertyKind::InlineFrame
        << text("<iframe id=\"old\" name=\"viejo\" width=\"800\" height=\"20\" scrolling=\"no\" "
                "border=\"0\" class=\"c\"></iframe>")
        << text("TxtMascara_0") << text("Nunca")
        << text("<iframe id=\"old\" name=\"nuevo\" width=\"800\" height=\"20\" scrolling=\"no\" "
                "border=\"0\" class=\"c\"></iframe>");
}

// A double-click's way in: the dialog opens filled from the element, and its confirm changes
// that element in place, only where the user changed a field; its other attributes stay.
void TestObjectDialogsEngine::edit()
{
    QFETCH(PropertyKind, kind);
    QFETCH(QString, element);
    QFETCH(QString, shownList);
    QFETCH(QString, shown);
    QFETCH(QString, markup);
    m_page->load(text("<html><body><p>a") + element + text("b</p></body></html>"));
    const QString before = m_page->bodyHtml();
    const Element old = doc()->getElementById(text("old")).value();
    // The element is selected as a control first, as it would be in the page when the user asks
    // for its properties.
    QVERIFY(doc()->selectControl(old));
    QString seen;
    bool confirmed = false;
    test::whenModal(this, [&](QWidget *dialog) {
        // The list's text is read before anything is set, so it shows what was filled in from the
        // element.
        seen = dialog->findChild<TextField *>(shownList)->text();
        dialog->findChild<TextField *>(text("Text1_0"))->setText(text("nuevo"));
        confirmed = qobject_cast<PropertyDialog *>(dialog)->confirm();
    });
    QVERIFY(m_host->openFor(kind, QString(), old));
    QCOMPARE(seen, shown);
    QVERIFY(confirmed);
    // The whole body is compared, so a second element, a lost attribute or a changed order of
    // attributes would show, as would damage to the text on either side.
    QCOMPARE(m_page->bodyHtml(), text("<p>a") + markup + text("b</p>"));

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
}

void TestObjectDialogsEngine::refusedValueChangesNothing_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::newRow("letters in the tab order") << text("tabindex=\"x\"");
    QTest::newRow("letters in a spacing") << text("hspace=\"ancho\"");
    QTest::newRow("a fraction in a spacing") << text("vspace=\"1.5\"");
}

// A value the dialog cannot write, brought in from the element itself: an untouched confirm
// goes through and leaves the element as it was.
void TestObjectDialogsEngine::refusedValueChangesNothing()
{
    QFETCH(QString, attribute);
    // The row's attribute is put into the tag as raw page text, so that the engine parses it as it
    // would from a file; it does not pass through a dialog field.
    m_page->load(text("<html><body><p>a<input type=\"image\" id=\"old\" name=\"n\" ") + attribute +
                 text(">b</p></body></html>"));
    const QString before = m_page->bodyHtml();
    const Element old = doc()->getElementById(text("old")).value();
    QVERIFY(doc()->selectControl(old));
    bool confirmed = true;
    bool stillOpen = false;
    QString told;
    test::whenModal(this, [&](QWidget *dialog) {
        confirmed = qobject_cast<PropertyDialog *>(dialog)->confirm();
        // Visibility is read before the reject() below, which would hide the dialog whatever the
        // confirm had done.
        stillOpen = dialog->isVisible();
        // The message box is looked up by its object name. If there is none, the text stays empty,
        // which is the expected outcome.
        if (auto *box = dialog->findChild<QMessageBox *>(text("message")))
            told = box->text();
        // The dialog must be closed even after a failed confirm, as openFor() would otherwise keep
        // waiting and the test would hang.
        qobject_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(m_host->openFor(PropertyKind::ImageButton, QString(), old));
    QVERIFY(confirmed);
    QVERIFY(!stillOpen);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(m_page->bodyHtml(), before);
}

void TestObjectDialogsEngine::numbersAsTheEngineReadsThem_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("members");
    // These are the engine's property names, with capitals inside, and not the attribute names of
    // the markup. No numbers are given in the rows: the engine supplies the expected ones.
    const QStringList marquee{text("scrollDelay"), text("scrollAmount"), text("loop")};
    const QStringList button{text("tabIndex"), text("hspace"), text("vspace")};
    QTest::newRow("marquee without numbers") << text("<marquee id=\"old\">a</marquee>") << marquee;
    // Words, an empty value and "infinite" are not plain integers, so the dialog has to arrive at
    // the same substitute as the engine for each of the three.
    QTest::newRow("marquee with words")
        << text("<marquee id=\"old\" scrolldelay=\"lento\" scrollamount=\"\" "
                "loop=\"infinite\">a</marquee>")
        << marquee;
    QTest::newRow("marquee with fractions, units and signs")
        << text("<marquee id=\"old\" scrolldelay=\" +60.5\" scrollamount=\"4px\" "
                "loop=\"-0\">a</marquee>")
        << marquee;
    QTest::newRow("marquee with a count")
        << text("<marquee id=\"old\" loop=\"3\">a</marquee>") << marquee;
    QTest::newRow("image button with fractions and words")
        << text("<input type=\"image\" id=\"old\" tabindex=\"2x\" hspace=\"1.5\" "
                "vspace=\"ancho\">")
        << button;
}

// The numbers the marquee and picture-button dialogs show are those the engine reads from
// the element.
void TestObjectDialogsEngine::numbersAsTheEngineReadsThem()
{
    QFETCH(QString, element);
    QFETCH(QStringList, members);
    m_page->load(text("<html><body><p>a") + element + text("b</p></body></html>"));
    const Element old = doc()->getElementById(text("old")).value();
    const ElementSnapshot snapshot = doc()->snapshot(old).value();
    std::unique_ptr<PropertyDialog> dialog;
    // The snapshot gives the tag in capitals, although the page was written in small letters.
    // Anything else in these rows is an image button.
    if (snapshot.tagName() == QLatin1String("MARQUEE"))
        dialog = std::make_unique<MarqueeDialog>(nullptr);
    else
        dialog = std::make_unique<ImageButtonDialog>(nullptr);
    // The snapshot must be loaded before the plan is asked for, since the plan's values come from
    // the filled fields. The dialog is not shown, and no file chooser is needed.
    QVERIFY(dialog->load(snapshot));
    const EditPlan plan = dialog->plan();
    // Both sides are compared as text, so a value has to match in its written form: "60" and
    // "60.5" would differ.
    for (const QString &member : members)
        QCOMPARE(plan.valueOf(member).toString(), doc()->memberText(old, member).value());
}

void TestObjectDialogsEngine::oddValuesStayWhileAnotherFieldChanges_data()
{
    QTest::addColumn<PropertyKind>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("markup");
    // %1 holds the marquee's text, so the same template serves for the element before and after.
    // The loop, colour and class around it must come through unchanged.
    const QString marquee = text("<marquee id=\"old\" behavior=\"alternate\" scrollamount=\"3\" "
                                 "loop=\"infinite\" bgcolor=\"red\" class=\"aviso\">%1</marquee>");
    QTest::newRow("marquee's text beside a loop for ever and a colour name")
        << PropertyKind::Marquee << marquee.arg(text("Hola")) << text("Text1_0") << text("Adiós")
        << marquee.arg(text("Adiós"));
    // The page had no scrolldelay, so the new attribute is expected after the existing ones;
    // scrollamount="3" must not be written anew along with it.
    QTest::newRow("marquee's delay where it had none")
        << PropertyKind::Marquee << marquee.arg(text("Hola")) << text("Text1_1") << text("40")
        << text("<marquee id=\"old\" behavior=\"alternate\" scrollamount=\"3\" "
                "loop=\"infinite\" bgcolor=\"red\" class=\"aviso\" scrolldelay=\"40\">Hola"
                "</marquee>");
    const QString button = text("<input type=\"image\" id=\"old\" name=\"%1\" src=\"ir.png\" "
                                "hspace=\"1.5\" tabindex=\"2x\" align=\"middle\">");
    QTest::newRow("image button's name beside a fraction and letters")
        << PropertyKind::ImageButton << button.arg(text("ir")) << text("Text1_0") << text("ya")
        << button.arg(text("ya"));
    // %1 is the tail of the style attribute: empty before, and " border-width: 3px;" after a 3 is
    // typed. The two border styles stay as a pair, though another part of the same attribute is
    // written.
    const QString fieldset = text("<fieldset id=\"old\" style=\"border-style: dotted dashed;%1\">"
                                  "<legend>Datos</legend>x</fieldset>");
    QTest::newRow("fieldset's border width beside two styles")
        << PropertyKind::Fieldset << fieldset.arg(QString()) << text("Text1_1") << text("3")
        << fieldset.arg(text(" border-width: 3px;"));
}

// Values of the element the dialog shows as the engine reads them stay as the page has them
// when the user changes another field: the confirm goes through and writes that field only.
void TestObjectDialogsEngine::oddValuesStayWhileAnotherFieldChanges()
{
    QFETCH(PropertyKind, kind);
    QFETCH(QString, element);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, markup);
    // The element stands between two paragraphs and not inside one, because in HTML a fieldset's
    // start tag ends an open paragraph and the body would not read back as it was written.
    m_page->load(text("<html><body><p>a</p>") + element + text("<p>b</p></body></html>"));
    const QString before = m_page->bodyHtml();
    const Element old = doc()->getElementById(text("old")).value();
    QVERIFY(doc()->selectControl(old));
    bool confirmed = false;
    QString told;
    test::whenModal(this, [&](QWidget *dialog) {
        dialog->findChild<TextField *>(field)->setText(value);
        confirmed = qobject_cast<PropertyDialog *>(dialog)->confirm();
        if (auto *box = dialog->findChild<QMessageBox *>(text("message")))
            told = box->text();
        // After a successful confirm the dialog is closed already, so reject() is for a refused
        // one, which would otherwise keep openFor() from returning.
        if (dialog->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
    });
    QVERIFY(m_host->openFor(kind, QString(), old));
    // This is checked before the flag so that a refused row fails with the dialog's own message in
    // the log and not just with a false value.
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(confirmed);
    QCOMPARE(m_page->bodyHtml(), text("<p>a</p>") + markup + text("<p>b</p>"));

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(m_page->bodyHtml(), before);
}

ZARVELA_ENGINE_TEST_MAIN(TestObjectDialogsEngine)
#include "tst_objectdialogsengine.moc"
