#include "enginetest.h"
#include "testfiles.h"

#include "engine/editplan.h"

#include <QWebEngineScript>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// The tests find their targets by these ids. The picture and the frame have no source, so their
// fixed sizes are what give them an area to click. The letters "zq" must stay out of this markup,
// because the typing tests take their appearance as proof that the keys arrived.
const char *const EventPage =
    "<html><body style=\"margin:20px\">"
    "<p id=\"para\">Un p&aacute;rrafo de texto bastante largo para hacer clic en &eacute;l.</p>"
    "<p><input id=\"box\" type=\"text\" value=\"x\" style=\"width:120px;height:24px\"> "
    "<button id=\"btn\" style=\"width:80px;height:24px\">B</button> "
    "<img id=\"pic\" width=\"40\" height=\"40\"> "
    "<iframe id=\"frame\" width=\"120\" height=\"60\"></iframe></p>"
    "<table id=\"table\" border=\"1\" cellspacing=\"8\"><tr><td id=\"cell\">celda</td></tr></table>"
    "</body></html>";

// A paragraph to type into, and a text field whose value the page shows.
const char *const SpellingPage =
    "<html><body style=\"margin:20px\"><p id=\"typed\">Hola</p>"
    "<p><input id=\"field\" type=\"text\" value=\"cassa perrro\" style=\"width:200px\"></p>"
    "</body></html>";

} // namespace

/// Real mouse and keyboard input on the view, and what reaches the program from it.
class TestEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void clickSelectsObjectAsWhole_data();
    void clickSelectsObjectAsWhole();
    void clickOnTextLeavesNoControlSelection();
    void doubleClickReportsSourceAndKeepsSelection();
    void contextMenuReportsSourceWithoutEngineMenu();
    void deleteRemovesSelectedObject();
    void typingReplacesSelectedObject();
    void selectionChangeArrives();
    void keyboardUndoFollowsOurSteps();
    void caretAfterASourceEdit_data();
    void caretAfterASourceEdit();
    void keysOnASourceEditUndoBeforeIt();
    void currentEventFailsOutsideEvents();
    void doubleClickReachesEveryObject_data();
    void doubleClickReachesEveryObject();
    void hiddenFieldsShowOnlyInDesign();
    void controlsDoNotWorkInDesign_data();
    void controlsDoNotWorkInDesign();
    void disabledFieldsetKeepsItsText();
    void typingUnderlinesOnlyMisspeltWords();
    void checkingOffUnderlinesNothing();
    void correctionIsOneUndoableStep();
    void savedPageIsTheSameWithCheckingOnAndOff();

private:
    /// A design page of its own whose spelling is checked (or not).
    void openSpellingPage(bool checking);
    void typeAfterHola(const QString &words);
    /// What a right-click at `at` reports: the word the engine calls misspelt there (empty
    /// for none) and its corrections.
    QPair<QString, QStringList> spellingAt(const QPoint &at);
    QPair<QString, QStringList> spellingAt(const QString &word);
    QPoint centreOf(const char *id) const;
    void click(const char *id, Qt::MouseButton button = Qt::LeftButton) const;
    // Through the window, as the system delivers a double-click: two presses in a row.
    void doubleClick(const char *id) const;
    Element element(const char *id) const;
    /// The page's body is `body`, in a roomy layout, ready for the mouse.
    void loadBody(const QString &body);
    /// The value of `code` run beside the editor's script, which sees the page's state.
    QVariant evaluate(const QString &code) const;

    // Replaced before every test function and every data row, so document and widget pointers
    // taken from it must not outlive one run.
    std::unique_ptr<PageFixture> m_page;
};

void TestEvents::init()
{
    m_page = std::make_unique<PageFixture>(text(EventPage));
    // No wait for the page's channel: what the page says before it connects is kept and
    // sent when it does.
    QTRY_VERIFY(inputWidget(m_page->view.get())->isVisible());
}

