/*
 * Paints a button from its back colour, shape and caption, and keeps its accessible name in step
 * with them. Changes of caption, tooltip or font all lead to updateAccessibleName(), since
 * showsArrow() depends on both font and text. paintEvent() derives the fill from the button's
 * state first and the caption colour from that fill, then draws either the text or an arrow.
 */
#include "controls/flatbutton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace zarvela {

namespace {

const QString SymbolFont = QStringLiteral("Webdings");

// Sets "&&" aside as character 1 while the single "&" marks are removed: "Abrir && &cerrar"
// becomes "Abrir & cerrar".
QString withoutMnemonic(QString caption)
{
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

} // namespace

FlatButton::FlatButton(const QString &caption, QWidget *parent)
    : QAbstractButton(parent)
{
    setCaption(caption);
    // Reached with Tab; a click does not take the focus away from where it was.
    setFocusPolicy(Qt::TabFocus);
}

void FlatButton::setCaption(const QString &caption)
{
    setText(caption);
    updateAccessibleName();
    update();
}

void FlatButton::updateAccessibleName()
{
    // A name the owner gave stays; only the one taken from the caption follows it. An arrow
    // character says nothing to a screen reader, so an arrow button is named by its tooltip.
    const QString name = showsArrow() ? toolTip() : withoutMnemonic(text());
    // The name is replaced only while it is still the one set here last. Both start out empty, so
    // the first caption becomes the name.
    if (accessibleName() == m_captionName)
        setAccessibleName(name);
    m_captionName = name;
}

bool FlatButton::event(QEvent *event)
{
    // A new font can turn the caption into an arrow or back, and a new tooltip renames an arrow
    // button.
    if (event->type() == QEvent::ToolTipChange || event->type() == QEvent::FontChange)
        updateAccessibleName();
    return QAbstractButton::event(event);
}

void FlatButton::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void FlatButton::setShape(int shape)
{
    m_shape = shape;
    update();
}

bool FlatButton::showsArrow() const
{
    // Exactly one character is required, which is what lets paintEvent() take text().at(0).
    return font().family().compare(SymbolFont, Qt::CaseInsensitive) == 0 && text().size() == 1;
}

QSize FlatButton::sizeHint() const
{
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    return textSize + QSize(16, 8);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = isDown() ? m_backColor.darker(115) : m_backColor;
    if (!isEnabled())
        fill = fill.lighter(120);
    // Moved in by half a pixel so that the one-pixel outline runs through pixel centres and stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    // Any shape but 0 is rounded by half its width: a button 20 wide and 60 high has a box 19 wide
    // and corners of radius 9.5, so its ends are half circles.
    if (m_shape == 0)
        outline.addRect(box);
    else
        outline.addRoundedRect(box, box.width() / 2, box.width() / 2);
    painter.fillPath(outline, fill);
    // The focus shows in the outline's colour alone.
    painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : fill.darker(140));
    painter.drawPath(outline);
    painter.setPen(captionColor(fill));
    if (showsArrow())
        paintArrow(painter, text().at(0));
    else
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

QColor FlatButton::captionColor(const QColor &fill) const
{
    const QColor text = isEnabled() ? palette().color(QPalette::ButtonText)
                                    : palette().color(QPalette::Disabled, QPalette::ButtonText);
    // A colour button shows the colour chosen; its caption must still be read on it.
    const bool darkFill = fill.lightnessF() < 0.4;
    // When both are dark or both light, the caption turns white or black: black text on a fill of
    // lightness 0.2 becomes white, while on 0.45 it stays black.
    const bool darkText = text.lightnessF() < 0.5;
    if (darkFill == darkText)
        return darkFill ? QColor(Qt::white) : QColor(Qt::black);
    return text;
}

void FlatButton::paintArrow(QPainter &painter, QChar symbol) const
{
    // The symbol font's digits 3, 4, 5 and 6 are arrows left, right, up and down.
    const qreal size = qMin(qMin(width(), height()) * 0.45, font().pointSizeF() * 1.2);
    const QPointF c = QRectF(rect()).center();
    const qreal h = size / 2;
    QPolygonF arrow;
    switch (symbol.unicode()) {
    case '3':
        arrow << QPointF(c.x() - h, c.y()) << QPointF(c.x() + h, c.y() - h)
              << QPointF(c.x() + h, c.y() + h);
        break;
    case '4':
        arrow << QPointF(c.x() + h, c.y()) << QPointF(c.x() - h, c.y() - h)
              << QPointF(c.x() - h, c.y() + h);
        break;
    case '5':
        arrow << QPointF(c.x(), c.y() - h) << QPointF(c.x() - h, c.y() + h)
              << QPointF(c.x() + h, c.y() + h);
        break;
    // Draws the down arrow for '6' and for any other character.
    default:
        arrow << QPointF(c.x(), c.y() + h) << QPointF(c.x() - h, c.y() - h)
              << QPointF(c.x() + h, c.y() - h);
        break;
    }
    // Filled with the pen's colour, so the arrow takes the colour chosen for the caption.
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(arrow);
}

} // namespace zarvela
