// The source view's line and piece splitting, and the editor's round trip of a whole text.

#include "controls/sourceeditor.h"
#include "controls/sourcelines.h"
#include "fuzz/fuzzinput.h"

#include <QApplication>
#include <QTextBlock>

using namespace zarvela;

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

// Reads the unit before `at`, so `at` must be at least 1 and inside the line.
bool splitsPair(QStringView line, qsizetype at)
{
    return line[at].isLowSurrogate() && line[at - 1].isHighSurrogate();
}

// A mark beyond U+FFFF takes two units and is joined before the test. Asked at the low half it
// answers false, which is why the loop in checkPieces also accepts splitsPair.
bool isMarkAt(QStringView line, qsizetype at)
{
    const QChar c = line[at];
    if (c.isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate())
        return QChar::isMark(QChar::surrogateToUcs4(c, line[at + 1]));
    return c.isMark();
}

// The lines and their breaks must tile the text without gap or overlap: in "a\nb" the first line
// covers 0 to 1, its break moves `at` to 2, and the second must begin there.
void checkLines(QStringView text, const QList<SourceLines::Line> &lines)
{
    FUZZ_CHECK(!lines.isEmpty());
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SourceLines::Line &line = lines[i];
        FUZZ_CHECK(line.begin == at && line.length >= 0);
        for (qsizetype k = line.begin; k < line.begin + line.length; ++k)
            FUZZ_CHECK(!isBreak(text[k]));
        at = line.begin + line.length;
        const QStringView end = SourceLines::text(line.end);
        // Only the last line lacks a break, so a text that ends in one has an empty line after it.
        FUZZ_CHECK((line.end == LineEnd::None) == (i == lines.size() - 1));
        FUZZ_CHECK(text.mid(at, end.size()) == end);
        at += end.size();
    }
    FUZZ_CHECK(at == text.size());
    FUZZ_CHECK(SourceLines::mostCommonEnd(lines) != LineEnd::None);
}

void checkPieces(QStringView line)
{
    const qsizetype half = SourceLines::PieceLength / 2;
    for (qsizetype from = 0; from < line.size();) {
        const qsizetype end = SourceLines::pieceEnd(line, from);
        FUZZ_CHECK(end > from && end <= line.size());
        FUZZ_CHECK(end - from <= SourceLines::PieceLength);
        if (end < line.size()) {
            FUZZ_CHECK(end - from > half);
            FUZZ_CHECK(!splitsPair(line, end));
            // The window holds the places where a cut is allowed. Were PieceLength 8, it would run
            // from from+5 to from+8; a '<' at from+6 has offset 1, and the piece must end just
            // before it.
            const qsizetype tag =
                line.mid(from + half + 1, SourceLines::PieceLength - half).lastIndexOf(u'<');
            if (tag >= 0) {
                FUZZ_CHECK(end == from + half + 1 + tag);
            } else if (isMarkAt(line, end)) {
                // Only a run of marks over the whole second half may be cut inside.
                for (qsizetype k = from + half + 1; k <= from + SourceLines::PieceLength; ++k)
                    FUZZ_CHECK(splitsPair(line, k) || isMarkAt(line, k));
            }
        }
        from = end;
    }
}

// Built on the first call and kept for all later inputs. QApplication keeps references to argc and
// argv, hence the statics, and it reads the platform name when constructed, so the variable is set
// before.
SourceEditor *editor()
{
    static SourceEditor *editor = [] {
        static int argc = 1;
        static char name[] = "fuzz_sourcelines";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        return new SourceEditor;
    }();
    return editor;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const QList<SourceLines::Line> lines = SourceLines::split(text);
    checkLines(text, lines);
    for (const SourceLines::Line &line : lines)
        checkPieces(QStringView(text).mid(line.begin, line.length));

    SourceEditor *view = editor();
    view->setText(text);
    FUZZ_CHECK(view->text() == text);
    FUZZ_CHECK(view->lineCount() == lines.size());
    return 0;
}