Element TestEvents::element(const char *id) const
{
    return m_page->doc()->getElementById(text(id)).value();
}

// If the rectangle cannot be obtained the result is a null point, which QTest::mouseClick treats
// as the middle of the widget.
QPoint TestEvents::centreOf(const char *id) const
{
    const Result<QRect> box = m_page->doc()->boundingRect(element(id));
    return box ? box->center() : QPoint();
}

void TestEvents::click(const char *id, Qt::MouseButton button) const
{
    QTest::mouseClick(inputWidget(m_page->view.get()), button, {}, centreOf(id));
}

void TestEvents::doubleClick(const char *id) const
{
    // The event goes to the native window, so the point has to be mapped from the input widget's
    // coordinates to those of its top-level window.
    QWidget *widget = inputWidget(m_page->view.get());
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, {}, widget->mapTo(widget->window(), centreOf(id)));
}

void TestEvents::clickSelectsObjectAsWhole_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("text input") << text("box");
    QTest::newRow("button") << text("btn");
    QTest::newRow("picture") << text("pic");
    QTest::newRow("inline frame") << text("frame");
}

void TestEvents::clickSelectsObjectAsWhole()
{
    QFETCH(QString, id);
    QSignalSpy selected(m_page->doc(), &Document::controlSelect);
    click(id.toLatin1().constData());
    QTRY_COMPARE(selected.count(), 1);
    const Element object = element(id.toLatin1().constData());
    QCOMPARE(selected.first().first().value<Element>(), object);
    QCOMPARE(m_page->doc()->controlSelection().value(), object);
}

void TestEvents::clickOnTextLeavesNoControlSelection()
{
    // Selecting the box first gives the click on the text something to clear; without it the wait
    // for a null selection would pass at once.
    click("box");
    QTRY_VERIFY(!m_page->doc()->controlSelection().value().isNull());
    click("para");
    QTRY_VERIFY(m_page->doc()->controlSelection().value().isNull());
    // A click inside a table cell edits the cell rather than selecting the table.
    click("cell");
    // The selection is already null here, so polling would prove nothing; a wrong selection needs
    // time to show up.
    PageFixture::settle();
    QVERIFY(m_page->doc()->controlSelection().value().isNull());
}

void TestEvents::doubleClickReportsSourceAndKeepsSelection()
{
    Element source;
    QString tagDuringEvent;
    connect(m_page->doc(), &Document::doubleClick, this, [&](const Element &) {
        // As a handler does: read the current event's source element.
        const Result<Element> current = m_page->doc()->eventSourceElement();
        // On failure this leaves only the lambda; source then stays null and the wait in the test
        // body fails too.
        QVERIFY(current);
        source = *current;
        // An error message is stored in place of the tag, so a failed read shows its reason in the
        // comparison with INPUT.
        const Result<QString> tag = m_page->doc()->memberText(source, text("tagName"));
        tagDuringEvent = tag ? *tag : tag.error();
    });
    doubleClick("box");
    QTRY_VERIFY(!source.isNull());
    QCOMPARE(source, element("box"));
    QCOMPARE(tagDuringEvent, text("INPUT"));
    QCOMPARE(m_page->doc()->controlSelection().value(), element("box"));

    source = Element();
    doubleClick("para");
    QTRY_COMPARE(source, element("para"));
}

void TestEvents::contextMenuReportsSourceWithoutEngineMenu()
{
    QSignalSpy menus(m_page->doc(), &Document::contextMenu);
    const QPoint at = centreOf("btn");
    QTest::mouseClick(inputWidget(m_page->view.get()), Qt::RightButton, {}, at);
    QTRY_COMPARE(menus.count(), 1);
    QCOMPARE(menus.first().at(0).value<Element>(), element("btn"));
    // The tolerance is the sum of both offsets: one pixel off in each direction gives 2 and
    // passes, two and one give 3 and fail.
    QVERIFY((menus.first().at(1).toPoint() - at).manhattanLength() <= 2);
    PageFixture::settle();
    // The engine's own menu would be a popup window of the application.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!(widget->isVisible() && widget->inherits("QMenu")), "the engine showed its menu");
}

