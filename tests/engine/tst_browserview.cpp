#include "enginetest.h"
#include "testfiles.h"

#include "engine/commandkeys.h"
#include "engine/enginepage.h"
#include "engine/engineprocess.h"
#include "loopbackserver.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <csignal>
#include <memory>
#include <optional>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Hidden entries are listed too and the order is fixed, so comparing a listing from before a save
// with one from after it also reveals a temporary file left behind.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A failing QVERIFY2 returns from this helper alone: the case is marked as failed, but its caller
// carries on with the next line.
void setBodyHtml(Document *doc, const QString &html)
{
    const Result<Element> body = doc->body();
    QVERIFY2(body, qPrintable(body.error()));
    const Status set = doc->setMember(*body, QStringLiteral("innerHTML"), html);
    QVERIFY2(set, qPrintable(set.error()));
}

// Gives an empty string when the body can't be reached, so a failed read shows up in the caller as
// a text that doesn't match, except where empty text is what the caller expects.
QString bodyText(Document *doc)
{
    const Result<Element> body = doc->body();
    return body ? doc->memberText(*body, QStringLiteral("innerText")).value() : QString();
}

// A save-as chooser that answers `answer` and remembers what it was offered.
struct Chooser
{
    // An empty answer, the default, stands for a user who cancels.
    explicit Chooser(const QString &answer = {})
        : answer(answer)
    {
    }

    QString answer;
    int calls = 0;
    QString suggestion;

    // The returned function keeps a pointer to this object, so the Chooser has to stay in place
    // for as long as a command may still call it.
    BrowserView::FileChooser function()
    {
        return [this](QWidget *, const QString &offered) {
            ++calls;
            suggestion = offered;
            return answer;
        };
    }
};

// Serves one page on the loopback interface: its first part at once, the rest when told.
class SlowPageServer : public QObject
{
public:
    SlowPageServer(QByteArray head, QByteArray rest)
        : m_head(std::move(head))
        , m_rest(std::move(rest))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

    bool start() { return m_server.listen(QHostAddress::LocalHost); }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/lenta.html").arg(m_server.serverPort());
    }
    /// Ends the connection with the rest unsent, as a server that stops mid-page.
    void cut()
    {
        // The flag is kept besides acting on the socket, so that a cut() or finish() called before
        // the request has arrived takes effect from answer().
        m_cut = true;
        // abort() drops the connection at once, short of the announced length, while the
        // disconnectFromHost() in finish() first sends what is still queued.
        if (m_socket)
            m_socket->abort();
    }
    void finish()
    {
        m_finished = true;
        if (m_socket) {
            m_socket->write(m_rest);
            m_socket->disconnectFromHost();
        }
    }

private:
    void answer(QTcpSocket *socket)
    {
        // A request for another path is hung up on without a reply and never becomes m_socket, so
        // it can't take the place of the page's own connection.
        if (!socket->readAll().contains("GET /lenta.html"))
            return socket->disconnectFromHost();
        // The length covers both parts although only the first is sent: with a head of 60 bytes
        // and a rest of 40 the header announces 100, so the browser keeps the load open for the
        // missing 40.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                      "Content-Length: " +
                      QByteArray::number(m_head.size() + m_rest.size()) +
                      "\r\nConnection: close\r\n\r\n" + m_head);
        m_socket = socket;
        if (m_cut)
            cut();
        else if (m_finished)
            finish();
    }

    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_rest;
    // The server owns its sockets and may delete them, so the pointer is a guarded one: cut() and
    // finish() then find null instead of a dangling address.
    QPointer<QTcpSocket> m_socket;
    bool m_finished = false;
    bool m_cut = false;
};

// Plain ASCII with a doctype and no charset declaration; the save cases count on the saver adding
// the declaration.
const char *const SimplePage =
    "<!DOCTYPE html><html><head><title>Sencilla</title></head><body><p>Hola</p></body></html>";

} // namespace

class TestBrowserView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void handlersMayAskThePageAtOnce();
    void noDocumentBeforeFirstNavigation();
    void navigation_data();
    void navigation();
    void zoom_data();
    void zoom();
    void zoomOutOfRangeKeepsLevel_data();
    void zoomOutOfRangeKeepsLevel();
    void saveAsCancelled();
    void saveAsThenSave();
    void impossibleSave_data();
    void impossibleSave();
    void interruptedSaveKeepsFile_data();
    void interruptedSaveKeepsFile();
    void savedPageKeepsItsEncoding_data();
    void savedPageKeepsItsEncoding();
    void savedPageReadsBackTheSame_data();
    void savedPageReadsBackTheSame();
    void pageFromEmptyFileIsSavedAsUtf8_data();
    void pageFromEmptyFileIsSavedAsUtf8();
    void printToPdf();
    void printWithoutPrinterFails();
    void pageScripts_data();
    void pageScripts();
    void saveWaitsForTheWholePage();
    void designViewStaysOnItsPage_data();
    void designViewStaysOnItsPage();
    void pageDialogsNeverBlock();
    void scriptPageReadsNoOtherFile();
    void pageShowsItsWebPictures_data();
    void pageShowsItsWebPictures();
    void pictureWithoutEndKeepsNothingWaiting_data();
    void pictureWithoutEndKeepsNothingWaiting();
    void nextPageIsTheOneMadeReady_data();
    void nextPageIsTheOneMadeReady();
    void endOfThePageBeforeIsNotTheNextOnes();
    void pageAskedForRightAfterAnotherIsMadeReady_data();
    void pageAskedForRightAfterAnotherIsMadeReady();
    void pageScriptsStopWhenSwitchedOff();
    void stoppedEngineReloadsTheKeptCopyOnce();
    void stoppedEngineIsToldWhileThePageComesBack_data();
    void stoppedEngineIsToldWhileThePageComesBack();
    void pageAnswersThoughItsScriptWasNotRun();
    void engineFlags_data();
    void engineFlags();
    void pageOffersItsCollector();
    void earlierLoadDoesNotEndTheCurrentOne();
    void cutLoadLeavesNoDocument_data();
    void cutLoadLeavesNoDocument();
    void commandsAskOnlyThroughWhatTheyAreGiven_data();
    void commandsAskOnlyThroughWhatTheyAreGiven();
    void commandKeysGoToTheirCommands_data();
    void commandKeysGoToTheirCommands();
    void commandKeysAsTyped_data();
    void commandKeysAsTyped();
    void viewAfterAnEndedPageAnswers_data();
    void viewAfterAnEndedPageAnswers();
    // Last: a view made right after one whose page process was ended and reloaded has been
    // seen complete before its page could be asked anything (3 runs in 6).
    void copyKeptWithoutWaiting_data();
    void copyKeptWithoutWaiting();

private:
    // For the cases that use a view without a PageFixture. It lasts as long as the test object, so
    // files written by one row are still there for the next.
    QTemporaryDir m_dir;
};

void TestBrowserView::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestBrowserView::noDocumentBeforeFirstNavigation()
{
    BrowserView view(2);
    QStringList messages;
    view.setMessageHandler([&](QWidget *, const QString &message) { messages << message; });
    Chooser chooser{m_dir.filePath(QStringLiteral("nunca.html"))};
    view.setFileChooser(chooser.function());

    QCOMPARE(view.document(), nullptr);
    QCOMPARE(view.readyState(), int(BrowserView::Uninitialized));
    QCOMPARE(view.execWB(BrowserView::SaveAsCommand), quint32(BrowserView::Failed));
    QCOMPARE(view.execWB(BrowserView::SaveCommand), quint32(BrowserView::Failed));
    // One message for each failed command, and the chooser was not asked: the lack of a document
    // has to be noticed before the question of where to save.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(chooser.calls, 0);
    QVERIFY(!QFile::exists(chooser.answer));
}

void TestBrowserView::navigation_data()
{
    QTest::addColumn<QString>("address");  // "@" stands for the test folder
    QTest::addColumn<QString>("fileName"); // the page written there first; empty: none
    QTest::addColumn<bool>("fromFolder");  // run from the test folder
    QTest::addColumn<QString>("title");    // empty: not compared
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("isFile");

    QTest::newRow("file path") << text("@/archivo.html") << text("archivo.html") << false
                               << text("Archivo") << text("En disco") << true;
    // In an address # would begin a fragment and spaces would need escaping; a file path must be
    // taken literally, so the file with exactly this name has to open.
    QTest::newRow("file path with spaces, accents and #")
        << text("@/mi página #1.html") << text("mi página #1.html") << false << text("Archivo")
        << text("En disco") << true;
    // Resolved against the current folder, which is why this row runs from the test folder.
    // filePath() must still give the absolute path.
    QTest::newRow("relative file path") << text("relativa.html") << text("relativa.html") << true
                                        << text("Archivo") << text("En disco") << true;
    QTest::newRow("about:blank") << text("about:blank") << QString() << false << QString()
                                 << QString() << false;
    // What follows "about:" is itself the page's markup. No file lies behind it, so filePath() is
    // expected to be empty.
    QTest::newRow("about: with a whole page")
        << text("about:<html><head><title>Acerca</title></head>"
                "<body><p>Añadido €</p></body></html>")
        << QString() << false << text("Acerca") << text("Añadido €") << false;
}

