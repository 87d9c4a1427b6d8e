/*
 * Drives the window that lists a page's pictures and rewrites their addresses, either by putting a
 * typed destination before each file name or by copying the pictures into a chosen folder. The
 * rules for file names and for placing the preview are checked on their own; the other tests load
 * a page, open the window on its view and read the addresses back from the document. Functions set
 * on the window answer in place of its dialogs. Copying goes on after menuCommand returns, so
 * those tests wait for finished before they look at the page.
 */
#include "imagemap/imagemapwindow.h"

#include "engine/enginetest.h"
#include "engine/loopbackserver.h"

#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>

using namespace zarvela;
using namespace zarvela::test;

namespace {

// Builds a small picture of one colour in memory. The same colour gives the same bytes, so a
// copied file can be compared with a fresh call.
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

// Gives the addresses in document order and as the page holds them: a relative one stays relative,
// unlike in the window's own list.
QStringList sources(Document *document)
{
    QStringList srcs;
    for (const Element &picture : document->images().value())
        srcs << document->memberText(picture, QStringLiteral("src")).value();
    return srcs;
}

} // namespace

class TestImageMapWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNames_data();
    void fileNames();
    void previewPlace_data();
    void previewPlace();
    void listsThePicturesAbsolute();
    void changeDestinationRewritesInOneStep();
    void downloadCopiesWhatItCanAndTellsTheRest();
    void sameNameFromTwoPlacesKeepsBoth();
    void cancelKeepsEveryAddressNotHandled();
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
    // An address ending in a slash leaves an empty name, which could not serve as a file name in
    // the target folder.
    QTest::newRow("folder") << "http://a.example/img/"
                            << "" << false;
    QTest::newRow("dot") << "http://a.example/."
                         << "." << false;
    QTest::newRow("dots") << "http://a.example/.."
                          << ".." << false;
    // Only forward slashes divide the address, so the name comes out as ..\..\evil.gif. It is then
    // up to isSafeFileName to refuse it, because on Windows the back slashes would lead out of the
    // folder.
    QTest::newRow("back slash") << "http://a.example/x/..\\..\\evil.gif"
                                << "..\\..\\evil.gif" << false;
}

void TestImageMapWindow::fileNames()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ImageMapWindow::fileNameOf(address), name);
    QCOMPARE(ImageMapWindow::isSafeFileName(name), safe);
}

void TestImageMapWindow::previewPlace_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("place");
    // The preview area is 3975 by 4545. A height of 9090 has to be halved to fit, which makes the
    // width 1505, and the left edge is (3975 - 1505) / 2 = 1235.
    QTest::newRow("tall, halved") << QSize(3010, 9090) << QRect(1235, 0, 1505, 4545);
    // A picture that fits is not enlarged. The margins of 1487.5 and 2022.5 are rounded down.
    QTest::newRow("fits, centred") << QSize(1000, 500) << QRect(1487, 2022, 1000, 500);
    // Here the width decides: 7950 is halved to 3975, the height becomes 500, and the top margin
    // is 2022.5 rounded down.
    QTest::newRow("wide") << QSize(7950, 1000) << QRect(0, 2022, 3975, 500);
    QTest::newRow("exactly") << QSize(3975, 4545) << QRect(0, 0, 3975, 4545);
}

void TestImageMapWindow::previewPlace()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, place);
    QCOMPARE(ImageMapWindow::previewPlace(QSize(3975, 4545), frame), place);
}

