/*
 * Copies each source into a local file through a queue with a limited number of running slots.
 * fetch() queues a job and startNext(), called from the event loop, hands it to start(), which
 * copies local sources at once and streams web ones from a network reply. Both ways end in
 * finish(), which frees the slot, runs the callback and schedules the next start. An event loop
 * must be running for anything to move. cancelAll() empties the queue and raises m_generation,
 * which marks replies begun earlier as no longer counted.
 */
#include "controls/downloader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <memory>

namespace zarvela {

namespace {

// Copies in pieces of 64 KiB; 150,000 bytes take reads of 65,536, 65,536 and 18,928, and a last
// one of 0 that ends the loop. On failure `why` gets the text of the side that failed.
bool copyAll(QIODevice *from, QSaveFile *to, QString *why)
{
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = from->read(buffer, sizeof buffer);
        if (read < 0) {
            *why = from->errorString();
            return false;
        }
        if (read == 0)
            return true;
        if (to->write(buffer, read) != read) {
            *why = to->errorString();
            return false;
        }
    }
}

QString cannotSave(const QString &target, const QString &why)
{
    return QStringLiteral("No se pudo guardar «%1»: %2").arg(target, why);
}

} // namespace

// At least one slot is kept: with none, startNext() would never take a job from the queue.
Downloader::Downloader(QObject *parent, int parallel)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_parallel(qMax(1, parallel))
{
    // Redirects are followed, but not from https down to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

Downloader::~Downloader()
{
    cancelAll();
}

QUrl Downloader::addressOf(const QString &source)
{
    // A resource path such as ":/frames/normal.png" becomes "qrc:/frames/normal.png"; the colon is
    // dropped because the scheme brings its own.
    if (source.startsWith(QLatin1String(":/"))) {
        QUrl url;
        url.setScheme(QStringLiteral("qrc"));
        url.setPath(source.mid(1));
        return url;
    }
    // A relative name is looked up in the current directory, and stays a file address even when no
    // such file exists instead of being taken for a host name.
    return QUrl::fromUserInput(source, QDir::currentPath(), QUrl::AssumeLocalFile);
}

void Downloader::fetch(const QString &source, const QString &localFilename, Done done)
{
    m_queue.append({source, localFilename, std::move(done)});
    // Started from the event loop, so that a caller queueing many sees no callback before
    // it has finished queueing.
    QTimer::singleShot(0, this, &Downloader::startNext);
}

void Downloader::cancelAll()
{
    ++m_generation;
    m_queue.clear();
    const QList<QPointer<QNetworkReply>> replies = m_replies;
    m_replies.clear();
    m_running = 0;
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply) {
            // Disconnected before abort(), which emits finished(): the handler would otherwise run
            // for a cancelled transfer.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
}

void Downloader::startNext()
{
    // A local copy ends inside start() and gives its slot back there, so one pass can work through
    // many of them.
    while (m_running < m_parallel && !m_queue.isEmpty())
        start(m_queue.takeFirst());
}

void Downloader::start(const Job &job)
{
    // The slot is taken before anything can fail, because each early way out goes through
    // finish(), which gives it back.
    ++m_running;
    const QUrl url = addressOf(job.source);
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile() || scheme == QLatin1String("qrc")) {
        copyLocal(job, url);
        return;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        finish(job, false,
               QStringLiteral("«%1» no es una dirección que se pueda descargar.").arg(job.source));
        return;
    }
    // Opened before the request, so a target that cannot be written costs no transfer. It is
    // shared because the reply's handlers use it after this method has returned.
    auto target = std::make_shared<QSaveFile>(job.target);
    if (!target->open(QIODevice::WriteOnly)) {
        finish(
            job, false,
            QStringLiteral("No se puede escribir «%1»: %2").arg(job.target, target->errorString()));
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    m_replies.append(reply);
    // Holds the text of the first failed write; while it is empty, writing has gone well.
    auto written = std::make_shared<QString>();
    connect(reply, &QNetworkReply::readyRead, this, [reply, target, written] {
        const QByteArray bytes = reply->readAll();
        if (written->isEmpty() && target->write(bytes) != bytes.size()) {
            *written = target->errorString();
            reply->abort();
        }
    });
    const quint64 generation = m_generation;
    connect(reply, &QNetworkReply::finished, this, [this, job, reply, target, written, generation] {
        reply->deleteLater();
        m_replies.removeAll(reply);
        if (generation != m_generation)
            return;
        // Takes the bytes that arrived since the last readyRead.
        const QByteArray rest = reply->readAll();
        if (written->isEmpty() && target->write(rest) != rest.size())
            *written = target->errorString();
        // Tested before the reply's own error: a failed write aborts the reply, and the caller
        // should be told about the disk, not about a cancelled transfer.
        if (!written->isEmpty()) {
            target->cancelWriting();
            finish(job, false, cannotSave(job.target, *written));
        } else if (reply->error() != QNetworkReply::NoError) {
            // An HTTP error such as 404 ends here too, so the server's error page does not replace
            // the target.
            target->cancelWriting();
            finish(job, false,
                   QStringLiteral("No se pudo descargar «%1»: %2")
                       .arg(job.source, reply->errorString()));
        } else if (!target->commit()) {
            finish(job, false, cannotSave(job.target, target->errorString()));
        } else {
            finish(job, true, QString());
        }
    });
}

void Downloader::copyLocal(const Job &job, const QUrl &url)
{
    // Turns a qrc address back into the ":/" path that QFile opens.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QStringLiteral(":") + url.path();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        finish(job, false, QStringLiteral("No se puede leer «%1».").arg(job.source));
        return;
    }
    // Copying a file onto itself would empty it.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(job.target).canonicalFilePath()) {
        // A target that does not exist yet has an empty canonical path, so it cannot match the
        // source and is copied as usual.
        finish(job, true, QString());
        return;
    }
    // Writes to a temporary file that replaces the target on commit(); returning earlier leaves
    // the old target as it was.
    QSaveFile target(job.target);
    QString why;
    if (!target.open(QIODevice::WriteOnly) || !copyAll(&file, &target, &why) || !target.commit()) {
        finish(job, false, cannotSave(job.target, why.isEmpty() ? target.errorString() : why));
        return;
    }
    finish(job, true, QString());
}

// The slot is freed before the callback, so pending() no longer counts this job there. The
// callback may delete the downloader, hence the guarded pointer before any member is used again.
void Downloader::finish(const Job &job, bool ok, const QString &error)
{
    --m_running;
    const QPointer<Downloader> self(this);
    if (job.done)
        job.done(ok, error);
    if (self)
        QTimer::singleShot(0, this, &Downloader::startNext);
}

// fetch() starts nothing until the loop runs, so quit() cannot come before exec() and be lost. The
// callback may use the locals by reference because they outlive the loop.
bool Downloader::fetchAndWait(const QString &source, const QString &localFilename, QString *error)
{
    Downloader downloader(nullptr, 1);
    QEventLoop loop;
    bool succeeded = false;
    downloader.fetch(source, localFilename, [&](bool ok, const QString &why) {
        succeeded = ok;
        if (error)
            *error = why;
        loop.quit();
    });
    loop.exec();
    return succeeded;
}

} // namespace zarvela
