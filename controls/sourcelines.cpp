#include "controls/sourcelines.h"

#include <array>

namespace zarvela {

namespace SourceLines {

namespace {

constexpr int LineEndProperty = QTextFormat::UserProperty + 0x2A0;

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
    const qsizetype tag = line.lastIndexOf(u'<', limit);
    if (tag > from + PieceLength / 2)
        return tag;
    qsizetype end = limit;
    while (end > from + 1 && (line[end].isLowSurrogate() || line[end].isMark()))
        --end;
    return end;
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
