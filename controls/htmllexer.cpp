/*
 * Splits HTML source into syntax spans with a state machine modelled on a browser's tokenizer, one
 * block of text at a time. scan() unpacks the state the previous block ended in, reads the text
 * and returns the new state packed into an int, so tags, comments and script text can run over
 * many blocks. A branch that changes the state without advancing i has the same character read
 * again under the new state. Spans are collected through SpanList only if the caller wants them;
 * the returned state is the same either way.
 */
#include "controls/htmllexer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarvela {

namespace {

// The values are packed into five bits, so there is room for 32 modes. Data must stay first and
// CharacterReference last, because isReachable() uses them as the bounds of the valid range.
enum Mode : int {
    Data,
    TagOpen,    // after "<"
    EndTagOpen, // after "</"
    TagName,
    BeforeAttributeName,
    AttributeName,
    AfterAttributeName,
    BeforeAttributeValue,
    DoubleQuoted,
    SingleQuoted,
    Unquoted,
    SelfClosing, // after a "/" inside a tag
    MarkupOpen,  // after "<!"
    MarkupDash,  // after "<!-"
    Comment,
    Declaration, // up to the next ">"
    RawText,
    CharacterReference,
};

// Elements whose content is text up to their own end tag.
constexpr std::array<std::u16string_view, 8> RawTextElements = {
    u"script", u"style", u"textarea", u"title", u"xmp", u"iframe", u"noembed", u"noframes"};
// One bit for each element: 8 names give 255. The candidate mask has exactly 8 bits in aux, so a
// ninth name would need a new layout.
constexpr int AllCandidates = (1 << RawTextElements.size()) - 1;
// Bounds how far an "&" can run before it is taken as plain text, and keeps the count in aux
// small.
constexpr int MaxReferenceLength = 32;

// The state number: mode in bits 0-4, element in bits 5-8, aux from bit 9.
struct State
{
    int mode = Data;
    // 1 + the index in RawTextElements of the element a start tag opens (while in the tag) or
    // whose text is being read (in RawText); 0 for none.
    int element = 0;
    // TagName: the raw text elements the name may still be (bits 0-7) and the letters read
    // (bits 8-11). Comment: the dashes just read, 3 after "--!". RawText: how much of "</name"
    // has been read. CharacterReference: the characters read after "&".
    int aux = 0;

    static State unpack(int number)
    {
        // Negative numbers mean a fresh start; a text block whose user state was never set reports
        // -1.
        return number < 0 ? State() : State{number & 0x1F, (number >> 5) & 0xF, number >> 9};
    }
    // After "<s" the mode is TagName (3) and aux is 259: candidates script and style (3) plus one
    // letter read (1 << 8). That packs to 3 | 259 << 9 = 132611.
    int pack() const { return mode | element << 5 | aux << 9; }

    // Whether scan can reach this state; any other would read past RawTextElements or find
    // no case for its mode.
    bool isReachable() const;
};

bool State::isReachable() const
{
    if (element > int(RawTextElements.size()))
        return false;
    switch (mode) {
    case TagName:
        // Nothing above bit 11 may be set, and the longest names, "textarea" and "noframes", have
        // 8 letters.
        return (aux & ~0xFFF) == 0 && aux >> 8 <= 8;
    case Comment:
        return aux <= 3;
    case RawText:
        // The element must be set, as scan() indexes the table with element - 1. The 2 stands for
        // "</": for script, aux goes up to 8.
        return element > 0 && size_t(aux) <= RawTextElements[size_t(element - 1)].size() + 2;
    case CharacterReference:
        return aux <= MaxReferenceLength;
    default:
        return mode >= Data && mode <= CharacterReference && aux == 0;
    }
}

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == u'\f';
}

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiAlpha(c) || (c >= u'0' && c <= u'9');
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Narrows the candidates by one letter, ignoring case. "s" leaves script and style (259), and a
// following "t" leaves style alone with two letters read (514). Once no candidate fits the result
// is 0, and it stays 0 for the rest of the name.
int matchName(int aux, char16_t c)
{
    const int candidates = aux & 0xFF;
    const size_t read = size_t(aux >> 8);
    const char16_t lower = asciiLower(c);
    int left = 0;
    for (size_t k = 0; k < RawTextElements.size(); ++k) {
        if ((candidates & (1 << k)) && read < RawTextElements[k].size() &&
            RawTextElements[k][read] == lower)
            left |= 1 << k;
    }
    return left ? left | int(read + 1) << 8 : 0;
}

