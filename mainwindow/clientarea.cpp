/*
 * Keeps the place of each control in twips in m_places and derives the pixel geometry from it.
 * Building a control or folding the palette writes places through place(); layOut() then reads
 * them back, asks MainWindowLayout::resize() for the new measures and spreads these over views,
 * lines, status line, path bar and palette. It does nothing until both buildPalette() and
 * buildStatusLine() have run. preparePalette() and togglePalette() need the palette built, and
 * setStatusText() needs the status line.
 */
#include "mainwindow/clientarea.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/flatbutton.h"
#include "controls/separatorline.h"
#include "mainwindow/mainwindowlayout.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace zarvela {

namespace {

const QColor PaletteButtonColor(255, 227, 233);

// The position of a caption is the index that paletteClicked() reports, so reordering them changes
// what the receivers get. PaletteButtonCount must not exceed the number of captions.
const char *const PaletteCaptions[] = {"Verificacion", "Desplegable", "Boton", "Etiqueta",
                                       "Formulario",   "Lista",       "Texto", "Imagen",
                                       "Opcion",       "Grupo",       "Marco"};

/// The path bar's height in the status line's row, below the lower separator line.
constexpr int PathBarHeight = 330;

/// Each palette button keeps its place inside the panel; the last one ends here.
constexpr int PaletteButtonLeft = 100;
constexpr int PaletteButtonWidth = 1700;
constexpr int PaletteButtonHeight = 495;
// Counted from top to top, which leaves 600 - 495 = 105 twips between two buttons. Eleven buttons
// need 10 * 600 + 495 = 6495 twips of height.
constexpr int PaletteButtonStep = 600;

/// A scroll bar as narrow as the panel's margin right of the buttons, so that it never covers
/// one of them.
class MarginScrollBar : public QScrollBar
{
public:
    explicit MarginScrollBar(QWidget *parent)
        : QScrollBar(Qt::Vertical, parent)
    {
    }
    QSize sizeHint() const override
    {
        // The buttons end at 100 + 1700 = 1800 twips; the bar gets what is left of the open
        // panel's width.
        const int margin =
            MainWindowLayout::PaletteOpenWidth - PaletteButtonLeft - PaletteButtonWidth;
        return QSize(twipsToPixels(margin), QScrollBar::sizeHint().height());
    }
};

} // namespace

ClientArea::ClientArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("clientArea"));
    int count = 0;
    const MainWindowLayout::Place *places = MainWindowLayout::fixedPlaces(&count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(places[i].name);
        // The table also holds places of other controls; only names with this prefix are lines.
        // Those that go on with a 2 are created as the other kind of line, and layOut() tells them
        // apart by isVertical().
        if (!name.startsWith(QLatin1String("UserControl1")))
            continue;
        auto *line = new SeparatorLine(this, name.startsWith(QLatin1String("UserControl12")));
        line->setObjectName(name);
        line->setAccessibleName(QStringLiteral("Separador"));
        place(line, places[i].twips);
        m_lines.append(line);
    }
}

// The twips are stored as given and not read back from the widget, so that rounding to pixels does
// not add up over many resizes.
void ClientArea::place(QWidget *widget, const QRect &twips)
{
    m_places.insert(widget, twips);
    widget->setGeometry(twipsToPixels(twips));
}

QRect ClientArea::placeOf(const QString &objectName) const
{
    // The keys are dereferenced here, so a widget handed to place() or remember() has to live as
    // long as this area. A widget is found only under the object name it bears now; while a
    // control is being built it has no entry yet and gets its fixed place.
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        if (it.key()->objectName() == objectName)
            return it.value();
    }
    return MainWindowLayout::fixedPlace(objectName);
}

QSize ClientArea::sizeInTwips() const
{
    return QSize(pixelsToTwips(width()), pixelsToTwips(height()));
}