void TestBrowserView::navigation()
{
    QFETCH(QString, address);
    QFETCH(QString, fileName);
    QFETCH(bool, fromFolder);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(bool, isFile);

    // The folder's name is known only at run time, so the rows write "@" for it: "@/archivo.html"
    // becomes a full path, and a row without "@" passes through unchanged.
    address.replace(QLatin1Char('@'), m_dir.path());
    if (!fileName.isEmpty())
        writeFile(m_dir.filePath(fileName), "<html><head><title>Archivo</title></head>"
                                            "<body><p>En disco</p></body></html>");
    const QString previousDir = QDir::currentPath();
    if (fromFolder)
        QVERIFY(QDir::setCurrent(m_dir.path()));
    // Runs on the early returns of the checks below as well; without it a failed row would leave
    // the later ones running from the test folder.
    const auto restoreDir = qScopeGuard([&] { QDir::setCurrent(previousDir); });

    BrowserView view(2);
    view.setPageScriptsAllowed(false);
    view.resize(400, 300);
    view.show();
    QSignalSpy complete(&view, &BrowserView::documentComplete);
    QSignalSpy downloaded(&view, &BrowserView::downloadComplete);
    QSignalSpy titles(&view, &BrowserView::titleChange);

    view.navigate(address);
    // navigate() only starts the load. The state and the document are checked here before the test
    // waits, so both must be in place when the call returns.
    QCOMPARE(view.readyState(), int(BrowserView::Loading));
    QVERIFY(view.document());
    QVERIFY(complete.wait(20000));
    QCOMPARE(view.readyState(), int(BrowserView::Complete));
    QCOMPARE(complete.size(), 1);
    // The first argument of these signals is the number given to the constructor, which lets one
    // handler tell several views apart.
    QCOMPARE(complete.at(0).at(0).toInt(), 2);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(downloaded.at(0).at(0).toInt(), 2);
    QCOMPARE(view.filePath(), isFile ? m_dir.filePath(fileName) : QString());

    QCOMPARE(bodyText(view.document()), body);
    if (!title.isEmpty()) {
        // The title may be announced after the page is complete, so it is awaited. The last
        // announcement counts, since earlier ones may carry some other title.
        QTRY_VERIFY(!titles.isEmpty() && titles.last().at(1).toString() == title);
        QCOMPARE(view.document()->title().value(), title);
    }
    for (const QList<QVariant> &change : qAsConst(titles))
        QCOMPARE(change.at(0).toInt(), 2);
}

void TestBrowserView::zoom_data()
{
    // Level n stands for a factor of 0.5 + 0.25 × n, so level 3 gives 0.5 + 0.75 = 1.25.
    QTest::addColumn<int>("level");
    QTest::addColumn<qreal>("factor");
    QTest::newRow("50 %") << 0 << 0.5;
    QTest::newRow("75 %") << 1 << 0.75;
    QTest::newRow("100 %") << 2 << 1.0;
    QTest::newRow("125 %") << 3 << 1.25;
    QTest::newRow("150 %") << 4 << 1.5;
}

void TestBrowserView::zoom()
{
    QFETCH(int, level);
    QFETCH(qreal, factor);
    PageFixture page;
    // Start from a level other than the one asked for.
    QVERIFY(page.view->setZoomLevel(level == 2 ? 4 : 2));

    QVariant out;
    QCOMPARE(page.view->execWB(BrowserView::ZoomCommand, 0, level, &out), quint32(BrowserView::Ok));
    QCOMPARE(out.toInt(), level);
    QCOMPARE(page.view->zoomLevel(), level);
    QCOMPARE(page.view->zoomFactor(), factor);

    // Without a level the command only reads it.
    QVariant current;
    QCOMPARE(page.view->execWB(BrowserView::ZoomCommand, 0, QVariant(), &current),
             quint32(BrowserView::Ok));
    QCOMPARE(current.toInt(), level);
}

void TestBrowserView::zoomOutOfRangeKeepsLevel_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::newRow("below 0") << QVariant(-1);
    QTest::newRow("above 4") << QVariant(5);
    // toInt() turns this text into 0, which is a valid level; unless the conversion itself is
    // checked, the command would zoom to 50 % instead of failing.
    QTest::newRow("not a number") << QVariant(QStringLiteral("grande"));
}

void TestBrowserView::zoomOutOfRangeKeepsLevel()
{
    QFETCH(QVariant, input);
    PageFixture page;
    // A level set on purpose, so that a fall back to some other level shows as a change from 3 and
    // 1.25.
    QVERIFY(page.view->setZoomLevel(3));
    QVariant out;
    QCOMPARE(page.view->execWB(BrowserView::ZoomCommand, 0, input, &out),
             quint32(BrowserView::Failed));
    QVERIFY(!page.view->lastError().isEmpty());
    QCOMPARE(page.view->zoomLevel(), 3);
    QCOMPARE(page.view->zoomFactor(), 1.25);
    // A refused level is told through the result and lastError() alone; unlike a failed save, it
    // sends no message to the user.
    QVERIFY(page.messages.isEmpty());
}

void TestBrowserView::saveAsCancelled()
{
    PageFixture page(text(SimplePage));
    const QString original = page.view->filePath();
    // Taken before the command, because cancelling must leave the folder exactly as it was,
    // without an empty or temporary file.
    const QStringList before = entries(page.dir.path());
    Chooser chooser; // answers nothing
    page.view->setFileChooser(chooser.function());

    QCOMPARE(page.view->execWB(BrowserView::SaveAsCommand), quint32(BrowserView::Cancelled));
    // The number itself is pinned, so that renumbering the enum breaks this case even though the
    // comparison above would still hold.
    QCOMPARE(quint32(BrowserView::Cancelled), 0x80040100u);
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(chooser.suggestion, original);
    QCOMPARE(entries(page.dir.path()), before);
    QCOMPARE(page.view->filePath(), original);
    QVERIFY(page.messages.isEmpty());
}

void TestBrowserView::saveAsThenSave()
{
    PageFixture page(text(SimplePage));
    const QString original = page.view->filePath();
    const QByteArray originalBytes = readAll(original);
    Chooser chooser{page.path(QStringLiteral("copia.html"))};
    page.view->setFileChooser(chooser.function());
    // SimplePage declares no charset, so the saver has to add a declaration. The name expected in
    // it is read from the engine rather than written out here.
    const QString charset = page.doc()->property(QStringLiteral("characterSet")).value().toString();
    QVERIFY(!charset.isEmpty());

    QCOMPARE(page.view->execWB(BrowserView::SaveAsCommand), quint32(BrowserView::Ok));
    QCOMPARE(page.view->filePath(), chooser.answer);
    // Latin-1 maps every byte to one character, so decoding can't fail whatever was written, and
    // the markup looked for is plain ASCII.
    const QString saved = QString::fromLatin1(readAll(chooser.answer));
    // The saver puts the doctype on a line of its own, although the page's source had it on the
    // same line as the html tag.
    QVERIFY2(saved.startsWith(QStringLiteral("<!DOCTYPE html>\n<html>")), qPrintable(saved));
    QVERIFY2(saved.contains(
                 QStringLiteral("<head><meta charset=\"%1\"><title>Sencilla</title>").arg(charset)),
             qPrintable(saved));
    QVERIFY(saved.contains(QStringLiteral("<p>Hola</p>")));

    // Save now goes to the new file, without asking, and leaves the page's first file alone.
    setBodyHtml(page.doc(), QStringLiteral("<p>Segunda</p>"));
    QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    QCOMPARE(chooser.calls, 1);
    const QString second = QString::fromLatin1(readAll(chooser.answer));
    QVERIFY2(second.contains(QStringLiteral("<p>Segunda</p>")), qPrintable(second));
    // The second save must keep to the one declaration and not add another beside it.
    QCOMPARE(second.count(QStringLiteral("charset")), 1);
    QCOMPARE(readAll(original), originalBytes);
    QVERIFY(page.messages.isEmpty());
}

void TestBrowserView::impossibleSave_data()
{
    QTest::addColumn<QString>("target"); // relative to the page's folder
    QTest::newRow("under a regular file") << QStringLiteral("existente.html/copia.html");
    QTest::newRow("onto a folder") << QStringLiteral("carpeta");
    QTest::newRow("into a missing folder") << QStringLiteral("no-existe/copia.html");
}

