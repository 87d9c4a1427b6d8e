/*
 * Copies pictures from disk, from the program's resources or over http and https into local files,
 * several at a time. Jobs wait in a queue until startNext() gives them a Transfer, whose take()
 * counts, checks and writes the pieces that arrive. The Transfer finishes through complete() or
 * fail(); both reach end(), whose callback leads to Downloader::finish(), which tells the caller
 * and schedules the next start. The list of running transfers decides whether an ending still
 * counts, so a transfer has to be in it before it begins and leaves it when cancelled.
 */
#include "controls/downloader.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace zarvela {

namespace {

constexpr qint64 PieceBytes = 256 * 1024;

QString cannotSave(const QString &target, const QString &why)
{
    return QStringLiteral("No se pudo guardar «%1»: %2").arg(target, why);
}

QString notAPicture(const QString &source)
{
    return QStringLiteral("«%1» no es una imagen; no se copia.").arg(source);
}

QString tooLarge(const QString &source, qint64 limit)
{
    return QStringLiteral("«%1» pasa del límite de %2 por imagen; no se copia.")
        .arg(source, QLocale(QLocale::Spanish)
                         .formattedDataSize(limit, 0, QLocale::DataSizeTraditionalFormat));
}

// Goes from the last byte to the first, the last being the highest: 28 00 00 00 in hexadecimal
// gives 40. The caller must have checked that `size` bytes, at most 4, exist from `at` on.
quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

/// Where `token` ends when it is found from `from` on, else -1.
qsizetype pastToken(const QByteArray &text, const char *token, qsizetype from)
{
    const qsizetype found = text.indexOf(token, from);
    return found < 0 ? -1 : found + qsizetype(qstrlen(token));
}

/// Skips what may stand before an SVG document's root: a byte order mark, blanks, the XML
/// declaration, processing instructions, comments and a document type. -1 when the text
/// ends inside them.
qsizetype svgRootAt(const QByteArray &text)
{
    qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < text.size() && QByteArrayView(" \t\r\n").contains(text.at(at)))
            ++at;
        // Nine bytes are the length of "<!DOCTYPE", the longest opening compared here.
        const QByteArray rest = text.mid(at, 9);
        qsizetype end = at;
        if (rest.startsWith("<?")) {
            end = pastToken(text, "?>", at);
        } else if (rest.startsWith("<!--")) {
            end = pastToken(text, "-->", at);
        } else if (rest.toUpper() == "<!DOCTYPE") {
            const qsizetype close = text.indexOf('>', at);
            const qsizetype subset = text.indexOf('[', at);
            // A document type may hold declarations in brackets, each with its own ">". In
            // <!DOCTYPE svg [<!ENTITY a "b">]> the first ">" closes the entity, so when "[" comes
            // before it the search goes past "]" first.
            const bool hasSubset = subset >= 0 && (close < 0 || subset < close);
            end = hasSubset ? pastToken(text, "]", subset) : at;
            end = end < 0 ? -1 : pastToken(text, ">", end);
        } else {
            return at;
        }
        if (end < 0)
            return -1;
        at = end;
    }
}

bool isSvgText(const QByteArray &head)
{
    const qsizetype at = svgRootAt(head);
    if (at < 0)
        return false;
    // The character after the name must end it, so "<svgx" is refused. "<svg:svg" fails the first
    // comparison because of its colon and passes the second. A head that stops right after the
    // name is refused as well.
    for (const QByteArrayView root : {QByteArrayView("<svg"), QByteArrayView("<svg:svg")}) {
        const QByteArray rest = head.mid(at);
        if (rest.startsWith(root) && rest.size() > root.size() &&
            QByteArrayView(" \t\r\n>/").contains(rest.at(root.size())))
            return true;
    }
    return false;
}