void TestEvents::deleteRemovesSelectedObject()
{
    click("btn");
    // The key must not be sent until the button is selected, or it would act on whatever held the
    // selection before.
    QTRY_COMPARE(m_page->doc()->controlSelection().value(), element("btn"));
    QTest::keyClick(inputWidget(m_page->view.get()), Qt::Key_Delete);
    QTRY_VERIFY(!m_page->bodyHtml().contains(text("<button")));
    QVERIFY(m_page->bodyHtml().contains(text("id=\"box\"")));
}

void TestEvents::typingReplacesSelectedObject()
{
    click("pic");
    QTRY_COMPARE(m_page->doc()->controlSelection().value(), element("pic"));
    // Two keys are sent because the first replaces the picture and the second must land right
    // after it; "zq" appears only if both did.
    QTest::keyClicks(inputWidget(m_page->view.get()), text("zq"));
    QTRY_VERIFY(m_page->bodyHtml().contains(text("zq")));
    QVERIFY(!m_page->bodyHtml().contains(text("<img")));
    QCOMPARE(m_page->doc()->isModified().value(), true);
}

void TestEvents::selectionChangeArrives()
{
    QSignalSpy changes(m_page->doc(), &Document::selectionChange);
    click("para");
    // One click may report several changes, so the count has no upper limit.
    QTRY_VERIFY(changes.count() > 0);
}

// Ctrl+Z and Ctrl+Y in the view take back and make again our steps (an object put in, a
// change to an existing element) in order with what the user typed.
void TestEvents::keyboardUndoFollowsOurSteps()
{
    Document *doc = m_page->doc();
    QWidget *widget = inputWidget(m_page->view.get());
    // Holds the body after each step: 0 untouched, 1 typed text, 2 inserted button, 3 changed
    // value. Undo and redo must reproduce these strings exactly.
    QStringList states{m_page->bodyHtml()};
    click("para");
    QTest::keyClicks(widget, text("zq"));
    QTRY_VERIFY(m_page->bodyHtml().contains(text("zq")));
    states << m_page->bodyHtml();
    QVERIFY(doc->execCommand(text("InsertButton")));
    states << m_page->bodyHtml();
    EditPlan plan;
    plan.setMember(text("Value"), text("nuevo"), plan.existing(element("box")));
    QVERIFY(doc->apply(plan));
    states << m_page->bodyHtml();

    // With four states this runs i = 2, 1, 0, one undo each. The two typed letters must therefore
    // go in a single step, from state 1 to state 0.
    for (int i = states.size() - 2; i >= 0; --i) {
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(m_page->bodyHtml(), states.at(i));
    }
    // Redo is sent as Ctrl+Shift+Z and climbs through states 1, 2 and 3. Waiting for each state
    // keeps the next key from overtaking the page.
    for (int i = 1; i < states.size(); ++i) {
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(m_page->bodyHtml(), states.at(i));
    }
}

// After a source edit the caret stands at the start of the new body, for the first keys and
// for the program's next command alike; a click before them puts it where it lands.
void TestEvents::caretAfterASourceEdit_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keys") << text("keys") << text("<p id=\"uno\">zqprimero</p>");
    QTest::newRow("a command") << text("command") << text("<p id=\"uno\"><b>zq</b>primero</p>");
    // The closing "s" is the start of "segundo": it shows that the letters went neither into the
    // first paragraph nor to the front of the second, while leaving open where in the second they
    // landed.
    QTest::newRow("a click") << text("click") << text("<p id=\"uno\">primero</p><p id=\"dos\">s");
}

