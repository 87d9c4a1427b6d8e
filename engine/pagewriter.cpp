#include "engine/pagewriter.h"

#include "engine/filefailure.h"
#include "engine/pagecharset.h"

#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <optional>

namespace zarvela {

namespace {

bool sameEncoding(QStringView label, const QString &charset)
{
    return PageCharset::encodingOfLabel(label) == PageCharset::encodingOfLabel(charset);
}

// Appends the page's markup to `out` with its charset declaration put right, in one copy: a
// large page is not copied once per change.
void appendWithCharsetDeclaration(QString *out, const QString &html, const QString &charset)
{
    const QStringView markup(html);
    const PageCharset::Declaration declared = PageCharset::findDeclaration(markup);
    if (declared.found()) {
        // The declaration must name the encoding the bytes are really in; the page's own
        // words for it are kept.
        const QStringView label =
            markup.mid(declared.labelStart, declared.labelEnd - declared.labelStart);
        if (sameEncoding(label, charset)) {
            out->append(markup);
            return;
        }
        out->append(markup.left(declared.labelStart));
        out->append(charset);
        out->append(markup.mid(declared.labelEnd));
        return;
    }
    const QString meta = QStringLiteral("<meta charset=\"%1\">").arg(charset);
    const qsizetype at = qMax(declared.headContentStart, qsizetype(0));
    out->append(markup.left(at));
    out->append(meta);
    out->append(markup.mid(at));
}

// UTF-16 pages are written in UTF-8 too: a browser does not believe a UTF-16 declaration, and
// bytes without a byte order mark would not read back.
bool writesAsUtf8(const QString &charset)
{
    const QString name = charset.trimmed().toLower();
    return name.isEmpty() || name == QLatin1String("utf-8") || name == QLatin1String("utf8") ||
           name.startsWith(QLatin1String("utf-16")) || name.startsWith(QLatin1String("utf16"));
}

QByteArray encoderName(const QString &charset)
{
    return charset.trimmed().toLatin1();
}

// Every character markup is made of: an encoding that cannot write them as themselves is
// not one a page can be written in.
QString markupCharacters()
{
    QString ascii;
    for (char16_t ch = 0x20; ch < 0x7F; ++ch)
        ascii.append(QChar(ch));
    return ascii + QLatin1String("\t\n\r");
}

// Writes text in one encoding and checks that it reads back the same in it and in the other
// names the page gives its encoding. The encoders are stateful: a shift sequence written
// for one character carries over to the next, so text is always encoded in one piece, and
// a reference, being ASCII, is written after the encoder's own way back to ASCII.
class ReadableEncoder
{
public:
    ReadableEncoder(const QString &charset, const QStringList &alsoReadAs)
        : m_charset(encoderName(charset))
    {
        if (!QStringEncoder(m_charset.constData()).isValid())
            return;
        const QString markup = markupCharacters();
        m_readers << m_charset;
        if (!readsBack(writeWhole(markup), markup))
            return;
        for (const QString &name : alsoReadAs) {
            const QByteArray reader = encoderName(name);
            if (!QStringDecoder(reader.constData()).isValid() || m_readers.contains(reader))
                continue;
            m_readers << reader;
            // A name that does not read markup as markup is not the page's encoding.
            if (!readsBack(writeWhole(markup), markup))
                m_readers.removeLast();
        }
        m_valid = true;
    }

    bool isValid() const { return m_valid; }

    /// The bytes of `text`, a character the encoding cannot hold written as a numeric
    /// character reference; nothing when the bytes would not read back as written.
    std::optional<QByteArray> encode(const QString &text)
    {
        if (!m_valid)
            return std::nullopt;
        QByteArray whole = writeWhole(text);
        if (readsBack(whole, text))
            return whole;
        const QString writable = withReferences(text);
        whole = writeWhole(writable);
        if (!readsBack(whole, writable))
            return std::nullopt;
        return whole;
    }

private:
    QByteArray writeWhole(const QString &text) const
    {
        QStringEncoder encoder(m_charset.constData());
        QByteArray bytes = encoder.encode(text);
        return encoder.hasError() ? QByteArray() : bytes;
    }

    bool readsBack(const QByteArray &bytes, const QString &text) const
    {
        if (bytes.isEmpty() != text.isEmpty())
            return false;
        for (const QByteArray &name : m_readers) {
            QStringDecoder decoder(name.constData());
            const QString read = decoder.decode(bytes);
            if (decoder.hasError() || read != text)
                return false;
        }
        return true;
    }

    bool canWrite(char32_t codePoint)
    {
        const auto known = m_writable.constFind(codePoint);
        if (known != m_writable.cend())
            return *known;
        const QString unit = QString::fromUcs4(&codePoint, 1);
        const bool writable = readsBack(writeWhole(unit), unit);
        m_writable.insert(codePoint, writable);
        return writable;
    }

