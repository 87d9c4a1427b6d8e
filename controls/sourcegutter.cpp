/*
 * Draws the strip of line numbers and fold triangles beside the source editor, and turns a left
 * press on the triangle column into folding or unfolding that line. Painting and pressing both
 * walk the blocks down from the editor's first visible one, starting at the same top and adding up
 * block heights, so the two walks must stay in step for a press to reach the row drawn under it.
 * Folds and text belong to the editor, which is asked afresh each time. Numbers drawn count from
 * 1, while the editor's fold calls take lines from 0, hence the "- 1" at each of them.
 */
#include "controls/sourcegutter.h"

#include "controls/sourceeditor.h"
#include "controls/sourcefolds.h"
#include "controls/sourcelines.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>

#include <algorithm>

namespace zarvela {

namespace {

constexpr int GutterMargin = 6; // pixels either side of the numbers
const QColor GutterColor(0xF3, 0xF3, 0xF3);
const QColor GutterEdgeColor(0xDD, 0xDD, 0xDD);
const QColor NumberColor(0x9A, 0x9A, 0x9A);
const QColor CurrentNumberColor(0x33, 0x33, 0x33);

void paintFoldMark(QPainter &painter, const QRectF &cell, bool folded)
{
    // A cell 12 wide and 16 high gives a side of 7.2, so the folded mark reaches 2.4 left and 3.6
    // right of the centre.
    const qreal side = std::min(cell.width(), cell.height()) * 0.6;
    const QPointF centre = cell.center();
    QPainterPath mark;
    if (folded) { // pointing right: there is more
        mark.moveTo(centre.x() - side / 3, centre.y() - side / 2);
        mark.lineTo(centre.x() + side / 2, centre.y());
        mark.lineTo(centre.x() - side / 3, centre.y() + side / 2);
    } else { // pointing down
        mark.moveTo(centre.x() - side / 2, centre.y() - side / 3);
        mark.lineTo(centre.x() + side / 2, centre.y() - side / 3);
        mark.lineTo(centre.x(), centre.y() + side / 2);
    }
    mark.closeSubpath();
    // Saved and restored so that antialiasing does not carry over to the rows painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(mark, SourceFolds::MarkColor);
    painter.restore();
}

} // namespace

SourceGutter::SourceGutter(SourceEditor *editor)
    : QWidget(editor)
    , m_editor(editor)
{
}

int SourceGutter::neededWidth() const
{
    // Room for two digits at least, so the width stays put up to 99 lines; 100 lines give 3
    // digits, 12345 give 5.
    int digits = 2;
    for (int lines = m_editor->lineCount(); lines >= 100; lines /= 10)
        ++digits;
    return m_editor->fontMetrics().horizontalAdvance(u'9') * digits + 2 * GutterMargin +
           foldColumnWidth();
}

QSize SourceGutter::sizeHint() const
{
    return {neededWidth(), 0};
}

int SourceGutter::foldColumnWidth() const
{
    return m_editor->fontMetrics().height() * 3 / 4;
}

void SourceGutter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), GutterColor);
    painter.setPen(GutterEdgeColor);
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
    painter.setFont(m_editor->font());

    QTextBlock block = m_editor->firstVisibleBlock();
    int number = m_editor->lineNumberOf(block);
    const int current = m_editor->lineNumberOf(m_editor->textCursor().block());
    const int foldColumn = foldColumnWidth();
    // The numbers end here; the triangle's cell starts half a margin further right, leaving the
    // other half before the gutter's edge.
    const int right = width() - GutterMargin - foldColumn;
    const int rowHeight = m_editor->fontMetrics().height();
    qreal top = m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal height = m_editor->blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= event->rect().top() &&
            !SourceLines::isPiece(block)) {
            painter.setPen(number == current ? CurrentNumberColor : NumberColor);
            painter.drawText(QRectF(0, top, right, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(number));
            // Only what is known: the gutter never waits for the elements to be read.
            if (m_editor->m_foldable.contains(number - 1))
                paintFoldMark(painter, QRectF(right + GutterMargin / 2, top, foldColumn, rowHeight),
                              m_editor->isFolded(number - 1));
        }
        block = block.next();
        if (block.isValid() && !SourceLines::isPiece(block))
            ++number;
        top += height;
    }
}

void SourceGutter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed(event->position().toPoint());
}

void SourceGutter::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted so that the release does not travel on to the editor, the parent widget.
    event->accept();
}

void SourceGutter::pressed(const QPoint &at)
{
    // The same bound as `right` in paintEvent; the two must change together.
    if (at.x() < width() - GutterMargin - foldColumnWidth())
        return;
    QTextBlock block = m_editor->firstVisibleBlock();
    qreal top = m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top();
    while (block.isValid() && top <= at.y()) {
        // A hidden block counts as no height, so it can't catch the press.
        const qreal height = block.isVisible() ? m_editor->blockBoundingRect(block).height() : 0;
        if (at.y() < top + height) {
            // A press beside a later piece of a long line goes back to the line's first block. The
            // document's first block is never a piece, which ends the loop.
            while (SourceLines::isPiece(block))
                block = block.previous();
            const int line = m_editor->lineNumberOf(block) - 1;
            if (m_editor->isFolded(line))
                m_editor->unfold(line);
            else
                m_editor->fold(line);
            return;
        }
        top += height;
        block = block.next();
    }
}

} // namespace zarvela
