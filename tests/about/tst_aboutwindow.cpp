/*
 * Checks the "Acerca de" window: its fixed look, its two buttons, its life as a single window or
 * as the splash, and the picture and read-me shipped with it. Tests of the look build the window
 * on the stack and find its controls by object name, mostly from a table of rows. Tests of its
 * life go through showSingle(), showSplash() or openSplash(), which leave a window that
 * openWindow() reports, so cleanup() has to close it before the next test. ProgramFolders gives a
 * test its own temporary folders, so the test decides where a shipped file is found. The last
 * tests read the shipped files themselves, without a window.
 */
#include "about/aboutwindow.h"
#include "app/version.h"
#include "controls/flatbutton.h"
#include "controls/imageweb.h"
#include "controls/separatorline.h"
#include "engine/enginetest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStringDecoder>
#include <QUrl>
#include <QtTest>

using namespace zarvela;

namespace {

// This macro and the next must expand to string literals, because QStringLiteral accepts nothing
// else; the build has to define both.
const QString Resources = QStringLiteral(ZARVELA_RESOURCES);
const QString BuildFolder = QStringLiteral(ZARVELA_BUILD_FOLDER);

/// A program folder of our own, holding the shipped files or not, and an optional second
/// folder standing for where the program is installed.
struct ProgramFolders
{
    // Each list names files to copy out of Resources, the first into `pages`, the second into the
    // install folder. With the defaults both folders stay without files, which is enough for tests
    // that look only at the window's form.
    explicit ProgramFolders(const QStringList &besideThePages = {},
                            const QStringList &installed = {})
    {
        for (const QString &name : besideThePages)
            QFile::copy(Resources + QLatin1Char('/') + name, pages.filePath(name));
        // QFile::copy does not create folders, so the install folder has to exist before the loop
        // below. It is made even when nothing is installed.
        QDir().mkpath(installFolder());
        for (const QString &name : installed)
            QFile::copy(Resources + QLatin1Char('/') + name, QDir(installFolder()).filePath(name));
    }

    QString installFolder() const { return share.filePath(QStringLiteral("zarvela")); }
    // The order matters: the pages folder goes in as the program's own, and the install folder as
    // a further place to look. globePath_data() expects the first to win when both hold the file.
    AppPaths paths() const { return AppPaths(pages.path(), {installFolder()}); }

    // Both folders are removed from disk with the struct. Tests declare it before a window on the
    // stack, so that the window is destroyed first.
    QTemporaryDir pages;
    QTemporaryDir share;
};

// The capitals count on a file system that tells them apart.
const QStringList BothFiles{QStringLiteral("bolamundo.gif"), QStringLiteral("Leame.HTML")};

// Looks through all levels below `window` and gives null when no child has both this name and this
// type.
template <typename T> T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// For windows that delete themselves on closing, so never for one on the stack. A failure here is
// recorded in the running test, but returns only from this helper.
void closeAndDelete(QWidget *window)
{
    // A QPointer turns null when its object is destroyed, which is how the deletion can be seen
    // without touching the dead window.
    QPointer<QWidget> watched = window;
    window->close();
    // Deletion on close is only posted as an event; sending it here makes it happen now instead of
    // at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
}

} // namespace

// Qt Test runs the slots in the order they are declared, and a slot with a partner ending in _data
// once for each row. cleanup() follows every row too: the seven rows of placesAndSizes() mean
// seven cleanups.
class TestAboutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void window();
    void placesAndSizes_data();
    void placesAndSizes();
    void versionCoversNoControl();
    void labels_data();
    void labels();
    void labelTextFitsItsBox_data();
    void labelTextFitsItsBox();
    void buttons_data();
    void buttons();
    void centredOnTheScreen();

    void acceptCloses();
    void readMeOpensTheShippedFile_data();
    void readMeOpensTheShippedFile();
    void oneWindowOnly();

    void globeAddress_data();
    void globeAddress();
    void globePath_data();
    void globePath();
    void globeLoadsFromAFolderEndingInASeparator();

    void splashIsShownWithoutOwner();
    void splashOpenedEarlyIsHeldItsMoment();

    void shippedGlobeIsAnAnimatedGif();
    void shippedReadMeIsUtf8();
    void shippedFilesLieBesideTheExecutable();
};

