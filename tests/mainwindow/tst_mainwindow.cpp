#include "mainwindow/mainwindow.h"

#include "about/aboutwindow.h"
#include "controls/buttonframes.h"
#include "controls/flatbutton.h"
#include "controls/fontlist.h"
#include "controls/sourceeditor.h"
#include "controls/textfield.h"
#include "dialogs/commondialog.h"
#include "dialogs/find/findwindow.h"
#include "dialogs/link/linkdialog.h"
#include "engine/editplan.h"
#include "engine/enginetest.h"
#include "engine/spellingdictionaries.h"
#include "engine/testfiles.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/pagecheckcommand.h"
#include "mainwindow/pagecheckpanel.h"
#include "mainwindow/spellingswitch.h"
#include "mainwindow/userprompts.h"
#include "mainwindow/windowcommands.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

using namespace zarvela;
using namespace zarvela::test;

namespace {

/// Answers the window's questions and records what it was told.
class TestPrompts : public UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override { messages << text; }
    // Returns whatever the test put in answer beforehand and keeps the page name, so a test can
    // check both the outcome and how often it was asked.
    SaveAnswer askToSave(QWidget *, const QString &pageName) override
    {
        questions << pageName;
        return answer;
    }
    // Reports success without starting a browser; the address is kept for the test to compare.
    bool openInBrowser(const QUrl &url) override
    {
        opened << url;
        return true;
    }

    // With Cancel as the default, a question a test did not expect stops the action instead of
    // quietly dropping the page. Tests that need to go on set another answer first.
    SaveAnswer answer = Cancel;
    QStringList messages;
    QStringList questions;
    QList<QUrl> opened;
};

} // namespace

class TestMainWindow : public QObject, WindowFixture<TestPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsOnANewPage();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void everyControlHasAnAccessibleName();
    void paletteFoldsAndViewsFollow();
    void statusLineFollowsTheBottom();
    void pageSavedAfterCancelledAndCompletedSaveAs();
    void openCancelledChangesNothing();
    void externalPreviewWritesTemporal();
    void uploadIsNotAvailable();
    void unsavedChanges_data();
    void unsavedChanges();
    void colorCommands_data();
    void colorCommands();
    void zoomEntryTicksAlone();
    void sizeList_data();
    void sizeList();
    void deleteLeavesOneSpace();
    void findWindow();
    void bookmarkNameInLowerCase_data();
    void bookmarkNameInLowerCase();
    void tableGoesIntoThePage();
    void fontNameList();
    void viewTransitions_data();
    void viewTransitions();
    void sourceEditReachesDesignAndPreview();
    void headSurvivesManySwitches();
    void toolbarCommandAppliesTheSourceFirst();
    void aboutWindowIsOne();
    void aWholeEditingSession();
    void startsOnThePageItIsGiven();
    void toolbarCommands_data();
    void toolbarCommands();
    void tableIsOneUndoStep();
    void commandKeysShownInMenus_data();
    void commandKeysShownInMenus();
    void keysReachTheirCommands_data();
    void keysReachTheirCommands();
    void everyCommandIsTheWindows();
    void duplicateNameRefused_data();
    void duplicateNameRefused();
    void commandsFollowThePage_data();
    void commandsFollowThePage();
    void typingEnablesUndoUnasked();
    void undoKeyHardOnTyping();
    void keyOfADisabledCommandGoesNowhere();
    void keyAheadOfThePagesStateRuns_data();
    void keyAheadOfThePagesStateRuns();
    void undoKeyInTheSourceViewUndoesTheSource();
    void keysLandInTheViewInFront_data();
    void keysLandInTheViewInFront();
    void pageLoadedBehindLeavesTheFocus_data();
    void pageLoadedBehindLeavesTheFocus();
    void commandKeysInTheDesignView_data();
    void commandKeysInTheDesignView();
    void commandKeysInTheSourceView_data();
    void commandKeysInTheSourceView();
    void linkKeyFromThePage();
    void menuKeysShowWhole();
    void clipboardCommandsOnTheViewInFront_data();
    void clipboardCommandsOnTheViewInFront();
    void spellingEntryIsRemembered();
    void disabledMenuEntriesLookDisabled();
    void spellingEntryWithoutDictionary();
    void correctionFromThePageMenu();

private:
    void waitForDesignPage() { waitUntilReady(m_window.get()); }
    void changeThePage();
    void startTypingInOneParagraph();
    void switchViewBy(const QString &how, int to);
    /// The widget that takes the keys while view `index` is in front.
    QWidget *keyTarget(int index) const;
    /// Each registry key as a row: its text and the command holding it.
    static void addCommandKeyRows();
    /// The command `command`, its own work cut off so that only the key's way to it shows.
    QAction *commandOnly(const QString &command);

    QTemporaryDir m_settings;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // What the window remembers goes to a folder of this run's own.
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestMainWindow::init()
{
    freshFolder();
    openWindow();
}

void TestMainWindow::cleanup()
{
    if (m_window)
        m_prompts->answer = UserPrompts::Discard;
    closeWindow();
}

// Replaces the body through the document's own interface, which makes the page count as modified.
// The word "cambio" is what the save tests later look for in the written file.
void TestMainWindow::changeThePage()
{
    Document *document = design()->document();
    QVERIFY(document->setMember(document->body().value(), QStringLiteral("innerHTML"),
                                QStringLiteral("<p>cambio</p>")));
}

void TestMainWindow::startsOnANewPage()
{
    QCOMPARE(m_window->fileCommands()->newPageName(), QStringLiteral("Pagina_Nueva_1"));
    QCOMPARE(m_window->fileCommands()->currentFilePath(),
             m_folder->filePath(QStringLiteral("Pagina_Nueva_1.html")));
    QCOMPARE(m_window->findChild<TextField *>(QStringLiteral("ComboText"))->text(),
             QStringLiteral("Fuente"));
    QCOMPARE(m_window->findChild<TextField *>(QStringLiteral("ComboTamañoText"))->text(),
             QStringLiteral("Tamaño"));
    // Entry 2 stands for zoom level 2, the level a new window starts with; the zoom keys are
    // tested from this starting point.
    QVERIFY(m_window->findChild<QAction *>(QStringLiteral("SubMnuVer_2"))->isChecked());
    // The untitled page takes the new page's name, and the window shows it.
    QTRY_COMPARE(design()->document()->title().value(), QStringLiteral("Pagina_Nueva_1"));
    QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Pagina_Nueva_1"));
    // Giving the page its title must not count as a change by the user, or leaving an untouched
    // page would raise the save question.
    QCOMPARE(design()->document()->isModified().value(), false);
    // The design view is the one in front.
    QWidget *client = m_window->centralWidget();
    // geometry() is in the coordinates of the parent, so its centre can be handed straight to
    // childAt() of the central widget.
    const QPoint inside = design()->geometry().center();
    QCOMPARE(client->childAt(inside)->window(), m_window.get());
    QWidget *top = client->childAt(inside);
    // childAt() gives the deepest widget at the point, which may lie inside the view. Climbing
    // until the parent is the central widget yields the direct child that covers the spot; a view
    // stacked above the design page would show up here instead.
    while (top && top->parentWidget() != client)
        top = top->parentWidget();
    QCOMPARE(top, static_cast<QWidget *>(design()));
}

// Places are in twips, 15 to a pixel. The font name field at (7680, 675) must therefore stand at
// pixel (512, 45).
void TestMainWindow::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("first button") << QStringLiteral("BTToolBar1_0") << QRect(120, 120, 405, 405);
    QTest::newRow("print preview") << QStringLiteral("BTToolBar1_34") << QRect(2040, 120, 405, 405);
    QTest::newRow("table, row 2") << QStringLiteral("BTToolBar1_41") << QRect(6120, 630, 405, 405);
    QTest::newRow("font name") << QStringLiteral("ComboText") << QRect(7680, 675, 2655, 360);
    QTest::newRow("size arrow") << QStringLiteral("BtnAbreCombo_1") << QRect(12240, 675, 495, 345);
    QTest::newRow("HTML tab") << QStringLiteral("BtnTab_1") << QRect(3840, 1200, 2175, 495);
    QTest::newRow("palette handle") << QStringLiteral("BtnSize") << QRect(1920, 4440, 225, 975);
    QTest::newRow("vertical separator")
        << QStringLiteral("UserControl12_5") << QRect(6240, 45, 40, 495);
}

void TestMainWindow::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QCOMPARE(m_window->placeOf(name), twips);
    auto *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    // The positions in the table are all multiples of 15, so the division loses nothing. Sizes are
    // compared only in twips above, since some, such as the 40 wide separator, are no whole number
    // of pixels.
    QCOMPARE(widget->pos(), QPoint(twips.x() / 15, twips.y() / 15));
}

void TestMainWindow::everyControlHasAnAccessibleName()
{
    // Only direct children are taken: they are the controls the window itself places, not the
    // inner parts of composite ones.
    const QList<QWidget *> widgets =
        m_window->centralWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    QVERIFY(widgets.size() > 42);
    for (QWidget *widget : widgets)
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    QCOMPARE(m_window->findChild<QWidget *>(QStringLiteral("BTToolBar1_13"))->accessibleName(),
             QStringLiteral("Subrallado"));
    QCOMPARE(m_window->findChild<QWidget *>(QStringLiteral("BTToolBar1_1"))->toolTip(),
             QStringLiteral("Abir"));
}

// Folding the palette moves the views left and widens them, and all distances are in twips. The
// left edge goes from 2145 to 175, a move of 1970, while the width grows by 1900, so the right
// edge ends 70 further left.
void TestMainWindow::paletteFoldsAndViewsFollow()
{
    const QRect open = m_window->placeOf(QStringLiteral("WebBrowser1_0"));
    QCOMPARE(open.left(), 2145);
    m_window->toggleSize();
    QVERIFY(!m_window->paletteOpen());
    const QRect folded = m_window->placeOf(QStringLiteral("WebBrowser1_0"));
    QCOMPARE(folded.left(), 175);
    QCOMPARE(folded.width(), open.width() + 1900);
    // The preview shares the design view's folded rectangle, so switching between them does not
    // shift the page.
    QCOMPARE(m_window->placeOf(QStringLiteral("WebBrowser1_2")), folded);
    m_window->toggleSize();
    QVERIFY(m_window->paletteOpen());
    // Unfolded again, the source view starts at 2125, which is 20 twips left of where the design
    // view began.
    QCOMPARE(m_window->placeOf(QStringLiteral("WebBrowser1_1")).left(), 2125);
}

