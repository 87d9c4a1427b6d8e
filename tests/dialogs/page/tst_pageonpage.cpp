/*
 * Runs the page dialog against a document in a web engine. PageSnapshot::read() takes the page's
 * values, load() shows them, a test's lambda changes the controls, and confirm() sends the plan
 * through the applier to the document. The outcome is read back from the document's members and
 * tags, from its serialised HTML or from a saved file. init() gives each test and each data row a
 * new page, so edits do not carry over.
 */
#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"

#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/page/pagedialog.h"
#include "dialogs/spinnerfield.h"
#include "engine/pagewriter.h"

#include <QCheckBox>
#include <QWebEngineScript>

using namespace zarvela;
using zarvela::test::text;

namespace {

// Tests count on this content: two paragraphs, "Hola" once, and a body without attributes or
// sound. A change here changes the numbers they expect.
const char *const Page = "<html><head><title>Viejo</title></head>"
                         "<body><p>Hola <b>mundo</b></p><p>fin</p></body></html>";

} // namespace

// The page-properties dialog on a page: what it reads, what its confirm leaves in the page,
// that one Undo gives the page back, and what is saved.
class TestPageOnPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds these two by name and calls them around each test function and each of its data
    // rows, not just once.
    void init();
    void cleanup();
    void confirmWritesEveryValue();
    void soundAddressIsTakenAsItIs_data();
    void soundAddressIsTakenAsItIs();
    void soundGoesFirst_data();
    void soundGoesFirst();
    void confirmedTwiceKeepsOneSound();
    void existingSoundStaysUnlessReplaced();
    void savedFileHoldsTheValues();
    void untouchedConfirmKeepsTheFile_data();
    void untouchedConfirmKeepsTheFile();
    void chosenColourReplacesANamedOne();
    void swatchesShowWhatThePageShows_data();
    void swatchesShowWhatThePageShows();

private:
    // Borrowed from the fixture, so the pointer is good only between init() and cleanup().
    Document *doc() const { return m_page->doc(); }
    QString html() const { return doc()->serialize().value().html; }
    bool confirm(const std::function<void(PageDialog &)> &fill);

    std::unique_ptr<test::PageFixture> m_page;
};

void TestPageOnPage::init()
{
    m_page = std::make_unique<test::PageFixture>(text(Page));
}

void TestPageOnPage::cleanup()
{
    m_page.reset();
}

// Opens the dialog on the page as toolbar 33 does, lets `fill` change it and confirms it.
bool TestPageOnPage::confirm(const std::function<void(PageDialog &)> &fill)
{
    // Read anew on every call, so a second confirm starts from what the first one wrote to the
    // page.
    const Result<PageSnapshot> snapshot = PageSnapshot::read(*doc());
    if (!snapshot) {
        qWarning() << snapshot.error();
        return false;
    }
    // No CommonDialog is given, so this helper suits changes made directly in the fields. A test
    // that needs a chooser builds its own dialog.
    PageDialog dialog(nullptr);
    dialog.load(*snapshot);
    dialog.setApplier([this](const EditPlan &plan) { return Status::from(doc()->apply(plan)); });
    // The place of this call matters: load() sets the controls and could overwrite earlier
    // changes, and confirm() makes the plan from what the controls then show.
    fill(dialog);
    return dialog.confirm();
}

void TestPageOnPage::confirmWritesEveryValue()
{
    const QString before = html();
    // The content of the body without the body's own attributes. That is why it can be compared
    // for equality even after the picture and the margin are written.
    const QString body = m_page->bodyHtml();
    QVERIFY(confirm([](PageDialog &dialog) {
        dialog.textField(2)->setText(text("Nuevo <título>"));
        dialog.textField(0)->setText(text("/home/ana/fondo.gif"));
        dialog.check(PageDialog::TopMarginRow)->click();
        dialog.spinner(PageDialog::TopMarginRow)->setText(text("20"));
    }));

    QCOMPARE(doc()->title().value(), text("Nuevo <título>"));
    const ElementSnapshot written = doc()->snapshot(doc()->body().value()).value();
    QCOMPARE(written.attribute(text("background")), text("/home/ana/fondo.gif"));
    QCOMPARE(written.attribute(text("topmargin")), text("20"));
    // What the user left alone is not written.
    QVERIFY(!written.hasAttribute(text("leftmargin")));
    QCOMPARE(doc()->property(text("bgColor")).value().toString(), QString());
    QCOMPARE(doc()->property(text("linkColor")).value().toString(), QString());
    // Without a sound the content stays exactly as it was.
    QCOMPARE(m_page->bodyHtml(), body);

    // Makes sure there is something to undo, as the comparison after the Undo would otherwise hold
    // by itself.
    QVERIFY(html() != before);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
    QCOMPARE(doc()->title().value(), text("Viejo"));
}

