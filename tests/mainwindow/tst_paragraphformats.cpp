/*
 * Changes paragraph formats and walks the element path in a real window, then checks the page, the
 * saved file and Undo. init() opens a page holding PageBody over a file whose path also serves as
 * the place to save. Tests put the caret in a word with caretIn(), act through a menu, a key or a
 * path button, and poll until the page's HTML, the ticked format or the path bar follows. Keys go
 * to the page's input widget, so the window must be active and focus must come back to the page
 * after each action.
 */
#include "mainwindow/mainwindow.h"

#include "controls/buttonframes.h"
#include "dialogs/commondialog.h"
#include "dialogs/propertydialog.h"
#include "engine/enginetest.h"
#include "engine/testfiles.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/pathbar.h"
#include "mainwindow/userprompts.h"

#include "dialogs/dialogprobe.h"
#include "menuchoice.h"
#include "windowfixture.h"
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Written exactly as the engine gives innerHTML back, because init() and the Undo checks compare
// the two strings whole. A table without its tbody, for instance, would get one from the HTML
// parser and fail that comparison.
const char *const PageBody = "<p id=\"uno\" class=\"c\" style=\"color: red;\">Hola <b>mundo</b></p>"
                             "<table><tbody><tr><td>celda</td></tr></tbody></table>"
                             "<ul><li>punto</li></ul>"
                             "<p><input type=\"checkbox\" id=\"casilla\" name=\"casilla\"></p>";

using TestPrompts = QuietPrompts;

QString bodyHtml(Document *document)
{
    return document->memberText(document->body().value(), QStringLiteral("innerHTML")).value();
}

// Tag names as the path bar shows them, parted by spaces.
QStringList tags(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// A right-click as the window gets it, which makes the context menu's event.
void rightClick(QWidget *widget)
{
    // The click goes to the native window and not straight to the widget, so its point is mapped
    // to window coordinates.
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

} // namespace

// "Formato" and the element path through the window, as a user works with them: each change
// in the saved file, none of our own markers there, each one step of Undo.
class TestParagraphFormats : public QObject, WindowFixture<TestPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();
    void formatFromMenuKeyOrPageMenu_data();
    void formatFromMenuKeyOrPageMenu();
    void pathBarShowsAndSelects();
    void pathBarMakesWayForStatusText();
    void pathBarRemovesTag();
    void pathBarOpensProperties();

private:
    PathBar *bar() const { return m_window->pathBar(); }
    QWidget *page() const { return inputWidget(m_window->view(0)); }
    void caretIn(const QString &word);
    QPoint centreOf(const QString &word) const;
    void save();

    // The file opened at the start and also the one the file chooser gives for saving, so tests
    // read the saved page from here.
    QString m_path;
};

void TestParagraphFormats::init()
{
    freshFolder();
    m_path = openPage(QStringLiteral("formatos.html"),
                      QByteArray("<html><head><title>Formatos</title></head><body>") + PageBody +
                          "</body></html>");
    // Focus checks and key presses need an active window, as QApplication::focusWidget() is null
    // while the application has none.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(bodyHtml(doc()), QString::fromUtf8(PageBody));
    // The page given at the start is saved where the user says, here over its own file.
    m_window->view(0)->setFileChooser([this](QWidget *, const QString &) { return m_path; });
}

void TestParagraphFormats::cleanup()
{
    closeWindow();
}

// Puts the caret at one end of the first match of the word and gives the page the focus. It
// returns once the path bar shows an element path, so callers can go on to the bar or the menus.
void TestParagraphFormats::caretIn(const QString &word)
{
    const Result<TextRange> range = doc()->bodyTextRange();
    QVERIFY(doc()->findText(*range, word).value());
    // Collapsing turns the found word into a bare caret; otherwise the word itself would be
    // selected.
    QVERIFY(doc()->collapse(*range, false));
    QVERIFY(doc()->selectRange(*range));
    page()->setFocus();
    QTRY_VERIFY(!bar()->tags().isEmpty() && bar()->isVisible());
}

// Gives the middle of the innermost element around the word, not of the word itself: for "celda"
// that is the middle of the table cell. It also leaves the word selected in the page, although the
// method is const. Without a box the result is the point (0, 0).
QPoint TestParagraphFormats::centreOf(const QString &word) const
{
    const Result<TextRange> range = doc()->bodyTextRange();
    doc()->findText(*range, word);
    doc()->selectRange(*range);
    const Result<CaretPlace> place = doc()->caretPlace();
    const Result<QRect> box = doc()->boundingRect(place->path.last());
    return box ? box->center() : QPoint();
}