void ClientArea::buildPalette()
{
    // The panel keeps its place and height; when its buttons do not fit (at the window's
    // first size the last one would show a pixel), it scrolls.
    auto *panel = new QScrollArea(this);
    panel->setObjectName(QStringLiteral("Picture2"));
    panel->setAccessibleName(QStringLiteral("Controles de formulario"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->setVerticalScrollBar(new MarginScrollBar(panel));
    panel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *buttons = new QWidget(panel);
    buttons->setObjectName(QStringLiteral("Picture2Buttons"));
    const int count = MainWindowLayout::PaletteButtonCount;
    // A fixed size keeps the holder at the full height of its buttons whatever the panel's height,
    // which is what gives the panel something to scroll.
    buttons->setFixedSize(
        twipsToPixels(QRect(0, 0, PaletteButtonLeft + PaletteButtonWidth,
                            PaletteButtonStep * (count - 1) + PaletteButtonHeight))
            .size());
    for (int i = 0; i < count; ++i) {
        auto *button = new FlatButton(QString::fromUtf8(PaletteCaptions[i]), buttons);
        button->setObjectName(QStringLiteral("BtnActiveX_%1").arg(i));
        button->setGeometry(twipsToPixels(QRect(PaletteButtonLeft, PaletteButtonStep * i,
                                                PaletteButtonWidth, PaletteButtonHeight)));
        connect(button, &FlatButton::clicked, this, [this, i] { Q_EMIT paletteClicked(i); });
        m_paletteButtons.append(button);
    }
    panel->setWidget(buttons);
    m_palette = panel;
    place(m_palette, placeOf(QStringLiteral("Picture2")));
    m_handle = new FlatButton(QString(), this);
    m_handle->setObjectName(QStringLiteral("BtnSize"));
    QFont webdings(QStringLiteral("Webdings"));
    webdings.setPointSizeF(8.25);
    m_handle->setFont(webdings);
    // In Webdings "3" and "4" draw arrowheads to the left and to the right. Caption "3" with shape
    // 2 is the open state, the same pair togglePalette() sets on opening.
    m_handle->setCaption(QStringLiteral("3"));
    m_handle->setShape(2);
    m_handle->setToolTip(QStringLiteral("Plegar o desplegar los controles"));
    place(m_handle, placeOf(QStringLiteral("BtnSize")));
    connect(m_handle, &FlatButton::clicked, this, &ClientArea::togglePalette);
}

void ClientArea::buildStatusLine()
{
    m_status = new QLabel(QStringLiteral("Label1"), this);
    m_status->setObjectName(QStringLiteral("Label1"));
    m_status->setAccessibleName(QStringLiteral("Estado"));
    place(m_status, placeOf(QStringLiteral("Label1")));
    // The label shrinks or grows to its text while m_places keeps the fixed size; only its
    // position is taken from there.
    m_status->adjustSize();
}

void ClientArea::preparePalette()
{
    const qint32 windowColor = Colors::colorNumber(palette().color(QPalette::Window));
    Colors::setBackColor(m_palette, windowColor);
    // The holder of the buttons lies over the panel, so both need the colour.
    Colors::setBackColor(m_palette->widget(), windowColor);
    for (FlatButton *button : qAsConst(m_paletteButtons))
        button->setBackColor(PaletteButtonColor);
}

bool ClientArea::paletteOpen() const
{
    // Being open is not stored apart: the handle stands right of the open panel and at -50 once it
    // is folded.
    return placeOf(QStringLiteral("BtnSize")).left() > 0;
}

void ClientArea::togglePalette()
{
    QRect handle = placeOf(QStringLiteral("BtnSize"));
    QRect panel = placeOf(QStringLiteral("Picture2"));
    const bool open = handle.left() > 0;
    panel.setWidth(open ? 0 : MainWindowLayout::PaletteOpenWidth);
    handle.moveLeft(open ? -50 : MainWindowLayout::PaletteOpenWidth);
    m_handle->setShape(open ? 1 : 2);
    m_handle->setCaption(open ? QStringLiteral("4") : QStringLiteral("3"));
    // Both places are written before layOut(), which works out the views from the handle's left
    // edge and the panel's width.
    place(m_palette, panel);
    place(m_handle, handle);
    layOut();
}

void ClientArea::setPathBar(QWidget *bar)
{
    m_pathBar = bar;
    // Without a status line the bar stays hidden. It also does so while the label still has its
    // first text, "Label1", until setStatusText() is given an empty one.
    bar->setVisible(m_status && m_status->text().isEmpty());
    bar->raise();
    layOut();
}

void ClientArea::setStatusText(const QString &text)
{
    m_status->setText(text);
    m_status->adjustSize();
    if (m_pathBar)
        m_pathBar->setVisible(text.isEmpty());
}

void ClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void ClientArea::layOut()
{
    // Resize events can arrive before the controls are built.
    if (!m_palette || !m_status)
        return;
    const QRect handle = placeOf(QStringLiteral("BtnSize"));
    const QRect panel = placeOf(QStringLiteral("Picture2"));
    const MainWindowLayout::ResizeResult layout =
        MainWindowLayout::resize(sizeInTwips(), handle.left(), handle.width(), panel.width());
    // A size the views cannot take (while the window is minimised) leaves them where they are.
    if (layout.views.width() > 0 && layout.views.height() > 0) {
        for (QWidget *view : qAsConst(m_views))
            place(view, layout.views);
    }
    for (SeparatorLine *line : qAsConst(m_lines)) {
        // Vertical lines keep their fixed place; the others take the new width, and the lower one,
        // "UserControl11_2", also a new top.
        if (line->isVertical())
            continue;
        QRect twips = m_places.value(line);
        twips.setWidth(layout.lineWidth);
        if (line->objectName() == QLatin1String("UserControl11_2"))
            twips.moveTop(layout.lowerLineTop);
        place(line, twips);
    }
    QRect status = m_places.value(m_status);
    status.moveTop(layout.statusTop);
    m_places.insert(m_status, status);
    // Moved and not passed to place(), which would put back the stored size and undo adjustSize().
    m_status->move(twipsToPixels(status).topLeft());
    // The left margin is kept on both sides: a left of 100 and a line width of 9000 leave 8800
    // twips. In a very narrow area the width stops at 0.
    if (m_pathBar)
        place(m_pathBar, QRect(status.left(), layout.statusTop,
                               std::max(0, layout.lineWidth - 2 * status.left()), PathBarHeight));
    // Only the height changes, so a folded panel keeps its width of 0. A height of zero or less
    // leaves the panel as it was.
    if (layout.paletteHeight > 0) {
        QRect twips = panel;
        twips.setHeight(layout.paletteHeight);
        place(m_palette, twips);
    }
}

} // namespace zarvela
