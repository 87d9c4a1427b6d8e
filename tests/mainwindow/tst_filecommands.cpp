#include "mainwindow/filecommands.h"

#include "mainwindow/viewmarkupsync.h"

#include "app/regularfile.h"
#include "dialogs/commondialog.h"
#include "engine/enginetest.h"
#include "engine/pageending.h"
#include "engine/testfiles.h"
#include "mainwindow/userprompts.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWebEngineScript>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace zarvela;
using namespace zarvela::test;

namespace {

/// Answers the file commands' questions and records what they told.
class TestPrompts : public UserPrompts
{
public:
    void inform(QWidget *, const QString &text) override { messages << text; }
    SaveAnswer askToSave(QWidget *, const QString &) override { return Discard; }
    QString chooseSaveFile(QWidget *, const QString &) override { return {}; }
    /// The user's choice in the print dialog: printing to the file `printFile`.
    bool choosePrinter(QWidget *, QPrinter *printer) override
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printFile);
        return !printFile.isEmpty();
    }

    QStringList messages;
    QString printFile;
};

/// A named pipe with a writer on its other end each time a reader opens it: a reader goes on
/// and finds it empty, as a new page. The writer is let go at the end.
class PipeWithWriter
{
public:
    explicit PipeWithWriter(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_writer = std::thread([this] {
                while (!m_done)
                    ::close(::open(m_path.constData(), O_WRONLY));
            });
    }
    ~PipeWithWriter()
    {
        if (!m_made)
            return;
        m_done = true;
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        ::close(reader);
    }
    bool made() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::thread m_writer;
};

const QByteArray NormalPage =
    "<html><head><title>normal</title></head><body><p>n</p></body></html>";

} // namespace

/// The file commands on a window of their own: a design view, a stand-in for the source view
/// and a preview, stacked in one place as in the main window.
class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fileThatIsNoPageIsRefused_data();
    void fileThatIsNoPageIsRefused();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void refusedStartFileOpensANewPage();
    void lateNotificationNamesNoOtherPage();
    void previewRunsScriptsOnlyInFront();
    void previewLoadsOnlyWhenShown_data();
    void previewLoadsOnlyWhenShown();
    void failedLoadKeepsThePageBefore_data();
    void failedLoadKeepsThePageBefore();
    void printedToAFileWithItsText();
    void printToAFileThatCannotBeWrittenTells();

private:
    void waitForDesign();
    QString bodyOf(BrowserView *view) const;
    /// The preview shown the way the view switch shows it: the design page written into it,
    /// then raised.
    void showPreview();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QWidget> m_window;
    BrowserView *m_design = nullptr;
    QWidget *m_source = nullptr;
    BrowserView *m_preview = nullptr;
    CommonDialog *m_dialog = nullptr;
    TestPrompts m_prompts;
    FileCommands *m_commands = nullptr;
    std::unique_ptr<ViewMarkupSync> m_copies;
};

void TestFileCommands::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(600, 400);
    m_design = new BrowserView(0, m_window.get());
    m_design->setPageScriptsAllowed(false);
    m_source = new QWidget(m_window.get());
    m_preview = new BrowserView(2, m_window.get());
    for (QWidget *view :
         {static_cast<QWidget *>(m_design), m_source, static_cast<QWidget *>(m_preview)})
        view->setGeometry(0, 0, 600, 400);
    m_dialog = new CommonDialog(m_window.get());
    m_prompts.messages.clear();
    m_prompts.printFile.clear();
    m_commands = new FileCommands(m_design, m_preview, AppPaths(m_folder->path()), m_dialog,
                                  &m_prompts, m_window.get());
    m_copies = std::make_unique<ViewMarkupSync>(m_design, nullptr, m_preview);
    m_design->raise();
    m_window->show();
    QVERIFY(m_commands->newPage());
    waitForDesign();
}

void TestFileCommands::cleanup()
{
    m_copies.reset();
    m_window.reset();
}