    QString withReferences(const QString &text)
    {
        QString out;
        out.reserve(text.size() + 64);
        for (qsizetype i = 0; i < text.size();) {
            const QChar ch = text.at(i);
            if (ch.unicode() < 0x80) {
                out.append(ch);
                ++i;
                continue;
            }
            const bool pair =
                ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            const char32_t codePoint =
                pair ? QChar::surrogateToUcs4(ch, text.at(i + 1)) : char32_t(ch.unicode());
            if (!ch.isSurrogate() || pair) {
                if (canWrite(codePoint)) {
                    out.append(text.mid(i, pair ? 2 : 1));
                    i += pair ? 2 : 1;
                    continue;
                }
            }
            out.append(QStringLiteral("&#%1;").arg(quint32(codePoint)));
            i += pair ? 2 : 1;
        }
        return out;
    }

    QByteArray m_charset;
    QList<QByteArray> m_readers;
    QHash<char32_t, bool> m_writable;
    bool m_valid = false;
};

// The names the page gives its encoding that mean `charset`: its declaration in the head and
// its XML declaration. The bytes written must read the same under each of them.
QStringList ownNamesOf(const SerializedPage &page, const QString &charset)
{
    QStringList names;
    const PageCharset::Declaration declared = PageCharset::findDeclaration(page.html);
    if (declared.found()) {
        const QStringView label = QStringView(page.html).mid(
            declared.labelStart, declared.labelEnd - declared.labelStart);
        if (sameEncoding(label, charset))
            names << label.trimmed().toString();
    }
    const QString first = page.before.isEmpty() ? QString() : page.before.constFirst();
    const QStringView xml = PageCharset::xmlDeclarationLabel(first);
    if (!xml.isEmpty() && sameEncoding(xml, charset))
        names << xml.trimmed().toString();
    return names;
}

} // namespace

QString PageWriter::pageText(const SerializedPage &page, const QString &charset)
{
    QStringList before = page.before;
    if (before.isEmpty() && !page.doctype.isEmpty())
        before << page.doctype;
    qsizetype size = page.html.size() + charset.size() + 32;
    for (const QStringList *lines : {&std::as_const(before), &page.after}) {
        for (const QString &line : *lines)
            size += line.size() + 1;
    }
    QString text;
    text.reserve(size);
    for (const QString &line : before)
        text.append(line).append(QLatin1Char('\n'));
    appendWithCharsetDeclaration(&text, page.html, charset);
    // A line break of ours there would send the next comment into the body on the next
    // opening: the reader keeps comments after </html> only until the first white space.
    for (const QString &part : page.after)
        text.append(part);
    return text;
}

QByteArray PageWriter::encode(const QString &text, const QString &charset, QString *usedCharset)
{
    if (!writesAsUtf8(charset)) {
        ReadableEncoder encoder(charset, {});
        if (const std::optional<QByteArray> bytes = encoder.encode(text)) {
            if (usedCharset)
                *usedCharset = charset;
            return *bytes;
        }
    }
    if (usedCharset)
        *usedCharset = QStringLiteral("UTF-8");
    return text.toUtf8();
}

Status PageWriter::write(const QString &path, const QByteArray &bytes)
{
    // Renamed into place, a new file would quietly replace one the user marked read-only.
    if (FileFailure::isReadOnlyFile(path))
        return Status::failure(QStringLiteral("No se puede guardar el archivo «%1»: %2.")
                                   .arg(path, FileFailure::writeReason(path, EACCES)));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("No se puede crear el archivo «%1»: %2.")
                                   .arg(path, FileFailure::writeReason(path, errno)));
    // The flush matters: a small write only fills a buffer, and a failure to empty it at
    // commit would otherwise go unnoticed and rename a cut-off file into place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = FileFailure::writeReason(path, errno);
        file.cancelWriting();
        return Status::failure(
            QStringLiteral("No se pudo escribir el archivo «%1»: %2.").arg(path, reason));
    }
    errno = 0;
    if (!file.commit())
        return Status::failure(QStringLiteral("No se pudo guardar el archivo «%1»: %2.")
                                   .arg(path, FileFailure::writeReason(path, errno)));
    return {};
}

Status PageWriter::save(const SerializedPage &page, const QString &charset, const QString &path,
                        QString *usedCharset)
{
    // The declaration names the encoding the bytes are really in: what cannot be written in
    // the page's encoding, or would not read back, is written and declared as UTF-8.
    std::optional<QByteArray> bytes;
    QString used = charset;
    if (!writesAsUtf8(charset)) {
        ReadableEncoder encoder(charset, ownNamesOf(page, charset));
        if (encoder.isValid())
            bytes = encoder.encode(pageText(page, charset));
    }
    if (!bytes) {
        used = QStringLiteral("UTF-8");
        bytes = pageText(page, used).toUtf8();
    }
    const Status status = write(path, *bytes);
    if (status && usedCharset)
        *usedCharset = used;
    return status;
}

} // namespace zarvela
