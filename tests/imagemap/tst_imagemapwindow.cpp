/*
 * Drives the image map window over real pages, with pictures from temporary folders and from a
 * local server, and checks the list, the preview and the two commands. Command 0 rewrites the
 * pictures' addresses at once; command 1 copies the pictures into a folder and then rewrites the
 * addresses, reporting its end through the finished signal. The dialogs that ask for a destination
 * or a folder are replaced by callbacks, which must be set before the command runs. Results are
 * read from the document's src values, the files on disk and the window's list of failures.
 */
#include "imagemap/imagemapwindow.h"

#include "controls/imageweb.h"

#include "engine/enginetest.h"
#include "engine/loopbackserver.h"

#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <sys/stat.h>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// A picture of 8 × 6 pixels in one colour. The same colour gives the same bytes, so the tests can
// tell by content which picture a copy came from.
QByteArray png(const QColor &color)
{
    QImage image(QSize(8, 6), QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The file is flushed and closed when it goes out of scope, so it is complete once this returns.
void writePng(const QString &path, const QColor &color)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png(color));
}

// A file that cannot be opened reads as empty, which equals no picture made by png().
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are listed as well, so a leftover under a dotted name or a broken link
// also shows up where a test expects an empty folder.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

/// The file's rwx bits for owner, group and others, as `ls -l` shows them.
int modeOf(const QString &path)
{
    // stat() follows links, so the mode is that of the file pointed at. The mask 0777 drops the
    // file type and the special bits; -1 stands for a failed call and matches no mode.
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777)
                                                                     : -1;
}

/// The width of the page's first picture as loaded, -1 while it has not loaded.
int firstPictureWidth(BrowserView *view)
{
    // -2 means that the page has not answered yet; it is a value the script cannot return.
    int width = -2;
    // The answer arrives later through the callback, so the event loop has to run for it. A
    // picture that failed to load is complete too, but its width is 0.
    view->page()->runJavaScript(
        QStringLiteral("document.images[0].complete ? document.images[0].naturalWidth : -1"),
        QWebEngineScript::ApplicationWorld, [&width](const QVariant &v) { width = v.toInt(); });
    // -3 tells a script that never answered from a picture still loading.
    if (!QTest::qWaitFor([&width] { return width != -2; }))
        return -3;
    return width;
}

/// "Cambiar destino y guardar" into `folder`, until the move has been applied.
bool copyInto(ImageMapWindow &window, const QString &folder)
{
    window.setFolderChooser([folder](QWidget *) { return folder; });
    // The spy exists before the command starts, so an end reached inside menuCommand is caught as
    // well. wait() alone sees only signals that come after it is called, hence the check of the
    // spy first. False means that no end came within 20 seconds.
    QSignalSpy finished(&window, &ImageMapWindow::finished);
    window.menuCommand(1);
    return !finished.isEmpty() || finished.wait(20000);
}

QStringList sources(Document *document)
{
    // The addresses come in the order of the document's pictures and as the page holds them, so a
    // relative one stays relative.
    QStringList srcs;
    for (const Element &picture : document->images().value())
        srcs << document->memberText(picture, QStringLiteral("src")).value();
    return srcs;
}

} // namespace

// The class has no fields: each test makes its own page, window, server and folder, so the tests
// can run alone or in any order. The server is declared before the page and the page before the
// window, so each outlives what uses it.
class TestImageMapWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNames_data();
    void fileNames();
    void previewPlace_data();
    void previewPlace();
    void listsThePicturesAbsolute();
    void opensCentredWithTheFocusOnTheList();
    void changeDestinationRewritesInOneStep();
    void downloadCopiesWhatItCanAndTellsTheRest();
    void sameNameFromTwoPlacesKeepsBoth();
    void cancelKeepsEveryAddressNotHandled();
    void copyIntoFolderOfAnyName_data();
    void copyIntoFolderOfAnyName();
    void copyNeverReplacesAFile();
    void hostileDownloadsLeaveNothing_data();
    void hostileDownloadsLeaveNothing();
    void copiesOnlyPicturesFromDisk_data();
    void copiesOnlyPicturesFromDisk();
    void copyKeepsTheSourceNarrowerMode();
    void progressShowsAtOnceAndCancels();
    void pageWithoutPictures();
};

