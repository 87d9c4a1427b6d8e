#include "controls/sourceeditor.h"

#include "controls/htmlhighlighter.h"
#include "controls/sourcefindbar.h"
#include "controls/sourcefolds.h"
#include "controls/sourcegutter.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegion>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace zarvela {

namespace {

constexpr int TabWidth = 4; // in spaces
const QColor CurrentLineColor(0xFF, 0xFB, 0xE6);
const QColor MatchedTagColor(0xC8, 0xE1, 0xFF);
// Below this many characters the elements are read again at once after a change, above it
// once typing pauses, which keeps every keystroke in a large page quick.
constexpr int SmallPage = 200000;
constexpr int TypingPause = 250; // ms

// Ctrl+Y redoes as in the window's menu, whatever the desktop's own redo key is.
bool isRedoKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Y &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

SourceEditor::SourceEditor(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlighter(new HtmlHighlighter(document()))
    , m_gutter(new SourceGutter(this))
    , m_findBar(new SourceFindBar(this))
    , m_structureTimer(new QTimer(this))
    , m_folds(new SourceFolds(
          document(), [this](const QTextBlock &block) { return lineNumberOf(block) - 1; }, this))
{
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    setFont(mono);
    setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(u' ') * TabWidth);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_findBar->hide();
    m_structureTimer->setSingleShot(true);

    connect(this, &QPlainTextEdit::blockCountChanged, this, &SourceEditor::updateMargins);
    connect(this, &QPlainTextEdit::updateRequest, this, &SourceEditor::updateLineNumbers);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &SourceEditor::markCurrentLine);
    connect(document(), &QTextDocument::contentsChange, this, &SourceEditor::noteChange);
    connect(m_findBar, &SourceFindBar::findNextRequested, this, &SourceEditor::findNext);
    connect(m_findBar, &SourceFindBar::findPreviousRequested, this, &SourceEditor::findPrevious);
    connect(m_findBar, &SourceFindBar::closeRequested, this, &SourceEditor::closeFindBar);
    connect(m_structureTimer, &QTimer::timeout, this, &SourceEditor::structureChanged);
    connect(m_folds, &SourceFolds::changed, this, &SourceEditor::foldsChanged);

    updateMargins();
    markCurrentLine();
}

SourceEditor::~SourceEditor() = default;

QString SourceEditor::text() const
{
    // The raw text is taken because the plain text of a document has its non-breaking spaces
    // turned into ordinary ones, which would alter the page on saving.
    return sourceOf(document()->toRawText(), 0);
}

// `raw` is the document's text from `position` on, as the document holds it: one U+2029 for
// each block break. Each break becomes the line end its next block records.
QString SourceEditor::sourceOf(const QString &raw, int position) const
{
    qsizetype at = raw.indexOf(QChar::ParagraphSeparator);
    if (at < 0)
        return raw;
    QString source;
    // A U+2029 already holds one character, so only a two-character line end needs room beyond the
    // raw size, at most one more for each block.
    source.reserve(raw.size() + (m_lineEnd == LineEnd::CrLf ? blockCount() : 0));
    // `block` walks in step with the breaks in `raw`: it starts at the block holding `position`,
    // and after each break it is the block that break opens, whose format tells the line end. A
    // wrong `position` would therefore give the line ends of other lines.
    QTextBlock block = document()->findBlock(position);
    qsizetype from = 0;
    for (; at >= 0; at = raw.indexOf(QChar::ParagraphSeparator, from)) {
        source.append(QStringView(raw).mid(from, at - from));
        block = block.next();
        source.append(SourceLines::text(SourceLines::endBefore(block, m_lineEnd)));
        from = at + 1;
    }
    source.append(QStringView(raw).mid(from));
    return source;
}