void TestPageOnPage::soundAddressIsTakenAsItIs_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QString>("loop");
    QTest::newRow("quote and angle bracket")
        << text("file:///tmp/a\"b<c>.wav") << true << text("-1");
    // Pasted into markup, this text would close the attribute and the tag, then add a script and a
    // third paragraph. The counts checked below are 0 scripts and 2 paragraphs.
    QTest::newRow("markup in the address")
        << text("x.wav\"><script>alert(1)</script><p a=\"") << false << text("3");
    QTest::newRow("windows path") << text("file:///C:\\s\\a.wav") << true << text("-1");
}

// The sound is an element of its own, first in the body; whatever its address holds, the
// page's content stays once and unchanged.
void TestPageOnPage::soundAddressIsTakenAsItIs()
{
    QFETCH(QString, address);
    QFETCH(bool, always);
    QFETCH(QString, loop);
    const QString before = html();
    const QString body = m_page->bodyHtml();
    QVERIFY(confirm([&](PageDialog &dialog) {
        dialog.textField(1)->setText(address);
        if (!always) {
            dialog.check(PageDialog::LoopRow)->click();
            dialog.spinner(PageDialog::LoopRow)->setText(loop);
        }
    }));

    const ElementList sounds = doc()->tags(text("BGSOUND")).value();
    QCOMPARE(sounds.size(), 1);
    const ElementSnapshot sound = doc()->snapshot(sounds.constFirst()).value();
    QCOMPARE(sound.attribute(text("src")), address);
    QCOMPARE(sound.attribute(text("loop")), loop);
    const ElementList children = doc()->children(doc()->body().value()).value();
    QCOMPARE(children.value(0), sounds.constFirst());
    QCOMPARE(doc()->tags(text("SCRIPT")).value().size(), 0);
    QCOMPARE(doc()->tags(text("P")).value().size(), 2);
    // The old content has to follow the sound unbroken. Equality cannot be asked for, since the
    // sound is now part of the body.
    QVERIFY(m_page->bodyHtml().endsWith(body));

    QVERIFY(html() != before);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

void TestPageOnPage::soundGoesFirst_data()
{
    QTest::addColumn<QString>("body");
    // The first child here is a text, not an element. A place chosen before the first element
    // would leave "Hola " ahead of the sound.
    QTest::newRow("text first") << text("Hola <b>mundo</b><p>fin</p>");
    QTest::newRow("text only") << text("Hola");
    QTest::newRow("comment first") << text("<!-- nota --><p>fin</p>");
    QTest::newRow("element first") << text("<p>fin</p>Adiós");
    QTest::newRow("empty body") << QString();
}

// The sound is the body's first child whatever the body starts with, and what was there
// follows it unchanged.
void TestPageOnPage::soundGoesFirst()
{
    QFETCH(QString, body);
    m_page->load(text("<html><body>%1</body></html>").arg(body));
    // Read back rather than taken from the data row, because the engine may spell the same content
    // differently.
    const QString content = m_page->bodyHtml();
    const QString before = html();
    QVERIFY(confirm([](PageDialog &dialog) { dialog.textField(1)->setText(text("a.wav")); }));

    const QString written = m_page->bodyHtml();
    // The loop is -1 because the box was left ticked. The comparison also fixes the order of the
    // attributes, src before loop.
    QVERIFY2(written.startsWith(text("<bgsound src=\"a.wav\" loop=\"-1\">")), qPrintable(written));
    QVERIFY2(written.endsWith(content), qPrintable(written));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

void TestPageOnPage::confirmedTwiceKeepsOneSound()
{
    const QString body = m_page->bodyHtml();
    QVERIFY(confirm([](PageDialog &dialog) { dialog.textField(1)->setText(text("uno.wav")); }));
    const QString once = html();
    QVERIFY(confirm([](PageDialog &dialog) {
        // The page holds uno.wav by now, yet the field opens empty. A failed QCOMPARE leaves only
        // this lambda, but the test is still marked as failed.
        QCOMPARE(dialog.textField(1)->text(), QString());
        dialog.textField(1)->setText(text("dos.wav"));
    }));

    const ElementList sounds = doc()->tags(text("BGSOUND")).value();
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(doc()->snapshot(sounds.constFirst()).value().attribute(text("src")), text("dos.wav"));
    QCOMPARE(m_page->bodyHtml().count(text("Hola")), 1);
    QVERIFY(m_page->bodyHtml().endsWith(body));

    // Each confirm is one step of its own.
    QVERIFY(html() != once);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), once);
}

