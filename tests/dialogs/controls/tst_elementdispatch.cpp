/*
 * Sends elements of one fixture page through the double-click dispatch and checks which property
 * dialog opens, how it is filled and whether it is modal. Dispatching selects the element and then
 * asks the host for the fitting dialog, or runs the picture command for an image. Modal dialogs
 * are recorded and rejected from a timer inside their own loop, before dispatch returns; modeless
 * ones stay open, and the tests fetch them from the host. Both end up in the same list of short
 * descriptions. No test confirms a dialog, so the page can be loaded once and shared.
 */
#include "dialogs/controls/controldialogs.h"
#include "dialogs/elementdispatch.h"

#include "../../engine/enginetest.h"
#include "../../engine/testfiles.h"
#include "../dialogprobe.h"

#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"

#include <QRadioButton>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// One element of each kind the dispatch tells apart, and some it must leave alone.
const char *const FixturePage = R"(<html><body>
<p id="para">Texto</p>
<table><tr><td id="cell">celda</td></tr></table>
<img id="img" src="nada.gif" width="20" height="20">
<iframe id="iframe" width="40" height="20"></iframe>
<marquee id="marquee">noticias</marquee>
<fieldset id="fieldset"><legend>Datos</legend>x</fieldset>
<button id="button" name="b" value="v"></button>
<textarea id="textarea" name="area">dos
lineas</textarea>
<select id="selectone" name="uno"><option>a</option></select>
<select id="selectmultiple" name="varios" multiple><optgroup><option id="listoption">a</option></optgroup></select>
<input id="submit" type="submit" name="enviar" value="Enviar" tabindex="4">
<input id="reset" type="reset" name="borrar" value="Borrar">
<input id="file" type="file" name="archivo">
<input id="checkbox" type="checkbox" name="casilla" value="si" checked>
<input id="radio" type="radio" name="grupo" value="a" disabled>
<input id="text" type="text" name="texto" value="hola">
<input id="password" type="password" name="clave">
<input id="hidden" type="hidden" name="oculto" value="h">
<input id="image" type="image" name="imagen" src="nada.gif">
<input id="plainbutton" type="button" value="nada">
</body></html>)";

// Unwraps the lookup unchecked, so the id has to exist in the fixture page. Ids that must not
// resolve are built as an Element directly.
Element byId(Document *document, const char *id)
{
    return document->getElementById(QString::fromLatin1(id)).value();
}

// A missing field gives a marker text and not an empty string; otherwise a comparison with an
// empty field would pass even though the field was not found.
QString fieldText(QWidget *dialog, int index)
{
    TextField *field = DialogProbe(dialog).field(index);
    return field ? field->text() : QStringLiteral("<no field>");
}

} // namespace

class TestElementDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensDialogFittingElement_data();
    void opensDialogFittingElement();
    void optionOpensItsSelect();
    void failsWithoutReadableElement();
    void secondDoubleClickRefillsOpenButtonDialog();
    void checkDialogRefilledFromOtherKindNamesNewKind();
    void paletteBringsOpenModelessDialogForward();
    void doubleClickReadsElementOnce();

private:
    Document *doc() const { return m_page->doc(); }

    // Built once for the whole run; the members below it are made anew for each test.
    std::unique_ptr<PageFixture> m_page;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<PropertyDialogs> m_dialogs;
    std::unique_ptr<ElementDispatch> m_dispatch;
    // Counts runs of the picture command, so a test can tell "ran once" from "did not run".
    int m_pictureCommands = 0;
    /// What the page had selected when the picture command ran.
    Element m_selectedForPicture;
    // What the last dispatch opened: "Form4:1 modeless", "Form8:2 modal".
    QStringList m_opened;
};

void TestElementDispatch::initTestCase()
{
    m_page = std::make_unique<PageFixture>(QString::fromUtf8(FixturePage));
}

void TestElementDispatch::init()
{
    m_owner = std::make_unique<QWidget>();
    m_dialogs = std::make_unique<PropertyDialogs>([this] { return doc(); }, m_owner.get());
    registerControlDialogs(*m_dialogs);
    // The picture command records the page's selection at the moment it runs, which lets the test
    // check that the dispatch selected the image before calling it.
    m_dispatch = std::make_unique<ElementDispatch>(
        *m_dialogs, [this] { return doc(); },
        [this] {
            ++m_pictureCommands;
            m_selectedForPicture = doc()->controlSelection().value();
        });
    m_pictureCommands = 0;
    m_opened.clear();
    connect(m_dialogs.get(), &PropertyDialogs::dialogCreated, this,
            [this](PropertyKind, PropertyDialog *dialog) {
                // A modal dialog is seen and closed from inside its own loop.
                QTimer::singleShot(0, dialog, [this, dialog] {
                    if (dialog->isVisible() && dialog->isModal()) {
                        m_opened << dialog->objectName() + QLatin1Char(':') + dialog->kind() +
                                        QStringLiteral(" modal");
                        dialog->reject();
                    }
                });
            });
}