void TestEvents::caretAfterASourceEdit()
{
    QFETCH(QString, first);
    QFETCH(QString, expected);
    Document *doc = m_page->doc();
    QWidget *widget = inputWidget(m_page->view.get());
    QSignalSpy changes(doc, &Document::selectionChange);
    click("para"); // the page has the focus
    QTRY_VERIFY(changes.count() > 0);
    QVERIFY(doc->replaceDocumentElement(
        text("<html><body style=\"margin:20px\"><p id=\"uno\">primero</p>"
             "<p id=\"dos\">segundo</p></body></html>")));
    // The "keys" row takes neither branch, so typing directly follows the replacement. No wait is
    // placed here, since the caret must already be right for whatever comes first.
    if (first == QLatin1String("command"))
        QVERIFY(doc->execCommand(text("Bold")));
    else if (first == QLatin1String("click"))
        click("dos");
    QTest::keyClicks(widget, text("zq"));
    QTRY_VERIFY(m_page->bodyHtml().contains(text("zq")));
    QVERIFY2(m_page->bodyHtml().contains(expected), qPrintable(m_page->bodyHtml()));
}

// Ctrl+Z takes back the keys typed on the page a source edit made, then the edit itself (the
// page it replaced comes back); Ctrl+Shift+Z makes both again.
void TestEvents::keysOnASourceEditUndoBeforeIt()
{
    QWidget *widget = inputWidget(m_page->view.get());
    QSignalSpy changes(m_page->doc(), &Document::selectionChange);
    click("para");
    QTRY_VERIFY(changes.count() > 0);
    const QString before = m_page->bodyHtml();
    const QString applied = text("<p id=\"uno\">primero</p>");
    QVERIFY(m_page->doc()->replaceDocumentElement(
        text("<html><body style=\"margin:20px\">%1</body></html>").arg(applied)));
    QTest::keyClicks(widget, text("zq"));
    QTRY_VERIFY(m_page->bodyHtml().contains(text("zq")));
    const QString typed = m_page->bodyHtml();

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_page->bodyHtml(), applied);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_page->bodyHtml(), before);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(m_page->bodyHtml(), applied);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(m_page->bodyHtml(), typed);
}

void TestEvents::currentEventFailsOutsideEvents()
{
    const Result<Element> current = m_page->doc()->eventSourceElement();
    QVERIFY(!current);
    // The exact wording is compared, so changing the engine's message means changing it here as
    // well.
    QCOMPARE(current.error(), text("No hay ningún evento en curso."));
}

void TestEvents::loadBody(const QString &body)
{
    m_page->load(text("<html><body style=\"margin:20px\"><form action=\"otra.html\">"
                      "<p>%1</p></form></body></html>")
                     .arg(body));
}

void TestEvents::doubleClickReachesEveryObject_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("under"); // where the pointer is
    const QString size = text(" style=\"width:90px;height:30px\"");
    const QList<QPair<const char *, const char *>> disabled{
        {"button", "<button id=\"o\" disabled%1>B</button>"},
        {"submit", "<input id=\"o\" type=\"submit\" disabled%1>"},
        {"reset", "<input id=\"o\" type=\"reset\" disabled%1>"},
        {"file field", "<input id=\"o\" type=\"file\" disabled%1>"},
        {"check box", "<input id=\"o\" type=\"checkbox\" disabled%1>"},
        {"radio", "<input id=\"o\" type=\"radio\" disabled%1>"},
        {"drop-down", "<select id=\"o\" disabled%1><option>a</option></select>"},
        {"text box", "<input id=\"o\" type=\"text\" disabled%1>"},
        {"text area", "<textarea id=\"o\" disabled%1></textarea>"},
    };
    for (const auto &row : disabled)
        QTest::addRow("disabled %s", row.first) << text(row.second).arg(size) << text("o");
    QTest::newRow("file field") << text("<input id=\"o\" type=\"file\"%1>").arg(size) << text("o");
    QTest::newRow("in a disabled fieldset")
        << text("<fieldset disabled><input id=\"o\" type=\"submit\"%1></fieldset>").arg(size)
        << text("o");
    QTest::newRow("disabled fieldset")
        << text("<fieldset id=\"o\" disabled style=\"width:90px;height:40px\"></fieldset>")
        << text("o");
    QTest::newRow("formatted caption")
        << text("<button id=\"o\"><b id=\"in\">Negrita</b> <i>y cursiva</i></button>")
        << text("in");
    QTest::newRow("formatted caption, disabled")
        << text("<button id=\"o\" disabled><b id=\"in\">Negrita</b></button>") << text("in");
    QTest::newRow("picture in a button")
        << text("<button id=\"o\"><img id=\"in\" width=\"30\" height=\"30\"></button>")
        << text("in");
    // The engine gives a hidden field no box, even one a style asks to show: its marker.
    QTest::newRow("hidden field") << text("<input id=\"o\" type=\"hidden\" name=\"n\">")
                                  << text("o");
    QTest::newRow("hidden field with a style that shows it")
        << text("<input id=\"o\" type=\"hidden\" style=\"display:inline-block;width:90px\">")
        << text("o");
    QTest::newRow("hidden field beside another")
        << text("texto<input type=\"hidden\"><input id=\"o\" type=\"hidden\">") << text("o");
    QTest::newRow("formatted marquee")
        << text("<marquee id=\"o\" scrollamount=\"0\"><b id=\"in\">texto</b></marquee>")
        << text("in");
}

