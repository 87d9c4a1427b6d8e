/*
 * Checks the palette that puts form controls into a page, by clicking its slots against a real
 * engine document and reading back the resulting markup. Each test starts from a reloaded page
 * with the caret in its paragraph and a new dialog host, registered dialogs and palette. A click
 * may open a modal dialog that blocks until it closes, so a test queues an action with
 * onNextDialog before it clicks. The action runs inside the dialog's own loop, and a hook then
 * rejects a modal dialog that is still open. Results come back through the body markup, the undo
 * history and two counters fed by the palette's callbacks.
 */
#include "dialogs/controls/controldialogs.h"
#include "dialogs/controls/controlpalette.h"
#include "dialogs/elementdispatch.h"

#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"

#include "../dialogprobe.h"
#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/pagewriter.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// The lookup is unwrapped without a check, so pass only ids that the loaded page holds.
Element byId(Document *document, const char *id)
{
    return document->getElementById(QString::fromLatin1(id)).value();
}

// Expected results compare whole tags, so the attributes and their order here must match the rows
// of the data functions. The radio button's tabindex is deliberately not a number: the "radio
// unchanged" row needs a value the dialog cannot write back.
const char *const ControlsPage = R"(<html><body><p id="p">uno dos</p>
<input id="reset" type="reset" name="borrar" value="Borrar" tabindex="3" class="grande" style="color: red">
<input id="radio" type="radio" name="grupo" value="a" tabindex="x">
</body></html>)";

} // namespace

class TestControlPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void paletteOpensItsDialog_data();
    void paletteOpensItsDialog();
    void paletteDefaultsConfirmedIntoPage_data();
    void paletteDefaultsConfirmedIntoPage();
    void paletteAddsBesideObjectJustInserted();
    void notAvailableLeavesPageAlone();
    void formAppendedLastEachTime();
    void editedElementChangedAndUndoneInOneStep_data();
    void editedElementChangedAndUndoneInOneStep();
    void savedFileHoldsWhatDialogWrote();

private:
    Document *doc() const { return m_page->doc(); }
    // Runs `act` on the next dialog the host makes, once it shows.
    void onNextDialog(std::function<void(PropertyDialog *)> act);
    QString bodyHtml() const { return m_page->bodyHtml(); }

    // The page lives for the whole run, while the owner, host and palette are rebuilt for each
    // test. The palette is given a reference to the host, so it is declared after it and therefore
    // destroyed first.
    std::unique_ptr<PageFixture> m_page;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<PropertyDialogs> m_dialogs;
    std::unique_ptr<ControlPalette> m_palette;
    QStringList m_told;
    int m_viewSelections = 0;
    // Holds the action for one dialog; it is emptied as it runs, so a second dialog needs a second
    // call to onNextDialog.
    std::function<void(PropertyDialog *)> m_act;
};

void TestControlPalette::initTestCase()
{
    m_page = std::make_unique<PageFixture>();
}

// Reloading the page drops the edits of the test before. The caret goes into the paragraph because
// inserted controls are expected right behind "uno dos".
void TestControlPalette::init()
{
    m_page->load(QString::fromUtf8(ControlsPage));
    QVERIFY(doc()->placeCaret(byId(doc(), "p")));
    m_owner = std::make_unique<QWidget>();
    m_dialogs = std::make_unique<PropertyDialogs>([this] { return doc(); }, m_owner.get());
    registerControlDialogs(*m_dialogs);
    m_told.clear();
    m_viewSelections = 0;
    m_palette = std::make_unique<ControlPalette>(
        *m_dialogs, [this] { return doc(); }, [this] { ++m_viewSelections; },
        [this](const QString &text) { m_told << text; });
    // The zero timer fires only when an event loop turns, which for a modal dialog is the loop it
    // runs itself. With the dialog as context object, the call is dropped if the dialog is
    // destroyed first.
    connect(m_dialogs.get(), &PropertyDialogs::dialogCreated, this,
            [this](PropertyKind, PropertyDialog *dialog) {
                QTimer::singleShot(0, dialog, [this, dialog] {
                    // The exchange empties m_act before the call, so an action that queues another
                    // one does not have it wiped out afterwards.
                    if (m_act)
                        std::exchange(m_act, {})(dialog);
                    // A modal dialog left open would hold the test in its loop.
                    if (dialog->isVisible() && dialog->isModal())
                        dialog->reject();
                });
            });
}

// The pending action goes first, since it may hold references to locals of the test that just
// ended. The rest is torn down from user to used: palette, host, owner.
void TestControlPalette::cleanup()
{
    m_act = {};
    m_palette.reset();
    m_dialogs.reset();
    m_owner.reset();
}

void TestControlPalette::onNextDialog(std::function<void(PropertyDialog *)> act)
{
    m_act = std::move(act);
}