void TestBrowserView::impossibleSave()
{
    QFETCH(QString, target);
    PageFixture page(text(SimplePage));
    const QString original = page.view->filePath();
    const QByteArray originalBytes = readAll(original);
    const QString existing = page.path(QStringLiteral("existente.html"));
    writeFile(existing, "<p>antes</p>");
    QVERIFY(QDir(page.dir.path()).mkdir(QStringLiteral("carpeta")));
    // Listed after existente.html and carpeta were made, so that after the failed save any
    // difference is the save's own doing.
    const QStringList before = entries(page.dir.path());
    Chooser chooser{page.path(target)};
    page.view->setFileChooser(chooser.function());

    QCOMPARE(page.view->execWB(BrowserView::SaveAsCommand), quint32(BrowserView::Failed));
    QCOMPARE(page.messages.size(), 1);
    // The prefix fits both "No se pudo" and "No se puede", so either wording passes.
    QVERIFY2(page.messages.first().startsWith(QStringLiteral("No se pu")),
             qPrintable(page.messages.first()));
    QVERIFY(page.messages.first().contains(QStringLiteral("no se ha modificado")));
    QCOMPARE(page.view->lastError(), page.messages.first());
    // The view stays tied to its old file, so the next plain save can't go to the target that
    // failed.
    QCOMPARE(page.view->filePath(), original);
    QCOMPARE(readAll(existing), QByteArrayLiteral("<p>antes</p>"));
    QCOMPARE(readAll(original), originalBytes);
    QCOMPARE(entries(page.dir.path()), before);
    // The listing of the page's folder doesn't look inside carpeta, so a file left in there needs
    // a check of its own.
    QVERIFY(entries(page.path(QStringLiteral("carpeta"))).isEmpty());
}

void TestBrowserView::interruptedSaveKeepsFile_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<int>("limit");
    // A small page is buffered and fails when committed; a large one fails while written.
    QTest::newRow("fails on commit") << 8 * 1024 << 4096;
    // 204800 characters against a limit of 65536 bytes: the limit is passed with more than two
    // thirds of the page still to write. The row above sets 8192 characters against 4096 bytes.
    QTest::newRow("fails while writing") << 200 * 1024 << 64 * 1024;
}

void TestBrowserView::interruptedSaveKeepsFile()
{
    QFETCH(int, bodySize);
    QFETCH(int, limit);
    PageFixture page(text(SimplePage));
    const QString original = page.view->filePath();
    const QByteArray originalBytes = readAll(original);
    const QStringList before = entries(page.dir.path());
    // Each x takes one byte in the file, so bodySize is also the least number of bytes that the
    // save has to write.
    setBodyHtml(page.doc(), QStringLiteral("<p>%1</p>").arg(QString(bodySize, u'x')));

    quint32 result = BrowserView::Ok;
    {
        // The limit holds for the whole process, so the block ends it right after the command. The
        // result is compared outside, where the test's own output is no longer bound by it.
        FileSizeLimit lowered{rlim_t(limit)};
        QVERIFY(lowered.isActive());
        result = page.view->execWB(BrowserView::SaveCommand);
    }
    QCOMPARE(result, quint32(BrowserView::Failed));
    QCOMPARE(page.messages.size(), 1);
    QVERIFY(page.messages.first().contains(QStringLiteral("no se ha modificado")));
    QCOMPARE(readAll(original), originalBytes);
    // The same listing as before means that the partly written file was removed again.
    QCOMPARE(entries(page.dir.path()), before);
}

void TestBrowserView::savedPageKeepsItsEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected"); // must appear in the saved file
    QTest::addColumn<QString>("declaration"); // the one charset declaration of the saved file

    // 0xE9 is é in windows-1252. Ω is not in that set and has to be written as a reference: its
    // code point U+03A9 is 937 in decimal, hence &#937;.
    QTest::newRow("windows-1252") << QByteArray("<html><head><meta charset=\"windows-1252\"></head>"
                                                "<body><p>caf\xE9</p></body></html>")
                                  << QByteArray("<p>caf\xE9 &#937;</p>")
                                  << text("<meta charset=\"windows-1252\">");
    // The engine reads ISO-8859-1 as windows-1252; the page keeps its own name for it.
    QTest::newRow("ISO-8859-1 is written as windows-1252 under its own name")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=iso-8859-1\"></head>"
                      "<body><p>caf\xE9</p></body></html>")
        << QByteArray("<p>caf\xE9 &#937;</p>") << text("charset=iso-8859-1\">");
    // UTF-8 holds both characters, é as C3 A9 and Ω as CE A9, so neither may turn into a
    // reference.
    QTest::newRow("UTF-8 declared")
        << QByteArray("<html><head><meta charset=\"utf-8\"></head>"
                      "<body><p>caf\xC3\xA9</p></body></html>")
        << QByteArray("<p>caf\xC3\xA9 \xCE\xA9</p>") << text("<meta charset=\"utf-8\">");
    // Here the mark alone tells the encoding. The saved file has to declare it, in upper case as
    // the engine names it, while the row above keeps the page's own lower-case spelling.
    QTest::newRow("UTF-8 with a byte order mark, undeclared")
        << QByteArray("\xEF\xBB\xBF<html><head></head><body><p>caf\xC3\xA9</p></body></html>")
        << QByteArray("<p>caf\xC3\xA9 \xCE\xA9</p>") << text("<meta charset=\"UTF-8\">");
    // The bytes of the saved file are left open: the empty values switch both checks off, and the
    // row rests on the text that comes back when the file is opened again.
    QTest::newRow("UTF-16 with a byte order mark, undeclared")
        << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                          .encode(text("<html><head></head><body><p>café</p></body></html>")))
        << QByteArray() << QString();
}

// Whatever encoding a page was opened in, saving it and opening the saved file gives the
// same text back, and characters the encoding cannot hold survive as references.
void TestBrowserView::savedPageKeepsItsEncoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QFETCH(QString, declaration);
    PageFixture page;
    const QString path = page.path(QStringLiteral("codificada.html"));
    writeFile(path, file);
    // The fixture has already loaded a page of its own; this replaces it with the row's file,
    // waits for completion and turns design mode on.
    page.navigate(path);
    // Shows that the row's bytes were decoded as intended before anything is saved; otherwise a
    // wrong reading could be written back unnoticed.
    QCOMPARE(bodyText(page.doc()), text("café"));

    setBodyHtml(page.doc(), text("<p>café Ω</p>"));
    Chooser chooser{page.path(QStringLiteral("guardada.html"))};
    page.view->setFileChooser(chooser.function());
    QCOMPARE(page.view->execWB(BrowserView::SaveAsCommand), quint32(BrowserView::Ok));

    const QByteArray saved = readAll(chooser.answer);
    if (!expected.isEmpty())
        QVERIFY2(saved.contains(expected), saved.constData());
    if (!declaration.isEmpty()) {
        // Counting the word is enough to count declarations, since it appears nowhere else in the
        // markup of these rows.
        QCOMPARE(saved.count("charset"), 1);
        QVERIFY2(saved.contains(declaration.toLatin1()), saved.constData());
    }

    // The reference is resolved on reading, so the rows that wrote &#937; and those that wrote Ω
    // itself end with the same text.
    page.navigate(chooser.answer);
    QCOMPARE(bodyText(page.doc()), text("café Ω"));
}

void TestBrowserView::savedPageReadsBackTheSame_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("body");     // the body's markup before saving
    QTest::addColumn<QString>("encoding"); // the engine's encoding of the opened file
    QTest::addColumn<QString>("read");     // the body's text on reopening the saved file

    // The byte order mark wins over the declaration; the page is written without one.
    QTest::newRow("UTF-8 with a byte order mark over a windows-1252 declaration")
        << QByteArray("\xEF\xBB\xBF<html><head><meta name=\"description\" "
                      "content=\"Sitio en charset=utf-8\"><meta charset=\"windows-1252\">"
                      "<title>A\xC3\xB1o</title></head><body><p>a\xC3\xB1o</p></body></html>")
        << text("<p>año</p>") << text("UTF-8") << text("año");
    QTest::newRow("ISO-2022-JP with a character it lacks after Japanese")
        << QByteArray("<html><head><meta charset=\"iso-2022-jp\"></head>"
                      "<body><p>x</p></body></html>")
        << text("<p>日本&#8364;</p><p>fin</p>") << text("ISO-2022-JP") << text("日本€\n\nfin");
    QTest::newRow("GB2312")
        << QByteArray("<html><head><meta charset=\"gb2312\"></head><body><p>x</p></body></html>")
        << text("<p>中丟</p>") << text("GBK") << text("中丟");
    QTest::newRow("ISO-8859-9") << QByteArray("<html><head><meta http-equiv=\"content-type\" "
                                              "content=\"text/html; charset=iso-8859-9\"></head>"
                                              "<body><p>x</p></body></html>")
                                << text("<p>ğ€Ω</p>") << text("windows-1254") << text("ğ€Ω");
    QTest::newRow("GB2312 in the XML declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<html><head></head>"
                      "<body><p>x</p></body></html>")
        << text("<p>中丟</p>") << text("GBK") << text("中丟");
    QTest::newRow("XML declaration of another encoding than the byte order mark's")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                      "<html><head></head><body><p>x</p></body></html>")
        << text("<p>año Ω</p>") << text("UTF-8") << text("año Ω");
}

