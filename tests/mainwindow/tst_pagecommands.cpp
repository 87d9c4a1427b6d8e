/*
 * Runs toolbar commands on a live main window, works the dialogs they open through their fields
 * and buttons, and reads the result back from the document. The modal dialog is answered by a
 * callback armed before the command; the modeless one is used directly while the page goes on
 * taking keys. Each test has its own folder and window, but one prompts object serves them all.
 */
#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "quietprompts.h"

#include <QLineEdit>

using namespace zarvela;
using namespace zarvela::test;

// Toolbar 33 and 37 of the main window: the page properties, modal, and the marquee,
// modeless beside the page.
class TestPageCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();
    void pagePropertiesFromTheToolbar();
    void marqueeBesideThePage();

private:
    Document *doc() const { return m_window->view(0)->document(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    // Declared before the window, which receives its address, so that it is destroyed after it.
    QuietPrompts m_prompts;
    std::unique_ptr<MainWindow> m_window;
};

void TestPageCommands::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<MainWindow>(AppPaths(m_folder->path()), &m_prompts);
    m_window->load();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->view(0)->readyState(), int(BrowserView::Complete), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(doc()->designMode(), QStringLiteral("On"), 20000);
}

void TestPageCommands::cleanup()
{
    if (m_window)
        m_window->close();
    // The folder stays until the next init() replaces it, by which time the window that used it is
    // gone.
    m_window.reset();
}

void TestPageCommands::pagePropertiesFromTheToolbar()
{
    const QString before = doc()->serialize().value().html;
    QString shown;
    whenModal(this, [&shown](QWidget *dialog) {
        shown = dialog->objectName();
        dialog->findChild<TextField *>(QStringLiteral("Text1_2"))
            ->setText(QStringLiteral("Mi página"));
        // Clicking the button has to end the dialog, since runToolbarCommand(33) is expected to
        // return with the title already changed.
        dialog->findChild<FlatButton *>(QStringLiteral("dcButton3_0"))->click();
    });
    m_window->runToolbarCommand(33);
    QCOMPARE(shown, QStringLiteral("Form3"));
    QCOMPARE(doc()->title().value(), QStringLiteral("Mi página"));

    // A single Undo must take back everything the dialog applied, not just the title.
    QVERIFY(doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(doc()->serialize().value().html, before);
}

// The user goes on typing while the marquee dialog is open; the marquee goes where the caret
// is at "&Aceptar".
void TestPageCommands::marqueeBesideThePage()
{
    m_window->runToolbarCommand(37);
    // Gives the marquee dialog while it is open and null afterwards, which the wait below uses to
    // see that it has closed.
    PropertyDialog *dialog = m_window->propertyDialogs()->openDialog(PropertyKind::Marquee);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("Form14"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!QApplication::activeModalWidget());

    QVERIFY(doc()->placeCaret(doc()->body().value()));
    QTest::keyClicks(inputWidget(m_window->view(0)), QStringLiteral("Hola"));
    QTRY_VERIFY(doc()->serialize().value().html.contains(QStringLiteral("Hola")));
    dialog->findChild<TextField *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("Oferta"));
    dialog->findChild<FlatButton *>(QStringLiteral("dcButton1_0"))->click();
    QTRY_VERIFY(!m_window->propertyDialogs()->openDialog(PropertyKind::Marquee));
    const QString body =
        doc()->memberText(doc()->body().value(), QStringLiteral("innerHTML")).value();
    QVERIFY2(body.contains(QStringLiteral("Hola")), qPrintable(body));
    // Matching from the closing bracket of the start tag leaves the marquee's attributes open and
    // fixes only its text.
    QVERIFY2(body.contains(QStringLiteral(">Oferta</marquee>")), qPrintable(body));
}

ZARVELA_ENGINE_TEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
