/*
 * Runs the marquee and fieldset dialogs against a live page held by a test fixture. A test puts
 * the caret or a selection somewhere, hands the dialog an applier that passes its EditPlan to the
 * document, fills the fields and calls confirm(). What was written is then read back through
 * element snapshots, the body markup or the saved file. Where Undo is checked, the serialised page
 * is kept as a string beforehand and compared afterwards. The page is made new for every test and
 * data row, so no row depends on another's edits.
 */
#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"

#include "app/attributetables.h"
#include "controls/textfield.h"
#include "dialogs/objects/fieldsetdialog.h"
#include "dialogs/objects/marqueedialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/pagewriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace zarvela;
using zarvela::test::text;

namespace {

// Folds the result of applying a plan into the Status the dialog's applier has to return. That
// Status is how a refusal by the page travels back to confirm(), which
// refusedMarqueeLeavesThePage() expects to be false.
Status applyTo(Document *document, const EditPlan &plan)
{
    return Status::from(document->apply(plan));
}

} // namespace

// The marquee and fieldset dialogs confirmed into a page: what the page holds afterwards,
// that one Undo gives the page back, and what is saved.
class TestObjectsOnPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void marqueeIntoPage();
    void refusedMarqueeLeavesThePage();
    void modelessMarqueeRefilledByDoubleClick();
    void newFieldsetWithCaption();
    void fieldsetStyleAsThePageHasIt_data();
    void fieldsetStyleAsThePageHasIt();
    void fieldsetChangedInPlace_data();
    void fieldsetChangedInPlace();
    void fieldsetBesideTheLegendHoldingTheCaret_data();
    void fieldsetBesideTheLegendHoldingTheCaret();
    void savedFileHoldsTheValues();

private:
    // Asked of the fixture at each call and never kept, so it is usable only between init() and
    // cleanup(), while m_page is set.
    Document *doc() const { return m_page->doc(); }
    // The whole page as one string, so that comparing two of them also catches a change outside
    // the element under test.
    QString html() const { return doc()->serialize().value().html; }
    // value(0) gives a default Element when the page has no such tag, so a missing element shows
    // up as a null one instead of an access past the end of the list.
    Element first(const QString &tag) const { return doc()->tags(tag).value().value(0); }
    void caretAfterText();

    // Owns the page. Replaced in init() and released in cleanup(), so it is null outside a running
    // test.
    std::unique_ptr<test::PageFixture> m_page;
};

// Called once, ahead of the first init(), so the attribute tables are filled before any dialog is
// built.
void TestObjectsOnPage::initTestCase()
{
    AttributeTables::fillAttributeTables();
}

// Called before every test function and again before every data row. The lone paragraph is what
// caretAfterText() looks for; tests that need other markup load it over this page.
void TestObjectsOnPage::init()
{
    m_page =
        std::make_unique<test::PageFixture>(text("<html><body><p id=\"p\">Hola</p></body></html>"));
}

void TestObjectsOnPage::cleanup()
{
    m_page.reset();
}

// A failed check in here returns from this helper only: the test counts as failed, but the lines
// after the call still run.
void TestObjectsOnPage::caretAfterText()
{
    QVERIFY(doc()->placeCaret(first(text("P"))));
}