// The page's sound is not shown: a confirm with the field left empty keeps it where and as it
// is; a filled field puts the new sound in its place, first in the body. Each confirm is one
// step that Undo takes back.
void TestPageOnPage::existingSoundStaysUnlessReplaced()
{
    // The sound stands last, after the paragraph, so a confirm that moved it to the front would be
    // noticed, and its loop of 2 differs from the 5 typed below.
    m_page->load(text("<html><body><p>a</p><bgsound src=\"m&uacute;sica.mid\" loop=\"2\">"
                      "</body></html>"));
    const QString before = html();
    const QString body = m_page->bodyHtml();
    QVERIFY(confirm([](PageDialog &dialog) {
        QCOMPARE(dialog.textField(1)->text(), QString());
        QVERIFY(dialog.check(PageDialog::LoopRow)->isChecked());
        dialog.textField(2)->setText(text("Con sonido"));
        dialog.check(PageDialog::LoopRow)->click();
        dialog.spinner(PageDialog::LoopRow)->setText(text("5"));
    }));
    QCOMPARE(doc()->title().value(), text("Con sonido"));
    QCOMPARE(m_page->bodyHtml(), body);
    const QString titled = html();

    QVERIFY(confirm([](PageDialog &dialog) { dialog.textField(1)->setText(text("nuevo.wav")); }));
    // The old sound is gone from the end and the new one stands in front. Its loop is -1, since
    // the count of 5 typed in the earlier dialog was not kept.
    QCOMPARE(m_page->bodyHtml(), text("<bgsound src=\"nuevo.wav\" loop=\"-1\"><p>a</p>"));

    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), titled);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

void TestPageOnPage::savedFileHoldsTheValues()
{
    QVERIFY(confirm([](PageDialog &dialog) {
        dialog.textField(2)->setText(text("Guardada"));
        dialog.textField(1)->setText(text("file:///tmp/a\"b<c.wav"));
        dialog.check(PageDialog::LeftMarginRow)->click();
        dialog.spinner(PageDialog::LeftMarginRow)->setText(text("4"));
    }));
    const QString path = m_page->path(text("guardada.html"));
    QVERIFY(PageWriter::save(doc()->serialize().value(), text("UTF-8"), path));

    // From here on the values come from the saved file, so the writer's escaping and the engine's
    // parsing are both tried: the quote and the angle bracket in the address have to survive.
    m_page->navigate(path);
    const Result<PageSnapshot> saved = PageSnapshot::read(*doc());
    QVERIFY2(saved, qPrintable(saved.error()));
    QCOMPARE(saved->title, text("Guardada"));
    QCOMPARE(saved->leftMargin, text("4"));
    QCOMPARE(saved->colors.value(0), QString());
    QCOMPARE(saved->sounds.size(), 1);
    QCOMPARE(saved->soundSource, text("file:///tmp/a\"b<c.wav"));
    QCOMPARE(saved->soundLoop, text("-1"));
    QCOMPARE(doc()->tags(text("P")).value().size(), 2);
    QVERIFY(!QString::fromUtf8(test::readAll(path)).contains(text("data-zv")));
}

void TestPageOnPage::untouchedConfirmKeepsTheFile_data()
{
    QTest::addColumn<QString>("page");
    // The title's spaces, "12px", "infinite" and the balance attribute are texts that would be
    // lost if the page were rewritten from plain numbers and trimmed values.
    QTest::newRow("named colours, margins, picture and sound")
        << text("<html><head><title>  Mi   página </title></head>"
                "<body bgcolor=\"black\" text=\"white\" link=\"blue\" vlink=\"Purple\" "
                "alink=\"#f00\" background=\"fondo.gif\" topmargin=\"12px\" leftmargin=\"0\">"
                "<bgsound src=\"m&uacute;sica.mid\" loop=\"infinite\" balance=\"0\">"
                "<p>Hola</p></body></html>");
    // Margins of 15 and 10 load as locked rows, just as unset ones do, yet their attributes have
    // to stay in the file.
    QTest::newRow("colours as odd texts, margins as the engine's own")
        << text("<html><head><title>Otra</title></head>"
                "<body bgcolor=\"chucknorris\" text=\" navy \" link=\"transparent\" "
                "vlink=\"#12345\" alink=\"\" topmargin=\"15\" leftmargin=\"10\">"
                "<p>Hola</p></body></html>");
    // A confirm must not add a title element to a page that has none.
    QTest::newRow("nothing set, no title")
        << text("<html><head></head><body><p>Hola</p></body></html>");
}

