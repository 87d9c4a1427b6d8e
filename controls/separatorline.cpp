/*
 * Paints the band and its line, and fixes the widget's width or height to suit the style, again at
 * each change of style.
 */
#include "controls/separatorline.h"

#include "app/twips.h"

#include <QPainter>

namespace zarvela {

namespace {

constexpr int BandTwips = 40;
constexpr int LineOffsetTwips = 20;
const QColor BandColor(255, 247, 243);
const QColor LineColor(209, 128, 127);

} // namespace

SeparatorLine::SeparatorLine(QWidget *parent, int style)
    : QWidget(parent)
    , m_style(style)
{
    keepThickness();
}

void SeparatorLine::setLineStyle(int style)
{
    m_style = style;
    keepThickness();
    update();
}

QSize SeparatorLine::sizeHint() const
{
    const int band = twipsToPixels(BandTwips);
    // Only the thickness is a real wish; along the line the hint repeats the current size.
    return isVertical() ? QSize(band, height()) : QSize(width(), band);
}

void SeparatorLine::keepThickness()
{
    const int band = twipsToPixels(BandTwips);
    // Both limits are lifted first: going from horizontal to vertical, the height fixed before
    // would otherwise stay and the line could not grow.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (isVertical())
        setFixedWidth(band);
    else
        setFixedHeight(band);
}

void SeparatorLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BandColor);
    painter.setPen(LineColor);
    const int offset = twipsToPixels(LineOffsetTwips);
    if (isVertical())
        painter.drawLine(offset, 0, offset, height() - 1);
    else
        painter.drawLine(0, offset, width() - 1, offset);
}

} // namespace zarvela
