/*
 * One forward pass over the markup turns each complete tag into an entry and links end tags to
 * start tags by index. The loop jumps from '<' to '<', skips comments, declarations and raw text,
 * and hands each tag first to the line counter and then to the pairing step. Both depend on tags
 * arriving in text order. The position lookup at the end is a binary search that relies on the
 * same order.
 */
#include "controls/htmlstructure.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace zarvela {

namespace {

constexpr std::array<std::u16string_view, 19> VoidElements = {
    u"area",  u"base",  u"basefont", u"bgsound", u"br",    u"col",    u"embed",
    u"frame", u"hr",    u"image",    u"img",     u"input", u"keygen", u"link",
    u"meta",  u"param", u"source",   u"track",   u"wbr"};

// Elements whose content is text up to their own end tag.
constexpr std::array<std::u16string_view, 8> RawTextElements = {
    u"script", u"style", u"textarea", u"title", u"xmp", u"iframe", u"noembed", u"noframes"};

// The two Unicode separators count as blanks because a text document breaks its lines with them;
// without them a tag name at the end of a line would run on into the next line.
bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\n' || u == u'\t' || u == u'\r' || u == u'\f' ||
           u == QChar::ParagraphSeparator || u == QChar::LineSeparator;
}

bool isAsciiAlpha(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// The comparison is exact and the tables are in lower case, so `name` must be lowered first, as
// readTag does. The view borrows the string's UTF-16 data without copying it.
template <size_t N>
bool isOneOf(const QString &name, const std::array<std::u16string_view, N> &names)
{
    const std::u16string_view view(reinterpret_cast<const char16_t *>(name.utf16()),
                                   size_t(name.size()));
    return std::find(names.cbegin(), names.cend(), view) != names.cend();
}

bool isVoid(const QString &name)
{
    return isOneOf(name, VoidElements);
}

class Reader
{
public:
    explicit Reader(QStringView text)
        : m_text(text)
    {
    }

    QList<HtmlStructure::Tag> read();

private:
    qsizetype skipMarkupDeclaration(qsizetype at) const;
    bool readTag(qsizetype at, HtmlStructure::Tag *tag, QString *name, bool *selfClosing) const;
    qsizetype endOfRawText(qsizetype from, const QString &name) const;
    void advanceLines(qsizetype to);
    void pair(HtmlStructure::Tag tag, const QString &name, bool selfClosing);

    QStringView m_text;
    qsizetype m_counted = 0; // m_line counts the breaks before this
    qsizetype m_line = 0;
    QList<HtmlStructure::Tag> m_tags;
    // Indexes stay valid while m_tags grows, where pointers to its elements might not.
    QHash<QString, QList<int>> m_open; // the open start tags of each name, innermost last
};

QList<HtmlStructure::Tag> Reader::read()
{
    const qsizetype size = m_text.size();
    qsizetype at = m_text.indexOf(u'<');
    while (at >= 0 && at + 1 < size) {
        const QChar next = m_text[at + 1];
        // A '<' that opens nothing, as in "a < b", is plain text: the search resumes one character
        // further on.
        qsizetype after = at + 1;
        if (next == u'!' || next == u'?') {
            after = skipMarkupDeclaration(at);
        } else if (isAsciiAlpha(next) ||
                   (next == u'/' && at + 2 < size && isAsciiAlpha(m_text[at + 2]))) {
            HtmlStructure::Tag tag;
            QString name;
            bool selfClosing = false;
            if (!readTag(at, &tag, &name, &selfClosing))
                break; // a tag the text ends in is no tag
            advanceLines(at);
            tag.line = m_line;
            pair(tag, name, selfClosing);
            after = tag.end;
            if (!tag.closing && isOneOf(name, RawTextElements))
                after = endOfRawText(after, name);
            else if (!tag.closing && name == u"plaintext")
                break;
        }
        // A negative `after` means that a declaration or raw text runs to the end, so no more tags
        // can follow.
        if (after < 0 || after >= size)
            break;
        at = m_text.indexOf(u'<', after);
    }
    // A member is not moved from implicitly, so the move is spelled out. It leaves the reader
    // spent, good for one read.
    return std::move(m_tags);
}

// From "<!" or "<?" to just after what it opens; -1 when it runs to the end.
qsizetype Reader::skipMarkupDeclaration(qsizetype at) const
{
    // "<!-->" and "<!--->" are complete comments, so both are tested before the search for "-->",
    // which would otherwise run on to a later comment's end.
    if (m_text.mid(at, 4) == u"<!--") {
        const qsizetype body = at + 4;
        if (m_text.mid(body, 1) == u">")
            return body + 1;
        if (m_text.mid(body, 2) == u"->")
            return body + 2;
        const qsizetype close = m_text.indexOf(u"-->", body);
        return close < 0 ? -1 : close + 3;
    }
    const qsizetype close = m_text.indexOf(u'>', at + 2);
    return close < 0 ? -1 : close + 1;
}

// Reads the tag whose '<' is at `at`; false when the text ends inside it.
bool Reader::readTag(qsizetype at, HtmlStructure::Tag *tag, QString *name, bool *selfClosing) const
{
    const qsizetype size = m_text.size();
    tag->begin = at;
    tag->closing = m_text[at + 1] == u'/';
    qsizetype i = at + (tag->closing ? 2 : 1);
    const qsizetype nameBegin = i;
    // Anything else belongs to the name, even '<': "<a<b>" is one tag named "a<b".
    while (i < size && !isSpace(m_text[i]) && m_text[i] != u'/' && m_text[i] != u'>')
        ++i;
    tag->nameEnd = i;
    *name = m_text.mid(nameBegin, i - nameBegin).toString().toLower();
    *selfClosing = false;
    while (i < size) {
        const QChar c = m_text[i];
        if (c == u'>') {
            tag->end = i + 1;
            return true;
        }
        if (isSpace(c)) {
            ++i;
            continue;
        }
        if (c == u'/') {
            ++i;
            *selfClosing = i < size && m_text[i] == u'>';
            continue;
        }
        // An attribute: its name, then perhaps "=" and a value.
        ++i; // a first "=" belongs to the name
        while (i < size && !isSpace(m_text[i]) && m_text[i] != u'/' && m_text[i] != u'>' &&
               m_text[i] != u'=')
            ++i;
        // Blanks may stand before the "=", so `j` looks ahead while `i` stays put. Without an "=",
        // the outer loop goes on from `i` and reads what follows as a new attribute.
        qsizetype j = i;
        while (j < size && isSpace(m_text[j]))
            ++j;
        if (j >= size || m_text[j] != u'=')
            continue;
        i = j + 1;
        while (i < size && isSpace(m_text[i]))
            ++i;
        // A quoted value is jumped over whole: in `<a b="x>y">` the '>' at 7 is passed and the tag
        // ends at 11.
        if (i < size && (m_text[i] == u'"' || m_text[i] == u'\'')) {
            const qsizetype close = m_text.indexOf(m_text[i], i + 1);
            if (close < 0)
                return false;
            i = close + 1;
        } else {
            // A '/' does not end an unquoted value, so `<a href=x/>` has the value "x/" and is not
            // self-closing.
            while (i < size && !isSpace(m_text[i]) && m_text[i] != u'>')
                ++i;
        }
    }
    return false;
}

// Where the end tag of raw text element `name` begins, -1 when there is none.
qsizetype Reader::endOfRawText(qsizetype from, const QString &name) const
{
    const qsizetype size = m_text.size();
    const qsizetype length = name.size();
    // The name must be followed by a blank, '/', '>' or the end of the text, so "</scripts>" does
    // not end a script. The result points at the '<', which lets read() take the end tag as an
    // ordinary tag.
    for (qsizetype at = m_text.indexOf(u"</", from); at >= 0; at = m_text.indexOf(u"</", at + 2)) {
        const qsizetype after = at + 2 + length;
        if (after <= size && m_text.mid(at + 2, length).compare(name, Qt::CaseInsensitive) == 0 &&
            (after == size || isSpace(m_text[after]) || m_text[after] == u'/' ||
             m_text[after] == u'>'))
            return at;
    }
    return -1;
}

// Counting resumes where the last call stopped, so the whole text is walked at most once. `to`
// must not decrease between calls.
void Reader::advanceLines(qsizetype to)
{
    for (; m_counted < to; ++m_counted) {
        const char16_t c = m_text[m_counted].unicode();
        if (c == QChar::ParagraphSeparator || c == u'\n')
            ++m_line;
    }
}

void Reader::pair(HtmlStructure::Tag tag, const QString &name, bool selfClosing)
{
    // The index the tag will have once appended; both partner links are set before that happens.
    const int index = int(m_tags.size());
    if (!isVoid(name) && !(selfClosing && !tag.closing)) {
        if (!tag.closing) {
            m_open[name].append(index);
        } else {
            // Each name has its own stack, so in "<b><i></b></i>" both pairs are found although
            // they overlap. In "<p><p></p>" the second start tag is paired and the first keeps -1.
            const auto open = m_open.find(name);
            if (open != m_open.end() && !open->isEmpty()) {
                tag.partner = open->takeLast();
                m_tags[tag.partner].partner = index;
            }
        }
    }
    m_tags.append(tag);
}

} // namespace

QList<HtmlStructure::Tag> HtmlStructure::read(QStringView text)
{
    return Reader(text).read();
}

int HtmlStructure::tagAt(const QList<Tag> &tags, qsizetype position)
{
    // Finds the first tag beginning after `position`, so the one before it is the only candidate.
    // For "<b><i>", position 3 gives the second tag, 6 still does, and 7 gives -1.
    const auto after = std::upper_bound(tags.cbegin(), tags.cend(), position,
                                        [](qsizetype p, const Tag &tag) { return p < tag.begin; });
    if (after == tags.cbegin())
        return -1;
    const auto tag = after - 1;
    return position <= tag->end ? int(tag - tags.cbegin()) : -1;
}

} // namespace zarvela