void TestImageMapWindow::fileNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("web") << "http://a.example/img/b.gif"
                         << "b.gif" << true;
    QTest::newRow("file") << "file:///home/ana/c.png"
                          << "c.png" << true;
    QTest::newRow("no slash") << "solo.gif"
                              << "solo.gif" << true;
    // Nothing follows the last slash, so the name is empty, and an empty name is refused.
    QTest::newRow("folder") << "http://a.example/img/"
                            << "" << false;
    // "." and ".." are names of folders and not of files, so they are refused although they hold
    // no separator.
    QTest::newRow("dot") << "http://a.example/."
                         << "." << false;
    QTest::newRow("dots") << "http://a.example/.."
                          << ".." << false;
    // Only a forward slash ends the folder part. The back slashes stay in the name, and they make
    // it unsafe.
    QTest::newRow("back slash") << "http://a.example/x/..\\..\\evil.gif"
                                << "..\\..\\evil.gif" << false;
}

void TestImageMapWindow::fileNames()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(bool, safe);
    // The second check takes the name and not the address, so each function is tested on its own.
    QCOMPARE(ImageMapWindow::fileNameOf(address), name);
    QCOMPARE(ImageMapWindow::isSafeFileName(name), safe);
}

void TestImageMapWindow::previewPlace_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("place");
    // The height decides: 9090 into 4545 is a half, so the width becomes 1505, and (3975 - 1505) /
    // 2 = 1235 centres it.
    QTest::newRow("tall, halved") << QSize(3010, 9090) << QRect(1235, 0, 1505, 4545);
    // A frame that fits is not enlarged. The margins are 2975 / 2 and 4045 / 2, rounded down to
    // 1487 and 2022.
    QTest::newRow("fits, centred") << QSize(1000, 500) << QRect(1487, 2022, 1000, 500);
    // Here the width decides: 7950 into 3975 is a half, the height becomes 500 and the rest is
    // split above and below.
    QTest::newRow("wide") << QSize(7950, 1000) << QRect(0, 2022, 3975, 500);
    QTest::newRow("exactly") << QSize(3975, 4545) << QRect(0, 0, 3975, 4545);
}

void TestImageMapWindow::previewPlace()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, place);
    QCOMPARE(ImageMapWindow::previewPlace(QSize(3975, 4545), frame), place);
}

// The window opened at the screen's corner. It opens in the middle of the screen, the focus on
// the list of pictures, and Tab goes round the list and the preview.
void TestImageMapWindow::opensCentredWithTheFocusOnTheList()
{
    PageFixture page;
    writePng(page.path(QStringLiteral("a.png")), Qt::red);
    page.load(QStringLiteral("<html><body><img src=\"a.png\"></body></html>"));
    QWidget owner;
    // The owner is small and near the corner, so a window centred on its owner instead of the
    // screen would fail the checks below.
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    ImageMapWindow window(page.view.get(), &owner);
    auto *preview = window.findChild<ImageWeb *>(QStringLiteral("ImageWeb1"));
    // The spy is set up before the window is shown, because the preview may finish loading while
    // the test still waits for the window to become active.
    QSignalSpy previewed(preview, &ImageWeb::complete);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!previewed.isEmpty() || previewed.wait(20000));
    const QRect screen = owner.screen()->availableGeometry();
    // One pixel of difference is allowed, since the halves of odd sizes are rounded.
    QVERIFY(qAbs(window.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window.frameGeometry().center().y() - screen.center().y()) <= 1);

    QTRY_COMPARE(QApplication::focusWidget(),
                 window.findChild<QListWidget *>(QStringLiteral("List1")));
    QStringList visited;
    // Three steps from the list: the preview, the list again and the preview again. The third
    // shows that the round repeats and that no other widget takes the focus.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                : QString());
    }
    QCOMPARE(visited, (QStringList{QStringLiteral("ImageWeb1"), QStringLiteral("List1"),
                                   QStringLiteral("ImageWeb1")}));
}