void TestAboutWindow::cleanup()
{
    // The closed window is deleted only after the loop, so the loop ends because openWindow()
    // stops reporting a window as soon as it is closed. If that changed, this would never finish.
    while (AboutWindow *open = AboutWindow::openWindow())
        open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAboutWindow::window()
{
    ProgramFolders folders;
    AboutWindow about(folders.paths());
    // The window is on the stack, and deleting itself on a close would free memory that the heap
    // does not own. The other tests that build it this way need the same line.
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(about.objectName(), QStringLiteral("Form12"));
    QCOMPARE(about.windowTitle(), QStringLiteral("Acerca de"));
    // 8235 × 3210 twips, and neither larger nor smaller.
    QCOMPARE(about.minimumSize(), QSize(549, 214));
    // Equal limits keep the size fixed. At 15 twips to the pixel, 8235 / 15 = 549 and 3210 / 15 =
    // 214.
    QCOMPARE(about.maximumSize(), QSize(549, 214));
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A tool window: kept out of the task bar, no minimise or maximise box.
    QCOMPARE(about.windowType(), Qt::Tool);
    QCOMPARE(about.palette().color(QPalette::Window), QColor(255, 238, 233));
}

void TestAboutWindow::placesAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // pixels, from the twips at 15 to the pixel
    QTest::newRow("globe") << QStringLiteral("ImageWeb1") << QRect(24, 24, 65, 57);
    QTest::newRow("line") << QStringLiteral("UserControl11") << QRect(24, 80, 505, 2);
    QTest::newRow("credit") << QStringLiteral("Label1_0") << QRect(88, 16, 444, 51);
    QTest::newRow("hint") << QStringLiteral("Label1_1") << QRect(24, 96, 508, 51);
    QTest::newRow("accept") << QStringLiteral("dcButton1_0") << QRect(424, 168, 113, 33);
    QTest::newRow("read-me") << QStringLiteral("dcButton1_1") << QRect(304, 168, 113, 33);
    // Left of the buttons, on their line, clear of every other control.
    QTest::newRow("version") << QStringLiteral("versionLabel") << QRect(24, 176, 272, 21);
}

void TestAboutWindow::placesAndSizes()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    ProgramFolders folders;
    AboutWindow about(folders.paths());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    // Asking for a plain QWidget lets one test serve labels, buttons and the globe alike; the name
    // alone picks the control.
    QWidget *widget = about.findChild<QWidget *>(name);
    QVERIFY(widget);
    // geometry() is relative to the parent, so the rectangle is a place on the form only if the
    // window itself is the parent.
    QCOMPARE(widget->parentWidget(), &about);
    QCOMPARE(widget->geometry(), place);
}

// By the places expected above, the version ends at 24 + 272 = 296, eight pixels before the
// read-me button at 304, and starts at 176, below the hint, which ends at 96 + 51 = 147. A wider
// label or a moved button would show up here.
void TestAboutWindow::versionCoversNoControl()
{
    ProgramFolders folders;
    AboutWindow about(folders.paths());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *version = about.findChild<QLabel *>(QStringLiteral("versionLabel"));
    QVERIFY(version);
    // Direct children share one coordinate system, so their rectangles can be compared as they
    // are.
    const QList<QWidget *> controls = about.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Only pairs with the version label are tested. Other controls may touch: the globe covers
    // columns 24 to 88 and the credit starts at 88.
    for (QWidget *control : controls) {
        if (control != version)
            QVERIFY2(!control->geometry().intersects(version->geometry()),
                     qPrintable(control->objectName()));
    }
}