// Disabled controls took no mouse at all, and what was inside a button was no part of it:
// their dialogs could not be opened from the page.
void TestEvents::doubleClickReachesEveryObject()
{
    QFETCH(QString, body);
    QFETCH(QString, under);
    loadBody(body);
    Element source;
    connect(m_page->doc(), &Document::doubleClick, this,
            [&](const Element &element) { source = element; });
    const QByteArray id = under.toLatin1();
    QVERIFY(!m_page->doc()->boundingRect(element(id.constData()))->isEmpty());
    QSignalSpy selected(m_page->doc(), &Document::controlSelect);
    click(id.constData());
    QTRY_COMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<Element>(), element("o"));
    doubleClick(id.constData());
    QTRY_VERIFY(!source.isNull());
    QCOMPARE(source, element("o"));
    QCOMPARE(m_page->doc()->controlSelection().value(), element("o"));
}

// A hidden field showed nothing in the design view. Each shows a marker there, which no text
// of the page, no list of its elements and neither the preview nor the saved page hold.
void TestEvents::hiddenFieldsShowOnlyInDesign()
{
    loadBody(text("uno <input id=\"a\" type=\"hidden\" name=\"x\" value=\"1\"> dos "
                  "<input id=\"b\" type=\"hidden\" name=\"y\"> tres"));
    Document *doc = m_page->doc();
    const QString before = doc->serialize().value().html;
    const auto markers = [&] {
        return QList<QRect>{*doc->boundingRect(element("a")), *doc->boundingRect(element("b"))};
    };
    const QList<QRect> shown = markers();
    QVERIFY(!shown.at(0).isEmpty());
    QVERIFY(!shown.at(1).isEmpty());
    QVERIFY(!shown.at(0).intersects(shown.at(1)));
    const QImage page = m_page->view->grab().toImage();
    for (const QRect &marker : shown)
        QVERIFY(page.pixelColor(marker.center()) != QColor(Qt::white));

    QCOMPARE(doc->serialize().value().html, before);
    QVERIFY(!before.contains(text("data-zv")));
    QVERIFY(!doc->outerHtml().value().contains(text("data-zv")));
    QCOMPARE(doc->children(doc->documentElement().value()).value().size(), 2);
    QCOMPARE(doc->tags(text("span")).value().size(), 0);
    QCOMPARE(doc->isModified().value(), false);
    QCOMPARE(m_page->view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    const QByteArray saved = readAll(m_page->view->filePath());
    QVERIFY(saved.contains("name=\"y\""));
    QVERIFY(!saved.contains("data-zv"));
    QVERIFY(!saved.contains("<span"));

    QVERIFY(doc->setDesignMode(text("Off")));
    QCOMPARE(markers(), QList<QRect>({QRect(), QRect()}));
    QCOMPARE(evaluate(text("document.querySelectorAll('span').length")).toInt(), 0);
    QVERIFY(doc->setDesignMode(text("On")));
    QCOMPARE(markers(), shown);

    // A source edit brings a document element of its own, and Undo the old one back.
    const QString edited = QString(before).replace(text("tres"), text("cuatro"));
    QVERIFY(doc->replaceDocumentElement(edited));
    QCOMPARE(doc->serialize().value().html, edited);
    QVERIFY(!doc->boundingRect(doc->getElementById(text("b")).value())->isEmpty());
    QCOMPARE(doc->stepHistory(false, 1).value(), 1);
    QCOMPARE(doc->serialize().value().html, before);
    QCOMPARE(markers(), shown);
    QCOMPARE(evaluate(text("document.querySelectorAll('span').length")).toInt(), 1);

    // Everything selected and deleted, and brought back.
    QVERIFY(doc->execCommand(text("SelectAll")));
    QTest::keyClick(inputWidget(m_page->view.get()), Qt::Key_Delete);
    QTRY_VERIFY(!doc->serialize().value().html.contains(text("hidden")));
    QCOMPARE(doc->stepHistory(false, 1).value(), 1);
    QCOMPARE(doc->serialize().value().html, before);
    QCOMPARE(markers(), shown);
    QCOMPARE(evaluate(text("document.querySelectorAll('span').length")).toInt(), 1);
}

QVariant TestEvents::evaluate(const QString &code) const
{
    QVariant result;
    bool done = false;
    m_page->view->page()->runJavaScript(code, QWebEngineScript::ApplicationWorld,
                                        [&](const QVariant &value) {
                                            result = value;
                                            done = true;
                                        });
    [&] { QTRY_VERIFY(done); }();
    return result;
}

void TestEvents::controlsDoNotWorkInDesign_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("under");
    QTest::addColumn<QString>("state"); // read in the page before and after
    const QString size = text(" style=\"width:90px;height:30px\"");
    const QString checked = text("document.getElementById('o').checked");
    const QString value = text("document.getElementById('o').value");
    QTest::newRow("check box") << text("<input id=\"o\" type=\"checkbox\"%1>").arg(size)
                               << text("o") << checked;
    QTest::newRow("radio") << text("<input id=\"o\" type=\"radio\" name=\"r\"%1>").arg(size)
                           << text("o") << checked;
    QTest::newRow("label of a check box")
        << text("<label id=\"in\" for=\"o\">etiqueta larga</label> "
                "<input id=\"o\" type=\"checkbox\">")
        << text("in") << checked;
    QTest::newRow("file field") << text("<input id=\"o\" type=\"file\"%1>").arg(size) << text("o")
                                << value;
    QTest::newRow("submit") << text("<input id=\"o\" type=\"submit\"%1>").arg(size) << text("o")
                            << value;
    QTest::newRow("drop-down")
        << text("<select id=\"o\"%1><option>a</option><option>b</option></select>").arg(size)
        << text("o") << value;
    QTest::newRow("list box")
        << text("<select id=\"o\" size=\"3\" style=\"width:90px\"><option>a</option>"
                "<option id=\"in\">b</option><option>c</option></select>")
        << text("in") << value;
    QTest::newRow("colour") << text("<input id=\"o\" type=\"color\"%1>").arg(size) << text("o")
                            << value;
    QTest::newRow("date") << text("<input id=\"o\" type=\"date\"%1>").arg(size) << text("o")
                          << value;
    QTest::newRow("details")
        << text("<details id=\"o\"><summary id=\"in\">m&aacute;s</summary>texto</details>")
        << text("in") << text("document.getElementById('o').open");
}

