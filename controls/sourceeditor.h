#pragma once

#include "controls/htmlstructure.h"
#include "controls/sourcelines.h"

#include <QHash>
#include <QList>
#include <QPlainTextEdit>
#include <QTextDocument>

class QMenu;
class QRegion;
class QTimer;

namespace zarvela {

class HtmlHighlighter;
class SourceFindBar;
class SourceFolds;
class SourceGutter;

/// The editor of the HTML source view: the page's markup as plain text in a monospaced font,
/// with line numbers, colours for tags, attributes, values, comments and declarations, its
/// own undo and redo, and a find bar (Ctrl+F).
///
/// text() gives back exactly what setText() was given, character for character, line ends
/// included; the widget's own toPlainText() would not (it turns U+00A0 into a space and
/// every kind of line end into "\n"), so it and the other plain-text setters are hidden here.
/// Line breaks typed or pasted take the text's usual line end (lineEnd()); breaks that were
/// there keep theirs through edits, undo and redo, and a copy keeps them as well. textChanged()
/// tells of changes to the text only, never of colouring.
///
/// A line longer than SourceLines::PieceLength is laid out in pieces, one block each, which
/// keeps typing in a page that is one long line as fast as in any other; the pieces show as
/// wrapped rows under one line number and the cursor, deletion and find pass over their joins.
/// Colours are worked out only for the blocks being painted.
///
/// The elements of the markup are read again a moment after the text changes (at once for a
/// small page, after a pause in typing for a large one): the partner of the tag under the caret
/// is then marked, and an element whose tags are on different lines can be folded, from the
/// triangle in the gutter or the context menu. Folding only hides lines: the text stays as it
/// is, a "…" drawn after the line folded from shows that more is hidden, and a change touching
/// a folded element, or the caret going into it, unfolds it.
class SourceEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SourceEditor(QWidget *parent = nullptr);
    ~SourceEditor() override;

    QString text() const;
    /// Replaces the text; not undoable, and leaves the editor unmodified with the cursor at
    /// the start. textChanged() is emitted once.
    void setText(const QString &text);

    QString toPlainText() const = delete;
    void setPlainText(const QString &text) = delete;
    void appendPlainText(const QString &text) = delete;
    void appendHtml(const QString &html) = delete;

    /// Whether the text changed since setText() or setModified(false); going back with undo
    /// makes it unmodified again. modificationChanged() tells when this changes.
    bool isModified() const;
    void setModified(bool modified);

    /// The line end of new line breaks: the one used most in the text last set ("\n" if none).
    LineEnd lineEnd() const { return m_lineEnd; }
    /// Lines, counting a line laid out in pieces once.
    int lineCount() const;
    int lineNumberAreaWidth() const;

    /// Selects the next match of `needle` after the selection, or with
    /// QTextDocument::FindBackward the one before it, going round at the end; case is ignored
    /// unless QTextDocument::FindCaseSensitively is given (FindWholeWords is not supported).
    /// Returns false, leaving the selection, when there is none.
    bool find(const QString &needle, QTextDocument::FindFlags options = {});

    SourceFindBar *findBar() const { return m_findBar; }

    /// The tag under the caret and its partner, by the document positions of their '<'; the
    /// partner is -1 when the tag has none, both are -1 when the caret is on no tag.
    struct TagMatch
    {
        int tag = -1;
        int partner = -1;
    };
    TagMatch tagMatch() const;

    /// Lines count from 0, a line laid out in pieces once. Whether an element begins on `line`
    /// and ends on a later one.
    bool canFold(int line) const;
    /// Hides the lines after `line` down to the one on which the element beginning there ends
    /// (of several, the one ending last). False when there is none or `line` is hidden.
    bool fold(int line);
    bool isFolded(int line) const;
    void unfold(int line);

    /// Selects `length` characters from `column` of `line` (both from 0, in UTF-16 units; a line
    /// laid out in pieces counts once), up to the line's end at most, and shows them. False
    /// when the text has no such line.
    bool selectInLine(int line, int column, int length);

    /// The editor's context menu, in Spanish; the caller owns it.
    QMenu *createContextMenu();

public Q_SLOTS:
    /// Inserts `text` at the cursor, in place of the selection, as one undo step.
    void insertPlainText(const QString &text);
    void openFindBar();
    void closeFindBar();
    /// Find the bar's text, forward or backward; the bar tells when there is no match.
    void findNext();
    void findPrevious();
    /// Folds the innermost element around the caret that spans lines.
    bool foldAtCursor();
    void unfoldAll();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // It draws from the editor's blocks and the lines known to fold.
    friend class SourceGutter;

    QString sourceOf(const QString &raw, int position) const;
    void insertSource(QTextCursor &cursor, QStringView text, const QList<SourceLines::Line> &lines,
                      bool keepEnds);
    void insertLineBreak();
    bool deleteOverPieceBreak(bool forward);
    void skipPieceBreak(int before, QTextCursor::MoveMode mode, bool forward);
    void findFromBar(bool backward);
    void noteChange(int from, int removed, int added);
    void updatePieceIndex() const;
    int lineNumberOf(const QTextBlock &block) const;
    void updateMargins();
    void placeChildren();
    void updateLineNumbers(const QRect &rect, int dy);
    void markCurrentLine();
    QRegion colourVisibleBlocks(const QRegion &painted);
    QString joinedText(QList<int> *breaks, QList<int> *joins) const;
    void ensureStructure() const;
    void structureChanged();
    int toDocument(qsizetype joined, bool beginning) const;
    qsizetype fromDocument(int position) const;
    QTextBlock firstBlockOfLine(int line) const;
    QTextBlock lastBlockOfLine(int line) const;
    bool foldLines(int line, int endLine);
    void foldsChanged();
    void revealCursor();
    /// Where the mark of the element folded from `line` shows, in the viewport; empty when out
    /// of sight.
    QRectF foldedMarkRect(int line) const;
    void paintFoldedMarks(const QRect &area);
    int tagIndexAtCursor() const;
    int innermostFoldable() const;

    HtmlHighlighter *m_highlighter;
    SourceGutter *m_gutter;
    SourceFindBar *m_findBar;
    LineEnd m_lineEnd = LineEnd::Lf;
    bool m_hasPieces = false;
    mutable bool m_pieceIndexStale = true;
    mutable QList<int> m_pieceBlocks; // numbers of the blocks that are pieces, in order
    mutable int m_pieceBlocksOf = 0;  // the block count m_pieceBlocks was made for
    int m_gutterWidth = -1;
    int m_currentLine = -1;   // the line the gutter marks as the caret's, from 1
    int m_currentLineOf = -1; // the block count then
    int m_barHeight = -1;
    QTimer *m_structureTimer;
    mutable bool m_structureStale = true;
    mutable QList<HtmlStructure::Tag> m_tags; // positions in the text without piece breaks
    mutable QList<int> m_breaks;              // where the piece breaks are in the document
    mutable QList<int> m_joins;               // and where in that text
    mutable QHash<int, int> m_foldable;       // line → the index of the start tag folded from it
    SourceFolds *m_folds;
};

} // namespace zarvela
