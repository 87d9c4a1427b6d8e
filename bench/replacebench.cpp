// Times replace-all on a 5 MB page: the document's replaceAll of 10 000 and of 20 000
// matches until the page is laid out again, against one script doing the same replacement
// and laying out in a bare engine view. Both pages are editable and laid out beforehand, as
// a page open in the editor is.

#include "benchtools.h"
#include "designviews.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "pageprobes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zarvela;
using namespace zarvela::bench;

namespace {

constexpr int PageBytes = 5 * 1024 * 1024;
constexpr int Runs = 3;

// Paragraphs of plain words, `matches` of them holding "gato" once, spread evenly over 5 MB.
QByteArray replacePage(int matches)
{
    // The filler never contains the searched word, so the matches come from the loop below and
    // their number is known beforehand.
    const QByteArray filler = "el perro come y la casa queda en silencio mientras llueve ";
    // 5 MB in steps of 512 bytes gives 10 240 paragraphs.
    const int paragraphs = PageBytes / 512;
    QByteArray html = "<html><body>";
    html.reserve(PageBytes + 4096);
    for (int i = 0; i < paragraphs; ++i) {
        html += "<p>";
        // The differences of rounded-down shares add up to exactly `matches`. With 10 000,
        // paragraph 0 gets 0 and paragraph 1 gets 20000 / 10240 - 0 = 1; with 20 000 they get 1
        // and 3 - 1 = 2.
        const int words = (i + 1) * matches / paragraphs - i * matches / paragraphs;
        for (int w = 0; w < words; ++w)
            html += "un Gato negro ";
        // The goal is a total size, not a size per paragraph, so running past it by part of a
        // filler does not add up over the page.
        while (html.size() < qsizetype(i + 1) * 512)
            html += filler;
        html += "</p>\n";
    }
    return html + "</body></html>";
}

// Milliseconds from the call of replaceAll to the end of the layout, or -1 when the page cannot be
// opened, the count differs from `matches` or the layout probe fails. The page says "Gato" and the
// search "gato", so the figure depends on case being ignored.
qint64 timeOurs(const QString &path, int matches)
{
    BrowserView view(0);
    if (!openForEditing(view, path, LayoutProbe))
        return -1;
    QElapsedTimer timer;
    timer.start();
    const Result<int> count =
        view.document()->replaceAll(QStringLiteral("gato"), QStringLiteral("felino"), 0, {});
    // Asked before the timer is read, so that the layout the replacement calls for counts in the
    // figure.
    const bool laidOut = runScript(view.page(), LayoutProbe).toDouble() > 0;
    const qint64 elapsed = timer.elapsed();
    return count && *count == matches && laidOut ? elapsed : -1;
}

qint64 timeBare(const QString &path, int matches)
{
    QWebEngineView view;
    if (!loadBare(view, path) ||
        runScript(view.page(), QStringLiteral("document.designMode = 'on';") + LayoutProbe)
                .toDouble() <= 0)
        return -1;
    // The nodes are gathered first and changed afterwards, which keeps the edits out of the walk.
    // A global pattern remembers where its last test() ended, so lastIndex goes back to 0 or the
    // next node could be searched from its middle. The layout probe runs inside the script, within
    // the measured work.
    const QString script =
        QStringLiteral(
            "(function () {"
            "  const pattern = /gato/gi;"
            "  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
            "  let count = 0;"
            "  const found = [];"
            "  for (let node = walker.nextNode(); node; node = walker.nextNode()) {"
            "    if (pattern.test(node.data)) found.push(node);"
            "    pattern.lastIndex = 0;"
            "  }"
            "  for (const node of found)"
            "    node.data = node.data.replace(pattern, () => { ++count; return 'felino'; });"
            "  return %1 > 0 ? count : -1;"
            "})()")
            .arg(LayoutProbe);
    return timedScript(view.page(), script, matches);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt takes this attribute into account only when it is set before the application object
    // exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = dir.isValid();
    qint64 ours10k = 0;
    for (const int matches : {10000, 20000}) {
        const QString path = dir.filePath(QStringLiteral("replace%1.html").arg(matches));
        if (!ok || !writePage(path, replacePage(matches)))
            return 2;
        std::vector<qint64> ours, bare;
        // Each run loads the page anew, because a replacement leaves its view with nothing to
        // replace. Alternating the sides spreads a slow spell of the machine over both.
        for (int run = 0; run < Runs; ++run) {
            ours.push_back(timeOurs(path, matches));
            bare.push_back(timeBare(path, matches));
        }
        if (failed(ours) || failed(bare)) {
            std::fprintf(stderr, "reemplazar %d coincidencias: fallo\n", matches);
            ok = false;
            continue;
        }
        const qint64 a = median(ours);
        const qint64 b = median(bare);
        std::printf("replace-all of %d matches in a 5 MB page: %lld ms vs %lld ms = %.2f", matches,
                    static_cast<long long>(a), static_cast<long long>(b),
                    b > 0 ? double(a) / double(b) : 0.0);
        // The 10 000 round comes first and leaves its median for the next: time that grows in step
        // with the matches shows a factor near 2.
        if (matches == 10000)
            ours10k = a;
        else if (ours10k > 0)
            std::printf(" (%.2f x the 10 000)", double(a) / double(ours10k));
        std::printf("\n");
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