void TestMainWindow::statusLineFollowsTheBottom()
{
    const QSize client = m_window->centralWidget()->size();
    // Window height less client height is what the frame parts such as the menu bar take. Adding
    // 600 to that gives a client area 600 pixels high, or 600 × 15 = 9000 twips.
    m_window->resize(m_window->width(), m_window->height() - client.height() + 600);
    QTRY_COMPARE(m_window->clientTwips().height(), 9000);
    // Both items keep a fixed distance from the bottom: 9000 - 1100 = 7900 for the label and 9000
    // - 1180 = 7820 for the line above it.
    QCOMPARE(m_window->placeOf(QStringLiteral("Label1")).top(), 7900);
    QCOMPARE(m_window->placeOf(QStringLiteral("UserControl11_2")).top(), 7820);
    QCOMPARE(m_window->placeOf(QStringLiteral("UserControl11_0")).width(),
             m_window->clientTwips().width());
}

void TestMainWindow::pageSavedAfterCancelledAndCompletedSaveAs()
{
    int asked = 0;
    QString answer;
    // The lambda reads answer at the moment it is called, so the test can change the reply between
    // saves without installing a new chooser. An empty path means the user cancelled.
    design()->setFileChooser([&](QWidget *, const QString &) {
        ++asked;
        return answer;
    });
    m_window->runToolbarCommand(2);
    QCOMPARE(asked, 1);
    // A cancelled dialog must not mark the page as saved, or the next save would skip the question
    // without having a file chosen by the user.
    QVERIFY(!m_window->fileCommands()->pageSaved());

    answer = m_folder->filePath(QStringLiteral("mia.html"));
    changeThePage();
    m_window->runToolbarCommand(2);
    QCOMPARE(asked, 2);
    QVERIFY(m_window->fileCommands()->pageSaved());
    QVERIFY(readAll(answer).contains("<p>cambio</p>"));

    // From now on a save asks nothing, also for a page made afterwards.
    m_window->runToolbarCommand(0);
    waitForDesignPage();
    m_window->runToolbarCommand(2);
    // Still 2: neither the new page nor its save has opened the chooser again.
    QCOMPARE(asked, 2);
}

void TestMainWindow::openCancelledChangesNothing()
{
    const QString before = m_window->fileCommands()->currentFilePath();
    // Opening goes through the common dialog, while saving uses the chooser of the design view, so
    // a test that does both has to replace both. The empty string stands for a cancelled dialog.
    m_window->commonDialog()->setFileChooser(
        [](QWidget *, const CommonDialog &) { return QString(); });
    m_window->runToolbarCommand(1);
    QCOMPARE(m_window->fileCommands()->currentFilePath(), before);

    const QString other = m_folder->filePath(QStringLiteral("otra.html"));
    writeFile(other, "<html><head><title>Otra</title></head><body><p>x</p></body></html>");
    // The path is copied into the lambda, so it stays valid for as long as the dialog holds the
    // chooser.
    m_window->commonDialog()->setFileChooser(
        [other](QWidget *, const CommonDialog &) { return other; });
    m_window->runToolbarCommand(1);
    // The path changes at once, but the window title has to wait until the new page has loaded.
    QCOMPARE(m_window->fileCommands()->currentFilePath(), other);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->windowTitle(), QStringLiteral("Otra"), 20000);
    QCOMPARE(m_window->commonDialog()->fileName(), other); // offered again next time
}

// The browser gets a copy of the page as it is being edited, not the last saved file: the page is
// changed first and never saved here.
void TestMainWindow::externalPreviewWritesTemporal()
{
    changeThePage();
    m_window->runToolbarCommand(39);
    const QString temporal = m_folder->filePath(QStringLiteral("Temporal.html"));
    QCOMPARE(m_prompts->opened, QList<QUrl>{QUrl::fromLocalFile(temporal)});
    const QString markup = design()->document()->outerHtml().value();
    // The file is the page's outer HTML in UTF-8 followed by one CR LF. The comparison is byte for
    // byte, so a different line end or encoding fails it.
    QCOMPARE(readAll(temporal), markup.toUtf8() + "\r\n");
}

// The command answers with a single message; comparing the whole list also shows that no second
// one follows.
void TestMainWindow::uploadIsNotAvailable()
{
    m_window->runToolbarCommand(40);
    QCOMPARE(m_prompts->messages, QStringList{QStringLiteral("No disponible")});
}

void TestMainWindow::unsavedChanges_data()
{
    QTest::addColumn<QString>("action"); // close, new, open, Salir (the entry), Ctrl+Q
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsCancelled");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    const QStringList actions{QStringLiteral("close"), QStringLiteral("new"),
                              QStringLiteral("open"), QStringLiteral("Salir"),
                              QStringLiteral("Ctrl+Q")};
    for (const QString &action : actions) {
        const QByteArray a = action.toLatin1();
        QTest::addRow("%s, Cancelar", a.constData())
            << action << int(UserPrompts::Cancel) << false << false << false;
        QTest::addRow("%s, No", a.constData())
            << action << int(UserPrompts::Discard) << false << true << false;
        QTest::addRow("%s, Sí", a.constData())
            << action << int(UserPrompts::Save) << false << true << true;
        QTest::addRow("%s, Sí but the save is cancelled", a.constData())
            << action << int(UserPrompts::Save) << true << false << false;
    }
}

void TestMainWindow::unsavedChanges()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(bool, saveAsCancelled);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);

    // An unchanged page is left without a question.
    m_prompts->answer = UserPrompts::Cancel;
    m_window->runToolbarCommand(0);
    waitForDesignPage();
    QVERIFY(m_prompts->questions.isEmpty());

    changeThePage();
    const QString savePath = m_folder->filePath(QStringLiteral("guardada.html"));
    design()->setFileChooser(
        [&](QWidget *, const QString &) { return saveAsCancelled ? QString() : savePath; });
    const QString other = m_folder->filePath(QStringLiteral("otra.html"));
    writeFile(other, "<p>otra</p>");
    m_window->commonDialog()->setFileChooser(
        [other](QWidget *, const CommonDialog &) { return other; });
    m_prompts->answer = UserPrompts::SaveAnswer(answer);

    bool wentOn = false;
    if (action == QLatin1String("close")) {
        wentOn = m_window->close();
    } else if (action == QLatin1String("Salir")) {
        // The last entry of "Archivo", after the recent pages.
        auto *archivo = m_window->menuBar()->findChild<QMenu *>(QStringLiteral("MnuArchivo"));
        QAction *entry = archivo->actions().last();
        QCOMPARE(entry->text(), QStringLiteral("Salir"));
        QVERIFY(archivo->actions().indexOf(m_window->commands()->action(
                    QStringLiteral("recent_7"))) < archivo->actions().indexOf(entry));
        entry->trigger();
        wentOn = !m_window->isVisible();
    } else if (action == QLatin1String("Ctrl+Q")) {
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keySequence(m_window.get(), QKeySequence(action));
        wentOn = !m_window->isVisible();
    } else {
        // Going on means loading another page (a new page may well reuse the same file).
        m_window->runToolbarCommand(action == QLatin1String("new") ? 0 : 1);
        wentOn = design()->readyState() == BrowserView::Loading;
    }
    QCOMPARE(m_prompts->questions.size(), 1);
    QCOMPARE(wentOn, goesOn);
    QCOMPARE(QFileInfo::exists(savePath), saved);
    if (saved)
        QVERIFY(readAll(savePath).contains("<p>cambio</p>"));
    if (!goesOn) // nothing was lost
        QCOMPARE(design()->document()->isModified().value(), true);
}

namespace {

// Gives the design page, or the preview, a known body. As in the other helpers, a failed check
// leaves this function and not the test that called it.
void setBody(Document *document, const QString &html)
{
    QVERIFY(document->setMember(document->body().value(), QStringLiteral("innerHTML"), html));
}

// Searches from a range over the whole body, so the first occurrence is taken. Finding the word
// narrows the range to it, and that range then becomes the page's selection, on which the
// formatting commands work.
void selectWord(Document *document, const QString &word)
{
    const Result<TextRange> range = document->bodyTextRange();
    QVERIFY(document->findText(*range, word).value());
    QVERIFY(document->selectRange(*range));
}

void caretAfter(Document *document, const QString &text)
{
    const Result<TextRange> range = document->bodyTextRange();
    QVERIFY(document->findText(*range, text).value());
    QVERIFY(document->collapse(*range, false));
    QVERIFY(document->selectRange(*range));
}

// Confirms a dialog the way the user does, through its "&Aceptar" button.
void clickAccept(QWidget *dialog)
{
    const QList<FlatButton *> buttons = dialog->findChildren<FlatButton *>();
    for (FlatButton *button : buttons) {
        // The caption is compared with its mnemonic marker "&" still in it.
        if (button->caption() == QLatin1String("&Aceptar")) {
            button->click();
            return;
        }
    }
    QFAIL("no Aceptar button");
}

// Returns the markup as the engine writes it out, not as it was set. Expected strings therefore
// follow the engine's form, such as lower case tags and quoted attributes.
QString bodyHtml(Document *document)
{
    return document->memberText(document->body().value(), QStringLiteral("innerHTML")).value();
}

// One undoable step: the first paragraph given the title `title`.
void titleFirstParagraph(Document *document, const QString &title)
{
    const Element paragraph = document->tags(QStringLiteral("p")).value().value(0);
    EditPlan plan;
    plan.setMember(QStringLiteral("title"), title, plan.existing(paragraph));
    QVERIFY(document->apply(plan));
}

// A step made and taken back: the page as it was, with something to redo.
void leaveAStepToRedo(Document *document)
{
    const QString before = bodyHtml(document);
    titleFirstParagraph(document, QStringLiteral("t"));
    QCOMPARE(document->stepHistory(false, 1).value(), 1);
    QCOMPARE(bodyHtml(document), before);
}

} // namespace

