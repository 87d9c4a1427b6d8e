/*
 * Serves canned HTTP replies to a page under test: each connection gathers its request until the
 * header ends, then gets one reply and is closed. Tests fill files and redirects, call start(),
 * and only then build addresses with url(), which needs the port that start() obtained.
 */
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

private:
    void answer(QTcpSocket *socket)
    {
        // A request may come in pieces, so each socket has its own buffer, and nothing is answered
        // before the blank line that ends the header.
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /a.html HTTP/1.1" split at spaces gives "/a.html" at index 1. The next line drops
        // the buffer, so request must not be used after it.
        const QByteArray path = request.split(' ').value(1);
        m_requests.remove(socket);
        ++hits[path];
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

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

} // namespace zarvela::test
