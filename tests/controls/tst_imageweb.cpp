/*
 * Checks the picture viewer control, which shows one picture in a small page inside a browser
 * view, and the downloader that copies pictures to disk. The first tests call static functions for
 * the page text, the sizes and the colours; the later ones show a Viewer and let settle() run the
 * event loop until page and control agree, before they look at the document, the pixels or the
 * signals. Pictures are made here or served by a loopback server, which initTestCase fills and
 * starts for the whole class. Several expected sizes rest on two rules: the control is 4 pixels
 * larger than its picture each way, and a pixel is 15 twips.
 */
#include "controls/imageweb.h"

#include "controls/downloader.h"

#include "app/colors.h"
#include "app/twips.h"
#include "engine/enginetest.h"
#include "engine/loopbackserver.h"
#include "engine/testfiles.h"

#include <QBuffer>
#include <QImage>

using namespace zarvela;
using namespace zarvela::test;

namespace {

/// A GIF of solid frames, one after the other forever, each shown `delay` hundredths of a
/// second. Written by hand: Qt reads GIF pictures but does not write them.
QByteArray animatedGif(const QList<QColor> &frames, const QSize &size, int delay)
{
    // The colour table has four entries and a pixel's code is the index of its frame, so at most
    // four frames fit: index 4 would already be the clear code.
    QByteArray gif("GIF89a");
    // GIF stores its 16-bit numbers low byte first: 300 (0x012C) becomes 2C 01.
    const auto word = [&gif](int value) {
        gif += char(value & 0xFF);
        gif += char((value >> 8) & 0xFF);
    };
    word(size.width());
    word(size.height());
    gif += char(0x91); // a global table of 4 colours
    gif += char(0);
    gif += char(0);
    for (int i = 0; i < 4; ++i) {
        // With fewer than four frames the rest of the table is filled with black, as the header
        // promises four colours.
        const QColor color = frames.value(i, Qt::black);
        gif += char(color.red());
        gif += char(color.green());
        gif += char(color.blue());
    }
    // The length is given because the text holds zero bytes, at which the one-argument constructor
    // would stop. The same holds for the other byte strings with a length.
    gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int index = 0; index < frames.size(); ++index) {
        gif += QByteArray("\x21\xF9\x04\x04", 4);
        word(delay);
        // No colour is transparent, so these two bytes stay zero.
        gif += QByteArray("\x00\x00", 2);
        gif += char(0x2C);
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        gif += char(0);
        // 3-bit codes, with a clear code before every second pixel so the width never grows.
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        const auto code = [&](int value) {
            // Codes are packed from the lowest bit up. In the frame with index 1 the codes 4, 1, 1
            // make 4 + 8 + 64 = 0x4C; that byte goes out and the ninth bit waits for the next
            // code.
            bits |= quint32(value) << count;
            count += 3;
            while (count >= 8) {
                data += char(bits & 0xFF);
                bits >>= 8;
                count -= 8;
            }
        };
        const int pixels = size.width() * size.height();
        for (int i = 0; i < pixels; ++i) {
            // Code 4 empties the decoder's table. At most one entry is added between two clears,
            // so the codes stay 3 bits wide.
            if (i % 2 == 0)
                code(4);
            code(index);
        }
        // Code 5 ends the frame. A frame of 16 x 16 takes 128 clears, 256 pixels and this end: 385
        // codes, or 1155 bits.
        code(5);
        // What is left in the last, part-filled byte still has to go out: 1155 bits are 144 full
        // bytes and 3 bits more, so 145 bytes.
        if (count > 0)
            data += char(bits & 0xFF);
        gif += char(2);
        // The length of a block is a single byte, so longer data is cut into pieces of at most
        // 255.
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif += char(block.size());
            gif += block;
        }
        // A block of length zero ends the frame's data.
        gif += char(0);
    }
    gif += char(0x3B);
    return gif;
}