// The "opens" column is the form's object name and its kind joined by a colon; an empty string
// means that no dialog appears. Slots 3 and 4 open none either, but they act differently and have
// tests of their own.
void TestControlPalette::paletteOpensItsDialog_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("opens");
    QTest::newRow("0") << 0 << text("Verificacion") << text("Form5:checkbox");
    QTest::newRow("1") << 1 << text("Desplegable") << text("Form6:select-one");
    QTest::newRow("2") << 2 << text("Boton") << text("Form4:0");
    QTest::newRow("5") << 5 << text("Lista") << text("Form6:select-multiple");
    QTest::newRow("6") << 6 << text("Texto") << text("Form8:0");
    QTest::newRow("8") << 8 << text("Opcion") << text("Form5:Option");
    // Their dialogs live with the page objects, not here: nothing opens.
    QTest::newRow("7") << 7 << text("Imagen") << QString();
    QTest::newRow("9") << 9 << text("Grupo") << QString();
    QTest::newRow("10") << 10 << text("Marco") << QString();
}

void TestControlPalette::paletteOpensItsDialog()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, opens);

    QCOMPARE(ControlPalette::caption(index), caption);
    const QString before = bodyHtml();
    QString opened;
    bool modal = false;
    // Where nothing opens this action never runs, so "opened" stays empty and "modal" false, which
    // is what those rows expect. The cleanup then discards it.
    onNextDialog([&](PropertyDialog *dialog) {
        opened = dialog->objectName() + QLatin1Char(':') + dialog->kind();
        modal = dialog->isModal() && dialog->isVisible();
    });
    m_palette->click(index);
    QCOMPARE(opened, opens);
    QCOMPARE(modal, !opens.isEmpty());
    // The view callback is counted once per click, even for a slot whose dialog is not registered.
    // Such a slot also stays silent, unlike slot 3, which reports a text.
    QCOMPARE(m_viewSelections, 1);
    QVERIFY(m_told.isEmpty());
    QCOMPARE(bodyHtml(), before);
}

void TestControlPalette::paletteDefaultsConfirmedIntoPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("Boton") << 2 << text("<button name=\"\" value=\"\"></button>");
    QTest::newRow("Verificacion")
        << 0 << text("<input type=\"checkbox\" name=\"\" value=\"\" checked=\"\">");
    QTest::newRow("Opcion") << 8
                            << text("<input type=\"radio\" name=\"\" value=\"\" checked=\"\">");
}

// Confirming an untouched dialog must insert the control with its defaults exactly at the caret.
// For "Boton" the paragraph becomes "uno dos" followed by the empty button and then the closing
// tag.
void TestControlPalette::paletteDefaultsConfirmedIntoPage()
{
    QFETCH(int, index);
    QFETCH(QString, inserted);

    const QString before = bodyHtml();
    bool confirmed = false;
    onNextDialog([&](PropertyDialog *dialog) { confirmed = dialog->confirm(); });
    m_palette->click(index);
    QVERIFY(confirmed);
    QVERIFY2(bodyHtml().contains(text("<p id=\"p\">uno dos") + inserted + text("</p>")),
             qPrintable(bodyHtml()));
    // The new element is the selected one, for the next dialog.
    QCOMPARE(m_dialogs->selectedElement(), doc()->controlSelection().value());
    // A single Undo has to restore the page, so creating the element and setting its attributes
    // must count as one step.
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(bodyHtml(), before);
}

void TestControlPalette::paletteAddsBesideObjectJustInserted()
{
    const auto confirm = [](PropertyDialog *dialog) { dialog->confirm(); };
    onNextDialog(confirm);
    m_palette->click(0);
    // Queued again because the first click used up the action.
    onNextDialog(confirm);
    m_palette->click(8);
    QVERIFY2(bodyHtml().contains(text("uno dos<input type=\"checkbox\" name=\"\" value=\"\" "
                                      "checked=\"\"><input type=\"radio\"")),
             qPrintable(bodyHtml()));

    // A button dialog open modeless from a double-click still edits its own button, not the
    // object the palette would put in: untouched, the button stays as it was.
    ElementDispatch dispatch(*m_dialogs, [this] { return doc(); }, {});
    const Element reset = byId(doc(), "reset");
    QVERIFY(doc()->selectControl(reset));
    QVERIFY(dispatch.dispatch(reset));
    // The button dialog is already open for "reset", so this click must leave it modeless and tied
    // to that button. Confirming it then changes nothing, where a new insertion would show up in
    // the markup.
    m_palette->click(2);
    PropertyDialog *dialog = m_dialogs->openDialog(PropertyKind::Button);
    QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
    const QString before = bodyHtml();
    QVERIFY(dialog->confirm());
    QCOMPARE(bodyHtml(), before);
}

// Slot 3 answers through the message callback alone: one text, no dialog and no edit.
void TestControlPalette::notAvailableLeavesPageAlone()
{
    const QString before = bodyHtml();
    m_palette->click(3);
    QCOMPARE(m_told, QStringList{text("No Disponible")});
    QCOMPARE(bodyHtml(), before);
    QVERIFY(!m_dialogs->openDialog(PropertyKind::Button));
}