// Saves through the toolbar's command and checks the outcome, so that callers can read m_path
// right afterwards.
void TestParagraphFormats::save()
{
    m_window->runToolbarCommand(2);
    QVERIFY(m_window->fileCommands()->pageSaved());
}

void TestParagraphFormats::formatFromMenuKeyOrPageMenu_data()
{
    // The text in "how" picks the way in: a key sequence starts with "Ctrl", the page's context
    // menu is marked by "page menu: ", and anything else is the text of an entry in the "Formato"
    // menu.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("changed");
    // The paragraph's id, class and style have to move to the new heading, and the bold text
    // inside has to stay.
    QTest::newRow("Encabezado 2 from Formato")
        << QStringLiteral("Encabezado 2") << QStringLiteral("mundo") << QStringLiteral("h2")
        << QStringLiteral(
               "<h2 id=\"uno\" class=\"c\" style=\"color: red;\">Hola <b>mundo</b></h2>");
    QTest::newRow("Ctrl+Alt+1 in the page")
        << QStringLiteral("Ctrl+Alt+1") << QStringLiteral("mundo") << QStringLiteral("h1")
        << QStringLiteral(
               "<h1 id=\"uno\" class=\"c\" style=\"color: red;\">Hola <b>mundo</b></h1>");
    // The list item has no paragraph of its own, so the new one goes inside the li and does not
    // replace it. The cell in the next row works the same way.
    QTest::newRow("Ctrl+Alt+0 in a list item")
        << QStringLiteral("Ctrl+Alt+0") << QStringLiteral("punto") << QStringLiteral("p")
        << QStringLiteral("<li><p>punto</p></li>");
    QTest::newRow("Cita in a cell from the page's menu")
        << QStringLiteral("page menu: Cita") << QStringLiteral("celda")
        << QStringLiteral("blockquote")
        << QStringLiteral("<td><blockquote>celda</blockquote></td>");
}