// The dispatch was given a reference to the host, so it is released before the host, and the host
// before the owner widget.
void TestElementDispatch::cleanup()
{
    m_dispatch.reset();
    m_dialogs.reset();
    m_owner.reset();
}

// "opens" is form name, kind and modality, as in "Form4:2 modeless" for the reset button. Within
// one form the kind tells the variants apart: submit, reset and file upload share Form4 with kinds
// 1, 2 and 3.
void TestElementDispatch::opensDialogFittingElement_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<bool>("picture");

    QTest::newRow("paragraph") << text("para") << QString() << false;
    QTest::newRow("table cell") << text("cell") << QString() << false;
    QTest::newRow("input of type button") << text("plainbutton") << QString() << false;
    QTest::newRow("picture: the picture command") << text("img") << QString() << true;
    // Their dialogs are not among the form controls' ones: nothing opens.
    QTest::newRow("inline frame") << text("iframe") << QString() << false;
    QTest::newRow("marquee") << text("marquee") << QString() << false;
    QTest::newRow("fieldset") << text("fieldset") << QString() << false;
    QTest::newRow("image input") << text("image") << QString() << false;

    QTest::newRow("button element") << text("button") << text("Form4:0 modeless") << false;
    QTest::newRow("submit") << text("submit") << text("Form4:1 modeless") << false;
    QTest::newRow("reset") << text("reset") << text("Form4:2 modeless") << false;
    QTest::newRow("file upload") << text("file") << text("Form4:3 modeless") << false;
    QTest::newRow("check box") << text("checkbox") << text("Form5:checkbox modeless") << false;
    QTest::newRow("radio button") << text("radio") << text("Form5:radio modeless") << false;
    QTest::newRow("drop-down") << text("selectone") << text("Form6:select-one modal") << false;
    QTest::newRow("list box") << text("selectmultiple") << text("Form6:select-multiple modal")
                              << false;
    QTest::newRow("text") << text("text") << text("Form8:0 modal") << false;
    QTest::newRow("password") << text("password") << text("Form8:1 modal") << false;
    QTest::newRow("text area") << text("textarea") << text("Form8:2 modal") << false;
    QTest::newRow("hidden") << text("hidden") << text("Form8:3 modal") << false;
}

void TestElementDispatch::opensDialogFittingElement()
{
    QFETCH(QString, id);
    QFETCH(QString, opens);
    QFETCH(bool, picture);

    const Element element = byId(doc(), id.toLatin1().constData());
    QVERIFY(!element.isNull());
    // Dispatch answers true for every row, also where no dialog opens: the answer says that the
    // element could be read, not that something was shown.
    QVERIFY(m_dispatch->dispatch(element));
    // The element becomes the selected one even if nothing opens for it.
    QCOMPARE(m_dialogs->selectedElement(), element);
    // Only these two kinds open modeless here, so they have to be looked up. A modal dialog has
    // already been added to m_opened by the timer.
    for (PropertyKind kind : {PropertyKind::Button, PropertyKind::Check}) {
        if (PropertyDialog *open = m_dialogs->openDialog(kind); open && open->isVisible()) {
            m_opened << open->objectName() + QLatin1Char(':') + open->kind() +
                            (open->isModal() ? QStringLiteral(" modal")
                                             : QStringLiteral(" modeless"));
            open->close();
        }
    }
    // Joining the list makes an unexpected second dialog visible: two entries give a comma in the
    // text and fail the comparison, while an empty list matches an empty "opens".
    QCOMPARE(m_opened.join(QLatin1Char(',')), opens);
    QCOMPARE(m_pictureCommands, picture ? 1 : 0);
    // The command edits the selected picture: the one double-clicked, not a new one.
    if (picture)
        QCOMPARE(m_selectedForPicture, element);
}

// A list box gives the option under the pointer as the double-click's source.
void TestElementDispatch::optionOpensItsSelect()
{
    // The option sits in an optgroup, so the dispatch has to climb past two levels to reach the
    // select. The select, not the option, must end up selected.
    QVERIFY(m_dispatch->dispatch(byId(doc(), "listoption")));
    QCOMPARE(m_opened, QStringList{QStringLiteral("Form6:select-multiple modal")});
    QCOMPARE(m_dialogs->selectedElement(), byId(doc(), "selectmultiple"));
}

