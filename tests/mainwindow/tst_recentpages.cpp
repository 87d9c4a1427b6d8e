/*
 * Exercises the recent pages list both on its own, over plain actions, and through whole windows
 * whose menu entries are triggered as a user would. The list lives in QSettings, so settings are
 * emptied before a test, and the page folder and the scripted prompts are renewed with them.
 * Windows get the test's folder and a pointer to the shared prompts. A test therefore sets its
 * answers before it triggers an entry, and reads the recorded messages and questions afterwards.
 */
#include "mainwindow/recentpages.h"

#include "controls/buttonframes.h"
#include "engine/enginetest.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "scriptedprompts.h"
#include "windowfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

using namespace zarvela;
using namespace zarvela::test;

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList names;
    for (const char *name : list)
        names << QString::fromUtf8(name);
    return names;
}

} // namespace

// The recent pages of "Archivo", kept across runs in a settings file of the test's own.
class TestRecentPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listKeepsEightDistinctNewestFirst();
    void listCarriesOverToTheNextWindow();
    void missingPageIsDroppedWithAMessage();
    void choosingAnEntryAsksAboutUnsavedWork_data();
    void choosingAnEntryAsksAboutUnsavedWork();

private:
    QString writePage(const QString &name, const QString &body);
    std::unique_ptr<MainWindow> startWindow();
    QStringList archivoEntries(MainWindow *window) const;

    QTemporaryDir m_settings;
    std::unique_ptr<QTemporaryDir> m_folder;
    // Shared by the windows through a pointer, so it is reset in place between tests and must
    // outlive them.
    ScriptedPrompts m_prompts;
};

void TestRecentPages::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // Both formats are redirected before a QSettings object exists, because setPath() does not
    // affect objects already made. Without this the clear() in init() would empty the settings of
    // the user running the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    // A QSettings built without arguments, as in init(), finds its file through these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("Zarvela"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarvela"));
}

void TestRecentPages::init()
{
    QSettings().clear();
    m_folder = std::make_unique<QTemporaryDir>();
    m_prompts = ScriptedPrompts();
}

void TestRecentPages::cleanup()
{
    m_folder.reset();
}

// The file name doubles as the title, which lets a test tell from the loaded document which page
// was opened. The file is closed, and so flushed, when `file` goes out of scope on return.
QString TestRecentPages::writePage(const QString &name, const QString &body)
{
    const QString path = m_folder->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<html><head><title>%1</title></head><body><p>%2</p></body>"
                                  "</html>")
                       .arg(name, body)
                       .toUtf8());
    return path;
}

std::unique_ptr<MainWindow> TestRecentPages::startWindow()
{
    auto window = std::make_unique<MainWindow>(AppPaths(m_folder->path()), &m_prompts);
    window->load();
    [&] { waitUntilReady(window.get()); }();
    return window;
}

// Returns the texts in menu order, leaving out hidden entries, so unused places of the list do not
// show up in comparisons.
QStringList TestRecentPages::archivoEntries(MainWindow *window) const
{
    QStringList texts;
    auto *archivo = window->menuBar()->findChild<QMenu *>(QStringLiteral("MnuArchivo"));
    // The menu is not popped up here, so the signal is sent by hand to run whatever is connected
    // to it before the entries are read.
    Q_EMIT archivo->aboutToShow();
    for (QAction *action : archivo->actions()) {
        if (action->objectName().startsWith(QLatin1String("recent_")) && action->isVisible())
            texts << action->text();
    }
    return texts;
}

void TestRecentPages::listKeepsEightDistinctNewestFirst()
{
    // One action for each place in the list; they are children of the test object, which deletes
    // them.
    QList<QAction *> entries;
    for (int i = 0; i < RecentPages::MaximumCount; ++i)
        entries << new QAction(this);
    RecentPages recent(entries);
    for (int i = 1; i <= 10; ++i)
        recent.add(m_folder->filePath(QStringLiteral("p%1.html").arg(i)));
    // After ten additions p10 to p3 are kept, p1 and p2 having dropped off the end. Adding p5
    // again moves it to the front without a second entry, so the count stays at eight and p3 is
    // still last.
    recent.add(m_folder->filePath(QStringLiteral("p5.html")));
    QStringList kept;
    for (const QString &page : recent.pages())
        kept << QFileInfo(page).fileName();
    QCOMPARE(kept, names({"p5.html", "p10.html", "p9.html", "p8.html", "p7.html", "p6.html",
                          "p4.html", "p3.html"}));
    QCOMPARE(entries[0]->text(), QStringLiteral("&1 p5.html"));
    // Index 7 is the last of the eight places, so a full list hides none of its actions.
    QVERIFY(entries[7]->isVisible());

    // A list spoilt by hand in the settings file is read as a clean one.
    QSettings().setValue(QStringLiteral("recentPages"),
                         QStringList{QString(), QStringLiteral("/a.html"),
                                     QStringLiteral("/a.html"), QStringLiteral("/b.html")});
    // `recent` was built before the value was stored, so this call has to read the settings again.
    // The empty string and the second "/a.html" are dropped, two pages remain, and the third
    // action must be hidden.
    recent.showEntries();
    QCOMPARE(recent.pages(), names({"/a.html", "/b.html"}));
    QVERIFY(!entries[2]->isVisible());
}