void TestMainWindow::colorCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QColor>("chosen"); // invalid: cancelled
    QTest::addColumn<QString>("expected");
    QTest::newRow("font colour, pure red")
        << 9 << QColor(255, 0, 0) << QStringLiteral("<p><font color=\"#ff0000\">rojo</font></p>");
    // Only the style is expected, not the element that carries it, because the test looks for a
    // fragment of the body.
    QTest::newRow("highlight") << 8 << QColor(0, 0, 255)
                               << QStringLiteral("background-color: rgb(0, 0, 255);");
    QTest::newRow("cancelled changes nothing") << 9 << QColor() << QStringLiteral("<p>rojo</p>");
}

void TestMainWindow::colorCommands()
{
    QFETCH(int, command);
    QFETCH(QColor, chosen);
    QFETCH(QString, expected);
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>rojo</p>"));
    selectWord(document, QStringLiteral("rojo"));
    // Starts as an invalid colour. The comparison with black below therefore also proves that the
    // chooser was called, which matters for the cancelled row, where the page alone could not show
    // it.
    QColor offered;
    m_window->commonDialog()->setColorChooser([&](QWidget *, const CommonDialog &dialog) {
        offered = dialog.color();
        return chosen;
    });
    m_window->runToolbarCommand(command);
    QCOMPARE(offered, QColor(Qt::black)); // the first time the dialog offers black
    QVERIFY2(bodyHtml(document).contains(expected), qPrintable(bodyHtml(document)));
}

// The five entries behave as one group: triggering entry 3 must also take the tick off entry 2,
// which a new window has set. The entry's number is the zoom level itself.
void TestMainWindow::zoomEntryTicksAlone()
{
    m_window->findChild<QAction *>(QStringLiteral("SubMnuVer_3"))->trigger();
    QCOMPARE(design()->zoomLevel(), 3);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("SubMnuVer_%1").arg(i))->isChecked(),
                 i == 3);
}

// Index 0 is no size but a reset: it takes the bold off as well, and the field goes back to its
// caption "Tamaño". Other entries show their own label in the field.
void TestMainWindow::sizeList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("field");
    QTest::newRow("Normal removes all character formatting")
        << 0 << QStringLiteral("<p>grande</p>") << QStringLiteral("Tamaño");
    QTest::newRow("7 ( 36 Pto)") << 7 << QStringLiteral("<font size=\"7\">grande</font>")
                                 << QStringLiteral("7 ( 36 Pto)");
}

void TestMainWindow::sizeList()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(QString, field);
    Document *document = design()->document();
    // The word starts out bold so that the reset row has some formatting to remove.
    setBody(document, QStringLiteral("<p><b>grande</b></p>"));
    selectWord(document, QStringLiteral("grande"));
    m_window->chooseFontSize(index);
    QVERIFY2(bodyHtml(document).contains(expected), qPrintable(bodyHtml(document)));
    QCOMPARE(m_window->findChild<TextField *>(QStringLiteral("ComboTamañoText"))->text(), field);
}

void TestMainWindow::deleteLeavesOneSpace()
{
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos tres</p>"));
    selectWord(document, QStringLiteral("dos"));
    // The deleted word leaves one space in its place. With the spaces on either side, that makes
    // the three between "uno" and "tres" expected below.
    m_window->edicionMenu(5);
    // The engine keeps runs of spaces visible with no-break spaces.
    QString text =
        document->memberText(document->body().value(), QStringLiteral("innerText")).value();
    QCOMPARE(text.replace(QChar(0xA0), QLatin1Char(' ')), QStringLiteral("uno   tres"));
}

// Each step goes on from the current selection. With case respected, the first hit is the second
// word, "casa"; asking for whole words then leaves only "casamiento" ahead, so nothing is found.
void TestMainWindow::findWindow()
{
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>Casa casa CASA casamiento</p>"));
    m_window->runToolbarCommand(35);
    auto *find = m_window->findChild<FindWindow *>();
    QVERIFY(find && find->isVisible());
    find->setSearchText(QStringLiteral("casa"));
    find->setMatchCase(true);
    QVERIFY(find->findNext());
    QCOMPARE(document->selectionText().value(), QStringLiteral("casa"));
    find->setWholeWords(true);
    // This also shows that the search does not wrap around: starting again at the top would have
    // found "casa" itself.
    QVERIFY(!find->findNext()); // "casamiento" is not a whole word
    QCOMPARE(find->message(), QStringLiteral("No se encontró «casa»."));
    // With case ignored, the nearest whole word before the selected "casa" is the "Casa" that
    // opens the paragraph.
    find->setMatchCase(false);
    QVERIFY(find->findPrevious());
    QCOMPARE(document->selectionText().value(), QStringLiteral("Casa"));
}

// A typed name is turned to lower case, so "Inicio" becomes the anchor "inicio". In the empty row
// the dialog is closed rather than accepted, and the markup must come back unchanged.
void TestMainWindow::bookmarkNameInLowerCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Inicio") << QStringLiteral("Inicio")
                            << QStringLiteral("<p><a name=\"inicio\">uno</a> dos</p>");
    QTest::newRow("empty name, nothing made") << QString() << QStringLiteral("<p>uno dos</p>");
}

void TestMainWindow::bookmarkNameInLowerCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    selectWord(document, QStringLiteral("uno"));
    // The handler has to be registered before the command: the dialog is modal, so
    // runToolbarCommand() does not return until it has been closed. A handler that left it open
    // would hold up the test.
    whenModal(this, [typed](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form2"));
        auto *name = dialog->findChild<QLineEdit *>();
        QVERIFY(name);
        name->setText(typed);
        if (typed.isEmpty())
            dialog->close();
        else
            clickAccept(dialog);
    });
    m_window->runToolbarCommand(29);
    QCOMPARE(bodyHtml(document), expected);
}

void TestMainWindow::tableGoesIntoThePage()
{
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>antes</p>"));
    whenModal(this, [](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Form16"));
        const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
        QVERIFY(fields.size() >= 2);
        // With the same number in all fields, the test does not depend on which one holds rows and
        // which columns: 2 × 2 gives the four cells counted below.
        for (QLineEdit *field : fields)
            field->setText(QStringLiteral("2"));
        clickAccept(dialog);
    });
    m_window->runToolbarCommand(41);
    QCOMPARE(document->tags(QStringLiteral("td")).value().size(), 4);
    // The table follows the paragraph as a sibling; it neither replaces the text nor ends up
    // inside it.
    QVERIFY(bodyHtml(document).startsWith(QStringLiteral("<p>antes</p><table")));
}

void TestMainWindow::fontNameList()
{
    auto *list = m_window->findChild<FontList *>(QStringLiteral("ImageCombo1"));
    QVERIFY(list);
    // The list may still be filling when the window is ready, so the count is polled until it
    // matches the number of installed families.
    QTRY_COMPARE(list->count(), QFontDatabase::families().size());
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>letra</p>"));
    selectWord(document, QStringLiteral("letra"));
    m_window->chooseFontName(QStringLiteral("Arial"));
    QCOMPARE(m_window->findChild<TextField *>(QStringLiteral("ComboText"))->text(),
             QStringLiteral("Arial"));
    QCOMPARE(bodyHtml(document), QStringLiteral("<p><font face=\"Arial\">letra</font></p>"));
}

namespace {

// Gives the preview's body, or a placeholder while the preview has no completed page. The
// placeholder lets a polling comparison simply fail and try again instead of reaching into a
// missing document.
QString previewBody(MainWindow *window)
{
    BrowserView *view = window->view(2);
    Document *preview = view->readyState() == BrowserView::Complete ? view->document() : nullptr;
    if (!preview)
        return QStringLiteral("(sin página)");
    return preview->memberText(preview->body().value(), QStringLiteral("innerHTML")).value();
}

} // namespace

// The nine rows pair each starting view with each tab. Clicking HTML from another view refreshes
// the source from the design page; leaving the source or the preview for Normal puts the source
// text into the design page. Clicking the tab already in front copies nothing, except for the
// preview, which is rendered again.
void TestMainWindow::viewTransitions_data()
{
    // From the view in front, a tab is clicked: what is copied where.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("sourceFromDesign");
    QTest::addColumn<bool>("designFromSource");
    QTest::addColumn<bool>("previewWritten");
    QTest::newRow("design, Normal") << 0 << 0 << false << false << false;
    QTest::newRow("design, HTML") << 0 << 1 << true << false << false;
    // The design page goes through the source form and back: the source's own text is lost.
    QTest::newRow("design, Vista previa") << 0 << 2 << true << false << true;
    QTest::newRow("source, Normal") << 1 << 0 << false << true << false;
    QTest::newRow("source, HTML") << 1 << 1 << false << false << false;
    QTest::newRow("source, Vista previa") << 1 << 2 << false << true << true;
    QTest::newRow("preview, Normal") << 2 << 0 << false << true << false;
    QTest::newRow("preview, HTML") << 2 << 1 << true << false << false;
    QTest::newRow("preview, Vista previa") << 2 << 2 << false << true << true;
}