QByteArray png(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the image is saved into it. PNG loses nothing, so
    // tests can compare colours exactly.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
// Red is in the low byte: 14215660 is 0xD8E9EC, hence EC, E9, D8 for red, green and blue, and
// #ECE9D8 in the page.
const qint32 ContainerColor = 14215660; // RGB (236, 233, 216)

/// A shown window holding one picture viewer.
struct Viewer
{
    explicit Viewer(const QString &loadFrom = {}, bool stretch = true, QSize size = {45, 45})
    {
        // The container's colour is set before the window is shown, because the page is built with
        // the colour found at that moment.
        Colors::setBackColor(&window, ContainerColor);
        window.resize(300, 200);
        // The window is the parent and deletes the viewer with itself, so the plain pointer needs
        // no delete.
        web = new ImageWeb(&window);
        web->setObjectName(QStringLiteral("ImageWeb1"));
        web->move(20, 20);
        web->resize(size);
        web->setStretch(stretch);
        // Address and stretch are in place before the window is shown, so the first page already
        // has them.
        web->setLoadFrom(loadFrom);
        window.show();
    }

    /// Waits until the viewer has done all it was asked. With a running event loop (qWait),
    /// not QTest::qWaitFor: a page call made from inside its bare processEvents() rounds can
    /// miss the engine's answer.
    bool settle(int timeoutMs = 20000) const
    {
        const QDeadlineTimer deadline(timeoutMs);
        // Being idle is not enough: doc() and picture() follow the document's pointer, so it has
        // to exist as well.
        while (web->isBusy() || !web->browser()->document()) {
            // On a timeout the caller gets false and fails in its own QVERIFY, which names the
            // test concerned.
            if (deadline.hasExpired())
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    // To be called only after settle() has returned true; before that there may be no document.
    Document *doc() const { return web->browser()->document(); }
    // The picture is found by the id 1 that the written page gives it. The result is taken without
    // a test, so the page must hold that element.
    Element picture() const { return *doc()->getElementById(QStringLiteral("1")); }
    QColor shownAt(const QPoint &inControl) const
    {
        // Takes a point of the control and grabs the view alone, which begins 2 pixels further in:
        // (10, 10) in the control is (8, 8) in the view.
        return web->browser()->grab().toImage().pixelColor(inControl - QPoint(2, 2));
    }

    QWidget window;
    ImageWeb *web = nullptr;
};

} // namespace

class TestImageWeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pageTexts_data();
    void pageTexts();
    void captionStoresBlanksAsUnderscores_data();
    void captionStoresBlanksAsUnderscores();
    void fitNumbers_data();
    void fitNumbers();
    void systemColorsResolve_data();
    void systemColorsResolve();

    void showsPictureFile_data();
    void showsPictureFile();
    void showsPictureFromTheWeb();
    void stalledPictureIsGivenUp();
    void emptyPictureAtShowIsFittedWithoutComplete();
    void freshViewersFitWithoutStalling();
    void eachRebuildRaisesComplete_data();
    void eachRebuildRaisesComplete();
    void pageColor_data();
    void pageColor();
    void addressCannotChangeThePage_data();
    void addressCannotChangeThePage();
    void viewRunsNoPageScript();
    void animatedGifPlays();
    void pausaKeepsStillPicture();
    void inputReachesControl();
    void download_data();
    void download();
    void pictureHeads_data();
    void pictureHeads();
    void sizeLimitSetting_data();
    void sizeLimitSetting();
    void localCopyCancelsMidway();

private:
    // Both folders are removed with the test object, so files written by one test stay there for
    // the later ones.
    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
    LoopbackServer m_server;
    QString m_redPng;
};

// Qt Test calls this once, before the other slots. The files and the running server are shared by
// the tests that follow.
void TestImageWeb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_redPng = m_dir.filePath(QStringLiteral("red.png"));
    // At 100 x 50 the sides differ, so a swapped width and height would show.
    writeFile(m_redPng, png({100, 50}, Red));
    m_server.files.insert("/bola.gif", "GIF89a-bola");
    m_server.files.insert("/roja.png", png({100, 50}, Red));
    // Text under a picture's name: the address alone must not make it pass as a picture.
    m_server.files.insert("/texto.gif", "root:x:0:0:root:/root:/bin/bash\n");
    // 10 times 2 to the 30th is 10737418240 bytes, too many for an int, hence the cast before the
    // shift. What is really sent is a few bytes.
    m_server.announced.insert("/enorme.gif", {qint64(10) << 30, "GIF89a"});
    writeFile(m_dir.filePath(QStringLiteral("nota.png")), "una nota\n");
    QVERIFY(m_server.start());
    // The download limit is read from settings of the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    // Both formats are redirected, so it makes no difference which one the settings use. It has to
    // happen before a QSettings object is made, since existing ones keep their path.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void TestImageWeb::pageTexts_data()
{
    QTest::addColumn<QString>("bodyColor");
    QTest::addColumn<QString>("loadFrom");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");

    const QString head = QStringLiteral("<html><body leftMargin=0 topMargin=0 marginheight=0 "
                                        "marginwidth=0 scroll=no bgColor=");
    QTest::newRow("picture") << QStringLiteral("#ECE9D8") << QStringLiteral("/tmp/bola.gif")
                             << QStringLiteral("ImageWeb1")
                             << head + QStringLiteral("#ECE9D8><img src=\"/tmp/bola.gif\" id=1 "
                                                      "alt=ImageWeb1></img></body></html>");
    // Without a picture the element is still written, with an empty src, and so is an alt with
    // nothing after it.
    QTest::newRow("no picture, no caption")
        << QStringLiteral("#FFEEE9") << QString() << QString()
        << head + QStringLiteral("#FFEEE9><img src=\"\" id=1 alt=></img></body></html>");
    // The alt text has no quotes around it, so a blank would end it; each blank becomes an
    // underscore, two in a row becoming two. The address is quoted and keeps its blanks.
    QTest::newRow("blanks in the caption")
        << QStringLiteral("#000000") << QStringLiteral("/mis fotos/a b.png")
        << QStringLiteral("la bola  del mundo")
        << head + QStringLiteral("#000000><img src=\"/mis fotos/a b.png\" id=1 "
                                 "alt=la_bola__del_mundo></img></body></html>");
    // The quote is written as a character reference, so it cannot close src and start an
    // attribute.
    QTest::newRow("quote in the address")
        << QStringLiteral("#000000") << QStringLiteral("x.png\" onerror=\"alert(1)")
        << QStringLiteral("a")
        << head + QStringLiteral("#000000><img src=\"x.png&quot; onerror=&quot;alert(1)\" id=1 "
                                 "alt=a></img></body></html>");
    QTest::newRow("markup and ampersand in the address")
        << QStringLiteral("#000000") << QStringLiteral("a.png?x=1&y=2\"></img><script>'")
        << QStringLiteral("a")
        << head + QStringLiteral("#000000><img src=\"a.png?x=1&amp;y=2&quot;&gt;&lt;/img&gt;"
                                 "&lt;script&gt;&#39;\" id=1 alt=a></img></body></html>");
    QTest::newRow("markup and quotes in the caption")
        << QStringLiteral("#000000") << QStringLiteral("a.png")
        << QStringLiteral("\"sol\" & <luna>")
        << head + QStringLiteral("#000000><img src=\"a.png\" id=1 "
                                 "alt=&quot;sol&quot;_&amp;_&lt;luna&gt;></img></body></html>");
    // Tab, line feed, form feed and return would end an unquoted value as a blank does. They are
    // written as references, so the caption reads back unchanged.
    QTest::newRow("other white space in the caption")
        << QStringLiteral("#000000") << QStringLiteral("a.png")
        << QStringLiteral("a\tonerror=x\nb\rc\fd")
        << head + QStringLiteral("#000000><img src=\"a.png\" id=1 "
                                 "alt=a&#9;onerror=x&#10;b&#13;c&#12;d></img></body></html>");
}

void TestImageWeb::pageTexts()
{
    QFETCH(QString, bodyColor);
    QFETCH(QString, loadFrom);
    QFETCH(QString, caption);
    QFETCH(QString, page);
    QCOMPARE(ImageWeb::writtenDocument(bodyColor, loadFrom, caption), page);
    // The address handed to the engine is the same page after "about:", so one expected text
    // serves both.
    QCOMPARE(ImageWeb::runTimeAddress(bodyColor, loadFrom, caption),
             QStringLiteral("about:") + page);
}

void TestImageWeb::captionStoresBlanksAsUnderscores_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("set with blanks")
        << QStringLiteral("ImageWeb1") << true << QStringLiteral(" la bola  azul ")
        << QStringLiteral("_la_bola__azul_");
    // A caption that was not set falls back on the object's name, with the same change of blanks.
    QTest::newRow("never set: the control's name")
        << QStringLiteral("ImageWeb1") << false << QString() << QStringLiteral("ImageWeb1");
    QTest::newRow("never set, name with a blank")
        << QStringLiteral("Image Web") << false << QString() << QStringLiteral("Image_Web");
    // Empty and never set differ: an empty caption that was set stays empty and does not bring the
    // name back.
    QTest::newRow("set empty") << QStringLiteral("ImageWeb1") << true << QString() << QString();
}

