#pragma once

#include "app/apppaths.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;
class QUrl;

namespace zarvela {

class FlatButton;
class ImageWeb;
class SeparatorLine;

/// The About window "Form12": the turning globe, the credit line, a hint to the read-me, the
/// program's version and the buttons "&Leame" and "&Aceptar". It has no frame of its own, stays
/// out of the task bar, cannot be resized and is centred on the screen when it first shows. The
/// same window is the start-up splash (showSplash()). It deletes itself when it closes.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    /// Opens a document with the desktop's default application; false when the desktop has
    /// nothing to open it with. The default one also tells when the desktop's opener starts
    /// and fails.
    using DocumentOpener = std::function<bool(const QUrl &)>;

    /// A window of its own owner, kept above it. Not shown yet: see showSingle().
    /// When the globe is placed: with the other controls, or once the window is in view.
    enum GlobePlacing { GlobeAtOnce, GlobeAfterShow };
    explicit AboutWindow(const AppPaths &paths, QWidget *owner = nullptr,
                         GlobePlacing globe = GlobeAtOnce);

    /// Shows the About window owned by `owner`, or the one already open (whoever owns it),
    /// raised and activated. There is never more than one.
    static AboutWindow *showSingle(QWidget *owner, const AppPaths &paths);

    /// The About window, open and modeless without an owner, painted and kept in view for at
    /// least `minimumMs` (events keep running meanwhile) before this returns. The main window
    /// closes it once it has shown itself.
    static AboutWindow *showSplash(const AppPaths &paths, int minimumMs = SplashMinimumMs);
    static constexpr int SplashMinimumMs = 300;
    /// The same splash, open and painted, returning at once: the program gets ready behind
    /// it and then calls holdUntilSeen() before its main window shows.
    static AboutWindow *openSplash(const AppPaths &paths);
    /// Keeps the splash in view, events running, until it has been shown for `minimumMs`.
    void holdUntilSeen(int minimumMs = SplashMinimumMs);

    /// The window that is open now, if any.
    static AboutWindow *openWindow();

    /// The address of the globe picture: the program folder followed by "/bolamundo.gif"
    /// (one separator only when the folder ends in one).
    static QString globeAddress(const QString &programFolder);
    /// The globe this window shows: beside the pages when it is there, otherwise where the
    /// program was installed.
    QString globePath() const;

    /// Replaces how "&Leame" opens the read-me (tests record the request instead).
    void setDocumentOpener(DocumentOpener opener);
    /// The read-me that "&Leame" opens; when it is missing or the desktop cannot open it, a
    /// message over this window says so.
    QString readMePath() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void placeGlobe();
    void buttonClicked(int index);
    void openReadMe();
    void tellReadMeNotOpened();
    void tell(const QString &text);
    void centreOnScreen();

    AppPaths m_paths;
    DocumentOpener m_opener;
    ImageWeb *m_globe = nullptr;
    SeparatorLine *m_line = nullptr;
    QLabel *m_labels[2] = {};
    QLabel *m_version = nullptr;
    FlatButton *m_buttons[2] = {};
    bool m_centred = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QElapsedTimer m_shownFor;
};

} // namespace zarvela
