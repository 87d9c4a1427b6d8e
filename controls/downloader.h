#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace zarvela {

/// Copies pictures by address into local files: http(s) addresses through the network, file
/// addresses, paths and resources by copying. Transfers run a few at a time without blocking
/// the window; each ends with its callback, the target written whole or left as it was.
class Downloader : public QObject
{
    Q_OBJECT

public:
    /// True on success; otherwise `error` says why, in Spanish.
    using Done = std::function<void(bool ok, const QString &error)>;

    explicit Downloader(QObject *parent = nullptr, int parallel = 4);
    ~Downloader() override;

    /// Queues the copy of `source` into `localFilename`.
    void fetch(const QString &source, const QString &localFilename, Done done);
    /// Drops every queued transfer and stops the running ones; none of their callbacks runs.
    void cancelAll();
    /// Transfers queued or running.
    int pending() const { return int(m_queue.size()) + m_running; }

    /// The address `source` stands for: a resource, a web or file address, or a local path.
    static QUrl addressOf(const QString &source);
    /// Copies and waits (events keep running); for callers that need the answer at once.
    static bool fetchAndWait(const QString &source, const QString &localFilename,
                             QString *error = nullptr);

    static constexpr int TransferTimeoutMs = 30000;

private:
    struct Job
    {
        QString source;
        QString target;
        Done done;
    };

    void startNext();
    void start(const Job &job);
    void copyLocal(const Job &job, const QUrl &url);
    void finish(const Job &job, bool ok, const QString &error);

    QNetworkAccessManager *m_network;
    int m_parallel;
    int m_running = 0;
    quint64 m_generation = 0;
    QList<Job> m_queue;
    QList<QPointer<QNetworkReply>> m_replies;
};

} // namespace zarvela