// Whatever the page declares and however the engine read it, the saved file reads back as the
// same text.
void TestBrowserView::savedPageReadsBackTheSame()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, body);
    QFETCH(QString, encoding);
    QFETCH(QString, read);
    PageFixture page;
    const QString path = page.path(QStringLiteral("codificada.html"));
    writeFile(path, file);
    page.navigate(path);
    QCOMPARE(page.doc()->property(QStringLiteral("characterSet")).value().toString(), encoding);

    setBodyHtml(page.doc(), body);
    QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    page.navigate(path);
    QCOMPARE(bodyText(page.doc()), read);
}

void TestBrowserView::pageFromEmptyFileIsSavedAsUtf8_data()
{
    QTest::addColumn<bool>("saveAsFirst");
    QTest::newRow("save") << false;
    QTest::newRow("save as, then save") << true;
}

// A page begun in an empty file is a new page: it is written in UTF-8, every time.
void TestBrowserView::pageFromEmptyFileIsSavedAsUtf8()
{
    QFETCH(bool, saveAsFirst);
    PageFixture page;
    const QString empty = page.path(QStringLiteral("nueva.html"));
    writeFile(empty, QByteArray());
    page.navigate(empty);
    Chooser chooser{page.path(QStringLiteral("guardada.html"))};
    page.view->setFileChooser(chooser.function());
    // The file that both saves go to: after a save-as the chosen file becomes the view's own,
    // otherwise it is the empty file that was opened.
    const QString target = saveAsFirst ? chooser.answer : empty;

    setBodyHtml(page.doc(), text("<p>ñandú</p>"));
    QCOMPARE(page.view->execWB(saveAsFirst ? BrowserView::SaveAsCommand : BrowserView::SaveCommand),
             quint32(BrowserView::Ok));
    QByteArray saved = readAll(target);
    QVERIFY2(saved.contains("<head><meta charset=\"UTF-8\">"), saved.constData());
    // The literal is split because a hex escape takes in every hex digit that follows it: written
    // together, the a of "and" would become part of \xB1.
    QVERIFY2(saved.contains("<p>\xC3\xB1"
                            "and\xC3\xBA</p>"),
             saved.constData());

    // 中 is not in windows-1252, so a second save that fell back to that set would write a
    // reference instead of the bytes E4 B8 AD.
    setBodyHtml(page.doc(), text("<p>ñandú 中</p>"));
    QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    saved = readAll(target);
    QVERIFY2(saved.contains("<head><meta charset=\"UTF-8\">"), saved.constData());
    QVERIFY2(saved.contains("<p>\xC3\xB1"
                            "and\xC3\xBA \xE4\xB8\xAD</p>"),
             saved.constData());
    // The plain save asks nobody, so after a save-as the count stays at 1.
    QCOMPARE(chooser.calls, saveAsFirst ? 1 : 0);
}

void TestBrowserView::printToPdf()
{
    PageFixture page(text(SimplePage));
    QPrinter *printer = page.view->printer();
    // Each call must give the same object; otherwise the output file set below would never reach
    // the print command.
    QCOMPARE(page.view->printer(), printer);
    const QString pdf = page.path(QStringLiteral("pagina.pdf"));
    printer->setOutputFileName(pdf);

    // The file is read right after this call, so the printing has to be finished by the time
    // execWB() returns.
    QCOMPARE(page.view->execWB(BrowserView::PrintCommand, BrowserView::DontPromptUser),
             quint32(BrowserView::Ok));
    const QByteArray bytes = readAll(pdf);
    QVERIFY(bytes.size() > 100);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(page.messages.isEmpty());
    QCOMPARE(page.view->printer()->outputFileName(), pdf);
}

void TestBrowserView::printWithoutPrinterFails()
{
    // With a default printer the command below would print a real page, so the case runs only
    // where there is none.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    PageFixture page(text(SimplePage));
    QCOMPARE(page.view->execWB(BrowserView::PrintCommand, BrowserView::DontPromptUser),
             quint32(BrowserView::Failed));
    QCOMPARE(page.messages.size(), 1);
    QCOMPARE(page.view->lastError(), page.messages.first());
}

void TestBrowserView::pageScripts_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<QString>("title");
    // The title tells which scripts ran: "Escrito" comes from the markup, the script in the head
    // replaces it with "Guion", and the onload handler adds "+carga".
    QTest::newRow("design view runs none") << true << text("Escrito");
    QTest::newRow("other views run them") << false << text("Guion+carga");
}

void TestBrowserView::pageScripts()
{
    QFETCH(bool, design);
    QFETCH(QString, title);
    PageFixture page(text("<html><head><title>Escrito</title>"
                          "<script>document.title = 'Guion';</script></head>"
                          "<body onload=\"document.title += '+carga'\"><p>x</p></body></html>"),
                     design);
    QCOMPARE(page.view->pageScriptsAllowed(), !design);
    QTRY_COMPARE(page.doc()->title().value(), title);
    QCOMPARE(page.view->title(), title);

    // Reloading runs them again, or again not at all.
    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    // The reloaded markup begins with "Escrito" again, so a title of "Guion+carga" after it means
    // that both scripts ran a second time.
    page.view->refresh();
    QVERIFY(complete.wait(20000));
    QTRY_COMPARE(page.doc()->title().value(), title);
}

void TestBrowserView::commandsAskOnlyThroughWhatTheyAreGiven_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("given"); // a dialog function that cancels is given
    const QList<QPair<const char *, int>> commands{
        {"save as", BrowserView::SaveAsCommand},
        {"print", BrowserView::PrintCommand},
        {"print preview", BrowserView::PrintPreviewCommand},
        {"page set-up", BrowserView::PageSetupCommand}};
    // Two rows for each command, eight in all. addRow() builds the name as printf does, giving for
    // instance "print, asked".
    for (const auto &command : commands) {
        QTest::addRow("%s, nobody to ask", command.first) << command.second << false;
        QTest::addRow("%s, asked", command.first) << command.second << true;
    }
}

// The view opens no dialog of its own: with nothing given it fails and says why; with a
// dialog function given, that function is asked.
void TestBrowserView::commandsAskOnlyThroughWhatTheyAreGiven()
{
    QFETCH(int, command);
    QFETCH(bool, given);
    PageFixture page(text(SimplePage));
    page.view->setFileChooser(nullptr);
    int asked = 0;
    if (given) {
        // All the functions given here add to the same counter, so a count of 1 also shows that
        // the command didn't go on to ask a second one.
        page.view->setFileChooser([&](QWidget *, const QString &) {
            ++asked;
            return QString();
        });
        // Printing and page set-up take functions of the same form, so one serves for both; its
        // false stands for a cancelled dialog.
        const auto cancel = [&](QWidget *, QPrinter *) {
            ++asked;
            return false;
        };
        page.view->setPrintDialog(cancel);
        page.view->setPageSetupDialog(cancel);
        page.view->setPrintPreviewDialog(
            [&](QWidget *, QPrinter *, const std::function<void(QPrinter *)> &) { ++asked; });
    }
    const quint32 result = page.view->execWB(command, BrowserView::PromptUser);
    QCOMPARE(asked, given ? 1 : 0);
    // The view is the one top-level window, so a dialog or message box opened by the command
    // itself would raise the count to 2.
    QVERIFY(QApplication::topLevelWidgets().size() == 1);
    if (given) {
        // The preview function returns nothing, so it has no way to report a cancel and its
        // command counts as Ok. For the others the empty name or the false comes back as
        // Cancelled.
        QCOMPARE(result, command == BrowserView::PrintPreviewCommand
                             ? quint32(BrowserView::Ok)
                             : quint32(BrowserView::Cancelled));
    } else {
        QCOMPARE(result, quint32(BrowserView::Failed));
        QVERIFY(!page.view->lastError().isEmpty());
    }
}