void TestImageWeb::captionStoresBlanksAsUnderscores()
{
    QFETCH(QString, objectName);
    QFETCH(bool, set);
    QFETCH(QString, written);
    QFETCH(QString, readBack);
    ImageWeb web;
    web.setObjectName(objectName);
    if (set)
        web.setCaption(written);
    QCOMPARE(web.caption(), readBack);
}

void TestImageWeb::fitNumbers_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("expected");
    // Stretch: picture pixels in, control twips out; otherwise control twips in, picture
    // pixels out.
    QTest::newRow("stretch 100 x 50") << true << QSize(100, 50) << QSize(1560, 810);
    // Nothing but the edge is left: 4 x 15 = 60 twips each way.
    QTest::newRow("stretch empty picture") << true << QSize(0, 0) << QSize(60, 60);
    // 1575 / 15 = 105 pixels, less the edge of 4 gives 101.
    QTest::newRow("fit 1575 x 1575") << false << QSize(1575, 1575) << QSize(101, 101);
    QTest::newRow("fit the about box") << false << QSize(975, 855) << QSize(61, 53);
    // Part pixels are dropped: 1589 / 15 is 105.9 and counts as 105, giving 101, while 1590 is a
    // full 106 and gives 102.
    QTest::newRow("fit a part pixel") << false << QSize(1589, 1590) << QSize(101, 102);
    // 45 twips are 3 pixels, less than the edge of 4, so the result is held at 0 instead of -1.
    QTest::newRow("fit a control smaller than its edge") << false << QSize(45, 60) << QSize(0, 0);
}

void TestImageWeb::fitNumbers()
{
    QFETCH(bool, stretch);
    QFETCH(QSize, given);
    QFETCH(QSize, expected);
    QCOMPARE(stretch ? ImageWeb::stretchedControlTwips(given)
                     : ImageWeb::fittedPicturePixels(given),
             expected);
}