void TestFileCommands::waitForDesign()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_design->readyState(), int(BrowserView::Complete), 20000);
}

QString TestFileCommands::bodyOf(BrowserView *view) const
{
    Document *document = view->readyState() == BrowserView::Complete ? view->document() : nullptr;
    if (!document)
        return QStringLiteral("(sin página)");
    return document->memberText(document->body().value(), QStringLiteral("innerHTML")).value();
}

void TestFileCommands::showPreview()
{
    QVERIFY(m_copies->previewFromDesign());
    m_preview->raise();
}

void TestFileCommands::fileThatIsNoPageIsRefused_data()
{
    QTest::addColumn<QString>("name");
    // Written to `name` unless "-" (missing), "/" (a folder), "|" (a named pipe) or a link.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QByteArray binary(100 * 1024, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 251);
    QTest::newRow("missing") << text("no-existe.html") << QByteArray("-")
                             << text("el archivo no existe");
    QTest::newRow("a folder") << text("carpeta.html") << QByteArray("/") << text("es una carpeta");
    QTest::newRow("binary") << text("datos.bin") << binary << text("no es una página HTML");
    QTest::newRow("binary named as a page")
        << text("datos.html") << binary << text("no es una página HTML");
    QTest::newRow("plain text") << text("notas.txt") << QByteArray("Hola, esto es texto.\n")
                                << text("no es una página HTML");
    QTest::newRow("a picture") << text("foto.png") << QByteArray("png")
                               << text("no es una página HTML");
    // Opening the pipe waited for a writer for good; the link read as an empty new page, and
    // the watch of the file then hashed it without end.
    QTest::newRow("a named pipe") << text("tuberia.html") << QByteArray("|")
                                  << text("no es un archivo corriente");
    QTest::newRow("a link to an endless device")
        << text("cero.html") << QByteArray("link:/dev/zero") << text("no es un archivo corriente");
}

// Opening a file that was no page kept the old page on screen but moved the save to that
// file; a failed open showed the engine's error page as the document.
void TestFileCommands::fileThatIsNoPageIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_folder->filePath(name);
    std::optional<PipeWithWriter> pipe;
    if (bytes == "|") {
        pipe.emplace(path);
        QVERIFY(pipe->made());
    } else if (bytes.startsWith("link:")) {
        QVERIFY(QFile::link(QString::fromUtf8(bytes.mid(5)), path));
    } else if (bytes == "/") {
        QVERIFY(QDir().mkpath(path));
    } else if (bytes == "png") {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));
    } else if (bytes != "-") {
        writeFile(path, bytes);
    }
    const QString before = m_commands->currentFilePath();
    const QString shown = m_design->filePath();
    m_dialog->setFileChooser([path](QWidget *, const CommonDialog &) { return path; });

    QVERIFY(!m_commands->open());
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(reason), qPrintable(m_prompts.messages.first()));
    QVERIFY(m_prompts.messages.first().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(m_design->readyState(), int(BrowserView::Complete));
    QCOMPARE(m_design->filePath(), shown);
    QCOMPARE(m_commands->currentFilePath(), before);

    // The same through the path given at start: the editor goes on with a new page.
    m_prompts.messages.clear();
    QVERIFY(!m_commands->openPath(path));
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_design->filePath(), shown);
}

void TestFileCommands::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a file") << text("file") << true;
    QTest::newRow("a link to a file") << text("link to file") << true;
    QTest::newRow("a folder") << text("folder") << false;
    QTest::newRow("a pipe nobody writes to") << text("pipe") << false;
    QTest::newRow("a link to an endless device") << text("link to device") << false;
}