void SourceEditor::setText(const QString &text)
{
    const QList<SourceLines::Line> lines = SourceLines::split(text);
    m_lineEnd = SourceLines::mostCommonEnd(lines);
    m_hasPieces = false;
    m_pieceIndexStale = true;
    m_folds->clear(); // the new blocks all show

    QTextDocument *doc = document();
    const bool wasModified = doc->isModified();
    const bool hadUndo = doc->isUndoAvailable();
    const bool hadRedo = doc->isRedoAvailable();
    const bool hadSelection = textCursor().hasSelection();
    {
        // The document goes modified while it is filled, and back: listeners hear one change.
        const QSignalBlocker quiet(this);
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(QTextBlockFormat());
        insertSource(cursor, text, lines, true);
        cursor.endEditBlock();
        doc->setUndoRedoEnabled(true);
        doc->setModified(false);
        setTextCursor(QTextCursor(doc));
    }
    Q_EMIT textChanged();
    if (wasModified)
        Q_EMIT modificationChanged(false);
    if (hadUndo)
        Q_EMIT undoAvailable(false);
    if (hadRedo)
        Q_EMIT redoAvailable(false);
    if (hadSelection) {
        Q_EMIT copyAvailable(false);
        Q_EMIT selectionChanged();
    }
    Q_EMIT blockCountChanged(blockCount());
    Q_EMIT cursorPositionChanged();
    m_findBar->clearMessage();
    updateMargins();
    m_gutter->update();
}

// Inserts `text`, split into `lines`, at `cursor` as one edit. With `keepEnds` every line
// break keeps its own line end, else all take the usual one. Runs of lines that are not too
// long go in with one insertion each, which is how the document takes text fastest; the
// blocks such an insertion opens copy the format of the block it starts in, which therefore
// is always a fresh block recording nothing.
void SourceEditor::insertSource(QTextCursor &cursor, QStringView text,
                                const QList<SourceLines::Line> &lines, bool keepEnds)
{
    // Edit blocks nest, so this one joins the one setText() has open; when called from
    // insertPlainText() it makes the removal and the insertion a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QList<std::pair<int, LineEnd>> unusual; // block number, the end of the line before it
    // `block` is the number of the block the current line begins in, kept by counting as lines in
    // a run are not in the document yet. With a first line of three pieces starting in block 5,
    // the count passes 6 and 7 and the second line gets 8.
    int block = cursor.blockNumber();
    qsizetype run = -1; // where the lines not inserted yet begin
    // The text up to `upTo` goes in with its line breaks. When the run stops before a long line,
    // its last break has thus already opened the block that line starts in.
    const auto insertRun = [&](qsizetype upTo) {
        if (run >= 0)
            cursor.insertText(text.mid(run, upTo - run).toString());
        run = -1;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SourceLines::Line &line = lines[i];
        if (i > 0) {
            ++block;
            // No run is open for the second line or for the one after a long line, so its block is
            // opened here with an empty format. Starting the run in the block of a last piece
            // instead would copy that mark to each of its lines and make them all pieces.
            if (run < 0)
                cursor.insertBlock(QTextBlockFormat());
            if (keepEnds && lines[i - 1].end != m_lineEnd)
                unusual.append({block, lines[i - 1].end});
        }
        const QStringView whole = text.mid(line.begin, line.length);
        if (whole.size() <= SourceLines::PieceLength) {
            // The first line goes straight into the block the cursor stands in, whose format is
            // left alone; runs begin with the second line at the earliest.
            if (i == 0)
                cursor.insertText(whole.toString());
            else if (run < 0)
                run = line.begin;
            continue;
        }
        insertRun(line.begin);
        // A long line goes in piece by piece. The check for its end comes before the next block is
        // opened, so three pieces get two joins and no empty piece follows the last one.
        for (qsizetype from = 0;;) {
            const qsizetype to = SourceLines::pieceEnd(whole, from);
            cursor.insertText(whole.mid(from, to - from).toString());
            from = to;
            if (from >= whole.size())
                break;
            cursor.insertBlock(SourceLines::blockFormat(LineEnd::None));
            ++block;
        }
        // Set as soon as one long line has come in, and cleared only by setText(). While it is
        // false the methods below take block numbers and line numbers as the same and skip the
        // index.
        m_hasPieces = true;
        m_pieceIndexStale = true;
    }
    insertRun(text.size());
    // Unusual ends are written once all the text is in. Done earlier, a run starting in such a
    // block would hand its end on to the lines that follow.
    for (const auto &[number, end] : std::as_const(unusual)) {
        QTextCursor at(document()->findBlockByNumber(number));
        at.setBlockFormat(SourceLines::blockFormat(end));
    }
    cursor.endEditBlock();
}