void TestParagraphFormats::formatFromMenuKeyOrPageMenu()
{
    QFETCH(QString, how);
    QFETCH(QString, word);
    QFETCH(QString, tag);
    QFETCH(QString, changed);
    caretIn(word);
    // Only "mundo" stands in a paragraph. The list item and the cell hold bare text, so no format
    // is ticked for them yet.
    if (word == QLatin1String("mundo"))
        QTRY_COMPARE(m_window->menus()->tickedFormat(), QStringLiteral("p"));
    else
        QTRY_COMPARE(m_window->menus()->tickedFormat(), QString());

    if (how.startsWith(QLatin1String("Ctrl"))) {
        QTest::keySequence(page(), QKeySequence(how));
    } else if (how.startsWith(QLatin1String("page menu: "))) {
        // Skips the 11 characters of "page menu: ", so "page menu: Cita" leaves "Cita". The choice
        // has to be set up before the click that opens the menu.
        const MenuChoice choice(how.mid(11));
        QTest::mouseClick(page(), Qt::RightButton, {}, centreOf(word));
        QTRY_VERIFY_WITH_TIMEOUT(choice.chosen, 10000);
    } else {
        auto *menu = m_window->menuBar()->findChild<QMenu *>(QStringLiteral("MnuFormato"));
        QVERIFY(menu);
        QAction *entry = nullptr;
        // Texts must match exactly; with no match the entry stays null and the check below fails.
        for (QAction *action : menu->actions())
            entry = action->text() == how ? action : entry;
        QVERIFY(entry);
        entry->trigger();
    }
    QTRY_VERIFY2(bodyHtml(doc()).contains(changed), qPrintable(bodyHtml(doc())));
    QTRY_COMPARE(m_window->menus()->tickedFormat(), tag);
    // Focus has to be back in the page after a menu was used, so that the user can type on.
    QTRY_COMPARE(QApplication::focusWidget(), page());
    save();
    const QByteArray saved = readAll(m_path);
    QVERIFY2(saved.contains(changed.toUtf8()), saved.constData());
    // Attributes with this prefix mark elements for the editor only and must not reach the file.
    QVERIFY(!saved.contains("data-zv"));

    // One step back must restore the whole page, and the save in between must not have emptied the
    // Undo history.
    QTest::keySequence(page(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTRY_COMPARE(bodyHtml(doc()), QString::fromUtf8(PageBody));
}

void TestParagraphFormats::pathBarShowsAndSelects()
{
    caretIn(QStringLiteral("mundo"));
    QTRY_COMPARE(bar()->tags(), tags("body p b"));
    // Places count from the outermost element: body is 0, p is 1 and b, where the caret is, is 2.
    QCOMPARE(bar()->current(), 2);
    QVERIFY(bar()->button(1)->isVisible());

    QTest::mouseClick(bar()->button(1), Qt::LeftButton);
    // A click on the p button selects the whole paragraph's text, across the bold part.
    QCOMPARE(doc()->selectionText().value(), QStringLiteral("Hola mundo"));
    QTRY_COMPARE(bar()->current(), 1);
    // The elements below the chosen one stay shown while the selection is on it.
    QCOMPARE(bar()->tags(), tags("body p b"));
    QCOMPARE(QApplication::focusWidget(), page());

    QTest::mouseClick(bar()->button(0), Qt::LeftButton);
    QTRY_COMPARE(bar()->current(), 0);
    // Even with body chosen, the path keeps its three entries, so the user can go back down to p
    // or b.
    QCOMPARE(bar()->tags().size(), 3);

    caretIn(QStringLiteral("celda"));
    QTRY_COMPARE(bar()->tags(), tags("body table tbody tr td"));
    // Five elements lead to the cell, so the innermost one has place 4.
    QCOMPARE(bar()->current(), 4);
    QTest::mouseClick(bar()->button(4), Qt::LeftButton);
    QCOMPARE(doc()->selectionText().value(), QStringLiteral("celda"));
    // Choosing elements from the path only moves the selection and must leave the page as it was.
    QCOMPARE(bodyHtml(doc()), QString::fromUtf8(PageBody));
}

// The path has the status line's row while the status line has nothing to say.
void TestParagraphFormats::pathBarMakesWayForStatusText()
{
    caretIn(QStringLiteral("mundo"));
    // Taken while the path is shown, to check at the end that giving way and coming back did not
    // move the status line.
    const QRect status = m_window->placeOf(QStringLiteral("Label1"));
    QCOMPARE(m_window->placeOf(QStringLiteral("PathBar")).top(), status.top());
    // The test sends the view's signal itself in place of the engine. The visibility is read right
    // after it, so the window must react during the signal.
    Q_EMIT m_window->view(0)->statusTextChange(0, QStringLiteral("file:///otra.html"));
    QVERIFY(!bar()->isVisible());
    Q_EMIT m_window->view(0)->statusTextChange(0, QString());
    QVERIFY(bar()->isVisible());
    QCOMPARE(m_window->placeOf(QStringLiteral("Label1")), status);
}

void TestParagraphFormats::pathBarRemovesTag()
{
    caretIn(QStringLiteral("mundo"));
    QTRY_COMPARE(bar()->tags(), tags("body p b"));
    const MenuChoice choice(QStringLiteral("Quitar etiqueta"));
    rightClick(bar()->button(2));
    QTRY_VERIFY_WITH_TIMEOUT(choice.chosen, 10000);
    // Only the tag goes; its text stays in the paragraph, which then reads "Hola mundo" with no
    // bold part.
    const QString removed = QString::fromUtf8(PageBody).replace(QStringLiteral("<b>mundo</b>"),
                                                                QStringLiteral("mundo"));
    QTRY_COMPARE(bodyHtml(doc()), removed);
    // With the bold element gone, the path has to end at the paragraph.
    QTRY_COMPARE(bar()->tags(), tags("body p"));
    QTRY_COMPARE(QApplication::focusWidget(), page());
    save();
    const QByteArray saved = readAll(m_path);
    QVERIFY(saved.contains("Hola mundo</p>"));
    QVERIFY(!saved.contains("data-zv"));

    QTest::keySequence(page(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTRY_COMPARE(bodyHtml(doc()), QString::fromUtf8(PageBody));
    // Redo must take the tag away again, with the same result as the first removal.
    QTest::keySequence(page(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QTRY_COMPARE(bodyHtml(doc()), removed);
}

void TestParagraphFormats::pathBarOpensProperties()
{
    // A check box holds no text to put a caret in, so the element itself is selected and becomes
    // the last entry of the path.
    QVERIFY(doc()->selectElement(doc()->getElementById(QStringLiteral("casilla")).value()));
    QTRY_COMPARE(bar()->tags(), tags("body p input"));
    const MenuChoice choice(QStringLiteral("Propiedades"));
    rightClick(bar()->button(2));
    QTRY_VERIFY_WITH_TIMEOUT(choice.chosen, 10000);
    // Looked up anew on each call, because the dialog appears some time after the menu entry was
    // chosen.
    const auto openDialog = [this] {
        return DialogProbe::shown<PropertyDialog>(m_window.get(), QStringLiteral("Form5"))
            .as<PropertyDialog>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(openDialog(), 10000);
    QCOMPARE(openDialog()->kind(), QStringLiteral("checkbox"));
    // Closed without confirming, so the page must not change.
    openDialog()->close();
    QCOMPARE(bodyHtml(doc()), QString::fromUtf8(PageBody));
}

ZARVELA_ENGINE_TEST_MAIN(TestParagraphFormats)
#include "tst_paragraphformats.moc"