void TestImageMapWindow::listsThePicturesAbsolute()
{
    PageFixture page;
    QDir(page.dir.path()).mkdir(QStringLiteral("img"));
    // Opening the file for writing is enough to create it, empty. The list shows a picture's
    // address whether or not the file holds a picture.
    QFile(page.path(QStringLiteral("img/a.png"))).open(QIODevice::WriteOnly);
    page.load(QStringLiteral("<html><body><img src=\"img/a.png\"><p>x</p>"
                             "<img src=\"http://127.0.0.1:9/b.gif\"></body></html>"));
    ImageMapWindow window(page.view.get());
    const QStringList lines = window.lines();
    QCOMPARE(lines.size(), 2);
    // The relative address is listed as the full file URL, while the one that was absolute already
    // is listed unchanged.
    QCOMPARE(lines.at(0), QUrl::fromLocalFile(page.path(QStringLiteral("img/a.png"))).toString());
    QCOMPARE(lines.at(1), QStringLiteral("http://127.0.0.1:9/b.gif"));
    QCOMPARE(window.findChild<QListWidget *>(QStringLiteral("List1"))->currentRow(), 0);
}

// Every picture points into the typed destination, the file name glued to it, and one Undo
// gives the page back as it was.
void TestImageMapWindow::changeDestinationRewritesInOneStep()
{
    PageFixture page(QStringLiteral("<html><body><img src=\"http://127.0.0.1:9/a/uno.gif\">"
                                    "<img src=\"dos.png\"></body></html>"));
    const QString before = page.doc()->outerHtml().value();
    ImageMapWindow window(page.view.get());
    // The destination has no slash at its end, which makes the gluing visible: "fotos" and
    // "uno.gif" give "fotosuno.gif" and not "fotos/uno.gif".
    window.setDestinationAsker([](QWidget *) { return QStringLiteral("fotos"); });
    window.menuCommand(0);
    // No wait is needed: this command has changed the page by the time it returns.
    QCOMPARE(sources(page.doc()),
             QStringList({QStringLiteral("fotosuno.gif"), QStringLiteral("fotosdos.png")}));
    // The list is brought up to date with the page, and still shows the absolute form of the
    // relative address.
    QVERIFY(window.lines().at(0).endsWith(QLatin1String("/fotosuno.gif")));
    QVERIFY(page.doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page.doc()->outerHtml().value(), before);
}

// Copies from the web and from disk; a missing picture and a name that would leave the
// folder keep their addresses, and the user is told.
void TestImageMapWindow::downloadCopiesWhatItCanAndTellsTheRest()
{
    LoopbackServer server;
    QVERIFY(server.start());
    server.files.insert("/img/rojo.png", png(Qt::red));
    // A redirect to the red picture. The copy is named after the address in the page, movido.png,
    // and not after the place the redirect leads to.
    server.redirects.insert("/img/movido.png",
                            server.url(QStringLiteral("/img/rojo.png")).toUtf8());
    PageFixture page;
    QFile local(page.path(QStringLiteral("azul.png")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.write(png(Qt::blue));
    local.close();
    const QString missing = server.url(QStringLiteral("/img/falta.png"));
    // %5C is an encoded back slash, so the decoded name is "..\fuera.png".
    const QString escaping = server.url(QStringLiteral("/img/..%5Cfuera.png"));
    // One call of arg() fills all the places in a single pass, so the %5 inside an inserted
    // address is not taken for another place marker.
    page.load(QStringLiteral("<html><body><img src=\"%1\"><img src=\"azul.png\"><img src=\"%2\">"
                             "<img src=\"%3\"><img src=\"%4\"></body></html>")
                  .arg(server.url(QStringLiteral("/img/rojo.png")), missing, escaping,
                       server.url(QStringLiteral("/img/movido.png"))));
    // The page shows its pictures, that one too; only the copy refuses its name.
    QTRY_COMPARE(server.hits.value("/img/..%5Cfuera.png"), 1);
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    QSignalSpy finished(&window, &ImageMapWindow::finished);
    window.menuCommand(1);
    QVERIFY(finished.wait(20000));

    const QString target = folder.path() + QLatin1Char('/');
    // The three copied pictures point into the folder. The missing one and the one with the
    // refused name keep the addresses they had, and the order does not change.
    QCOMPARE(sources(page.doc()),
             QStringList({target + QStringLiteral("rojo.png"), target + QStringLiteral("azul.png"),
                          missing, escaping, target + QStringLiteral("movido.png")}));
    QFile copied(target + QStringLiteral("rojo.png"));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), png(Qt::red));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("azul.png")));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("movido.png")));
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/../fuera.png")));
    // One failure for the missing picture and one for the refused name; the redirect does not
    // count as a failure.
    QCOMPARE(window.lastFailures().size(), 2);
    QVERIFY(window.findChild<QMessageBox *>(QStringLiteral("failures")));
    // Still the one request made by the page itself: the name was refused before anything was
    // asked of the server.
    QCOMPARE(server.hits.value("/img/..%5Cfuera.png"), 1);
}