// A click in the design view worked the control: it opened the page's file chooser, ticked
// boxes, dropped lists down and sent the form.
void TestEvents::controlsDoNotWorkInDesign()
{
    QFETCH(QString, body);
    QFETCH(QString, under);
    QFETCH(QString, state);
    loadBody(body);
    const QUrl url = m_page->view->url();
    const QString markup = m_page->bodyHtml();
    const QVariant before = evaluate(state);
    const int windows = QApplication::topLevelWidgets().size();
    bool dialogShown = false;
    QObject watch;
    whenModal(&watch, [&](QWidget *dialog) {
        dialogShown = true;
        dialog->close();
    });
    QSignalSpy selected(m_page->doc(), &Document::controlSelect);
    QSignalSpy selectionChanged(m_page->doc(), &Document::selectionChange);
    const QByteArray id = under.toLatin1();
    click(id.constData());
    // The click has reached the page; then what it might still set off has its time.
    QTRY_VERIFY(selected.count() + selectionChanged.count() > 0);
    PageFixture::settle(400);
    QCOMPARE(evaluate(state), before);
    QVERIFY(!dialogShown);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(m_page->bodyHtml(), markup);
    QCOMPARE(m_page->view->url(), url);
    QCOMPARE(m_page->view->readyState(), int(BrowserView::Complete));
}

