/*
 * Opens the replace and image mapping windows on demand and keeps a guarded pointer to each.
 * Closing a window deletes it, which turns its pointer null, so the next call builds a fresh one;
 * a window still open is only brought forward.
 */
#include "mainwindow/toolwindows.h"

#include "dialogs/find/replacedialog.h"
#include "engine/browserview.h"
#include "imagemap/imagemapwindow.h"

namespace zarvela {

namespace {

void bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ToolWindows::ToolWindows(BrowserView *design, QWidget *window)
    : QObject(window)
    , m_design(design)
    , m_window(window)
{
}

ReplaceDialog *ToolWindows::showReplace(const QPixmap &icon)
{
    if (!m_replace) {
        // The callback holds its own guarded copy and asks for the document at each call, so it
        // gives null once the view is gone.
        const QPointer<BrowserView> design = m_design;
        m_replace = new ReplaceDialog([design] { return design ? design->document() : nullptr; },
                                      icon, m_window);
        // Every opening reads the selection anew.
        m_replace->setAttribute(Qt::WA_DeleteOnClose);
        m_replace->setModal(false);
    }
    bringForward(m_replace);
    return m_replace;
}

ImageMapWindow *ToolWindows::showImageMap()
{
    if (!m_imageMap) {
        m_imageMap = new ImageMapWindow(m_design, m_window);
        m_imageMap->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(m_imageMap);
    return m_imageMap;
}

} // namespace zarvela
