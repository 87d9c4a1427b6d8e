/*
 * Drives a source editor widget and its HTML lexer through Qt Test and compares the outcome with
 * exact strings, positions and paint regions. Helpers build the markup, turn lexer spans into
 * strings of letters, place the caret by quoted text and convert document positions into source
 * offsets. Two ways of counting run through the tests: a document position counts a line end as
 * one character, and a join inside a long line as one too, while in the source text CRLF is two
 * characters and a join is none. Colours and matched-tag marks arrive late, so the tests paint,
 * process events or wait before they look at them.
 */
#include "controls/htmlhighlighter.h"
#include "controls/htmllexer.h"
#include "controls/sourceeditor.h"
#include "controls/sourcefindbar.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

using namespace zarvela;

namespace {

// The ways lineBreaks can change the text. Paste and Type use the row's argument; the key presses
// ignore it, so their rows pass an empty string.
enum class Edit { Enter, ShiftEnter, Backspace, Delete, Paste, Type };

// A line of markup, `length` characters long, with no line break in it.
QString markupLine(qsizetype length)
{
    QString line;
    line.reserve(length + 64);
    // Each cell carries its own number, which lets a long enough excerpt be found in one place
    // only. Cell 0 is 37 characters long and later ones grow with their digits, so the loop may
    // overshoot the wanted length; the 64 spare characters reserved above leave room for that.
    for (int i = 0; line.size() < length; ++i)
        line += QStringLiteral("<td class=\"c%1\">celda %1 &amp; más</td>").arg(i);
    // The cut falls wherever the length says, so the line may well end in the middle of a tag or
    // an entity. Callers rely on the exact length and not on well-formed markup.
    line.truncate(length);
    return line;
}

QString linesOf(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<p>%1</p>\n").arg(i);
    // Without this the last line end would open one more, empty line: linesOf(99) has to be 99
    // lines for the gutter test, not 100. With a count of 0 the text is empty and there is nothing
    // to chop.
    text.chop(1);
    return text;
}

// The classes of `markup` as one letter per character, read line by line ('\n') and piece by
// piece ('¦', a join inside one line), the separators kept; '!' where spans overlap.
QString classesOf(const QString &markup)
{
    // Indexed by the number of the span's syntax, so the letters follow the order of the
    // HtmlSyntax values: a value added or moved there needs its letter added or moved here.
    static const QString letters = QStringLiteral(".tavcde");
    QString out;
    int state = HtmlLexer::InitialState;
    qsizetype from = 0;
    // The test is <= so that an empty last piece is scanned too. For "a\n" the first turn takes
    // "a" and sets from to 2, the size; the second scans the empty line after the break and sets
    // from to 3, which ends the loop. Empty markup gets one turn.
    while (from <= markup.size()) {
        qsizetype to = from;
        while (to < markup.size() && markup[to] != u'\n' && markup[to] != u'¦')
            ++to;
        const QStringView piece = QStringView(markup).mid(from, to - from);
        // True only before '\n'. A join and the end of the markup both count as no break, which is
        // why a '<' just before '\n' comes out as text while a '<' at the very end comes out as a
        // possible tag.
        const bool lineBreak = to < markup.size() && markup[to] == u'\n';
        QList<HtmlLexer::Span> spans;
        // The state returned for one piece is the start of the next. This is the one thing that
        // carries an open comment, quoted value or script over a break or a join.
        state = HtmlLexer::scan(piece, state, lineBreak, &spans);
        QString classes(piece.size(), u'.');
        for (const HtmlLexer::Span &span : std::as_const(spans)) {
            // Span offsets count from the start of the piece, not of the markup, so they index the
            // piece's own string of letters.
            for (int k = span.start; k < span.start + span.length; ++k)
                classes[k] = classes[k] == u'.' ? letters[int(span.syntax)] : u'!';
        }
        out += classes;
        if (to < markup.size())
            out += markup[to];
        from = to + 1;
    }
    return out;
}

void painted(SourceEditor &editor)
{
    editor.grab(); // paints, and so colours what is shown
}

// Puts the caret just inside the copy of `named` that "text#n" names (the first without "#n"),
// found as the find bar finds it, over the joins of a line in pieces too.
bool caretInto(SourceEditor &editor, const QString &named)
{
    // "</div>#1" is split into "</div>" and 1, which means the second copy, as counting starts
    // from 0. The last '#' is taken as the separator, so a text that itself holds a '#' needs a
    // number after it.
    const qsizetype hash = named.lastIndexOf(u'#');
    const QString needle = hash < 0 ? named : named.left(hash);
    const int copy = hash < 0 ? 0 : named.mid(hash + 1).toInt();
    editor.moveCursor(QTextCursor::Start);
    // Runs copy + 1 times, and counts on each search going on from the selection the one before it
    // left. Starting at the top of the document makes the count independent of where the caret
    // was.
    for (int i = 0; i <= copy; ++i) {
        if (!editor.find(needle, QTextDocument::FindCaseSensitively))
            return false;
    }
    QTextCursor cursor = editor.textCursor();
    // Setting the position without KeepAnchor drops the selection, and one step in from its start
    // puts the caret between the '<' and what follows it. The cursor is a copy, so the editor sees
    // nothing of this until it is handed back.
    cursor.setPosition(cursor.selectionStart() + 1);
    editor.setTextCursor(cursor);
    return true;
}

// Where the copy of `named` that "text#n" names begins in `text`.
qsizetype positionOf(const QString &text, const QString &named)
{
    const qsizetype hash = named.lastIndexOf(u'#');
    const QString needle = hash < 0 ? named : named.left(hash);
    const int copy = hash < 0 ? 0 : named.mid(hash + 1).toInt();
    qsizetype at = text.indexOf(needle);
    // The check on at matters once a search fails: -1 + 1 is 0, so the next turn would search from
    // the beginning again and report the first copy instead of -1.
    for (int i = 0; i < copy && at >= 0; ++i)
        at = text.indexOf(needle, at + 1);
    return at;
}

// A document position as one in a text whose line ends are one character: the joins of
// pieces are no character of it. -1 stays -1.
qsizetype sourcePosition(const SourceEditor &editor, int position)
{
    if (position < 0)
        return -1;
    qsizetype joins = 0;
    // A join takes up one document position, counted at the block that continues the line. A block
    // starting exactly at the position counts, since its join lies before it: in the third piece
    // of the first line, position 5000 is offset 4998 of the source.
    for (QTextBlock block = editor.document()->begin();
         block.isValid() && block.position() <= position; block = block.next())
        joins += SourceLines::isPiece(block) ? 1 : 0;
    return position - joins;
}

QList<bool> visibleLines(const SourceEditor &editor)
{
    QList<bool> visible;
    // One entry for each block, so a long line would give an entry per piece. The folding tests
    // use short lines, where block numbers and line numbers agree.
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        visible.append(block.isVisible());
    return visible;
}

QStringList actionTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions()) {
        // Separators have no text to compare. The '&' marks a menu mnemonic, and taking it out
        // keeps the expected lists free of the choice of shortcut letters. It is removed from a
        // copy, as remove changes the string it is called on.
        if (!action->isSeparator())
            texts.append(QString(action->text()).remove(u'&'));
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, and calls a slot ending in _data
// first to fill the rows its namesake fetches. The tests that need an editor make their own, so no
// text, fold or undo step passes from one to the next; the clipboard is shared, and is set in each
// test before it is read.
class TestSourceEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void longLineInPieces();
    void lineBreaks_data();
    void lineBreaks();
    void copyKeepsTheText();
    void undoAndRedo();
    void setTextIsNotUndoable();
    void textChangedOncePerChange();
    void lexerClasses_data();
    void lexerClasses();
    void lexerStates();
    void editorColours_data();
    void editorColours();
    void coloursOnlyWhatIsShown();
    void keystrokePaints_data();
    void keystrokePaints();
    void gutterFollowsTheRows();
    void find_data();
    void find();
    void findBarKeys();
    void gutterGrowsWithTheLines();
    void tagMatch_data();
    void tagMatch();
    void matchedTagsMarked();
    void folding();
    void foldFromTheGutter();
    void foldedElementShowsItIsFolded();
    void contextMenuInSpanish();
};