// Gives the three copies of the page different texts, makes one switch, and tells from the text
// found in each which copies were made.
void TestMainWindow::viewTransitions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, sourceFromDesign);
    QFETCH(bool, designFromSource);
    QFETCH(bool, previewWritten);
    Document *document = design()->document();
    SourceEditor *source = m_window->sourceEditor();
    // Shown once, the preview holds the page: later switches write it at once.
    m_window->selectView(2);
    QTRY_COMPARE_WITH_TIMEOUT(previewBody(m_window.get()), bodyHtml(document), 20000);
    m_window->selectView(0);
    setBody(document, QStringLiteral("<p>diseño</p>"));
    // The route decides what the source contains: coming from the design page through tab 1 fills
    // it with "diseño", which is replaced by "texto" further down.
    if (from != 0)
        m_window->selectView(1); // the source now holds the design page
    if (from == 2)
        m_window->selectView(2);
    // Tell the three copies apart: the design page, the source text and the preview.
    setBody(document, QStringLiteral("<p>diseño nuevo</p>"));
    // When starting from the design view, the source has not received this body, so there is
    // nothing to replace in it and a complete document is written instead.
    if (from == 0)
        source->setText(QStringLiteral("<html><head></head><body><p>texto</p></body></html>"));
    else
        source->setText(source->text().replace(QStringLiteral("diseño"), QStringLiteral("texto")));
    // The text was changed by code, so the flag is set explicitly to make it count as edited.
    source->setModified(true);
    // Third marker: if "vista" is still there after the switch, the preview was not written.
    setBody(m_window->view(2)->document(), QStringLiteral("<p>vista</p>"));

    m_window->selectView(to);

    const QString body = bodyHtml(document);
    if (designFromSource)
        QCOMPARE(body, QStringLiteral("<p>texto</p>"));
    else
        QCOMPARE(body, QStringLiteral("<p>diseño nuevo</p>"));
    // "diseño nuevo" was only ever put into the design page, so finding it in the source proves a
    // copy in that direction.
    QCOMPARE(source->text().contains(QStringLiteral("diseño nuevo")), sourceFromDesign);
    QCOMPARE(previewBody(m_window.get()) != QLatin1String("<p>vista</p>"), previewWritten);
    if (previewWritten)
        QCOMPARE(previewBody(m_window.get()), body);
    // The preview's tab is never marked as the one in front, so it always renders again.
    if (to == 2)
        QVERIFY(m_window->tabMark(to) != QLatin1String("Z0"));
    else
        QCOMPARE(m_window->tabMark(to), QStringLiteral("Z0"));
    // The colour follows the clicked tab even for the preview: magenta for the chosen one, light
    // blue for the other two. It can differ from the mark checked above.
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(m_window->tabColor(tab), tab == to ? QColor(255, 0, 255) : QColor(128, 128, 255));
}

void TestMainWindow::sourceEditReachesDesignAndPreview()
{
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>una palabra</p>"));
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    QVERIFY(source->text().contains(QStringLiteral("<p>una palabra</p>")));
    source->setText(source->text().replace(QStringLiteral("palabra"), QStringLiteral("cambiada")));
    source->setModified(true);
    // The preview loads the page only now, when it is first shown; until then not even an
    // engine process runs for it.
    QCOMPARE(m_window->view(2)->readyState(), int(BrowserView::Uninitialized));
    QCOMPARE(m_window->view(2)->page()->renderProcessPid(), 0);
    m_window->selectView(2);
    QCOMPARE(bodyHtml(document), QStringLiteral("<p>una cambiada</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(previewBody(m_window.get()), QStringLiteral("<p>una cambiada</p>"),
                              20000);
    QCOMPARE(m_window->view(2)->filePath(), m_window->fileCommands()->currentFilePath());
    m_window->selectView(0);
    QCOMPARE(bodyHtml(document), QStringLiteral("<p>una cambiada</p>"));
    QCOMPARE(document->designMode(), QStringLiteral("On"));
}

// Going to the source and back, again and again, keeps one title and one meta element, in
// the head; a title changed in the source becomes the page's title.
void TestMainWindow::headSurvivesManySwitches()
{
    const QString path = m_folder->filePath(QStringLiteral("cabeza.html"));
    writeFile(path, "<html><head><meta charset=\"utf-8\"><title>Cabeza</title></head>"
                    "<body><p>cuerpo</p></body></html>");
    // If opening the file raises a question about the page being left, this answer lets it go on.
    m_prompts->answer = UserPrompts::Discard;
    m_window->fileCommands()->openPath(path);
    waitForDesignPage();
    Document *document = design()->document();
    for (int round = 0; round < 3; ++round) {
        m_window->selectView(1);
        // The text is the same each round, but the flag makes the window treat it as edited and
        // write it back. That gives three full trips, where a duplicated title or meta element
        // would pile up.
        m_window->sourceEditor()->setModified(true);
        m_window->selectView(0);
    }
    QCOMPARE(document->tags(QStringLiteral("title")).value().size(), 1);
    QCOMPARE(document->tags(QStringLiteral("meta")).value().size(), 1);
    m_window->selectView(1);
    const QString first = m_window->sourceEditor()->text();
    // replace() changes the string it is called on, so it works on a copy; the untouched text is
    // needed again for the last comparison.
    m_window->sourceEditor()->setText(
        QString(first).replace(QStringLiteral("Cabeza"), QStringLiteral("Otra cabeza")));
    m_window->sourceEditor()->setModified(true);
    m_window->selectView(0);
    QCOMPARE(document->title().value(), QStringLiteral("Otra cabeza"));
    m_window->selectView(1);
    // The round trip must give back the edited source character for character, with nothing
    // changed but the title.
    QCOMPARE(m_window->sourceEditor()->text(),
             QString(first).replace(QStringLiteral("Cabeza"), QStringLiteral("Otra cabeza")));
}

// A formatting command given while the source is in front works on the edited text, not on the
// older design page. If the source were not applied first, the result would be a bold "antes".
void TestMainWindow::toolbarCommandAppliesTheSourceFirst()
{
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>antes</p>"));
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    source->setText(source->text().replace(QStringLiteral("antes"), QStringLiteral("negrita")));
    source->setModified(true);
    m_window->runToolbarCommand(10); // select all: the design page is in front again
    m_window->runToolbarCommand(11);
    QCOMPARE(bodyHtml(document), QStringLiteral("<p><b>negrita</b></p>"));
    QCOMPARE(m_window->tabMark(0), QStringLiteral("Z0"));
}

// Triggering the action twice must give the same window, not a second one.
void TestMainWindow::aboutWindowIsOne()
{
    QAction *about = m_window->findChild<QAction *>(QStringLiteral("MnuAcerca"));
    about->trigger();
    AboutWindow *first = AboutWindow::openWindow();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->parentWidget(), static_cast<QWidget *>(m_window.get()));
    about->trigger();
    QCOMPARE(AboutWindow::openWindow(), first);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Counts among all top-level windows, because openWindow() alone would not reveal an extra
    // one. Hidden windows are left out.
    QCOMPARE(
        std::count_if(windows.cbegin(), windows.cend(),
                      [](QWidget *w) { return qobject_cast<AboutWindow *>(w) && w->isVisible(); }),
        1);
    first->close();
}

// What a person does in a first session: format a line, add a table and a rule, change a word
// in the markup, zoom, save; everything must be in the saved file.
void TestMainWindow::aWholeEditingSession()
{
    // This pointer is used until the end of the session: switching views rewrites the page inside
    // the same document object.
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>Mi primera linea</p>"));
    selectWord(document, QStringLiteral("Mi primera linea"));
    m_window->runToolbarCommand(11);
    m_window->runToolbarCommand(12);
    m_window->commonDialog()->setColorChooser(
        [](QWidget *, const CommonDialog &) { return QColor(255, 0, 0); });
    m_window->runToolbarCommand(9);
    m_window->runToolbarCommand(19);
    m_window->runToolbarCommand(24);
    whenModal(this, [](QWidget *dialog) {
        const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
        QVERIFY(fields.size() >= 2);
        // Three by two gives the six cells counted in the saved file at the end.
        fields.at(0)->setText(QStringLiteral("3"));
        fields.at(1)->setText(QStringLiteral("2"));
        clickAccept(dialog);
    });
    m_window->runToolbarCommand(41);
    // Puts the caret on the body, so that the place of the rule does not depend on where the table
    // command left it.
    QVERIFY(document->placeCaret(document->body().value()));
    m_window->runToolbarCommand(38);

    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    source->setText(source->text().replace(QStringLiteral("primera"), QStringLiteral("única")));
    source->setModified(true);
    // Going back to the design view puts the edited source into the page; the save below then
    // writes the changed word.
    m_window->selectView(0);
    m_window->findChild<QAction *>(QStringLiteral("SubMnuVer_4"))->trigger();
    QCOMPARE(design()->zoomLevel(), 4);

    const QString saved = m_folder->filePath(QStringLiteral("sesion.html"));
    design()->setFileChooser([saved](QWidget *, const QString &) { return saved; });
    m_window->runToolbarCommand(2);
    const QString text = QString::fromUtf8(readAll(saved));
    // "única" shows that a letter outside ASCII survives the source view and the UTF-8 file. The
    // session itself adds no charset element, yet the saved page must have one.
    for (const char *piece : {"<b>", "<i>", "color=\"#ff0000\"", "text-align: center", "<ol><li>",
                              "<hr>", "Mi única linea", "<meta charset=\"UTF-8\">"})
        QVERIFY2(text.contains(QString::fromUtf8(piece)), piece);
    // The tag is left open in the search so that cells with attributes count too.
    QCOMPARE(text.count(QStringLiteral("<td")), 6);
}

void TestMainWindow::startsOnThePageItIsGiven()
{
    const QString path = m_folder->filePath(QStringLiteral("dada.html"));
    writeFile(path, "<html><head><title>Dada</title></head><body><p>x</p></body></html>");
    TestPrompts prompts;
    MainWindow other(AppPaths(m_folder->path()), &prompts);
    other.load(path);
    waitUntilReady(&other);
    QCOMPARE(other.fileCommands()->currentFilePath(), path);
    QTRY_COMPARE(other.windowTitle(), QStringLiteral("Dada"));
    QCOMPARE(other.view(0)->document()->designMode(), QStringLiteral("On"));
    // No new page was made for it.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("Pagina_Nueva_2.html"))));
    prompts.answer = UserPrompts::Discard;
}

// The numbers are the indexes given to runToolbarCommand(). Character commands wrap only the
// selected "uno", while centring and lists take the whole paragraph. "<blockquote" is left open
// because the engine may add attributes to the tag.
void TestMainWindow::toolbarCommands_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("11 Negrita") << 11 << QStringLiteral("<p><b>uno</b> dos</p>");
    QTest::newRow("12 Italic") << 12 << QStringLiteral("<p><i>uno</i> dos</p>");
    QTest::newRow("14 Tachado") << 14 << QStringLiteral("<p><strike>uno</strike> dos</p>");
    QTest::newRow("16 Elevar") << 16 << QStringLiteral("<p><sup>uno</sup> dos</p>");
    QTest::newRow("19 Centrar") << 19
                                << QStringLiteral("<p style=\"text-align: center;\">uno dos</p>");
    QTest::newRow("24 Numeración") << 24 << QStringLiteral("<ol><li>uno dos</li></ol>");
    QTest::newRow("25 Viñetas") << 25 << QStringLiteral("<ul><li>uno dos</li></ul>");
    QTest::newRow("23 Aumentar sangria") << 23 << QStringLiteral("<blockquote");
    QTest::newRow("38 Insertar linea") << 38 << QStringLiteral("<hr>");
    QTest::newRow("4 Deshacer after a bold") << 4 << QStringLiteral("<p>uno dos</p>");
}