void TestAboutWindow::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The type streamed in a row must be the column's exactly, hence 12.0 and 9.0 below and not 12
    // and 9.
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("color");
    QTest::newRow("credit") << QStringLiteral("Label1_0") << QStringLiteral("Equipo Zarvela")
                            << 26.25 << true << true << QColor(192, 192, 255);
    QTest::newRow("hint") << QStringLiteral("Label1_1")
                          << QStringLiteral("Para mas información sobre este proyecto vea el "
                                            "archivo leame.html")
                          << 12.0 << false << false << QColor(255, 128, 255);
    // Built from ProgramVersion, so the row follows a new version number without an edit.
    QTest::newRow("version") << QStringLiteral("versionLabel")
                             << QStringLiteral("Versión %1").arg(QLatin1String(ProgramVersion))
                             << 9.0 << false << false << QColor(255, 128, 255);
}

void TestAboutWindow::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, color);
    ProgramFolders folders;
    AboutWindow about(folders.paths());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *label = about.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // The accessible name must repeat the text, so code that changes one has to change the other.
    QCOMPARE(label->accessibleName(), text);
    // The family is the form's; the font configuration picks the nearest installed face.
    QCOMPARE(label->font().family(), QStringLiteral("Comic Sans MS"));
    QCOMPARE(label->font().pointSizeF(), points);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->palette().color(QPalette::WindowText), color);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 238, 233));
    // A child widget paints its palette's Window colour only when it fills its own background, so
    // the colour checked above would not show without this.
    QVERIFY(label->autoFillBackground());
}

void TestAboutWindow::labelTextFitsItsBox_data()
{
    QTest::addColumn<QString>("name");
    // Only 1 changes what is tested, by adding the width check. The hint's 2 says that it may
    // wrap; its height is what gets checked.
    QTest::addColumn<int>("lines");
    QTest::newRow("the credit on one line") << QStringLiteral("Label1_0") << 1;
    QTest::newRow("the hint within the box") << QStringLiteral("Label1_1") << 2;
    QTest::newRow("the version on one line") << QStringLiteral("versionLabel") << 1;
}

// With whatever face stands in for the form's fonts, no text may be cut off.
void TestAboutWindow::labelTextFitsItsBox()
{
    QFETCH(QString, name);
    QFETCH(int, lines);
    ProgramFolders folders;
    AboutWindow about(folders.paths());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *label = about.findChild<QLabel *>(name);
    QVERIFY(label);
    const QFontMetrics metrics(label->font());
    // The text is wrapped at the label's real width inside a rectangle far taller than needed, so
    // the height that comes back is what the text asks for and not what the box allows.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.height() <= label->height(),
             qPrintable(QStringLiteral("%1 px needed").arg(needed.height())));
    // Wrapping can hide a line that is too long, since two lines may still fit the height. Text
    // meant for one line is therefore also measured unwrapped.
    if (lines == 1)
        QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
}

void TestAboutWindow::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessible");
    // The caption keeps its & while the accessible name must come without it.
    QTest::newRow("0") << QStringLiteral("dcButton1_0") << QStringLiteral("&Aceptar")
                       << QStringLiteral("Aceptar");
    QTest::newRow("1") << QStringLiteral("dcButton1_1") << QStringLiteral("&Leame")
                       << QStringLiteral("Leame");
}

void TestAboutWindow::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, accessible);
    ProgramFolders folders;
    AboutWindow about(folders.paths());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    auto *button = about.findChild<FlatButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->caption(), caption);
    QCOMPARE(button->accessibleName(), accessible);
    QCOMPARE(button->backColor(), QColor(128, 128, 255));
    QCOMPARE(button->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(button->font().pointSizeF(), 8.25);
}

void TestAboutWindow::centredOnTheScreen()
{
    ProgramFolders folders(BothFiles);
    AboutWindow *about = AboutWindow::showSingle(nullptr, folders.paths());
    // The position counts only once the window is really on the screen, so the test waits for that
    // before measuring.
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The available area leaves out panels and task bars, so this can differ from the centre of
    // the whole screen.
    const QPoint centre = about->screen()->availableGeometry().center();
    // QRect::center() rounds to whole pixels, and the height of 214 has no middle pixel. One pixel
    // off is accepted along one axis, not along both.
    QVERIFY2((about->frameGeometry().center() - centre).manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(about->x()).arg(about->y())));
}

