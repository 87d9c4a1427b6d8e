/*
 * Sends drag events to the main window, its page, its source view and a text field, and checks
 * what becomes of the dropped data. init() opens a small page in a fresh folder, and dropOn()
 * plays the enter and the drop and says whether both were accepted. The tests then look at the
 * body's HTML, the path of the open page, the field texts and the questions recorded by the
 * scripted prompts. Opening a page and inserting a picture finish some time after the drop, so
 * those results are polled for, while an expected absence is checked after a fixed wait.
 */
#include "mainwindow/pagedrops.h"

#include "controls/buttonframes.h"
#include "controls/sourceeditor.h"
#include "controls/textfield.h"
#include "engine/enginetest.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "scriptedprompts.h"
#include "windowfixture.h"

#include <QImage>
#include <QLineEdit>
#include <QMimeData>

using namespace zarvela;
using namespace zarvela::test;

// Files dropped on the main window and on its design page.
class TestPageDrops : public QObject, WindowFixture<ScriptedPrompts>
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first init(), and a failure here skips the test functions.
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();
    void pictureAddress_data();
    void pictureAddress();
    void droppedPictureGoesWhereItFalls();
    void droppedPageOpensAfterTheQuestion_data();
    void droppedPageOpensAfterTheQuestion();
    void otherFilesAreRefused();
    void fileDroppedOnAFieldIsNoText_data();
    void fileDroppedOnAFieldIsNoText();
    void textDroppedOnAFieldStaysText();

private:
    bool dropOn(QWidget *target, const QString &path, const QPoint &position);
    bool dropOn(QWidget *target, const QMimeData &data, const QPoint &position);
    /// The widget named `name` in the window: "font name" the font name field's text box,
    /// "source" the source editor's text area.
    QWidget *widgetNamed(const QString &name) const;
    QString writeFile(const QString &name, const QByteArray &content) const;
    QString bodyHtml() const;

    // Path of the page init() opened. Tests that expect a drop to open nothing compare the
    // window's path with it.
    QString m_page;
};

void TestPageDrops::init()
{
    freshFolder();
    // With no margins and fixed heights, the second paragraph covers the strip from y 40 to 80 of
    // the page, so a drop can be aimed at it whatever the font.
    m_page =
        openPage(QStringLiteral("pagina.html"),
                 "<html><body style=\"margin:0\"><p id=\"a\" style=\"margin:0;height:40px\">"
                 "Arriba</p><p id=\"b\" style=\"margin:0;height:40px\">Abajo</p></body></html>");
}

void TestPageDrops::cleanup()
{
    dropWindow();
}

QString TestPageDrops::bodyHtml() const
{
    return doc()->memberText(doc()->body().value(), QStringLiteral("innerHTML")).value();
}

bool TestPageDrops::dropOn(QWidget *target, const QString &path, const QPoint &position)
{
    // As file managers give it: the file, and its address as text.
    QMimeData data;
    // The overload below only points at this object, so it has to live until both events have been
    // handled.
    data.setUrls({QUrl::fromLocalFile(path)});
    // A text field left to itself would insert this text, which is what
    // fileDroppedOnAFieldIsNoText() guards against.
    data.setText(QUrl::fromLocalFile(path).toString());
    return dropOn(target, data, position);
}

// The position is in the target's own coordinates. The result is true only if the target side
// accepts the enter and then the drop. A refused enter ends the attempt with no drop sent, as in a
// real drag.
bool TestPageDrops::dropOn(QWidget *target, const QMimeData &data, const QPoint &position)
{
    QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent() returns after the event has been handled, so the answer can be read from the
    // event at once, with no drag loop running.
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(position), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

void TestPageDrops::pictureAddress_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("address");
    // The expected address is relative to the folder of the page, so a picture in the same folder
    // needs its bare name.
    QTest::newRow("beside") << QStringLiteral("/w/sitio/foto.png")
                            << QStringLiteral("/w/sitio/a.html") << QStringLiteral("foto.png");
    QTest::newRow("below") << QStringLiteral("/w/sitio/img/foto.png")
                           << QStringLiteral("/w/sitio/a.html") << QStringLiteral("img/foto.png");
    // From /w/sitio the picture lies one folder up, hence the leading "../".
    QTest::newRow("above") << QStringLiteral("/w/foto.png") << QStringLiteral("/w/sitio/a.html")
                           << QStringLiteral("../foto.png");
    // The space becomes %20, "#" becomes %23 and "%" becomes %25. Left as it is, "#" would start a
    // fragment and cut the file name short, and "%" would be read as the start of an escape.
    QTest::newRow("odd name") << QStringLiteral("/w/mi foto#1 100%.png")
                              << QStringLiteral("/w/a.html")
                              << QStringLiteral("mi%20foto%231%20100%25.png");
    // A bare quote would end the src attribute it is written into.
    QTest::newRow("quotes and <") << QStringLiteral("/w/a\"<b>.png") << QStringLiteral("/w/a.html")
                                  << QStringLiteral("a%22%3Cb%3E.png");
    // Unescaped, "a:b.png" is an address of the scheme "a", and the page shows no picture.
    QTest::newRow("a colon") << QStringLiteral("/w/a:b.png") << QStringLiteral("/w/a.html")
                             << QStringLiteral("a%3Ab.png");
    // Without a page there is no folder to be relative to, so the full file address is expected.
    QTest::newRow("page without a file") << QStringLiteral("/w/foto.png") << QStringLiteral("")
                                         << QStringLiteral("file:///w/foto.png");
}

