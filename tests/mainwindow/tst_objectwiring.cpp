/*
 * Drives the main window to check that the image button and inline frame dialogs are reached both
 * by inserting from the palette and by double-clicking an object in the page. Qt Test runs init
 * and cleanup around each data row, so a row starts from a newly opened page holding both objects.
 * Each test hands whenModal a handler before it triggers the dialog; the handler notes what it
 * sees in the test's locals, which are compared afterwards. Both tests finish by comparing the
 * serialized page with its starting state.
 */
#include "mainwindow/mainwindow.h"

#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "windowfixture.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

// The attributes feed the expectations below: align "absmiddle" has to show as "Medio absoluta"
// and scrolling "no" as "Nunca". The name "viejo" differs from the "nuevo" that the insertion test
// types, so a match there can't come from this markup.
const char *const ObjectsBody =
    "<p id=\"p\">texto</p>"
    "<input id=\"image\" type=\"image\" name=\"viejo\" align=\"absmiddle\" "
    "style=\"width: 60px; height: 30px\">"
    "<iframe id=\"frame\" name=\"marco\" scrolling=\"no\" border=\"0\"></iframe>";

} // namespace

/// The image button and inline frame dialogs reached from the main window: the palette's
/// "Imagen" and "Marco", and a double-click on such an object.
class TestObjectWiring : public QObject, WindowFixture<QuietPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void paletteInsertsThroughItsDialog_data();
    void paletteInsertsThroughItsDialog();
    void doubleClickOpensItFilled_data();
    void doubleClickOpensItFilled();

private:
};

void TestObjectWiring::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // Start-up fills the tables the dialogs' lists stand for.
    AttributeTables::fillAttributeTables();
}

void TestObjectWiring::init()
{
    freshFolder();
    // The objects are in the page as it is opened, as the user finds them in a saved page.
    openPage(QStringLiteral("objetos.html"),
             QByteArray("<html><body>") + ObjectsBody + "</body></html>");
    // The palette test inserts without placing a caret itself, so it relies on this position.
    QVERIFY(doc()->placeCaret(doc()->getElementById(QStringLiteral("p")).value()));
}

void TestObjectWiring::cleanup()
{
    dropWindow();
}

void TestObjectWiring::paletteInsertsThroughItsDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("markup");
    // The markup is matched as one exact substring, so attribute order and the empty src and
    // border count too.
    QTest::newRow("Imagen") << QStringLiteral("BtnActiveX_7") << QStringLiteral("Form10")
                            << QStringLiteral("<input type=\"image\" name=\"nuevo\" src=\"\" "
                                              "border=\"\" align=\"left\">");
    QTest::newRow("Marco") << QStringLiteral("BtnActiveX_10") << QStringLiteral("Form9")
                           << QStringLiteral("<iframe name=\"nuevo\" border=\"1\" width=\"340\" "
                                             "height=\"217\" src=\"\" scrolling=\"yes\" "
                                             "align=\"left\"></iframe>");
}

void TestObjectWiring::paletteInsertsThroughItsDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, markup);
    const QString before = doc()->serialize().value().html;
    QString opened;
    // The handler has to be in place before the click, since the name is compared directly after
    // click() returns.
    whenModal(this, [&opened](QWidget *dialog) {
        opened = dialog->objectName();
        dialog->findChild<TextField *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("nuevo"));
        static_cast<PropertyDialog *>(dialog)->confirm();
    });
    m_window->findChild<FlatButton *>(button)->click();
    QCOMPARE(opened, form);
    QVERIFY2(doc()->serialize().value().html.contains(markup),
             qPrintable(doc()->serialize().value().html));

    // Command 4 is Undo; a single one must take the whole insertion back, leaving the markup
    // identical to the start.
    m_window->runToolbarCommand(4);
    QCOMPARE(doc()->serialize().value().html, before);
}

void TestObjectWiring::doubleClickOpensItFilled_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("shown");
    QTest::newRow("image button") << QStringLiteral("image") << QStringLiteral("Form10")
                                  << QStringLiteral("TxtMascara_1")
                                  << QStringLiteral("Medio absoluta");
    QTest::newRow("inline frame") << QStringLiteral("frame") << QStringLiteral("Form9")
                                  << QStringLiteral("TxtMascara_0") << QStringLiteral("Nunca");
}

void TestObjectWiring::doubleClickOpensItFilled()
{
    QFETCH(QString, id);
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(QString, shown);
    const QString before = doc()->serialize().value().html;
    QString opened;
    QString seen;
    // Rejecting the dialog is what lets the last comparison demand an unchanged page.
    whenModal(this, [&](QWidget *dialog) {
        opened = dialog->objectName();
        seen = dialog->findChild<TextField *>(list)->text();
        static_cast<QDialog *>(dialog)->reject();
    });
    const Result<QRect> box = doc()->boundingRect(doc()->getElementById(id).value());
    QVERIFY(box);
    QWidget *widget = inputWidget(m_window->view(0));
    // The event goes to the native window, so the centre of the object's box is mapped from the
    // view's input widget to window coordinates.
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(widget->window(), box->center()));
    // The double-click takes effect later, so the test polls for up to ten seconds. The handler
    // sets both strings in one run, so seen is filled once opened matches.
    QTRY_COMPARE_WITH_TIMEOUT(opened, form, 10000);
    QCOMPARE(seen, shown);
    QCOMPARE(doc()->serialize().value().html, before);
}

ZARVELA_ENGINE_TEST_MAIN(TestObjectWiring)
#include "tst_objectwiring.moc"