void TestAboutWindow::acceptCloses()
{
    ProgramFolders folders(BothFiles);
    // The window deletes itself during this test, so a plain pointer would be left dangling for
    // the checks after the click.
    QPointer<AboutWindow> about = AboutWindow::showSingle(nullptr, folders.paths());
    QVERIFY(QTest::qWaitForWindowExposed(about));
    int opened = 0;
    // Takes the place of opening a document, and counts the requests, so that the test can show
    // that accepting opens nothing.
    about->setDocumentOpener([&opened](const QUrl &) {
        ++opened;
        return true;
    });
    QTest::mouseClick(control<FlatButton>(about, "dcButton1_0"), Qt::LeftButton);
    // The deletion may or may not have happened by now, so both a vanished and a hidden window
    // pass; the lines below then insist on the deletion.
    QVERIFY(!about || about->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(about.isNull());
    QCOMPARE(opened, 0);
    QCOMPARE(AboutWindow::openWindow(), nullptr);
}

void TestAboutWindow::readMeOpensTheShippedFile_data()
{
    QTest::addColumn<bool>("besideThePages");
    QTest::newRow("beside the pages") << true;
    QTest::newRow("where the program is installed") << false;
}

void TestAboutWindow::readMeOpensTheShippedFile()
{
    QFETCH(bool, besideThePages);
    const QStringList readMe{QStringLiteral("Leame.HTML")};
    // The file lies in exactly one of the two folders, so the address asked for shows which one it
    // was found in.
    ProgramFolders folders(besideThePages ? readMe : QStringList(),
                           besideThePages ? QStringList() : readMe);
    const QString expected = QDir(besideThePages ? folders.pages.path() : folders.installFolder())
                                 .filePath(QStringLiteral("Leame.HTML"));
    AboutWindow *about = AboutWindow::showSingle(nullptr, folders.paths());
    QList<QUrl> asked;
    about->setDocumentOpener([&asked](const QUrl &url) {
        asked << url;
        return true;
    });
    QTest::mouseClick(control<FlatButton>(about, "dcButton1_1"), Qt::LeftButton);
    // Comparing the whole list also checks that a single click asks exactly once.
    QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(expected)});
    // The window stays open.
    QCOMPARE(AboutWindow::openWindow(), about);
    QVERIFY(about->isVisible());
}

// "Acerca de" chosen again while the window is open shows that same window.
void TestAboutWindow::oneWindowOnly()
{
    ProgramFolders folders(BothFiles);
    // Destroyed before `folders`, and takes the second window, its child, along.
    QWidget owner;
    owner.show();
    QPointer<AboutWindow> first = AboutWindow::showSingle(&owner, folders.paths());
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), &owner);
    // Having a parent normally embeds a widget; the window type has to keep this one a window of
    // its own.
    QVERIFY(first->isWindow());
    QCOMPARE(AboutWindow::showSingle(&owner, folders.paths()), first.data());
    // The same pointer coming back would not rule out a spare window left under the owner; the
    // count does.
    QCOMPARE(owner.findChildren<AboutWindow *>().size(), 1);

    // Once the first is gone, showSingle() must make a new window and not hand back the old
    // pointer.
    closeAndDelete(first);
    AboutWindow *second = AboutWindow::showSingle(&owner, folders.paths());
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(owner.findChildren<AboutWindow *>().size(), 1);
}

void TestAboutWindow::globeAddress_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("address");
    QTest::newRow("folder") << QStringLiteral("/opt/zarvela")
                            << QStringLiteral("/opt/zarvela/bolamundo.gif");
    QTest::newRow("ending in a separator")
        << QStringLiteral("/opt/zarvela/") << QStringLiteral("/opt/zarvela/bolamundo.gif");
    // "//bolamundo.gif" would name a host.
    QTest::newRow("the root") << QStringLiteral("/") << QStringLiteral("/bolamundo.gif");
}

void TestAboutWindow::globeAddress()
{
    QFETCH(QString, folder);
    QFETCH(QString, address);
    // The function is static, so the joining of folder and name is tested without a window.
    QCOMPARE(AboutWindow::globeAddress(folder), address);
}