/// Whether the open file is one the copy may read: a regular file outside the kernel's own
/// file systems.
bool isPlainFile(int descriptor, struct stat *status)
{
    // Leaves the file's status in `status`, from which the caller takes the permission bits.
    struct statfs system;
    if (::fstat(descriptor, status) != 0 || !S_ISREG(status->st_mode) ||
        ::fstatfs(descriptor, &system) != 0)
        return false;
    return system.f_type != PROC_SUPER_MAGIC && system.f_type != SYSFS_MAGIC &&
           system.f_type != DEBUGFS_MAGIC && system.f_type != SECURITYFS_MAGIC;
}

// Expects a path with its links resolved. The slash is part of the comparison so that a folder
// such as "/devices" is not taken for "/dev".
bool isSystemPath(const QString &canonical)
{
    for (const char *tree : {"/proc", "/sys", "/dev"}) {
        const QLatin1String root(tree);
        if (canonical == root || canonical.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace

/// One copy under way: what arrives is checked and streamed into the target's temporary
/// file, which becomes the target only when all of it is there and it is a picture.
class Downloader::Transfer : public QObject
{
public:
    using Ended = std::function<void(Transfer *, bool ok, const QString &error)>;

    Transfer(const Job &job, qint64 limit, Ended ended, QObject *parent)
        : QObject(parent)
        , m_job(job)
        , m_limit(limit)
        , m_target(job.target)
        , m_ended(std::move(ended))
    {
    }

    void fromNetwork(QNetworkAccessManager *network, const QUrl &url);
    void fromDisk(const QUrl &url);
    /// Stops without a callback; the target stays as it was.
    void abort();

private:
    bool openTarget();
    void read(QIODevice *from);
    bool take(const QByteArray &bytes);
    void complete();
    void fail(const QString &error);
    void end(bool ok, const QString &error);
    void copyPiece();
    void checkAnnounced();
    void networkDone();

    Job m_job;
    qint64 m_limit;
    QSaveFile m_target;
    Ended m_ended;
    // The first bytes received, up to SniffBytes, kept to tell whether this is a picture.
    QByteArray m_head;
    qint64 m_received = 0;
    // True once a full head has been accepted. A source shorter than SniffBytes never sets it and
    // is checked in complete().
    bool m_checked = false;
    // Set when the copy ends or is aborted; from then on what still arrives is ignored.
    bool m_over = false;
    /// The source's permission bits; the copy gets no more than these.
    mode_t m_sourceMode = 0777;
    QPointer<QNetworkReply> m_reply;
    QFile m_source;
    QTimer m_pieces;
};

// On failure the error has already been reported through fail(), so callers just return.
bool Downloader::Transfer::openTarget()
{
    if (m_target.open(QIODevice::WriteOnly))
        return true;
    fail(QStringLiteral("No se puede escribir «%1»: %2").arg(m_job.target, m_target.errorString()));
    return false;
}

void Downloader::Transfer::fromNetwork(QNetworkAccessManager *network, const QUrl &url)
{
    if (!openTarget())
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    m_reply = network->get(request);
    // What has arrived and is not read yet stays small; the rest waits in the network.
    m_reply->setReadBufferSize(PieceBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Transfer::checkAnnounced);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] { read(m_reply); });
    connect(m_reply, &QNetworkReply::finished, this, &Transfer::networkDone);
}

// A server that announces no length passes here; take() then stops the body once it goes over the
// limit.
void Downloader::Transfer::checkAnnounced()
{
    // A refusal or a body announced too large is known before any of it is read.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (status >= 400)
        fail(QStringLiteral("No se pudo descargar «%1»: el servidor respondió %2 %3.")
                 .arg(m_job.source)
                 .arg(status)
                 .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    else if (length.isValid() && length.toLongLong() > m_limit)
        fail(tooLarge(m_job.source, m_limit));
}

void Downloader::Transfer::networkDone()
{
    if (m_over)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("No se pudo descargar «%1»: %2")
                 .arg(m_job.source, m_reply->errorString()));
        return;
    }
    // Bytes may still be waiting in the reply when it finishes. They have to go through take()
    // before the copy is complete, and may yet make it fail.
    read(m_reply);
    if (!m_over)
        complete();
}