// Pasted text comes this way too. It is split like a loaded page, so a long line becomes pieces
// here as well, but its own line ends give way to the usual one of the page.
void SourceEditor::insertPlainText(const QString &text)
{
    QTextCursor cursor = textCursor();
    insertSource(cursor, text, SourceLines::split(text), false);
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool SourceEditor::isModified() const
{
    return document()->isModified();
}

void SourceEditor::setModified(bool modified)
{
    document()->setModified(modified);
}

// Pieces continue a line and are not counted: 12 blocks of which 2 are pieces make 10 lines.
int SourceEditor::lineCount() const
{
    if (!m_hasPieces)
        return blockCount();
    updatePieceIndex();
    return blockCount() - int(m_pieceBlocks.size());
}

int SourceEditor::lineNumberAreaWidth() const
{
    return m_gutter->neededWidth();
}

bool SourceEditor::find(const QString &needle, QTextDocument::FindFlags options)
{
    if (needle.isEmpty())
        return false;
    // The breaks between pieces are left out of the text searched, so that a match may run
    // over them.
    QList<int> breaks;
    QList<int> joins;
    const QString text = joinedText(&breaks, &joins);
    // Takes off the breaks lying before the position. With a break at 10, both 10 (the end of a
    // piece) and 11 (the start of the next) become 10, as they are one place in the joined text.
    const auto inText = [&breaks](int position) {
        return position -
               int(std::lower_bound(breaks.cbegin(), breaks.cend(), position) - breaks.cbegin());
    };

    const Qt::CaseSensitivity sensitivity = options.testFlag(QTextDocument::FindCaseSensitively)
                                                ? Qt::CaseSensitive
                                                : Qt::CaseInsensitive;
    const QTextCursor current = textCursor();
    qsizetype found;
    if (options.testFlag(QTextDocument::FindBackward)) {
        const int before = inText(current.selectionStart());
        // The search goes back from just before the selection, so a repeated search does not find
        // the selected match again. At the very start there is nothing before it, and the -1 that
        // the subtraction would give means the end of the text to lastIndexOf(); that is left to
        // the wrapped search below.
        found = before > 0 ? text.lastIndexOf(needle, before - 1, sensitivity) : -1;
        if (found < 0)
            found = text.lastIndexOf(needle, -1, sensitivity);
    } else {
        // Starting at the end of the selection moves a repeated search past the match it has
        // selected. If nothing follows, the search starts over from the top and may come back to
        // the same match.
        found = text.indexOf(needle, inText(current.selectionEnd()), sensitivity);
        if (found < 0)
            found = text.indexOf(needle, 0, sensitivity);
    }
    if (found < 0)
        return false;

    // A match beginning at a join begins in the piece after it; one ending there ends before.
    const qsizetype end = found + needle.size();
    // The two bounds differ on purpose. With a join at 10, a match found at 10 starts at 11 in the
    // document, while one ending at 10 ends at 10, so the selection never takes in a join at its
    // edges.
    const qsizetype first =
        found + (std::upper_bound(joins.cbegin(), joins.cend(), found) - joins.cbegin());
    const qsizetype last =
        end + (std::lower_bound(joins.cbegin(), joins.cend(), end) - joins.cbegin());
    QTextCursor match(document());
    match.setPosition(int(first));
    match.setPosition(int(last), QTextCursor::KeepAnchor);
    setTextCursor(match);
    ensureCursorVisible();
    return true;
}

// The document's text with the breaks between pieces left out; `breaks` receives where they
// were in the document, `joins` where in the text returned.
QString SourceEditor::joinedText(QList<int> *breaks, QList<int> *joins) const
{
    QString text = document()->toRawText();
    breaks->clear();
    joins->clear();
    if (!m_hasPieces)
        return text;
    updatePieceIndex();
    QString joined;
    joined.reserve(text.size());
    qsizetype from = 0;
    for (const int number : std::as_const(m_pieceBlocks)) {
        // A block starts right after the break before it, so one less than its position is where
        // the join lies in the raw text. The index is in ascending order, which leaves both lists
        // sorted for the binary searches made in them.
        const int at = document()->findBlockByNumber(number).position() - 1;
        joined.append(QStringView(text).mid(from, at - from));
        breaks->append(at);
        joins->append(int(joined.size()));
        from = at + 1;
    }
    joined.append(QStringView(text).mid(from));
    return joined;
}

void SourceEditor::openFindBar()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // The selection is put together first, so one running over a join still counts as a single
        // line. A selection of several lines leaves the needle as it was.
        const QString selected = sourceOf(cursor.selectedText(), cursor.selectionStart());
        if (SourceLines::split(selected).size() == 1)
            m_findBar->setNeedle(selected);
    }
    // The bar is shown before the margins are worked out, because updateMargins() makes room only
    // for a bar that is not hidden; closeFindBar() hides it first for the same reason.
    m_findBar->show();
    updateMargins();
    m_findBar->focusField();
}

