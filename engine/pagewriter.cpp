#include "engine/pagewriter.h"

#include "engine/filefailure.h"

#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>

namespace zarvela {

namespace {

// The encoding name of the page's first charset declaration, as a match. A declaration
// belongs to the head: the body, nearly all of a large page, is not searched.
QRegularExpressionMatch charsetDeclaration(const QString &html)
{
    static const QRegularExpression declaration(
        QStringLiteral("<meta\\b[^>]*\\bcharset\\s*=\\s*[\"']?([^\"'\\s;>/]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const qsizetype body = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    return declaration.match(body < 0 ? QStringView(html) : QStringView(html).left(body));
}

// The encoding a label stands for, as browsers read it: several labels name one encoding
// (a page declared "ISO-8859-1" or "us-ascii" is read as windows-1252).
QString encodingOfLabel(const QString &label)
{
    static const QHash<QString, QString> aliases = [] {
        QHash<QString, QString> table;
        const auto group = [&table](const char *encoding,
                                    std::initializer_list<const char *> labels) {
            for (const char *name : labels)
                table.insert(QString::fromLatin1(name), QString::fromLatin1(encoding));
        };
        group("windows-1252",
              {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
               "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1",
               "latin1", "us-ascii", "windows-1252", "x-cp1252"});
        group("utf-8", {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
                        "x-unicode20utf8"});
        group("iso-8859-15",
              {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"});
        group("shift_jis", {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis",
                            "windows-31j", "x-sjis"});
        group("windows-1251", {"cp1251", "windows-1251", "x-cp1251"});
        return table;
    }();
    const QString name = label.trimmed().toLower();
    return aliases.value(name, name);
}

// Appends the page's markup to `out` with its charset declaration put right, in one copy: a
// large page is not copied once per change.
void appendWithCharsetDeclaration(QString *out, const QString &html, const QString &charset)
{
    const QStringView markup(html);
    const QRegularExpressionMatch declared = charsetDeclaration(html);
    if (declared.hasMatch()) {
        // The declaration must name the encoding the bytes are really in; the page's own
        // words for it are kept.
        if (encodingOfLabel(declared.captured(1)) == encodingOfLabel(charset)) {
            out->append(markup);
            return;
        }
        out->append(markup.left(declared.capturedStart(1)));
        out->append(charset);
        out->append(markup.mid(declared.capturedEnd(1)));
        return;
    }
    static const QRegularExpression headTag(QStringLiteral("<head\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = headTag.match(html);
    const QString meta = QStringLiteral("<meta charset=\"%1\">").arg(charset);
    const qsizetype at = head.hasMatch() ? head.capturedEnd() : 0;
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

// Encodes character by character where the encoder cannot hold the whole text, so that every
// character survives, as itself or as a reference.
QByteArray encodeWithReferences(const QString &text, const QString &charset)
{
    QStringEncoder encoder(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(charset.toLatin1().constData());
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, length);
        QByteArray bytes = encoder.encode(unit);
        if (bytes.isEmpty() || QString(decoder.decode(bytes)) != unit)
            bytes = QStringLiteral("&#%1;").arg(unit.toUcs4().value(0)).toLatin1();
        out += bytes;
        i += length;
    }
    return out;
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
        QStringEncoder probe(charset.toLatin1().constData());
        if (probe.isValid()) {
            QByteArray whole = probe.encode(text);
            if (!probe.hasError()) {
                QStringDecoder back(charset.toLatin1().constData());
                if (QString(back.decode(whole)) == text) {
                    if (usedCharset)
                        *usedCharset = charset;
                    return whole;
                }
            }
            if (usedCharset)
                *usedCharset = charset;
            return encodeWithReferences(text, charset);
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
    // The declaration names the encoding the bytes are really in, so settle that first.
    QString used;
    encode(QString(), charset, &used);
    const Status status = write(path, encode(pageText(page, used), used, &used));
    if (status && usedCharset)
        *usedCharset = used;
    return status;
}

} // namespace zarvela
