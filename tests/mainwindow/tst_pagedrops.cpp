/*
 * Simulates file drops on the main window and on its page, and checks what is accepted and what
 * follows. A picture dropped on the page becomes an image at the drop point, a dropped page
 * replaces the open one after the save question, and a text file is refused. dropOn() sends the
 * drag events directly and reports acceptance, while the effects are awaited separately because
 * they come later. Each case starts from a two-paragraph page saved in a new folder, so picture
 * addresses can be relative to it.
 */
#include "mainwindow/pagedrops.h"

#include "controls/buttonframes.h"
#include "engine/enginetest.h"
#include "habitprompts.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"

#include <QImage>
#include <QMimeData>

using namespace zarvela;
using namespace zarvela::test;

// Files dropped on the main window and on its design page.
class TestPageDrops : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(ButtonFrames::load()); }
    void init();
    void cleanup();
    void pictureAddress_data();
    void pictureAddress();
    void droppedPictureGoesWhereItFalls();
    void droppedPageOpensAfterTheQuestion_data();
    void droppedPageOpensAfterTheQuestion();
    void otherFilesAreRefused();

private:
    bool dropOn(QWidget *target, const QString &path, const QPoint &position);
    Document *doc() const { return m_window->view(0)->document(); }
    QString bodyHtml() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    HabitPrompts m_prompts;
    std::unique_ptr<MainWindow> m_window;
    QString m_page;
};

void TestPageDrops::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // Assigning a new value clears the recorded questions and the chosen answer of the previous
    // case, while the object whose address the window receives stays in place.
    m_prompts = HabitPrompts();
    m_page = m_folder->filePath(QStringLiteral("pagina.html"));
    QFile page(m_page);
    QVERIFY(page.open(QIODevice::WriteOnly));
    // Without margins and with fixed heights the layout is known: "a" takes the first 40 pixels
    // and "b" the next 40, so a drop on "b" cannot land in "a".
    page.write("<html><body style=\"margin:0\"><p id=\"a\" style=\"margin:0;height:40px\">"
               "Arriba</p><p id=\"b\" style=\"margin:0;height:40px\">Abajo</p></body></html>");
    page.close();
    m_window = std::make_unique<MainWindow>(AppPaths(m_folder->path()), &m_prompts);
    m_window->load(m_page);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->view(0)->readyState(), int(BrowserView::Complete), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(doc()->designMode(), QStringLiteral("On"), 20000);
}

void TestPageDrops::cleanup()
{
    // The window goes first, as its page lies in the folder that is deleted next.
    m_window.reset();
    m_folder.reset();
}

QString TestPageDrops::bodyHtml() const
{
    return doc()->memberText(doc()->body().value(), QStringLiteral("innerHTML")).value();
}

// Sends a drag enter and, if that is accepted, a drop at the same position; true means both were
// accepted. sendEvent() delivers synchronously, so the mime data on the stack outlives both
// events.
bool TestPageDrops::dropOn(QWidget *target, const QString &path, const QPoint &position)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A widget that refuses the enter event gets no drop in a real drag either.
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
    QTest::newRow("beside") << QStringLiteral("/w/sitio/foto.png")
                            << QStringLiteral("/w/sitio/a.html")
                            << QStringLiteral("foto.png");
    QTest::newRow("below") << QStringLiteral("/w/sitio/img/foto.png")
                           << QStringLiteral("/w/sitio/a.html")
                           << QStringLiteral("img/foto.png");
    // The address is relative to the page's folder: from /w/sitio, the picture in /w is one level
    // up.
    QTest::newRow("above") << QStringLiteral("/w/foto.png")
                           << QStringLiteral("/w/sitio/a.html")
                           << QStringLiteral("../foto.png");
    // A bare # would start a fragment and a bare % an escape, so they become %23 and %25, and the
    // space becomes %20.
    QTest::newRow("odd name") << QStringLiteral("/w/mi foto#1 100%.png")
                              << QStringLiteral("/w/a.html")
                              << QStringLiteral("mi%20foto%231%20100%25.png");
    // A raw quote would end the src attribute, so the quote and both angle brackets are
    // percent-encoded.
    QTest::newRow("quotes and <") << QStringLiteral("/w/a\"<b>.png")
                                  << QStringLiteral("/w/a.html")
                                  << QStringLiteral("a%22%3Cb%3E.png");
    // With no page path there is no folder to be relative to, so the full file URL is expected.
    QTest::newRow("page without a file") << QStringLiteral("/w/foto.png")
                                         << QStringLiteral("")
                                         << QStringLiteral("file:///w/foto.png");
}

