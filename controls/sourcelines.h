#pragma once

#include <QList>
#include <QStringView>
#include <QTextBlock>
#include <QTextBlockFormat>

namespace zarvela {

/// How a line of the source ends: every character the text document reads as a block break,
/// or None for no break at all (the last line, or a break between two pieces of one long line).
enum class LineEnd : quint8 {
    None,
    Lf,
    CrLf,
    Cr,
    ParagraphSeparator,
    BeginningOfFrame,
    EndOfFrame
};

/// The source view's lines and how they map onto the blocks of its text document.
///
/// Each line is one block, except that a line longer than PieceLength is laid out as several
/// blocks ("pieces"), because the editor lays out and reshapes a whole block on every keystroke.
/// A block records in its block format how the line before it ended: LineEnd::None for a piece
/// that continues the line, nothing at all for the document's usual line end. The document keeps
/// the format of the first block when two blocks are joined and copies it when one is split, so
/// the record stays with the break it describes through edits and undo.
namespace SourceLines {

struct Line
{
    qsizetype begin = 0;
    qsizetype length = 0;
    LineEnd end = LineEnd::None; ///< the break after the line; None for the last one
};

/// Lines as the text document reads them: "\r\n" is one break, and "\n", "\r", U+2029, U+FDD0
/// and U+FDD1 are each a break. Always at least one line.
QList<Line> split(QStringView text);

/// The characters of a line end; empty for None.
QStringView text(LineEnd end);

/// The line end used most in `lines`, Lf when there is none (ties go to the earlier in the
/// order of LineEnd).
LineEnd mostCommonEnd(const QList<Line> &lines);

/// Lines longer than this are split into pieces.
constexpr qsizetype PieceLength = 2048;

/// Where the piece of `line` that begins at `from` ends: just before the last '<' in the second
/// half of the piece where there is one, so that a tag begins a piece, else after PieceLength
/// characters, moved back so as not to part a surrogate pair or a character from the combining
/// marks after it. A piece other than the last is always more than half of PieceLength long, so
/// a run of marks longer than that is cut between two marks.
qsizetype pieceEnd(QStringView line, qsizetype from);

/// The block format recording that `before` ends the line before a block.
QTextBlockFormat blockFormat(LineEnd before);

/// How the line before `block` ended; `usual` when the block records nothing.
LineEnd endBefore(const QTextBlock &block, LineEnd usual);

/// Whether `block` is a piece continuing the line of the block before it.
bool isPiece(const QTextBlock &block);

} // namespace SourceLines

} // namespace zarvela
