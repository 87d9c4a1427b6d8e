#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace zarvela::test {

/// Answers GET requests on the loopback interface with the files it was given, 404 otherwise.
class LoopbackServer : public QObject
{
public:
    LoopbackServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

    // With no port named the system picks a free one; false means that listening failed.
    bool start() { return m_server.listen(QHostAddress::LocalHost); }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    /// Path → content; every other path answers 404.
    QMap<QByteArray, QByteArray> files;
    /// Path → the address it is redirected to.
    QMap<QByteArray, QByteArray> redirects;
    /// Path → how often it was asked for.
    QMap<QByteArray, int> hits;
    /// Path → a body that has no end: announced with no length, sent again and again until
    /// the client goes or `EndlessCap` bytes have gone out.
    QMap<QByteArray, QByteArray> endless;
    /// Path → what an endless body starts with, before its first chunk.
    QMap<QByteArray, QByteArray> endlessHeads;
    /// Path → (announced length, what is really sent); the connection then stays open and
    /// silent, as a stalled transfer does.
    QMap<QByteArray, QPair<qint64, QByteArray>> announced;
    /// Bytes sent of endless bodies, over every connection.
    qint64 endlessSent = 0;
    /// Connections of endless bodies that have closed, by either side.
    int endlessClosed = 0;
    static constexpr qint64 EndlessCap = 256 * 1024 * 1024;

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        m_requests.remove(socket);
        ++hits[path];
        if (endless.contains(path)) {
            sendEndless(socket, endlessHeads.value(path), endless.value(path));
            return;
        }
        if (const auto held = announced.constFind(path); held != announced.constEnd()) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                          "Content-Length: " +
                          QByteArray::number(held->first) + "\r\n\r\n" + held->second);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            return;
        }
        if (const auto moved = redirects.constFind(path); moved != redirects.constEnd()) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + *moved +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else {
            const auto found = files.constFind(path);
            const QByteArray body = found == files.constEnd() ? QByteArray("no") : *found;
            const QByteArray status = found == files.constEnd() ? "404 Not Found" : "200 OK";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\n" +
                          "Content-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
        }
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void sendEndless(QTcpSocket *socket, const QByteArray &head, const QByteArray &chunk)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Connection: close\r\n\r\n" +
                      head);
        const auto more = [this, socket, chunk] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * chunk.size() + 65536) {
                if (endlessSent >= EndlessCap) {
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(chunk);
                endlessSent += chunk.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++endlessClosed; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        more();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

} // namespace zarvela::test