void TestPageDrops::pictureAddress()
{
    QFETCH(QString, picture);
    QFETCH(QString, page);
    QFETCH(QString, address);
    QCOMPARE(PageDrops::pictureAddress(picture, page), address);
}

void TestPageDrops::droppedPictureGoesWhereItFalls()
{
    QDir(m_folder->path()).mkdir(QStringLiteral("img"));
    const QString picture = m_folder->filePath(QStringLiteral("img/punto.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    const QString before = bodyHtml();
    const QRect lower =
        doc()->boundingRect(doc()->getElementById(QStringLiteral("b")).value()).value();
    // The paragraph is as wide as the body, so two pixels inside its right edge lies beyond the
    // word "Abajo", and the image has to land after the text.
    const QPoint atEnd(lower.right() - 2, lower.center().y());
    QWidget *target = inputWidget(m_window->view(0));
    // The paragraph's box is in the view's coordinates, while the event goes to the input widget
    // inside it.
    QVERIFY(dropOn(target, picture, target->mapFrom(m_window->view(0), atEnd)));
    // Acceptance says only that the drop was taken; the image may appear in the document later.
    QTRY_VERIFY_WITH_TIMEOUT(bodyHtml().contains(QStringLiteral("<img")), 10000);
    const QString after = bodyHtml();
    QVERIFY2(after.contains(QStringLiteral("Abajo<img src=\"img/punto.png\">")), qPrintable(after));
    QVERIFY(doc()->isModified().value());

    // The insertion has to be one undo step.
    QVERIFY(doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(bodyHtml(), before);
}

void TestPageDrops::droppedPageOpensAfterTheQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    // Discard lets the new page open without saving the old one; Cancel has to keep the old one.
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
    file.close();
    QVERIFY(doc()->placeCaret(doc()->body().value()));
    // Typing makes the page modified, which is the condition for the save question to be asked.
    QTest::keyClicks(inputWidget(m_window->view(0)), QStringLiteral("x"));
    QTRY_VERIFY(doc()->isModified().value());
    m_prompts.saveAnswer = UserPrompts::SaveAnswer(answer);

    // Dropped on the window, outside the page.
    QVERIFY(dropOn(m_window.get(), other, QPoint(5, 5)));
    // Also proves that the question comes exactly once, and comes before the page is replaced.
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.asked, QStringList{QStringLiteral("save")}, 5000);
    if (opens) {
        QTRY_COMPARE_WITH_TIMEOUT(m_window->view(0)->filePath(), other, 20000);
    } else {
        // When nothing should happen there is no change to wait for, so a short pause gives a
        // wrongly started load time to show.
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
    QVERIFY(!dropOn(inputWidget(m_window->view(0)), text, QPoint(10, 10)));
    QVERIFY(!dropOn(m_window.get(), text, QPoint(5, 5)));
    // A picture needs the page: dropped beside it, it is refused.
    QVERIFY(!dropOn(m_window.get(), m_folder->filePath(QStringLiteral("a.png")), QPoint(5, 5)));
    // Leaves time for a delayed effect before the page and its path are compared.
    QTest::qWait(200);
    QCOMPARE(bodyHtml(), before);
    QCOMPARE(m_window->view(0)->filePath(), m_page);
}

ZARVELA_ENGINE_TEST_MAIN(TestPageDrops)
#include "tst_pagedrops.moc"