void TestImageWeb::systemColorsResolve_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QColor>("expected");
    const QPalette palette = QGuiApplication::palette();
    // 15331071 is 0xE9EEFF: FF, EE and E9 read from the low byte are red 255, green 238 and blue
    // 233.
    QTest::newRow("a colour stays") << qint32(15331071) << QColor(255, 238, 233);
    // The high bit marks a system colour, so as a qint32 the number is negative. The expected
    // colours are taken from the running palette, as they differ between desktops.
    QTest::newRow("window") << qint32(0x80000005u) << palette.color(QPalette::Base);
    QTest::newRow("button face") << qint32(0x8000000Fu) << palette.color(QPalette::Button);
    QTest::newRow("grey text") << qint32(0x80000011u)
                               << palette.color(QPalette::Disabled, QPalette::Text);
}

void TestImageWeb::systemColorsResolve()
{
    QFETCH(qint32, color);
    QFETCH(QColor, expected);
    QCOMPARE(Colors::fromColorNumber(ImageWeb::resolveColor(color)), expected);
}

void TestImageWeb::showsPictureFile_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QSize>("placed");
    QTest::addColumn<QSize>("controlTwips");
    QTest::addColumn<QSize>("drawn");
    // The 45 pixels given are overruled: 100 + 4 and 50 + 4 pixels are 1560 x 810 twips.
    QTest::newRow("stretch: the control takes the picture's size")
        << true << QSize(45, 45) << QSize(1560, 810) << QSize(100, 50);
    // The control stays at 105 pixels, 1575 twips, and the picture is drawn at 101 x 101 without
    // keeping its proportions.
    QTest::newRow("no stretch: the picture takes the control's size")
        << false << QSize(105, 105) << QSize(1575, 1575) << QSize(101, 101);
}

void TestImageWeb::showsPictureFile()
{
    QFETCH(bool, stretch);
    QFETCH(QSize, placed);
    QFETCH(QSize, controlTwips);
    QFETCH(QSize, drawn);
    Viewer viewer(m_redPng, stretch, placed);
    // The window is already shown here, yet the one signal is still caught: it comes only when
    // settle() lets the event loop run.
    QSignalSpy complete(viewer.web, &ImageWeb::complete);
    QVERIFY(viewer.settle());
    QCOMPARE(complete.count(), 1);
    QCOMPARE(QSize(pixelsToTwips(viewer.web->width()), pixelsToTwips(viewer.web->height())),
             controlTwips);
    QCOMPARE(viewer.doc()->boundingRect(viewer.picture())->size(), drawn);
    // The picture fills the visible part of the control: from just inside the clip at the
    // top left to just inside it at the bottom right.
    // The engine draws its frames a little after the page has changed.
    const QPoint bottomRight(viewer.web->width() - 3, viewer.web->height() - 3);
    QTRY_COMPARE(viewer.shownAt(bottomRight), Red);
    QCOMPARE(viewer.shownAt(QPoint(2, 2)), Red);
    // The mask leaves out 2 pixels on each side, which makes up the 4 that separate the control's
    // size from the picture's.
    QCOMPARE(viewer.web->mask(), QRegion(2, 2, viewer.web->width() - 4, viewer.web->height() - 4));
}

// A picture on a web address showed broken: the engine never asked the server for it.
void TestImageWeb::showsPictureFromTheWeb()
{
    Viewer viewer(m_server.url(QStringLiteral("/roja.png")));
    QVERIFY(viewer.settle());
    // Exactly one request: none would mean the engine did not ask, two that the picture was
    // fetched again.
    QCOMPARE(m_server.hits.value("/roja.png"), 1);
    QCOMPARE(viewer.doc()->boundingRect(viewer.picture())->size(), QSize(100, 50));
    QTRY_COMPARE(viewer.shownAt(QPoint(viewer.web->width() - 3, viewer.web->height() - 3)), Red);
}

// A picture whose server announces 10 GB and falls silent kept the viewer busy for ever: no
// other picture could be shown in it.
void TestImageWeb::stalledPictureIsGivenUp()
{
    Viewer viewer;
    // The limits are set before the address, so that they are in force when the stalled load
    // begins.
    viewer.web->browser()->setRemainingLoadLimits(0, 300);
    viewer.web->setLoadFrom(m_server.url(QStringLiteral("/enorme.gif")));
    QVERIFY(viewer.settle());
    // Without this check a viewer that did not even ask the server would pass too.
    QVERIFY(m_server.hits.value("/enorme.gif") >= 1);
    // The same viewer is used again, as the point is that it can go on after the failed load.
    viewer.web->setLoadFrom(m_redPng);
    QVERIFY(viewer.settle());
    QCOMPARE(viewer.doc()->boundingRect(viewer.picture())->size(), QSize(100, 50));
}

// Without a picture the shown page still holds the picture element, fitted and coloured, and
// nothing announces a rebuilt page.
void TestImageWeb::emptyPictureAtShowIsFittedWithoutComplete()
{
    Viewer viewer({}, false, QSize(60, 40));
    QSignalSpy complete(viewer.web, &ImageWeb::complete);
    QVERIFY(viewer.settle());
    QCOMPARE(complete.count(), 0);
    QCOMPARE(viewer.doc()->memberText(viewer.picture(), QStringLiteral("src")).value(), QString());
    // The control is 60 pixels wide, less the edge of 4 gives 56.
    QCOMPARE(viewer.doc()->memberText(viewer.picture(), QStringLiteral("width")).value(),
             QStringLiteral("56"));
    // Upper case on both sides, so the case in which the engine writes the digits makes no
    // difference.
    QCOMPARE(viewer.doc()->property(QStringLiteral("bgColor"))->toString().toUpper(),
             QStringLiteral("#ECE9D8"));
}

