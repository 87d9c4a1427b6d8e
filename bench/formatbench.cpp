// Times a paragraph format change on a 5 MB page: the document's FormatBlock on the caret's
// paragraph (one undoable step, our history marker included), until the page is laid out
// again, against one script making the same change in a bare engine view.

#include "benchtools.h"
#include "designviews.h"
#include "engine/browserview.h"
#include "engine/document.h"
#include "pageprobes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <vector>

using namespace zarvela;
using namespace zarvela::bench;

namespace {

constexpr int Changes = 5;

// The caret into the paragraph halfway down the page.
const QString CaretToMiddleParagraph =
    QStringLiteral("(function(){var ps=document.getElementsByTagName('p');var p=ps[ps.length>>1];"
                   "var r=document.createRange();r.setStart(p.firstChild,3);r.collapse(true);"
                   "var s=getSelection();s.removeAllRanges();s.addRange(r);return ps.length;})()");

QString tagOf(int change)
{
    return change % 2 == 0 ? QStringLiteral("h1") : QStringLiteral("p");
}

std::vector<qint64> timeOurs(const QString &path)
{
    BrowserView view(0);
    if (!openForEditing(view, path, CaretToMiddleParagraph))
        return {-1};
    std::vector<qint64> times;
    for (int i = 0; i < Changes; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool done =
            bool(view.document()->execCommand(QStringLiteral("FormatBlock"), false, tagOf(i)));
        const bool laidOut = runScript(view.page(), LayoutProbe).toDouble() > 0;
        times.push_back(done && laidOut ? timer.elapsed() : -1);
    }
    return times;
}

// The same block made another kind by hand: a new element with the old one's attributes and
// content in its place.
std::vector<qint64> timeBare(const QString &path)
{
    QWebEngineView view;
    if (!loadBare(view, path) ||
        runScript(view.page(), QStringLiteral("document.designMode='on';") + CaretToMiddleParagraph)
                .toInt() <= 0)
        return {-1};
    std::vector<qint64> times;
    for (int i = 0; i < Changes; ++i) {
        const QString script =
            QStringLiteral(
                "(function(){var s=getSelection();var n=s.getRangeAt(0).startContainer;"
                "var b=n.parentElement.closest('p,h1');var m=document.createElement('%1');"
                "for(var a of Array.from(b.attributes))m.setAttributeNode(a.cloneNode(true));"
                "m.append(...Array.from(b.childNodes));b.replaceWith(m);"
                "var r=document.createRange();r.setStart(n,3);r.collapse(true);"
                "s.removeAllRanges();s.addRange(r);return %2>0?1:0;})()")
                .arg(tagOf(i), LayoutProbe);
        times.push_back(timedScript(view.page(), script, 1));
    }
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formato.html"));
    if (!dir.isValid() || !writePage(path, largePage(5)))
        return 2;
    const std::vector<qint64> ours = timeOurs(path);
    const std::vector<qint64> bare = timeBare(path);
    if (failed(ours) || failed(bare)) {
        std::fprintf(stderr, "cambio de formato de párrafo: fallo\n");
        return 1;
    }
    const qint64 a = median(ours);
    const qint64 b = median(bare);
    std::printf("paragraph format change in a 5 MB page: %lld ms vs %lld ms = %.2f "
                "(%lld–%lld ours, %lld–%lld bare)\n",
                static_cast<long long>(a), static_cast<long long>(b),
                b > 0 ? double(a) / double(b) : 0.0,
                static_cast<long long>(*std::min_element(ours.begin(), ours.end())),
                static_cast<long long>(*std::max_element(ours.begin(), ours.end())),
                static_cast<long long>(*std::min_element(bare.begin(), bare.end())),
                static_cast<long long>(*std::max_element(bare.begin(), bare.end())));
    std::fflush(stdout);
    return 0;
}
