/*
 * Opens property dialogs from the palette, by double-click, from the page's context menu and from
 * the menu bar, and checks which dialog appears and for which element. init() fills the body with
 * a paragraph and two controls that the tests find by id. Dialogs that hold up their caller are
 * handled by a whenModal() callback set beforehand, which notes what opened and closes it. Those
 * that stand beside the page are polled for with openDialog(). Several tests also compare the
 * serialized page before and after, since looking at properties must not change it.
 */
#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "controls/sourceeditor.h"
#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/userprompts.h"

#include "dialogs/dialogprobe.h"
#include "menuchoice.h"
#include "windowfixture.h"
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace zarvela;
using namespace zarvela::test;

namespace {

using TestPrompts = QuietPrompts;

// The ids are what centreOf(), doubleClick() and chooseFromContextMenu() go by, and the names and
// values are what the filled dialogs must show.
const char *const ControlsBody =
    "<p id=\"p\">texto</p>"
    "<input id=\"submit\" type=\"submit\" name=\"enviar\" value=\"Ir\">"
    "<input id=\"check\" type=\"checkbox\" name=\"casilla\" checked>";

// Builds the field's object name from the index, so index 0 reads "Text1_0". In the dialogs tested
// here, 0 holds the control's name and, for buttons and hidden fields, 1 holds its value.
QString fieldText(QWidget *dialog, int index)
{
    return DialogProbe(dialog).text(QStringLiteral("Text1_%1").arg(index));
}

} // namespace

/// The main window's ways into the property dialogs: the palette, a double-click on the
/// design page, "Propiedades" from the page's context menu and from the menu bar.
class TestPropertyDispatch : public QObject, WindowFixture<TestPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();

    void paletteInsertsThroughItsDialog();
    void paletteTellsLabelIsNotAvailable();
    void plainMessageHasOnlyItsText();
    void doubleClickOpensFilledDialogBesideThePage();
    void doubleClickOpensDisabledControls_data();
    void doubleClickOpensDisabledControls();
    void doubleClickOnHiddenFieldMarkerOpensItsDialog();
    void contextMenuPropertiesOnControlOpensItsDialog();
    void contextMenuPropertiesOnTextOpensNothing();
    void menuBarPropertiesOpensPageProperties();

private:
    QPoint centreOf(const char *id) const;
    void doubleClick(const char *id) const;
    void chooseFromContextMenu(const char *id, const QString &entry);
    PropertyDialog *openDialog(const char *formName) const;
};

void TestPropertyDispatch::init()
{
    freshFolder();
    openWindow();
    QVERIFY(doc()->setMember(doc()->body().value(), QStringLiteral("innerHTML"),
                             QString::fromUtf8(ControlsBody)));
    // Comes after the new body, because setting innerHTML replaces the elements a caret could
    // stand in. The palette test then inserts at a known place.
    QVERIFY(doc()->placeCaret(doc()->getElementById(QStringLiteral("p")).value()));
}

void TestPropertyDispatch::cleanup()
{
    dropWindow();
}

// Gives the point (0, 0) for an element that has no box.
QPoint TestPropertyDispatch::centreOf(const char *id) const
{
    const Element element = doc()->getElementById(QString::fromLatin1(id)).value();
    const Result<QRect> box = doc()->boundingRect(element);
    return box ? box->center() : QPoint();
}

void TestPropertyDispatch::doubleClick(const char *id) const
{
    QWidget *widget = inputWidget(m_window->view(0));
    // The double-click enters at the native window, so Qt passes it on to the widget under the
    // pointer as it would for a user. The element's centre is therefore mapped from the page's
    // widget to the window.
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(widget->window(), centreOf(id)));
}

void TestPropertyDispatch::chooseFromContextMenu(const char *id, const QString &entry)
{
    // Set up before the right-click, so that it is ready when the menu opens; "chosen" turns true
    // once the entry was picked.
    const MenuChoice choice(entry);
    QWidget *widget = inputWidget(m_window->view(0));
    QTest::mouseClick(widget, Qt::RightButton, {}, centreOf(id));
    QTRY_VERIFY_WITH_TIMEOUT(choice.chosen, 10000);
}

// The result is null while no such dialog is shown, which lets tests poll it and also use it to
// check that none opened.
PropertyDialog *TestPropertyDispatch::openDialog(const char *formName) const
{
    return DialogProbe::shown<PropertyDialog>(m_window.get(), QString::fromLatin1(formName))
        .as<PropertyDialog>();
}