// Slot 4 opens no dialog. The form goes to the end of the body, although the caret is in the
// paragraph, and each click is its own undo step, so two clicks take two Undos to reverse.
void TestControlPalette::formAppendedLastEachTime()
{
    const QString before = bodyHtml();
    const QString form = text("<form method=\"POST\" action=\"'--WEBBOT-SELF--'\"></form>");
    m_palette->click(4);
    QCOMPARE(bodyHtml(), before + form);
    m_palette->click(4);
    QCOMPARE(bodyHtml(), before + form + form);
    QCOMPARE(m_viewSelections, 2);
    QVERIFY(m_told.isEmpty());
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(bodyHtml(), before + form);
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(bodyHtml(), before);
}

void TestControlPalette::editedElementChangedAndUndoneInOneStep_data()
{
    // "newKind" is the index of the option button to click in the dialog; -1 leaves the dialog
    // untouched.
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("newKind");
    QTest::addColumn<QString>("inserted");
    // A reset button confirmed as a submit changes its type in place: its values, id, class
    // and style stay.
    QTest::newRow("reset to submit")
        << text("reset") << 1
        << text("<input id=\"reset\" type=\"submit\" name=\"borrar\" value=\"Borrar\" "
                "tabindex=\"3\" class=\"grande\" style=\"color: red\">");
    // Untouched, even a tab order the dialog cannot write stays as it was, and no step is made.
    QTest::newRow("radio unchanged")
        << text("radio") << -1
        << text("<input id=\"radio\" type=\"radio\" name=\"grupo\" value=\"a\" tabindex=\"x\">");
}

void TestControlPalette::editedElementChangedAndUndoneInOneStep()
{
    QFETCH(QString, id);
    QFETCH(int, newKind);
    QFETCH(QString, inserted);

    // The empty third argument is the picture command, which these elements do not trigger.
    ElementDispatch dispatch(*m_dialogs, [this] { return doc(); }, {});
    const Element element = byId(doc(), id.toLatin1().constData());
    // The whole document is compared, not just the body, so a stray change elsewhere would be
    // noticed too.
    const QString before = doc()->serialize().value().html;
    QVERIFY(doc()->selectControl(element));
    QVERIFY(dispatch.dispatch(element));
    const PropertyKind kind =
        id == QLatin1String("radio") ? PropertyKind::Check : PropertyKind::Button;
    // Button and check dialogs open modeless from a dispatch, so control returns here at once and
    // the test works on the dialog directly instead of queueing an action.
    PropertyDialog *dialog = m_dialogs->openDialog(kind);
    QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
    if (newKind >= 0)
        DialogProbe(dialog).option(newKind)->click();
    QVERIFY(dialog->confirm());
    const QString after = doc()->serialize().value().html;
    QVERIFY2(after.contains(inserted), qPrintable(after));
    // The handle taken before the edit must still be the selected element, which shows that the
    // element was changed and not replaced.
    QCOMPARE(m_dialogs->selectedElement(), element);
    // An unchanged confirm leaves no step behind, so there is nothing to undo and the test ends
    // here.
    if (newKind < 0) {
        QCOMPARE(after, before);
        return;
    }
    QVERIFY(doc()->execCommand(text("Undo")));
    QCOMPARE(doc()->serialize().value().html, before);
}

void TestControlPalette::savedFileHoldsWhatDialogWrote()
{
    // Fields 0, 1 and 2 are name, value and tab order. Clicking option 1 takes away the default
    // checked state, which is why the saved tag has no "checked", and Check1_0 adds "disabled".
    onNextDialog([](PropertyDialog *dialog) {
        DialogProbe(dialog).field(0)->setText(text("acepto"));
        DialogProbe(dialog).field(1)->setText(text("sí \"<b>\""));
        DialogProbe(dialog).field(2)->setText(text("5"));
        DialogProbe(dialog).option(1)->click();
        dialog->findChild<QCheckBox *>(QStringLiteral("Check1_0"))->click();
        dialog->confirm();
    });
    m_palette->click(0);
    // Still control-selected, the check box would be replaced by the next object.
    QVERIFY(doc()->placeCaret(byId(doc(), "p")));
    onNextDialog([](PropertyDialog *dialog) {
        DialogProbe(dialog).field(0)->setText(text("enviar"));
        DialogProbe(dialog).option(1)->click();
        dialog->confirm();
    });
    m_palette->click(2);

    const QString path = m_page->path(QStringLiteral("guardada.html"));
    // The check goes through the file on disk, so it covers serializing, encoding and writing
    // together. In the attribute the quotes come back as entities while the angle brackets stay as
    // typed.
    QVERIFY(PageWriter::save(doc()->serialize().value(), text("utf-8"), path));
    const QString saved = QString::fromUtf8(readAll(path));
    QVERIFY2(saved.contains(text("<input type=\"checkbox\" name=\"acepto\" "
                                 "value=\"sí &quot;<b>&quot;\" tabindex=\"5\" disabled=\"\">")),
             qPrintable(saved));
    QVERIFY(saved.contains(text("<input type=\"submit\" name=\"enviar\" value=\"\">")));
    QVERIFY(!saved.contains(text("data-zv")));
    QVERIFY(!saved.contains(text("outline")));
}

ZARVELA_ENGINE_TEST_MAIN(TestControlPalette)
#include "tst_controlpalette.moc"