void Downloader::Transfer::fromDisk(const QUrl &url)
{
    const QString cannotRead = QStringLiteral("No se puede leer «%1».").arg(m_job.source);
    if (!url.isLocalFile()) {
        // One of the program's own resources.
        m_source.setFileName(QStringLiteral(":") + url.path());
        if (!m_source.open(QIODevice::ReadOnly))
            return fail(cannotRead);
    } else {
        // Empty when the file does not exist or a link leads nowhere.
        const QString canonical = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
            return fail(cannotRead);
        if (isSystemPath(canonical))
            return fail(notAPicture(m_job.source));
        // Copying a file onto itself would empty it: it already is where it should be.
        if (canonical == QFileInfo(m_job.target).canonicalFilePath())
            return end(true, QString());
        // Opened without waiting on a pipe or device, then known by what is open, not by
        // the name that may have been swapped meanwhile.
        const int descriptor = ::open(QFile::encodeName(canonical).constData(),
                                      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
        struct stat status;
        if (descriptor < 0)
            return fail(cannotRead);
        if (!isPlainFile(descriptor, &status)) {
            ::close(descriptor);
            return fail(notAPicture(m_job.source));
        }
        // Network copies and resources do not come through here and keep 0777, which takes nothing
        // away from the default mode.
        m_sourceMode = status.st_mode & 0777;
        // With AutoCloseHandle the descriptor belongs to m_source once it is open; until then it
        // has to be closed by hand.
        if (!m_source.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            return fail(cannotRead);
        }
    }
    // Refused before the target is opened, so no temporary file is made. A file that grows while
    // it is copied is still caught by take().
    if (m_source.size() > m_limit)
        return fail(tooLarge(m_job.source, m_limit));
    if (!openTarget())
        return;
    // A piece at a time from the event loop: a large copy neither freezes the window nor
    // keeps a "Cancelar" from being heard.
    m_pieces.setInterval(0);
    connect(&m_pieces, &QTimer::timeout, this, &Transfer::copyPiece);
    m_pieces.start();
}

void Downloader::Transfer::copyPiece()
{
    const QByteArray piece = m_source.read(PieceBytes);
    // An empty piece before the end is a read error. An empty file is at its end at once and goes
    // to complete(), where its empty head is refused as no picture.
    if (piece.isEmpty() && !m_source.atEnd())
        return fail(
            QStringLiteral("No se puede leer «%1»: %2").arg(m_job.source, m_source.errorString()));
    if (!piece.isEmpty() && !take(piece))
        return;
    if (m_source.atEnd())
        complete();
}

void Downloader::Transfer::read(QIODevice *from)
{
    while (!m_over && from->bytesAvailable() > 0)
        if (!take(from->read(PieceBytes)))
            return;
}

// Takes one piece, in order: the limit, the check of the head, the write. Returns false when the
// copy is over, with the error already reported, so the caller must stop. Pieces written before
// the head is full go to the temporary file and are discarded with it if the check fails.
bool Downloader::Transfer::take(const QByteArray &bytes)
{
    if (m_over)
        return false;
    m_received += bytes.size();
    // A source of exactly the limit is accepted; one byte more is not.
    if (m_received > m_limit) {
        fail(tooLarge(m_job.source, m_limit));
        return false;
    }
    if (!m_checked && m_head.size() < SniffBytes)
        m_head += bytes.left(SniffBytes - m_head.size());
    // Judged only with a full head: an SVG may have a declaration and comments before its root,
    // and a first small piece could end inside them.
    if (!m_checked && m_head.size() >= SniffBytes) {
        if (!isPicture(m_head)) {
            fail(notAPicture(m_job.source));
            return false;
        }
        m_checked = true;
    }
    if (m_target.write(bytes) != bytes.size()) {
        fail(cannotSave(m_job.target, m_target.errorString()));
        return false;
    }
    return true;
}

void Downloader::Transfer::complete()
{
    // The source ended before the head was full, so what there is of it is judged now.
    if (!m_checked && !isPicture(m_head))
        return fail(notAPicture(m_job.source));
    // Looked up at the end, since the file may have appeared during the copy. exists() follows
    // links and is false for one that leads nowhere, hence the second question.
    if (m_job.existing == Existing::Keep) {
        const QFileInfo there(m_job.target);
        if (there.exists() || there.isSymLink())
            return fail(cannotSave(m_job.target, QStringLiteral("ya existe y no se reemplaza.")));
    }
    // The copy is made with the user's default mode; it shows no more than the source did.
    struct stat status;
    // Only bits both sides have remain: a default of 0644 and a source of 0600 give 0600. Set
    // before commit(), so the target does not appear with a wider mode first.
    if (::fstat(m_target.handle(), &status) == 0)
        ::fchmod(m_target.handle(), status.st_mode & 0777 & m_sourceMode);
    // Until this call the target's name still holds what it held before.
    if (!m_target.commit())
        return end(false, cannotSave(m_job.target, m_target.errorString()));
    end(true, QString());
}

void Downloader::Transfer::fail(const QString &error)
{
    if (m_over)
        return;
    // The temporary file is discarded before the callback runs, so the caller learns of the
    // failure with that already done.
    abort();
    end(false, error);
}

void Downloader::Transfer::abort()
{
    m_pieces.stop();
    if (m_reply) {
        // Aborting a reply emits finished(); disconnected first, it does not bring control back
        // into networkDone().
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (m_target.isOpen()) {
        // Committing what was cancelled removes the temporary file at once.
        m_target.cancelWriting();
        m_target.commit();
    }
    m_source.close();
    m_over = true;
}

void Downloader::Transfer::end(bool ok, const QString &error)
{
    m_over = true;
    m_pieces.stop();
    if (m_reply)
        m_reply->deleteLater();
    if (m_ended) {
        // Moved out of the member before the call, so that a second ending finds nothing to call
        // and the callback runs at most once.
        const Ended ended = std::move(m_ended);
        m_ended = nullptr;
        ended(this, ok, error);
    }
}

// ---- Downloader ---------------------------------------------------------------------------

Downloader::Downloader(QObject *parent, int parallel)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_parallel(qMax(1, parallel))
    , m_sizeLimit(configuredSizeLimit())
{
    // Redirections are followed, also from http to https, but not from https to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

Downloader::~Downloader()
{
    // Jobs still queued or running are dropped without their callbacks being called.
    cancelAll();
}

// Zero or less goes back to the configured limit. A copy takes its limit when it starts, so those
// under way keep theirs.
void Downloader::setSizeLimit(qint64 bytes)
{
    m_sizeLimit = bytes > 0 ? bytes : configuredSizeLimit();
}

qint64 Downloader::configuredSizeLimit()
{
    bool ok = false;
    const qint64 bytes = QSettings().value(QLatin1String(SizeLimitKey)).toLongLong(&ok);
    // A setting that is absent, not a number, zero or negative gives the default.
    return ok && bytes > 0 ? bytes : DefaultSizeLimit;
}

QUrl Downloader::addressOf(const QString &source)
{
    if (source.startsWith(QLatin1String(":/"))) {
        QUrl url;
        url.setScheme(QStringLiteral("qrc"));
        // ":/img/a.png" becomes "qrc:/img/a.png": the colon is dropped here and put back by
        // fromDisk() to open the resource.
        url.setPath(source.mid(1));
        return url;
    }
    // A relative name is looked for from the current folder, and text without a scheme is taken
    // for a file even if none is there.
    return QUrl::fromUserInput(source, QDir::currentPath(), QUrl::AssumeLocalFile);
}

// Goes by the content, not by the name or the type a server declares. The head may be shorter than
// any signature, so each test that reads at a position checks the length first.
bool Downloader::isPicture(const QByteArray &head)
{
    const QByteArrayView bytes(head);
    for (const QByteArrayView signature :
         {QByteArrayView("\x89PNG\r\n\x1A\n"), QByteArrayView("GIF87a"), QByteArrayView("GIF89a"),
          QByteArrayView("\xFF\xD8\xFF")}) {
        if (bytes.startsWith(signature))
            return true;
    }
    // Bytes 4 to 7 hold a length that varies, so they are skipped.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return true;
    // A bitmap's file header is followed by one of the known information headers.
    if (bytes.size() >= 18 && bytes.startsWith("BM")) {
        // The information header begins after the 14 bytes of the file header, with its own size.
        // Without this test a text that happens to begin with "BM" would pass.
        const quint32 info = littleEndian(head, 14, 4);
        if (QList<quint32>({12, 40, 52, 56, 64, 108, 124}).contains(info))
            return true;
    }
    // Icons and cursors: reserved zero, type 1 or 2, at least one picture.
    if (bytes.size() >= 6 && head.at(0) == 0 && head.at(1) == 0 && head.at(3) == 0 &&
        (head.at(2) == 1 || head.at(2) == 2) && littleEndian(head, 4, 2) > 0)
        return true;
    // The first four bytes are the box's size; its type follows, and then the brand that tells
    // these pictures from other files of the same container.
    if (bytes.size() >= 12 && head.mid(4, 4) == "ftyp" &&
        (head.mid(8, 4) == "avif" || head.mid(8, 4) == "avis"))
        return true;
    return isSvgText(head);
}

void Downloader::fetch(const QString &source, const QString &localFilename, Done done,
                       Existing existing)
{
    m_queue.append({source, localFilename, std::move(done), existing});
    // Started from the event loop, so that a caller queueing many sees no callback before
    // it has finished queueing.
    QTimer::singleShot(0, this, &Downloader::startNext);
}

void Downloader::cancelAll()
{
    m_queue.clear();
    // The list is emptied before the transfers are stopped, so that finish() would ignore any of
    // them that still ended.
    const QList<QPointer<Transfer>> running = m_running;
    m_running.clear();
    for (const QPointer<Transfer> &transfer : running) {
        if (transfer) {
            transfer->abort();
            transfer->deleteLater();
        }
    }
}

void Downloader::startNext()
{
    // A copy can fail or finish inside start(), which takes it off the running list, so both
    // conditions are looked at again after each one.
    while (m_running.size() < m_parallel && !m_queue.isEmpty())
        start(m_queue.takeFirst());
}

void Downloader::start(const Job &job)
{
    // The callback keeps its own copy of the job, since the one passed in lasts only as long as
    // this call.
    auto *transfer = new Transfer(
        job, m_sizeLimit,
        [this, job](Transfer *ended, bool ok, const QString &error) {
            finish(ended, job, ok, error);
        },
        this);
    // Listed before it starts: fromDisk() may end at once, and finish() ignores a transfer that is
    // not in the list, so the caller would never be told.
    m_running.append(transfer);
    const QUrl url = addressOf(job.source);
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile() || scheme == QLatin1String("qrc"))
        transfer->fromDisk(url);
    else if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        transfer->fromNetwork(m_network, url);
    else
        finish(transfer, job, false,
               QStringLiteral("«%1» no es una dirección que se pueda descargar.").arg(job.source));
}

void Downloader::finish(Transfer *transfer, const Job &job, bool ok, const QString &error)
{
    // Lets each transfer be finished once; one that was cancelled is no longer listed.
    if (!m_running.removeOne(transfer))
        return;
    transfer->deleteLater();
    // The caller's callback may delete this downloader, so it is looked at again before being
    // used.
    const QPointer<Downloader> self(this);
    if (job.done)
        job.done(ok, error);
    if (self)
        QTimer::singleShot(0, this, &Downloader::startNext);
}

// Waits in an event loop of its own, so the program's other events go on being handled and may
// call back into the caller's code. `error` is also written on success, with an empty text.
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
    // The callback cannot have come yet, because fetch() starts the copy from the event loop; a
    // quit() before exec() would be lost and the wait would not end.
    loop.exec();
    return succeeded;
}

} // namespace zarvela