void TestImageMapWindow::sameNameFromTwoPlacesKeepsBoth()
{
    PageFixture page;
    // Two different pictures with the same file name, told apart by colour.
    for (const auto &[dir, color] : {std::pair{"a", Qt::red}, std::pair{"b", Qt::blue}}) {
        QVERIFY(QDir(page.path(QString())).mkpath(QLatin1String(dir)));
        QFile file(page.path(QStringLiteral("%1/logo.png").arg(QLatin1String(dir))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(color));
    }
    page.load(QStringLiteral("<html><body><img src=\"a/logo.png\"><img src=\"b/logo.png\">"
                             "<img src=\"a/logo.png\"></body></html>"));
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    QSignalSpy finished(&window, &ImageMapWindow::finished);
    window.menuCommand(1);
    QVERIFY(finished.wait(20000));

    const QString target = folder.path() + QLatin1Char('/');
    // The second picture finds logo.png taken and gets logo-2.png. The third has the same address
    // as the first, so it shares that copy and no logo-3.png appears.
    QCOMPARE(sources(page.doc()), QStringList({target + QStringLiteral("logo.png"),
                                               target + QStringLiteral("logo-2.png"),
                                               target + QStringLiteral("logo.png")}));
    // The contents show that each address leads to its own picture and that the two were not
    // swapped.
    for (const auto &[name, color] :
         {std::pair{"logo.png", Qt::red}, std::pair{"logo-2.png", Qt::blue}}) {
        QFile copied(target + QLatin1String(name));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), png(color));
    }
    QVERIFY(window.lastFailures().isEmpty());
}

void TestImageMapWindow::cancelKeepsEveryAddressNotHandled()
{
    LoopbackServer server;
    QVERIFY(server.start());
    server.files.insert("/a.png", png(Qt::red));
    // The query makes the second address differ from the first, so there are two pictures to
    // fetch.
    PageFixture page(QStringLiteral("<html><body><img src=\"%1\"><img src=\"%1?2\"></body></html>")
                         .arg(server.url(QStringLiteral("/a.png"))));
    const QStringList before = sources(page.doc());
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    window.menuCommand(1);
    // The progress dialog must be there as soon as the command returns; the test cancels before it
    // runs the event loop itself.
    auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("progress"));
    QVERIFY(progress);
    // The user's click on "Cancelar".
    QMetaObject::invokeMethod(progress, "canceled");
    // The cancel takes effect within the call, without waiting for the network.
    QVERIFY(!window.isBusy());
    // Gives late answers time to arrive: they must not change an address after the cancel.
    PageFixture::settle(300);
    QCOMPARE(sources(page.doc()), before);
    // The pictures not handled are reported as failures, not dropped in silence.
    QVERIFY(!window.lastFailures().isEmpty());
}

// The folder's name is encoded in the new address as a file name is: the page shows the copy.
void TestImageMapWindow::copyIntoFolderOfAnyName_data()
{
    QTest::addColumn<QString>("name");
    // Written as it is, "#" would begin the fragment of the address and cut off the rest of the
    // path.
    QTest::newRow("hash") << QStringLiteral("fotos#1");
    // Likewise "?" would begin the query.
    QTest::newRow("question mark") << QStringLiteral("qué?x=1");
    // If the percent sign itself were not encoded, "%41" would be decoded to "A" and lead to
    // another folder.
    QTest::newRow("percent") << QStringLiteral("%41");
    QTest::newRow("back slash") << QStringLiteral("a\\b");
    QTest::newRow("spaces and colon") << QStringLiteral("c: d");
}