// What is inside a disabled fieldset is text of the page as elsewhere, but for its controls.
void TestEvents::disabledFieldsetKeepsItsText()
{
    loadBody(text("<fieldset id=\"set\" disabled><p id=\"para\">un texto bastante largo</p>"
                  "<button id=\"o\">B</button></fieldset>"));
    click("o");
    QTRY_COMPARE(m_page->doc()->controlSelection().value(), element("o"));
    click("para");
    QTRY_VERIFY(m_page->doc()->controlSelection().value().isNull());
    QTest::keyClicks(inputWidget(m_page->view.get()), text("zq"));
    QTRY_VERIFY(m_page->bodyHtml().contains(text("zq")));
    QCOMPARE(
        m_page->doc()->memberText(element("para"), text("innerText")).value().count(text("zq")), 1);
}

void TestEvents::openSpellingPage(bool checking)
{
    m_page =
        std::make_unique<PageFixture>(text(SpellingPage), true, BrowserView::Spelling::Checkable);
    // The build made the dictionaries, and the tests are told where they are.
    QCOMPARE(m_page->view->spellingLanguage(), text("es-ES"));
    QVERIFY(m_page->view->setSpellChecking(checking));
    QCOMPARE(m_page->view->spellChecking(), checking);
    QTRY_VERIFY(inputWidget(m_page->view.get())->isVisible());
    PageFixture::settle(300);
}

void TestEvents::typeAfterHola(const QString &words)
{
    QVERIFY(m_page->doc()->placeCaret(element("typed")));
    QTest::keyClicks(inputWidget(m_page->view.get()), words);
    QTRY_VERIFY(m_page->bodyHtml().contains(QStringLiteral("Hola") + words));
}

QPair<QString, QStringList> TestEvents::spellingAt(const QPoint &at)
{
    QSignalSpy menus(m_page->doc(), &Document::contextMenu);
    QTest::mouseClick(inputWidget(m_page->view.get()), Qt::RightButton, {}, at);
    if (!menus.wait(10000))
        return {text("<no menu>"), {}};
    return {menus.first().at(2).toString(), menus.first().at(3).toStringList()};
}

QPair<QString, QStringList> TestEvents::spellingAt(const QString &word)
{
    const QPoint at = wordCentre(m_page->view.get(), word);
    return at.isNull() ? qMakePair(text("<not shown>"), QStringList()) : spellingAt(at);
}