// The menu bar's "Propiedades" dispatches no element; a false answer opens the page's
// properties instead.
void TestElementDispatch::failsWithoutReadableElement()
{
    // A null element and a well-formed handle with no element behind it both count as unreadable.
    QVERIFY(!m_dispatch->dispatch(Element()));
    QVERIFY(!m_dispatch->dispatch(Element(QStringLiteral("no-such-element"))));

    // Without a document the answer is false even for an element that does exist.
    ElementDispatch noPage(*m_dialogs, [] { return static_cast<Document *>(nullptr); }, {});
    QVERIFY(!noPage.dispatch(byId(doc(), "submit")));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!m_dialogs->openDialog(PropertyKind::Button));
}

void TestElementDispatch::secondDoubleClickRefillsOpenButtonDialog()
{
    // Submit carries a tab order of 4 and reset has none, so the pair shows whether old contents
    // survive a refill.
    QVERIFY(m_dispatch->dispatch(byId(doc(), "submit")));
    PropertyDialog *dialog = m_dialogs->openDialog(PropertyKind::Button);
    QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(fieldText(dialog, 0), text("enviar"));
    QCOMPARE(fieldText(dialog, 2), text("4"));

    QVERIFY(m_dispatch->dispatch(byId(doc(), "reset")));
    // The same pointer proves that the open dialog was reused and not replaced by a second one.
    QCOMPARE(m_dialogs->openDialog(PropertyKind::Button), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->kind(), text("2"));
    QCOMPARE(fieldText(dialog, 0), text("borrar"));
    QCOMPARE(fieldText(dialog, 1), text("Borrar"));
    // The "4" from the submit button must be cleared, or a confirm would give it to the reset
    // button.
    QCOMPARE(fieldText(dialog, 2), QString());
    QCOMPARE(m_dialogs->selectedElement(), byId(doc(), "reset"));
    dialog->close();
}

// Refilled from a radio button, a check-box dialog must not go on calling itself a check
// box while it inserts a radio button.
void TestElementDispatch::checkDialogRefilledFromOtherKindNamesNewKind()
{
    QVERIFY(m_dispatch->dispatch(byId(doc(), "checkbox")));
    PropertyDialog *dialog = m_dialogs->openDialog(PropertyKind::Check);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), text("Propiedades De casilla de verificación"));

    QVERIFY(m_dispatch->dispatch(byId(doc(), "radio")));
    QCOMPARE(m_dialogs->openDialog(PropertyKind::Check), dialog);
    QCOMPARE(dialog->windowTitle(), text("Propiedades Del boton de Opcion"));
    QCOMPARE(dialog->findChild<QRadioButton *>(QStringLiteral("Option1_0"))->text(),
             text("Selecionado"));
    // The title, the option's caption and the insert command are checked together because all
    // three depend on the kind, and each has to follow the switch to a radio button.
    QCOMPARE(dialog->plan().insertCommand(), text("InsertInputRadio"));
    dialog->close();
}

void TestElementDispatch::paletteBringsOpenModelessDialogForward()
{
    QVERIFY(m_dispatch->dispatch(byId(doc(), "submit")));
    PropertyDialog *dialog = m_dialogs->openDialog(PropertyKind::Button);
    QVERIFY(dialog);
    // Opened again for a new button, the open one stays as it is, filled and modeless.
    QCOMPARE(m_dialogs->openNew(PropertyKind::Button, text("0")), dialog);
    QVERIFY(dialog->isVisible() && !dialog->isModal());
    QCOMPARE(fieldText(dialog, 0), text("enviar"));
    // The list would hold an entry if a modal dialog had been created as well.
    QVERIFY(m_opened.isEmpty());
    dialog->close();
}

// Each read of an element is a request to the page: the dispatch hands the snapshot it read
// on to the dialog instead of the host reading it again.
void TestElementDispatch::doubleClickReadsElementOnce()
{
    const Element submit = byId(doc(), "submit");
    // The cost of one snapshot is measured, not assumed. If a snapshot takes n requests, the
    // dispatch must also add exactly n; a second read by the host would add more. The element is
    // looked up before counting starts, so that request is left out of both figures.
    const int beforeRead = doc()->requestCount();
    QVERIFY(doc()->snapshot(submit));
    const int oneRead = doc()->requestCount() - beforeRead;

    const int beforeDispatch = doc()->requestCount();
    QVERIFY(m_dispatch->dispatch(submit));
    QCOMPARE(doc()->requestCount() - beforeDispatch, oneRead);
    PropertyDialog *dialog = m_dialogs->openDialog(PropertyKind::Button);
    QVERIFY(dialog && dialog->isVisible());
    // A filled field shows that the dialog really received the snapshot and did not save requests
    // by staying empty.
    QCOMPARE(fieldText(dialog, 0), text("enviar"));
    dialog->close();
}

ZARVELA_ENGINE_TEST_MAIN(TestElementDispatch)
#include "tst_elementdispatch.moc"