void TestImageMapWindow::copyIntoFolderOfAnyName()
{
    QFETCH(QString, name);
    PageFixture page;
    writePng(page.path(QStringLiteral("azul.png")), Qt::blue);
    page.load(QStringLiteral("<html><body><img src=\"azul.png\"></body></html>"));
    const QString before = page.doc()->outerHtml().value();
    QTemporaryDir root;
    const QString folder = root.filePath(name);
    QVERIFY(QDir().mkpath(folder));
    ImageMapWindow window(page.view.get());
    QVERIFY(copyInto(window, folder));

    QVERIFY(window.lastFailures().isEmpty());
    const QString copy = folder + QStringLiteral("/azul.png");
    QCOMPARE(contentOf(copy), png(Qt::blue));
    const Element picture = page.doc()->images().value().first();
    // The new address is read back as the page would: parsed, resolved against the page's own
    // address and turned into a path. It must give the very file that was written.
    const QUrl shown(page.doc()->memberText(picture, QStringLiteral("src")).value());
    QCOMPARE(page.view->url().resolved(shown).toLocalFile(), copy);
    // The width 8 is that of png(), so the page has really loaded the copy; a broken address would
    // give 0.
    QTRY_COMPARE(firstPictureWidth(page.view.get()), 8);
    QVERIFY(page.doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page.doc()->outerHtml().value(), before);
}

// A file already in the folder stays as it was: the copies take free names beside it, and a
// picture that is that folder's own file keeps pointing at itself.
void TestImageMapWindow::copyNeverReplacesAFile()
{
    LoopbackServer server;
    QVERIFY(server.start());
    server.files.insert("/uno.png", png(Qt::red));
    QTemporaryDir folder;
    // Every name the copies would like is already taken, and the colours differ from those of the
    // pictures to be copied, so an overwritten file would be noticed.
    writePng(folder.filePath(QStringLiteral("uno.png")), Qt::green);
    writePng(folder.filePath(QStringLiteral("logo.png")), Qt::yellow);
    writePng(folder.filePath(QStringLiteral("propia.png")), Qt::cyan);
    // A folder takes up a name just as a file does, so the copy of dos.png has to become
    // dos-2.png.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dos.png")));
    PageFixture page;
    QVERIFY(QDir(page.dir.path()).mkdir(QStringLiteral("a")));
    writePng(page.path(QStringLiteral("a/logo.png")), Qt::blue);
    writePng(page.path(QStringLiteral("dos.png")), Qt::magenta);
    page.load(
        QStringLiteral("<html><body><img src=\"%1\"><img src=\"a/logo.png\">"
                       "<img src=\"%2\"><img src=\"dos.png\"></body></html>")
            .arg(server.url(QStringLiteral("/uno.png")),
                 QUrl::fromLocalFile(folder.filePath(QStringLiteral("propia.png"))).toString()));
    const QString before = page.doc()->outerHtml().value();
    ImageMapWindow window(page.view.get());
    QVERIFY(copyInto(window, folder.path()));

    QVERIFY2(window.lastFailures().isEmpty(),
             qPrintable(window.lastFailures().join(QStringLiteral("\n"))));
    const QString target = folder.path() + QLatin1Char('/');
    // propia.png gets no second copy, and its address becomes a path like the others.
    QCOMPARE(
        sources(page.doc()),
        QStringList({target + QStringLiteral("uno-2.png"), target + QStringLiteral("logo-2.png"),
                     target + QStringLiteral("propia.png"), target + QStringLiteral("dos-2.png")}));
    for (const auto &[name, color] :
         {std::pair{"uno.png", Qt::green}, std::pair{"logo.png", Qt::yellow},
          std::pair{"propia.png", Qt::cyan}, std::pair{"uno-2.png", Qt::red},
          std::pair{"logo-2.png", Qt::blue}, std::pair{"dos-2.png", Qt::magenta}})
        QCOMPARE(contentOf(target + QLatin1String(name)), png(color));
    QVERIFY(QFileInfo(target + QStringLiteral("dos.png")).isDir());
    // The three files and the folder that were there, and three copies. An eighth entry would be a
    // leftover or a needless copy of propia.png.
    QCOMPARE(filesIn(folder.path()).size(), 7);
    // One Undo takes back all four addresses together; the files on disk are not part of it.
    QVERIFY(page.doc()->execCommand(QStringLiteral("Undo")));
    QCOMPARE(page.doc()->outerHtml().value(), before);
}