void SourceEditor::closeFindBar()
{
    m_findBar->hide();
    m_findBar->clearMessage();
    updateMargins();
    setFocus(Qt::OtherFocusReason);
}

void SourceEditor::findNext()
{
    findFromBar(false);
}

void SourceEditor::findPrevious()
{
    findFromBar(true);
}

void SourceEditor::findFromBar(bool backward)
{
    const QString needle = m_findBar->needle();
    // With nothing to look for, the find-next and find-previous keys open the bar instead of
    // reporting a failure.
    if (needle.isEmpty()) {
        openFindBar();
        return;
    }
    QTextDocument::FindFlags options;
    if (backward)
        options |= QTextDocument::FindBackward;
    if (m_findBar->matchCase())
        options |= QTextDocument::FindCaseSensitively;
    if (find(needle, options))
        m_findBar->clearMessage();
    else
        m_findBar->showNotFound(needle);
}

bool SourceEditor::event(QEvent *event)
{
    // The find keys and Escape belong to the editor while it has the focus, not to the window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes the key arrive at keyPressEvent() as an ordinary press
        // rather than set off a shortcut. Escape is claimed only while the find bar is open, so
        // that otherwise the window can still use it.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Find) || key->matches(QKeySequence::FindNext) ||
            key->matches(QKeySequence::FindPrevious) || isRedoKey(key) ||
            (key->key() == Qt::Key_Escape && !m_findBar->isHidden())) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void SourceEditor::keyPressEvent(QKeyEvent *event)
{
    // The find keys are handled ahead of any check for read-only text, since searching changes
    // nothing; the editing keys come after such a check.
    if (event->matches(QKeySequence::Find)) {
        openFindBar();
        return;
    }
    if (event->matches(QKeySequence::FindNext)) {
        findNext();
        return;
    }
    if (event->matches(QKeySequence::FindPrevious)) {
        findPrevious();
        return;
    }
    if (event->key() == Qt::Key_Escape && !m_findBar->isHidden()) {
        closeFindBar();
        return;
    }
    if (isRedoKey(event) && !isReadOnly()) {
        redo();
        return;
    }
    if (!isReadOnly()) {
        // Shift and the keypad flag are set aside, so Shift+Enter and the keypad's Enter count as
        // plain Enter, while Enter with Control or Alt goes on to the base class.
        const Qt::KeyboardModifiers modifiers =
            event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        // Shift+Enter too: the widget would put in a U+2028, which is no line end of a page.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier) {
            insertLineBreak();
            return;
        }
        // When no join lies beside the caret, deleteOverPieceBreak() does nothing and returns
        // false, and the base class deletes in the usual way.
        if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier &&
            deleteOverPieceBreak(false))
            return;
        if (event->matches(QKeySequence::Delete) && deleteOverPieceBreak(true))
            return;
    }
    // The place before the move is kept so that skipPieceBreak() can tell a step of exactly one
    // character from a longer move.
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(event);
    if (!m_hasPieces)
        return;
    if (event->matches(QKeySequence::MoveToNextChar))
        skipPieceBreak(before, QTextCursor::MoveAnchor, true);
    else if (event->matches(QKeySequence::SelectNextChar))
        skipPieceBreak(before, QTextCursor::KeepAnchor, true);
    else if (event->matches(QKeySequence::MoveToPreviousChar))
        skipPieceBreak(before, QTextCursor::MoveAnchor, false);
    else if (event->matches(QKeySequence::SelectPreviousChar))
        skipPieceBreak(before, QTextCursor::KeepAnchor, false);
}