// The file is opened without waiting: a pipe that took the place of a page between a look at
// it and the open must not hold the window.
void TestFileCommands::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, opened);
    const QString file = m_folder->filePath(QStringLiteral("normal.html"));
    writeFile(file, NormalPage);
    const QString path = m_folder->filePath(QStringLiteral("otro.html"));
    if (kind == QStringLiteral("file"))
        writeFile(path, NormalPage);
    else if (kind == QStringLiteral("link to file"))
        QVERIFY(QFile::link(file, path));
    else if (kind == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QStringLiteral("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    QFile read;
    QCOMPARE(RegularFile::open(read, path), opened);
    if (opened)
        QCOMPARE(read.readAll(), NormalPage);
    else // read once the page is loaded, on the window's thread as well
        QVERIFY(PageEnding::partsAfterHtmlOfFile(path).isEmpty());
}

// A missing file given on the command line became an English error page, saved as the page.
void TestFileCommands::refusedStartFileOpensANewPage()
{
    m_commands->openAtStart(m_folder->filePath(QStringLiteral("borrado.html")));
    QCOMPARE(m_prompts.messages.size(), 1);
    waitForDesign();
    QCOMPARE(m_commands->newPageName(), QStringLiteral("Pagina_Nueva_1"));
    QCOMPARE(m_design->filePath(), m_folder->filePath(QStringLiteral("Pagina_Nueva_1.html")));
}

// An opened page's title was sometimes replaced by the new page's name: a notification of the
// preview or of an earlier load, arriving late, named the page loaded since.
void TestFileCommands::lateNotificationNamesNoOtherPage()
{
    QTRY_COMPARE(m_design->document()->title().value(), QStringLiteral("Pagina_Nueva_1"));
    const QString normal = m_folder->filePath(QStringLiteral("normal.html"));
    writeFile(normal, NormalPage);
    QVERIFY(m_commands->openPath(normal));
    // The late announcements arrive while the page loads, and once it has.
    Q_EMIT m_design->documentComplete(0);
    Q_EMIT m_preview->documentComplete(2);
    waitForDesign();
    Q_EMIT m_design->documentComplete(0);
    Q_EMIT m_preview->documentComplete(2);
    QTest::qWait(100);
    QCOMPARE(m_design->document()->title().value(), QStringLiteral("normal"));
    QCOMPARE(m_design->document()->isModified().value(), false);
}

// A previewed page ran its scripts from the moment it was opened, hidden behind the design
// view.
void TestFileCommands::previewRunsScriptsOnlyInFront()
{
    const QString page = m_folder->filePath(QStringLiteral("guion.html"));
    writeFile(page, "<html><head><title>quieta</title><script>var n = 0; setInterval(function "
                    "() { document.title = 'corre ' + (++n); }, 20);</script></head>"
                    "<body><p>g</p></body></html>");
    QVERIFY(m_commands->openPath(page));
    waitForDesign();
    QTest::qWait(300);
    QCOMPARE(m_preview->readyState(), int(BrowserView::Uninitialized));
    QVERIFY(!m_preview->pageScriptsAllowed());

    showPreview();
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->readyState(), int(BrowserView::Complete), 20000);
    Document *preview = m_preview->document();
    QTRY_VERIFY(preview->title().value().startsWith(QStringLiteral("corre")));

    m_source->raise();
    QTRY_VERIFY(!m_preview->pageScriptsAllowed());
    QTest::qWait(100);
    const QString stopped = preview->title().value();
    QTest::qWait(300);
    QCOMPARE(preview->title().value(), stopped);
}

void TestFileCommands::previewLoadsOnlyWhenShown_data()
{
    QTest::addColumn<bool>("fileGone"); // the page's file removed before the preview is shown
    QTest::newRow("the page's file") << false;
    QTest::newRow("its file removed") << true;
}