// Servers that send too much or no picture: the copy stops with a word to the user, the
// picture keeps its address, and nothing is left in the folder.
void TestImageMapWindow::hostileDownloadsLeaveNothing_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("limit"); // 0: the program's own
    QTest::addColumn<QString>("said");
    const QByteArray head = png(Qt::red);
    QTest::newRow("body without end")
        << QByteArray("/sin-fin.png") << qint64(64 * 1024) << QStringLiteral("límite");
    // No limit is set here, so the one built into the program has to refuse the size.
    QTest::newRow("announces 10 GB")
        << QByteArray("/enorme.png") << qint64(0) << QStringLiteral("límite");
    // The body is the picture followed by 4000 bytes, well over the limit of 1000.
    QTest::newRow("announces more than the limit")
        << QByteArray("/grande.png") << qint64(1000) << QStringLiteral("límite");
    // The name ends in .png and the size is small, so only the content can give it away.
    QTest::newRow("text") << QByteArray("/passwd.png") << qint64(0)
                          << QStringLiteral("no es una imagen");
    QTest::newRow("a page") << QByteArray("/pagina.png") << qint64(0)
                            << QStringLiteral("no es una imagen");
}

void TestImageMapWindow::hostileDownloadsLeaveNothing()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, limit);
    QFETCH(QString, said);
    LoopbackServer server;
    QVERIFY(server.start());
    // The body begins as a real picture, so what stops the copy is the size and not the check of
    // the content.
    server.endless.insert("/sin-fin.png", png(Qt::red) + QByteArray(16 * 1024, 'x'));
    // The announced size goes with a body that is only a small picture. The cast keeps the shift
    // in 64 bits, as 10 × 2^30 does not fit in 32.
    server.announced.insert("/enorme.png", {qint64(10) << 30, png(Qt::red)});
    server.files.insert("/grande.png", png(Qt::red) + QByteArray(4000, 'x'));
    server.files.insert("/passwd.png", "root:x:0:0:root:/root:/bin/bash\n");
    server.files.insert("/pagina.png", "<!DOCTYPE html><html><body><svg></svg></body></html>");
    PageFixture page(QStringLiteral("<html><body><img src=\"%1\"></body></html>")
                         .arg(server.url(QString::fromLatin1(path))));
    const QStringList before = sources(page.doc());
    // The page shows the picture too, and gives up a body without end of its own; what the
    // copy takes is counted apart from that.
    if (server.endless.contains(path))
        QTRY_VERIFY_WITH_TIMEOUT(server.endlessClosed > 0, 20000);
    // The page has already drawn from the endless body for its own display, so the count starts
    // here and only what the copy takes is measured.
    const qint64 sentToThePage = server.endlessSent;
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    // Zero leaves the window's own limit in place.
    if (limit > 0)
        window.setSizeLimit(limit);
    QVERIFY(copyInto(window, folder.path()));

    QCOMPARE(sources(page.doc()), before);
    QCOMPARE(window.lastFailures().size(), 1);
    QVERIFY2(window.lastFailures().first().contains(said),
             qPrintable(window.lastFailures().first()));
    QCOMPARE(filesIn(folder.path()), QStringList());
    // More than the 64 KiB of the limit may be on its way before the connection closes, so the
    // bound is a generous 16 MiB. A copy that went on reading would pass it.
    QVERIFY(server.endlessSent - sentToThePage < 16 * 1024 * 1024);
}

// Only a regular file that is a picture is copied from disk; system files are not read.
void TestImageMapWindow::copiesOnlyPicturesFromDisk_data()
{
    QTest::addColumn<QString>("source"); // {dir}: the page's folder
    QTest::newRow("passwd") << QStringLiteral("/etc/passwd");
    QTest::newRow("shadow address") << QStringLiteral("file:///etc/shadow");
    // A file that the kernel makes up as it is read, so its reported size says nothing about its
    // content.
    QTest::newRow("environment") << QStringLiteral("/proc/self/environ");
    // A device that can be read without end: reading it whole would never finish.
    QTest::newRow("device") << QStringLiteral("/dev/zero");
    QTest::newRow("text named png") << QStringLiteral("{dir}/nota.png");
    // The name looks like a picture inside the page's folder, but the link leads to the process's
    // environment.
    QTest::newRow("link to the environment") << QStringLiteral("{dir}/entorno.png");
}

