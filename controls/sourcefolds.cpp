/*
 * Finds which lines of the markup can fold, hides and shows the text blocks under them, and draws
 * the mark that stands for hidden lines. Each fold is a pair of cursors, so its ends move along
 * with edits, and line numbers are worked out from them on demand rather than stored. Folding and
 * showing both change block visibility, mark that range dirty for a new layout and then emit
 * changed().
 */
#include "controls/sourcefolds.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace zarvela {

namespace {

const QColor FoldedBackColor(0xEE, 0xEE, 0xEE);
const QString FoldedText = QStringLiteral("\u2026");

} // namespace

const QColor SourceFolds::MarkColor(0x80, 0x80, 0x80);

SourceFolds::SourceFolds(QTextDocument *document, LineOf lineOf, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_lineOf(std::move(lineOf))
{
}

QHash<int, int> SourceFolds::foldableLines(const QList<HtmlStructure::Tag> &tags)
{
    QHash<int, int> foldable;
    for (int i = 0; i < tags.size(); ++i) {
        const HtmlStructure::Tag &tag = tags[i];
        if (tag.closing || tag.partner < 0 || tags[tag.partner].line == tag.line)
            continue;
        const auto known = foldable.constFind(int(tag.line));
        if (known == foldable.cend() || tags[tag.partner].line > tags[tags[*known].partner].line)
            foldable.insert(int(tag.line), i);
    }
    return foldable;
}

QRectF SourceFolds::markRect(const QRect &caret, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal gap = metrics.horizontalAdvance(u' ');
    return QRectF(caret.left() + gap, caret.top() + 1, metrics.horizontalAdvance(FoldedText) + gap,
                  caret.height() - 2);
}

void SourceFolds::paintMark(QPainter &painter, const QRectF &mark)
{
    painter.setPen(MarkColor);
    painter.setBrush(FoldedBackColor);
    painter.drawRoundedRect(mark.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.drawText(mark, Qt::AlignCenter, FoldedText);
}

int SourceFolds::headerLine(const Fold &fold) const
{
    // Asked afresh each time, since edits above the fold change its line number.
    return m_lineOf(fold.header.block());
}

bool SourceFolds::isFolded(int line) const
{
    return std::any_of(m_folds.cbegin(), m_folds.cend(),
                       [this, line](const Fold &fold) { return headerLine(fold) == line; });
}

QList<int> SourceFolds::foldedLines() const
{
    QList<int> lines;
    for (const Fold &fold : m_folds)
        lines << headerLine(fold);
    return lines;
}

bool SourceFolds::fold(const QTextBlock &header, const QTextBlock &first, const QTextBlock &last)
{
    // A hidden first block also refuses a second fold from the same header.
    if (!header.isValid() || !header.isVisible() || !first.isValid() || !first.isVisible() ||
        !last.isValid() || last.blockNumber() < first.blockNumber())
        return false;
    const int from = header.position();
    // A block's length counts its separator, so a last block at 40 with length 6 gives 45, the
    // position after its final character.
    const int to = last.position() + last.length() - 1;
    // Folds lying wholly inside the new range are dropped, because showing the outer one later
    // makes every block in it visible.
    m_folds.removeIf([from, to](const Fold &fold) {
        return fold.header.position() >= from && fold.last.position() <= to;
    });
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.setVisible(false);
        if (block == last)
            break;
    }
    // Changing visibility does not lay the blocks out again by itself.
    m_document->markContentsDirty(first.position(), to - first.position() + 1);
    Fold fold{QTextCursor(m_document), QTextCursor(m_document)};
    fold.header.setPosition(from);
    fold.last.setPosition(to);
    m_folds.append(fold);
    Q_EMIT changed();
    return true;
}

void SourceFolds::unfold(int line)
{
    // Going backwards keeps the remaining indexes right after takeAt().
    for (qsizetype i = m_folds.size() - 1; i >= 0; --i) {
        if (headerLine(m_folds[i]) == line)
            show(m_folds.takeAt(i));
    }
}

void SourceFolds::unfoldAll()
{
    // The list is emptied first, so listeners to changed() already see no folds.
    const QList<Fold> folds = std::exchange(m_folds, {});
    for (const Fold &fold : folds)
        show(fold);
}

void SourceFolds::unfoldAround(int from, int to)
{
    for (qsizetype i = m_folds.size() - 1; i >= 0; --i) {
        const Fold &fold = m_folds[i];
        // Both ends count, so a change that only touches the fold's edge opens it.
        if (fold.header.position() <= to && fold.last.position() >= from)
            show(m_folds.takeAt(i));
    }
}

void SourceFolds::reveal(int position)
{
    for (qsizetype i = m_folds.size() - 1; i >= 0; --i) {
        const Fold &fold = m_folds[i];
        if (fold.header.position() <= position && position <= fold.last.position())
            show(m_folds.takeAt(i));
    }
}

void SourceFolds::show(const Fold &fold)
{
    const int from = fold.header.position();
    QTextBlock block = m_document->findBlock(from);
    const QTextBlock last = m_document->findBlock(fold.last.position());
    if (!block.isValid())
        return;
    for (; block.isValid(); block = block.next()) {
        block.setVisible(true);
        if (block == last)
            break;
    }
    // Without a valid last block the loop has run to the document's end, so the dirty range does
    // too.
    const QTextBlock end = last.isValid() ? last : m_document->lastBlock();
    m_document->markContentsDirty(from, end.position() + end.length() - from);
    Q_EMIT changed();
}

} // namespace zarvela
