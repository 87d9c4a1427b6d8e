#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace zarvela {

/// Copies pictures by address into local files: http(s) addresses through the network, file
/// addresses, paths and resources by copying. Transfers run a few at a time without blocking
/// the window, each streamed to disk in pieces; each ends with its callback, the target
/// written whole or left as it was. Only pictures are copied (their first bytes tell), none
/// larger than the size limit, and nothing from the system's own file trees.
class Downloader : public QObject
{
    Q_OBJECT

public:
    /// True on success; otherwise `error` says why, in Spanish.
    using Done = std::function<void(bool ok, const QString &error)>;

    /// What becomes of a file already at the target.
    enum class Existing { Replace, Keep };

    explicit Downloader(QObject *parent = nullptr, int parallel = 4);
    ~Downloader() override;

    /// Queues the copy of `source` into `localFilename`. With Existing::Keep a file that is
    /// there by the time the copy is complete stays, and the copy fails.
    void fetch(const QString &source, const QString &localFilename, Done done,
               Existing existing = Existing::Replace);
    /// Drops every queued transfer and stops the running ones; none of their callbacks runs.
    void cancelAll();
    /// Transfers queued or running.
    int pending() const { return int(m_queue.size()) + int(m_running.size()); }

    /// The most bytes one picture may have; zero or less gives back the program's own.
    void setSizeLimit(qint64 bytes);
    qint64 sizeLimit() const { return m_sizeLimit; }
    /// The limit the user set under SizeLimitKey, else DefaultSizeLimit.
    static qint64 configuredSizeLimit();

    /// The address `source` stands for: a resource, a web or file address, or a local path.
    static QUrl addressOf(const QString &source);
    /// Whether `head`, the first bytes of a file (SniffBytes or all of a shorter one), are
    /// those of a picture the engine shows: PNG, GIF, JPEG, WebP, BMP, ICO, AVIF or SVG text.
    static bool isPicture(const QByteArray &head);
    /// Copies and waits (events keep running); for callers that need the answer at once.
    static bool fetchAndWait(const QString &source, const QString &localFilename,
                             QString *error = nullptr);

    static constexpr int TransferTimeoutMs = 30000;
    static constexpr qint64 DefaultSizeLimit = 50 * 1024 * 1024;
    static constexpr int SniffBytes = 4096;
    static constexpr const char *SizeLimitKey = "imagenes/limiteDescarga";

private:
    class Transfer;
    struct Job
    {
        QString source;
        QString target;
        Done done;
        Existing existing;
    };

    void startNext();
    void start(const Job &job);
    void finish(Transfer *transfer, const Job &job, bool ok, const QString &error);

    QNetworkAccessManager *m_network;
    int m_parallel;
    qint64 m_sizeLimit;
    QList<Job> m_queue;
    QList<QPointer<Transfer>> m_running;
};

} // namespace zarvela