void TestImageMapWindow::listsThePicturesAbsolute()
{
    PageFixture page;
    QDir(page.dir.path()).mkdir(QStringLiteral("img"));
    // An empty file is enough, since the test looks at the address and not at the picture.
    QFile(page.path(QStringLiteral("img/a.png"))).open(QIODevice::WriteOnly);
    page.load(QStringLiteral("<html><body><img src=\"img/a.png\"><p>x</p>"
                             "<img src=\"http://127.0.0.1:9/b.gif\"></body></html>"));
    ImageMapWindow window(page.view.get());
    const QStringList lines = window.lines();
    QCOMPARE(lines.size(), 2);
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
    window.setDestinationAsker([](QWidget *) { return QStringLiteral("fotos"); });
    window.menuCommand(0);
    // No slash is added between destination and name: "fotos" and "uno.gif" give "fotosuno.gif".
    // The folder each picture had before is dropped.
    QCOMPARE(sources(page.doc()),
             QStringList({QStringLiteral("fotosuno.gif"), QStringLiteral("fotosdos.png")}));
    QVERIFY(window.lines().at(0).endsWith(QLatin1String("/fotosuno.gif")));
    // If each picture were a step of its own, a single Undo would leave one of the two addresses
    // changed.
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
    // The redirect leads to rojo.png, but the copy is expected as movido.png: the name comes from
    // the address in the page, not from where the server sends it.
    server.redirects.insert("/img/movido.png",
                            server.url(QStringLiteral("/img/rojo.png")).toUtf8());
    PageFixture page;
    QFile local(page.path(QStringLiteral("azul.png")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.write(png(Qt::blue));
    local.close();
    const QString missing = server.url(QStringLiteral("/img/falta.png"));
    // %5C is an encoded back slash, so the harmful name only appears after decoding: ..\fuera.png.
    const QString escaping = server.url(QStringLiteral("/img/..%5Cfuera.png"));
    page.load(QStringLiteral("<html><body><img src=\"%1\"><img src=\"azul.png\"><img src=\"%2\">"
                             "<img src=\"%3\"><img src=\"%4\"></body></html>")
                  .arg(server.url(QStringLiteral("/img/rojo.png")), missing, escaping,
                       server.url(QStringLiteral("/img/movido.png"))));
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    // The spy is in place before the command starts, so the signal cannot be missed.
    QSignalSpy finished(&window, &ImageMapWindow::finished);
    window.menuCommand(1);
    QVERIFY(finished.wait(20000));

    const QString target = folder.path() + QLatin1Char('/');
    // The order of the pictures is unchanged, and the two that were not copied still have the
    // addresses the page was loaded with.
    QCOMPARE(sources(page.doc()),
             QStringList({target + QStringLiteral("rojo.png"), target + QStringLiteral("azul.png"),
                          missing, escaping, target + QStringLiteral("movido.png")}));
    QFile copied(target + QStringLiteral("rojo.png"));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), png(Qt::red));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("azul.png")));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("movido.png")));
    QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/../fuera.png")));
    QCOMPARE(window.lastFailures().size(), 2);
    QVERIFY(window.findChild<QMessageBox *>(QStringLiteral("failures")));
    // The name is refused before anything is fetched, so the server never sees a request for it.
    QCOMPARE(server.hits.value("/img/..%5Cfuera.png"), 0);
}

void TestImageMapWindow::sameNameFromTwoPlacesKeepsBoth()
{
    PageFixture page;
    for (const auto &[dir, color] : {std::pair{"a", Qt::red}, std::pair{"b", Qt::blue}}) {
        QVERIFY(QDir(page.path(QString())).mkpath(QLatin1String(dir)));
        QFile file(page.path(QStringLiteral("%1/logo.png").arg(QLatin1String(dir))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(color));
    }
    // The third picture repeats the first address. It has to share that copy, while the second,
    // from another folder, needs a name of its own.
    page.load(QStringLiteral("<html><body><img src=\"a/logo.png\"><img src=\"b/logo.png\">"
                             "<img src=\"a/logo.png\"></body></html>"));
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    QSignalSpy finished(&window, &ImageMapWindow::finished);
    window.menuCommand(1);
    QVERIFY(finished.wait(20000));

    const QString target = folder.path() + QLatin1Char('/');
    // The number goes before the extension, so the renamed copy is still a .png file.
    QCOMPARE(sources(page.doc()), QStringList({target + QStringLiteral("logo.png"),
                                               target + QStringLiteral("logo-2.png"),
                                               target + QStringLiteral("logo.png")}));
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
    // The query makes the second address different from the first, so the page holds two separate
    // pictures.
    PageFixture page(QStringLiteral("<html><body><img src=\"%1\"><img src=\"%1?2\"></body></html>")
                         .arg(server.url(QStringLiteral("/a.png"))));
    const QStringList before = sources(page.doc());
    QTemporaryDir folder;
    ImageMapWindow window(page.view.get());
    window.setFolderChooser([&folder](QWidget *) { return folder.path(); });
    // The event loop does not run between this call and the cancel below, so no reply has been
    // handled by then.
    window.menuCommand(1);
    auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("progress"));
    QVERIFY(progress);
    // The user's click on "Cancelar".
    QMetaObject::invokeMethod(progress, "canceled");
    // Cancelling takes effect at once, without waiting for replies still on their way.
    QVERIFY(!window.isBusy());
    // Gives late replies time to arrive; they must not change an address after the cancel.
    PageFixture::settle(300);
    QCOMPARE(sources(page.doc()), before);
    // Pictures left undone by the cancel are reported as failures too.
    QVERIFY(!window.lastFailures().isEmpty());
}

void TestImageMapWindow::pageWithoutPictures()
{
    PageFixture page;
    const QString before = page.doc()->outerHtml().value();
    ImageMapWindow window(page.view.get());
    QVERIFY(window.lines().isEmpty());
    // Called directly, with both values of the second argument, because a page without pictures
    // must come out unchanged either way.
    window.changeDestination(QStringLiteral("x/"), false);
    window.changeDestination(QStringLiteral("/tmp/"), true);
    QCOMPARE(page.doc()->outerHtml().value(), before);
}

ZARVELA_ENGINE_TEST_MAIN(TestImageMapWindow)
#include "tst_imagemapwindow.moc"