// Needs a name read to its full length: "scrip" still has a candidate but only 5 letters of 6, and
// "scripts" lost its candidate at the last letter, so both give 0.
int matchedElement(int aux)
{
    const int candidates = aux & 0xFF;
    const size_t read = size_t(aux >> 8);
    for (size_t k = 0; k < RawTextElements.size(); ++k) {
        if ((candidates & (1 << k)) && RawTextElements[k].size() == read)
            return int(k) + 1;
    }
    return 0;
}

// Collects spans, dropping them all when the caller passed no list. It cuts them at the end of the
// real text, since the line break scan() reads there has no place in the block. Adjoining spans of
// one class are merged: for "<b>", the "<b" and the ">" become one span of length 3.
class SpanList
{
public:
    SpanList(QList<HtmlLexer::Span> *spans, int size)
        : m_spans(spans)
        , m_size(size)
    {
    }

    void add(int from, int to, HtmlSyntax syntax)
    {
        to = std::min(to, m_size);
        if (!m_spans || to <= from)
            return;
        if (!m_spans->isEmpty()) {
            HtmlLexer::Span &last = m_spans->last();
            if (last.syntax == syntax && last.start + last.length == from) {
                last.length = to - last.start;
                return;
            }
        }
        m_spans->append({from, to - from, syntax});
    }

private:
    QList<HtmlLexer::Span> *m_spans;
    int m_size;
};

// After the ">" of a start tag.
void enterContent(State &s)
{
    // The element is kept, because RawText needs it to know which end tag to wait for. End tags
    // carry element 0 and so lead back to Data.
    s.mode = s.element ? RawText : Data;
    s.aux = 0;
}

} // namespace

bool HtmlLexer::isState(int state)
{
    // Stricter than scan(), which takes a negative number as the initial state.
    return state >= 0 && State::unpack(state).isReachable();
}