void TestPropertyDispatch::paletteInsertsThroughItsDialog()
{
    const QString before = doc()->serialize().value().html;
    QString opened;
    // Set before the click, because click() does not return until the modal dialog is closed;
    // without the callback the test would hang there.
    whenModal(this, [&opened](QWidget *dialog) {
        opened = dialog->objectName();
        static_cast<PropertyDialog *>(dialog)->confirm();
    });
    m_window->findChild<FlatButton *>(QStringLiteral("BtnActiveX_2"))->click();
    QCOMPARE(opened, QStringLiteral("Form4"));
    // The dialog was confirmed with its fields untouched, so the button has an empty name and an
    // empty value.
    QVERIFY2(doc()->serialize().value().html.contains(
                 QStringLiteral("<button name=\"\" value=\"\"></button>")),
             qPrintable(doc()->serialize().value().html));

    // This toolbar command has to take the insertion back in one step, leaving the page as first
    // serialized.
    m_window->runToolbarCommand(4);
    QCOMPARE(doc()->serialize().value().html, before);
}

void TestPropertyDispatch::paletteTellsLabelIsNotAvailable()
{
    const QString before = doc()->serialize().value().html;
    // This palette button only gives a message, which the fixture's prompts record, and inserts
    // nothing.
    m_window->findChild<FlatButton *>(QStringLiteral("BtnActiveX_3"))->click();
    QCOMPARE(m_prompts->messages, QStringList{QStringLiteral("No Disponible")});
    QCOMPARE(doc()->serialize().value().html, before);
}

// What the palette's "Etiqueta" and the other plain messages said came with an information
// icon; they are the text and an OK button, no more.
void TestPropertyDispatch::plainMessageHasOnlyItsText()
{
    // Starts with the icon that must not appear, so the test also fails if the callback never ran.
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString said;
    QStringList buttons;
    // Context for the callback. Declared after the variables the callback writes to, it is
    // destroyed before them.
    QObject watch;
    whenModal(&watch, [&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        icon = box->icon();
        title = box->windowTitle();
        said = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        // Pressing OK ends the message box and lets inform() below return.
        box->button(QMessageBox::Ok)->click();
    });
    // Uses the real UserPrompts and not the fixture's quiet ones, because the message box itself
    // is under test.
    UserPrompts().inform(m_window.get(), QStringLiteral("No Disponible"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(title, QStringLiteral("Zarvela"));
    QCOMPARE(said, QStringLiteral("No Disponible"));
    QCOMPARE(buttons.size(), 1);
}

void TestPropertyDispatch::doubleClickOpensFilledDialogBesideThePage()
{
    doubleClick("submit");
    // The click passes through the engine before a dialog appears, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(openDialog("Form4"), 10000);
    PropertyDialog *dialog = openDialog("Form4");
    // The dialog does not block the page, so it can be polled for and read here without a
    // whenModal() callback.
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->kind(), QStringLiteral("1"));
    QCOMPARE(fieldText(dialog, 0), QStringLiteral("enviar"));
    QCOMPARE(fieldText(dialog, 1), QStringLiteral("Ir"));
    QCOMPARE(m_window->selectedElement(), doc()->getElementById(QStringLiteral("submit")).value());
}

void TestPropertyDispatch::doubleClickOpensDisabledControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("under"); // where the pointer is
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("kind");
    // A fixed size gives the empty controls an area that the pointer can hit at its centre.
    const QString size = QStringLiteral(" style=\"width:90px;height:30px\"");
    QTest::newRow("submit")
        << QStringLiteral("<input id=\"o\" type=\"submit\" value=\"Ir\" disabled%1>").arg(size)
        << QStringLiteral("o") << QStringLiteral("Form4") << QStringLiteral("1");
    // The pointer is over the bold text inside the button, yet the dialog must be for the button
    // around it.
    QTest::newRow("button with a formatted caption")
        << QStringLiteral("<button id=\"o\" disabled><b id=\"in\">Negrita</b></button>")
        << QStringLiteral("in") << QStringLiteral("Form4") << QStringLiteral("0");
    // A kind has meaning only together with its form: "3" is a file field in Form4, but a hidden
    // field in Form8.
    QTest::newRow("file field")
        << QStringLiteral("<input id=\"o\" type=\"file\" disabled%1>").arg(size)
        << QStringLiteral("o") << QStringLiteral("Form4") << QStringLiteral("3");
    QTest::newRow("check box")
        << QStringLiteral("<input id=\"o\" type=\"checkbox\" disabled%1>").arg(size)
        << QStringLiteral("o") << QStringLiteral("Form5") << QStringLiteral("checkbox");
}

// A disabled control took no double-click, so its dialog (where it could be enabled again)
// could not be opened from the page.
void TestPropertyDispatch::doubleClickOpensDisabledControls()
{
    QFETCH(QString, control);
    QFETCH(QString, under);
    QFETCH(QString, formName);
    QFETCH(QString, kind);
    QVERIFY(doc()->setMember(doc()->body().value(), QStringLiteral("innerHTML"),
                             QStringLiteral("<p>%1</p>").arg(control)));
    doubleClick(under.toLatin1().constData());
    // Kept in a variable because the poll below uses its characters again and again; a temporary
    // would be gone after one statement.
    const QByteArray form = formName.toLatin1();
    QTRY_VERIFY_WITH_TIMEOUT(openDialog(form.constData()), 10000);
    PropertyDialog *dialog = openDialog(form.constData());
    QCOMPARE(dialog->kind(), kind);
    // Checked here means the control is disabled, so the dialog must show the state found in the
    // page.
    auto *disabled = dialog->findChild<QCheckBox *>(QStringLiteral("Check1_0"));
    QVERIFY(disabled);
    QVERIFY(disabled->isChecked());
    // The outer control has to be selected, also in the row where the pointer was over the element
    // "in" inside it.
    QCOMPARE(m_window->selectedElement(), doc()->getElementById(QStringLiteral("o")).value());
}