void TestAboutWindow::globePath_data()
{
    QTest::addColumn<bool>("besideThePages");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expectedIn"); // "pages" or "install"
    QTest::newRow("beside the pages first") << true << true << QStringLiteral("pages");
    QTest::newRow("installed only") << false << true << QStringLiteral("install");
    // With no file anywhere the path still points into the program's own folder, so callers get a
    // path and not an empty text.
    QTest::newRow("nowhere: the program folder's") << false << false << QStringLiteral("pages");
}

void TestAboutWindow::globePath()
{
    QFETCH(bool, besideThePages);
    QFETCH(bool, installed);
    QFETCH(QString, expectedIn);
    const QStringList globe{QStringLiteral("bolamundo.gif")};
    ProgramFolders folders(besideThePages ? globe : QStringList(),
                           installed ? globe : QStringList());
    AboutWindow about(folders.paths());
    about.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString folder =
        expectedIn == QStringLiteral("pages") ? folders.pages.path() : folders.installFolder();
    const QString expected = folder + QStringLiteral("/bolamundo.gif");
    // The window's own answer and the address given to the viewer are compared with the same path,
    // so the two cannot drift apart.
    QCOMPARE(about.globePath(), expected);
    QCOMPARE(control<ImageWeb>(&about, "ImageWeb1")->loadFrom(), expected);
}

// A program folder given with a separator at its end still shows the globe.
void TestAboutWindow::globeLoadsFromAFolderEndingInASeparator()
{
    ProgramFolders folders(BothFiles);
    // No install folder is passed, so the file in `pages` is the one this test provides.
    const AppPaths paths(folders.pages.path() + QLatin1Char('/'));
    AboutWindow *about = AboutWindow::showSingle(nullptr, paths);
    auto *globe = control<ImageWeb>(about, "ImageWeb1");
    QCOMPARE(globe->loadFrom(), folders.pages.filePath(QStringLiteral("bolamundo.gif")));
    QCOMPARE(globe->backColor(), 14215660);
    QVERIFY(globe->stretch());
    QVERIFY(globe->autoBackColor());

    // A spy records only signals sent after it is made, so the test relies on the load finishing
    // after showSingle() has returned.
    QSignalSpy complete(globe, &ImageWeb::complete);
    QVERIFY(complete.count() > 0 || complete.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!globe->isBusy(), 20000);
    // The viewer takes the picture's size plus its clipped edge: 61 × 53 + 4 pixels, which
    // is its place on the form.
    QCOMPARE(globe->size(), QSize(65, 57));
    // The centre shows the globe (ocean or land), not the page background or a
    // broken-picture mark; the engine may take a moment to paint it.
    const auto globeInView = [globe] {
        // The picture is fetched anew at each try, because QTRY_VERIFY_WITH_TIMEOUT calls this
        // again until the globe is painted.
        const QImage shown = globe->picture().toImage();
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        // Blue or green must lead red by more than 40, which no grey or white can do: for white,
        // 255 > 255 + 40 is false, while red 40 with blue 200 passes.
        return centre.blue() > centre.red() + 40 || centre.green() > centre.red() + 40;
    };
    QTRY_VERIFY_WITH_TIMEOUT(globeInView(), 20000);
}

void TestAboutWindow::splashIsShownWithoutOwner()
{
    ProgramFolders folders(BothFiles);
    QElapsedTimer timer;
    timer.start();
    QPointer<AboutWindow> splash = AboutWindow::showSplash(folders.paths());
    // showSplash() returns only after the splash has had its minimum time, so the caller is
    // blocked meanwhile. The timer was started before the call and can only read longer.
    QVERIFY(timer.elapsed() >= AboutWindow::SplashMinimumMs);
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->parentWidget(), nullptr);
    QCOMPARE(splash->windowType(), Qt::Tool);
    QCOMPARE(AboutWindow::openWindow(), splash.data());
    // The main window closes it once it has shown itself.
    closeAndDelete(splash);
    QCOMPARE(AboutWindow::openWindow(), nullptr);
}