// A new line takes the indentation of the line it is opened from.
void SourceEditor::insertLineBreak()
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // The selection goes first, as removing it can merge blocks and so change which line the caret
    // is on. All of it is one undo step.
    cursor.removeSelectedText();
    QTextBlock first = cursor.block();
    // In a long line the caret may stand in a later piece, but the indentation is at the start of
    // the line's first block.
    while (SourceLines::isPiece(first))
        first = first.previous();
    const QString line = first.text();
    qsizetype indent = 0;
    while (indent < line.size() && (line[indent] == u' ' || line[indent] == u'\t'))
        ++indent;
    // Blanks behind the caret are not copied, as they move down with the rest of the line: with
    // four blanks and the caret after the second, the new line is given two. In a later piece the
    // caret is past the first block, so there is no such limit.
    if (first == cursor.block())
        indent = std::min<qsizetype>(indent, cursor.positionInBlock());
    // The empty format makes this a true line break with the usual end; a copy of the format of a
    // piece would make the new line another piece.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(line.left(indent));
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Backspace at the start of a piece, or Delete at the end of one, deletes the character on
// the other side of the join rather than the join, which is no character of the text.
bool SourceEditor::deleteOverPieceBreak(bool forward)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return false;
    int position = cursor.position();
    if (forward) {
        // A block's length includes its break, so its last caret position is one short of the full
        // length. The loop goes on for as long as it meets empty pieces. With a join at 10 and the
        // caret there, the position becomes 11 and the character at 11 is deleted.
        for (QTextBlock block = cursor.block(); position == block.position() + block.length() - 1 &&
                                                SourceLines::isPiece(block.next());
             block = block.next())
            position = block.next().position();
    } else {
        // The mirror case: from 11, the start of a piece, the position becomes 10 and the
        // character at 9 is deleted. The join itself stays, so the pieces keep their number.
        for (QTextBlock block = cursor.block();
             position == block.position() && SourceLines::isPiece(block); block = block.previous())
            position = block.position() - 1;
    }
    if (position == cursor.position())
        return false;
    cursor.setPosition(position);
    if (forward)
        cursor.deleteChar();
    else
        cursor.deletePreviousChar();
    setTextCursor(cursor);
    return true;
}

// The end of a piece and the start of the next are one place in the text: a move by one
// character that only crossed the join goes on by one more.
void SourceEditor::skipPieceBreak(int before, QTextCursor::MoveMode mode, bool forward)
{
    QTextCursor cursor = textCursor();
    const int now = cursor.position();
    // Going right from 10 over a join ends at 11, which looks like no move at all, so the caret
    // goes on to 12; going left from 11 ends at 10 and goes on to 9. The mode extends the
    // selection when Shift was used.
    const bool crossedJoin =
        forward ? now == before + 1 && cursor.atBlockStart() && SourceLines::isPiece(cursor.block())
                : now == before - 1 && cursor.atBlockEnd() &&
                      SourceLines::isPiece(cursor.block().next());
    if (!crossedJoin)
        return;
    cursor.movePosition(forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                        mode);
    setTextCursor(cursor);
}

QMimeData *SourceEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    // What is copied has the real line ends of the page and no trace of joins. The caller owns the
    // returned object.
    data->setText(sourceOf(cursor.selectedText(), cursor.selectionStart()));
    return data;
}

void SourceEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(source->text());
}

void SourceEditor::noteChange(int from, int removed, int added)
{
    Q_UNUSED(removed)
    if (!m_folds->isEmpty())
        m_folds->unfoldAround(from, from + added);
    if (!m_structureStale) {
        m_structureStale = true;
        if (!m_foldable.isEmpty()) { // the gutter's fold marks go until the elements are read
            m_foldable.clear();
            m_gutter->update();
        }
    }
    m_structureTimer->start(document()->characterCount() < SmallPage ? 0 : TypingPause);
    if (!m_hasPieces || m_pieceIndexStale)
        return;
    // Only a change of blocks can change which blocks are pieces.
    const QTextDocument *doc = document();
    if (blockCount() != m_pieceBlocksOf ||
        doc->findBlock(from).blockNumber() != doc->findBlock(from + added).blockNumber()) {
        m_pieceIndexStale = true;
        updateMargins();
    }
}

// Lists the numbers of the blocks that continue a line, in ascending order, and notes the block
// count they were read with, by which noteChange() sees a difference. It runs only when the list
// is stale, so callers can ask for it freely before each use.
void SourceEditor::updatePieceIndex() const
{
    if (!m_pieceIndexStale)
        return;
    m_pieceBlocks.clear();
    if (m_hasPieces) {
        const QTextDocument *doc = document();
        // The first block has no line before it to continue, so the walk starts at the second
        // block, number 1.
        int number = 1;
        for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
            if (SourceLines::endBefore(block, m_lineEnd) == LineEnd::None)
                m_pieceBlocks.append(number);
            ++number;
        }
    }
    m_pieceBlocksOf = blockCount();
    m_pieceIndexStale = false;
}

int SourceEditor::lineNumberOf(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    if (!m_hasPieces)
        return number + 1;
    updatePieceIndex();
    const auto pieces = std::upper_bound(m_pieceBlocks.cbegin(), m_pieceBlocks.cend(), number) -
                        m_pieceBlocks.cbegin();
    return number + 1 - int(pieces);
}