void TestSourceEditor::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("only a break") << QStringLiteral("\n") << 2;
    QTest::newRow("LF") << QStringLiteral("<p>a</p>\n<p>b</p>\n") << 3;
    QTest::newRow("CRLF") << QStringLiteral("<p>a</p>\r\n<p>b</p>\r\n") << 3;
    QTest::newRow("CR") << QStringLiteral("a\rb\r") << 3;
    // CRLF is one end, not two. The ends here are CRLF, LF, CR, CRLF, LF, CR and CR, seven in all,
    // and so eight lines; the line count is one more than the number of ends in each row.
    QTest::newRow("mixed") << QStringLiteral("a\r\nb\nc\rd\r\n\n\r\re") << 8;
    QTest::newRow("CR, CRLF, LF in a row") << QStringLiteral("\r\r\n\n") << 4;
    QTest::newRow("tabs and trailing spaces") << QStringLiteral("\t<p>\t x \t</p>  \n\t ") << 2;
    QTest::newRow("non-ASCII, no-break space, line separator")
        << QStringLiteral("ñandú «cita» € 😀 a\u00A0b\u2028c") << 1;
    // QTextDocument starts a new block at U+2029, U+FDD0 and U+FDD1, so these three characters
    // make four lines. The text has to come back with the same characters all the same, not with
    // '\n' in their place.
    QTest::newRow("characters the document reads as breaks")
        << QStringLiteral("a\u2029b\uFDD0c\uFDD1d") << 4;
    QTest::newRow("control characters")
        << (QStringLiteral("a") + QChar(0) + QStringLiteral("\x01\x1b\f\vb")) << 1;
    QTest::newRow("a 1 MB line of markup") << markupLine(1 << 20) << 1;
    // 1 << 19 emoji of two UTF-16 units each give the same 1 << 20 units as the row above, but
    // with no '<' to begin a piece at and a pair that must not be split at each odd offset.
    QTest::newRow("a 1 MB line of surrogate pairs, no '<'")
        << QStringLiteral("😀").repeated(1 << 19) << 1;
    QTest::newRow("200 000 combining marks")
        << QStringLiteral("<p>a") + QString(200000, QChar(0x0301)) + QStringLiteral("</p>") << 1;
    QTest::newRow("a long line among short ones, unusual ends")
        << (QStringLiteral("a\r\n") + markupLine(20000) + QStringLiteral("\rb\nc\r\nd")) << 5;
}

void TestSourceEditor::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    SourceEditor editor;
    // Text already there shows that setText replaces it all, rather than adding to it, and starts
    // again with the caret at 0 and the document unmodified.
    editor.setText(QStringLiteral("something before"));
    editor.setText(text);
    // The sizes are compared first because a failure then shows two plain numbers. The text itself
    // goes through QVERIFY, whose message does not quote a string that may be a million characters
    // long.
    QCOMPARE(editor.text().size(), text.size());
    QVERIFY(editor.text() == text);
    QCOMPARE(editor.lineCount(), lines);
    QVERIFY(!editor.isModified());
    QCOMPARE(editor.textCursor().position(), 0);
}

// A long line is laid out in pieces: they are no lines of their own, they break nothing a
// glyph is drawn from, and editing over a join edits the text as if it were not there.
void TestSourceEditor::longLineInPieces()
{
    const QString line = markupLine(50000);
    const QString emoji = QStringLiteral("😀").repeated(10000);
    SourceEditor editor;
    editor.setText(emoji);
    QVERIFY(editor.blockCount() > 1);
    // A low surrogate at the front of a piece would mean a pair cut in two, with neither half
    // drawable as the emoji. front() needs a character to return, so the loop also relies on no
    // piece being empty.
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        QVERIFY(!block.text().front().isLowSurrogate());

    editor.setText(line);
    QVERIFY(editor.blockCount() > 10);
    QCOMPARE(editor.lineCount(), 1);
    const QTextBlock second = editor.document()->begin().next();
    QVERIFY(SourceLines::isPiece(second));
    QCOMPARE(second.text().front(), u'<'); // a tag begins a piece where it can
    const int join = second.position();    // the document position; one less in the text
    const int offset = join - 1;

    // At the start of the second piece the character before the caret is the join, which is not in
    // the text. Backspace therefore has to take the last character of the first piece, at offset -
    // 1, and undo has to restore it.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(join);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(editor.text(), QString(line).remove(offset - 1, 1));
    editor.undo();
    QCOMPARE(editor.text(), line);

    // join - 1 is the end of the first piece. Delete has to reach over the join and take the first
    // character of the second piece, which is the one at offset.
    cursor.setPosition(join - 1);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QCOMPARE(editor.text(), QString(line).remove(offset, 1));
    editor.undo();

    // One press of Right from the end of the first piece must pass the join and one real character
    // together. The X then lands at offset + 1; if the key stopped at the join, it would land at
    // offset.
    cursor.setPosition(join - 1);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClicks(&editor, QStringLiteral("X"));
    QCOMPARE(editor.text(), QString(line).insert(offset + 1, u'X'));
    editor.undo();

    // Enter at a join makes a real line end there, so the line count goes from 1 to 2. After undo
    // the same place must be a join again, which the text alone and the count of 1 both show.
    cursor.setPosition(join);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.text(), QString(line).insert(offset, u'\n'));
    QCOMPARE(editor.lineCount(), 2);
    editor.undo();
    QCOMPARE(editor.text(), line);
    QCOMPARE(editor.lineCount(), 1);

    // Find sees the line whole: a match over the join, selected from piece to piece.
    int half = 4; // long enough to occur once only
    // Cells end and begin alike, so a few characters on either side of the join occur all along
    // the line. The window grows on both sides until the first and the last occurrence are the
    // same, at offset - half, which takes enough of a cell's number to set it apart.
    while (line.indexOf(line.mid(offset - half, 2 * half)) != offset - half ||
           line.lastIndexOf(line.mid(offset - half, 2 * half)) != offset - half)
        ++half;
    const QString overJoin = line.mid(offset - half, 2 * half);
    editor.moveCursor(QTextCursor::Start);
    QVERIFY(editor.find(overJoin, QTextDocument::FindCaseSensitively));
    QCOMPARE(editor.textCursor().selectionStart(), offset - half);
    // The match has 2 * half characters but spans one position more, for the join inside it. The
    // start lies before the first join, where document and text positions agree; the end is offset
    // + half + 1, which is join + half.
    QCOMPARE(editor.textCursor().selectionEnd(), join + half);
    // There is just this one match and it is selected already, so the backward search has to come
    // back to the same place instead of reporting nothing.
    QVERIFY(editor.find(overJoin, QTextDocument::FindBackward));
    QCOMPARE(editor.textCursor().selectionStart(), offset - half);

    // Pasted, a long line is laid out in pieces too.
    editor.setText(QStringLiteral("ab"));
    cursor.setPosition(1);
    editor.setTextCursor(cursor);
    editor.insertPlainText(line);
    QVERIFY(editor.blockCount() > 10);
    QCOMPARE(editor.text(), u'a' + line + u'b');
}