// Every page was loaded a second time into the preview as it was opened, although nobody saw
// it; shown, the preview must still show the design page as it is, unsaved changes included,
// with its relative addresses resolved against the page's file.
void TestFileCommands::previewLoadsOnlyWhenShown()
{
    QFETCH(bool, fileGone);
    QCOMPARE(m_preview->readyState(), int(BrowserView::Uninitialized));
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_folder->filePath(QStringLiteral("foto.png"))));
    const QString page = m_folder->filePath(QStringLiteral("vista.html"));
    writeFile(page, "<html><head><title>vista</title></head><body><p>v</p></body></html>");
    QVERIFY(m_commands->openPath(page));
    waitForDesign();
    QCOMPARE(m_preview->readyState(), int(BrowserView::Uninitialized));
    Document *design = m_design->document();
    const QString edited = QStringLiteral("<p>sin guardar</p><img src=\"foto.png\">");
    QVERIFY(design->setMember(design->body().value(), QStringLiteral("innerHTML"), edited));
    if (fileGone)
        QVERIFY(QFile::remove(page));

    showPreview();
    QTRY_COMPARE_WITH_TIMEOUT(bodyOf(m_preview), edited, 20000);
    QCOMPARE(m_preview->filePath(), fileGone ? QString() : page);
    if (!fileGone) {
        const QString width =
            QStringLiteral("document.images[0].complete ? document.images[0].naturalWidth : -1");
        QTRY_COMPARE(evaluateInPage(m_preview, width).toInt(), 7);
    }
    QCOMPARE(m_prompts.messages.size(), 0);

    // Shown again for the same page, the preview is written at once, not loaded anew.
    QVERIFY(design->setMember(design->body().value(), QStringLiteral("innerHTML"),
                              QStringLiteral("<p>otra vez</p>")));
    showPreview();
    if (fileGone) {
        // Still without its file: loaded again, in case it has come back.
        QTRY_COMPARE_WITH_TIMEOUT(bodyOf(m_preview), QStringLiteral("<p>otra vez</p>"), 20000);
    } else {
        QCOMPARE(m_preview->readyState(), int(BrowserView::Complete));
        QCOMPARE(bodyOf(m_preview), QStringLiteral("<p>otra vez</p>"));
    }

    // Behind the design view, the next page lets the preview's page go.
    m_design->raise();
    const QString normal = m_folder->filePath(QStringLiteral("normal.html"));
    writeFile(normal, NormalPage);
    QVERIFY(m_commands->openPath(normal));
    waitForDesign();
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->readyState(), int(BrowserView::Complete), 20000);
    QVERIFY(m_preview->filePath().isEmpty());
    QCOMPARE(bodyOf(m_preview), QString());
    showPreview();
    QTRY_COMPARE_WITH_TIMEOUT(bodyOf(m_preview), QStringLiteral("<p>n</p>"), 20000);
    QCOMPARE(m_preview->filePath(), normal);
}

void TestFileCommands::failedLoadKeepsThePageBefore_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("removed"); // else cut short
    QTest::newRow("removed, a page before") << false << true;
    QTest::newRow("cut short, a page before") << false << false;
    QTest::newRow("removed, at start") << true << true;
}