// The program opens the splash, gets ready behind it and only then holds it: the hold waits
// for what is left of the moment, counted from the opening, and no longer.
void TestAboutWindow::splashOpenedEarlyIsHeldItsMoment()
{
    ProgramFolders folders(BothFiles);
    QElapsedTimer timer;
    timer.start();
    QPointer<AboutWindow> splash = AboutWindow::openSplash(folders.paths());
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(AboutWindow::openWindow(), splash.data());
    // The globe comes after the window is in view, and shows in it.
    auto *globe = splash->findChild<ImageWeb *>(QStringLiteral("ImageWeb1"));
    QVERIFY(globe);
    QVERIFY(globe->isVisible());
    splash->holdUntilSeen();
    // Only the lower limit is tested here, as a slow machine may take longer.
    QVERIFY(timer.elapsed() >= AboutWindow::SplashMinimumMs);
    // Held once, it is not held again.
    QElapsedTimer again;
    again.start();
    splash->holdUntilSeen();
    // A second hold that waited the full moment again would fail this.
    QVERIFY(again.elapsed() < AboutWindow::SplashMinimumMs);
    QVERIFY(splash->isVisible());
    closeAndDelete(splash);
}

void TestAboutWindow::shippedGlobeIsAnAnimatedGif()
{
    QImageReader reader(Resources + QStringLiteral("/bolamundo.gif"));
    QCOMPARE(reader.format(), QByteArray("gif"));
    // Small enough that the viewer keeps its place on the form.
    QCOMPARE(reader.size(), QSize(61, 53));
    QVERIFY2(reader.imageCount() >= 12, qPrintable(QString::number(reader.imageCount())));
    QCOMPARE(reader.loopCount(), -1); // for ever
    QList<QImage> frames;
    while (reader.canRead()) {
        QImage frame = reader.read();
        QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
        // One common format for all frames, so that comparing two of them below is about pixels
        // and not about how each was stored.
        frames << frame.convertToFormat(QImage::Format_ARGB32);
    }
    // The loop stops at the first frame that cannot be read, so this shows that all the frames
    // announced were decoded.
    QCOMPARE(frames.size(), reader.imageCount());
    // Each frame is compared with the next, and the remainder wraps the last round to the first:
    // with 12 frames, index 11 meets 12 % 12 = 0. The jump where the animation starts over is thus
    // covered too.
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QImage &frame = frames.at(i);
        QCOMPARE(frame.size(), QSize(61, 53));
        // Outside the globe the page shows through; the globe itself is opaque.
        QCOMPARE(frame.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(frame.pixelColor(30, 26).alpha(), 255);
        // It turns: no frame repeats the one before it.
        QVERIFY(frame != frames.at((i + 1) % frames.size()));
    }
}

void TestAboutWindow::shippedReadMeIsUtf8()
{
    QFile file(Resources + QStringLiteral("/Leame.HTML"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Stateless makes a character cut off at the end of the file an error; otherwise the decoder
    // would keep it, waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens on the conversion to QString, so hasError() means something only after
    // this line.
    const QString text = utf8(bytes);
    QVERIFY(!utf8.hasError());
    QVERIFY(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // The read-me has to mention each of these view names, so renaming a view there fails the
    // test.
    for (const char *view : {"Normal", "HTML", "Vista previa"})
        QVERIFY2(text.contains(QString::fromLatin1(view)), view);
}

void TestAboutWindow::shippedFilesLieBesideTheExecutable()
{
    const AppPaths paths(BuildFolder);
    for (const QString &name : BothFiles) {
        const QString beside = paths.shippedFile(name);
        QCOMPARE(beside, QDir(BuildFolder).filePath(name));
        QFile shipped(beside), source(Resources + QLatin1Char('/') + name);
        QVERIFY(shipped.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
        // Whole contents are compared, so an outdated copy in the build folder fails as well as a
        // missing one.
        QVERIFY(shipped.readAll() == source.readAll());
    }
}

// The include after it brings in the generated meta-object code, needed because the Q_OBJECT class
// stands in a .cpp file.
ZARVELA_ENGINE_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