void TestSourceEditor::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position"); // in the document, where a line end counts one
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("result");
    QTest::newRow("Enter in a CRLF page") << QStringLiteral("a\r\nb") << 1 << Edit::Enter
                                          << QString() << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("Enter in a CR page")
        << QStringLiteral("a\rb") << 3 << Edit::Enter << QString() << QStringLiteral("a\rb\r");
    // LF is used twice here and CRLF once, so a new line ends in LF although the first end in the
    // page is CRLF. Position 7 is the end of the text: four letters and three ends of one position
    // each.
    QTest::newRow("Enter takes the end used most")
        << QStringLiteral("a\r\nb\nc\nd") << 7 << Edit::Enter << QString()
        << QStringLiteral("a\r\nb\nc\nd\n");
    QTest::newRow("Shift+Enter is a line end, not U+2028")
        << QStringLiteral("a\r\nb") << 1 << Edit::ShiftEnter << QString()
        << QStringLiteral("a\r\n\r\nb");
    // Position 6 is the end of the first line, after a tab, two spaces and "<p>". The new line
    // gets a copy of the tab and the two spaces, and the CRLF that was there stays after it.
    QTest::newRow("Enter keeps the indentation")
        << QStringLiteral("\t  <p>\r\n") << 6 << Edit::Enter << QString()
        << QStringLiteral("\t  <p>\r\n\t  \r\n");
    // Only the two spaces before the caret are copied. The two after it move down with the tag, so
    // the new line has 2 + 2 = 4 spaces and "<p>" keeps its column.
    QTest::newRow("Enter inside the indentation keeps what is before")
        << QStringLiteral("    <p>") << 2 << Edit::Enter << QString()
        << QStringLiteral("  \n    <p>");
    // Position 2 is just before the b, so Backspace removes the CRLF as a whole. The LF after b
    // must stay an LF; the joined line keeps the end of its second half.
    QTest::newRow("Backspace joins, the end after stays")
        << QStringLiteral("a\r\nb\nc") << 2 << Edit::Backspace << QString()
        << QStringLiteral("ab\nc");
    QTest::newRow("Delete joins, the end after stays")
        << QStringLiteral("a\r\nb\nc") << 3 << Edit::Delete << QString()
        << QStringLiteral("a\r\nbc");
    // The pasted LF, CR and CRLF each become CRLF, the page's own end. The last of them is
    // followed by the CRLF that stood after the a, hence the empty line before b.
    QTest::newRow("pasted breaks take the usual end")
        << QStringLiteral("a\r\nb") << 1 << Edit::Paste << QStringLiteral("x\ny\rz\r\n")
        << QStringLiteral("ax\r\ny\r\nz\r\n\r\nb");
    QTest::newRow("typing after an unusual end")
        << QStringLiteral("a\rb\nc\nd") << 3 << Edit::Type << QStringLiteral("xy")
        << QStringLiteral("a\rbxy\nc\nd");
    // QTextDocument's toPlainText turns U+00A0 into an ordinary space, so an editor that read its
    // text or its pasted data that way would lose the difference.
    QTest::newRow("pasting a no-break space keeps it")
        << QStringLiteral("ab") << 1 << Edit::Paste << QStringLiteral("&\u00A0;")
        << QStringLiteral("a&\u00A0;b");
}

void TestSourceEditor::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(Edit, edit);
    QFETCH(QString, argument);
    QFETCH(QString, result);
    SourceEditor editor;
    editor.setText(text);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
    switch (edit) {
    case Edit::Enter:
        QTest::keyClick(&editor, Qt::Key_Return);
        break;
    case Edit::ShiftEnter:
        QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case Edit::Backspace:
        QTest::keyClick(&editor, Qt::Key_Backspace);
        break;
    case Edit::Delete:
        QTest::keyClick(&editor, Qt::Key_Delete);
        break;
    case Edit::Paste:
        // Goes through the real clipboard so that paste takes the same way as for a user. What the
        // clipboard held before is not put back.
        QGuiApplication::clipboard()->setText(argument);
        editor.paste();
        break;
    case Edit::Type:
        QTest::keyClicks(&editor, argument);
        break;
    }
    QCOMPARE(editor.text(), result);
    QVERIFY(editor.isModified());
    // One edit may be several undo steps, so it undoes until there are none left. The source must
    // then be the same down to the kind of each line end, and the modified flag must be off again
    // without anyone resetting it.
    while (editor.document()->isUndoAvailable())
        editor.undo();
    QCOMPARE(editor.text(), text);
    QVERIFY(!editor.isModified());
}

void TestSourceEditor::copyKeepsTheText()
{
    const QString text = QStringLiteral("a\u00A0b\r\nc\rd\n") + markupLine(9000);
    SourceEditor editor;
    editor.setText(text);
    editor.selectAll();
    editor.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    QTextCursor cursor = editor.textCursor();
    // Positions 2 to 6 hold b, an end, c and an end, four positions in the document. The copy has
    // five characters because the first end is written out as CRLF, and the second stays a lone
    // CR: ends are copied as they are and not made alike.
    cursor.setPosition(2);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("b\r\nc\r"));
}

void TestSourceEditor::undoAndRedo()
{
    const QString text = QStringLiteral("<p>a</p>\r\n<p>b</p>");
    SourceEditor editor;
    editor.setText(text);
    QTextCursor cursor = editor.textCursor();
    // Position 4 is just after the a. Typing gives "abc", Enter splits the line, the first
    // Backspace joins it again and the second takes the c, which leaves "ab".
    cursor.setPosition(4);
    editor.setTextCursor(cursor);
    QTest::keyClicks(&editor, QStringLiteral("bc"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    const QString edited = QStringLiteral("<p>ab</p>\r\n<p>b</p>");
    QCOMPARE(editor.text(), edited);
    QVERIFY(editor.isModified());

    while (editor.document()->isUndoAvailable())
        editor.undo();
    QCOMPARE(editor.text(), text);
    QVERIFY(!editor.isModified());
    while (editor.document()->isRedoAvailable())
        editor.redo();
    QCOMPARE(editor.text(), edited);
    QVERIFY(editor.isModified());

    // Moves the unmodified point to the edited text. From here undo leads away from it, so the
    // flag goes on even though the text gets closer to the one first set, and redo leads back to
    // it, so the flag goes off.
    editor.setModified(false); // as after a save
    QVERIFY(!editor.isModified());
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor.isModified());
    // Checks just that something was undone. How much typing one Ctrl+Z takes back is left open,
    // as Qt merges neighbouring keystrokes into one step.
    QVERIFY(editor.text() != edited);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier); // the menu's redo key
    QCOMPARE(editor.text(), edited);
    QVERIFY(!editor.isModified());
}

