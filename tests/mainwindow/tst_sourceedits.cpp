/*
 * Checks that text typed in the source view gets into the design page and the file, whether by a
 * save, by opening another page or by closing the window. A shared helper loads a page, brings the
 * source view to the front and types before a given word. The tests then leave that state in
 * different ways and read the file back. The second test also follows the body's trailing spaces
 * through the view change, the save, Undo and Redo.
 */
#include "controls/buttonframes.h"
#include "controls/sourceeditor.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "scriptedprompts.h"
#include "windowfixture.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace zarvela;
using namespace zarvela::test;

namespace {

const QByteArray OriginalPage = "<html><head><title>Mi sitio</title></head><body><p>Original</p>"
                                "</body></html>";

QByteArray bodyHtml(Document *document)
{
    return document->memberText(document->body().value(), QStringLiteral("innerHTML"))
        .value()
        .toUtf8();
}

// `window` with `page` open in design mode, the source view in front and "Nuevo " typed
// before `word` there.
void typeInSource(MainWindow *window, const QString &page, const QString &word)
{
    window->load(page);
    waitUntilReady(window);
    window->selectView(1);
    SourceEditor *source = window->sourceEditor();
    // Finds the first match from the top of the markup, so a word used in both title and body is
    // taken in the title. QVERIFY returns from this helper alone, which is why callers check
    // currentTestFailed() afterwards.
    QTextCursor cursor = source->document()->find(word);
    QVERIFY(!cursor.isNull());
    // find() returns a cursor with the word selected, and typing would replace it. Moving to the
    // selection's start drops the selection: "Original" becomes "Nuevo Original".
    cursor.setPosition(cursor.selectionStart());
    source->setTextCursor(cursor);
    source->setFocus();
    QTest::keyClicks(source, QStringLiteral("Nuevo "));
}

} // namespace

// Text typed in the source view and not yet taken by the design page, when the page is saved
// or about to be left.
class TestSourceEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void editsReachTheFile_data();
    void editsReachTheFile();
    void trailingSpacesReachTheFile_data();
    void trailingSpacesReachTheFile();

private:
    QTemporaryDir m_data;
};

void TestSourceEdits::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // Set before a window is made, so recovery copies go to the test's own folder and not the
    // user's.
    qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
}

void TestSourceEdits::editsReachTheFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("save button") << "save";
    QTest::newRow("another page opened, Yes to the question") << "open";
    QTest::newRow("window closed, Yes to the question") << "close";
}

void TestSourceEdits::editsReachTheFile()
{
    QFETCH(QString, how);
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("sitio.html"));
    const QString other = folder.filePath(QStringLiteral("otra.html"));
    writeFile(page, OriginalPage);
    writeFile(other, "<html><head><title>Otra</title></head><body><p>otra</p></body></html>");
    // Declared before the window, which holds a pointer to it: locals are destroyed in reverse
    // order, so the prompts outlive the window.
    ScriptedPrompts prompts;
    prompts.saveAnswer = UserPrompts::Save;
    auto window = std::make_unique<MainWindow>(AppPaths(folder.path()), &prompts);
    typeInSource(window.get(), page, QStringLiteral("Original"));
    QVERIFY(!QTest::currentTestFailed());
    BrowserView *design = window->view(0);
    QVERIFY(window->sourceEditor()->isModified());
    // The starting point that matters here: the source view has changes the design page does not
    // know of, so asking the page alone would find nothing to save.
    QVERIFY(!design->document()->isModified().value());

    if (how == QLatin1String("save")) {
        window->runToolbarCommand(2);
    } else if (how == QLatin1String("open")) {
        // The question must come up although the design page is unmodified, and its Yes must write
        // the source text to the first page before the other replaces it.
        QVERIFY(window->fileCommands()->openAfterQuestion(other));
        QVERIFY(prompts.asked.contains(QStringLiteral("save")));
    } else {
        QVERIFY(window->close());
        QVERIFY(prompts.asked.contains(QStringLiteral("save")));
    }
    // Read from disk, with the whole markup printed on failure to show what was saved instead.
    QVERIFY2(readAll(page).contains("<p>Nuevo Original</p>"), readAll(page).constData());
}

// The engine evens out the spaces beside the place of the new page's history step; the spaces
// a body ends in are the user's, and stay through the save, Undo and Redo.
void TestSourceEdits::trailingSpacesReachTheFile_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("after a paragraph") << QByteArray("<p>uno</p>texto   ");
    QTest::newRow("no quiet place") << QByteArray(" a <b> b </b> c  ");
    QTest::newRow("and a line break") << QByteArray(" a <b> b </b> c \n");
}

void TestSourceEdits::trailingSpacesReachTheFile()
{
    QFETCH(QByteArray, body);
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("sitio.html"));
    writeFile(page, "<html><head><title>Mi sitio</title></head><body>" + body + "</body></html>");
    ScriptedPrompts prompts;
    auto window = std::make_unique<MainWindow>(AppPaths(folder.path()), &prompts);
    // The edit goes into the title, which comes first in the markup. The body is left alone, so a
    // difference found in it later comes from handing the text over and not from the typing.
    typeInSource(window.get(), page, QStringLiteral("Mi sitio"));
    QVERIFY(!QTest::currentTestFailed());
    BrowserView *design = window->view(0);
    // Going back to the design view makes its page take the source text, which the new title
    // proves.
    window->selectView(0);
    QCOMPARE(design->document()->title().value(), QStringLiteral("Nuevo Mi sitio"));
    QCOMPARE(bodyHtml(design->document()), body);
    window->runToolbarCommand(2);
    // The tags are part of the comparison, so a space lost or added right beside them is noticed.
    QVERIFY2(readAll(page).contains("<body>" + body + "</body>"), readAll(page).constData());

    // Takes back the whole source edit as one step: the old title returns and the body stays as it
    // was, spaces included. The next command brings the edit back under the same condition.
    window->runToolbarCommand(4);
    QCOMPARE(design->document()->title().value(), QStringLiteral("Mi sitio"));
    QCOMPARE(bodyHtml(design->document()), body);
    window->runToolbarCommand(5);
    QCOMPARE(design->document()->title().value(), QStringLiteral("Nuevo Mi sitio"));
    QCOMPARE(bodyHtml(design->document()), body);
    prompts.saveAnswer = UserPrompts::Discard;
}

ZARVELA_ENGINE_TEST_MAIN(TestSourceEdits)
#include "tst_sourceedits.moc"