// Fitting right after a load once went out through a posted call, which the engine can run
// while it is still busy with the load; the page call then got no answer until the engine's
// 30-second limit, roughly once in ten fresh views. Each fresh viewer must settle well
// within that limit.
void TestImageWeb::freshViewersFitWithoutStalling()
{
    // One view is not enough to catch a stall seen once in ten: 25 good rounds in a row would then
    // happen about 7 times in 100.
    for (int round = 0; round < 25; ++round) {
        Viewer viewer({}, false, QSize(60, 40));
        // Ten seconds is well below the engine's limit of 30, so a stalled call fails the round
        // and does not just make it slow.
        QVERIFY2(viewer.settle(10000), qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(viewer.doc()->memberText(viewer.picture(), QStringLiteral("width")).value(),
                 QStringLiteral("56"));
    }
}

void TestImageWeb::eachRebuildRaisesComplete_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("completes");
    QTest::addColumn<QSize>("size");
    // The second picture decides the size, 20 + 4 by 10 + 4, but both changes raise the signal,
    // even the one to a missing file.
    QTest::newRow("LoadFrom twice in a row") << QStringLiteral("loadFrom") << 2 << QSize(24, 14);
    // Without stretch the control keeps the size it has, so it stays at the 104 x 54 taken from
    // the first picture.
    QTest::newRow("Stretch off") << QStringLiteral("stretch") << 1 << QSize(104, 54);
    QTest::newRow("Refresh") << QStringLiteral("refresh") << 1 << QSize(104, 54);
    QTest::newRow("Caption alone rebuilds nothing")
        << QStringLiteral("caption") << 0 << QSize(104, 54);
}

void TestImageWeb::eachRebuildRaisesComplete()
{
    QFETCH(QString, change);
    QFETCH(int, completes);
    QFETCH(QSize, size);
    const QString small = m_dir.filePath(QStringLiteral("small.png"));
    writeFile(small, png(QSize(20, 10), Blue));
    Viewer viewer(m_redPng);
    QVERIFY(viewer.settle());
    // Made after the first page has settled, so that the signal of that page is not counted.
    QSignalSpy complete(viewer.web, &ImageWeb::complete);
    if (change == QLatin1String("loadFrom")) {
        // The second address is set at once, without waiting for the first to finish.
        viewer.web->setLoadFrom(m_dir.filePath(QStringLiteral("missing.png")));
        viewer.web->setLoadFrom(small);
    } else if (change == QLatin1String("stretch")) {
        viewer.web->setStretch(false);
    } else if (change == QLatin1String("refresh")) {
        viewer.web->refresh();
    } else {
        viewer.web->setCaption(QStringLiteral("otro texto"));
    }
    QVERIFY(viewer.settle());
    QCOMPARE(complete.count(), completes);
    QCOMPARE(viewer.web->size(), size);
    // The caption row proves something here: the new text is stored but does not reach the page
    // until a rebuild. The other rows do not set it.
    QCOMPARE(viewer.web->pageHtml().contains(QLatin1String("otro_texto")), false);
}

void TestImageWeb::pageColor_data()
{
    QTest::addColumn<bool>("autoBackColor");
    QTest::addColumn<qint32>("backColor");
    QTest::addColumn<qint32>("containerColor");
    QTest::addColumn<QColor>("expected");
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    // With the automatic colour on, the control's own colour is passed over. Green is the middle
    // byte, so 0x00FF00 is (0, 255, 0).
    QTest::newRow("follows the container")
        << true << qint32(15331071) << qint32(0x00FF00) << QColor(0, 255, 0);
    QTest::newRow("own colour") << false << qint32(15331071) << qint32(0x00FF00)
                                << QColor(255, 238, 233);
    QTest::newRow("own system colour") << false << qint32(0x80000005u) << qint32(0x00FF00) << base;
}

void TestImageWeb::pageColor()
{
    QFETCH(bool, autoBackColor);
    QFETCH(qint32, backColor);
    QFETCH(qint32, containerColor);
    QFETCH(QColor, expected);
    Viewer viewer(m_redPng);
    QVERIFY(viewer.settle());
    viewer.web->setAutoBackColor(autoBackColor);
    viewer.web->setBackColor(backColor);
    // The container changes last, when the viewer is already on screen, so the row that follows it
    // must pick up a later change.
    Colors::setBackColor(&viewer.window, containerColor);
    QVERIFY(viewer.settle());
    QCOMPARE(QColor(viewer.doc()->property(QStringLiteral("bgColor"))->toString()), expected);
    // The page was built with the colour the control had when it was shown.
    QCOMPARE(viewer.web->bodyColor(), QStringLiteral("#ECE9D8"));
}

