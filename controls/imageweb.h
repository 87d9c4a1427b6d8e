#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QTimer;

namespace zarvela {

class BrowserView;

/// Shows one picture, in any format the engine reads (animated GIF pictures play), as the
/// only element of a tiny page in a browser view of its own. The view has no frame, takes no
/// input (clicks and keys reach this control and come out as its signals) and sits inside a
/// 2-pixel inset clip. Page scripts never run in it.
///
/// The page is built when the control is shown and rebuilt on each change of loadFrom() or
/// stretch() and on refresh(); complete() tells when a rebuilt page is in place, fitted and
/// coloured. Until then the control keeps its previous picture and size.
class ImageWeb : public QWidget
{
    Q_OBJECT

public:
    explicit ImageWeb(QWidget *parent = nullptr);
    ~ImageWeb() override;

    /// Path or address of the picture; empty: no picture.
    QString loadFrom() const { return m_loadFrom; }
    void setLoadFrom(const QString &loadFrom);

    /// Alternative text of the picture, each blank stored as an underscore. Until it is set
    /// it is the control's object name. Takes effect with the next rebuilt page.
    QString caption() const;
    void setCaption(const QString &caption);

    /// True: the control takes the picture's size (plus the clipped edge). False: the picture
    /// is drawn at the size of the control's visible part.
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    /// True: the page background follows the container's background colour.
    bool autoBackColor() const { return m_autoBackColor; }
    void setAutoBackColor(bool autoBackColor);

    /// Page background while autoBackColor() is false: a colour number (0x00BBGGRR), or a
    /// system colour (high bit set, index in the low byte).
    qint32 backColor() const { return m_backColor; }
    void setBackColor(qint32 color);

    /// The colour text the page was built with, fixed each time the control is shown.
    QString bodyColor() const { return m_bodyColor; }
    /// The text of the last page built.
    QString pageHtml() const { return m_pageHtml; }

    /// A still copy of what the control shows now; it also becomes what the control shows
    /// while the view is hidden.
    QPixmap picture();
    /// Freezes the picture: keeps a still copy in view and hides the browser view.
    void pausa();
    /// Shows the live browser view again.
    void play();
    bool isPaused() const { return m_paused; }

    /// Copies the picture of loadFrom() to `localFilename` (a local file, a resource or an
    /// http(s) address). Waits for the transfer, events keep running. On failure the file is
    /// left as it was and `error` tells why.
    bool download(const QString &localFilename, QString *error = nullptr);

    /// Reloads the page and rebuilds it.
    void refresh();

    /// True while a page is being built or fitted.
    bool isBusy() const;

    /// The hosted engine.
    BrowserView *browser() const { return m_view; }

    // The pieces the control's pages are made of.

    /// The page the control navigates to when it is shown.
    static QString runTimeAddress(const QString &bodyColor, const QString &loadFrom,
                                  const QString &caption);
    /// The page that shows the picture.
    static QString writtenDocument(const QString &bodyColor, const QString &loadFrom,
                                   const QString &caption);
    /// `text` with the characters that could end an attribute value or a tag (quotes, < > &
    /// and white space) written as character references.
    static QString escapeAttribute(const QString &text);
    /// `caption` as the control stores it: each blank an underscore.
    static QString captionText(const QString &caption);
    /// The colour number of a colour, system colours resolved through the palette.
    static qint32 resolveColor(qint32 color);
    /// With stretch() true: the control's size in twips for a picture of `picture` pixels.
    static QSize stretchedControlTwips(const QSize &picture);
    /// With stretch() false: the picture's size in pixels on a control of `control` twips.
    static QSize fittedPicturePixels(const QSize &control);

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    /// `keyCode` is the key's virtual-key code; `shift` 1 Shift, 2 Control, 4 Alt.
    void keyDown(int keyCode, int shift);
    void keyPress(int keyAscii);
    void keyUp(int keyCode, int shift);
    /// `button` 1 left, 2 right, 4 middle; x and y in twips from the control's corner.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    /// A page has been rebuilt (after a change of loadFrom() or stretch(), or refresh()).
    void complete();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    enum class Step { Idle, Loading, Writing, Fitting };

    void loadPage();
    void writePage();
    void wantColor();
    void wantFit();
    void scheduleWork();
    void work();
    void pageLoaded();
    void finishWrite();
    void applyBackColor();
    void fitPicture();
    void placeView();
    qint32 containerBackColor() const;
    qint32 pageColor() const;
    QString currentCaption() const;
    QRect viewRect() const;

    BrowserView *m_view = nullptr;
    QTimer *m_workTimer = nullptr;
    QString m_loadFrom;
    QString m_caption;
    bool m_captionSet = false;
    bool m_stretch = true;
    bool m_autoBackColor = true;
    qint32 m_backColor = 0;
    QString m_bodyColor;
    QString m_pageHtml;

    Step m_step = Step::Idle;
    bool m_shown = false;
    bool m_loadWanted = false;
    int m_writesWanted = 0;
    bool m_finishWanted = false;
    bool m_colorWanted = false;
    bool m_fitWanted = false;
    /// The text of the page the view holds, and whether it is still as loaded (fitting a
    /// picture to the control changes it).
    QString m_loadedPage;
    bool m_pageFresh = false;

    bool m_resizingToPicture = false;

    bool m_paused = false;
    QPixmap m_still;
    bool m_pressed = false;
    bool m_doubleClicked = false;
};

} // namespace zarvela