void TestSourceEditor::setTextIsNotUndoable()
{
    SourceEditor editor;
    editor.setText(QStringLiteral("a"));
    QTest::keyClicks(&editor, QStringLiteral("x"));
    editor.setText(QStringLiteral("b"));
    QVERIFY(!editor.document()->isUndoAvailable());
    // With nothing to undo the call must do nothing: neither the x typed earlier nor the first
    // text may come back.
    editor.undo();
    QCOMPARE(editor.text(), QStringLiteral("b"));
}

// Colouring changes layout formats only: it must not look like an edit to whoever listens.
void TestSourceEditor::textChangedOncePerChange()
{
    SourceEditor editor;
    editor.resize(400, 300);
    // Both spies are in place before setText, so its single textChanged is counted.
    // modificationChanged stays at 0 because the document is unmodified before and after.
    QSignalSpy changed(&editor, &QPlainTextEdit::textChanged);
    QSignalSpy modified(&editor, &QPlainTextEdit::modificationChanged);
    editor.setText(QStringLiteral("a\r\n<p class=\"x\">b</p>\n") + markupLine(10000));
    QCOMPARE(changed.size(), 1);
    painted(editor);
    // Going to the end brings lines into view that have not been coloured yet, so the second
    // painting does fresh colouring work. The count must still be 1 after it.
    editor.moveCursor(QTextCursor::End);
    painted(editor);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(modified.size(), 0);
    QVERIFY(!editor.isModified());
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(modified.size(), 1);
    QVERIFY(editor.isModified());
}

void TestSourceEditor::lexerClasses_data()
{
    // '.' text, 't' tag, 'a' attribute name, 'v' attribute value, 'c' comment,
    // 'd' doctype or other declaration, 'e' entity.
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("classes");
    // The quotes belong to the value, while the '=' and the spaces between attributes count as
    // text. An unquoted value, as in id=y, is just its own characters.
    QTest::newRow("start tag with attributes") << QStringLiteral("<a href=\"x\" id=y title='z'>")
                                               << QStringLiteral("tt.aaaa.vvv.aa.v.aaaaa.vvvt");
    // A reference counts as an entity when a ';' ends it: "&amp;" and "&#38;" are five letters e
    // each, but "&x " stays text. The space inside "</p >" is text too, with the '>' after it
    // still part of the tag.
    QTest::newRow("text, references, end tag")
        << QStringLiteral("a &amp; b &#38; &x </p >") << QStringLiteral("..eeeee...eeeee....ttt.t");
    QTest::newRow("self-closing tag, a lone '<'")
        << QStringLiteral("<br/>a < b") << QStringLiteral("ttttt.....");
    QTest::newRow("a '<' ending the last line may yet open a tag")
        << QStringLiteral("a<\nb<") << QStringLiteral("..\n.t");
    QTest::newRow("comment with markup in it")
        << QStringLiteral("<!-- a <b> -->x") << QStringLiteral("cccccccccccccc.");
    QTest::newRow("short comments end at once")
        << QStringLiteral("<!-->a<!--->b") << QStringLiteral("ccccc.cccccc.");
    QTest::newRow("--!> ends a comment")
        << QStringLiteral("<!-- x --!>y") << QStringLiteral("ccccccccccc.");
    QTest::newRow("doctype and processing instruction")
        << QStringLiteral("<!DOCTYPE html><?xml v?>") << QString(24, u'd');
    QTest::newRow("script text is no markup")
        << QStringLiteral("<script>if (a<b) s=\"</p>\";</script>")
        << QStringLiteral("tttttttt") + QString(18, u'.') + QStringLiteral("ttttttttt");
    QTest::newRow("style end tag in any case")
        << QStringLiteral("<STYLE>a</b></Style>x") << QStringLiteral("ttttttt.....tttttttt.");
    QTest::newRow("only the whole name ends a script")
        << QStringLiteral("<script></scripty></script>")
        << QStringLiteral("tttttttt..........ttttttttt");
    QTest::newRow("a quoted value over lines") << QStringLiteral("<div\n  class=\"a\nb\">x</div>")
                                               << QStringLiteral("tttt\n..aaaaa.vv\nvvt.tttttt");
    QTest::newRow("a comment over lines")
        << QStringLiteral("a<!--\n<p>\n-->b") << QStringLiteral(".cccc\nccc\nccc.");
    QTest::newRow("a script over lines")
        << QStringLiteral("<script>\na<b\n</script>") << QStringLiteral("tttttttt\n...\nttttttttt");
    // The break ends the value c, so the d on the next line is a new attribute name and not more
    // of the value. The '<' before the second break can no longer open a tag and stays text, and y
    // after it is plain text.
    QTest::newRow("a line break ends an unquoted value and a lone '<'")
        << QStringLiteral("<a b=c\nd>x<\ny") << QStringLiteral("tt.a.v\nat..\n.");
    // The name is cut after "scr", so the lexer has to remember the first part to know a script
    // has begun. If it did not, "<b" in the next characters would be coloured as a tag instead of
    // staying script text.
    QTest::newRow("a script's name and end over piece joins")
        << QStringLiteral("<scr¦ipt>a<b¦</script>¦x") << QStringLiteral("tttt¦tttt...¦ttttttttt¦.");
    QTest::newRow("an attribute over piece joins")
        << QStringLiteral("<a hr¦ef=\"x¦y\">") << QStringLiteral("tt.aa¦aa.vv¦vvt");
    // An opening quote, "<!--" or "<?" that ended a piece was once left uncoloured.
    QTest::newRow("quotes ending pieces")
        << QStringLiteral("<a b=\"¦x\" c='¦y'>") << QStringLiteral("tt.a.v¦vv.a.v¦vvt");
    QTest::newRow("a comment opening at a piece's end")
        << QStringLiteral("<!--¦x-->") << QStringLiteral("cccc¦cccc");
    QTest::newRow("declarations opening at a piece's end")
        << QStringLiteral("<?¦x><!D¦x>") << QStringLiteral("dd¦ddddd¦dd");
}

void TestSourceEditor::lexerClasses()
{
    QFETCH(QString, markup);
    QFETCH(QString, classes);
    // Compares the lengths first, so that a row with a letter too many or too few is reported as
    // such and not as a wrong class somewhere in the middle.
    QCOMPARE(classes.size(), markup.size());
    QCOMPARE(classesOf(markup), classes);
}

// Only the states scan returns are states: another number, handed over by mistake, must not
// read past the lexer's tables (debug builds stop on it).
void TestSourceEditor::lexerStates()
{
    const QString markup = QStringLiteral("<!DOCTYPE html><p a=\"1\" b='2' c=3 d/>&amp;&#38; "
                                          "<!-- x --><script>a</scr</script><style></style >");
    // Cutting the markup after each character makes scan stop at each point a piece could end:
    // inside names, quotes, entities, comments and end tags half read. No span list is passed,
    // since just the state is wanted.
    for (qsizetype length = 1; length <= markup.size(); ++length) {
        const int state = HtmlLexer::scan(QStringView(markup).left(length), 0, false);
        QVERIFY2(HtmlLexer::isState(state), qPrintable(markup.left(length)));
    }
    QVERIFY(HtmlLexer::isState(HtmlLexer::InitialState));
    for (int number : {-1, 16, 17 | 40 << 9, 31, 9 << 5, 0x1FFFFFFF})
        QVERIFY2(!HtmlLexer::isState(number), qPrintable(QString::number(number)));
#ifdef QT_NO_DEBUG
    // Built only where QT_NO_DEBUG is defined, as the call below would stop a debug build. A
    // number that is no state has to give the result of starting afresh: the a is text, "</p>" is
    // the one span, and the state at the end is the initial one.
    QList<HtmlLexer::Span> spans;
    QCOMPARE(HtmlLexer::scan(QStringLiteral("a</p>"), 16, false, &spans), HtmlLexer::InitialState);
    QCOMPARE(spans.size(), 1);
#endif
}

