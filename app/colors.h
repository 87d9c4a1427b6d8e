#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class QColor;
class QWidget;

namespace zarvela {

/// Conversions between colour numbers (0x00BBGGRR, red in the low byte) and the HTML colour
/// text "#RRGGBB".
namespace Colors {

/// "#RRGGBB" of a colour number; the top byte is ignored.
QString colorToHtml(qint32 color);

/// The colour number that `text` names, read pair by pair from its 2nd character on. A pair
/// that cannot be read, or reads above 255, counts as 0; colour names are not recognised.
qint32 htmlColorToColorNumber(const QString &text);

/// The colour number a page's colour attribute (bgcolor, text, link, vlink, alink) shows,
/// read as the engine reads it: a colour name, "#rgb", "#rrggbb", and any other text by the
/// old lenient rules of HTML ("ff0" is #0F0F00, "chucknorris" #C00000). Nothing for a text
/// that sets no colour: an empty text or "transparent".
std::optional<qint32> pageColorNumber(const QString &text);

/// Paints `target`'s background with the colour `text` names (see htmlColorToColorNumber).
void htmlColorToBackColor(QWidget *target, const QString &text);

/// The background colour of `target` as a colour number.
qint32 backColor(const QWidget *target);
/// Sets the background colour of `target` from a colour number.
void setBackColor(QWidget *target, qint32 color);

/// Value of one hexadecimal digit, or nothing for a character below the digits' range.
/// Letters past F give 16–35 and are left for the caller's range check.
std::optional<quint8> hexDigitValue(QChar ch);

/// The colour number of a QColor, and back.
qint32 colorNumber(const QColor &color);
QColor fromColorNumber(qint32 color);

} // namespace Colors
} // namespace zarvela