// A big page saved while it was still loading was written cut off, without a word.
void TestBrowserView::saveWaitsForTheWholePage()
{
    SlowPageServer server("<html><head><title>Lenta</title></head><body><p>primera parte</p>",
                          "<p>segunda parte</p></body></html>");
    QVERIFY(server.start());
    PageFixture page(text(SimplePage));
    Chooser chooser{page.path(QStringLiteral("lenta.html"))};
    page.view->setFileChooser(chooser.function());
    QSignalSpy status(page.view.get(), &BrowserView::statusTextChange);
    QSignalSpy titles(page.view.get(), &BrowserView::titleChange);
    page.view->navigate(server.url());
    // The title is in the first part of the page, so its arrival shows that the page is partly in
    // while the server still holds back the rest.
    QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty() && titles.last().at(1) == text("Lenta"), 20000);
    QCOMPARE(page.view->readyState(), int(BrowserView::Loading));

    for (const int command : {BrowserView::SaveAsCommand, BrowserView::SaveCommand})
        QCOMPARE(page.view->execWB(command), quint32(BrowserView::Failed));
    // The load has to be checked before the chooser is called, so the user isn't asked for a name
    // that can't be used yet.
    QCOMPARE(chooser.calls, 0);
    QVERIFY(!QFile::exists(chooser.answer));
    QCOMPARE(page.messages.size(), 2);
    QVERIFY2(page.messages.first().contains(text("todavía se está cargando")),
             qPrintable(page.messages.first()));
    bool progressShown = false;
    // One text that begins this way is enough; how many steps are shown, and what follows the
    // word, is left open.
    for (const QList<QVariant> &change : qAsConst(status))
        progressShown = progressShown || change.at(1).toString().startsWith(text("Cargando"));
    QVERIFY(progressShown);

    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    server.finish();
    QVERIFY(complete.wait(20000));
    // The progress does not stay in the status line once the page is in.
    QCOMPARE(status.last().at(1).toString(), QString());
    // The same command that failed above now succeeds, and the file must hold the second part
    // through to the closing tags.
    QCOMPARE(page.view->execWB(BrowserView::SaveAsCommand), quint32(BrowserView::Ok));
    QVERIFY(readAll(chooser.answer).contains("<p>segunda parte</p></body></html>"));
}

void TestBrowserView::designViewStaysOnItsPage_data()
{
    QTest::addColumn<QString>("head");
    QTest::newRow("refresh to another page")
        << text("<meta http-equiv=\"refresh\" content=\"0;url=otra.html\">");
    QTest::newRow("refresh after a while")
        << text("<meta http-equiv=\"refresh\" content=\"1; url=otra.html\">");
    QTest::newRow("refresh of itself") << text("<meta http-equiv=\"refresh\" content=\"0\">");
}

// A page that navigated by itself took the design view along, and the next save wrote the
// other page over the user's file.
void TestBrowserView::designViewStaysOnItsPage()
{
    QFETCH(QString, head);
    PageFixture page;
    writeFile(page.path(QStringLiteral("otra.html")), "<html><body><p>otra</p></body></html>");
    auto *enginePage = qobject_cast<EnginePage *>(page.view->page());
    QVERIFY(enginePage);
    QSignalSpy refused(enginePage, &EnginePage::navigationRefused);
    page.load(text("<html><head>%1</head><body><p>propia</p></body></html>").arg(head));
    const QString file = page.view->filePath();
    QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, 20000);
    const QString target =
        head.contains(QLatin1String("otra")) ? page.path(text("otra.html")) : file;
    QCOMPARE(refused.first().first().toUrl(), QUrl::fromLocalFile(target));
    // The engine announces the refused load and then its end.
    QTRY_COMPARE(page.view->readyState(), int(BrowserView::Complete));
    QCOMPARE(page.view->filePath(), file);
    QCOMPARE(page.bodyHtml(), text("<p>propia</p>"));
    QCOMPARE(page.view->url(), QUrl::fromLocalFile(file));

    // Our own reload still loads.
    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    page.view->refresh();
    QVERIFY(complete.wait(20000));
    QCOMPARE(page.bodyHtml(), text("<p>propia</p>"));
}

// A page's alert loop gave endless modal alerts, and the window could no longer be closed.
void TestBrowserView::pageDialogsNeverBlock()
{
    PageFixture page(text("<html><head><script>"
                          "for (var i = 0; i < 40; ++i) alert('aviso ' + i);"
                          "var c = confirm('seguro');"
                          "var p = prompt('nombre', 'x');"
                          "document.title = 'fin ' + c + ' ' + p;"
                          "</script></head><body></body></html>"),
                     false);
    // The script runs to its end with nobody answering: confirm() gives false and prompt() gives
    // null, as if cancelled, which makes the title "fin false null".
    QTRY_COMPARE(page.doc()->title().value(), text("fin false null"));
    // The page asks for 42 dialogs, 40 alerts and two questions, but only the first DialogsPerLoad
    // of them reach the message handler.
    QTRY_COMPARE(page.messages.size(), EnginePage::DialogsPerLoad);
    // Leaves time for a message beyond the limit to arrive, since the count above is met as soon
    // as the limit is reached.
    QTest::qWait(200);
    QCOMPARE(page.messages.size(), EnginePage::DialogsPerLoad);
    QCOMPARE(page.messages.first(), text("La página dice:\naviso 0"));
}

// A previewed page read a local file outside its folder.
void TestBrowserView::scriptPageReadsNoOtherFile()
{
    PageFixture page(text("<html></html>"), false);
    // The page goes into this folder and the text file stays one level up, so "../secreto.txt"
    // leads out of the page's folder while "foto.png" stays inside it.
    QVERIFY(QDir(page.dir.path()).mkdir(QStringLiteral("sitio")));
    writeFile(page.path(QStringLiteral("secreto.txt")), "secreto");
    // The width of 7 comes back as naturalWidth and proves that a picture in the page's own folder
    // still loads; a failed picture would give 0.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(page.path(QStringLiteral("sitio/foto.png"))));
    const QString file = page.path(QStringLiteral("sitio/pagina.html"));
    // onload comes after the picture and the frame, and packs three findings into the title: the
    // picture's width, what the request gave, and whether the frame shows no "secreto". A frame
    // that can't be looked into counts as showing none. "7 negado true" thus means picture loaded,
    // request refused with an exception, nothing seen in the frame.
    writeFile(file, "<html><head><title>-</title></head><body><img id=\"f\" src=\"foto.png\">"
                    "<script>window.onload = function () {"
                    "  var said = 'nada';"
                    "  try { var r = new XMLHttpRequest(); r.open('GET', '../secreto.txt', false);"
                    "        r.send(); said = r.responseText; } catch (e) { said = 'negado'; }"
                    "  var frame = document.getElementById('m');"
                    "  var seen = frame.contentDocument ? frame.contentDocument.body.innerText "
                    "                                   : 'sin marco';"
                    "  document.title = document.getElementById('f').naturalWidth + ' ' + said +"
                    "                   ' ' + (seen.indexOf('secreto') < 0);"
                    "};</script><iframe id=\"m\" src=\"../secreto.txt\"></iframe>"
                    "</body></html>");
    page.navigate(file, false);
    // The title stays "-" until the handler has run, so any other value means that the findings
    // are in.
    QTRY_VERIFY(page.doc()->title().value() != text("-"));
    QCOMPARE(page.doc()->title().value(), text("7 negado true"));
}

void TestBrowserView::pageShowsItsWebPictures_data()
{
    QTest::addColumn<bool>("design");
    QTest::newRow("design view") << true;
    QTest::newRow("preview") << false;
}

// A page opened from disk showed its pictures on web addresses broken: the engine never asked
// the server for them.
void TestBrowserView::pageShowsItsWebPictures()
{
    QFETCH(bool, design);
    LoopbackServer server;
    QVERIFY(server.start());
    QImage picture(9, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QBuffer png;
    QVERIFY(png.open(QIODevice::WriteOnly) && picture.save(&png, "PNG"));
    server.files.insert("/foto.png", png.data());
    PageFixture page(text("<html><body><p><img id=\"f\" src=\"%1\"></p></body></html>")
                         .arg(server.url(text("/foto.png"))),
                     design);
    QTRY_COMPARE_WITH_TIMEOUT(server.hits.value("/foto.png"), 1, 10000);
    // Shared: an answer may come after the case has ended.
    const auto width = std::make_shared<int>(0);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            page.view->page()->runJavaScript(
                text("document.getElementById('f').naturalWidth"),
                QWebEngineScript::ApplicationWorld,
                [width](const QVariant &value) { *width = value.toInt(); });
            return *width > 0;
        }(),
        10000);
    QCOMPARE(*width, 9);
    QCOMPARE(page.doc()->designModeWanted(), design);
}

void TestBrowserView::pictureWithoutEndKeepsNothingWaiting_data()
{
    QTest::addColumn<bool>("stalled"); // announced large and then silent; else without end
    QTest::newRow("endless body") << false;
    QTest::newRow("10 GB announced, then silent") << true;
}