void TestSourceEditor::editorColours_data()
{
    QTest::addColumn<QString>("at"); // the first place of this in the fixture
    QTest::addColumn<HtmlSyntax>("syntax");
    QTest::newRow("doctype") << QStringLiteral("DOCTYPE") << HtmlSyntax::Doctype;
    QTest::newRow("comment") << QStringLiteral("nota") << HtmlSyntax::Comment;
    QTest::newRow("tag") << QStringLiteral("p class") << HtmlSyntax::Tag;
    QTest::newRow("attribute") << QStringLiteral("class") << HtmlSyntax::AttributeName;
    QTest::newRow("value") << QStringLiteral("\"x\"") << HtmlSyntax::AttributeValue;
    QTest::newRow("text") << QStringLiteral("Hola") << HtmlSyntax::Text;
    QTest::newRow("entity") << QStringLiteral("&amp;") << HtmlSyntax::Entity;
    QTest::newRow("end tag") << QStringLiteral("/p>") << HtmlSyntax::Tag;
}

void TestSourceEditor::editorColours()
{
    QFETCH(QString, at);
    QFETCH(HtmlSyntax, syntax);
    const QString fixture = QStringLiteral("<!DOCTYPE html>\r\n<!-- nota\r\n-->\r\n"
                                           "<p class=\"x\">Hola &amp; adiós</p>\r\n");
    SourceEditor editor;
    editor.resize(500, 300);
    editor.setText(fixture);
    // Nothing is coloured until it is painted, so without this the document would still report
    // plain text throughout.
    painted(editor);
    // The document counts CRLF as one, so one is taken off for each CRLF before the place. "p
    // class" is at index 34 of the fixture with three CRLFs before it, which makes position 31.
    const int position = int(fixture.indexOf(at)) -
                         int(fixture.left(fixture.indexOf(at)).count(QStringLiteral("\r\n")));
    QCOMPARE(HtmlHighlighter::syntaxAt(editor.document(), position), syntax);
}

void TestSourceEditor::coloursOnlyWhatIsShown()
{
    // A comment open over the first 3000 lines, markup after it.
    const QString text =
        QStringLiteral("<!--\n") + linesOf(3000) + QStringLiteral("\n-->\n") + linesOf(3000);
    SourceEditor editor;
    editor.resize(500, 300);
    editor.setText(text);
    painted(editor);
    QTextDocument *doc = editor.document();
    // One past the start of the last line, on the p of "<p>2999</p>". Plain text here means not
    // coloured yet, as the same place is a tag once it has been shown.
    const int last = doc->lastBlock().position() + 1;
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, 5 + 1), HtmlSyntax::Comment);
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, last), HtmlSyntax::Text); // not coloured yet

    editor.moveCursor(QTextCursor::End);
    painted(editor);
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, last), HtmlSyntax::Tag);
    // Block 2000 lies inside the comment. The lexer had to pass it to know that the comment ends
    // before the last line, but it was never on screen, so it carries no colours.
    const int middle = doc->findBlockByNumber(2000).position() + 1;
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, middle), HtmlSyntax::Text); // passed, not coloured

    // An edit recolours the line it is made in.
    const int edited = doc->findBlockByNumber(3002).position(); // "<p>0</p>" after the comment
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(edited);
    editor.setTextCursor(cursor);
    painted(editor);
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, edited), HtmlSyntax::Tag);
    // Typed before "<p>", so the x now stands where the tag began and has to turn to text, and the
    // '<' of "<i>" two places on has to be a tag.
    QTest::keyClicks(&editor, QStringLiteral("x <i>"));
    painted(editor);
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, edited), HtmlSyntax::Text);
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, edited + 2), HtmlSyntax::Tag);

    // Closing the comment early recolours what is shown below it.
    editor.moveCursor(QTextCursor::Start);
    editor.moveCursor(QTextCursor::EndOfLine);
    QTest::keyClicks(&editor, QStringLiteral("-->"));
    painted(editor);
    QCOMPARE(HtmlHighlighter::syntaxAt(doc, doc->findBlockByNumber(1).position() + 1),
             HtmlSyntax::Tag);
}

namespace {

// Gathers where a widget is painted.
class PaintWatch : public QObject
{
public:
    // Counts from here on, so it has to be made once the first paints of the window are over. It
    // must be declared after the editor it watches, as in the tests here, so that it goes first.
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        // Lets the event go on to the widget. Returning true would swallow the paint, and with it
        // the colouring that painting sets off.
        return false;
    }
};

QWidget *gutterOf(SourceEditor &editor)
{
    // Found by place: one pixel in from the editor's left edge, level with the top of the
    // viewport. The editor has to be laid out with its gutter by then, so the tests ask after the
    // window is shown.
    return editor.childAt(editor.contentsRect().left() + 1, editor.viewport()->y() + 1);
}

} // namespace

void TestSourceEditor::keystrokePaints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line"); // typed at the end of this line
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("paints");       // at most
    QTest::addColumn<QList<int>>("shown"); // lines that must be painted afresh

    const QString lines = QStringLiteral("<p>1</p> uno\n<p>2</p> dos\n<p>3</p> tres\n<p>4</p>");
    // Colouring the line typed in must not paint it a second time.
    QTest::newRow("in a line") << lines << 1 << QStringLiteral("x") << 1 << QList<int>{1};
    // The lines below the comment's end change colour: they are painted too.
    QTest::newRow("closing a comment") << QStringLiteral("<!-- nota --\n") + lines << 0
                                       << QStringLiteral(">") << 2 << QList<int>{0, 1, 2, 3, 4};
}

void TestSourceEditor::keystrokePaints()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(int, paints);
    QFETCH(QList<int>, shown);
    SourceEditor editor;
    editor.resize(400, 300);
    editor.setText(text);
    QTextCursor cursor(editor.document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(cursor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The line after the typed one, or the typed line itself at the end of the text. Its colour
    // before the key press is kept to show later that it changed, as when closing the comment
    // turns it from comment to tag.
    const int below = line + 1 < editor.blockCount() ? line + 1 : line;
    const int belowPosition = editor.document()->findBlockByNumber(below).position();
    const HtmlSyntax before = HtmlHighlighter::syntaxAt(editor.document(), belowPosition);
    // Lets paints still pending from showing the window go through first; otherwise they would be
    // counted as the key's.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    PaintWatch watch(editor.viewport());
    PaintWatch gutter(gutterOf(editor));
    QTest::keyClicks(&editor, typed);
    QTRY_VERIFY(watch.paints > 0);
    // The wait above ends with the first paint. These rounds give an unwanted second or third one
    // time to happen, since the check on the next line is an upper limit.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY2(watch.paints <= paints, qPrintable(QString::number(watch.paints)));
    for (const int each : std::as_const(shown)) {
        // cursorRect and the region of the viewport's paint events are both in viewport
        // coordinates, so they can be compared as they are. The middle of the row avoids doubts
        // about its edges.
        const QRect row =
            editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(each)));
        QVERIFY2(watch.painted.contains(row.center()), qPrintable(QString::number(each)));
    }
    if (shown.size() > 1) // what was painted was coloured anew
        QVERIFY(HtmlHighlighter::syntaxAt(editor.document(), belowPosition) != before);
    // The numbers stay as they are: the gutter is not painted again all over.
    const QRect last = editor.cursorRect(QTextCursor(editor.document()->lastBlock()));
    // Some of the gutter is expected to be painted, but not the part beside the last line. Its
    // number and place are the same as before in both rows, so painting there would mean the whole
    // gutter was done again.
    QVERIFY(gutter.paints > 0);
    QVERIFY(!gutter.painted.contains(QPoint(2, last.center().y())));
}