void TestMainWindow::toolbarCommands()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    selectWord(document, QStringLiteral("uno"));
    // Undo needs a step to take back, so the word is made bold first. The expected "<p>uno
    // dos</p>" cannot match while the bold element is still there.
    if (index == 4)
        m_window->runToolbarCommand(11);
    m_window->runToolbarCommand(index);
    QVERIFY2(bodyHtml(document).contains(expected), qPrintable(bodyHtml(document)));
}

// The table dialog's insertion is one step of the page's history: one Undo takes the whole
// table away (not its last row or its attributes), and leaves what was done before it.
void TestMainWindow::tableIsOneUndoStep()
{
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    selectWord(document, QStringLiteral("uno"));
    // Puts an earlier step into the history, so that an Undo reaching too far would be noticed by
    // the missing bold.
    m_window->runToolbarCommand(11);
    const QString bold = QStringLiteral("<p><b>uno</b> dos</p>");
    QCOMPARE(bodyHtml(document), bold);
    whenModal(this, [](QWidget *dialog) {
        const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
        QVERIFY(fields.size() >= 2);
        for (QLineEdit *field : fields)
            field->setText(QStringLiteral("3"));
        clickAccept(dialog);
    });
    m_window->runToolbarCommand(41);
    QCOMPARE(document->tags(QStringLiteral("td")).value().size(), 9);
    QVERIFY(bodyHtml(document).contains(QStringLiteral("</p><table")));
    // The page around the table stays as it was, word spaces included.
    QCOMPARE(bodyHtml(document).left(bold.size()), bold);

    m_window->runToolbarCommand(4);
    QCOMPARE(bodyHtml(document), bold);
    // Redo must bring back the whole table in one step too, all 3 × 3 cells.
    m_window->runToolbarCommand(5);
    QCOMPARE(document->tags(QStringLiteral("td")).value().size(), 9);
}

// Every key of the table reaches its command, is shown beside it in a menu, and belongs to
// no other command (an ambiguous key runs neither).
void TestMainWindow::commandKeysShownInMenus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("command");
    const char *const table[][2] = {
        {"Ctrl+N", "toolbar_0"},
        {"Ctrl+O", "toolbar_1"},
        {"Ctrl+S", "toolbar_2"},
        {"Ctrl+Shift+S", "SubMnuArchivo_0"},
        {"Ctrl+P", "SubMnuArchivo_4"},
        {"Ctrl+F", "toolbar_35"},
        {"Ctrl+H", "toolbar_36"},
        {"Ctrl+Z", "undo"},
        {"Ctrl+Y", "redo"},
        {"Ctrl+B", "toolbar_11"},
        {"Ctrl+I", "toolbar_12"},
        {"Ctrl+U", "toolbar_13"},
        {"Ctrl+K", "toolbar_30"},
        {"F5", "toolbar_39"},
        {"F7", "checkPage"},
        {"Ctrl+1", "view_0"},
        {"Ctrl+2", "view_1"},
        {"Ctrl+3", "view_2"},
        {"Ctrl++", "zoomIn"},
        {"Ctrl+-", "zoomOut"},
        {"Ctrl+0", "zoomReset"},
        {"Ctrl+Alt+0", "SubMnuFormato_0"},
        {"Ctrl+Alt+1", "SubMnuFormato_1"},
        {"Ctrl+Alt+2", "SubMnuFormato_2"},
        {"Ctrl+Alt+3", "SubMnuFormato_3"},
        {"Ctrl+Alt+4", "SubMnuFormato_4"},
        {"Ctrl+Alt+5", "SubMnuFormato_5"},
        {"Ctrl+Alt+6", "SubMnuFormato_6"},
        {"Ctrl+X", "SubMnuEdicion_0"},
        {"Ctrl+C", "SubMnuEdicion_1"},
        {"Ctrl+V", "SubMnuEdicion_2"},
        {"Ctrl+Q", "quit"},
    };
    for (const auto &row : table)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestMainWindow::commandKeysShownInMenus()
{
    QFETCH(QString, key);
    QFETCH(QString, command);
    const QKeySequence sequence(key);
    QAction *action = m_window->commands()->action(command);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), sequence); // the key a menu shows
    // Undo, Redo, Cut and Copy follow the page: here each has something to work on.
    setBody(design()->document(), QStringLiteral("<p>uno dos</p>"));
    titleFirstParagraph(design()->document(), QStringLiteral("uno"));
    leaveAStepToRedo(design()->document());
    selectWord(design()->document(), QStringLiteral("uno"));
    QVERIFY(action->isEnabled());
    QStringList holders;
    for (QAction *other : m_window->commands()->actions()) {
        if (other->shortcuts().contains(sequence))
            holders << other->objectName();
    }
    QCOMPARE(holders, QStringList{command});
    bool inMenu = false;
    for (QMenu *menu : m_window->menuBar()->findChildren<QMenu *>())
        inMenu = inMenu || menu->actions().contains(action);
    QVERIFY(inMenu);
}

void TestMainWindow::keysReachTheirCommands_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("effect");
    QTest::newRow("Ctrl+B bold") << QStringLiteral("Ctrl+B") << QStringLiteral("<b>uno</b>");
    QTest::newRow("Ctrl+U underline") << QStringLiteral("Ctrl+U") << QStringLiteral("<u>uno</u>");
    QTest::newRow("Ctrl+2 source") << QStringLiteral("Ctrl+2") << QStringLiteral("view 1");
    QTest::newRow("Ctrl+3 preview") << QStringLiteral("Ctrl+3") << QStringLiteral("view 2");
    QTest::newRow("Ctrl++ zoom in") << QStringLiteral("Ctrl++") << QStringLiteral("zoom 3");
    QTest::newRow("Ctrl+- zoom out") << QStringLiteral("Ctrl+-") << QStringLiteral("zoom 1");
    QTest::newRow("F5 the page in the browser")
        << QStringLiteral("F5") << QStringLiteral("Temporal.html");
    QTest::newRow("Ctrl+F find") << QStringLiteral("Ctrl+F") << QStringLiteral("find");
    QTest::newRow("Ctrl+Alt+3 heading")
        << QStringLiteral("Ctrl+Alt+3") << QStringLiteral("<h3>uno dos</h3>");
    QTest::newRow("F7 check the page") << QStringLiteral("F7") << QStringLiteral("check");
}

void TestMainWindow::keysReachTheirCommands()
{
    QFETCH(QString, key);
    QFETCH(QString, effect);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    selectWord(document, QStringLiteral("uno"));
    QTest::keySequence(m_window.get(), QKeySequence(key));

    if (effect.startsWith(QLatin1String("view "))) {
        const int view = effect.mid(5).toInt();
        QCOMPARE(m_window->tabColor(view), QColor(255, 0, 255));
        if (view == 1)
            QVERIFY(m_window->sourceEditor()->text().contains(QStringLiteral("<p>uno dos</p>")));
    } else if (effect.startsWith(QLatin1String("zoom "))) {
        QCOMPARE(design()->zoomLevel(), effect.mid(5).toInt());
        QVERIFY(m_window->findChild<QAction *>(QStringLiteral("SubMnuVer_") + effect.mid(5))
                    ->isChecked());
    } else if (effect == QLatin1String("Temporal.html")) {
        QCOMPARE(m_prompts->opened.size(), 1);
        QVERIFY(m_prompts->opened.at(0).toLocalFile().endsWith(effect));
    } else if (effect == QLatin1String("check")) {
        QTRY_VERIFY(m_window->pageCheck()->panel() && m_window->pageCheck()->panel()->isVisible());
        m_window->pageCheck()->panel()->close();
    } else if (effect == QLatin1String("find")) {
        auto *find = m_window->findChild<FindWindow *>();
        QVERIFY(find && find->isVisible());
        find->close();
    } else {
        QVERIFY2(bodyHtml(document).contains(effect), qPrintable(bodyHtml(document)));
    }
}

// Every command is the window's, so that its key works wherever the focus is in it; and none
// was left out by a name registered twice.
void TestMainWindow::everyCommandIsTheWindows()
{
    CommandRegistry *commands = m_window->commands();
    for (int i = 0; i < CommandCount; ++i) {
        const auto command = Command(i);
        QAction *action = commands->action(command);
        QVERIFY2(action, qPrintable(commandId(command)));
        QCOMPARE(action->objectName(), commandObjectName(command));
        QCOMPARE(commands->action(commandObjectName(command)), action);
    }
    for (int i = 0; i < ToolbarCommandCount; ++i)
        QCOMPARE(commands->action(toolbarCommand(i))->objectName(),
                 QStringLiteral("toolbar_%1").arg(i));
    for (QAction *action : commands->actions()) {
        QVERIFY2(m_window->actions().contains(action), qPrintable(action->objectName()));
        QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    }
}

void TestMainWindow::duplicateNameRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("objectName");
    // The first command is "uno", named "SubMnuUno_1".
    QTest::newRow("same id") << QStringLiteral("uno") << QStringLiteral("otro");
    QTest::newRow("same object name") << QStringLiteral("dos") << QStringLiteral("SubMnuUno_1");
    QTest::newRow("id that is a name") << QStringLiteral("SubMnuUno_1") << QStringLiteral("tres");
    QTest::newRow("name that is an id") << QStringLiteral("dos") << QStringLiteral("uno");
}

void TestMainWindow::duplicateNameRefused()
{
    QFETCH(QString, id);
    QFETCH(QString, objectName);
    QWidget window;
    // The test programs end on a critical report, which is the registry's own; the report is
    // taken here instead, so that the refusal itself can be looked at.
    QStringList reports;
    CommandRegistry registry(&window, [&reports](const QString &message) { reports << message; });
    int firstRuns = 0;
    int secondRuns = 0;
    QAction *first = registry.add(QStringLiteral("uno"), QStringLiteral("SubMnuUno_1"),
                                  QStringLiteral("Uno"), [&firstRuns] { ++firstRuns; });
    QVERIFY(first);
    QVERIFY(reports.isEmpty());
    QCOMPARE(registry.add(id, objectName, QStringLiteral("Otro"), [&secondRuns] { ++secondRuns; }),
             nullptr);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QLatin1String("registered already")), qPrintable(reports[0]));
    QCOMPARE(registry.actions(), QList<QAction *>{first});
    QCOMPARE(window.actions(), QList<QAction *>{first});
    QCOMPARE(registry.action(id), id == QLatin1String("dos") ? nullptr : first);
    registry.action(QStringLiteral("uno"))->trigger();
    QCOMPARE(firstRuns, 1);
    QCOMPARE(secondRuns, 0);
}

