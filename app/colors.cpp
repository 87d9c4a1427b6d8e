/*
 * Converts between packed colour numbers, HTML text and widget palettes. Text is read through
 * pairValue() and hexDigitValue(), where a pair that cannot be read turns into 0 instead of an
 * error. The widget functions go through the same numbers, so alpha is never carried along.
 */
#include "app/colors.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace zarvela {
namespace Colors {

namespace {

QString twoHexDigits(int channel)
{
    // The padding keeps each channel at two digits: 10 gives "0A", not "A".
    return QString::number(channel, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The character's code in the 8-bit code page; characters outside it read as "?", as the
// code page conversion does.
int eightBitCode(QChar ch)
{
    return ch.unicode() < 256 ? ch.unicode() : '?';
}

int pairValue(const QString &text, int start)
{
    // Text that ends early is filled with spaces, which are no digits: "#FF" gives red 255 and
    // leaves green and blue at 0.
    const QString pair = text.mid(start, 2).leftJustified(2, QLatin1Char(' '));
    const std::optional<quint8> high = hexDigitValue(pair.at(0));
    const std::optional<quint8> low = hexDigitValue(pair.at(1));
    if (!high || !low)
        return 0;
    const int value = *high * 16 + *low;
    // Letters past F can push a pair out of range: "GG" is 16 * 16 + 16 = 272 and so becomes 0.
    return value > 255 ? 0 : value;
}

} // namespace

QString colorToHtml(qint32 color)
{
    const int red = color & 0xFF;
    const int green = (color & 0xFF00) >> 8;
    const int blue = (color & 0xFF0000) >> 16;
    return QLatin1Char('#') + twoHexDigits(red) + twoHexDigits(green) + twoHexDigits(blue);
}

qint32 htmlColorToColorNumber(const QString &text)
{
    // Counting from 0, the pairs start at 1, 3 and 5: the first character is skipped unread.
    return pairValue(text, 1) + pairValue(text, 3) * 256 + pairValue(text, 5) * 65536;
}

void htmlColorToBackColor(QWidget *target, const QString &text)
{
    if (target)
        setBackColor(target, htmlColorToColorNumber(text));
}

std::optional<quint8> hexDigitValue(QChar ch)
{
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return quint8(ch.unicode() - '0');
    // 'A' has code 65, so subtracting 55 gives 10; lower case is raised first. A space, code 32,
    // gives -23 and thus no value.
    const int value = eightBitCode(ch.toUpper()) - 55;
    if (value < 0)
        return std::nullopt;
    return quint8(value);
}

qint32 colorNumber(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor fromColorNumber(qint32 color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

qint32 backColor(const QWidget *target)
{
    return colorNumber(target->palette().color(target->backgroundRole()));
}

void setBackColor(QWidget *target, qint32 color)
{
    QPalette palette = target->palette();
    const QColor qcolor = fromColorNumber(color);
    // Setting all three roles lets backColor() read the colour back whichever of them is the
    // widget's background role.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, qcolor);
    target->setPalette(palette);
    target->setAutoFillBackground(true);
}

} // namespace Colors
} // namespace zarvela
