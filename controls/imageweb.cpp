#include "controls/imageweb.h"

#include "controls/downloader.h"

#include "app/colors.h"
#include "app/twips.h"
#include "engine/browserview.h"
#include "engine/document.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWebEngineSettings>

#include <algorithm>
#include <memory>
#include <utility>

namespace zarvela {

namespace {

/// The edge hidden on each side of the control, in pixels.
constexpr int ClipPixels = 2;
constexpr qint32 SystemColorFlag = qint32(0x80000000u);
// A picture on a server that stalls is given up after this long, and the viewer goes on.
constexpr int PictureWaitMs = 10000;
constexpr qint64 PictureMemoryBytes = qint64(64) << 20;
const QString PictureId = QStringLiteral("1");

QPalette::ColorRole systemColorRole(int index, QPalette::ColorGroup *group)
{
    *group = QPalette::Active;
    switch (index) {
    case 1:  // desktop
    case 12: // application workspace
    case 16: // button shadow
        return QPalette::Dark;
    case 2:  // active caption
    case 13: // highlight
    case 27: // active caption gradient
    case 29: // menu highlight
        return QPalette::Highlight;
    case 3:  // inactive caption
    case 28: // inactive caption gradient
        return QPalette::Mid;
    case 5: // window
        return QPalette::Base;
    case 6:  // window frame
    case 21: // 3-D dark shadow
        return QPalette::Shadow;
    case 7:  // menu text
    case 19: // inactive caption text
        return QPalette::WindowText;
    case 8: // window text
        return QPalette::Text;
    case 9:  // caption text
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 17: // grey text
        *group = QPalette::Disabled;
        return QPalette::Text;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 22: // 3-D light
        return QPalette::Midlight;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    case 26: // hot-tracked item
        return QPalette::Link;
    default: // scroll bars, menus, borders and anything unknown
        return QPalette::Window;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

/// The virtual-key code of a key; 0 for a key without one.
int virtualKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + key - Qt::Key_0;
        switch (key) {
        case Qt::Key_Asterisk:
            return 0x6A;
        case Qt::Key_Plus:
            return 0x6B;
        case Qt::Key_Minus:
            return 0x6D;
        case Qt::Key_Period:
            return 0x6E;
        case Qt::Key_Slash:
            return 0x6F;
        default:
            break;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + key - Qt::Key_F1;
    switch (key) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Clear:
        return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Print:
        return 0x2C;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Meta:
        return 0x5B;
    case Qt::Key_Menu:
        return 0x5D;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_ScrollLock:
        return 0x91;
    default:
        return 0;
    }
}

float twips(qreal pixels)
{
    return float(pixels * TwipsPerPixel);
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

ImageWeb::ImageWeb(QWidget *parent)
    : QWidget(parent)
    , m_view(new BrowserView(0, this))
    , m_workTimer(new QTimer(this))
{
    m_workTimer->setSingleShot(true);
    m_workTimer->setInterval(0);
    connect(m_workTimer, &QTimer::timeout, this, &ImageWeb::work);
    m_backColor = containerBackColor();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    // The view is only a surface: input goes to the control, its page runs no script of its
    // own and shows no scroll bars, and it tells the user nothing itself.
    m_view->setPageScriptsAllowed(false);
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setEnabled(false);
    m_view->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setMessageHandler([](QWidget *, const QString &message) {
        qWarning("ImageWeb: %s", qUtf8Printable(message));
    });
    // Its picture is what the page is for: the page counts once the picture has arrived, or
    // has been given up.
    m_view->setRemainingLoadLimits(PictureMemoryBytes, PictureWaitMs);
    connect(m_view, &BrowserView::loadEnded, this, &ImageWeb::pageLoaded);
    placeView();
}

ImageWeb::~ImageWeb() = default;

// ---- page texts -------------------------------------------------------------------------

QString ImageWeb::escapeAttribute(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&#39;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '\t':
            escaped += QLatin1String("&#9;");
            break;
        case '\n':
            escaped += QLatin1String("&#10;");
            break;
        case '\f':
            escaped += QLatin1String("&#12;");
            break;
        case '\r':
            escaped += QLatin1String("&#13;");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

QString ImageWeb::captionText(const QString &caption)
{
    QString text = caption;
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    return text;
}

QString ImageWeb::writtenDocument(const QString &bodyColor, const QString &loadFrom,
                                  const QString &caption)
{
    // The alternative text goes in unquoted, which is why it carries no blanks.
    return QStringLiteral("<html>") +
           QStringLiteral("<body leftMargin=0 topMargin=0 marginheight=0 marginwidth=0 "
                          "scroll=no bgColor=") +
           escapeAttribute(bodyColor) + QStringLiteral("><img src=\"") + escapeAttribute(loadFrom) +
           QStringLiteral("\" id=1 alt=") + escapeAttribute(captionText(caption)) +
           QStringLiteral("></img></body></html>");
}

QString ImageWeb::runTimeAddress(const QString &bodyColor, const QString &loadFrom,
                                 const QString &caption)
{
    return QStringLiteral("about:") + writtenDocument(bodyColor, loadFrom, caption);
}

qint32 ImageWeb::resolveColor(qint32 color)
{
    if (!(color & SystemColorFlag))
        return color;
    QPalette::ColorGroup group;
    const QPalette::ColorRole role = systemColorRole(color & 0xFF, &group);
    return Colors::colorNumber(QGuiApplication::palette().color(group, role));
}

QSize ImageWeb::stretchedControlTwips(const QSize &picture)
{
    const int edge = pixelsToTwips(2 * ClipPixels);
    return QSize(pixelsToTwips(picture.width()) + edge, pixelsToTwips(picture.height()) + edge);
}

QSize ImageWeb::fittedPicturePixels(const QSize &control)
{
    return QSize(std::max(0, twipsToPixels(control.width()) - 2 * ClipPixels),
                 std::max(0, twipsToPixels(control.height()) - 2 * ClipPixels));
}

// ---- properties -------------------------------------------------------------------------

void ImageWeb::setLoadFrom(const QString &loadFrom)
{
    m_loadFrom = loadFrom;
    writePage();
}

QString ImageWeb::caption() const
{
    return currentCaption();
}

QString ImageWeb::currentCaption() const
{
    return m_captionSet ? m_caption : captionText(objectName());
}

void ImageWeb::setCaption(const QString &caption)
{
    m_caption = captionText(caption);
    m_captionSet = true;
}

void ImageWeb::setStretch(bool stretch)
{
    m_stretch = stretch;
    writePage();
}

void ImageWeb::setAutoBackColor(bool autoBackColor)
{
    m_autoBackColor = autoBackColor;
    wantColor();
}

void ImageWeb::setBackColor(qint32 color)
{
    m_backColor = color;
    wantColor();
}

qint32 ImageWeb::containerBackColor() const
{
    const QWidget *container = parentWidget();
    return container ? Colors::backColor(container)
                     : Colors::colorNumber(palette().color(QPalette::Window));
}

qint32 ImageWeb::pageColor() const
{
    return resolveColor(m_autoBackColor ? containerBackColor() : m_backColor);
}

bool ImageWeb::isBusy() const
{
    return m_shown && (m_step != Step::Idle || m_loadWanted || m_writesWanted > 0 ||
                       m_finishWanted || m_colorWanted || m_fitWanted);
}

// ---- the page ---------------------------------------------------------------------------
//
// Every change is a request; work() carries the requests out one at a time from the event
// loop. A navigation ends in pageLoaded(), which goes on with what is left, so nothing here
// waits for the engine and the window stays live while a picture loads.

void ImageWeb::loadPage()
{
    m_loadWanted = true;
    scheduleWork();
}

void ImageWeb::writePage()
{
    // Before the control is first shown there is no page yet: showing it builds one from the
    // current properties.
    if (!m_shown)
        return;
    ++m_writesWanted;
    scheduleWork();
}

void ImageWeb::wantColor()
{
    m_colorWanted = true;
    scheduleWork();
}

void ImageWeb::wantFit()
{
    m_fitWanted = true;
    scheduleWork();
}

void ImageWeb::refresh()
{
    if (m_shown && m_step == Step::Idle && m_view->document()) {
        m_step = Step::Loading;
        ++m_writesWanted;
        m_view->refresh();
        return;
    }
    writePage();
}

void ImageWeb::scheduleWork()
{
    // A timer, not a posted call: the engine hands posted events on while it is still busy
    // with its own work, and a page call made from there would never get its answer.
    if (!m_workTimer->isActive())
        m_workTimer->start();
}

void ImageWeb::work()
{
    const QPointer<ImageWeb> self(this);
    while (self && m_shown && m_step == Step::Idle) {
        if (m_finishWanted) {
            m_finishWanted = false;
            finishWrite();
            continue;
        }
        if (m_loadWanted || !m_view->document()) {
            m_loadWanted = false;
            m_step = Step::Loading;
            const QString caption = currentCaption();
            m_loadedPage = writtenDocument(m_bodyColor, m_loadFrom, caption);
            m_view->navigate(runTimeAddress(m_bodyColor, m_loadFrom, caption));
            return;
        }
        if (m_writesWanted > 0) {
            --m_writesWanted;
            m_pageHtml = writtenDocument(m_bodyColor, m_loadFrom, currentCaption());
            // A page written in this engine counts as complete before its picture has
            // arrived, so the page is loaded as a page of its own and its load awaited. One
            // that the view already holds untouched is not loaded again.
            if (m_pageFresh && m_pageHtml == m_loadedPage) {
                finishWrite();
                continue;
            }
            m_step = Step::Writing;
            m_loadedPage = m_pageHtml;
            m_view->navigate(QStringLiteral("about:") + m_pageHtml);
            return;
        }
        if (m_colorWanted || m_fitWanted) {
            const bool color = std::exchange(m_colorWanted, false);
            const bool fit = std::exchange(m_fitWanted, false);
            m_step = Step::Fitting;
            if (fit)
                fitPicture();
            if (color)
                applyBackColor();
            if (self)
                m_step = Step::Idle;
            continue;
        }
        return;
    }
}

void ImageWeb::pageLoaded()
{
    // Called while the engine announces the load: the page cannot answer yet, so what
    // follows runs from the event loop.
    switch (m_step) {
    case Step::Loading:
        m_step = Step::Idle;
        m_pageFresh = true;
        if (m_writesWanted == 0 && !m_loadFrom.isEmpty())
            m_writesWanted = 1;
        else if (m_writesWanted == 0)
            m_fitWanted = m_colorWanted = true;
        break;
    case Step::Writing:
        m_step = Step::Idle;
        m_pageFresh = true;
        m_finishWanted = true;
        break;
    case Step::Idle:
        // A load nobody here asked for (the view reloads by itself after its engine has
        // stopped): fit and colour what it shows, and build the next page afresh.
        m_pageFresh = false;
        m_fitWanted = m_colorWanted = true;
        break;
    case Step::Fitting:
        break;
    }
    scheduleWork();
}

void ImageWeb::finishWrite()
{
    const QPointer<ImageWeb> self(this);
    m_step = Step::Fitting;
    applyBackColor();
    if (self)
        fitPicture();
    if (!self)
        return;
    m_step = Step::Idle;
    Q_EMIT complete();
}

void ImageWeb::applyBackColor()
{
    if (Document *doc = m_view->document())
        doc->setProperty(QStringLiteral("bgColor"), Colors::colorToHtml(pageColor()));
}

void ImageWeb::fitPicture()
{
    const QPointer<ImageWeb> self(this);
    Document *doc = m_view->document();
    if (!doc)
        return;
    const Result<Element> picture = doc->getElementById(PictureId);
    if (!self || !picture || picture->isNull())
        return;
    if (m_stretch) {
        const Result<QRect> drawn = doc->boundingRect(*picture);
        if (!self || !drawn)
            return;
        const QSize twips = stretchedControlTwips(drawn->size());
        m_resizingToPicture = true;
        resize(twipsToPixels(twips.width()), twipsToPixels(twips.height()));
        m_resizingToPicture = false;
    } else {
        const QSize size =
            fittedPicturePixels(QSize(pixelsToTwips(width()), pixelsToTwips(height())));
        // The page no longer shows the picture at its own size.
        m_pageFresh = false;
        doc->setMember(*picture, QStringLiteral("width"), size.width());
        if (self)
            doc->setMember(*picture, QStringLiteral("height"), size.height());
    }
}

// ---- the view ---------------------------------------------------------------------------

QRect ImageWeb::viewRect() const
{
    // The engine draws its page without a frame, so the page goes right inside the clip:
    // the visible part of the control is all picture.
    const int inset = ClipPixels;
    return QRect(inset, inset, std::max(0, width() - 2 * inset), std::max(0, height() - 2 * inset));
}

void ImageWeb::placeView()
{
    m_view->setGeometry(viewRect());
}

void ImageWeb::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_shown = true;
    m_bodyColor = Colors::colorToHtml(pageColor());
    placeView();
    loadPage();
    play();
}

void ImageWeb::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeView();
    setMask(QRegion(viewRect()));
    // A size the control gave itself to fit the picture needs no fitting again.
    if (!m_resizingToPicture)
        wantFit();
}

void ImageWeb::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The container's colour reaches the control as a change of the palette it inherits.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) &&
        m_autoBackColor)
        wantColor();
}

void ImageWeb::paintEvent(QPaintEvent *)
{
    if (m_still.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(viewRect().topLeft(), m_still);
}

QPixmap ImageWeb::picture()
{
    if (!m_view->isHidden())
        m_still = m_view->grab(QRect(QPoint(0, 0), m_view->size()));
    update();
    return m_still;
}

void ImageWeb::pausa()
{
    picture();
    m_view->hide();
    m_paused = true;
}

void ImageWeb::play()
{
    m_paused = false;
    placeView();
    m_view->show();
}

// ---- input ------------------------------------------------------------------------------

void ImageWeb::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_doubleClicked = false;
    const QPointF at = event->position();
    Q_EMIT mouseDown(buttonCode(event->button()), shiftState(event->modifiers()), twips(at.x()),
                     twips(at.y()));
}

void ImageWeb::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const QPointer<ImageWeb> self(this);
    Q_EMIT mouseUp(buttonCode(event->button()), shiftState(event->modifiers()), twips(at.x()),
                   twips(at.y()));
    if (!self)
        return;
    // The release that ends a double click is no click of its own.
    const bool click = m_pressed && !m_doubleClicked && rect().contains(at.toPoint());
    m_pressed = false;
    m_doubleClicked = false;
    if (click)
        Q_EMIT clicked();
}

void ImageWeb::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = true;
    m_doubleClicked = true;
    Q_EMIT doubleClicked();
}

void ImageWeb::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    Q_EMIT mouseMove(buttonCode(event->buttons()), shiftState(event->modifiers()), twips(at.x()),
                     twips(at.y()));
}

void ImageWeb::keyPressEvent(QKeyEvent *event)
{
    const QPointer<ImageWeb> self(this);
    Q_EMIT keyDown(virtualKeyCode(event), shiftState(event->modifiers()));
    const QString text = event->text();
    if (self && !text.isEmpty() && !text.at(0).isNull())
        Q_EMIT keyPress(text.at(0).unicode());
}

void ImageWeb::keyReleaseEvent(QKeyEvent *event)
{
    Q_EMIT keyUp(virtualKeyCode(event), shiftState(event->modifiers()));
}

// ---- download ---------------------------------------------------------------------------

bool ImageWeb::download(const QString &localFilename, QString *error)
{
    if (m_loadFrom.isEmpty())
        return fail(error, QStringLiteral("No hay ninguna imagen que descargar."));
    return Downloader::fetchAndWait(m_loadFrom, localFilename, error);
}

} // namespace zarvela