// With the engine's own load waited for, a page whose picture never ends stayed "loading" for
// ever: nothing could be edited and saving was refused. A body without end is stopped before
// it fills the page's engine; the page stays as it was.
void TestBrowserView::pictureWithoutEndKeepsNothingWaiting()
{
    QFETCH(bool, stalled);
    LoopbackServer server;
    QVERIFY(server.start());
    // A picture that stays a picture however far it goes: comment blocks, one after another.
    server.endlessHeads.insert("/sinfin.gif", QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00"
                                                         "\x21\xFE",
                                                         15));
    server.endless.insert("/sinfin.gif", QByteArray(1, '\xFF') + QByteArray(255, 'x'));
    server.announced.insert("/parada.gif", {qint64(10) << 30, "GIF89a"});
    const QByteArray path = stalled ? "/parada.gif" : "/sinfin.gif";
    PageFixture page(text("<html><body><p id=\"t\">texto</p><img src=\"%1\"></body></html>")
                         .arg(server.url(QString::fromLatin1(path))));
    QCOMPARE(page.view->readyState(), int(BrowserView::Complete));
    QTRY_COMPARE(server.hits.value(path), 1);
    QCOMPARE(page.doc()->designMode(), text("On"));
    const Element paragraph = page.doc()->getElementById(text("t")).value();
    QVERIFY(page.doc()->setMember(paragraph, text("innerHTML"), text("cambiado")));
    QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    QVERIFY(readAll(page.path(text("page1.html"))).contains("<p id=\"t\">cambiado</p>"));
    QVERIFY(page.messages.isEmpty());
    if (!stalled) {
        QTRY_VERIFY_WITH_TIMEOUT(server.endlessClosed > 0, 20000);
        QVERIFY2(server.endlessSent < LoopbackServer::EndlessCap / 2,
                 qPrintable(QString::number(server.endlessSent)));
        QCOMPARE(page.doc()->designMode(), text("On"));
        QVERIFY(page.bodyHtml().contains(text("cambiado")));
    }
}

void TestBrowserView::nextPageIsTheOneMadeReady_data()
{
    QTest::addColumn<QString>("picture"); // what each page names, its load going on meanwhile
    QTest::newRow("missing file beside the page") << text("falta.gif");
    QTest::newRow("web picture announced large, then silent") << text("/parada.gif");
}

// A page counts as loaded once parsed, so the program goes on to the next page while the one
// it leaves still loads its pictures. That load's end, told after the next page was asked for
// and before the engine began it, made the page being left ready in the next one's place:
// the next page then arrived under calls already made (design mode, reads, edits).
void TestBrowserView::nextPageIsTheOneMadeReady()
{
    QFETCH(QString, picture);
    LoopbackServer server;
    QVERIFY(server.start());
    server.announced.insert("/parada.gif", {qint64(10) << 30, "GIF89a"});
    const QString source = picture.startsWith(QLatin1Char('/')) ? server.url(picture) : picture;
    const auto pageNumber = [&source](int number) {
        return text("<html><body><p>p%1</p><img src=\"%2\"></body></html>").arg(number).arg(source);
    };
    PageFixture page(pageNumber(0));
    for (int number = 1; number <= 20; ++number) {
        page.load(pageNumber(number));
        QCOMPARE(page.view->readyState(), int(BrowserView::Complete));
        QCOMPARE(page.view->url(),
                 QUrl::fromLocalFile(page.path(text("page%1.html").arg(page.serial))));
        QVERIFY(page.bodyHtml().startsWith(text("<p>p%1</p>").arg(number)));
        QCOMPARE(page.doc()->designMode(), text("On"));
        QVERIFY(page.doc()->setModified(false));
    }
    QVERIFY(page.messages.isEmpty());
}

// The next page asked for just as the engine tells the end of the one before, which still
// loaded its picture: that end, taken in after the request, made the page before ready in the
// next one's place.
void TestBrowserView::endOfThePageBeforeIsNotTheNextOnes()
{
    LoopbackServer server;
    QVERIFY(server.start());
    server.announced.insert("/parada.gif", {qint64(10) << 30, "GIF89a"});
    PageFixture page(text("<html><body><p>antes</p><img src=\"%1\"></body></html>")
                         .arg(server.url(text("/parada.gif"))));
    QTRY_COMPARE(server.hits.value("/parada.gif"), 1);
    const QString next = page.path(text("siguiente.html"));
    writeFile(next, "<html><body><p>siguiente</p></body></html>");
    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    QSignalSpy ended(page.view.get(), &BrowserView::loadEnded);
    // After the view's own handler, which has only noted the end for later.
    auto asked = std::make_shared<QMetaObject::Connection>();
    *asked = connect(page.view->page(), &QWebEnginePage::loadingChanged, page.view.get(),
                     [asked, &page, next](const QWebEngineLoadingInfo &info) {
                         if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                             return;
                         QObject::disconnect(*asked);
                         page.view->navigate(next);
                     });
    page.view->page()->triggerAction(QWebEnginePage::Stop);
    QVERIFY(complete.wait(20000));
    QCOMPARE(page.view->readyState(), int(BrowserView::Complete));
    QCOMPARE(page.bodyHtml(), text("<p>siguiente</p>"));
    QCOMPARE(page.doc()->designMode(), text("On"));
    QVERIFY(page.doc()->setModified(false));
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(page.view->readyState(), int(BrowserView::Complete));
    QCOMPARE(page.view->filePath(), next);
}

void TestBrowserView::pageAskedForRightAfterAnotherIsMadeReady_data()
{
    QTest::addColumn<bool>("sameAddress");
    QTest::newRow("another page") << false;
    QTest::newRow("the same page again") << true;
}

// A page asked for while the one before had not yet begun: the engine dated its document
// before the view's request, and the view, taking it for the page it replaced, waited for
// ever (the recent pages' test opened two files in a row and stayed "loading").
void TestBrowserView::pageAskedForRightAfterAnotherIsMadeReady()
{
    QFETCH(bool, sameAddress);
    PageFixture page;
    for (int round = 0; round < 8; ++round) {
        const QString first = page.path(text("primera%1.html").arg(round));
        const QString second = sameAddress ? first : page.path(text("segunda%1.html").arg(round));
        writeFile(first, "<html><body><p>primera</p></body></html>");
        if (!sameAddress)
            writeFile(second, "<html><body><p>segunda</p></body></html>");
        page.view->navigate(first);
        // What the program does between the two, without going back to the event loop.
        QThread::msleep(20);
        page.view->navigate(second);
        QTRY_COMPARE_WITH_TIMEOUT(page.view->readyState(), int(BrowserView::Complete), 20000);
        QCOMPARE(page.view->filePath(), second);
        QCOMPARE(page.bodyHtml(), sameAddress ? text("<p>primera</p>") : text("<p>segunda</p>"));
        QVERIFY(page.doc()->setModified(false));
    }
    QVERIFY(page.messages.isEmpty());
}

// Scripts switched off stop a page's running timers too, not only its next page's scripts.
void TestBrowserView::pageScriptsStopWhenSwitchedOff()
{
    PageFixture page(text("<html><head><script>var n = 0;"
                          "setInterval(function () { document.title = 'n' + (++n); }, 20);"
                          "</script></head><body></body></html>"),
                     false);
    // Waits for a first tick, so that the timer is known to be running before scripts are switched
    // off.
    QTRY_VERIFY(page.doc()->title().value().startsWith(text("n")));
    page.view->setPageScriptsAllowed(false);
    // A title already on its way may still arrive, so it is read after a pause. The 300 ms that
    // follow would hold about fifteen ticks of 20 ms.
    QTest::qWait(100);
    const QString stopped = page.doc()->title().value();
    QTest::qWait(300);
    QCOMPARE(page.doc()->title().value(), stopped);
}

// Each stop of the engine asked again a second after its OK, and the reload came from the
// file on disk, over the user's edits.
void TestBrowserView::stoppedEngineReloadsTheKeptCopyOnce()
{
    PageFixture page(text(SimplePage));
    const QString file = page.view->filePath();
    const QByteArray onDisk = readAll(file);
    setBodyHtml(page.doc(), text("<p>sin guardar</p>"));
    QVERIFY(page.view->keepReloadCopy());

    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    QVERIFY(::kill(page.view->page()->renderProcessPid(), SIGKILL) == 0);
    QVERIFY(complete.wait(20000));
    QTRY_COMPARE(page.bodyHtml(), text("<p>sin guardar</p>"));
    QCOMPARE(page.messages.size(), 1);
    QVERIFY2(page.messages.first().contains(text("última copia")),
             qPrintable(page.messages.first()));
    QCOMPARE(page.view->filePath(), file);
    QCOMPARE(page.doc()->isModified().value(), true);
    QCOMPARE(page.doc()->designMode(), text("On"));
    QCOMPARE(readAll(file), onDisk);

    // Stopped again at once: said once more, and no reload after it.
    QSignalSpy loads(page.view->page(), &QWebEnginePage::loadStarted);
    QVERIFY(::kill(page.view->page()->renderProcessPid(), SIGKILL) == 0);
    QTRY_COMPARE(page.messages.size(), 2);
    QVERIFY(page.messages.last().contains(text("no se volverá a cargar")));
    QVERIFY(!loads.wait(1500));
    QCOMPARE(page.messages.size(), 2);
    QCOMPARE(page.view->document(), nullptr);
}

void TestBrowserView::stoppedEngineIsToldWhileThePageComesBack_data()
{
    QTest::addColumn<bool>("design");
    QTest::addColumn<bool>("copyKept");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("said");
    QTest::newRow("design page, copy kept") << true << true << text("sin guardar") << text("copia");
    QTest::newRow("design page, nothing kept") << true << false << text("Hola") << text("archivo");
    QTest::newRow("page only shown") << false << false << text("Hola") << QString();
}

