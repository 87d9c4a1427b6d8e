#include "mainwindow/mainwindow.h"

#include "app/attributetables.h"
#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "controls/sourceeditor.h"
#include "controls/textfield.h"
#include "dialogs/propertydialog.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/userprompts.h"
#include "windowfixture.h"

using namespace zarvela;
using namespace zarvela::test;

namespace {

using TestPrompts = QuietPrompts;

} // namespace

/// Faults a first session ran into that every other test let pass: a look at the markup that
/// changed the page, a click on a link that left it, edits that one Undo did not take back.
class TestFirstUse : public QObject, WindowFixture<TestPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lookingAtTheMarkupChangesNothing_data();
    void lookingAtTheMarkupChangesNothing();
    void clickedLinkIsNotFollowed();
    void sourceEditIsOneUndoStep();
    void paletteInsertIsOneUndoStep_data();
    void paletteInsertIsOneUndoStep();

private:
    QString markup() const { return doc()->serialize().value().html; }
};

void TestFirstUse::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    AttributeTables::fillAttributeTables();
}

void TestFirstUse::init()
{
    freshFolder();
    const QString page = writePage(
        QStringLiteral("primera.html"),
        "<html><head><title>Primera</title></head><body><p id=\"p\">uno <b>dos</b> tres</p><p>"
        "<a id=\"a\" href=\"otra.html\" style=\"display: block; height: 2000px\">enlace</a>"
        "</p></body></html>");
    writePage(QStringLiteral("otra.html"), "<p>otra</p>");
    makeWindow()->load(page);
    m_window->show();
    waitUntilReady(m_window.get());
    QVERIFY(doc()->placeCaret(doc()->getElementById(QStringLiteral("p")).value()));
}

void TestFirstUse::cleanup()
{
    dropWindow();
}

void TestFirstUse::lookingAtTheMarkupChangesNothing_data()
{
    QTest::addColumn<QList<int>>("views");
    QTest::newRow("HTML, then Normal") << QList<int>{1, 0};
    QTest::newRow("HTML twice, then Normal") << QList<int>{1, 1, 0};
}

void TestFirstUse::lookingAtTheMarkupChangesNothing()
{
    QFETCH(QList<int>, views);
    const QString before = markup();
    QCOMPARE(doc()->isModified().value(), false);
    for (int view : views)
        m_window->selectView(view);
    QCOMPARE(markup(), before);
    QCOMPARE(doc()->isModified().value(), false);
}

void TestFirstUse::clickedLinkIsNotFollowed()
{
    BrowserView *design = m_window->view(0);
    const QString path = m_window->fileCommands()->currentFilePath();
    QWidget *surface = design->focusProxy() ? design->focusProxy() : design;
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center());
    PageFixture::settle(1000);
    QCOMPARE(design->readyState(), int(BrowserView::Complete));
    QCOMPARE(m_window->fileCommands()->currentFilePath(), path);
    QVERIFY(!doc()->getElementById(QStringLiteral("a")).value().isNull());
    QCOMPARE(doc()->title().value(), QStringLiteral("Primera"));
}

// After an edit in the HTML view and back, Undo did nothing any more.
void TestFirstUse::sourceEditIsOneUndoStep()
{
    const QString before = markup();
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    source->setText(source->text().replace(QStringLiteral("tres"), QStringLiteral("cuatro")));
    source->setModified(true);
    m_window->selectView(0);
    QVERIFY(markup().contains(QStringLiteral("cuatro")));
    m_window->runToolbarCommand(4);
    QCOMPARE(markup(), before);
}

// Each of the palette's kinds, inserted through its dialog as the user confirms it, goes with
// one Undo, leaving the page as it was.
void TestFirstUse::paletteInsertIsOneUndoStep_data()
{
    QTest::addColumn<int>("button");
    const char *const captions[] = {"Verificacion", "Desplegable", "Boton", "Etiqueta",
                                    "Formulario",   "Lista",       "Texto", "Imagen",
                                    "Opcion",       "Grupo",       "Marco"};
    for (int i = 0; i < 11; ++i) {
        if (i != 3) // "Etiqueta" inserts nothing without a caption typed
            QTest::newRow(captions[i]) << i;
    }
}

void TestFirstUse::paletteInsertIsOneUndoStep()
{
    QFETCH(int, button);
    const QString before = markup();
    // The watch for the dialog ends with the row: "Formulario" opens none, and a watch left
    // over from it confirmed the next row's dialog a second time while the first confirm
    // waited for the page, inserting the object twice.
    QObject row;
    whenModal(&row, [](QWidget *dialog) {
        if (auto *name = dialog->findChild<TextField *>(QStringLiteral("Text1_0")))
            name->setText(QStringLiteral("nuevo"));
        if (auto *property = qobject_cast<PropertyDialog *>(dialog))
            property->confirm();
    });
    m_window->findChild<FlatButton *>(QStringLiteral("BtnActiveX_%1").arg(button))->click();
    QTRY_VERIFY(markup() != before);
    PageFixture::settle(300);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const QString inserted = markup();
    m_window->runToolbarCommand(4);
    QTRY_COMPARE(markup(), before);
    m_window->runToolbarCommand(5);
    QCOMPARE(markup(), inserted);
}

ZARVELA_ENGINE_TEST_MAIN(TestFirstUse)
#include "tst_firstuse.moc"