void TestImageWeb::addressCannotChangeThePage_data()
{
    QTest::addColumn<QString>("loadFrom");
    QTest::addColumn<QString>("caption");
    // If the quote closed src, the missing picture would fire onerror and change the title. The
    // second row tries to bring in a whole script element.
    QTest::newRow("attribute in the address")
        << QStringLiteral("missing.png\" onerror=\"document.title='ran'") << QStringLiteral("a");
    QTest::newRow("element in the address")
        << QStringLiteral("x\"></img><script>document.title='ran'</script><img src=\"")
        << QStringLiteral("a");
    QTest::newRow("attribute in the caption")
        << QStringLiteral("missing.png") << QStringLiteral("a\tonerror=document.title='ran'");
    QTest::newRow("element in the caption")
        << QStringLiteral("missing.png") << QStringLiteral("a></img><b>x</b>");
}

void TestImageWeb::addressCannotChangeThePage()
{
    QFETCH(QString, loadFrom);
    QFETCH(QString, caption);
    Viewer viewer;
    QVERIFY(viewer.settle());
    QSignalSpy complete(viewer.web, &ImageWeb::complete);
    // The caption goes first, since it rebuilds nothing by itself; the page built for the address
    // then carries both.
    viewer.web->setCaption(caption);
    viewer.web->setLoadFrom(loadFrom);
    QVERIFY(complete.wait(20000));
    const Result<ElementList> children = viewer.doc()->children(*viewer.doc()->body());
    // One child in the body means the text did not open a further element there.
    QCOMPARE(children->size(), 1);
    const Result<ElementSnapshot> picture = viewer.doc()->snapshot(children->first());
    QCOMPARE(picture->tagName(), QStringLiteral("IMG"));
    // Exactly the three attributes that the page writes, in the order of their names: an onerror
    // that got through would add a fourth.
    QCOMPARE(picture->attributes().keys(),
             QStringList({QStringLiteral("alt"), QStringLiteral("id"), QStringLiteral("src")}));
    QCOMPARE(picture->attribute(QStringLiteral("src")), loadFrom);
    // The captions used here hold no blank, so no underscore stands between the text set and the
    // text read back.
    QCOMPARE(picture->attribute(QStringLiteral("alt")), caption);
}

// The viewer's engine runs no script a page brings, even one the view is sent to directly.
void TestImageWeb::viewRunsNoPageScript()
{
    Viewer viewer;
    QVERIFY(viewer.settle());
    QSignalSpy loaded(viewer.web->browser(), &BrowserView::documentComplete);
    // The browser is sent to the page directly, past the control's own escaping, so only the
    // engine's settings are tested. The page tries a script element, onload and onerror.
    viewer.web->browser()->navigate(
        QStringLiteral("about:<html><head><title>antes</title></head>"
                       "<body onload=\"document.title='ran'\"><script>document.title='ran'"
                       "</script><img src=\"missing.png\" onerror=\"document.title='ran'\">"
                       "</body></html>"));
    QVERIFY(loaded.wait(20000));
    // Each of the three ways would have set the title to ran.
    QCOMPARE(viewer.doc()->title().value(), QStringLiteral("antes"));
}

// The About box shows an animated globe: the frames of a GIF picture follow one another.
void TestImageWeb::animatedGifPlays()
{
    const QString path = m_dir.filePath(QStringLiteral("bola.gif"));
    // Ten hundredths of a second per frame, so red and blue have both had their turn after 0.2
    // seconds.
    writeFile(path, animatedGif({Red, Blue}, QSize(16, 16), 10));
    Viewer viewer(path);
    QVERIFY(viewer.settle());
    QCOMPARE(viewer.web->size(), QSize(20, 20));
    // Each look at the picture notes its colour, until both frames have been seen.
    QSet<QRgb> seen;
    const auto bothFramesSeen = [&] {
        // The middle of the picture: (10, 10) in the control is (8, 8) in a picture of 16 x 16.
        seen.insert(viewer.shownAt(QPoint(10, 10)).rgb());
        return seen.contains(Red.rgb()) && seen.contains(Blue.rgb());
    };
    QTRY_VERIFY_WITH_TIMEOUT(bothFramesSeen(), 10000);
}

void TestImageWeb::pausaKeepsStillPicture()
{
    Viewer viewer(m_redPng);
    QVERIFY(viewer.settle());
    // The red has to be on screen before the pause, because the checks below look for it in the
    // still copy.
    QTRY_COMPARE(viewer.shownAt(QPoint(50, 25)), Red);
    viewer.web->pausa();
    QVERIFY(viewer.web->isPaused());
    // While paused the view is hidden, so what is seen is painted by the control from picture().
    QVERIFY(viewer.web->browser()->isHidden());
    QCOMPARE(viewer.web->picture().size(), QSize(100, 50));
    // The control itself shows the still copy where the view was.
    QCOMPARE(viewer.web->grab().toImage().pixelColor(50, 25), Red);
    viewer.web->play();
    QVERIFY(!viewer.web->isPaused());
    QVERIFY(viewer.web->browser()->isVisible());
}