// The message of a stopped engine came before the reload began, so a window whose message box
// waits for the user showed a blank page all along; a question the window asked meanwhile
// (its copy timer, a handler) waited half a minute on the dead page, and the preview, which
// holds no edits, said it had lost them.
void TestBrowserView::stoppedEngineIsToldWhileThePageComesBack()
{
    QFETCH(bool, design);
    QFETCH(bool, copyKept);
    QFETCH(QString, body);
    QFETCH(QString, said);
    PageFixture page(text(SimplePage), design);
    if (copyKept) {
        setBodyHtml(page.doc(), text("<p>sin guardar</p>"));
        QVERIFY(page.view->keepReloadCopy());
    }
    bool backWhileTold = false;
    page.view->setMessageHandler([&](QWidget *, const QString &message) {
        page.messages << message;
        // As a message box does, the events go on until the user has read it.
        backWhileTold = QTest::qWaitFor(
            [&] { return page.view->readyState() == BrowserView::Complete; }, 20000);
    });
    QString askedAtTheStop;
    connect(page.view->page(), &QWebEnginePage::renderProcessTerminated, this,
            [&] { askedAtTheStop = page.doc()->isModified().error(); });

    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    QVERIFY(::kill(page.view->page()->renderProcessPid(), SIGKILL) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
    QCOMPARE(askedAtTheStop, text("No hay ninguna página cargada en la vista."));
    QVERIFY(bodyText(page.doc()).contains(body));
    QCOMPARE(page.doc()->isModified().value(), copyKept);
    if (said.isEmpty()) {
        QVERIFY2(page.messages.isEmpty(), qPrintable(page.messages.join(QLatin1Char('\n'))));
        return;
    }
    QCOMPARE(page.messages.size(), 1);
    QVERIFY2(page.messages.first().contains(said), qPrintable(page.messages.first()));
    QVERIFY(backWhileTold);
    QCOMPARE(page.doc()->designMode(), text("On"));
}

// After a page process ended, the engine now and then loaded the next page in a new process
// without running the editor's script in it: the page was complete and never answered, so it
// could not be saved. Here the script is taken away before a load, as the engine dropped it.
void TestBrowserView::pageAnswersThoughItsScriptWasNotRun()
{
    PageFixture page(text(SimplePage));
    QWebEngineScriptCollection &scripts = page.view->page()->scripts();
    const QList<QWebEngineScript> editor = scripts.find(text("zarvela-editor"));
    QCOMPARE(editor.size(), 1);
    QVERIFY(scripts.remove(editor.first()));
    page.load(text("<html><head><title>Sin guion</title></head><body><p>Hola</p></body></html>"));
    QCOMPARE(page.doc()->title().value(), text("Sin guion"));
    setBodyHtml(page.doc(), text("<p>editada</p>"));
    QVERIFY(page.doc()->isModified().value());
    const QString file = page.view->filePath();
    QCOMPARE(page.view->execWB(BrowserView::SaveCommand), quint32(BrowserView::Ok));
    QVERIFY(readAll(file).contains("editada"));
}

// The user's own flags stay; the script engine's are his to give, then ours are left out.
void TestBrowserView::engineFlags_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray ours = "--js-flags=--expose-gc-as=" + QByteArray(PageCollectorName);
    QTest::newRow("none") << QByteArray() << ours;
    QTest::newRow("only spaces") << QByteArray("  ") << ours;
    QTest::newRow("the user's log level")
        << QByteArray(" --log-level=0 ") << QByteArray("--log-level=0 ") + ours;
    QTest::newRow("the user's script engine flags")
        << QByteArray("--log-level=0 --js-flags=--max-old-space-size=512")
        << QByteArray("--log-level=0 --js-flags=--max-old-space-size=512");
    QTest::newRow("a flag that only starts alike")
        << QByteArray("--js-flags-x") << QByteArray("--js-flags-x ") + ours;
}

void TestBrowserView::engineFlags()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, expected);
    QCOMPARE(engineFlagsWith(user), expected);
}

// The view asks for a collection of the page's memory after each load (so that on a large
// page the engine's first one does not hold up a key while the user types): the engine, as
// the program prepares it, offers that in the editor's world.
void TestBrowserView::pageOffersItsCollector()
{
    PageFixture page(text(SimplePage));
    const QString probe = QStringLiteral("typeof %1").arg(QLatin1String(PageCollectorName));
    QCOMPARE(evaluateInPage(page.view.get(), probe).toString(), text("function"));
    page.load(text("<html><body><p>Otra</p></body></html>"));
    QCOMPARE(evaluateInPage(page.view.get(), probe).toString(), text("function"));
}

// The copy kept while the user types is read without waiting, once for the view and its
// caller; an answer that comes after another page was loaded is not that page's copy.
void TestBrowserView::copyKeptWithoutWaiting_data()
{
    QTest::addColumn<bool>("otherPageMeanwhile");
    // The row that ends the page's process comes last, for the same reason.
    QTest::newRow("another page loaded meanwhile") << true;
    QTest::newRow("the page read") << false;
}

void TestBrowserView::copyKeptWithoutWaiting()
{
    QFETCH(bool, otherPageMeanwhile);
    PageFixture page(text(SimplePage));
    setBodyHtml(page.doc(), text("<p>sin guardar</p>"));

    std::optional<Result<SerializedPage>> answer;
    page.view->readRecoveryCopy([&answer](Result<SerializedPage> read) { answer = read; });
    QVERIFY(!answer);
    if (otherPageMeanwhile) {
        const QString other = page.path(QStringLiteral("otra.html"));
        writeFile(other, "<html><body><p>otra</p></body></html>");
        page.view->navigate(other);
        // The old page's answer, or the end of the wait for it when the engine drops the
        // question with the page.
        QTRY_VERIFY_WITH_TIMEOUT(answer, 40000);
        QVERIFY(!*answer);
        QTRY_VERIFY_WITH_TIMEOUT(page.view->readyState() == BrowserView::Complete, 20000);
        QVERIFY(!page.view->hasReloadCopy());
        return;
    }
    QTRY_VERIFY(answer);
    QVERIFY2(*answer, qPrintable(answer->error()));
    QVERIFY((*answer)->html.contains(text("sin guardar")));

    // The engine's reload after a stop starts from that copy.
    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
    QVERIFY(::kill(page.view->page()->renderProcessPid(), SIGKILL) == 0);
    QVERIFY(complete.wait(20000));
    QTRY_COMPARE(page.bodyHtml(), text("<p>sin guardar</p>"));
}

// The end of an earlier load, announced late, must not pass for the end of the page loading
// now: it named the wrong page.
void TestBrowserView::earlierLoadDoesNotEndTheCurrentOne()
{
    PageFixture page;
    const QString first = page.path(QStringLiteral("primera.html"));
    const QString second = page.path(QStringLiteral("segunda.html"));
    writeFile(first, "<html><head><title>Primera</title></head><body></body></html>");
    writeFile(second, "<html><head><title>Segunda</title></head><body></body></html>");
    // Whether the first load's end is announced late depends on timing, so the pair of loads is
    // tried five times.
    for (int round = 0; round < 5; ++round) {
        QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);
        QString titleAtCompletion;
        // The title is read inside the handler and only at the first completion. Read after the
        // wait, it could already be the second page's and hide an announcement that came too
        // early.
        const auto connection = connect(page.view.get(), &BrowserView::documentComplete, this, [&] {
            if (titleAtCompletion.isEmpty())
                titleAtCompletion = page.doc()->title().value();
        });
        // The second call follows without any wait, so that it overtakes the first load.
        page.view->navigate(first);
        page.view->navigate(second);
        QVERIFY(complete.wait(20000));
        // The lambda refers to variables of this round while the view lives on, so the connection
        // must end before they do.
        disconnect(connection);
        QCOMPARE(titleAtCompletion, text("Segunda"));
        QCOMPARE(page.view->filePath(), second);
    }
}

void TestBrowserView::cutLoadLeavesNoDocument_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    QTest::newRow("server stops mid-page") << "cut" << text("se cortó");
    QTest::newRow("engine stops during the load") << "kill" << text("motor");
    // No particular wording is expected here: contains() is true for an empty reason, so any text
    // passes.
    QTest::newRow("file removed") << "remove" << QString();
    QTest::newRow("file shrinks") << "shrink" << text("cambió");
}

