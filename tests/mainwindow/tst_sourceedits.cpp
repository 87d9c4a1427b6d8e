#include "controls/buttonframes.h"
#include "controls/sourceeditor.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "habitprompts.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace zarvela;
using namespace zarvela::test;

namespace {

const QByteArray OriginalPage = "<html><head><title>Mi sitio</title></head><body><p>Original</p>"
                                "</body></html>";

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

private:
    QTemporaryDir m_data;
};

void TestSourceEdits::initTestCase()
{
    QVERIFY(ButtonFrames::load());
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
    HabitPrompts prompts;
    prompts.saveAnswer = UserPrompts::Save;
    auto window = std::make_unique<MainWindow>(AppPaths(folder.path()), &prompts);
    window->load(page);
    BrowserView *design = window->view(0);
    QTRY_COMPARE_WITH_TIMEOUT(design->readyState(), int(BrowserView::Complete), 20000);
    QTRY_COMPARE(design->document()->designMode(), QStringLiteral("On"));

    window->selectView(1);
    SourceEditor *source = window->sourceEditor();
    QTextCursor cursor = source->document()->find(QStringLiteral("Original"));
    QVERIFY(!cursor.isNull());
    cursor.setPosition(cursor.selectionStart());
    source->setTextCursor(cursor);
    source->setFocus();
    QTest::keyClicks(source, QStringLiteral("Nuevo "));
    QVERIFY(source->isModified());
    QVERIFY(!design->document()->isModified().value());

    if (how == QLatin1String("save")) {
        window->runToolbarCommand(2);
    } else if (how == QLatin1String("open")) {
        QVERIFY(window->fileCommands()->openAfterQuestion(other));
        QVERIFY(prompts.asked.contains(QStringLiteral("save")));
    } else {
        QVERIFY(window->close());
        QVERIFY(prompts.asked.contains(QStringLiteral("save")));
    }
    QVERIFY2(readAll(page).contains("<p>Nuevo Original</p>"), readAll(page).constData());
}

ZARVELA_ENGINE_TEST_MAIN(TestSourceEdits)
#include "tst_sourceedits.moc"