void TestImageWeb::inputReachesControl()
{
    Viewer viewer(m_redPng);
    QVERIFY(viewer.settle());
    QVERIFY(QTest::qWaitForWindowExposed(&viewer.window));
    // Events are sent to the native window, so Qt has to find the widget under the mouse or with
    // the focus, view included.
    QWindow *window = viewer.window.windowHandle();
    QSignalSpy clicked(viewer.web, &ImageWeb::clicked);
    QSignalSpy down(viewer.web, &ImageWeb::mouseDown);
    QSignalSpy doubleClicked(viewer.web, &ImageWeb::doubleClicked);
    QSignalSpy keyDown(viewer.web, &ImageWeb::keyDown);
    QSignalSpy keyPress(viewer.web, &ImageWeb::keyPress);

    // Over the picture, through the window as the system would deliver it.
    const QPoint onPicture = viewer.web->mapTo(&viewer.window, QPoint(10, 20));
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, onPicture);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(down.count(), 1);
    // The left button, Shift, and the place in twips: 10 x 15 = 150 and 20 x 15 = 300.
    QCOMPARE(down.first(), QVariantList({1, 1, 150.0f, 300.0f}));
    QTest::mouseDClick(window, Qt::LeftButton, {}, onPicture);
    QCOMPARE(doubleClicked.count(), 1);
    // The click gives the focus to the control and not to the view inside it; the key events below
    // depend on that.
    QCOMPARE(QApplication::focusWidget(), viewer.web);

    QTest::keyClick(window, Qt::Key_A);
    QCOMPARE(keyDown.count(), 1);
    // keyDown carries the number of the key, 0x41 for A with or without Shift, while keyPress
    // carries the character typed, a small a.
    QCOMPARE(keyDown.first(), QVariantList({0x41, 0}));
    QCOMPARE(keyPress.count(), 1);
    QCOMPARE(keyPress.first().first().toInt(), int('a'));

    // The clipped edge is not part of the control.
    clicked.clear();
    // (1, 1) lies outside the mask, which begins at (2, 2), so the click must not reach the
    // control. The count was cleared because the earlier clicks are in it.
    QTest::mouseClick(window, Qt::LeftButton, {}, viewer.web->mapTo(&viewer.window, QPoint(1, 1)));
    QCOMPARE(clicked.count(), 0);
}

void TestImageWeb::download_data()
{
    QTest::addColumn<QString>("source"); // with the loopback server's address and the folder
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    // The folder and the server's address are known only at run time, so rows hold marks that
    // download() replaces.
    QTest::newRow("local file") << QStringLiteral("{dir}/red.png") << true << png({100, 50}, Red);
    QTest::newRow("local file address")
        << QStringLiteral("file://{dir}/red.png") << true << png({100, 50}, Red);
    QTest::newRow("missing local file")
        << QStringLiteral("{dir}/none.png") << false << QByteArray();
    QTest::newRow("folder") << QStringLiteral("{dir}") << false << QByteArray();
    QTest::newRow("http") << QStringLiteral("{server}/bola.gif") << true
                          << QByteArray("GIF89a-bola");
    QTest::newRow("http not found") << QStringLiteral("{server}/none.gif") << false << QByteArray();
    QTest::newRow("no picture") << QString() << false << QByteArray();
    QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/x.gif") << false
                                  << QByteArray();
    // The name ends in .png but the content is text: what counts is the first bytes, for a local
    // file as for one from the server.
    QTest::newRow("local text") << QStringLiteral("{dir}/nota.png") << false << QByteArray();
    QTest::newRow("system file") << QStringLiteral("/proc/self/status") << false << QByteArray();
    QTest::newRow("http text") << QStringLiteral("{server}/texto.gif") << false << QByteArray();
    QTest::newRow("http announces 10 GB")
        << QStringLiteral("{server}/enorme.gif") << false << QByteArray();
}

void TestImageWeb::download()
{
    QFETCH(QString, source);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    const QString target = m_dir.filePath(QStringLiteral("copia.bin"));
    // The target exists beforehand, so a failure that emptied or removed it would show.
    writeFile(target, "before");
    ImageWeb web;
    // replace() changes the string it is called on, so a copy is used and source stays as the row
    // gave it.
    web.setLoadFrom(QString(source)
                        .replace(QLatin1String("{server}"), m_server.url({}))
                        .replace(QLatin1String("{dir}"), m_dir.path()));
    QString error;
    QCOMPARE(web.download(target, &error), ok);
    // An error text is given exactly when the download fails.
    QCOMPARE(error.isEmpty(), ok);
    // A failed download leaves the file as it was.
    QCOMPARE(readAll(target), ok ? bytes : QByteArray("before"));
}