void TestImageMapWindow::copiesOnlyPicturesFromDisk()
{
    QFETCH(QString, source);
    PageFixture page;
    QFile note(page.path(QStringLiteral("nota.png")));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("una nota\n");
    note.close();
    QVERIFY(QFile::link(QStringLiteral("/proc/self/environ"),
                        page.path(QStringLiteral("entorno.png"))));
    // The temporary folder is known only now, so the data rows carry a place marker instead of its
    // path.
    source.replace(QLatin1String("{dir}"), page.dir.path());
    page.load(QStringLiteral("<html><body><img src=\"%1\"></body></html>").arg(source));
    const QStringList before = sources(page.doc());
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    QVERIFY(copyInto(window, folder.path()));

    // Whatever the reason for the refusal, the outcome is the same: the address stays, one failure
    // is told and the folder is empty.
    QCOMPARE(sources(page.doc()), before);
    QCOMPARE(window.lastFailures().size(), 1);
    QCOMPARE(filesIn(folder.path()), QStringList());
}

// The copy gets the user's default mode, and no wider than its source's.
void TestImageMapWindow::copyKeepsTheSourceNarrowerMode()
{
    PageFixture page;
    writePng(page.path(QStringLiteral("privada.png")), Qt::red);
    writePng(page.path(QStringLiteral("comun.png")), Qt::blue);
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto everyone =
        ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // The modes are set explicitly, because a newly written file gets whatever the umask allows.
    QVERIFY(QFile::setPermissions(page.path(QStringLiteral("privada.png")), ownerOnly));
    QVERIFY(QFile::setPermissions(page.path(QStringLiteral("comun.png")), everyone));
    page.load(QStringLiteral("<html><body><img src=\"privada.png\"><img src=\"comun.png\">"
                             "</body></html>"));
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    QVERIFY(copyInto(window, folder.path()));

    QVERIFY(window.lastFailures().isEmpty());
    // The umask can only be read by setting it, so it is set to 0 for a moment and put back by the
    // next line.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the private picture's copy stays at 0600, while the one open to everyone
    // comes out as 0644.
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("privada.png"))), int(0600 & ~mask));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("comun.png"))), int(0666 & ~mask));
}

// The progress with its "Cancelar" is there at once; a click on it stops the transfer and
// leaves no part of it behind.
void TestImageMapWindow::progressShowsAtOnceAndCancels()
{
    LoopbackServer server;
    QVERIFY(server.start());
    // The server announces 100000 bytes but has only a small picture to send, so the transfer
    // cannot complete and is still running when the test cancels it.
    server.announced.insert("/lenta.png", {100000, png(Qt::red)});
    PageFixture page(QStringLiteral("<html><body><img src=\"%1\"></body></html>")
                         .arg(server.url(QStringLiteral("/lenta.png"))));
    const QStringList before = sources(page.doc());
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    // The window has to be shown here, since the test checks that the dialog is visible and clicks
    // its button.
    window.show();
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    window.menuCommand(1);
    auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("progress"));
    QVERIFY(progress);
    QVERIFY(progress->isVisible());
    QTRY_COMPARE(server.hits.value("/lenta.png"), 1);
    PageFixture::settle(100);
    // Still busy after the pause, which proves that the cancel below interrupts a running copy and
    // not one already over.
    QVERIFY(window.isBusy());
    // The button is found by its type, so this relies on the dialog having no other push button.
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The window is free again as soon as the click has been handled, and what had arrived by then
    // is not kept as a file.
    QVERIFY(!window.isBusy());
    QCOMPARE(sources(page.doc()), before);
    QCOMPARE(filesIn(folder.path()), QStringList());
}

void TestImageMapWindow::pageWithoutPictures()
{
    PageFixture page;
    const QString before = page.doc()->outerHtml().value();
    ImageMapWindow window(page.view.get());
    QVERIFY(window.lines().isEmpty());
    // Both ways of changing the destination, without and with copying, are called directly, past
    // the questions the menu would ask. With no pictures neither may alter the page.
    window.changeDestination(QStringLiteral("x/"), false);
    window.changeDestination(QStringLiteral("/tmp/"), true);
    QCOMPARE(page.doc()->outerHtml().value(), before);
}

ZARVELA_ENGINE_TEST_MAIN(TestImageMapWindow)
#include "tst_imagemapwindow.moc"