// "caza casa cassa" typed: only "cassa" is misspelt, with "casa" among its corrections.
// The words around it, a word right-clicked while the misspelt one stays selected, and the
// value a text field shows are none.
void TestEvents::typingUnderlinesOnlyMisspeltWords()
{
    openSpellingPage(true);
    typeAfterHola(text(" caza casa cassa"));
    QTRY_COMPARE_WITH_TIMEOUT(spellingAt(text("cassa")).first, text("cassa"), 10000);
    const QStringList suggestions = spellingAt(text("cassa")).second;
    QVERIFY2(suggestions.contains(text("casa")), qPrintable(suggestions.join(text(", "))));
    for (const char *word : {"Hola", "caza", "casa"})
        QCOMPARE(spellingAt(text(word)).first, QString());
    const QPoint cassa = wordCentre(m_page->view.get(), text("cassa"));
    QCOMPARE(spellingAt(cassa).first, text("cassa"));
    QCOMPARE(spellingAt(cassa + QPoint(300, 0)).first, QString());
    const Result<QRect> field = m_page->doc()->boundingRect(element("field"));
    QVERIFY(field);
    QCOMPARE(spellingAt(QPoint(field->left() + 12, field->center().y())).first, QString());
}

void TestEvents::checkingOffUnderlinesNothing()
{
    openSpellingPage(false);
    typeAfterHola(text(" caza casa cassa"));
    PageFixture::settle(500);
    QCOMPARE(spellingAt(text("cassa")).first, QString());
    // Switched on, the same page shows it once the user goes on (here: the caret moves).
    QVERIFY(m_page->view->setSpellChecking(true));
    PageFixture::settle(300);
    QTest::keyClick(inputWidget(m_page->view.get()), Qt::Key_End);
    QTRY_COMPARE_WITH_TIMEOUT(spellingAt(text("cassa")).first, text("cassa"), 10000);
}

void TestEvents::correctionIsOneUndoableStep()
{
    openSpellingPage(true);
    typeAfterHola(text(" caza casa cassa"));
    QTRY_COMPARE_WITH_TIMEOUT(spellingAt(text("cassa")).first, text("cassa"), 10000);
    Document *doc = m_page->doc();
    QVERIFY(doc->setModified(false));
    QVERIFY(doc->replaceMisspelledWord(text("casa")));
    const auto typed = [this] { return m_page->bodyHtml().section(text("</p>"), 0, 0); };
    QTRY_COMPARE(typed(), text("<p id=\"typed\">Hola caza casa casa"));
    QCOMPARE(doc->isModified().value(), true);
    QVERIFY(doc->execCommand(text("Undo")));
    QCOMPARE(typed(), text("<p id=\"typed\">Hola caza casa cassa"));
    QVERIFY(doc->execCommand(text("Redo")));
    QCOMPARE(typed(), text("<p id=\"typed\">Hola caza casa casa"));
}

// The engine's marks live outside the page: the saved file is the same, byte for byte,
// whether the page was checked or not.
void TestEvents::savedPageIsTheSameWithCheckingOnAndOff()
{
    openSpellingPage(true);
    typeAfterHola(text(" caza casa cassa"));
    QTRY_COMPARE_WITH_TIMEOUT(spellingAt(text("cassa")).first, text("cassa"), 10000);
    BrowserView *view = m_page->view.get();
    const QString checked = m_page->path(text("checked.html"));
    const QString unchecked = m_page->path(text("unchecked.html"));
    view->setFileChooser([&](QWidget *, const QString &) { return checked; });
    QCOMPARE(view->execWB(BrowserView::SaveAsCommand), BrowserView::Ok);
    QVERIFY(view->setSpellChecking(false));
    PageFixture::settle(300);
    view->setFileChooser([&](QWidget *, const QString &) { return unchecked; });
    QCOMPARE(view->execWB(BrowserView::SaveAsCommand), BrowserView::Ok);
    const QByteArray saved = readAll(checked);
    QVERIFY(saved.contains("caza casa cassa"));
    QVERIFY(!saved.contains("spellcheck"));
    QCOMPARE(saved, readAll(unchecked));
}

ZARVELA_ENGINE_TEST_MAIN(TestEvents)
#include "tst_events.moc"