// Undo, Redo, Cut, Copy and "Eliminar Ancla/Hipervinculo" are enabled, in the menus, the
// toolbar and the page's menu alike, exactly where the page has something for them.
void TestMainWindow::commandsFollowThePage_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("selection"); // "|text": the caret after it
    QTest::addColumn<bool>("stepUndone");
    QTest::addColumn<QStringList>("enabled");
    const QStringList undo{QStringLiteral("undo")};
    const auto with = [undo](std::initializer_list<const char *> more) {
        QStringList list = undo;
        for (const char *name : more)
            list << QLatin1String(name);
        return list;
    };
    QTest::newRow("caret in text") << "<p>uno dos</p>"
                                   << "|un" << false << undo;
    QTest::newRow("word selected") << "<p>uno dos</p>"
                                   << "dos" << false << with({"cut", "copy"});
    QTest::newRow("step undone") << "<p>uno dos</p>"
                                 << "|un" << true << QStringList{QStringLiteral("redo")};
    QTest::newRow("caret in a link") << "<p><a href=\"x.html\">uno</a> dos</p>"
                                     << "|un" << false << with({"removeLink"});
    QTest::newRow("caret in a bookmark") << "<p><a name=\"m\">uno</a> dos</p>"
                                         << "|un" << false << with({"removeLink"});
    QTest::newRow("link inside the selection")
        << "<p>uno <a href=\"x.html\">dos</a> tres</p>"
        << "uno dos tres" << false << with({"cut", "copy", "removeLink"});
    QTest::newRow("selection into a link")
        << "<p>uno <a href=\"x.html\">dos</a> tres</p>"
        << "uno d" << false << with({"cut", "copy", "removeLink"});
    QTest::newRow("selection before a link") << "<p>uno dos <a href=\"x.html\">tres</a></p>"
                                             << "uno" << false << with({"cut", "copy"});
    QTest::newRow("selection after a link") << "<p><a href=\"x.html\">uno</a> dos tres</p>"
                                            << "tres" << false << with({"cut", "copy"});
}

void TestMainWindow::commandsFollowThePage()
{
    QFETCH(QString, body);
    QFETCH(QString, selection);
    QFETCH(bool, stepUndone);
    QFETCH(QStringList, enabled);
    Document *document = design()->document();
    // The body is no step of the history; a step is made on it, and maybe taken back.
    setBody(document, body);
    if (stepUndone)
        leaveAStepToRedo(document);
    else
        titleFirstParagraph(document, QStringLiteral("t"));
    if (selection.startsWith(QLatin1Char('|')))
        caretAfter(document, selection.mid(1));
    else
        selectWord(document, selection);

    // Each with its menu entry (the one acting on the view in front) and its toolbar button.
    const struct
    {
        const char *name;
        Command entry;
        Command button;
    } commands[] = {
        {"undo", Command::Undo, Command::DesignUndo},
        {"redo", Command::Redo, Command::DesignRedo},
        {"cut", Command::Cut, Command::DesignCut},
        {"copy", Command::Copy, Command::DesignCopy},
        {"removeLink", Command::RemoveLink, Command::RemoveLink},
    };
    const auto enabledNow = [this, &commands](bool buttons) {
        QStringList names;
        for (const auto &command : commands) {
            const bool entry = m_window->commands()->action(command.entry)->isEnabled();
            auto *button = m_window->findChild<QWidget *>(
                QStringLiteral("BTToolBar1_%1").arg(toolbarIndex(command.button)));
            if (buttons ? button->isEnabled() : entry)
                names << QLatin1String(command.name);
        }
        return names;
    };
    QTRY_COMPARE(enabledNow(false), enabled);
    QCOMPARE(enabledNow(true), enabled);

    // In the source view its editor has its own history and selection.
    m_window->selectView(1);
    QCOMPARE(enabledNow(false).size(), int(std::size(commands)));
    m_window->selectView(0);
    QTRY_COMPARE(enabledNow(false), enabled);
}

// The page holds "<p>uno</p>" with the caret in it, nothing to undo, and the keyboard focus.
void TestMainWindow::startTypingInOneParagraph()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno</p>"));
    document->stepHistory(false, 10000);
    QVERIFY(document->placeCaret(document->tags(QStringLiteral("p")).value().first()));
    QTRY_VERIFY(!m_window->commands()->action(Command::Undo)->isEnabled());
    QWidget *page = inputWidget(design());
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
}

// What the user types makes Undo available without the program asking the page.
void TestMainWindow::typingEnablesUndoUnasked()
{
    startTypingInOneParagraph();
    if (QTest::currentTestFailed())
        return;
    Document *document = design()->document();
    QAction *undo = m_window->commands()->action(Command::Undo);
    QWidget *page = inputWidget(design());
    QTest::keyClick(page, Qt::Key_A);
    QTRY_VERIFY(undo->isEnabled());
    QVERIFY(m_window->commands()->action(Command::DesignUndo)->isEnabled());
    QTest::keySequence(page, QKeySequence(QStringLiteral("Ctrl+Z")));
    QTRY_VERIFY(!undo->isEnabled());
    QTRY_COMPARE(bodyHtml(document), QStringLiteral("<p>uno</p>"));
}

// Ctrl+Z typed hard on a key, before the page has told that there is something to undo,
// still takes the key back.
void TestMainWindow::undoKeyHardOnTyping()
{
    startTypingInOneParagraph();
    if (QTest::currentTestFailed())
        return;
    Document *document = design()->document();
    QWidget *page = inputWidget(design());
    QTest::keyClick(page, Qt::Key_A);
    QTest::keySequence(page, QKeySequence(QStringLiteral("Ctrl+Z")));
    QTRY_COMPARE(bodyHtml(document), QStringLiteral("<p>uno</p>"));
}

// The key of a command that cannot run now is dropped: the engine's own binding for it (here
// its bold) does not run in its place.
void TestMainWindow::keyOfADisabledCommandGoesNowhere()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    QWidget *page = inputWidget(design());
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    selectWord(document, QStringLiteral("uno"));
    QAction *bold = m_window->commands()->action(Command::Bold);
    bold->setEnabled(false);
    QSignalSpy triggered(bold, &QAction::triggered);
    QTest::keySequence(page, QKeySequence(QStringLiteral("Ctrl+B")));
    QTest::keyClick(page, Qt::Key_X);
    QTRY_VERIFY2(bodyHtml(document).contains(QLatin1Char('x')), qPrintable(bodyHtml(document)));
    QCOMPARE(bodyHtml(document), QStringLiteral("<p>x dos</p>"));
    QCOMPARE(triggered.count(), 0);
}

// The page tells its state once it has been drawn, so a key can come before the state does:
// right after a page loads, or typed hard on an edit or a move of the selection. Undo, Redo,
// Cut and Copy then show disabled still; their key still does what it always did.
void TestMainWindow::keyAheadOfThePagesStateRuns_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("stepUndone");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("clipboard");
    const QString titled = QStringLiteral("<p title=\"t\">uno dos</p>");
    // Afterwards the command shows what the page tells again: here, whether anything is left
    // to take back, to make again, or selected.
    QTest::addColumn<bool>("enabledAfter");
    QTest::newRow("undo") << "Ctrl+Z"
                          << "undo" << false << "<p>uno dos</p>"
                          << "antes" << false;
    QTest::newRow("redo") << "Ctrl+Y"
                          << "redo" << true << titled << "antes" << false;
    QTest::newRow("redo, shifted") << "Ctrl+Shift+Z"
                                   << "redo" << true << titled << "antes" << false;
    QTest::newRow("cut") << "Ctrl+X"
                         << "SubMnuEdicion_0" << false << "<p title=\"t\">&nbsp;dos</p>"
                         << "uno" << false;
    QTest::newRow("copy") << "Ctrl+C"
                          << "SubMnuEdicion_1" << false << titled << "uno" << true;
}

void TestMainWindow::keyAheadOfThePagesStateRuns()
{
    QFETCH(QString, key);
    QFETCH(QString, command);
    QFETCH(bool, stepUndone);
    QFETCH(QString, body);
    QFETCH(QString, clipboard);
    QFETCH(bool, enabledAfter);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    if (stepUndone)
        leaveAStepToRedo(document);
    else
        titleFirstParagraph(document, QStringLiteral("t"));
    selectWord(document, QStringLiteral("uno"));
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    QWidget *page = inputWidget(design());
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    QAction *action = m_window->commands()->action(command);
    QTRY_VERIFY(action->isEnabled());

    // The state as it was a moment ago, before the step or the selection.
    action->setEnabled(false);
    QTest::keySequence(page, QKeySequence(key));
    QTRY_COMPARE(bodyHtml(document), body);
    QTRY_COMPARE(QApplication::clipboard()->text(), clipboard);
    QTRY_COMPARE(action->isEnabled(), enabledAfter);
}

// With the source view in front, Ctrl+Z takes back the last edit of the source text on its
// own history; the design page and the view in front stay as they are.
void TestMainWindow::undoKeyInTheSourceViewUndoesTheSource()
{
    // The keys are sent to the window and not to the editor, so the test covers how the window
    // passes them on; for that it must be active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>fuente</p>"));
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    const QString before = source->text();
    // insertPlainText() adds a step to the editor's own undo history, as typing does.
    source->insertPlainText(QStringLiteral("<p>nuevo</p>"));
    // Without a real change here, the comparison after Ctrl+Z would pass even if the key did
    // nothing.
    QVERIFY(source->text() != before);

    QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(source->text(), before);
    QCOMPARE(m_window->tabMark(1), QStringLiteral("Z0"));
    // The page behind keeps its own history, and an Undo that went there instead could have
    // changed this body.
    QCOMPARE(bodyHtml(document), QStringLiteral("<p>fuente</p>"));
    QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QVERIFY(source->text().contains(QStringLiteral("<p>nuevo</p>")));
    QCOMPARE(m_window->tabMark(1), QStringLiteral("Z0"));
}

