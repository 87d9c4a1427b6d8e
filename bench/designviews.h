#pragma once

#include "benchtools.h"
#include "pageprobes.h"

#include "engine/browserview.h"
#include "engine/document.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWebEngineView>

namespace zarvela::bench {

/// Opens `path` in `view` for editing as the design view does (page scripts off, design mode
/// on, 800 × 600) and runs `probe` on it once it is there; whether the probe answered more
/// than 0.
inline bool openForEditing(BrowserView &view, const QString &path, const QString &probe)
{
    view.setPageScriptsAllowed(false);
    view.resize(800, 600);
    view.show();
    view.navigate(path);
    return waitFor([&] { return view.readyState() == BrowserView::Complete; }) &&
           view.document()->setDesignMode(QStringLiteral("On")) &&
           runScript(view.page(), probe).toDouble() > 0;
}

/// One "x" typed into `view`, until the page shows `typedBefore` + 1 of them and is laid out;
/// -1 when it never does.
inline qint64 typeKey(QWebEngineView *view, int typedBefore)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(view->focusProxy(), Qt::Key_X);
    const QString probe = typedProbe(typedBefore + 1);
    if (!waitFor([&] { return runScript(view->page(), probe).toDouble() > 0; }, 30000))
        return -1;
    return timer.elapsed();
}

} // namespace zarvela::bench
