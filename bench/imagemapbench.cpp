// Times the picture mapping of a page of 500 pictures served by a loopback server: the list
// filled as the window opens, and all of them downloaded into a folder and the page pointed
// at the copies; a timer of the window's thread tells how late it ran meanwhile.

#include "benchtools.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "imagemap/imagemapwindow.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace zarvela;
using namespace zarvela::bench;

namespace {

// Takes 500 pictures through the mapping window and prints the time of listing and of downloading
// them, each with the worst lateness of a 5 ms timer. A server in its own thread picks a free
// port, a page pointing at it is opened in a view, and the window on that view does the two
// stages. Lateness is reset before each stage and read after it. The figures are printed only if
// the list, the copies and the page's new addresses check out.
constexpr int PictureCount = 500;
constexpr int TickMs = 5;

// Answers every GET with the same small picture, in a thread of its own so that serving
// takes nothing from the window's thread.
class PictureServer : public QObject
{
public:
    // m_server is made a child of this object because moveToThread takes children along; a member
    // without a parent would stay behind in the window's thread.
    explicit PictureServer(QByteArray picture)
        : m_server(this)
        , m_picture(std::move(picture))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    quint16 listen()
    {
        return m_server.listen(QHostAddress::LocalHost) ? m_server.serverPort() : 0;
    }

private:
    void answer(QTcpSocket *socket)
    {
        // Peeking leaves the bytes in place, so a request that comes in pieces is looked at again
        // from its start on the next readyRead, until the blank line ending its headers is there.
        if (!socket->peek(1 << 16).contains("\r\n\r\n"))
            return;
        socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(m_picture.size()) + "\r\nConnection: close\r\n\r\n" +
                      m_picture);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QByteArray m_picture;
};

QByteArray smallPicture()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// How late a timer of the window's thread has run, at worst, since it was last reset.
class Lateness : public QObject
{
public:
    Lateness()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        // A tick 12 ms after the one before counts as 7 ms late.
        connect(&m_timer, &QTimer::timeout, this,
                [this] { m_worst = std::max(m_worst, m_clock.restart() - TickMs); });
    }
    void reset()
    {
        m_worst = 0;
        m_clock.start();
        m_timer.start(TickMs);
    }
    qint64 worst()
    {
        m_timer.stop();
        // While the thread is kept from its event loop no tick comes, so the stretch since the
        // last one counts too: 80 ms without a tick gives 75. The timer is stopped here, so
        // another measurement has to begin with reset.
        return std::max(m_worst, m_clock.elapsed() - TickMs);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;

    QThread serving;
    auto server = std::make_unique<PictureServer>(smallPicture());
    server->moveToThread(&serving);
    serving.start();
    quint16 port = 0;
    // The server has to listen in the thread it lives in; the blocking call holds this one until
    // port is written. A port of 0 means that listening failed.
    QMetaObject::invokeMethod(
        server.get(), [&] { port = server->listen(); }, Qt::BlockingQueuedConnection);
    if (port == 0)
        return 2;

    QByteArray html = "<html><body>";
    // The bytes served are the same, but each picture has an address of its own, foto0.png to
    // foto499.png, so that 500 separate copies can be counted.
    for (int i = 0; i < PictureCount; ++i)
        html += "<p><img src=\"http://127.0.0.1:" + QByteArray::number(port) + "/fotos/foto" +
                QByteArray::number(i) + ".png\"></p>";
    html += "</body></html>";
    const QString page = dir.filePath(QStringLiteral("fotos.html"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
        return 2;
    file.close();
    const QString folder = dir.filePath(QStringLiteral("copias/"));
    QDir().mkpath(folder);

    int status = 0;
    {
        BrowserView view(0);
        view.setPageScriptsAllowed(false);
        view.resize(800, 600);
        view.show();
        view.navigate(page);
        if (!waitFor([&] { return view.readyState() == BrowserView::Complete; }) ||
            !view.document()->setDesignMode(QStringLiteral("On")))
            return 2;

        Lateness lateness;
        QElapsedTimer timer;
        lateness.reset();
        timer.start();
        ImageMapWindow window(&view);
        window.show();
        const qint64 listed = timer.elapsed();
        const qint64 listLate = lateness.worst();

        bool finished = false;
        // Connected before the change starts, so that the signal is not missed however early it
        // comes.
        QObject::connect(&window, &ImageMapWindow::finished, [&finished] { finished = true; });
        lateness.reset();
        timer.restart();
        window.changeDestination(folder, true);
        // Waiting runs the event loop, so the lateness timer can tick meanwhile; after 120 seconds
        // it gives up and done is false.
        const bool done = waitFor([&] { return finished; });
        const qint64 downloaded = timer.elapsed();
        const qint64 downloadLate = lateness.worst();
        const int copies = int(QDir(folder).entryList(QDir::Files).size());
        const Result<ElementList> pictures = view.document()->images();
        // The last picture stands for the page: its src must now begin with the folder of the
        // copies.
        const bool moved = pictures && !pictures->isEmpty() &&
                           view.document()
                               ->memberText(pictures->last(), QStringLiteral("src"))
                               .value()
                               .startsWith(folder);
        if (window.lines().size() != PictureCount || !done || copies != PictureCount || !moved ||
            !window.lastFailures().isEmpty()) {
            std::fprintf(stderr, "mapear %d imagenes: fallo (%d en la lista, %d copiadas)\n",
                         PictureCount, int(window.lines().size()), copies);
            // The failure is noted rather than returned, so that the serving thread is still
            // stopped below.
            status = 1;
        } else {
            std::printf("mapping a page of %d pictures from a loopback server: list filled %lld ms "
                        "(timer at worst %lld ms late), all downloaded %lld ms (timer at worst "
                        "%lld ms late)\n",
                        PictureCount, static_cast<long long>(listed),
                        static_cast<long long>(listLate), static_cast<long long>(downloaded),
                        static_cast<long long>(downloadLate));
        }
    }
    // The server and its sockets belong to the serving thread and are deleted there. This comes
    // before quit because the blocking call needs that thread's event loop to be running.
    QMetaObject::invokeMethod(
        server.get(), [&] { server.reset(); }, Qt::BlockingQueuedConnection);
    serving.quit();
    serving.wait();
    std::fflush(stdout);
    return status;
}
