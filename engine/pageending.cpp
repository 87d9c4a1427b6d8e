#include "engine/pageending.h"

#include "app/regularfile.h"

#include <QFile>
#include <optional>

namespace zarvela {

namespace {

// What the end of a file is searched in: an ending longer than this is left as the reader
// puts it.
constexpr qsizetype EndingWindow = 1024 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A run of white space as the reader gives it: CR LF and a lone CR are one line break.
QString readerSpace(QByteArrayView run)
{
    QString text;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (run[i] == '\r' && i + 1 < run.size() && run[i + 1] == '\n')
            continue;
        text.append(run[i] == '\r' ? QLatin1Char('\n') : QLatin1Char(run[i]));
    }
    return text;
}

// Where the text after the `</html` tag at `at` starts, or -1 when no such tag is there.
qsizetype afterHtmlTag(QByteArrayView text, qsizetype at)
{
    const qsizetype next = at + 6;
    if (next < text.size() && !isSpace(text[next]) && text[next] != '/' && text[next] != '>')
        return -1; // "</htmlfoo>" is another tag
    const qsizetype close = text.indexOf('>', next);
    return close < 0 ? -1 : close + 1;
}

// The parts of `text` from `start` on, or nothing when anything but comments and white space
// is there.
std::optional<QVariantList> commentsAndSpace(QByteArrayView text, qsizetype start)
{
    QVariantList parts;
    for (qsizetype i = start; i < text.size();) {
        if (isSpace(text[i])) {
            qsizetype end = i;
            while (end < text.size() && isSpace(text[end]))
                ++end;
            parts << readerSpace(text.sliced(i, end - i));
            i = end;
            continue;
        }
        if (!text.sliced(i).startsWith("<!--"))
            return std::nullopt;
        const qsizetype close = text.indexOf("-->", i + 4);
        if (close < 0)
            return std::nullopt;
        // "<!-->", "<!--->" and "--!>" end a comment where the reader sees it otherwise.
        const QByteArrayView inside = text.sliced(i + 4, close - i - 4);
        if (inside.startsWith('>') || inside.startsWith("->") || inside.contains("--!>"))
            return std::nullopt;
        parts << QVariant();
        i = close + 3;
    }
    return parts;
}

} // namespace

QVariantList PageEnding::partsAfterHtml(const QByteArray &fileText)
{
    // The last "</html" may stand inside a comment after the real one: the ending is after
    // the last tag that only comments and white space follow.
    const QByteArray lower = fileText.toLower();
    for (qsizetype at = lower.lastIndexOf("</html"); at >= 0;
         at = at > 0 ? lower.lastIndexOf("</html", at - 1) : -1) {
        const qsizetype start = afterHtmlTag(fileText, at);
        if (start < 0)
            continue;
        if (const std::optional<QVariantList> parts = commentsAndSpace(fileText, start))
            return *parts;
    }
    return {};
}

QVariantList PageEnding::partsAfterHtmlOfFile(const QString &path)
{
    // Read on the window's thread: only a regular file, never waited on.
    QFile file;
    if (!RegularFile::open(file, path))
        return {};
    const qint64 size = file.size();
    if (size > EndingWindow && !file.seek(size - EndingWindow))
        return {};
    return partsAfterHtml(file.read(EndingWindow));
}

} // namespace zarvela
