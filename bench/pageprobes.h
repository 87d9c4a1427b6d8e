#pragma once

#include "benchtools.h"

#include <QElapsedTimer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace zarvela::bench {

/// The script's result, waiting for it. The application's world runs scripts also where the
/// page's own are switched off.
inline QVariant runScript(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool answered = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    waitFor([&] { return answered; });
    return result;
}

/// Shows `view` and loads the page at `path` in it; whether it loaded in time.
inline bool loadBare(QWebEngineView &view, const QString &path)
{
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
    view.setUrl(QUrl::fromLocalFile(path));
    return waitFor([&] { return loaded; });
}

/// How long the page's own script takes to give `expected`, in ms; -1 when it gives another
/// answer or none.
inline qint64 timedScript(QWebEnginePage *page, const QString &script, int expected)
{
    qint64 elapsed = -1;
    QElapsedTimer timer;
    timer.start();
    page->runJavaScript(script, [&](const QVariant &answer) {
        elapsed = answer.toInt() == expected ? timer.elapsed() : -2;
    });
    waitFor([&] { return elapsed != -1; });
    return elapsed >= 0 ? elapsed : -1;
}

// Neutral probes, run the same way in every side's page.
inline const QString LayoutProbe = QStringLiteral("document.body.getBoundingClientRect().height");
inline const QString CaretToFirstParagraph = QStringLiteral(
    "(function(){var p=document.getElementsByTagName('p')[0];var r=document.createRange();"
    "r.setStart(p.firstChild,0);r.collapse(true);var s=getSelection();s.removeAllRanges();"
    "s.addRange(r);return document.hasFocus();})()");
// A caret at the start of the body, as a first click in an empty page gives it.
inline const QString CaretInBody = QStringLiteral(
    "(function(){var r=document.createRange();r.setStart(document.body,0);"
    "var s=getSelection();s.removeAllRanges();s.addRange(r);return document.hasFocus();})()");

/// The laid-out height once the first paragraph starts with `count` typed x's, else -1.
inline QString typedProbe(int count)
{
    return QStringLiteral("(function(){var t=document.getElementsByTagName('p')[0].textContent;"
                          "return t.lastIndexOf('%1',0)==0&&t.charAt(%2)!='x'?%3:-1;})()")
        .arg(QString(count, QLatin1Char('x')))
        .arg(count)
        .arg(LayoutProbe);
}

} // namespace zarvela::bench