// A line that takes another row pushes the numbers below it down in the gutter.
void TestSourceEditor::gutterFollowsTheRows()
{
    SourceEditor editor;
    editor.resize(300, 300);
    editor.setText(QStringLiteral("<p>uno</p>\n<p>dos</p>\n<p>tres</p>"));
    editor.moveCursor(QTextCursor::Start);
    editor.moveCursor(QTextCursor::EndOfLine);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QTextBlock last = editor.document()->lastBlock();
    const int lastTop = editor.cursorRect(QTextCursor(last)).center().y();
    PaintWatch gutter(gutterOf(editor));
    // Types into the first line until it wraps, which shows as the last line moving down. Nothing
    // else ends the loop, so it depends on lines wrapping at the edge, and the narrow window keeps
    // the number of keys small.
    while (editor.cursorRect(QTextCursor(last)).center().y() == lastTop)
        QTest::keyClick(&editor, Qt::Key_A);
    QTRY_VERIFY(
        gutter.painted.contains(QPoint(2, editor.cursorRect(QTextCursor(last)).center().y())));
}

void TestSourceEditor::find_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("from");  // the cursor, in the document
    QTest::addColumn<int>("found"); // where the selection begins, -1 for none
    // "Uno dos uno DOS" is 0-14, the line end 15, "dos" 16-18.
    QTest::newRow("next, any case") << QStringLiteral("uno") << false << false << 0 << 0;
    QTest::newRow("next after the cursor") << QStringLiteral("uno") << false << false << 1 << 8;
    // From 9, inside the second "uno", there is no further match up to the end, so the search goes
    // on from the top and finds 0.
    QTest::newRow("round from the end") << QStringLiteral("uno") << false << false << 9 << 0;
    QTest::newRow("match case") << QStringLiteral("DOS") << false << true << 0 << 12;
    QTest::newRow("match case skips the others")
        << QStringLiteral("dos") << false << true << 5 << 16;
    // From 16 the match before is "DOS" at 12, taken because case does not count here. The "dos"
    // that starts at 16 lies after the cursor and is not a previous match.
    QTest::newRow("previous, any case") << QStringLiteral("dos") << true << false << 16 << 12;
    QTest::newRow("previous round from the start")
        << QStringLiteral("uno") << true << false << 0 << 8;
    QTest::newRow("previous, match case") << QStringLiteral("Uno") << true << true << 10 << 0;
    QTest::newRow("not found") << QStringLiteral("tres") << false << false << 0 << -1;
    QTest::newRow("not found in this case") << QStringLiteral("UNO") << true << true << 5 << -1;
}