// A load that failed part-way left the half page as the document, tied to the file: the
// next save wrote it over the whole page.
void TestBrowserView::cutLoadLeavesNoDocument()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    SlowPageServer server("<html><head><title>Lenta</title></head><body><p>primera parte</p>",
                          "<p>segunda parte</p></body></html>");
    QVERIFY(server.start());
    PageFixture page(text(SimplePage));
    const QString big = page.path(QStringLiteral("grande.html"));
    QByteArray whole = "<html><head><title>Grande</title></head><body>";
    // About 30 MB, so that the file is still being loaded when it is removed or shortened right
    // after navigate().
    while (whole.size() < 30 * 1024 * 1024)
        whole += "<p>Un párrafo de la página grande que se carga.</p>\n";
    whole += "</body></html>";
    writeFile(big, whole);
    // The chooser would answer with the big file itself, so a save-as that got through would write
    // over it and show in the comparison below.
    Chooser chooser{big};
    page.view->setFileChooser(chooser.function());
    QSignalSpy failed(page.view.get(), &BrowserView::loadFailed);
    QSignalSpy complete(page.view.get(), &BrowserView::documentComplete);

    if (cause == QLatin1String("cut") || cause == QLatin1String("kill")) {
        QSignalSpy titles(page.view.get(), &BrowserView::titleChange);
        page.view->navigate(server.url());
        // Part of the page must be in before the load is broken off; otherwise the case would test
        // a page that never began.
        QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty() && titles.last().at(1) == text("Lenta"), 20000);
        if (cause == QLatin1String("cut"))
            server.cut();
        else
            QVERIFY(::kill(page.view->page()->renderProcessPid(), SIGKILL) == 0);
    } else {
        page.view->navigate(big);
        if (cause == QLatin1String("remove")) {
            QVERIFY(QFile::remove(big));
        } else {
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Keeps 1024 bytes of about 30 MB, so the file ends in the middle of its paragraphs.
            QVERIFY(file.resize(1024));
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
    QVERIFY2(failed.first().at(1).toString().contains(reason),
             qPrintable(failed.first().at(1).toString()));
    // The end of a failed load is told by loadFailed() alone; a handler of documentComplete()
    // would go on to use a page that isn't whole.
    QCOMPARE(complete.size(), 0);
    QCOMPARE(page.view->document(), nullptr);
    QCOMPARE(page.view->filePath(), QString());
    // Nothing of the cut page is saved, over its file or elsewhere.
    const QByteArray onDisk = readAll(big);
    for (const int command : {BrowserView::SaveCommand, BrowserView::SaveAsCommand})
        QCOMPARE(page.view->execWB(command), quint32(BrowserView::Failed));
    QCOMPARE(chooser.calls, 0);
    // For the removed file readAll() gives no bytes both times, so a save that created the file
    // anew would show here too.
    QCOMPARE(readAll(big), onDisk);
    // Late announcements of the failed load say nothing more.
    QTest::qWait(300);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(complete.size(), 0);

    // The view goes on with the next page.
    page.load(text(SimplePage));
    QCOMPARE(bodyText(page.doc()), text("Hola"));
}

void TestBrowserView::viewAfterAnEndedPageAnswers_data()
{
    QTest::addColumn<bool>("reloadedFirst");
    // About one view in eight made at once after another's page process had ended and its
    // page was loaded again had a page without the editor, which never answered.
    for (int round = 1; round <= 20; ++round) {
        QTest::addRow("round %d, after a reload", round) << true;
        QTest::addRow("round %d, after a plain view", round) << false;
    }
}

void TestBrowserView::viewAfterAnEndedPageAnswers()
{
    QFETCH(bool, reloadedFirst);
    {
        PageFixture ended(text(SimplePage));
        if (reloadedFirst) {
            QSignalSpy complete(ended.view.get(), &BrowserView::documentComplete);
            QVERIFY(::kill(ended.view->page()->renderProcessPid(), SIGKILL) == 0);
            QVERIFY(complete.wait(20000));
        }
    }
    PageFixture page(text(SimplePage));
    QCOMPARE(bodyText(page.doc()), text("Hola"));
    setBodyHtml(page.doc(), text("<p id=\"p\">otra</p>"));
    QCOMPARE(page.bodyHtml(), text("<p id=\"p\">otra</p>"));
    // Its events come through as well.
    QSignalSpy selection(page.doc(), &Document::selectionChange);
    QVERIFY(page.doc()->placeCaret(page.doc()->getElementById(text("p")).value()));
    QVERIFY(selection.wait(5000));
}

// A handler of a notification asks the page at once, as the main window does; delivered
// from inside the engine's own announcement, such a question was never answered.
void TestBrowserView::handlersMayAskThePageAtOnce()
{
    for (int round = 0; round < 12; ++round) {
        // A new view each time, so that every round goes through a first load. The round's number
        // in the title ties the answer to its page.
        BrowserView view(0);
        view.resize(200, 100);
        view.show();
        QString title;
        QString error;
        // The question is asked inside the handler, but its answer is only stored there: a failing
        // QVERIFY in a lambda would leave the lambda and not the case.
        connect(&view, &BrowserView::documentComplete, &view, [&] {
            const Result<QString> answer = view.document()->title();
            title = answer ? *answer : QString();
            error = answer.error();
        });
        // Slots run in the order they were connected, so with the spy created after the handler,
        // the answer is stored before the spy sees the signal.
        QSignalSpy complete(&view, &BrowserView::documentComplete);
        view.navigate(
            QStringLiteral("about:<html><head><title>T%1</title></head></html>").arg(round));
        QVERIFY(complete.wait(20000));
        // Checked before the title, so that a failed question is reported with its reason and not
        // just as an empty title.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(title, QStringLiteral("T%1").arg(round));
    }
}

// While a page is edited the engine claims keys for its own editing ahead of the window's
// shortcuts: a command's key ran the engine's formatting or history instead of the command.
void TestBrowserView::commandKeysGoToTheirCommands_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("held"); // given to the view as a command's key
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("triggered");
    QTest::addColumn<QString>("body");
    const QString untouched = QStringLiteral("<p>x doss</p>");
    QTest::newRow("Ctrl+B, the command's") << "Ctrl+B" << true << true << 1 << untouched;
    QTest::newRow("Ctrl+Z, the command's") << "Ctrl+Z" << true << true << 1 << untouched;
    QTest::newRow("Ctrl+B, its command unavailable") << "Ctrl+B" << true << false << 0 << untouched;
    QTest::newRow("Ctrl+B, not a command's key: the engine's own")
        << "Ctrl+B" << false << true << 0 << QStringLiteral("<p><b>x</b> doss</p>");
}

void TestBrowserView::commandKeysGoToTheirCommands()
{
    QFETCH(QString, key);
    QFETCH(bool, held);
    QFETCH(bool, enabled);
    QFETCH(int, triggered);
    QFETCH(QString, body);
    PageFixture fixture(QStringLiteral("<html><body><p>uno dos</p></body></html>"));
    BrowserView *view = fixture.view.get();
    auto *command = new QAction(view);
    command->setShortcut(QKeySequence(key));
    command->setEnabled(enabled);
    view->addAction(command);
    if (held)
        view->setCommandKeys({QKeySequence(key)});
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    Document *doc = fixture.doc();
    QVERIFY(doc->placeCaret(doc->body().value()));
    QWidget *page = inputWidget(view);
    page->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), page);
    // An edit typed first, for the engine's own history to take back.
    QTest::keyClick(page, Qt::Key_S);
    QTRY_COMPARE(fixture.bodyHtml(), QStringLiteral("<p>uno doss</p>"));
    const Result<TextRange> range = doc->bodyTextRange();
    QVERIFY(doc->findText(*range, QStringLiteral("uno")).value());
    QVERIFY(doc->selectRange(*range));

    QSignalSpy spy(command, &QAction::triggered);
    QTest::keySequence(page, QKeySequence(key));
    QCOMPARE(spy.count(), triggered);
    // Keys reach the page in order: once this one shows, the one before has done its part.
    QTest::keyClick(page, Qt::Key_X);
    QTRY_VERIFY(fixture.bodyHtml().contains(QLatin1Char('x')));
    QCOMPARE(fixture.bodyHtml(), body);
}

void TestBrowserView::commandKeysAsTyped_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("holds");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("the same key") << "Ctrl+K" << int(Qt::Key_K) << ctrl << true;
    QTest::newRow("another letter") << "Ctrl+K" << int(Qt::Key_L) << ctrl << false;
    QTest::newRow("without its modifier") << "Ctrl+K" << int(Qt::Key_K) << 0 << false;
    QTest::newRow("Shift makes another command's key")
        << "Ctrl+Z" << int(Qt::Key_Z) << (ctrl | shift) << false;
    QTest::newRow("a symbol typed with Shift")
        << "Ctrl++" << int(Qt::Key_Plus) << (ctrl | shift) << true;
    QTest::newRow("on the keypad")
        << "Ctrl+-" << int(Qt::Key_Minus) << (ctrl | int(Qt::KeypadModifier)) << true;
    QTest::newRow("a function key") << "F5" << int(Qt::Key_F5) << 0 << true;
}

void TestBrowserView::commandKeysAsTyped()
{
    QFETCH(QString, held);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, holds);
    QWidget view;
    CommandKeys keys(&view);
    keys.setKeys({QKeySequence(held)});
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(keys.holds(&event), holds);
}

// This main() sets the platform, the sandbox switch and the sharing of OpenGL contexts before
// QApplication is built, because set afterwards they would come too late.
ZARVELA_ENGINE_TEST_MAIN(TestBrowserView)
#include "tst_browserview.moc"
