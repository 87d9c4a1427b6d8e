// Times the source view's editor on a 5 MB page, once laid out in lines and once as one line:
// putting the text in, the first paint, going to the end and typing there, reading the text
// back, and reading its elements again after a keystroke. Prints one line per figure, the median of
// a few runs: "<figure>: <ms> ms". Last, a keystroke in the middle of the program bench's 5 MB
// page until all it made the editor paint is painted, ours against a plain editor of the same
// size, font and wrapping, the two alternated: the median, the fastest and the slowest.
//
//   zarvela_sourceeditorbench [runs]

#include "benchtools.h"

#include "controls/sourceeditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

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

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void paintUntilDone(const PaintCounter &counter)
{
    for (int paints = -1; paints != counter.paints;) {
        paints = counter.paints;
        QApplication::processEvents();
    }
}

// A key at `position`, until the editor has painted what it asked to: the events are taken
// until a round of them paints nothing more.
double keyUntilPainted(QPlainTextEdit &editor, int position)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
    PaintCounter counter(editor.viewport());
    paintUntilDone(counter);
    const int before = counter.paints;
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&editor, &release);
    paintUntilDone(counter);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return counter.paints > before ? ms : -1;
}

void compareKeys(int runs)
{
    const QString page = QString::fromUtf8(zarvela::bench::largePage(5));
    const QSize size(837, 393);
    zarvela::SourceEditor ours;
    ours.resize(size);
    ours.setText(page);
    QPlainTextEdit plain;
    plain.setFont(ours.font());
    plain.setLineWrapMode(ours.lineWrapMode());
    plain.setWordWrapMode(ours.wordWrapMode());
    plain.resize(size.width() - ours.lineNumberAreaWidth(), size.height()); // as ours' text
    plain.setPlainText(page);
    ours.show();
    plain.show();
    std::vector<double> oursTimes;
    std::vector<double> plainTimes;
    const int rounds = std::max(runs, 5);
    for (int round = 0; round < rounds; ++round) {
        const int position = int(page.size() / 2) + round * 997;
        (void)ours.tagMatch(); // the elements read, as after a pause in typing
        QApplication::processEvents(); // and the gutter's marks painted, before either key
        if (round % 2) {
            plainTimes.push_back(keyUntilPainted(plain, position));
            oursTimes.push_back(keyUntilPainted(ours, position));
        } else {
            oursTimes.push_back(keyUntilPainted(ours, position));
            plainTimes.push_back(keyUntilPainted(plain, position));
        }
    }
    const auto spread = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return QStringLiteral("%1 ms (%2–%3)")
            .arg(times[times.size() / 2], 0, 'f', 2)
            .arg(times.front(), 0, 'f', 2)
            .arg(times.back(), 0, 'f', 2);
    };
    std::printf("5 MB program page, keystroke in the middle until painted: ours %s, plain editor "
                "%s\n",
                spread(oursTimes).toUtf8().constData(), spread(plainTimes).toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString lines = page(QStringLiteral("\n"));
    const QString oneLine = page(QString());
    QString mixed = page(QStringLiteral("\r\n"));
    for (qsizetype at = mixed.indexOf(u'\r'), n = 0; at >= 0; at = mixed.indexOf(u'\r', at + 1))
        if (++n % 2)
            mixed.remove(at, 1); // every other line ends in "\n", the others in "\r\n"

    zarvela::SourceEditor editor;
    editor.resize(1000, 800);
    editor.show();
    paintNow(editor);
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
        const auto label = [&prefix](const char *what) {
            return (prefix + QStringLiteral(", ") + QString::fromLatin1(what)).toUtf8();
        };
        report(label("setText").constData(), runs, clear, [&] { editor.setText(*text); });
        report(
            label("first paint").constData(), runs, [&] { editor.setText(*text); },
            [&] { paintNow(editor); });
        report(
            label("scroll to end + one keystroke").constData(), runs,
            [&] {
                editor.setText(*text);
                paintNow(editor);
            },
            scrollAndType);
        report(
            label("one more keystroke at the end").constData(), runs, [] {},
            [&] {
                type(editor, QStringLiteral("y"));
                paintNow(editor);
            });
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
        if (editor.text().size() != text->size() + 3 * runs + 1)
            std::printf("(text() came back with a different length)\n");
    }
    editor.setText(lines);
    report(
        "5 MB multi-line, find a word at the end", runs,
        [&] { editor.moveCursor(QTextCursor::Start); },
        [&] { editor.find(QStringLiteral("</html>")); });
    editor.hide();
    compareKeys(runs);
    return 0;
}