void TestSourceEditor::find()
{
    QFETCH(QString, needle);
    QFETCH(bool, backward);
    QFETCH(bool, matchCase);
    QFETCH(int, from);
    QFETCH(int, found);
    SourceEditor editor;
    editor.setText(QStringLiteral("Uno dos uno DOS\r\ndos"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    editor.setTextCursor(cursor);
    SourceFindBar *bar = editor.findBar();
    editor.openFindBar();
    bar->setNeedle(needle);
    bar->setMatchCase(matchCase);
    if (backward)
        editor.findPrevious();
    else
        editor.findNext();
    if (found < 0) {
        // A failed search must leave the caret where it was and select nothing; the message is the
        // one sign of it. A search that goes round the end without finding anything may not leave
        // the caret at the top.
        QCOMPARE(editor.textCursor().position(), from);
        QVERIFY(!editor.textCursor().hasSelection());
        QCOMPARE(bar->message(), QStringLiteral("No se encontró «%1».").arg(needle));
    } else {
        QCOMPARE(editor.textCursor().selectionStart(), found);
        QCOMPARE(editor.textCursor().selectionEnd(), found + needle.size());
        QCOMPARE(bar->message(), QString());
    }
}

void TestSourceEditor::findBarKeys()
{
    SourceEditor editor;
    editor.resize(600, 300);
    editor.setText(QStringLiteral("uno dos\ndos tres dos"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    SourceFindBar *bar = editor.findBar();
    // The field, the buttons and the check box are reached by object name, so these names have to
    // be kept when the bar is changed. The labels are compared apart from them.
    auto *field = bar->findChild<QLineEdit *>(QStringLiteral("findField"));
    QVERIFY(field);
    QCOMPARE(bar->findChild<QPushButton *>(QStringLiteral("findNext"))->text(),
             QStringLiteral("Siguiente"));
    QCOMPARE(bar->findChild<QPushButton *>(QStringLiteral("findPrevious"))->text(),
             QStringLiteral("Anterior"));
    QCOMPARE(bar->findChild<QCheckBox *>(QStringLiteral("matchCase"))->text(),
             QStringLiteral("Mayúsculas y minúsculas"));

    // Ctrl+F opens the bar with the selected word to find; the bar takes room from the text.
    const int viewHeight = editor.viewport()->height();
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->needle(), QStringLiteral("dos"));
    QVERIFY(editor.viewport()->height() < viewHeight);
    QVERIFY(bar->geometry().top() >= editor.viewport()->geometry().bottom());

    // "dos" is at 4, 8 and 17. The one at 4 is selected, so Return goes to 8, F3 to 17,
    // Shift+Return back to 8, and Shift+F3 to 4, this time pressed in the editor and not in the
    // field.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(editor.textCursor().selectionStart(), 8);
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(editor.textCursor().selectionStart(), 17);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(editor.textCursor().selectionStart(), 8);
    QTest::keyClick(&editor, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(editor.textCursor().selectionStart(), 4);

    bar->setNeedle(QStringLiteral("cuatro"));
    bar->findChild<QPushButton *>(QStringLiteral("findNext"))->click();
    QCOMPARE(bar->message(), QStringLiteral("No se encontró «cuatro»."));
    QCOMPARE(editor.textCursor().selectionStart(), 4);
    QTest::keyClicks(field, QStringLiteral("s"));
    QCOMPARE(bar->message(), QString()); // a new text to find, no old message

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(editor.viewport()->height(), viewHeight);
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QTest::keyClick(&editor, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
}

void TestSourceEditor::gutterGrowsWithTheLines()
{
    SourceEditor editor;
    editor.resize(500, 300);
    // Sets the text and asks for the width at once, with no events in between, so the width has to
    // be up to date when setText returns.
    const auto widthFor = [&editor](const QString &text) {
        editor.setText(text);
        return editor.lineNumberAreaWidth();
    };
    const int one = widthFor(QStringLiteral("a"));
    // Up to 99 lines the width is that of a single line, so there is always room for two digits
    // and short pages do not shift as they grow. The first step comes with the third digit, at
    // 100.
    QCOMPARE(widthFor(linesOf(99)), one);
    const int hundred = widthFor(linesOf(100));
    QVERIFY(hundred > one);
    const int thousand = widthFor(linesOf(1000));
    QVERIFY(thousand > hundred);
    QVERIFY(widthFor(linesOf(10000)) > thousand);
    QVERIFY(editor.viewport()->geometry().left() >= editor.lineNumberAreaWidth());
    QCOMPARE(widthFor(markupLine(1 << 20)), one); // pieces are no lines
    // The text has to begin right where the gutter ends. The text before had 10000 lines, so this
    // also shows that the margin goes back when the lines get fewer.
    QCOMPARE(editor.viewport()->geometry().left() - editor.contentsRect().left(), one);

    // Typing lines widens it as they come.
    editor.setText(linesOf(99));
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.lineNumberAreaWidth(), hundred);
}

void TestSourceEditor::tagMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caret");   // the tag the caret is put into
    QTest::addColumn<bool>("onTag");      // whether that is a tag at all
    QTest::addColumn<QString>("partner"); // empty: none

    const QString page = QStringLiteral("<div>\n  <div class=\"a\">\n    <p>uno<br>dos</p>\n"
                                        "    <!-- <div> -->\n  </div>\n</div>\n<p>abierto\n");
    QTest::newRow("outer start") << page << "<div>" << true << "</div>#1";
    QTest::newRow("inner end") << page << "</div>" << true << "<div class";
    QTest::newRow("on one line") << page << "<p>" << true << "</p>";
    QTest::newRow("unclosed") << page << "<p>#1" << true << "";
    // A "<br>" has no end tag, so it is recognised as a tag but has no partner, and it must not
    // upset the pairing of the "<p>" around it.
    QTest::newRow("void") << page << "<br>" << true << "";
    // The second exact "<div>" is the one in the comment, since "<div class" does not match. It is
    // no tag, and it may not be counted when the outer and the inner div are paired either.
    QTest::newRow("in a comment") << page << "<div>#1" << false << "";

    QString pieces = QStringLiteral("<table>\n<tr>");
    // Cell n is also copy n of "<td" and "</td>", which is what lets the rows below name a pair by
    // one number. "#200" needs cell 200: cells 0 to 199 with what stands before them take 4792
    // characters, so three times PieceLength has to be more than that.
    for (int i = 0; pieces.size() < 3 * SourceLines::PieceLength; ++i)
        pieces += QStringLiteral("<td class=\"c%1\">%1</td>").arg(i);
    pieces += QStringLiteral("</tr>\n</table>");
    QTest::newRow("over the joins of a long line") << pieces << "<tr>" << true << "</tr>";
    QTest::newRow("in a later piece") << pieces << "<td class=\"c150\">" << true << "</td>#150";
    QTest::newRow("end in a later piece") << pieces << "</td>#200" << true << "<td class=\"c200\">";
}

void TestSourceEditor::tagMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, caret);
    QFETCH(bool, onTag);
    QFETCH(QString, partner);
    SourceEditor editor;
    editor.setText(text);
    QVERIFY(caretInto(editor, caret));
    const SourceEditor::TagMatch match = editor.tagMatch();
    // The match gives document positions and the expected value is an offset in the source, so
    // joins are taken off first. A caret that is on no tag gives -1, which sourcePosition passes
    // through.
    QCOMPARE(sourcePosition(editor, match.tag), onTag ? positionOf(text, caret) : -1);
    QCOMPARE(sourcePosition(editor, match.partner),
             partner.isEmpty() ? -1 : positionOf(text, partner));
    QCOMPARE(editor.text(), text);
}

// The two tags of the element under the caret are marked once the elements are read, and the
// marks go when the caret leaves the tag.
void TestSourceEditor::matchedTagsMarked()
{
    SourceEditor editor;
    editor.setText(QStringLiteral("<p>\n  <b>x</b>\n</p>"));
    QVERIFY(caretInto(editor, QStringLiteral("</p>")));
    // The marks come some time after the caret has moved, so it waits for them. Entry 0 is the
    // current line; the start tag is entry 1 and the end tag entry 2 even though the caret is in
    // the end tag here.
    QTRY_COMPARE(editor.extraSelections().size(), 3); // the current line and the two names
    QCOMPARE(editor.extraSelections().at(1).cursor.selectedText(), QStringLiteral("<p"));
    QCOMPARE(editor.extraSelections().at(2).cursor.selectedText(), QStringLiteral("</p"));

    QTest::keyClick(&editor, Qt::Key_Up);
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Left); // into "</b>"
    QTRY_COMPARE(editor.extraSelections().size(), 3);
    QCOMPARE(editor.extraSelections().at(1).cursor.selectedText(), QStringLiteral("<b"));
    // Here the check does not wait: leaving the tag has to take the marks away during the key
    // press itself, leaving just the current line.
    QTest::keyClick(&editor, Qt::Key_Home);
    QCOMPARE(editor.extraSelections().size(), 1);

    // Typing makes the marks out of date at once; they come back for the new text.
    QVERIFY(caretInto(editor, QStringLiteral("<b>")));
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClicks(&editor, QStringLiteral(" id=i"));
    // Also without waiting, because marks kept from before the typing would lie over the wrong
    // characters. The new ones are waited for on the next line.
    QCOMPARE(editor.extraSelections().size(), 1);
    QTRY_COMPARE(editor.extraSelections().size(), 3);
    QCOMPARE(editor.extraSelections().at(2).cursor.selectedText(), QStringLiteral("</b"));
}

void TestSourceEditor::folding()
{
    const QString text = QStringLiteral("<ul>\r\n  <li>a</li>\r\n  <li>\r\n    b\r\n  </li>\r\n"
                                        "</ul>\r\n<p>x</p>");
    SourceEditor editor;
    editor.resize(400, 300);
    editor.setText(text);
    QSignalSpy changed(&editor, &QPlainTextEdit::textChanged);
    // Catches what textChanged might not show: folding only hides blocks, so the document may not
    // report a change, turn modified or gain an undo step.
    QSignalSpy contents(editor.document(), &QTextDocument::contentsChange);
    QVERIFY(editor.canFold(0));
    QVERIFY(!editor.canFold(1)); // begins and ends on its line
    QVERIFY(editor.canFold(2));
    QVERIFY(!editor.canFold(3));
    QVERIFY(!editor.fold(6));

    using Lines = QList<bool>;
    QVERIFY(editor.fold(2));
    QCOMPARE(visibleLines(editor), Lines({true, true, true, false, false, true, true}));
    QVERIFY(editor.isFolded(2));
    QVERIFY(editor.fold(0));
    QCOMPARE(visibleLines(editor), Lines({true, false, false, false, false, false, true}));
    // A line that is hidden cannot be folded, so nested folds have to be made from the inside out,
    // as here: 2 first and then 0.
    QVERIFY(!editor.fold(2)); // out of sight
    painted(editor);
    QCOMPARE(editor.text(), text);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(contents.size(), 0);
    QVERIFY(!editor.isModified());
    QVERIFY(!editor.document()->isUndoAvailable());

    editor.unfold(0); // the fold inside went with it
    QCOMPARE(visibleLines(editor), Lines(7, true));
    QVERIFY(!editor.isFolded(2));

    // An edit far away leaves a fold, one touching it unfolds it; Undo is as ever.
    QVERIFY(editor.fold(2));
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("y"));
    QVERIFY(editor.isFolded(2));
    QCOMPARE(visibleLines(editor), Lines({true, true, true, false, false, true, true}));
    QVERIFY(caretInto(editor, QStringLiteral("<li>#1")));
    QTest::keyClicks(&editor, QStringLiteral("z"));
    QCOMPARE(visibleLines(editor), Lines(7, true));
    // Two steps, the z and then the y. They were typed in different places, so they are not merged
    // into one.
    editor.undo();
    editor.undo();
    QCOMPARE(editor.text(), text);

    // The caret going into a folded element unfolds it.
    QVERIFY(editor.fold(0));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(editor.document()->findBlockByNumber(3).position());
    editor.setTextCursor(cursor);
    QVERIFY(!editor.isFolded(0));
    QCOMPARE(visibleLines(editor), Lines(7, true));

    // The innermost element around the caret spanning lines.
    QVERIFY(editor.foldAtCursor());
    QVERIFY(editor.isFolded(2));
    QCOMPARE(editor.textCursor().blockNumber(), 2); // out of the fold
    editor.unfoldAll();
    QCOMPARE(visibleLines(editor), Lines(7, true));

    // A fold goes with the text it was made in.
    QVERIFY(editor.fold(0));
    editor.setText(text);
    QCOMPARE(visibleLines(editor), Lines(7, true));
    QVERIFY(!editor.isFolded(0));
}