void SourceEditor::updateMargins()
{
    const int gutter = lineNumberAreaWidth();
    const int bar = m_findBar->isHidden() ? 0 : m_findBar->sizeHint().height();
    // Setting the margins lays the viewport out again, so it is done only when one of them has
    // changed. The children are placed either way.
    if (gutter != m_gutterWidth || bar != m_barHeight) {
        m_gutterWidth = gutter;
        m_barHeight = bar;
        setViewportMargins(gutter, 0, 0, bar);
    }
    placeChildren();
}

void SourceEditor::placeChildren()
{
    const QRect area = contentsRect();
    const QRect view = viewport()->geometry();
    m_gutter->setGeometry(area.left(), view.top(), m_gutterWidth, view.height());
    m_findBar->setGeometry(area.left(), view.bottom() + 1, view.right() - area.left() + 1,
                           m_barHeight);
}

void SourceEditor::updateLineNumbers(const QRect &rect, int dy)
{
    if (dy)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}

void SourceEditor::markCurrentLine()
{
    revealCursor();
    QTextEdit::ExtraSelection line;
    line.format.setBackground(CurrentLineColor);
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    QList<QTextEdit::ExtraSelection> marks{line};
    // The elements are not read again here: while they are out of date nothing is matched.
    if (!m_structureStale) {
        const int index = tagIndexAtCursor();
        if (index >= 0 && m_tags[index].partner >= 0) {
            const int partner = m_tags[index].partner;
            for (const int each : {std::min(index, partner), std::max(index, partner)}) {
                const HtmlStructure::Tag &tag = m_tags[each];
                QTextEdit::ExtraSelection name;
                name.format.setBackground(MatchedTagColor);
                name.cursor = QTextCursor(document());
                name.cursor.setPosition(toDocument(tag.begin, true));
                name.cursor.setPosition(toDocument(tag.nameEnd, false), QTextCursor::KeepAnchor);
                marks.append(name);
            }
        }
    }
    setExtraSelections(marks);
    // The gutter marks the current line's number. Lines that move or change their rows are
    // painted again there as the editor asks for them (updateLineNumbers()).
    const int current = lineNumberOf(textCursor().block());
    if (current != m_currentLine || blockCount() != m_currentLineOf) {
        m_currentLine = current;
        m_currentLineOf = blockCount();
        m_gutter->update();
    }
}

// Colours the blocks in sight before `painted` is drawn; what it coloured anew outside
// `painted` is returned, still to be drawn. A block coloured anew is laid out again (the
// colours are its layout's formats), and the layout would ask for the block to be painted once
// more: it is about to be painted, so that request is left out, which keeps a keystroke at one
// paint. Colours never change the font, so a block keeps its height; should one not, what
// the layout would have told is told after all.
QRegion SourceEditor::colourVisibleBlocks(const QRegion &painted)
{
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int bottom = viewport()->height();
    const int width = viewport()->width();
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    QRegion unpainted;
    bool resized = false;
    {
        const QSignalBlocker quiet(layout);
        while (block.isValid() && top <= bottom) {
            const qreal height = blockBoundingRect(block).height();
            if (block.isVisible() && m_highlighter->highlight(block)) {
                resized = resized || blockBoundingRect(block).height() != height;
                const QRect area(0, qFloor(top), width, qCeil(height) + 1);
                unpainted += QRegion(area).subtracted(painted);
            }
            top += height;
            block = block.next();
        }
    }
    if (resized) {
        Q_EMIT layout->documentSizeChanged(layout->documentSize());
        Q_EMIT layout->update();
    }
    return unpainted;
}

void SourceEditor::paintEvent(QPaintEvent *event)
{
    const QRegion unpainted = colourVisibleBlocks(event->region());
    QPlainTextEdit::paintEvent(event);
    paintFoldedMarks(event->rect());
    if (!unpainted.isEmpty())
        viewport()->update(unpainted);
}

QRectF SourceEditor::foldedMarkRect(int line) const
{
    const QTextBlock block = lastBlockOfLine(line);
    if (!block.isValid() || !block.isVisible())
        return {};
    // Where the caret would stand at the end of that line.
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    return SourceFolds::markRect(cursorRect(end), font());
}

