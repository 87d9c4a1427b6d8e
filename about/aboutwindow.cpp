#include "about/aboutwindow.h"

#include "app/colors.h"
#include "app/desktopopener.h"
#include "app/twips.h"
#include "app/version.h"
#include "controls/dialoglook.h"
#include "controls/flatbutton.h"
#include "controls/imageweb.h"
#include "controls/separatorline.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace zarvela {

namespace {

// Colour numbers, 0x00BBGGRR.
constexpr qint32 DialogBackColor = DialogLook::BackColor;
constexpr qint32 CreditColor = 0x00FFC0C0;
constexpr qint32 HintColor = 0x00FF80FF;
constexpr qint32 GlobeBackColor = 14215660;
constexpr qint32 BorderColor = 255;

const QString GlobeName = QStringLiteral("bolamundo.gif");
const QString ReadMeName = QStringLiteral("Leame.HTML");

using DialogLook::twipsRect;

QFont formFont(const QString &family, qreal points, bool bold = false, bool italic = false)
{
    // The family is asked for by name; where it is not installed, the font configuration
    // chooses its nearest face.
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                  qint32 color, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    Colors::setBackColor(label, DialogBackColor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colors::fromColorNumber(color));
    label->setPalette(palette);
    label->setGeometry(place);
    return label;
}

} // namespace

AboutWindow::AboutWindow(const AppPaths &paths, QWidget *owner, GlobePlacing globe)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , m_paths(paths)
    , m_opener([this](const QUrl &url) {
        return DesktopOpener::open(url, this, [this] { tellReadMeNotOpened(); });
    })
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Acerca de"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(8235), twipsToPixels(3210));
    Colors::setBackColor(this, DialogBackColor);
    buildControls();
    if (globe == GlobeAtOnce)
        placeGlobe();
}

void AboutWindow::placeGlobe()
{
    m_globe = new ImageWeb(this);
    m_globe->setObjectName(QStringLiteral("ImageWeb1"));
    m_globe->setAccessibleName(QStringLiteral("Globo terráqueo"));
    m_globe->setBackColor(GlobeBackColor);
    m_globe->setGeometry(twipsRect(360, 360, 975, 855));
    m_globe->setLoadFrom(globePath());
    // Placed into a window already in view, it shows once it is there.
    if (isVisible())
        m_globe->show();
}

void AboutWindow::buildControls()
{
    m_line = new SeparatorLine(this, 0);
    m_line->setObjectName(QStringLiteral("UserControl11"));
    m_line->move(twipsToPixels(360), twipsToPixels(1200));
    m_line->resize(twipsToPixels(7575), m_line->height());

    m_labels[0] = makeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("Equipo Zarvela"),
                            formFont(QStringLiteral("Comic Sans MS"), 26.25, true, true),
                            CreditColor, twipsRect(1320, 240, 6660, 765));
    m_labels[1] = makeLabel(
        this, QStringLiteral("Label1_1"),
        QStringLiteral("Para mas información sobre este proyecto vea el archivo leame.html"),
        formFont(QStringLiteral("Comic Sans MS"), 12), HintColor, twipsRect(360, 1440, 7620, 765));
    // The version takes the free place left of the buttons, on their line.
    m_version = makeLabel(this, QStringLiteral("versionLabel"),
                          QStringLiteral("Versión %1").arg(QLatin1String(ProgramVersion)),
                          formFont(QStringLiteral("Comic Sans MS"), 9), HintColor,
                          twipsRect(360, 2640, 4080, 315));

    const QString captions[2] = {QStringLiteral("&Aceptar"), QStringLiteral("&Leame")};
    const QRect places[2] = {twipsRect(6360, 2520, 1695, 495), twipsRect(4560, 2520, 1695, 495)};
    for (int index = 0; index < 2; ++index) {
        FlatButton *button = DialogLook::button(this, index, captions[index], places[index]);
        button->setFont(DialogLook::formFont());
        connect(button, &FlatButton::clicked, this, [this, index] { buttonClicked(index); });
        m_buttons[index] = button;
    }
    // "&Leame" comes before "&Aceptar" on the window, and so in the tab order.
    setTabOrder(m_buttons[1], m_buttons[0]);
}