// The first bytes that make a picture the engine shows, and some that only look alike.
void TestImageWeb::pictureHeads_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("picture");
    // A bitmap's file header takes 14 bytes, here BM and 12 zeros, and the size of the next header
    // follows, 0x28 or 40. The text starting with BMW has the first two bytes right but not that
    // size.
    const QByteArray bitmapInfo =
        QByteArray("BM") + QByteArray(12, '\0') + QByteArray("\x28\0\0\0", 4);
    QTest::newRow("png") << png({2, 2}, Red) << true;
    QTest::newRow("gif 87") << QByteArray("GIF87a\x01\0") << true;
    QTest::newRow("gif 89") << QByteArray("GIF89a") << true;
    QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10) << true;
    QTest::newRow("webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << true;
    // WebP and wave files both start with RIFF and a length; only the name at byte 8 tells them
    // apart.
    QTest::newRow("wave") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << false;
    QTest::newRow("bitmap") << bitmapInfo << true;
    QTest::newRow("text starting BM") << QByteArray("BMW es una marca de coches") << false;
    QTest::newRow("icon") << QByteArray("\0\0\1\0\1\0\x10\x10", 8) << true;
    // The same start as the icon above, but the number of pictures in it is 0.
    QTest::newRow("icon of no picture") << QByteArray("\0\0\1\0\0\0", 6) << false;
    // The literal is split because the f of ftyp is a hexadecimal digit and would be read as part
    // of \x1C. AVIF and MP4 differ only in the brand after ftyp.
    QTest::newRow("avif") << QByteArray("\0\0\0\x1C"
                                        "ftypavif\0\0\0\0",
                                        16)
                          << true;
    QTest::newRow("mp4") << QByteArray("\0\0\0\x1C"
                                       "ftypisom\0\0\0\0",
                                       16)
                         << false;
    QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << true;
    // The byte order mark, declaration, comment and document type all come before the root element
    // and must be passed over. The quoted > inside the square brackets must not be taken for the
    // end of the document type.
    QTest::newRow("svg with prologue")
        << QByteArray(
               "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- dibujo -->\n"
               "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ <!ENTITY a \">\"> ]>"
               "\n<svg>")
        << true;
    QTest::newRow("svg prefixed") << QByteArray("<svg:svg xmlns:svg=\"x\">") << true;
    // The root element decides, and here it is html; an svg further in does not make the page a
    // picture.
    QTest::newRow("page holding svg") << QByteArray("<!DOCTYPE html><html><svg></svg>") << false;
    QTest::newRow("svg-like element") << QByteArray("<svgx>") << false;
    // The svg is still inside the comment, which does not end, so no root element is found.
    QTest::newRow("unended comment") << QByteArray("<!-- <svg>") << false;
    QTest::newRow("unended declaration") << QByteArray("<?xml <svg>") << false;
    QTest::newRow("passwd") << QByteArray("root:x:0:0:root:/root:/bin/bash\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestImageWeb::pictureHeads()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, picture);
    QCOMPARE(Downloader::isPicture(head), picture);
}

void TestImageWeb::sizeLimitSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("none") << QVariant() << Downloader::DefaultSizeLimit;
    QTest::newRow("bytes") << QVariant(QStringLiteral("1000")) << qint64(1000);
    // A value that is no number, or is not above zero, counts as if none were stored.
    QTest::newRow("letters") << QVariant(QStringLiteral("mucho")) << Downloader::DefaultSizeLimit;
    QTest::newRow("negative") << QVariant(QStringLiteral("-5")) << Downloader::DefaultSizeLimit;
    QTest::newRow("zero") << QVariant(0) << Downloader::DefaultSizeLimit;
}

void TestImageWeb::sizeLimitSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(qint64, limit);
    QSettings settings;
    settings.setValue(QLatin1String(Downloader::SizeLimitKey), stored);
    // Written out before the downloader is made, so the value is there when it looks for its
    // limit.
    settings.sync();
    Downloader downloader;
    QCOMPARE(downloader.sizeLimit(), limit);
    // A limit set by hand takes the place of the stored one, whatever the row stored.
    downloader.setSizeLimit(77);
    QCOMPARE(downloader.sizeLimit(), 77);
    // The key is taken away again so that the value does not reach the tests that run after this
    // one.
    settings.remove(QLatin1String(Downloader::SizeLimitKey));
}

// A large local copy goes a piece at a time, so a cancel in the middle is heard; it leaves
// nothing behind and runs no callback.
void TestImageWeb::localCopyCancelsMidway()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("grande.png"));
    // A real PNG head keeps the file recognisable as a picture, and the 8 MiB behind it make the
    // copy too long to finish in two rounds of events.
    writeFile(source, png({2, 2}, Red) + QByteArray(8 * 1024 * 1024, 'x'));
    // The copy gets a folder of its own, so that what remains in it can only come from the copy.
    QDir(folder.path()).mkdir(QStringLiteral("copia"));
    Downloader downloader;
    bool called = false;
    downloader.fetch(source, folder.filePath(QStringLiteral("copia/grande.png")),
                     [&called](bool, const QString &) { called = true; });
    // Two rounds let the copy begin but not end, as the pending count of 1 confirms.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!called);
    QCOMPARE(downloader.pending(), 1);
    downloader.cancelAll();
    QCOMPARE(downloader.pending(), 0);
    // One more round gives a callback or a piece still waiting in the queue the chance to show
    // itself.
    QCoreApplication::processEvents();
    QVERIFY(!called);
    // Hidden files are listed too, so a part file under a name with a leading dot would also be
    // found.
    QCOMPARE(QDir(folder.filePath(QStringLiteral("copia")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

ZARVELA_ENGINE_TEST_MAIN(TestImageWeb)
#include "tst_imageweb.moc"