// A page whose load failed part-way stayed as the document, saved over its file; at start
// the editor had no page at all.
void TestFileCommands::failedLoadKeepsThePageBefore()
{
    QFETCH(bool, atStart);
    QFETCH(bool, removed);
    const QString normal = m_folder->filePath(QStringLiteral("normal.html"));
    writeFile(normal, NormalPage);
    const QString big = m_folder->filePath(QStringLiteral("grande.html"));
    QByteArray whole = "<html><head><title>Grande</title></head><body>";
    while (whole.size() < 30 * 1024 * 1024)
        whole += "<p>Un párrafo de la página grande.</p>\n";
    writeFile(big, whole + "</body></html>");
    if (atStart) {
        // A window of its own that has shown no page yet.
        cleanup();
        const auto before = std::exchange(m_folder, std::make_unique<QTemporaryDir>());
        const QString moved = m_folder->filePath(QStringLiteral("grande.html"));
        QVERIFY(QFile::rename(big, moved));
        m_window = std::make_unique<QWidget>();
        m_design = new BrowserView(0, m_window.get());
        m_preview = new BrowserView(2, m_window.get());
        m_commands = new FileCommands(m_design, m_preview, AppPaths(m_folder->path()),
                                      new CommonDialog(m_window.get()), &m_prompts, m_window.get());
        m_window->show();
        m_prompts.messages.clear();
        m_commands->openAtStart(moved);
        QVERIFY(QFile::remove(moved));
        QTRY_COMPARE_WITH_TIMEOUT(m_prompts.messages.size(), 1, 30000);
        QVERIFY2(m_prompts.messages.first().contains(QDir::toNativeSeparators(moved)),
                 qPrintable(m_prompts.messages.first()));
        waitForDesign();
        QCOMPARE(m_design->filePath(), m_folder->filePath(QStringLiteral("Pagina_Nueva_1.html")));
        QCOMPARE(m_commands->currentFilePath(), m_design->filePath());
        return;
    }
    QVERIFY(m_commands->openPath(normal));
    waitForDesign();
    m_prompts.messages.clear();
    QVERIFY(m_commands->openPath(big));
    if (removed) {
        QVERIFY(QFile::remove(big));
    } else {
        QFile file(big);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(4096));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_prompts.messages.size(), 1, 30000);
    const QString message = m_prompts.messages.first();
    QVERIFY2(message.contains(QStringLiteral("No se pudo cargar")) &&
                 message.contains(QDir::toNativeSeparators(big)),
             qPrintable(message));
    waitForDesign();
    // The page before is on screen again, and it is what a save writes to.
    QCOMPARE(m_design->filePath(), normal);
    QCOMPARE(m_commands->currentFilePath(), normal);
    QCOMPARE(m_design->document()->title().value(), QStringLiteral("normal"));
    QCOMPARE(m_design->document()->designMode(), QStringLiteral("On"));
    showPreview();
    QTRY_COMPARE_WITH_TIMEOUT(bodyOf(m_preview), QStringLiteral("<p>n</p>"), 20000);
    QCOMPARE(m_preview->filePath(), normal);
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(QFileInfo(big).exists() ? QFileInfo(big).size() : 0, removed ? 0 : 4096);
}

// Printed to a file, the page came out as one picture (2.2 MB for a line, no text to select
// or search): the file is now the engine's own PDF, with the page's words in it as text.
void TestFileCommands::printedToAFileWithItsText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, tools/deps.sh) is needed");
    Document *document = m_design->document();
    QVERIFY(document->setMember(document->body().value(), QStringLiteral("innerHTML"),
                                QStringLiteral("<p>Zarzamora impresa con \u00F1and\u00FA</p>"
                                               "<p>segunda l\u00EDnea</p>")));
    m_prompts.printFile = m_folder->filePath(QStringLiteral("impresa.pdf"));
    // As a previous file would be: it is replaced whole.
    QFile before(m_prompts.printFile);
    QVERIFY(before.open(QIODevice::WriteOnly) && before.write(QByteArray(300000, 'x')) > 0);
    before.close();

    m_commands->archivoMenu(4); // Archivo › Imprimir
    QVERIFY2(m_prompts.messages.isEmpty(), qPrintable(m_prompts.messages.join(u'\n')));
    const QByteArray pdf = readAll(m_prompts.printFile);
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY2(pdf.size() < 200000, qPrintable(QString::number(pdf.size())));

    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), m_prompts.printFile,
                             QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Zarzamora impresa con \u00F1and\u00FA")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("segunda l\u00EDnea")), qPrintable(text));
    QCOMPARE(document->isModified().value(), true); // printing changed nothing of the page
}

void TestFileCommands::printToAFileThatCannotBeWrittenTells()
{
    m_prompts.printFile = m_folder->filePath(QStringLiteral("no/existe/impresa.pdf"));
    m_commands->archivoMenu(4);
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().startsWith(QStringLiteral("No se pudo escribir")),
             qPrintable(m_prompts.messages.first()));
    QVERIFY(!QFileInfo::exists(m_prompts.printFile));
}

ZARVELA_ENGINE_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