// A folded element shows "…" after the line it was folded from, drawn over the editor and
// never part of its text.
void SourceEditor::paintFoldedMarks(const QRect &area)
{
    if (m_folds->isEmpty())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    for (const int line : m_folds->foldedLines()) {
        const QRectF mark = foldedMarkRect(line);
        if (!mark.isEmpty() && mark.intersects(area))
            SourceFolds::paintMark(painter, mark);
    }
}

void SourceEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placeChildren();
}

void SourceEditor::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The tab distance is held in pixels and the gutter is as wide as its digits, so both are
        // worked out again for the new font.
        setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(u' ') * TabWidth);
        updateMargins();
    }
}

void SourceEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

QMenu *SourceEditor::createContextMenu()
{
    auto *menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    const auto add = [menu](const QString &text, const QKeySequence &keys, bool enabled,
                            auto &&slot) {
        QAction *action = menu->addAction(text);
        action->setShortcut(keys);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, slot);
    };
    add(QStringLiteral("&Deshacer"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        editable && document()->isUndoAvailable(), [this] { undo(); });
    add(QStringLiteral("&Rehacer"), QKeySequence(Qt::CTRL | Qt::Key_Y),
        editable && document()->isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add(QStringLiteral("Cor&tar"), QKeySequence(Qt::CTRL | Qt::Key_X), editable && selected,
        [this] { cut(); });
    add(QStringLiteral("&Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C), selected,
        [this] { copy(); });
    add(QStringLiteral("&Pegar"), QKeySequence(Qt::CTRL | Qt::Key_V), editable && canPaste(),
        [this] { paste(); });
    add(QStringLiteral("&Eliminar"), QKeySequence(Qt::Key_Delete), editable && selected,
        [this] { textCursor().removeSelectedText(); });
    menu->addSeparator();
    add(QStringLiteral("Seleccionar &todo"), QKeySequence(Qt::CTRL | Qt::Key_A),
        !document()->isEmpty(), [this] { selectAll(); });
    menu->addSeparator();
    add(QStringLiteral("&Buscar…"), QKeySequence(Qt::CTRL | Qt::Key_F), true,
        [this] { openFindBar(); });
    menu->addSeparator();
    ensureStructure();
    add(QStringLiteral("C&ontraer el elemento"), QKeySequence(), innermostFoldable() >= 0,
        [this] { foldAtCursor(); });
    add(QStringLiteral("E&xpandir todo"), QKeySequence(), !m_folds->isEmpty(),
        [this] { unfoldAll(); });
    return menu;
}

void SourceEditor::structureChanged()
{
    ensureStructure();
    // The matched tags are left unmarked while the list is stale, so the marks are set again once
    // it has been read.
    markCurrentLine();
}

void SourceEditor::ensureStructure() const
{
    if (!m_structureStale)
        return;
    m_structureTimer->stop();
    m_tags = HtmlStructure::read(joinedText(&m_breaks, &m_joins));
    const bool hadMarks = !m_foldable.isEmpty();
    m_foldable = SourceFolds::foldableLines(m_tags);
    m_structureStale = false;
    if (hadMarks || !m_foldable.isEmpty())
        m_gutter->update();
}

// A position in the joined text as one in the document: at a join, a tag's beginning is in
// the piece after it and its end in the piece before.
int SourceEditor::toDocument(qsizetype joined, bool beginning) const
{
    const auto passed = beginning ? std::upper_bound(m_joins.cbegin(), m_joins.cend(), joined)
                                  : std::lower_bound(m_joins.cbegin(), m_joins.cend(), joined);
    // With joins at 10 and 20, the joined position 20 becomes 22 as a beginning (two joins passed)
    // and 21 as an end (one passed).
    return int(joined + (passed - m_joins.cbegin()));
}

// The way back from the document. The breaks come from the last reading of the tags, so callers
// run ensureStructure() first.
qsizetype SourceEditor::fromDocument(int position) const
{
    return position -
           (std::lower_bound(m_breaks.cbegin(), m_breaks.cend(), position) - m_breaks.cbegin());
}

int SourceEditor::tagIndexAtCursor() const
{
    ensureStructure();
    return HtmlStructure::tagAt(m_tags, fromDocument(textCursor().position()));
}

SourceEditor::TagMatch SourceEditor::tagMatch() const
{
    const int index = tagIndexAtCursor();
    if (index < 0)
        return {};
    const int partner = m_tags[index].partner;
    // Both places are document positions of where the tags begin; a tag without a partner gives -1
    // for the second.
    return {toDocument(m_tags[index].begin, true),
            partner < 0 ? -1 : toDocument(m_tags[partner].begin, true)};
}

// The start tag of the innermost element around the caret whose tags are on different lines.
int SourceEditor::innermostFoldable() const
{
    ensureStructure();
    const qsizetype at = fromDocument(textCursor().position());
    auto after =
        std::upper_bound(m_tags.cbegin(), m_tags.cend(), at,
                         [](qsizetype p, const HtmlStructure::Tag &tag) { return p < tag.begin; });
    // Going back from the caret, the first element that reaches it is the innermost, since its
    // start tag is the nearest. This needs the tags sorted by where they begin. A caret right
    // behind the end tag still counts as inside.
    for (int i = int(after - m_tags.cbegin()) - 1; i >= 0; --i) {
        const HtmlStructure::Tag &tag = m_tags[i];
        if (tag.closing || tag.partner < 0)
            continue;
        const HtmlStructure::Tag &end = m_tags[tag.partner];
        if (end.end >= at && end.line > tag.line)
            return i;
    }
    return -1;
}

bool SourceEditor::canFold(int line) const
{
    ensureStructure();
    return m_foldable.contains(line);
}

bool SourceEditor::fold(int line)
{
    ensureStructure();
    const auto start = m_foldable.constFind(line);
    if (start == m_foldable.cend())
        return false;
    return foldLines(line, int(m_tags[m_tags[*start].partner].line));
}

bool SourceEditor::foldAtCursor()
{
    const int start = innermostFoldable();
    if (start < 0)
        return false;
    return foldLines(int(m_tags[start].line), int(m_tags[m_tags[start].partner].line));
}

QTextBlock SourceEditor::firstBlockOfLine(int line) const
{
    if (!m_hasPieces)
        return document()->findBlockByNumber(line);
    updatePieceIndex();
    // A line's first block is the smallest number b with b - (pieces up to b) = line.
    int number = line;
    for (;;) {
        const int pieces =
            int(std::upper_bound(m_pieceBlocks.cbegin(), m_pieceBlocks.cend(), number) -
                m_pieceBlocks.cbegin());
        if (line + pieces == number)
            return document()->findBlockByNumber(number);
        number = line + pieces;
    }
}

bool SourceEditor::selectInLine(int line, int column, int length)
{
    if (line < 0 || line >= lineCount())
        return false;
    const QTextBlock first = firstBlockOfLine(line);
    const QTextBlock last = lastBlockOfLine(line);
    if (!first.isValid() || !last.isValid())
        return false;
    const int end = last.position() + last.length() - 1;
    // The pieces of a long line are blocks of their own: a column passes over their breaks.
    const auto positionOf = [&first, &last, end](qint64 offset) {
        QTextBlock block = first;
        while (block != last && offset > block.length() - 1) {
            offset -= block.length() - 1;
            block = block.next();
        }
        return int(qMin<qint64>(block.position() + offset, end));
    };
    QTextCursor cursor(document());
    cursor.setPosition(positionOf(qMax(0, column)));
    cursor.setPosition(positionOf(qint64(qMax(0, column)) + qMax(0, length)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

QTextBlock SourceEditor::lastBlockOfLine(int line) const
{
    const QTextBlock next = firstBlockOfLine(line + 1);
    // With no line after this one, its last block is the document's last.
    return next.isValid() ? next.previous() : document()->lastBlock();
}

bool SourceEditor::foldLines(int line, int endLine)
{
    const QTextBlock first = lastBlockOfLine(line).next();
    const QTextBlock last = lastBlockOfLine(endLine);
    if (!m_folds->fold(firstBlockOfLine(line), first, last))
        return false;
    // The caret inside goes to the end of the line left showing.
    const int to = last.position() + last.length() - 1;
    if (textCursor().position() > first.position() - 1 && textCursor().position() <= to) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(first.position() - 1);
        setTextCursor(cursor);
    }
    return true;
}

bool SourceEditor::isFolded(int line) const
{
    return m_folds->isFolded(line);
}

void SourceEditor::unfold(int line)
{
    m_folds->unfold(line);
}

void SourceEditor::unfoldAll()
{
    m_folds->unfoldAll();
}

void SourceEditor::foldsChanged()
{
    viewport()->update();
    m_gutter->update();
}

// The caret never stays out of sight in a folded element, whatever brought it there.
void SourceEditor::revealCursor()
{
    if (m_folds->isEmpty() || textCursor().block().isVisible())
        return;
    m_folds->reveal(textCursor().position());
}

} // namespace zarvela
