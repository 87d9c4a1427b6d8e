#include "controls/sourcelines.h"

#include <array>

namespace zarvela {

namespace SourceLines {

namespace {

constexpr int LineEndProperty = QTextFormat::UserProperty + 0x2A0;

// Whether a cut before `at` would part the halves of a surrogate pair.
bool splitsPair(QStringView line, qsizetype at)
{
    return line[at].isLowSurrogate() && line[at - 1].isHighSurrogate();
}

// Whether the character at `at`, a whole code point, is a combining mark.
bool isMarkAt(QStringView line, qsizetype at)
{
    const QChar c = line[at];
    if (c.isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate())
        return QChar::isMark(QChar::surrogateToUcs4(c, line[at + 1]));
    return c.isMark();
}

} // namespace

QList<Line> split(QStringView text)
{
    QList<Line> lines;
    const qsizetype size = text.size();
    qsizetype begin = 0;
    for (qsizetype i = 0; i < size; ++i) {
        LineEnd end;
        switch (text[i].unicode()) {
        case u'\n':
            end = LineEnd::Lf;
            break;
        case u'\r':
            end = i + 1 < size && text[i + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
            break;
        case 0x2029:
            end = LineEnd::ParagraphSeparator;
            break;
        case 0xFDD0:
            end = LineEnd::BeginningOfFrame;
            break;
        case 0xFDD1:
            end = LineEnd::EndOfFrame;
            break;
        default:
            continue;
        }
        lines.append({begin, i - begin, end});
        if (end == LineEnd::CrLf)
            ++i;
        begin = i + 1;
    }
    lines.append({begin, size - begin, LineEnd::None});
    return lines;
}

QStringView text(LineEnd end)
{
    switch (end) {
    case LineEnd::None:
        return {};
    case LineEnd::Lf:
        return u"\n";
    case LineEnd::CrLf:
        return u"\r\n";
    case LineEnd::Cr:
        return u"\r";
    case LineEnd::ParagraphSeparator:
        return u"\u2029";
    case LineEnd::BeginningOfFrame:
        return u"\uFDD0";
    case LineEnd::EndOfFrame:
        return u"\uFDD1";
    }
    return {};
}

LineEnd mostCommonEnd(const QList<Line> &lines)
{
    std::array<qsizetype, 7> counts{};
    for (const Line &line : lines)
        ++counts[size_t(line.end)];
    LineEnd best = LineEnd::Lf;
    for (size_t i = size_t(LineEnd::Lf); i < counts.size(); ++i) {
        if (counts[i] > counts[size_t(best)])
            best = LineEnd(i);
    }
    return best;
}

qsizetype pieceEnd(QStringView line, qsizetype from)
{
    if (line.size() - from <= PieceLength)
        return line.size();
    const qsizetype limit = from + PieceLength;
    const qsizetype half = from + PieceLength / 2;
    // Only the second half is searched, here and below, so that a piece costs no more than
    // its own length whatever the line holds.
    const qsizetype tag = line.mid(half + 1, limit - half).lastIndexOf(u'<');
    if (tag >= 0)
        return half + 1 + tag;
    for (qsizetype end = limit; end > half; --end) {
        if (!splitsPair(line, end) && !isMarkAt(line, end))
            return end;
    }
    // A run of marks longer than half a piece: cut between two of them.
    return splitsPair(line, limit) ? limit - 1 : limit;
}

QTextBlockFormat blockFormat(LineEnd before)
{
    QTextBlockFormat format;
    format.setProperty(LineEndProperty, int(before));
    return format;
}

LineEnd endBefore(const QTextBlock &block, LineEnd usual)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(LineEndProperty) ? LineEnd(format.intProperty(LineEndProperty))
                                               : usual;
}

bool isPiece(const QTextBlock &block)
{
    return block.blockNumber() > 0 && endBefore(block, LineEnd::Lf) == LineEnd::None;
}

} // namespace SourceLines

} // namespace zarvela