void TestSourceEditor::foldFromTheGutter()
{
    SourceEditor editor;
    editor.resize(400, 300);
    editor.setText(QStringLiteral("<div>\n<p>a</p>\n</div>\n"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTRY_VERIFY(editor.canFold(0));
    const QRect first = editor.cursorRect(QTextCursor(editor.document()));
    // Eight pixels in from the gutter's right edge, level with the first line. cursorRect is in
    // viewport coordinates, so its middle is mapped to the editor; the click then needs the point
    // mapped once more, to the gutter itself.
    const QPoint onMark(editor.contentsRect().left() + editor.lineNumberAreaWidth() - 8,
                        editor.viewport()->mapTo(&editor, first.center()).y());
    QWidget *gutter = editor.childAt(onMark);
    QVERIFY(gutter && gutter != editor.viewport());
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutter->mapFrom(&editor, onMark));
    QVERIFY(editor.isFolded(0));
    QVERIFY(!editor.document()->findBlockByNumber(1).isVisible());
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutter->mapFrom(&editor, onMark));
    QVERIFY(!editor.isFolded(0));
    // The same height but at the left edge, where the numbers are. The element is unfolded before
    // the click and has to stay so.
    QTest::mouseClick(gutter, Qt::LeftButton, {}, QPoint(2, gutter->mapFrom(&editor, onMark).y()));
    QVERIFY(!editor.isFolded(0)); // the numbers are no place to fold from
}

namespace {

// The darkest grey in the part of the editor's viewport `area` covers, as last painted.
int darkestIn(SourceEditor &editor, const QRect &area)
{
    const QImage image = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The value of white, returned as it is when the area lies wholly outside the viewport: a
    // place out of view reads as blank. Clipping to the image also keeps pixel() from being asked
    // for points it does not have.
    int darkest = 255;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// The room after the end of `line` (a block number), in the viewport.
QRect afterLine(SourceEditor &editor, int line)
{
    QTextCursor end(editor.document()->findBlockByNumber(line));
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect caret = editor.cursorRect(end);
    // Starts two pixels after the caret's place so that the last letter of the line is not taken
    // for a mark, and is four average letters wide, which leaves room for the "…".
    return QRect(caret.right() + 2, caret.top(), 4 * editor.fontMetrics().averageCharWidth(),
                 caret.height());
}

} // namespace

// A folded element looked like an element written on one line: a "…" after the line it is
// folded from shows that more is hidden, drawn only, never put into the text.
void TestSourceEditor::foldedElementShowsItIsFolded()
{
    const QString text = QStringLiteral("<div>\n  <ul>\n    <li>a</li>\n  </ul>\n</div>\n<p>b</p>");
    SourceEditor editor;
    editor.resize(400, 300);
    editor.setText(text);
    editor.moveCursor(QTextCursor::End); // the current line's colour away from those looked at
    constexpr int Blank = 200;           // lighter than this is no ink

    // Checked before folding as well, so that ink found there afterwards can only come from the
    // fold.
    QVERIFY(darkestIn(editor, afterLine(editor, 1)) > Blank);
    QVERIFY(editor.fold(1));
    QVERIFY(darkestIn(editor, afterLine(editor, 1)) < Blank);
    QVERIFY(darkestIn(editor, afterLine(editor, 0)) > Blank); // only where the fold is
    QVERIFY(darkestIn(editor, afterLine(editor, 4)) > Blank);

    // Folded inside a fold, it is out of sight and so is its mark; the outer one shows.
    QVERIFY(editor.fold(0));
    QVERIFY(darkestIn(editor, afterLine(editor, 0)) < Blank);
    QVERIFY(darkestIn(editor, afterLine(editor, 5)) > Blank);
    QCOMPARE(editor.text(), text);
    QVERIFY(!editor.document()->isUndoAvailable());

    editor.unfoldAll();
    QVERIFY(darkestIn(editor, afterLine(editor, 0)) > Blank);
    QVERIFY(darkestIn(editor, afterLine(editor, 1)) > Blank);
    QCOMPARE(editor.text(), text);
}

void TestSourceEditor::contextMenuInSpanish()
{
    SourceEditor editor;
    editor.setText(QStringLiteral("<ul>\n<li>a</li>\n</ul>"));
    QVERIFY(caretInto(editor, QStringLiteral("<li>")));
    // The menu returned belongs to the caller, and the pointer deletes it, also when a failed
    // check leaves the test early.
    std::unique_ptr<QMenu> menu(editor.createContextMenu());
    QCOMPARE(actionTexts(*menu),
             QString::fromUtf8("Deshacer|Rehacer|Cortar|Copiar|Pegar|Eliminar|Seleccionar todo|"
                               "Buscar…|Contraer el elemento|Expandir todo")
                 .split(u'|'));
    // Takes menu by reference, so after the reset below it looks in the new menu. It gives a null
    // pointer for an unknown text; the comparison of the whole list above makes sure the texts
    // asked for are there.
    const auto action = [&menu](const char *text) {
        for (QAction *each : menu->actions()) {
            if (QString(each->text()).remove(u'&') == QString::fromUtf8(text))
                return each;
        }
        return static_cast<QAction *>(nullptr);
    };
    // Nothing has been edited, selected or folded yet, so there is nothing to undo, copy or
    // unfold, and these entries have to be off.
    QVERIFY(!action("Deshacer")->isEnabled());
    QVERIFY(!action("Copiar")->isEnabled());
    QVERIFY(!action("Expandir todo")->isEnabled());
    action("Contraer el elemento")->trigger();
    QVERIFY(editor.isFolded(0));
    action("Buscar…")->trigger();
    // The editor is never shown in this test, so isVisible would be false for the bar even when
    // open. isHidden tells whether the bar itself is hidden, whatever its parent.
    QVERIFY(!editor.findBar()->isHidden());

    // The menu is made anew because the fold came after the first one was built; the entry that
    // was off there has to be on here.
    menu.reset(editor.createContextMenu());
    QVERIFY(action("Expandir todo")->isEnabled());
    action("Expandir todo")->trigger();
    QVERIFY(!editor.isFolded(0));
}

// Supplies main with the application object that widgets and the clipboard need. The moc output is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestSourceEditor)
#include "tst_sourceeditor.moc"
