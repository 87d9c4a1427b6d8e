// Times the source view's editor on a 5 MB page, once laid out in lines and once as one line:
// putting the text in, the first paint, going to the end and typing there, reading the text
// back, and reading its elements again after a keystroke. Prints one line per figure, the median of
// a few runs: "<figure>: <ms> ms".
//
//   zarvela_sourceeditorbench [runs]

#include "controls/sourceeditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Counts QChars, not bytes: 5,242,880 UTF-16 units, so the text takes about twice that in memory.
constexpr qsizetype PageSize = 5 * 1024 * 1024;

// A page of table rows, comments and a script now and then, `lineEnd` after each line.
QString page(const QString &lineEnd)
{
    QString text = QStringLiteral("<!DOCTYPE html>") + lineEnd + QStringLiteral("<html>") +
                   lineEnd + QStringLiteral("<head><title>Prueba</title></head>") + lineEnd +
                   QStringLiteral("<body>") + lineEnd + QStringLiteral("<table border=1>") +
                   lineEnd;
    // The loop below stops after the row that crosses PageSize, so the text ends a little over it;
    // the extra 200 leaves room for that row and the closing tags.
    text.reserve(PageSize + 200);
    for (int row = 0; text.size() < PageSize; ++row) {
        // Row 0 counts too, so the page starts with a comment. As 500 is a multiple of 50, a row
        // that gets the script gets a comment before it as well.
        if (row % 50 == 0)
            text += QStringLiteral("  <!-- fila %1 -->").arg(row) + lineEnd;
        // The script holds a bare < and a quoted closing tag, text that must not be read as
        // markup.
        if (row % 500 == 0)
            text += QStringLiteral("  <script>if (a < b) n = \"</p>\";</script>") + lineEnd;
        // arg() replaces each %1 in the literal, so one call numbers the class, the cell and the
        // link alike.
        text += QStringLiteral("  <tr><td class=\"c%1\">Celda %1 &amp; más</td><td><a "
                               "href=\"pagina%1.html\" title='Enlace'>Enlace</a></td></tr>")
                    .arg(row) +
                lineEnd;
    }
    text += QStringLiteral("</table>") + lineEnd + QStringLiteral("</body>") + lineEnd +
            QStringLiteral("</html>");
    return text;
}

// Handles the events that are waiting, then paints at once: repaint() does not return until the
// paint is done, where update() would leave it for later and outside the timing.
void paintNow(zarvela::SourceEditor &editor)
{
    QApplication::processEvents();
    editor.viewport()->repaint();
}

// Sends a press and a release for each character straight to the editor, so the keys have been
// handled when this returns. The key code is 0; the character travels as the event's text.
void type(zarvela::SourceEditor &editor, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&editor, &release);
    }
}

// Runs `prepare` untimed before each timed `measured`. `runs` must be at least 1, or there would
// be no middle value to print.
void report(const char *figure, int runs, const std::function<void()> &prepare,
            const std::function<void()> &measured)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // After sorting, the middle element is the median: index 1 of 3 runs. With an even count it is
    // the upper of the two middle ones, index 2 of 4.
    std::sort(times.begin(), times.end());
    std::printf("%s: %.1f ms\n", figure, times[times.size() / 2]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument there are 3 runs. atoi() gives 0 for text that is not a number, and
    // max() raises that to 1, the least report() can work with.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString lines = page(QStringLiteral("\n"));
    const QString oneLine = page(QString());
    QString mixed = page(QStringLiteral("\r\n"));
    // The first, third, fifth... "\r" is removed and the others stay: "a\r\nb\r\n" becomes
    // "a\nb\r\n". After a removal `at` holds the "\n", so searching from at + 1 skips no "\r".
    for (qsizetype at = mixed.indexOf(u'\r'), n = 0; at >= 0; at = mixed.indexOf(u'\r', at + 1))
        if (++n % 2)
            mixed.remove(at, 1); // every other line ends in "\n", the others in "\r\n"

    zarvela::SourceEditor editor;
    // A fixed size keeps the painted area the same for each figure, and the first showing is
    // painted here so that no figure includes it.
    editor.resize(1000, 800);
    editor.show();
    paintNow(editor);
    // Empties the editor before each setText run, so that the time does not include throwing away
    // the previous page.
    const auto clear = [&editor] {
        editor.setText(QString());
        paintNow(editor);
    };
    const auto scrollAndType = [&editor] {
        editor.moveCursor(QTextCursor::End);
        paintNow(editor);
        type(editor, QStringLiteral("x"));
        paintNow(editor);
    };

    using Page = std::pair<const char *, const QString *>;
    for (const auto &[name, text] : {Page{"multi-line", &lines}, Page{"single line", &oneLine},
                                     Page{"mixed line ends", &mixed}}) {
        const QString prefix = QStringLiteral("5 MB %1 (%2 lines)")
                                   .arg(QString::fromLatin1(name))
                                   .arg(zarvela::SourceLines::split(*text).size());
        // Returns the bytes by value; the temporary lives until the report() call that uses its
        // constData() has ended.
        const auto label = [&prefix](const char *what) {
            return (prefix + QStringLiteral(", ") + QString::fromLatin1(what)).toUtf8();
        };
        report(label("setText").constData(), runs, clear, [&] { editor.setText(*text); });
        report(
            label("first paint").constData(), runs, [&] { editor.setText(*text); },
            [&] { paintNow(editor); });
        // The page is put in afresh before each run, so however many runs there are, a single "x"
        // is left at the end.
        report(
            label("scroll to end + one keystroke").constData(), runs,
            [&] {
                editor.setText(*text);
                paintNow(editor);
            },
            scrollAndType);
        // Goes on from the text and caret the previous figure left: the caret is at the end, and
        // each run adds one "y" there.
        report(
            label("one more keystroke at the end").constData(), runs, [] {},
            [&] {
                type(editor, QStringLiteral("y"));
                paintNow(editor);
            });
        // The caret is put back in the middle and painted before the clock starts, so only the
        // keystroke and its paint are timed.
        report(
            label("keystroke in the middle").constData(), runs,
            [&] {
                QTextCursor cursor = editor.textCursor();
                cursor.setPosition(editor.document()->characterCount() / 2);
                editor.setTextCursor(cursor);
                paintNow(editor);
            },
            [&] {
                type(editor, QStringLiteral("z"));
                paintNow(editor);
            });
        report(
            label("text()").constData(), runs, [] {}, [&] { (void)editor.text(); });
        // What a pause in typing costs: the elements read again, the tag under the caret matched.
        report(
            label("elements read after a keystroke").constData(), runs,
            [&] { type(editor, QStringLiteral("w")); }, [&] { (void)editor.tagMatch(); });
        // Since the last setText one "x" has stayed, and each run added a "y", a "z" and a "w": 10
        // characters for 3 runs. On the mixed page a lost "\r" would show here too.
        if (editor.text().size() != text->size() + 3 * runs + 1)
            std::printf("(text() came back with a different length)\n");
    }
    // Puts back the unedited page. Each search must start from the top, as find() goes on from the
    // cursor and a second one would begin after the match; "</html>" is the page's last text, so
    // the search crosses all of it.
    editor.setText(lines);
    report(
        "5 MB multi-line, find a word at the end", runs,
        [&] { editor.moveCursor(QTextCursor::Start); },
        [&] { editor.find(QStringLiteral("</html>")); });
    return 0;
}