QWidget *TestMainWindow::keyTarget(int index) const
{
    if (index == 1)
        return m_window->sourceEditor();
    return inputWidget(m_window->view(index));
}

void TestMainWindow::switchViewBy(const QString &how, int to)
{
    if (how == QLatin1String("tab")) {
        auto *tab = m_window->findChild<FlatButton *>(QStringLiteral("BtnTab_%1").arg(to));
        QTest::mouseClick(tab, Qt::LeftButton);
    } else if (how == QLatin1String("key")) {
        const QKeySequence key(QStringLiteral("Ctrl+%1").arg(to + 1));
        QTest::keySequence(QApplication::focusWidget(), key);
    } else if (how == QLatin1String("menu")) {
        m_window->commands()->action(QStringLiteral("view_%1").arg(to))->trigger();
    } else {
        // A toolbar command works on the design page and brings it forward.
        m_window->commands()->action(QStringLiteral("toolbar_11"))->trigger();
    }
}

// The views are stacked, each shown under the one in front: after a switch the keys went on
// into the view left behind, the source text typed unseen and overwritten by the next
// switch, or the design page changed behind the source view and saved so.
void TestMainWindow::keysLandInTheViewInFront_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("to");
    const char *const ways[] = {"tab", "key", "menu"};
    for (const char *how : ways) {
        QTest::addRow("Normal to HTML, %s", how) << 0 << how << 1;
        QTest::addRow("HTML to Normal, %s", how) << 1 << how << 0;
    }
    QTest::newRow("HTML to Normal, a toolbar command") << 1 << "toolbar" << 0;
    QTest::newRow("Vista previa to Normal, tab") << 2 << "tab" << 0;
    QTest::newRow("Vista previa to HTML, key") << 2 << "key" << 1;
    QTest::newRow("HTML to Vista previa, tab") << 1 << "tab" << 2;
}

void TestMainWindow::keysLandInTheViewInFront()
{
    QFETCH(int, from);
    QFETCH(QString, how);
    QFETCH(int, to);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno</p>"));
    QVERIFY(document->placeCaret(document->body().value()));
    SourceEditor *source = m_window->sourceEditor();
    if (from != 0) {
        m_window->selectView(from);
        if (from == 2)
            QTRY_COMPARE_WITH_TIMEOUT(previewBody(m_window.get()), bodyHtml(document), 20000);
    }
    // The user's click into the view in front.
    keyTarget(from)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), keyTarget(from));

    switchViewBy(how, to);
    QCOMPARE(m_window->tabColor(to), QColor(255, 0, 255));
    QTRY_COMPARE(QApplication::focusWidget(), keyTarget(to));
    const QString sourceBefore = source->text();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));

    if (to == 0)
        QTRY_VERIFY2(bodyHtml(document).contains(QStringLiteral("xyz")),
                     qPrintable(bodyHtml(document)));
    else
        QCOMPARE(bodyHtml(document), QStringLiteral("<p>uno</p>"));
    if (to == 1)
        QVERIFY(source->text().contains(QStringLiteral("xyz")));
    else
        QCOMPARE(source->text(), sourceBefore);
}

// A page that came into the design view while another view was in front (the file loaded
// again after a change on disk, say) took the focus into the design page behind.
void TestMainWindow::pageLoadedBehindLeavesTheFocus_data()
{
    QTest::addColumn<int>("front");
    QTest::newRow("HTML") << 1;
    QTest::newRow("Vista previa") << 2;
}

void TestMainWindow::pageLoadedBehindLeavesTheFocus()
{
    QFETCH(int, front);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->selectView(front);
    if (front == 2)
        QTRY_COMPARE_WITH_TIMEOUT(previewBody(m_window.get()), bodyHtml(design()->document()),
                                  20000);
    QTRY_COMPARE(QApplication::focusWidget(), keyTarget(front));
    QSignalSpy complete(design(), &BrowserView::documentComplete);
    design()->navigate(QStringLiteral("about:<html><body><p>otra</p></body></html>"));
    QVERIFY(complete.wait(20000));
    QCOMPARE(QApplication::focusWidget(), keyTarget(front));
}

void TestMainWindow::addCommandKeyRows()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("command");
    QWidget owner;
    CommandRegistry registry(&owner);
    registerWindowCommands(registry, CommandTargets());
    for (QAction *action : registry.actions()) {
        for (const QKeySequence &key : action->shortcuts())
            QTest::newRow(qPrintable(key.toString())) << key.toString() << action->objectName();
    }
}

QAction *TestMainWindow::commandOnly(const QString &command)
{
    QAction *action = m_window->commands()->action(command);
    if (action)
        QObject::disconnect(action, &QAction::triggered, m_window->commands(), nullptr);
    return action;
}

// Every key a menu shows goes to its command from the design page, not to the engine's own
// editing bindings first: Ctrl+B, I and U formatted by the engine's own way, Ctrl+Z and
// Ctrl+Y went through the engine's own history around the program's, and on a desktop whose
// keys delete to the end of a line with Ctrl+K the link command never came.
void TestMainWindow::commandKeysInTheDesignView_data()
{
    addCommandKeyRows();
}

void TestMainWindow::commandKeysInTheDesignView()
{
    QFETCH(QString, key);
    QFETCH(QString, command);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    QVERIFY(document->placeCaret(document->body().value()));
    QWidget *page = inputWidget(design());
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    // An edit typed first, for the engine's own history to take back.
    QTest::keyClick(page, Qt::Key_S);
    QTRY_COMPARE(bodyHtml(document), QStringLiteral("<p>uno doss</p>"));
    // And one for its own redo; Redo is enabled only with something to redo.
    leaveAStepToRedo(document);
    selectWord(document, QStringLiteral("uno"));

    QAction *action = commandOnly(command);
    QVERIFY(action);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keySequence(page, QKeySequence(key));
    QCOMPARE(triggered.count(), 1);
    // Keys reach the page in order: once this one shows, the one before has done its part.
    QTest::keyClick(page, Qt::Key_X);
    QTRY_VERIFY2(bodyHtml(document).contains(QLatin1Char('x')), qPrintable(bodyHtml(document)));
    QCOMPARE(bodyHtml(document), QStringLiteral("<p>x doss</p>"));
}

// In the source view the same keys reach their commands, except those the editor keeps on
// purpose: its own find bar, its own history, which is what undo and redo work on there, and
// its own cut, copy and paste, which are what those commands do there.
void TestMainWindow::commandKeysInTheSourceView_data()
{
    addCommandKeyRows();
}

void TestMainWindow::commandKeysInTheSourceView()
{
    QFETCH(QString, key);
    QFETCH(QString, command);
    const QStringList editorsOwn{QStringLiteral("toolbar_35"),
                                 QStringLiteral("undo"),
                                 QStringLiteral("redo"),
                                 QStringLiteral("SubMnuEdicion_0"),
                                 QStringLiteral("SubMnuEdicion_1"),
                                 QStringLiteral("SubMnuEdicion_2")};
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    setBody(design()->document(), QStringLiteral("<p>uno dos</p>"));
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    QTRY_COMPARE(QApplication::focusWidget(), source);
    QTextCursor cursor = source->document()->find(QStringLiteral("uno"));
    QVERIFY(!cursor.isNull());
    source->setTextCursor(cursor);
    const QString before = source->text();
    // Pasting the word selected leaves the text as it was.
    QApplication::clipboard()->setText(QStringLiteral("uno"));

    QAction *action = commandOnly(command);
    QVERIFY(action);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keySequence(source, QKeySequence(key));
    QCOMPARE(triggered.count(), editorsOwn.contains(command) ? 0 : 1);
    if (command == QLatin1String("SubMnuEdicion_0"))
        QCOMPARE(source->text(),
                 QString(before).replace(QStringLiteral("<p>uno"), QStringLiteral("<p>")));
    else
        QCOMPARE(source->text(), before);
}

// Ctrl+K typed into the page opens the link dialog on the selection; once it is closed the
// keys go on into the page.
void TestMainWindow::linkKeyFromThePage()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    QWidget *page = inputWidget(design());
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    selectWord(document, QStringLiteral("uno"));
    bool shown = false;
    QObject watch;
    whenModal(&watch, [&shown](QWidget *modal) {
        auto *dialog = qobject_cast<LinkDialog *>(modal);
        shown = dialog != nullptr;
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("address"))
            ->setText(QStringLiteral("otra.html"));
        dialog->accept();
    });
    QTest::keySequence(page, QKeySequence(QStringLiteral("Ctrl+K")));
    QVERIFY(shown);
    QCOMPARE(bodyHtml(document), QStringLiteral("<p><a href=\"otra.html\">uno</a> dos</p>"));

    // The desktop gives the window back its activation as the dialog closes; here the test
    // does. The focus it then restores is the page's.
    m_window->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    QTest::keyClick(page, Qt::Key_End);
    QTest::keyClick(page, Qt::Key_X);
    QTRY_COMPARE(bodyHtml(document), QStringLiteral("<p><a href=\"otra.html\">uno</a> dosx</p>"));
}

// An entry that cannot run now shows so: its text is lighter than an entry that can.
void TestMainWindow::disabledMenuEntriesLookDisabled()
{
    QMenu *edit = m_window->findChild<QMenu *>(QStringLiteral("MnuEdicion"));
    QVERIFY(edit);
    QAction *undo = m_window->commands()->action(Command::Undo);
    QAction *paste = m_window->commands()->action(Command::Paste);
    QTRY_VERIFY(!undo->isEnabled());
    QVERIFY(paste->isEnabled());
    edit->ensurePolished();
    edit->adjustSize();
    const QImage shown = edit->grab().toImage();
    // The darkest ink of an entry's words, right of its icon.
    const auto darkest = [&](QAction *action) {
        const QRect words = edit->actionGeometry(action).adjusted(28, 2, -2, -2);
        int ink = 255;
        for (int y = words.top(); y <= words.bottom(); ++y) {
            for (int x = words.left(); x <= words.right(); ++x)
                ink = std::min(ink, qGray(shown.pixel(x, y)));
        }
        return ink;
    };
    QVERIFY2(darkest(undo) > darkest(paste) + 40,
             qPrintable(QStringLiteral("%1 vs %2").arg(darkest(undo)).arg(darkest(paste))));
}