// A hidden field showed nothing in the design view, so there was nothing to double-click. Its
// marker opens its dialog; the source view and the saved page hold no trace of the markers.
void TestPropertyDispatch::doubleClickOnHiddenFieldMarkerOpensItsDialog()
{
    QVERIFY(doc()->setMember(doc()->body().value(), QStringLiteral("innerHTML"),
                             QStringLiteral("<p id=\"p\">texto <input type=\"hidden\" id=\"h1\" "
                                            "name=\"uno\" value=\"1\"><input type=\"hidden\" "
                                            "id=\"h2\" name=\"dos\" value=\"2\"> fin</p>")));
    // Filling the body counts as a change. The mark is cleared so that the last check can show
    // that neither the dialog nor the change of view set it.
    QVERIFY(doc()->setModified(false));
    const QString page = doc()->serialize().value().html;
    QString opened;
    QString kind;
    QStringList fields;
    QObject watch;
    whenModal(&watch, [&](QWidget *dialog) {
        opened = dialog->objectName();
        kind = static_cast<PropertyDialog *>(dialog)->kind();
        fields << fieldText(dialog, 0) << fieldText(dialog, 1);
        dialog->close();
    });
    // A hidden input takes no room in a page, so there is a place to click only because the design
    // view draws a marker for it. Of the two neighbours the second is used, to show that each
    // marker leads to its own field.
    doubleClick("h2");
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 10000);
    QCOMPARE(opened, QStringLiteral("Form8"));
    QCOMPARE(kind, QStringLiteral("3"));
    QCOMPARE(fields, QStringList({QStringLiteral("dos"), QStringLiteral("2")}));

    // Neither the marker nor the closed dialog may show in the page's HTML.
    QCOMPARE(doc()->serialize().value().html, page);
    QVERIFY(!page.contains(QLatin1String("data-zv")));
    m_window->selectView(1);
    QVERIFY(m_window->sourceEditor()->text().contains(QLatin1String("name=\"dos\"")));
    QVERIFY(!m_window->sourceEditor()->text().contains(QLatin1String("data-zv")));
    // Going to the source view and back without typing must not count as an edit.
    m_window->selectView(0);
    QCOMPARE(doc()->isModified().value(), false);
}

void TestPropertyDispatch::contextMenuPropertiesOnControlOpensItsDialog()
{
    // The right-click lands on the check box, so the entry works on that control and not on the
    // paragraph holding the caret.
    chooseFromContextMenu("check", QStringLiteral("Propiedades"));
    QTRY_VERIFY_WITH_TIMEOUT(openDialog("Form5"), 10000);
    PropertyDialog *dialog = openDialog("Form5");
    QCOMPARE(dialog->kind(), QStringLiteral("checkbox"));
    QCOMPARE(fieldText(dialog, 0), QStringLiteral("casilla"));
}

// On plain text, "Propiedades" has no object to show, and the page's own properties are
// only for the menu bar's "Propiedades".
void TestPropertyDispatch::contextMenuPropertiesOnTextOpensNothing()
{
    QString opened;
    // A dialog opened by mistake would be noted and dismissed here, so the test fails on the
    // comparison and does not hang.
    whenModal(this, [&opened](QWidget *dialog) {
        opened = dialog->objectName();
        static_cast<QDialog *>(dialog)->reject();
    });
    chooseFromContextMenu("p", QStringLiteral("Propiedades"));
    // Gives a wrongly opened dialog time to appear before its absence is checked.
    PageFixture::settle(300);
    QCOMPARE(opened, QString());
    // The callback sees modal dialogs only, so the ones that stand beside the page are looked for
    // separately.
    QVERIFY(!openDialog("Form4") && !openDialog("Form5"));
}

// Chosen from the menu bar, no page event is in progress: the dispatch has no element and
// the page's own properties open.
void TestPropertyDispatch::menuBarPropertiesOpensPageProperties()
{
    QString opened;
    whenModal(this, [&opened](QWidget *dialog) {
        opened = dialog->objectName();
        static_cast<QDialog *>(dialog)->reject();
    });
    // The call returns only after the callback has dismissed the dialog, so the name can be
    // compared at once.
    m_window->edicionMenu(7);
    QCOMPARE(opened, QStringLiteral("Form3"));
}

ZARVELA_ENGINE_TEST_MAIN(TestPropertyDispatch)
#include "tst_propertydispatch.moc"
