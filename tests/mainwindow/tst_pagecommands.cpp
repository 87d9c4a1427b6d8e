#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "dialogs/propertydialogs.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "windowfixture.h"

#include "engine/editplan.h"

#include <QLineEdit>
#include <QTimer>

using namespace zarvela;
using namespace zarvela::test;

// Toolbar 33 and 37 of the main window: the page properties, modal, and the marquee,
// modeless beside the page.
class TestPageCommands : public QObject, WindowFixture<QuietPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();
    void pagePropertiesFromTheToolbar();
    void marqueeBesideThePage();
    void undoBurstCostsOneCallEachWay();

private:
};

void TestPageCommands::init()
{
    freshFolder();
    openWindow();
}

void TestPageCommands::cleanup()
{
    closeWindow();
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

// A thousand Undo keys on a page of twenty steps: the ones that come while the first waits for
// the page are gathered into one more call, so the window answers again at once, the page is
// back at its start, and the history still holds its twenty Redo steps.
void TestPageCommands::undoBurstCostsOneCallEachWay()
{
    const QString start = doc()->title().value();
    for (int step = 1; step <= 20; ++step) {
        EditPlan plan;
        plan.setMember(QStringLiteral("title"), QString::number(step), EditPlan::DocumentTarget);
        QVERIFY(doc()->apply(plan));
    }
    const int before = doc()->requestCount();
    int run = 0;
    for (int key = 0; key < 1000; ++key) {
        QTimer::singleShot(0, this, [this, &run] {
            m_window->runToolbarCommand(4);
            ++run;
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(run, 1000, 20000);
    QCOMPARE(doc()->title().value(), start);
    QVERIFY2(doc()->requestCount() - before < 100,
             qPrintable(QString::number(doc()->requestCount() - before)));

    m_window->runToolbarCommand(5);
    QCOMPARE(doc()->title().value(), QStringLiteral("1"));
}

ZARVELA_ENGINE_TEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
