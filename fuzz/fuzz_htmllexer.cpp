// The source view's markup lexer: its spans, its states, and the same colours whether the
// markup is read in one call, line by line or in pieces.

#include "controls/htmllexer.h"
#include "controls/sourcelines.h"
#include "fuzz/fuzzinput.h"

using namespace zarvela;

namespace {

using Classes = QList<HtmlSyntax>;

void checkSpans(const QList<HtmlLexer::Span> &spans, qsizetype size)
{
    int at = 0;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const HtmlLexer::Span &span = spans[i];
        FUZZ_CHECK(span.start >= at && span.length > 0 && span.start + span.length <= size);
        FUZZ_CHECK(span.syntax != HtmlSyntax::Text && span.syntax <= HtmlSyntax::Entity);
        if (i > 0 && span.start == at)
            FUZZ_CHECK(spans[i - 1].syntax != span.syntax); // adjacent ones are merged
        at = span.start + span.length;
    }
}

// Reads `text` from `state`, checks what scan gives and appends a class per character.
int scanInto(QStringView text, int state, bool lineBreak, Classes &classes)
{
    QList<HtmlLexer::Span> spans;
    const int next = HtmlLexer::scan(text, state, lineBreak, &spans);
    FUZZ_CHECK(HtmlLexer::isState(next));
    FUZZ_CHECK(HtmlLexer::scan(text, state, lineBreak) == next);
    checkSpans(spans, text.size());
    const qsizetype base = classes.size();
    classes.resize(base + text.size(), HtmlSyntax::Text);
    for (const HtmlLexer::Span &span : std::as_const(spans)) {
        for (int k = span.start; k < span.start + span.length; ++k)
            classes[base + k] = span.syntax;
    }
    return next;
}

bool isAsciiAlnum(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A token whose class the characters after it decide: the only text a piece may colour
// otherwise than one call does, and only just before the piece ends.
bool isOpenToken(QStringView token)
{
    if (token == u"<" || token == u"</" || token == u"<!" || token == u"<!-" || token == u"/")
        return true;
    if (token.startsWith(u'&') && token.size() <= 33) {
        for (qsizetype k = 1; k < token.size(); ++k) {
            if (!isAsciiAlnum(token[k]) && !(k == 1 && token[k] == u'#'))
                return false;
        }
        return true;
    }
    if (token.startsWith(u"</") && token.size() <= 10) {
        for (qsizetype k = 2; k < token.size(); ++k) {
            if (!isAsciiAlnum(token[k]))
                return false;
        }
        return true;
    }
    return false;
}

void checkPieces(QStringView text, const Classes &whole, int wholeState, qsizetype step)
{
    Classes pieces;
    QList<qsizetype> borders;
    int state = HtmlLexer::InitialState;
    for (qsizetype from = 0; from < text.size(); from += step) {
        state = scanInto(text.mid(from, step), state, false, pieces);
        borders.append(std::min(from + step, text.size()));
    }
    FUZZ_CHECK(state == wholeState);
    // An open token may go on over several pieces, so it is looked for back from each border:
    // the longest one that ends there and is coloured otherwise all through.
    QList<bool> open(text.size(), false);
    for (qsizetype border : std::as_const(borders)) {
        qsizetype start = border;
        for (qsizetype k = border; k > 0 && border - k < 33 && pieces[k - 1] != whole[k - 1]; --k) {
            if (isOpenToken(text.mid(k - 1, border - k + 1)))
                start = k - 1;
        }
        for (qsizetype k = start; k < border; ++k)
            open[k] = true;
    }
    for (qsizetype k = 0; k < text.size(); ++k)
        FUZZ_CHECK(open[k] || pieces[k] == whole[k]);
}

void checkLines(const QString &text)
{
    const QList<SourceLines::Line> lines = SourceLines::split(text);
    QString joined;
    Classes byLine;
    int state = HtmlLexer::InitialState;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = QStringView(text).mid(lines[i].begin, lines[i].length);
        const bool last = i == lines.size() - 1;
        state = scanInto(line, state, !last, byLine);
        joined += line;
        if (!last) {
            joined += u'\n';
            byLine.append(HtmlSyntax::Text);
        }
    }
    Classes whole;
    FUZZ_CHECK(scanInto(joined, HtmlLexer::InitialState, false, whole) == state);
    for (qsizetype k = 0; k < joined.size(); ++k)
        FUZZ_CHECK(joined[k] == u'\n' || byLine[k] == whole[k]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    Classes whole;
    const int state = scanInto(text, HtmlLexer::InitialState, false, whole);
    scanInto(text, HtmlLexer::InitialState, true, whole);
    for (qsizetype step : {1, 2, 3, 7, 64})
        checkPieces(text, Classes(whole.cbegin(), whole.cbegin() + text.size()), state, step);
    checkLines(text);
    return 0;
}