int HtmlLexer::scan(QStringView text, int state, bool lineBreakAfter, QList<Span> *spans)
{
    const int size = int(text.size());
    // A line break is read as one more character, white space, after the text.
    const int end = lineBreakAfter ? size + 1 : size;
    SpanList out(spans, size);
    State s = State::unpack(state);
    Q_ASSERT_X(s.isReachable(), "HtmlLexer::scan", "a state scan never returns");
    // Where the assertion is compiled out, an impossible state starts over as plain text instead
    // of indexing outside the element table.
    if (!s.isReachable())
        s = State();
    int token = 0; // where the token being read began; 0 for one begun before this text
    int i = 0;
    while (i < end) {
        // At i == size the character is the line break, which is not in text; any direct use of
        // text[i] has to check against size first.
        const char16_t c = i < size ? text[i].unicode() : u'\n';
        switch (s.mode) {
        case Data: {
            // Skips plain text in one go. If neither "<" nor "&" follows, the line break is
            // skipped with it, since it means nothing here.
            int next = i;
            while (next < size && text[next] != u'<' && text[next] != u'&')
                ++next;
            if (next >= size) {
                i = end;
                break;
            }
            token = next;
            i = next + 1;
            s.mode = text[next] == u'<' ? TagOpen : CharacterReference;
            s.aux = 0;
            break;
        }
        case TagOpen:
            if (isAsciiAlpha(c)) {
                // The letter is not consumed, so that TagName passes it to matchName() as the
                // first of the name.
                s.mode = TagName;
                s.aux = AllCandidates;
                s.element = 0;
            } else if (c == u'/') {
                s.mode = EndTagOpen;
                ++i;
            } else if (c == u'!') {
                s.mode = MarkupOpen;
                ++i;
            } else if (c == u'?') {
                s.mode = Declaration;
                ++i;
            } else {
                s.mode = Data; // a "<" that opens nothing is text
            }
            break;
        case EndTagOpen:
            if (isAsciiAlpha(c)) {
                s.mode = TagName;
                // No candidates: an end tag's name can never match an element, so "</script>" met
                // in ordinary text does not start raw text.
                s.aux = 0;
                s.element = 0;
            } else if (c == u'>') {
                out.add(token, i + 1, HtmlSyntax::Tag);
                s.mode = Data;
                ++i;
            } else {
                s.mode = Declaration; // a bogus comment, up to the next ">"
            }
            break;
        case TagName:
            if (isSpace(c) || c == u'/' || c == u'>') {
                // The span stops before the delimiter, which BeforeAttributeName then handles. The
                // element has to be worked out before aux is cleared, as aux holds the match.
                out.add(token, i, HtmlSyntax::Tag);
                s.element = matchedElement(s.aux);
                s.aux = 0;
                s.mode = BeforeAttributeName;
            } else {
                s.aux = matchName(s.aux, c);
                ++i;
            }
            break;
        case BeforeAttributeName:
            if (isSpace(c)) {
                ++i;
            } else if (c == u'/') {
                s.mode = SelfClosing;
                // The slash is remembered as the token but coloured only if ">" comes next.
                token = i++;
            } else if (c == u'>') {
                out.add(i, i + 1, HtmlSyntax::Tag);
                enterContent(s);
                ++i;
            } else {
                // Whatever else comes, even a quote or "=", begins a name. Consuming it here keeps
                // AttributeName from seeing a leading "=" as the end of an empty name.
                s.mode = AttributeName;
                token = i++;
            }
            break;
        case AttributeName:
            if (isSpace(c) || c == u'/' || c == u'>') {
                out.add(token, i, HtmlSyntax::AttributeName);
                s.mode = AfterAttributeName;
            } else if (c == u'=') {
                out.add(token, i, HtmlSyntax::AttributeName);
                s.mode = BeforeAttributeValue;
                ++i;
            } else {
                ++i;
            }
            break;
        // Decides whether the name just read gets a value: in "a = b" the "=" after the space
        // still belongs to "a", while in "a b" a second name begins.
        case AfterAttributeName:
            if (isSpace(c)) {
                ++i;
            } else if (c == u'=') {
                s.mode = BeforeAttributeValue;
                ++i;
            } else if (c == u'/' || c == u'>') {
                s.mode = BeforeAttributeName;
            } else {
                s.mode = AttributeName;
                token = i++;
            }
            break;
        case BeforeAttributeValue:
            if (isSpace(c)) {
                ++i;
            } else if (c == u'"' || c == u'\'') {
                s.mode = c == u'"' ? DoubleQuoted : SingleQuoted;
                token = i++;
            } else if (c == u'>') {
                // In "<a href=>" the value is missing, and the ">" is left to close the tag.
                s.mode = BeforeAttributeName;
            } else {
                s.mode = Unquoted;
                token = i++;
            }
            break;
        case DoubleQuoted:
        case SingleQuoted: {
            // Only the matching quote ends the value; ">" and line breaks are part of it. Without
            // a closing quote the whole rest is value, and the next block continues in the same
            // mode.
            const qsizetype close = text.indexOf(s.mode == DoubleQuoted ? u'"' : u'\'', i);
            if (close < 0) {
                i = end;
            } else {
                out.add(token, int(close) + 1, HtmlSyntax::AttributeValue);
                s.mode = BeforeAttributeName;
                i = int(close) + 1;
            }
            break;
        }
        case Unquoted:
            // A "/" does not end an unquoted value, so href=/a/b stays one value.
            if (isSpace(c) || c == u'>') {
                out.add(token, i, HtmlSyntax::AttributeValue);
                s.mode = BeforeAttributeName;
            } else {
                ++i;
            }
            break;
        case SelfClosing:
            if (c == u'>') {
                out.add(token, i + 1, HtmlSyntax::Tag);
                enterContent(s); // as in a browser, "/>" does not close a script or a style
                ++i;
            } else {
                // A slash not followed by ">" merely separates attributes and gets no colour.
                s.mode = BeforeAttributeName;
            }
            break;
        case MarkupOpen:
            if (c == u'-') {
                s.mode = MarkupDash;
                ++i;
            } else {
                // The character is read again there, so "<!>" ends at once.
                s.mode = Declaration;
            }
            break;
        case MarkupDash:
            if (c == u'-') {
                s.mode = Comment;
                s.aux = 2; // so that "<!-->" and "<!--->" end at once, as in a browser
                ++i;
            } else {
                s.mode = Declaration;
            }
            break;
        case Comment:
            for (; i < end; ++i) {
                // Read afresh on each turn, because c above holds only the character the loop
                // began with.
                const char16_t d = i < size ? text[i].unicode() : u'\n';
                if (d == u'>' && s.aux >= 2) {
                    out.add(token, i + 1, HtmlSyntax::Comment);
                    s.mode = Data;
                    s.aux = 0;
                    ++i;
                    break;
                }
                // Follows the possible end of the comment. In "a--!>" aux goes 0, 1, 2, 3 and the
                // ">" closes; in "a->" it is only 1, so the comment goes on. Further dashes keep
                // it at 2, which lets "--->" close as well, and a dash after "--!" starts counting
                // again at 1.
                if (d == u'-')
                    s.aux = s.aux == 3 ? 1 : std::min(s.aux + 1, 2);
                else
                    s.aux = d == u'!' && s.aux == 2 ? 3 : 0;
            }
            break;
        case Declaration: {
            // The first ">" ends it, even one inside quotes.
            const qsizetype close = text.indexOf(u'>', i);
            if (close < 0) {
                i = end;
            } else {
                out.add(token, int(close) + 1, HtmlSyntax::Doctype);
                s.mode = Data;
                i = int(close) + 1;
            }
            break;
        }
        case RawText: {
            const std::u16string_view name = RawTextElements[size_t(s.element - 1)];
            // 0 while looking for "<", 1 after it, 2 after "</", then one more for each letter of
            // the name that matched.
            const size_t read = size_t(s.aux);
            if (read == 0) {
                const qsizetype open = text.indexOf(u'<', i);
                if (open < 0) {
                    i = end;
                } else {
                    token = int(open);
                    s.aux = 1;
                    i = int(open) + 1;
                }
            } else if (read == 1) {
                if (c == u'/') {
                    s.aux = 2;
                    ++i;
                } else {
                    // The character is not consumed when a match fails, so in "<</script>" the
                    // second "<" is found by the next search.
                    s.aux = 0;
                }
            } else if (read - 2 < name.size()) {
                if (asciiLower(c) == name[read - 2]) {
                    ++s.aux;
                    ++i;
                } else {
                    s.aux = 0;
                }
            } else if (isSpace(c) || c == u'/' || c == u'>') {
                // The full name counts only with a delimiter behind it: "</scripts>" remains
                // script text. The element must be cleared here, or the ">" of this end tag would
                // lead enterContent() back into raw text.
                out.add(token, i, HtmlSyntax::Tag);
                s.mode = BeforeAttributeName;
                s.element = 0;
                s.aux = 0;
            } else {
                s.aux = 0;
            }
            break;
        }
        case CharacterReference:
            // "#" is accepted only straight after "&", as in "&#39;". For "&amp;" aux reaches 3
            // and the ";" then colours five characters; without the ";" the run stays text.
            if (isAsciiAlnum(c) || (c == u'#' && s.aux == 0)) {
                if (++s.aux > MaxReferenceLength)
                    s.mode = Data;
                ++i;
            } else if (c == u';' && s.aux > 0) {
                out.add(token, i + 1, HtmlSyntax::Entity);
                s.mode = Data;
                ++i;
            } else {
                s.mode = Data;
            }
            // Data is only valid with aux 0; a leftover count would make isReachable() refuse the
            // packed state in the next block.
            if (s.mode == Data)
                s.aux = 0;
            break;
        }
    }

    // A token the next piece or line goes on with.
    switch (s.mode) {
    case TagOpen:
    case EndTagOpen:
    case TagName:
        out.add(token, size, HtmlSyntax::Tag);
        break;
    case AttributeName:
        out.add(token, size, HtmlSyntax::AttributeName);
        break;
    case DoubleQuoted:
    case SingleQuoted:
    case Unquoted:
        out.add(token, size, HtmlSyntax::AttributeValue);
        break;
    case Comment:
        out.add(token, size, HtmlSyntax::Comment);
        break;
    case MarkupOpen:
    case MarkupDash:
    case Declaration:
        out.add(token, size, HtmlSyntax::Doctype);
        break;
    // A reference or a raw text end tag cut off here gets no span, as it is not yet certain to be
    // one. Modes between tokens have nothing open to colour.
    default:
        break;
    }
    return s.pack();
}

} // namespace zarvela