// Only the text is filled in. The other attributes checked below are what the dialog writes when
// nobody touches it, so changing a starting value in the dialog means changing it here too.
void TestObjectsOnPage::marqueeIntoPage()
{
    caretAfterText();
    // Taken after the caret is placed, so the dialog's edit is the only thing between this string
    // and the later ones.
    const QString before = html();
    MarqueeDialog dialog(nullptr);
    dialog.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    // Quotes and angle brackets show whether the text is escaped: written as raw markup, "<ya>"
    // would be parsed as a tag and be absent from innerText().
    dialog.textField(0)->setText(text("Oferta \"hoy\" <ya>"));
    QVERIFY(dialog.confirm());

    const Element marquee = first(text("MARQUEE"));
    QVERIFY(!marquee.isNull());
    const ElementSnapshot written = doc()->snapshot(marquee).value();
    QCOMPARE(written.innerText(), text("Oferta \"hoy\" <ya>"));
    QCOMPARE(written.attribute(text("direction")), text("left"));
    QCOMPARE(written.attribute(text("scrolldelay")), text("90"));
    QCOMPARE(written.attribute(text("scrollamount")), text("3"));
    QCOMPARE(written.attribute(text("behavior")), text("alternate"));
    QCOMPARE(written.attribute(text("loop")), text("-1"));
    QCOMPARE(written.attribute(text("bgcolor")), text("#FFFFFF"));

    // Without this check the Undo comparison would also pass for a confirm that changed nothing. A
    // single Undo has to be enough, so the dialog's whole edit must form one step.
    QVERIFY(html() != before);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

// A value the page refuses is told, the dialog stays open and nothing of the marquee is left.
void TestObjectsOnPage::refusedMarqueeLeavesThePage()
{
    caretAfterText();
    const QString before = html();
    MarqueeDialog dialog(nullptr);
    // Shown first because a dialog that was never shown is invisible whatever confirm() does, and
    // the check that it stays open would mean nothing.
    dialog.show();
    dialog.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    dialog.textField(1)->setText(text("rápido"));
    QVERIFY(!dialog.confirm());
    QVERIFY(dialog.isVisible());
    // The message is looked up by object name among the dialog's children, and it has to quote the
    // refused value so the user can tell which entry was wrong.
    auto *message = dialog.findChild<QMessageBox *>(text("message"));
    QVERIFY(message);
    QVERIFY(message->text().contains(text("rápido")));
    // No Undo is called here: the refused plan itself must leave nothing half written.
    QCOMPARE(html(), before);
}

// From the toolbar the marquee dialog is modeless; a double-click on a marquee meanwhile
// brings that dialog forward, filled from the marquee, and its confirm replaces that marquee.
void TestObjectsOnPage::modelessMarqueeRefilledByDoubleClick()
{
    // The values differ from the dialog's starting ones (right against left, slide against
    // alternate, 5 against -1), so a dialog that came forward without being refilled would be
    // noticed.
    m_page->load(text("<html><body><p>a<marquee direction=\"right\" behavior=\"slide\" "
                      "loop=\"5\">Uno</marquee>b</p></body></html>"));
    const QString before = html();
    QWidget owner;
    // The host gets a function that returns the document. This test sets no applier of its own, so
    // the confirm below reaches the page through the host.
    PropertyDialogs host([this] { return doc(); }, &owner);
    host.registerDialog(PropertyKind::Marquee,
                        [](QWidget *parent) { return new MarqueeDialog(nullptr, parent); });
    PropertyDialog *open = host.openNew(PropertyKind::Marquee, QString(), false);
    QVERIFY(open && open->isVisible() && !open->isModal());

    const Element marquee = first(text("MARQUEE"));
    QVERIFY(doc()->selectControl(marquee));
    // This call passes true where openNew() passed false, yet the checks below want the same
    // dialog object, still modeless: one that is already open is reused as it stands.
    QVERIFY(host.openFor(PropertyKind::Marquee, QString(), marquee, true));
    auto *dialog = qobject_cast<MarqueeDialog *>(host.openDialog(PropertyKind::Marquee));
    QCOMPARE(dialog, open);
    QVERIFY(dialog->isVisible() && !dialog->isModal());
    QCOMPARE(dialog->textField(0)->text(), text("Uno"));
    QVERIFY(dialog->option(1)->isChecked());
    QVERIFY(dialog->option(3)->isChecked());
    QCOMPARE(dialog->textField(3)->text(), text("5"));

    dialog->textField(0)->setText(text("Dos"));
    QVERIFY(dialog->confirm());
    // A count of one tells replacing from inserting; a second marquee would mean the refilled
    // dialog still acted as if it were making a new one.
    const ElementList marquees = doc()->tags(text("MARQUEE")).value();
    QCOMPARE(marquees.size(), 1);
    const ElementSnapshot written = doc()->snapshot(marquees.constFirst()).value();
    QCOMPARE(written.innerText(), text("Dos"));
    // Neither loop nor direction was edited in the dialog, so these values can only have survived
    // by being read from the old marquee.
    QCOMPARE(written.attribute(text("loop")), text("5"));
    QCOMPARE(written.attribute(text("direction")), text("right"));

    QVERIFY(html() != before);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

void TestObjectsOnPage::newFieldsetWithCaption()
{
    caretAfterText();
    const QString before = html();
    FieldsetDialog dialog(nullptr);
    dialog.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    dialog.textField(0)->setText(text("Datos <personales>"));
    // Both lists count from 0: index 2 is written as "Center" in the first and as "dashed" in the
    // second. Reordering either list breaks these checks.
    dialog.alignCombo()->setCurrentIndex(2);
    dialog.styleCombo()->setCurrentIndex(2);
    QVERIFY(dialog.confirm());

    const Element fieldset = first(text("FIELDSET"));
    const ElementSnapshot written = doc()->snapshot(fieldset).value();
    QCOMPARE(written.style(text("border-top-style")), text("dashed"));
    QCOMPARE(written.style(text("border-top-width")), text("1px"));
    // The colour goes through htmlColor() before the comparison, so the check does not hang on how
    // the engine spells a colour in its style.
    QCOMPARE(FieldsetDialog::htmlColor(written.style(text("border-top-color"))), text("#404040"));
    QCOMPARE(written.children().size(), 1);
    QCOMPARE(written.children().constFirst().innerText(), text("Datos <personales>"));
    QCOMPARE(written.children().constFirst().attribute(text("align")), text("Center"));

    QVERIFY(html() != before);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

// Each row pairs the text of a style attribute with the list index it should lead to. A border
// that is not the same on its four sides has no single entry, hence -1.
void TestObjectsOnPage::fieldsetStyleAsThePageHasIt_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("shown"); // -1: no choice
    QTest::newRow("one style") << text("border-style: dotted") << 1;
    // Two values mean top and bottom dotted, left and right dashed, so looking at the top side
    // alone would wrongly give index 1.
    QTest::newRow("two styles") << text("border-style: dotted dashed") << -1;
    QTest::newRow("four styles") << text("border-style: solid dotted double groove") << -1;
    // The later declaration overrides one side of the shorthand, leaving three sides ridge and the
    // left one inset.
    QTest::newRow("one side changed after")
        << text("border-style: ridge; border-left-style: inset") << -1;
    QTest::newRow("every side alike")
        << text("border-top-style: double; border-right-style: double; "
                "border-bottom-style: double; border-left-style: double")
        << 3;
}

// The style list shows the border as the engine hands the fieldset's style back.
void TestObjectsOnPage::fieldsetStyleAsThePageHasIt()
{
    QFETCH(QString, style);
    QFETCH(int, shown);
    m_page->load(
        text("<html><body><fieldset style=\"%1\"><p>a</p></fieldset></body></html>").arg(style));
    FieldsetDialog dialog(nullptr);
    // load() must succeed for mixed borders as well; only the list is left without a current
    // entry.
    QVERIFY(dialog.load(doc()->snapshot(first(text("FIELDSET"))).value()));
    QCOMPARE(dialog.styleCombo()->currentIndex(), shown);
}

// The caption column is what gets typed into the dialog, and an empty one asks for the legend to
// go. An empty legend left behind would also join to an empty string, so captionFirst is what
// tells the two apart.
void TestObjectsOnPage::fieldsetChangedInPlace_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("legends"); // the captions afterwards, "|" between them
    QTest::addColumn<bool>("captionFirst");

    const QString content = text("<p>Contenido</p><input type=\"text\" name=\"a\" value=\"x\">");
    QTest::newRow("caption cleared") << text("<legend align=\"right\">Viejo</legend>") + content
                                     << QString() << QString() << false;
    QTest::newRow("caption changed") << text("<legend align=\"right\">Viejo</legend>") + content
                                     << text("Nuevo") << text("Nuevo") << true;
    QTest::newRow("caption added") << content << text("Nuevo") << text("Nuevo") << true;
    QTest::newRow("caption added ahead of a text")
        << text("Texto suelto") + content << text("Nuevo") << text("Nuevo") << true;
    // With two legends only the first is the caption: "Uno" becomes "Nuevo" while "Dos" keeps its
    // text, giving "Nuevo|Dos".
    QTest::newRow("only the first caption changed")
        << text("<legend>Uno</legend>") + content + text("<legend>Dos</legend>") << text("Nuevo")
        << text("Nuevo|Dos") << true;
}

// Changing a fieldset keeps what it holds; one Undo gives the page back.
void TestObjectsOnPage::fieldsetChangedInPlace()
{
    QFETCH(QString, inner);
    QFETCH(QString, caption);
    QFETCH(QString, legends);
    QFETCH(bool, captionFirst);

    m_page->load(text("<html><body><fieldset style=\"border-style: dashed\">") + inner +
                 text("</fieldset><p>fin</p></body></html>"));
    const QString before = html();
    const Element fieldset = first(text("FIELDSET"));
    FieldsetDialog dialog(nullptr);
    QVERIFY(dialog.load(doc()->snapshot(fieldset).value()));
    QCOMPARE(dialog.styleCombo()->currentIndex(), 2);
    // Ties the dialog to the fieldset already on the page, so that confirm() changes it; the count
    // of one fieldset further down would fail if a new one were inserted.
    QVERIFY(dialog.locate(*doc(), fieldset));
    dialog.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    dialog.textField(0)->setText(caption);
    dialog.styleCombo()->setCurrentIndex(3);
    QVERIFY(dialog.confirm());

    // Read through the handle taken before confirm(), so the new style must have landed on that
    // same element.
    const ElementSnapshot written = doc()->snapshot(fieldset).value();
    QCOMPARE(written.style(text("border-top-style")), text("double"));
    QStringList captions;
    QStringList tags;
    const QList<ElementSnapshot> children = written.children();
    for (const ElementSnapshot &child : children) {
        tags << child.tagName();
        if (child.tagName() == QLatin1String("LEGEND"))
            captions << child.innerText();
    }
    QCOMPARE(captions.join(QLatin1Char('|')), legends);
    QCOMPARE(tags.value(0) == QLatin1String("LEGEND"), captionFirst);
    // The markup itself is checked too, since the caption must stand ahead of loose text as well
    // as ahead of other elements, as in the row with "Texto suelto".
    if (captionFirst) {
        const QString markup = doc()->memberText(fieldset, text("innerHTML")).value();
        QVERIFY2(markup.startsWith(text("<legend")), qPrintable(markup));
    }
    QVERIFY(tags.contains(text("P")) && tags.contains(text("INPUT")));
    QCOMPARE(doc()->tags(text("FIELDSET")).value().size(), 1);

    QVERIFY(html() != before);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

// Bodies are compared as exact strings, with the new group cut down to a mark. For the first row
// the result reads: the old group, "[new]", then the paragraph "fin".
void TestObjectsOnPage::fieldsetBesideTheLegendHoldingTheCaret_data()
{
    QTest::addColumn<QString>("body");
    // The body afterwards, "[new]" for the new group; the caret in the legend "l", or the
    // object "sel" selected.
    QTest::addColumn<QString>("expected");
    const QString group = text("<fieldset id=\"g\"><legend id=\"l\">Datos</legend>"
                               "<p>Contenido</p></fieldset>");
    QTest::newRow("caret in a legend")
        << group + text("<p>fin</p>") << group + text("[new]<p>fin</p>");
    QTest::newRow("group last in the body") << group << group + text("[new]");
    // The group goes after the inner fieldset whose caption holds the caret, and so stays within
    // the outer one.
    QTest::newRow("group inside a group")
        << text("<fieldset id=\"o\">") + group + text("<p>resto</p></fieldset>")
        << text("<fieldset id=\"o\">") + group + text("[new]<p>resto</p></fieldset>");
    // Right after the inner group would still be inside the outer caption, so the new group has to
    // move out past the outer fieldset.
    QTest::newRow("legend inside a legend") << text("<fieldset id=\"o\"><legend>Fuera ") + group +
                                                   text("</legend><p>resto</p></fieldset>")
                                            << text("<fieldset id=\"o\"><legend>Fuera ") + group +
                                                   text("</legend><p>resto</p></fieldset>[new]");
    // With no fieldset around it, the legend itself is what the new group follows.
    QTest::newRow("legend outside any group")
        << text("<p>uno</p><legend id=\"l\">Suelta</legend><p>fin</p>")
        << text("<p>uno</p><legend id=\"l\">Suelta</legend>[new]<p>fin</p>");
    // The selected object cannot give its place to the group, so it stays.
    const QString withButton = text("<fieldset id=\"g\"><legend id=\"l\">Datos "
                                    "<button id=\"sel\">b</button></legend></fieldset>");
    QTest::newRow("object in a legend selected") << withButton << withButton + text("[new]");
}

// A new group put in while the caret stands in a caption goes right after the group that
// caption names, never inside the caption; the caption keeps its text, and one Undo gives
// the page back.
void TestObjectsOnPage::fieldsetBesideTheLegendHoldingTheCaret()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    m_page->load(text("<html><body>%1</body></html>").arg(body));
    const Element legend = doc()->getElementById(text("l")).value();
    QVERIFY(doc()->placeCaret(legend));
    // Only one row has an element "sel"; for the others this is null and the caret placed above
    // stays in force.
    const Element selected = doc()->getElementById(text("sel")).value();
    if (!selected.isNull())
        QVERIFY(doc()->selectControl(selected));
    const QString before = html();
    FieldsetDialog dialog(nullptr);
    dialog.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    dialog.textField(0)->setText(text("Nuevo"));
    QVERIFY(dialog.confirm());

    const QString after = html();
    QString written = m_page->bodyHtml();
    // The groups in the data carry an id and no style, so the first fieldset opening with a style
    // attribute is the new one.
    const qsizetype at = written.indexOf(text("<fieldset style="));
    QVERIFY2(at >= 0, qPrintable(written));
    // 11 is the length of "</fieldset>", so the cut includes the closing tag. The first one after
    // the start belongs to the new group, which holds no group of its own.
    const qsizetype end = written.indexOf(text("</fieldset>"), at) + 11;
    // Has to come before the replacement, which wipes out the new caption along with the rest of
    // the group.
    QVERIFY2(written.mid(at, end - at).contains(text(">Nuevo</legend>")), qPrintable(written));
    written.replace(at, end - at, text("[new]"));
    QCOMPARE(written, expected);

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
    // Redo must bring back the exact markup, which also shows that Undo dropped nothing it needed.
    QVERIFY(doc()->execCommand(text("Redo")));
    QCOMPARE(html(), after);
}

void TestObjectsOnPage::savedFileHoldsTheValues()
{
    caretAfterText();
    MarqueeDialog marquee(nullptr);
    marquee.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    // Left alone, the dialog writes loop -1, as marqueeIntoPage() shows. The click ends that, so
    // the count of 7 is what gets written.
    marquee.alwaysCheck()->click();
    marquee.textField(3)->setText(text("7"));
    QVERIFY(marquee.confirm());
    // The caret is put back in the paragraph so that the fieldset's place does not depend on where
    // the marquee's insertion left it.
    QVERIFY(doc()->placeCaret(first(text("P"))));
    FieldsetDialog fieldset(nullptr);
    fieldset.setApplier([this](const EditPlan &plan) { return applyTo(doc(), plan); });
    fieldset.textField(0)->setText(text("Grupo"));
    QVERIFY(fieldset.confirm());

    const QString path = m_page->path(text("guardada.html"));
    QVERIFY(PageWriter::save(doc()->serialize().value(), text("UTF-8"), path));
    // Loading the saved file replaces the edited page, so the values below come from disk and not
    // from the live document.
    m_page->navigate(path);
    const ElementSnapshot savedMarquee = doc()->snapshot(first(text("MARQUEE"))).value();
    QCOMPARE(savedMarquee.attribute(text("loop")), text("7"));
    // The text field was not touched, so this is the dialog's own starting text and must match it
    // letter for letter, spelling included.
    QCOMPARE(savedMarquee.innerText(), text("Escriva el texto aqui"));
    const ElementSnapshot savedFieldset = doc()->snapshot(first(text("FIELDSET"))).value();
    QCOMPARE(savedFieldset.children().value(0).innerText(), text("Grupo"));
    QCOMPARE(savedFieldset.style(text("border-top-style")), text("solid"));
    // Searched in the file's own text, decoded as the UTF-8 it was saved in, because this is about
    // what was written out and not about what the engine makes of it.
    QVERIFY(!QString::fromUtf8(test::readAll(path)).contains(text("data-zv")));
}

ZARVELA_ENGINE_TEST_MAIN(TestObjectsOnPage)
#include "tst_objectsonpage.moc"