// Confirmed as shown, the dialog leaves the saved file byte for byte as it was: the page's
// colour names, its title's spaces, its margins' units and its sound stay its own.
void TestPageOnPage::untouchedConfirmKeepsTheFile()
{
    QFETCH(QString, page);
    m_page->load(page);
    const QString before = m_page->path(text("antes.html"));
    const QString after = m_page->path(text("despues.html"));
    // Both files come from the same writer, so whatever it does to the markup, such as its
    // spelling of an accented letter, is alike in both. A difference can then only come from the
    // confirm between the two saves.
    QVERIFY(PageWriter::save(doc()->serialize().value(), text("UTF-8"), before));
    QVERIFY(confirm([](PageDialog &) {}));
    QVERIFY(PageWriter::save(doc()->serialize().value(), text("UTF-8"), after));
    QCOMPARE(QString::fromUtf8(test::readAll(after)), QString::fromUtf8(test::readAll(before)));
}

// A colour the user chooses is written as a number in place of the page's name for it, and
// one Undo brings the name back; the other colours keep their names.
void TestPageOnPage::chosenColourReplacesANamedOne()
{
    m_page->load(text("<html><body bgcolor=\"black\" text=\"white\"><p>Hola</p></body></html>"));
    const QString before = html();
    // A dialog of its own is built here, because the confirm() helper passes no chooser.
    CommonDialog common;
    common.setColorChooser([](QWidget *, const CommonDialog &) { return QColor(0, 0x80, 0); });
    const Result<PageSnapshot> snapshot = PageSnapshot::read(*doc());
    QVERIFY2(snapshot, qPrintable(snapshot.error()));
    PageDialog dialog(&common);
    dialog.load(*snapshot);
    dialog.setApplier([this](const EditPlan &plan) { return Status::from(doc()->apply(plan)); });
    dialog.colorButton(0)->click();
    QVERIFY(dialog.confirm());

    QCOMPARE(doc()->property(text("bgColor")).value().toString().toUpper(), text("#008000"));
    QCOMPARE(doc()->property(text("fgColor")).value().toString(), text("white"));
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(html(), before);
}

void TestPageOnPage::swatchesShowWhatThePageShows_data()
{
    QTest::addColumn<QString>("color");
    // A row is named after its text, and the empty one needs a name of its own. Texts without the
    // #, with seven digits or with blanks only show whether the swatch follows the engine's
    // lenient reading.
    for (const char *color : {"black", "White", "blue", "#f80", "#12abcd", "ff0", "chucknorris",
                              "#1234567", " navy ", "#zz", "   ", "transparent", ""})
        QTest::newRow(*color ? color : "empty") << text(color);
}

// The swatch shows the background as the engine paints it, whatever text the page has for it.
void TestPageOnPage::swatchesShowWhatThePageShows()
{
    QFETCH(QString, color);
    m_page->load(text("<html><body><p>Hola</p></body></html>"));
    QVERIFY(doc()->setMember(doc()->body().value(), text("bgColor"), color));
    const Result<PageSnapshot> snapshot = PageSnapshot::read(*doc());
    QVERIFY2(snapshot, qPrintable(snapshot.error()));
    PageDialog dialog(nullptr);
    dialog.load(*snapshot);

    // Filled later by the callback. Empty means no answer yet, as the script gives either three
    // numbers or the word ninguno.
    QString painted;
    // Turns the computed colour into plain numbers, so that "rgb(255, 136, 0)" becomes 255,136,0.
    // An rgba() colour with an alpha of 0 paints nothing and becomes ninguno.
    m_page->view->page()->runJavaScript(
        text("(() => { const c = getComputedStyle(document.body).backgroundColor;"
             "  const m = c.match(/\\d+/g).map(Number);"
             "  return c.startsWith('rgba') && m[3] === 0 ? 'ninguno' : m.slice(0, 3).join(','); "
             "})()"),
        QWebEngineScript::ApplicationWorld,
        [&painted](const QVariant &v) { painted = v.toString(); });
    QTRY_VERIFY(!painted.isEmpty());
    const QColor swatch = dialog.colorButton(0)->backColor();
    // Brings the swatch into the same form as the script's answer. An unpainted background has no
    // numbers to compare, so its word is passed through and the check for white below decides.
    const QString shown =
        painted == text("ninguno")
            ? painted
            : text("%1,%2,%3").arg(swatch.red()).arg(swatch.green()).arg(swatch.blue());
    QCOMPARE(shown, painted);
    if (painted == text("ninguno"))
        QCOMPARE(swatch, QColor(Qt::white));
}

ZARVELA_ENGINE_TEST_MAIN(TestPageOnPage)
#include "tst_pageonpage.moc"