// The test creates none of the /w/ paths, so the address has to come from the two strings alone.
void TestPageDrops::pictureAddress()
{
    QFETCH(QString, picture);
    QFETCH(QString, page);
    QFETCH(QString, address);
    QCOMPARE(PageDrops::pictureAddress(picture, page), address);
}

void TestPageDrops::droppedPictureGoesWhereItFalls()
{
    // The subfolder makes the expected src differ from a bare name, and it must exist before the
    // save below, since QImage::save() makes no folders.
    QDir(m_folder->path()).mkdir(QStringLiteral("img"));
    const QString picture = m_folder->filePath(QStringLiteral("img/punto.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    // Read before the drop, as the state that Undo must bring back.
    const QString before = bodyHtml();
    const QRect lower =
        doc()->boundingRect(doc()->getElementById(QStringLiteral("b")).value()).value();
    // Two pixels inside the right edge and halfway down the second paragraph. The block is wider
    // than its word, so this point lies past the text and the picture belongs after "Abajo".
    const QPoint atEnd(lower.right() - 2, lower.center().y());
    QWidget *target = inputWidget(m_window->view(0));
    // The point was worked out in the view's coordinates, but the events go to its input widget,
    // so it is mapped first.
    QVERIFY(dropOn(target, picture, target->mapFrom(m_window->view(0), atEnd)));
    QTRY_VERIFY_WITH_TIMEOUT(bodyHtml().contains(QStringLiteral("<img")), 10000);
    const QString after = bodyHtml();
    QVERIFY2(after.contains(QStringLiteral("Abajo<img src=\"img/punto.png\">")), qPrintable(after));
    QVERIFY(doc()->isModified().value());

    // A single Undo has to take the whole insertion back.
    QVERIFY(doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(bodyHtml(), before);
}

void TestPageDrops::droppedPageOpensAfterTheQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    // Discard gives up the typed change, so the dropped page may replace the current one.
    QTest::newRow("no: opens") << int(UserPrompts::Discard) << true;
    QTest::newRow("cancel: stays") << int(UserPrompts::Cancel) << false;
}

void TestPageDrops::droppedPageOpensAfterTheQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    const QString other = m_folder->filePath(QStringLiteral("otra.htm"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Otra</p></body></html>");
    // Closing writes out the buffered bytes, so the page is complete on disk before it is dropped.
    file.close();
    // The caret has to be in the body for the typed "x" to change the page. Without an unsaved
    // change there is no question to answer.
    QVERIFY(doc()->placeCaret(doc()->body().value()));
    QTest::keyClicks(inputWidget(m_window->view(0)), QStringLiteral("x"));
    QTRY_VERIFY(doc()->isModified().value());
    // Set before the drop, because the scripted prompt gives this answer when the question comes.
    m_prompts->saveAnswer = UserPrompts::SaveAnswer(answer);

    // Dropped on the window, outside the page.
    QVERIFY(dropOn(m_window.get(), other, QPoint(5, 5)));
    // Comparing the whole list also fails if the question is put twice.
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts->asked, QStringList{QStringLiteral("save")}, 5000);
    if (opens) {
        QTRY_COMPARE_WITH_TIMEOUT(m_window->view(0)->filePath(), other, 20000);
    } else {
        // A page that does not open gives no sign to poll for, so one that opened by mistake gets
        // a moment to show itself.
        QTest::qWait(200);
        QCOMPARE(m_window->view(0)->filePath(), m_page);
    }
}

void TestPageDrops::otherFilesAreRefused()
{
    const QString text = m_folder->filePath(QStringLiteral("notas.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("hola");
    file.close();
    const QString before = bodyHtml();
    // dropOn() gives false whether the enter or the drop is refused, and either will do here.
    QVERIFY(!dropOn(inputWidget(m_window->view(0)), text, QPoint(10, 10)));
    QVERIFY(!dropOn(m_window.get(), text, QPoint(5, 5)));
    // A picture needs the page: dropped beside it, it is refused.
    QVERIFY(!dropOn(m_window.get(), m_folder->filePath(QStringLiteral("a.png")), QPoint(5, 5)));
    QTest::qWait(200);
    QCOMPARE(bodyHtml(), before);
    QCOMPARE(m_window->view(0)->filePath(), m_page);
}

// Any name but "source" leads to the font name field. The result is null if the window has no such
// field.
QWidget *TestPageDrops::widgetNamed(const QString &name) const
{
    if (name == QLatin1String("source"))
        return m_window->sourceEditor()->viewport();
    auto *field = m_window->findChild<TextField *>(QStringLiteral("ComboText"));
    return field ? field->textBox() : nullptr;
}

// Gives an empty path if the file cannot be opened or takes fewer bytes than given. The QFile
// closes on return, so the content is on disk by the time the caller has the path.
QString TestPageDrops::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = m_folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// A file dropped on a text field of the window went in as its address ("Fuentefile:///…"):
// a page opens from there as from anywhere on the window, any other file is refused, and the
// field keeps its text.
void TestPageDrops::fileDroppedOnAFieldIsNoText_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::newRow("page on the font name") << "font name"
                                           << "otra.html" << true;
    QTest::newRow("text file on the font name") << "font name"
                                                << "notas.txt" << false;
    QTest::newRow("picture on the font name") << "font name"
                                              << "foto.png" << false;
    QTest::newRow("page on the source view") << "source"
                                             << "otra.html" << true;
    QTest::newRow("text file on the source view") << "source"
                                                  << "notas.txt" << false;
}

void TestPageDrops::fileDroppedOnAFieldIsNoText()
{
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFETCH(bool, opens);
    // The same HTML goes into each file, even notas.txt and foto.png, so the different outcomes
    // can come only from the file's name.
    const QString path = writeFile(file, "<html><body><p>Otra</p></body></html>");
    QVERIFY(!path.isEmpty());
    // The source view has to be the chosen one for its text area to pass the visibility check
    // below.
    if (target == QLatin1String("source"))
        m_window->selectView(1);
    QWidget *widget = widgetNamed(target);
    QVERIFY(widget && widget->isVisible());
    auto *field = m_window->findChild<TextField *>(QStringLiteral("ComboText"));
    const QString fieldText = field->text();
    const QString sourceText = m_window->sourceEditor()->text();

    QCOMPARE(dropOn(widget, path, widget->rect().center()), opens);
    if (opens)
        QTRY_COMPARE_WITH_TIMEOUT(m_window->view(0)->filePath(), path, 20000);
    else
        QTest::qWait(200);
    QCOMPARE(field->text(), fieldText);
    // The source text is compared only where no page opened, since an opened page brings its own
    // source.
    if (!opens) {
        QCOMPARE(m_window->view(0)->filePath(), m_page);
        QCOMPARE(m_window->sourceEditor()->text(), sourceText);
    }
    QVERIFY(m_prompts->asked.isEmpty()); // nothing unsaved to ask about
}

// Text that is no file still goes into the field it is dropped on.
void TestPageDrops::textDroppedOnAFieldStaysText()
{
    QWidget *box = widgetNamed(QStringLiteral("font name"));
    auto *field = m_window->findChild<TextField *>(QStringLiteral("ComboText"));
    // Emptied first, so that the comparison below sees the dropped text alone and not text joined
    // to an earlier font name.
    field->setText(QString());
    // This data carries text and no file address, which is why it is built here and not by the
    // overload that takes a path.
    QMimeData data;
    data.setText(QStringLiteral("Arial"));
    QVERIFY(dropOn(box, data, box->rect().center()));
    QCOMPARE(field->text(), QStringLiteral("Arial"));
    QCOMPARE(m_window->view(0)->filePath(), m_page);
}

ZARVELA_ENGINE_TEST_MAIN(TestPageDrops)
#include "tst_pagedrops.moc"
