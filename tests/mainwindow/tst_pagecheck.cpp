/*
 * Runs the page check through the main window and follows its findings from the panel to the
 * source view and to the picture dialog. A check is asynchronous: the command starts it, a checked
 * signal announces the result, and the panel then holds the findings that the tests look up by
 * key. Each test therefore sets up its signal spy before starting a check. Settings live in a
 * temporary folder and are cleared before each test, because the panel's level is stored there and
 * would otherwise carry over.
 */
#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "controls/sourceeditor.h"
#include "dialogs/link/imagedialog.h"
#include "engine/enginetest.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/pagecheckcommand.h"
#include "mainwindow/pagecheckpanel.h"
#include "mainwindow/userprompts.h"

#include "windowfixture.h"
#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>

using namespace zarvela;
using namespace zarvela::test;

namespace {

using TestPrompts = QuietPrompts;

// The open paragraph, the picture without alt and the input without a label give rise to the three
// keys that findingsAreShownInTheSourceView looks for.
const char *const Page = "<!DOCTYPE html>\n<html lang=\"es\"><head><title>Prueba</title></head>"
                         "<body>\n<p>Uno\n<img src=\"gato.png\">\n"
                         "<input type=\"text\" name=\"nombre\">\n</body></html>\n";

} // namespace

/// "Comprobar la página" through the window: the findings of the page in their panel, shown
/// in the source view, mended through the element's dialog; the page never changes by it.
class TestPageCheck : public QObject, WindowFixture<TestPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void findingsAreShownInTheSourceView();
    void pictureDialogMendsMissingAlt();
    void levelIsRemembered();
    void resultForAClosedPanelIsDropped();
    void sourceEditsAreChecked();

private:
    // Starts a check and waits for it; gives the panel, or null if no single result came in ten
    // seconds or the panel is hidden or still checking.
    PageCheckPanel *check();
    const PageFinding *finding(const char *key) const;
    int rowOf(const char *key) const;

    QTemporaryDir m_settings;
    QString m_file;
};

void TestPageCheck::initTestCase()
{
    QVERIFY(ButtonFrames::load());
    // Both formats are redirected before the first QSettings is made, so the clear() in init
    // empties the temporary folder's settings and not the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Zarvela"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarvela"));
}

