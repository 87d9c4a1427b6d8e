/*
 * Colours HTML blocks on request by running the lexer over one block and storing the resulting
 * spans as layout formats. The lexer needs the state the block above ended in, so highlight()
 * first gets it from stateBefore(), which reads forward over blocks whose end state is not known
 * yet. Block user states are current up to m_knownThrough, and each coloured block also remembers
 * the start state its colours were made from. An edit reaches forget(), which lowers that mark and
 * flags the touched blocks; blocks further down are recoloured only if their start state turns out
 * different.
 */
#include "controls/htmlhighlighter.h"

#include "controls/sourcelines.h"

#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace zarvela {

namespace {

// Lets syntaxAt() read the class back from a stored format. A format without it yields 0, which is
// HtmlSyntax::Text.
constexpr int SyntaxProperty = QTextFormat::UserProperty + 0x2A1;

// What a block was coloured from; gone stale when an edit touched the block.
class Colouring : public QTextBlockUserData
{
public:
    int startState = -1;
    bool current = false;
};

Colouring *colouringOf(const QTextBlock &block)
{
    // The cast is unchecked, so nothing but Colouring may be set as user data on this document's
    // blocks.
    return static_cast<Colouring *>(block.userData());
}

bool lineBreakAfter(const QTextBlock &block)
{
    // One source line may span several blocks: a following piece continues the line, and the last
    // block has no break after it.
    const QTextBlock next = block.next();
    return next.isValid() && !SourceLines::isPiece(next);
}

QColor colorOf(HtmlSyntax syntax)
{
    switch (syntax) {
    case HtmlSyntax::Text:
        break;
    case HtmlSyntax::Tag:
        return QColor(0x1F, 0x3F, 0x9F);
    case HtmlSyntax::AttributeName:
        return QColor(0x9C, 0x3D, 0x00);
    case HtmlSyntax::AttributeValue:
        return QColor(0x1B, 0x7A, 0x2C);
    case HtmlSyntax::Comment:
        return QColor(0x80, 0x80, 0x80);
    case HtmlSyntax::Doctype:
        return QColor(0x7B, 0x2F, 0x9E);
    case HtmlSyntax::Entity:
        return QColor(0xA0, 0x1A, 0x6A);
    }
    return {};
}

} // namespace

HtmlHighlighter::HtmlHighlighter(QTextDocument *document)
    : QObject(document)
    , m_document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &HtmlHighlighter::forget);
}

QTextCharFormat HtmlHighlighter::format(HtmlSyntax syntax)
{
    QTextCharFormat format;
    if (syntax == HtmlSyntax::Text)
        return format;
    // Colour only: the font stays as it is, so colouring never changes where the lines break.
    format.setForeground(colorOf(syntax));
    format.setProperty(SyntaxProperty, int(syntax));
    return format;
}

HtmlSyntax HtmlHighlighter::syntaxAt(const QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return HtmlSyntax::Text;
    const int offset = position - block.position();
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : ranges) {
        if (offset >= range.start && offset < range.start + range.length)
            return HtmlSyntax(range.format.intProperty(SyntaxProperty));
    }
    return HtmlSyntax::Text;
}

bool HtmlHighlighter::highlight(const QTextBlock &block)
{
    if (!block.isValid())
        return false;
    const int start = stateBefore(block);
    const int number = block.blockNumber();
    // QTextBlock is a handle, so writing through this copy changes the document's own block.
    QTextBlock written = block;
    Colouring *colouring = colouringOf(block);
    if (colouring && colouring->current && colouring->startState == start) {
        // Coloured right already; only the end state may be unknown, after an edit above.
        if (number > m_knownThrough) {
            written.setUserState(HtmlLexer::scan(block.text(), start, lineBreakAfter(block)));
            m_knownThrough = number;
        }
        return false;
    }

    QList<HtmlLexer::Span> spans;
    const int end = HtmlLexer::scan(block.text(), start, lineBreakAfter(block), &spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(spans.size());
    for (const HtmlLexer::Span &span : std::as_const(spans))
        ranges.append({span.start, span.length, format(span.syntax)});
    block.layout()->setFormats(ranges);
    m_document->markContentsDirty(block.position(), block.length());

    if (!colouring) {
        colouring = new Colouring;
        // The block takes ownership and deletes the data when it goes.
        written.setUserData(colouring);
    }
    colouring->startState = start;
    colouring->current = true;
    written.setUserState(end);
    // A block already read past may be coloured late: with 40 known, colouring block 12 must leave
    // 40.
    m_knownThrough = std::max(m_knownThrough, number);
    return true;
}

int HtmlHighlighter::stateBefore(const QTextBlock &block)
{
    const int number = block.blockNumber();
    if (number == 0)
        return HtmlLexer::InitialState;
    // With 4 known and block 10 asked for, this scans blocks 5 to 9, starting from the end state
    // of 4, and leaves 9 known.
    if (m_knownThrough < number - 1) {
        QTextBlock b = m_knownThrough < 0 ? m_document->begin()
                                          : m_document->findBlockByNumber(m_knownThrough + 1);
        int state = m_knownThrough < 0 ? HtmlLexer::InitialState : b.previous().userState();
        for (int n = m_knownThrough + 1; n < number && b.isValid(); ++n, b = b.next()) {
            state = HtmlLexer::scan(b.text(), state, lineBreakAfter(b));
            b.setUserState(state);
        }
        m_knownThrough = number - 1;
    }
    return block.previous().userState();
}

void HtmlHighlighter::forget(int from, int removed, int added)
{
    Q_UNUSED(removed)
    // A change to the break before a block begins at the break, which is in the block before:
    // that block, which reads the break, is among the ones forgotten.
    QTextBlock block = m_document->findBlock(from);
    if (!block.isValid())
        return;
    // An edit in block 7 with 20 known leaves 6, so shifted block numbers below the edit are not
    // relied on.
    m_knownThrough = std::min(m_knownThrough, block.blockNumber() - 1);
    const int end = from + added;
    // The end is inclusive, so a block starting right after an inserted break is forgotten too.
    for (; block.isValid() && block.position() <= end; block = block.next()) {
        if (Colouring *colouring = colouringOf(block))
            colouring->current = false;
    }
}

} // namespace zarvela
