#pragma once

#include "controls/htmlstructure.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTextCursor>

#include <functional>

class QFont;
class QPainter;
class QRect;
class QRectF;
class QTextBlock;
class QTextDocument;

namespace zarvela {

/// The folded elements of the source editor's document. A fold hides the blocks after the
/// line it is folded from down to the end of the element; the text stays as it is. Folds are
/// held by text cursors, so that they move with the edits around them. Lines count from 0, as
/// `lineOf` tells them for a block (a line laid out in pieces counts once).
class SourceFolds : public QObject
{
    Q_OBJECT

public:
    using LineOf = std::function<int(const QTextBlock &block)>;

    SourceFolds(QTextDocument *document, LineOf lineOf, QObject *parent = nullptr);

    /// The colour of the marks that show folding: the gutter's triangles, the "…" outline.
    static const QColor MarkColor;

    /// The lines an element begins on and ends after, each with the index in `tags` of its
    /// start tag (of several, the one of the element ending last).
    static QHash<int, int> foldableLines(const QList<HtmlStructure::Tag> &tags);

    /// Where the "…" of a folded line shows, after the caret's place `caret` at its end.
    static QRectF markRect(const QRect &caret, const QFont &font);
    /// Draws the "…" in `mark`.
    static void paintMark(QPainter &painter, const QRectF &mark);

    bool isEmpty() const { return m_folds.isEmpty(); }
    bool isFolded(int line) const;
    /// The lines folded from, in the order they were folded.
    QList<int> foldedLines() const;

    /// Hides the blocks `first` to `last`, folded from the line of `header`; the folds inside
    /// go with it. False, hiding nothing, when a block is missing, `header` or `first` is
    /// hidden, or `last` comes before `first`.
    bool fold(const QTextBlock &header, const QTextBlock &first, const QTextBlock &last);
    void unfold(int line);
    void unfoldAll();
    /// Unfolds every fold that the document positions `from` to `to` touch.
    void unfoldAround(int from, int to);
    /// Unfolds every fold that hides `position`.
    void reveal(int position);
    /// Forgets every fold without showing its blocks again: the document's blocks were all
    /// replaced by new ones, which show.
    void clear() { m_folds.clear(); }

Q_SIGNALS:
    /// Blocks were hidden or shown: the editor and its gutter paint again.
    void changed();

private:
    struct Fold
    {
        QTextCursor header; // at the start of the line left showing
        QTextCursor last;   // at the end of the last line hidden
    };

    int headerLine(const Fold &fold) const;
    void show(const Fold &fold);

    QTextDocument *m_document;
    LineOf m_lineOf;
    QList<Fold> m_folds;
};

} // namespace zarvela