AboutWindow *AboutWindow::openWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *about = qobject_cast<AboutWindow *>(window);
        if (about && !about->isHidden())
            return about;
    }
    return nullptr;
}

AboutWindow *AboutWindow::showSingle(QWidget *owner, const AppPaths &paths)
{
    if (AboutWindow *open = openWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *window = new AboutWindow(paths, owner);
    window->show();
    window->activateWindow();
    return window;
}

AboutWindow *AboutWindow::showSplash(const AppPaths &paths, int minimumMs)
{
    QPointer<AboutWindow> splash = openSplash(paths);
    if (splash)
        splash->holdUntilSeen(minimumMs);
    return splash.data();
}

AboutWindow *AboutWindow::openSplash(const AppPaths &paths)
{
    // The globe is the first browser view of the program: creating it starts the engine,
    // which takes a while. The splash is in view first and its moment runs meanwhile.
    auto *splash = new AboutWindow(paths, nullptr, GlobeAfterShow);
    splash->setAttribute(Qt::WA_QuitOnClose, false);
    splash->m_shownFor.start();
    splash->show();
    QCoreApplication::processEvents();
    splash->placeGlobe();
    return splash;
}

void AboutWindow::holdUntilSeen(int minimumMs)
{
    // The splash is painted and its globe turns while it is held in view.
    const qint64 remaining = m_shownFor.isValid() ? minimumMs - m_shownFor.elapsed() : 0;
    if (remaining > 0) {
        QEventLoop hold;
        QTimer::singleShot(int(remaining), &hold, &QEventLoop::quit);
        hold.exec();
    }
}

QString AboutWindow::globeAddress(const QString &programFolder)
{
    // A folder that already ends in a separator (the root) is not given a second one: "//"
    // would begin a host name.
    if (programFolder.endsWith(QLatin1Char('/')))
        return programFolder + GlobeName;
    return programFolder + QLatin1Char('/') + GlobeName;
}

QString AboutWindow::globePath() const
{
    const QString beside = globeAddress(m_paths.programFolder());
    if (QFileInfo::exists(beside))
        return beside;
    // An installed program keeps its pages in the user's folder; the globe stays where the
    // program was installed.
    const QString shipped = m_paths.shippedFile(GlobeName);
    return shipped.isEmpty() ? beside : shipped;
}

void AboutWindow::setDocumentOpener(DocumentOpener opener)
{
    m_opener = std::move(opener);
}

QString AboutWindow::readMePath() const
{
    const QString shipped = m_paths.shippedFile(ReadMeName);
    return shipped.isEmpty() ? m_paths.inProgramFolder(ReadMeName) : shipped;
}

void AboutWindow::buttonClicked(int index)
{
    if (index == 1)
        return openReadMe();
    close();
}

void AboutWindow::openReadMe()
{
    const QString path = readMePath();
    const QString shown = QDir::toNativeSeparators(path);
    // The desktop's opener starts whether or not the file is there, and then fails unseen.
    if (!QFileInfo(path).isFile())
        return tell(QStringLiteral("No se encuentra el archivo «%1».").arg(shown));
    if (m_opener && !m_opener(QUrl::fromLocalFile(path)))
        tellReadMeNotOpened();
}

void AboutWindow::tellReadMeNotOpened()
{
    tell(QStringLiteral("No se pudo abrir «%1»: el escritorio no tiene ningún programa para "
                        "abrirlo.")
             .arg(QDir::toNativeSeparators(readMePath())));
}

// Window-modal and not waited for, so that the splash's timing and the caller go on.
void AboutWindow::tell(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Zarvela"), text,
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("aboutMessage"));
    box->addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void AboutWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
    }
}

void AboutWindow::centreOnScreen()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void AboutWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Colors::fromColorNumber(BorderColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Without a frame there is no title bar to drag: the window moves by its background.
void AboutWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void AboutWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace zarvela
