#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class QWidget;

namespace zarvela {

class BrowserView;
class ImageMapWindow;
class ReplaceDialog;

/// The windows that stay open beside the page, one of each, owned by the main window: the
/// replace window and the image mapping window. Showing one that is open brings it forward.
class ToolWindows : public QObject
{
    Q_OBJECT

public:
    ToolWindows(BrowserView *design, QWidget *window);

    /// `icon` is the picture of the toolbar's "Remplazar".
    ReplaceDialog *showReplace(const QPixmap &icon);
    ImageMapWindow *showImageMap();

private:
    QPointer<BrowserView> m_design;
    QWidget *m_window;
    QPointer<ReplaceDialog> m_replace;
    QPointer<ImageMapWindow> m_imageMap;
};

} // namespace zarvela