void TestPageCheck::init()
{
    // Clearing comes before the window opens; levelIsRemembered stores level 3 yet expects to
    // begin at 1.
    QSettings().clear();
    freshFolder();
    m_file = openPage(QStringLiteral("prueba.html"), Page);
    // A widget has keyboard focus only in an active window, and the source view's focus is tested
    // later.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestPageCheck::cleanup()
{
    dropWindow();
}

PageCheckPanel *TestPageCheck::check()
{
    QSignalSpy checked(m_window->pageCheck(), &PageCheckCommand::checked);
    // F7 itself is among the window's keys that tst_mainwindow presses.
    m_window->commands()->action(QStringLiteral("checkPage"))->trigger();
    if (!QTest::qWaitFor([&checked] { return checked.count() == 1; }, 10000))
        return nullptr;
    PageCheckPanel *panel = m_window->pageCheck()->panel();
    return panel && panel->isVisible() && !panel->isChecking() ? panel : nullptr;
}

// The index found here also serves as the top-level item index in the panel's tree, so list and
// tree must keep the same order. With duplicate keys the first one wins, and -1 means there is
// none.
int TestPageCheck::rowOf(const char *key) const
{
    const QList<PageFinding> &findings = m_window->pageCheck()->panel()->findings();
    for (int row = 0; row < findings.size(); ++row) {
        if (findings[row].key == key)
            return row;
    }
    return -1;
}

const PageFinding *TestPageCheck::finding(const char *key) const
{
    const int row = rowOf(key);
    // The pointer refers into the panel's own list, so use it before another check or closing the
    // panel can change that list.
    return row < 0 ? nullptr : &m_window->pageCheck()->panel()->findings()[row];
}

void TestPageCheck::findingsAreShownInTheSourceView()
{
    const QByteArray before = [this] {
        QFile file(m_file);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The design page's markup closes every paragraph as the engine writes it: the page as
    // the user wrote it is the source view's.
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    // Section 1 onwards drops the doctype line, so the typed text begins with the html tag and the
    // picture stands on its third line.
    const QString typed = QString::fromUtf8(Page).section(QLatin1Char('\n'), 1);
    source->selectAll();
    source->insertPlainText(typed);
    QVERIFY(source->isModified());
    const QStringList lines = typed.split(QLatin1Char('\n'));

    PageCheckPanel *panel = check();
    QVERIFY(panel);
    QVERIFY(panel->windowTitle().contains(QStringLiteral(" de accesibilidad")));
    for (const char *key :
         {"MISSING_ENDTAG_OPTIONAL", "IMG_MISSING_ALT", "ASSOCIATE_LABELS_EXPLICITLY"}) {
        const PageFinding *found = finding(key);
        QVERIFY2(found, key);
        QVERIFY(found->line >= 1 && found->line <= lines.size());
        QVERIFY2(lines[found->line - 1].contains(found->startTag), key);
        QVERIFY(!found->text.startsWith(QLatin1String("[en inglés]")));
    }

    // A double-click on the picture's finding selects its start tag in the source view.
    QTreeWidget *view = panel->findingsView();
    QTreeWidgetItem *item = view->topLevelItem(rowOf("IMG_MISSING_ALT"));
    // Scroll before asking for the rectangle, as it depends on the scroll position. It is in
    // viewport coordinates, which is why the clicks go to the viewport.
    view->scrollToItem(item);
    const QPoint centre = view->visualItemRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(source->textCursor().selectedText(), QStringLiteral("<img src=\"gato.png\">"));
    QCOMPARE(m_window->tabColor(1), QColor(255, 0, 255));
    QTRY_VERIFY(source->hasFocus());
    QCOMPARE(source->text(), typed);

    // Checking changed neither the page nor its file.
    QCOMPARE(doc()->isModified().value(), false);
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestPageCheck::pictureDialogMendsMissingAlt()
{
    PageCheckPanel *panel = check();
    QVERIFY(panel);
    const int row = rowOf("IMG_MISSING_ALT");
    QVERIFY(row >= 0);
    // The mend button works on the current finding, so the row is chosen before the button is
    // tested and clicked.
    panel->findingsView()->setCurrentItem(panel->findingsView()->topLevelItem(row));
    auto *mend = panel->findChild<QPushButton *>(QStringLiteral("BtnCorregir"));
    QVERIFY(mend->isEnabled());
    bool shown = false;
    whenModal(this, [&shown](QWidget *modal) {
        auto *dialog = qobject_cast<ImageDialog *>(modal);
        // A failed QVERIFY leaves just this lambda; shown then stays false and the wait after the
        // click fails the test.
        QVERIFY(dialog);
        shown = true;
        dialog->setAlternativeText(QStringLiteral("Un gato"));
        dialog->accept();
    });
    mend->click();
    QTRY_VERIFY(shown);
    const Element picture = doc()->images().value().value(0);
    QTRY_COMPARE(doc()->memberText(picture, QStringLiteral("alt")).value(),
                 QStringLiteral("Un gato"));

    panel = check();
    QVERIFY(panel);
    QCOMPARE(rowOf("IMG_MISSING_ALT"), -1);
    // The label finding must still be there, which proves that the picture's finding vanished
    // through the mend and not because the list came back empty.
    QVERIFY(rowOf("ASSOCIATE_LABELS_EXPLICITLY") >= 0);

    // The mend was one step: one Undo takes it back.
    m_window->commands()->action(QStringLiteral("undo"))->trigger();
    QTRY_COMPARE(doc()->memberText(picture, QStringLiteral("alt")).value(), QString());
}

void TestPageCheck::levelIsRemembered()
{
    PageCheckPanel *panel = check();
    QVERIFY(panel);
    QCOMPARE(panel->level(), 1);
    // setLevel starts a check by itself, so the test waits on its own spy instead of calling
    // check(), which would trigger another.
    QSignalSpy checked(m_window->pageCheck(), &PageCheckCommand::checked);
    panel->setLevel(3);
    QVERIFY(checked.wait(10000));
    QCOMPARE(QSettings().value(QLatin1String(PageCheckPanel::LevelKey)).toInt(), 3);
    // Level 3 looks for more than level 1 does.
    QVERIFY(rowOf("STYLE_SHEET_CONTROL_PRESENTATION") >= 0);
    panel->close();
    // Waiting until the old panel is gone makes the next check build a new one, whose level 3 can
    // then come only from the settings.
    QTRY_VERIFY(!m_window->pageCheck()->panel());

    panel = check();
    QVERIFY(panel);
    QCOMPARE(panel->level(), 3);
}

void TestPageCheck::resultForAClosedPanelIsDropped()
{
    // One spy spans both runs, so a late result of the first would raise the count to 2.
    QSignalSpy checked(m_window->pageCheck(), &PageCheckCommand::checked);
    m_window->pageCheck()->run();
    // The check must still be under way here, or closing the panel would leave no pending result
    // to drop.
    QVERIFY(m_window->pageCheck()->panel()->isChecking());
    m_window->pageCheck()->panel()->close();
    QTRY_VERIFY(!m_window->pageCheck()->panel());
    m_window->pageCheck()->run();
    QVERIFY(checked.wait(10000));
    // The first result, had it come, would have come before the second.
    QCOMPARE(checked.count(), 1);
    QVERIFY(m_window->pageCheck()->panel()->isVisible());
}

void TestPageCheck::sourceEditsAreChecked()
{
    m_window->selectView(1);
    SourceEditor *source = m_window->sourceEditor();
    QTextCursor cursor = source->textCursor();
    cursor.movePosition(QTextCursor::End);
    source->setTextCursor(cursor);
    // The opened page has no area element, so a finding with this start tag shows that the check
    // read the editor's text and not the page.
    source->insertPlainText(QStringLiteral("<area href=\"x.html\">"));
    QVERIFY(source->isModified());
    QSignalSpy checked(m_window->pageCheck(), &PageCheckCommand::checked);
    m_window->pageCheck()->run();
    QVERIFY(checked.wait(10000));
    const QList<PageFinding> &findings = m_window->pageCheck()->panel()->findings();
    QVERIFY(std::any_of(findings.cbegin(), findings.cend(), [](const PageFinding &found) {
        return found.startTag == QLatin1String("<area href=\"x.html\">");
    }));
    // The edits stay the source view's, unapplied.
    QCOMPARE(m_window->tabColor(1), QColor(255, 0, 255));
    QVERIFY(source->isModified());
}

QTEST_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