// "Revisar ortografía mientras escribe" in Edicion: on at first, and the design view's
// spelling follows it (never the preview's); a new window remembers it switched off.
void TestMainWindow::spellingEntryIsRemembered()
{
    QSettings().remove(QLatin1String(SpellingSwitch::SettingKey));
    m_window.reset();
    openWindow();
    QMenu *edit = m_window->findChild<QMenu *>(QStringLiteral("MnuEdicion"));
    QVERIFY(edit);
    QAction *entry = m_window->commands()->action(QStringLiteral("spelling"));
    QVERIFY(entry && edit->actions().contains(entry));
    QCOMPARE(entry->text(), QStringLiteral("Revisar ortografía mientras escribe"));
    QVERIFY(entry->isEnabled() && entry->isCheckable() && entry->isChecked());
    QVERIFY(design()->spellChecking());
    QVERIFY(m_window->view(2)->spellingLanguage().isEmpty());

    entry->trigger();
    QVERIFY(!entry->isChecked());
    QVERIFY(!design()->spellChecking());
    cleanup();
    init();
    entry = m_window->commands()->action(QStringLiteral("spelling"));
    QVERIFY(!entry->isChecked());
    QVERIFY(!design()->spellChecking());
    entry->trigger();
    QVERIFY(design()->spellChecking());
    QCOMPARE(QSettings().value(QLatin1String(SpellingSwitch::SettingKey)).toBool(), true);
}

// A machine without a Spanish dictionary: the editor works as ever, the entry is disabled
// and says why, in Spanish.
void TestMainWindow::spellingEntryWithoutDictionary()
{
    QTemporaryDir empty;
    const QByteArray was = qgetenv(SpellingDictionaries::FolderVariable);
    qputenv(SpellingDictionaries::FolderVariable, QFile::encodeName(empty.path()));
    cleanup();
    init();
    qputenv(SpellingDictionaries::FolderVariable, was);
    QAction *entry = m_window->commands()->action(QStringLiteral("spelling"));
    QVERIFY(!entry->isEnabled());
    QVERIFY(!entry->isChecked());
    QCOMPARE(entry->toolTip(), SpellingDictionaries::missingText());
    QVERIFY(!design()->spellChecking());
    // Switching it anyway (by its action) changes nothing and breaks nothing.
    entry->setChecked(true);
    QVERIFY(!design()->spellChecking());
    QTest::keyClicks(inputWidget(design()), QStringLiteral("cassa"));
    QTRY_VERIFY(bodyHtml(design()->document()).contains(QStringLiteral("cassa")));
}

// Typed "caza casa cassa": the page's menu on "cassa" offers at most five corrections
// first, "casa" among them; choosing it is what gets saved, and one Undo takes it back.
void TestMainWindow::correctionFromThePageMenu()
{
    Document *document = design()->document();
    QVERIFY(design()->spellChecking());
    setBody(document, QStringLiteral("<p>Hola</p>"));
    QVERIFY(document->placeCaret(document->tags(QStringLiteral("p")).value().first()));
    QTest::keyClicks(inputWidget(design()), QStringLiteral(" caza casa cassa"));
    QTRY_COMPARE(bodyHtml(document), QStringLiteral("<p>Hola caza casa cassa</p>"));

    QStringList offered;
    bool chosen = false;
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered.clear();
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->isSeparator())
                break;
            offered << action->text();
        }
        QAction *casa = nullptr;
        for (QAction *action : actions) {
            if (!action->isSeparator() && action->text() == QStringLiteral("casa"))
                casa = action;
        }
        if (casa) {
            poll->stop();
            chosen = true;
            menu->setActiveAction(casa);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll->start(20);
    // The engine checks a moment after the typing: the menu is asked for until it offers.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (!chosen && !QApplication::activePopupWidget())
                QTest::mouseClick(inputWidget(design()), Qt::RightButton, {},
                                  wordCentre(design(), QStringLiteral("cassa")));
            return chosen;
        }(),
        10000);
    poll->deleteLater();
    QVERIFY2(offered.size() <= 5, qPrintable(offered.join(QStringLiteral(", "))));
    QVERIFY(offered.contains(QStringLiteral("casa")));
    QTRY_COMPARE(bodyHtml(document), QStringLiteral("<p>Hola caza casa casa</p>"));

    const QString path = m_folder->filePath(QStringLiteral("corregida.html"));
    design()->setFileChooser([&](QWidget *, const QString &) { return path; });
    m_window->runToolbarCommand(2);
    QVERIFY(m_window->fileCommands()->pageSaved());
    QVERIFY(readAll(path).contains("<p>Hola caza casa casa</p>"));
    QVERIFY(!readAll(path).contains("spellcheck"));
    m_window->commands()->action(QStringLiteral("undo"))->trigger();
    QCOMPARE(bodyHtml(document), QStringLiteral("<p>Hola caza casa cassa</p>"));
    // The focus is back in the page.
    QTRY_VERIFY(design()->hasFocus() || inputWidget(design())->hasFocus());
}

ZARVELA_ENGINE_TEST_MAIN(TestMainWindow)
namespace {

// The rightmost column of `area` in `image` holding a letter's ink, -1 if none. Ink is what
// stands out from the entry's background (a disabled entry's letters are grey), inside the
// entry's border.
int rightmostInk(const QImage &image, const QRect &area)
{
    const QRect inside = area.adjusted(2, 2, -2, -2);
    const int background = qGray(image.pixel(inside.right(), inside.center().y()));
    for (int x = inside.right(); x >= inside.left(); --x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (qAbs(qGray(image.pixel(x, y)) - background) > 40)
                return x;
        }
    }
    return -1;
}

} // namespace

// With Qt's Spanish texts the longest key of "Archivo", "Control+Mayúsculas+S", ran into the
// menu's edge: each key shown ends inside its entry, with room to spare.
void TestMainWindow::menuKeysShowWhole()
{
    QTranslator spanish;
    QVERIFY(spanish.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&spanish);
    const auto removeTranslator =
        qScopeGuard([&] { QCoreApplication::removeTranslator(&spanish); });
    QAction *saveAs = m_window->commands()->action(QStringLiteral("SubMnuArchivo_0"));
    QCOMPARE(saveAs->shortcut().toString(QKeySequence::NativeText),
             QString::fromUtf8("Control+Mayúsculas+S"));

    for (QMenu *menu : m_window->menuBar()->findChildren<QMenu *>()) {
        menu->popup(m_window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QAction *entry : menu->actions()) {
            if (entry->shortcut().isEmpty() || !entry->isVisible())
                continue;
            const QRect place = menu->actionGeometry(entry);
            const int ink = rightmostInk(image, place);
            QVERIFY2(ink >= 0 && place.right() - ink >= 4,
                     qPrintable(QStringLiteral("%1: ink to %2 of %3")
                                    .arg(entry->text())
                                    .arg(ink)
                                    .arg(place.right())));
        }
        menu->hide();
    }
}

// Cortar, Copiar and Pegar, from their keys or their entries, work on the view in front: the
// design page, the source text, and for a copy the preview's selection, which stays in front.
void TestMainWindow::clipboardCommandsOnTheViewInFront_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("how"); // key, menu
    QTest::addColumn<int>("entry");   // 0 cut, 1 copy, 2 paste
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text"); // what the view shows afterwards
    const char *const ways[] = {"key", "menu"};
    for (const char *how : ways) {
        QTest::addRow("Normal, cut, %s", how) << 0 << how << 0 << "uno"
                                              << "<p>&nbsp;dos</p>";
        QTest::addRow("Normal, copy, %s", how) << 0 << how << 1 << "uno"
                                               << "<p>uno dos</p>";
        QTest::addRow("Normal, paste, %s", how) << 0 << how << 2 << "tres"
                                                << "<p>tres dos</p>";
        QTest::addRow("HTML, cut, %s", how) << 1 << how << 0 << "uno"
                                            << "<p> dos</p>";
        QTest::addRow("HTML, copy, %s", how) << 1 << how << 1 << "uno"
                                             << "<p>uno dos</p>";
        QTest::addRow("HTML, paste, %s", how) << 1 << how << 2 << "tres"
                                              << "<p>tres dos</p>";
        QTest::addRow("Vista previa, copy, %s", how) << 2 << how << 1 << "uno"
                                                     << "<p>uno dos</p>";
    }
}

void TestMainWindow::clipboardCommandsOnTheViewInFront()
{
    QFETCH(int, view);
    QFETCH(QString, how);
    QFETCH(int, entry);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Document *document = design()->document();
    setBody(document, QStringLiteral("<p>uno dos</p>"));
    selectWord(document, QStringLiteral("uno"));
    QApplication::clipboard()->setText(entry == 2 ? clipboard : QStringLiteral("antes"));
    SourceEditor *source = m_window->sourceEditor();
    if (view == 1) {
        m_window->selectView(1);
        source->setTextCursor(source->document()->find(QStringLiteral("uno")));
    } else if (view == 2) {
        m_window->selectView(2);
        QTRY_COMPARE_WITH_TIMEOUT(previewBody(m_window.get()), bodyHtml(document), 20000);
        selectWord(m_window->view(2)->document(), QStringLiteral("uno"));
    }
    QTRY_COMPARE(QApplication::focusWidget(), keyTarget(view));

    if (how == QLatin1String("key")) {
        const char *const keys[] = {"Ctrl+X", "Ctrl+C", "Ctrl+V"};
        QTest::keySequence(QApplication::focusWidget(),
                           QKeySequence(QString::fromLatin1(keys[entry])));
    } else {
        m_window->commands()->action(QStringLiteral("SubMnuEdicion_%1").arg(entry))->trigger();
    }
    QTRY_COMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(m_window->tabColor(view), QColor(255, 0, 255));
    if (view == 1)
        QVERIFY2(source->text().contains(text), qPrintable(source->text()));
    else
        QTRY_COMPARE(bodyHtml(document), text);
}

#include "tst_mainwindow.moc"