// A page opened or saved in one run is in the next run's "Archivo", and opens from there.
void TestRecentPages::listCarriesOverToTheNextWindow()
{
    const QString first = writePage(QStringLiteral("primera.html"), QStringLiteral("uno"));
    // The ampersand is there for the menu: a single one in an action's text marks the shortcut
    // letter, so the entry has to double it to show the name as it is.
    const QString second = writePage(QStringLiteral("segunda & otra.html"), QStringLiteral("dos"));
    {
        // The inner block destroys the first window before the second is built, so the second can
        // know the pages only from what was stored.
        auto window = startWindow();
        QVERIFY(window->fileCommands()->openPath(first));
        QVERIFY(window->fileCommands()->openPath(second));
        waitUntilReady(window.get(), second);
        window->close();
    }
    auto window = startWindow();
    QCOMPARE(archivoEntries(window.get()), names({"&1 segunda && otra.html", "&2 primera.html"}));
    // Action names count from 0 while the shown numbers count from 1: recent_1 is the entry "&2
    // primera.html". Opening it moves it to the front, as the last comparison checks.
    window->commands()->action(QStringLiteral("recent_1"))->trigger();
    waitUntilReady(window.get(), first);
    QCOMPARE(window->view(0)->document()->title().value(), QStringLiteral("primera.html"));
    QCOMPARE(archivoEntries(window.get()), names({"&1 primera.html", "&2 segunda && otra.html"}));
}

void TestRecentPages::missingPageIsDroppedWithAMessage()
{
    const QString gone = writePage(QStringLiteral("borrada.html"), QStringLiteral("x"));
    const QString kept = writePage(QStringLiteral("queda.html"), QStringLiteral("y"));
    auto window = startWindow();
    RecentPages *recent = window->recentPages();
    recent->add(kept);
    // Added last, so it takes the first place and is what recent_0 opens. The file is removed
    // after it was listed, which leaves an entry pointing at nothing.
    recent->add(gone);
    QFile::remove(gone);
    const QString shownBefore = window->view(0)->filePath();
    window->commands()->action(QStringLiteral("recent_0"))->trigger();
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages[0].contains(QStringLiteral("ya no existe")),
             qPrintable(m_prompts.messages[0]));
    QCOMPARE(recent->pages(), QStringList{kept});
    QCOMPARE(window->view(0)->filePath(), shownBefore);
}

void TestRecentPages::choosingAnEntryAsksAboutUnsavedWork_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("cancel keeps the page") << int(UserPrompts::Cancel) << false;
    QTest::newRow("no opens the entry") << int(UserPrompts::Discard) << true;
}

void TestRecentPages::choosingAnEntryAsksAboutUnsavedWork()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    const QString page = writePage(QStringLiteral("otra.html"), QStringLiteral("z"));
    auto window = startWindow();
    // Listed without being opened, so the window still shows another page when recent_0 is
    // triggered.
    window->recentPages()->add(page);
    Document *document = window->view(0)->document();
    QVERIFY(document->setDesignMode(QStringLiteral("On")));
    // The keys need a caret inside the body of a page in design mode; without both the typing
    // would not change the document.
    QVERIFY(document->placeCaret(document->body().value()));
    QTest::keyClicks(inputWidget(window->view(0)), QStringLiteral("cambio"));
    QTRY_VERIFY(document->isModified().value());
    const QString shownBefore = window->view(0)->filePath();
    m_prompts.saveAnswer = UserPrompts::SaveAnswer(answer);
    window->commands()->action(QStringLiteral("recent_0"))->trigger();
    QCOMPARE(m_prompts.asked, QStringList{QStringLiteral("save")});
    if (opens) {
        QTRY_COMPARE_WITH_TIMEOUT(window->view(0)->filePath(), page, 20000);
    } else {
        // A load that must not happen gives no signal to wait for, so a wrongly started one gets a
        // moment to show itself before the path is compared.
        QTest::qWait(200);
        QCOMPARE(window->view(0)->filePath(), shownBefore);
        QVERIFY(document->isModified().value());
    }
}

ZARVELA_ENGINE_TEST_MAIN(TestRecentPages)
#include "tst_recentpages.moc"
