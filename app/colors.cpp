/*
 * Converts colours between the integer form 0x00BBGGRR, HTML text and QColor, and applies them to
 * widget palettes. Two separate readers turn text into numbers: pageColorNumber() follows the
 * web's forgiving rules (CSS names, short and long hex, then the legacy rules), while
 * htmlColorToColorNumber() just reads three pairs at fixed positions. Both end in numbers with red
 * in the lowest byte, which fromColorNumber() unpacks for painting and colorToHtml() writes back
 * as text. The only shared state is the table of names, built on first use and read-only
 * afterwards.
 */
#include "app/colors.h"

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace zarvela {
namespace Colors {

namespace {

// Expects 0 to 255, which colorToHtml() ensures by masking. Padding only lengthens the text, so a
// larger value would come out with more than two digits. For example, 10 becomes "a", then "A",
// then "0A".
QString twoHexDigits(int channel)
{
    return QString::number(channel, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The character's code in the 8-bit code page; characters outside it read as "?", as the
// code page conversion does.
int eightBitCode(QChar ch)
{
    return ch.unicode() < 256 ? ch.unicode() : '?';
}

// Reads two characters from start as one channel, and gives 0 for a pair it cannot read. A missing
// character is filled with a space, which hexDigitValue() refuses, so a lone "F" at the end of the
// text counts as 0, not as 15 or 240.
int pairValue(const QString &text, int start)
{
    const QString pair = text.mid(start, 2).leftJustified(2, QLatin1Char(' '));
    const std::optional<quint8> high = hexDigitValue(pair.at(0));
    const std::optional<quint8> low = hexDigitValue(pair.at(1));
    if (!high || !low)
        return 0;
    const int value = *high * 16 + *low;
    // hexDigitValue() also gives values above 15 for letters past F, so a pair can exceed a byte:
    // "GG" is 16 * 16 + 16 = 272 and becomes 0. Without this check it would spill into the next
    // channel.
    return value > 255 ? 0 : value;
}

// The colour names of CSS, as 0xRRGGBB.
const QHash<QString, quint32> &namedColors()
{
    // Built once, on the first call. The keys are all lower case and the lookup is exact, so the
    // caller must lower the text first.
    static const QHash<QString, quint32> table = [] {
        const struct
        {
            const char *name;
            quint32 rgb;
        } entries[] = {{"aliceblue", 0xF0F8FF},
                       {"antiquewhite", 0xFAEBD7},
                       {"aqua", 0x00FFFF},
                       {"aquamarine", 0x7FFFD4},
                       {"azure", 0xF0FFFF},
                       {"beige", 0xF5F5DC},
                       {"bisque", 0xFFE4C4},
                       {"black", 0x000000},
                       {"blanchedalmond", 0xFFEBCD},
                       {"blue", 0x0000FF},
                       {"blueviolet", 0x8A2BE2},
                       {"brown", 0xA52A2A},
                       {"burlywood", 0xDEB887},
                       {"cadetblue", 0x5F9EA0},
                       {"chartreuse", 0x7FFF00},
                       {"chocolate", 0xD2691E},
                       {"coral", 0xFF7F50},
                       {"cornflowerblue", 0x6495ED},
                       {"cornsilk", 0xFFF8DC},
                       {"crimson", 0xDC143C},
                       {"cyan", 0x00FFFF},
                       {"darkblue", 0x00008B},
                       {"darkcyan", 0x008B8B},
                       {"darkgoldenrod", 0xB8860B},
                       {"darkgray", 0xA9A9A9},
                       {"darkgreen", 0x006400},
                       {"darkgrey", 0xA9A9A9},
                       {"darkkhaki", 0xBDB76B},
                       {"darkmagenta", 0x8B008B},
                       {"darkolivegreen", 0x556B2F},
                       {"darkorange", 0xFF8C00},
                       {"darkorchid", 0x9932CC},
                       {"darkred", 0x8B0000},
                       {"darksalmon", 0xE9967A},
                       {"darkseagreen", 0x8FBC8F},
                       {"darkslateblue", 0x483D8B},
                       {"darkslategray", 0x2F4F4F},
                       {"darkslategrey", 0x2F4F4F},
                       {"darkturquoise", 0x00CED1},
                       {"darkviolet", 0x9400D3},
                       {"deeppink", 0xFF1493},
                       {"deepskyblue", 0x00BFFF},
                       {"dimgray", 0x696969},
                       {"dimgrey", 0x696969},
                       {"dodgerblue", 0x1E90FF},
                       {"firebrick", 0xB22222},
                       {"floralwhite", 0xFFFAF0},
                       {"forestgreen", 0x228B22},
                       {"fuchsia", 0xFF00FF},
                       {"gainsboro", 0xDCDCDC},
                       {"ghostwhite", 0xF8F8FF},
                       {"gold", 0xFFD700},
                       {"goldenrod", 0xDAA520},
                       {"gray", 0x808080},
                       {"green", 0x008000},
                       {"greenyellow", 0xADFF2F},
                       {"grey", 0x808080},
                       {"honeydew", 0xF0FFF0},
                       {"hotpink", 0xFF69B4},
                       {"indianred", 0xCD5C5C},
                       {"indigo", 0x4B0082},
                       {"ivory", 0xFFFFF0},
                       {"khaki", 0xF0E68C},
                       {"lavender", 0xE6E6FA},
                       {"lavenderblush", 0xFFF0F5},
                       {"lawngreen", 0x7CFC00},
                       {"lemonchiffon", 0xFFFACD},
                       {"lightblue", 0xADD8E6},
                       {"lightcoral", 0xF08080},
                       {"lightcyan", 0xE0FFFF},
                       {"lightgoldenrodyellow", 0xFAFAD2},
                       {"lightgray", 0xD3D3D3},
                       {"lightgreen", 0x90EE90},
                       {"lightgrey", 0xD3D3D3},
                       {"lightpink", 0xFFB6C1},
                       {"lightsalmon", 0xFFA07A},
                       {"lightseagreen", 0x20B2AA},
                       {"lightskyblue", 0x87CEFA},
                       {"lightslategray", 0x778899},
                       {"lightslategrey", 0x778899},
                       {"lightsteelblue", 0xB0C4DE},
                       {"lightyellow", 0xFFFFE0},
                       {"lime", 0x00FF00},
                       {"limegreen", 0x32CD32},
                       {"linen", 0xFAF0E6},
                       {"magenta", 0xFF00FF},
                       {"maroon", 0x800000},
                       {"mediumaquamarine", 0x66CDAA},
                       {"mediumblue", 0x0000CD},
                       {"mediumorchid", 0xBA55D3},
                       {"mediumpurple", 0x9370DB},
                       {"mediumseagreen", 0x3CB371},
                       {"mediumslateblue", 0x7B68EE},
                       {"mediumspringgreen", 0x00FA9A},
                       {"mediumturquoise", 0x48D1CC},
                       {"mediumvioletred", 0xC71585},
                       {"midnightblue", 0x191970},
                       {"mintcream", 0xF5FFFA},
                       {"mistyrose", 0xFFE4E1},
                       {"moccasin", 0xFFE4B5},
                       {"navajowhite", 0xFFDEAD},
                       {"navy", 0x000080},
                       {"oldlace", 0xFDF5E6},
                       {"olive", 0x808000},
                       {"olivedrab", 0x6B8E23},
                       {"orange", 0xFFA500},
                       {"orangered", 0xFF4500},
                       {"orchid", 0xDA70D6},
                       {"palegoldenrod", 0xEEE8AA},
                       {"palegreen", 0x98FB98},
                       {"paleturquoise", 0xAFEEEE},
                       {"palevioletred", 0xDB7093},
                       {"papayawhip", 0xFFEFD5},
                       {"peachpuff", 0xFFDAB9},
                       {"peru", 0xCD853F},
                       {"pink", 0xFFC0CB},
                       {"plum", 0xDDA0DD},
                       {"powderblue", 0xB0E0E6},
                       {"purple", 0x800080},
                       {"rebeccapurple", 0x663399},
                       {"red", 0xFF0000},
                       {"rosybrown", 0xBC8F8F},
                       {"royalblue", 0x4169E1},
                       {"saddlebrown", 0x8B4513},
                       {"salmon", 0xFA8072},
                       {"sandybrown", 0xF4A460},
                       {"seagreen", 0x2E8B57},
                       {"seashell", 0xFFF5EE},
                       {"sienna", 0xA0522D},
                       {"silver", 0xC0C0C0},
                       {"skyblue", 0x87CEEB},
                       {"slateblue", 0x6A5ACD},
                       {"slategray", 0x708090},
                       {"slategrey", 0x708090},
                       {"snow", 0xFFFAFA},
                       {"springgreen", 0x00FF7F},
                       {"steelblue", 0x4682B4},
                       {"tan", 0xD2B48C},
                       {"teal", 0x008080},
                       {"thistle", 0xD8BFD8},
                       {"tomato", 0xFF6347},
                       {"turquoise", 0x40E0D0},
                       {"violet", 0xEE82EE},
                       {"wheat", 0xF5DEB3},
                       {"white", 0xFFFFFF},
                       {"whitesmoke", 0xF5F5F5},
                       {"yellow", 0xFFFF00},
                       {"yellowgreen", 0x9ACD32}};
        QHash<QString, quint32> colors;
        for (const auto &entry : entries)
            colors.insert(QString::fromLatin1(entry.name), entry.rgb);
        return colors;
    }();
    return table;
}

// Each channel must be within 0 to 255, or its bits run into its neighbour's. Red goes lowest:
// (255, 128, 0) gives 0x0080FF, the reverse of the order in HTML text.
qint32 fromRgb(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

// Stricter than hexDigitValue(), which accepts letters past F and other signs. Callers in the page
// colour reader test with this first, so that only real digits are converted.
bool isAsciiHexDigit(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// Narrower than QString::trimmed(), which also removes other Unicode spaces such as the no-break
// space; here those stay part of the colour text.
bool isHtmlSpace(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f';
}

// Both loops stop where start and end meet, so text made only of spaces gives an empty string and
// no index leaves the text.
QString strippedOfHtmlSpace(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHtmlSpace(text.at(start)))
        ++start;
    while (end > start && isHtmlSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// "#rgb" or "#rrggbb" read as CSS reads them.
std::optional<qint32> hexColor(const QString &text)
{
    // The length is tested first, so at(0) is never reached on empty text. Other lengths, such as
    // "#12345", are not refused for good: they fall through to legacyColor().
    if ((text.size() != 4 && text.size() != 7) || text.at(0) != u'#')
        return std::nullopt;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!isAsciiHexDigit(text.at(i)))
            return std::nullopt;
    }
    const auto digit = [&text](qsizetype at) { return int(*hexDigitValue(text.at(at))); };
    // A short digit stands for itself doubled, and d * 16 + d is d * 17: "#f80" gives 255, 136 and
    // 0, the same as "#ff8800".
    if (text.size() == 4)
        return fromRgb(digit(1) * 17, digit(2) * 17, digit(3) * 17);
    return fromRgb(digit(1) * 16 + digit(2), digit(3) * 16 + digit(4), digit(5) * 16 + digit(6));
}

// The old rules for any other text: every character that is not a hexadecimal digit counts
// as 0, the digits are split in three, and each part is cut down to its last two places that
// matter.
qint32 legacyColor(const QString &text)
{
    constexpr qsizetype MaxDigits = 128;
    QString digits;
    for (qsizetype i = text.startsWith(u'#') ? 1 : 0; i < text.size() && digits.size() < MaxDigits;
         ++i)
        digits.append(isAsciiHexDigit(text.at(i)) ? text.at(i) : QChar(u'0'));
    // The test for empty makes text without any digits become "000", which is black, so each part
    // has at least one digit.
    while (digits.isEmpty() || digits.size() % 3 != 0)
        digits.append(u'0');
    const qsizetype length = digits.size() / 3;
    // Only the last eight digits of each part are considered; start is an offset inside a part and
    // is the same for all three.
    qsizetype start = length - qMin(length, qsizetype(8));
    const auto allZero = [&digits, length](qsizetype at) {
        return digits.at(at) == u'0' && digits.at(at + length) == u'0' &&
               digits.at(at + 2 * length) == u'0';
    };
    // A leading zero is dropped only when all three parts have one at that place, which keeps the
    // channels in proportion. "000100020003" splits into "0001", "0002" and "0003"; start moves to
    // 2 and leaves 01, 02 and 03.
    while (length - start > 2 && allZero(start))
        ++start;
    // The width is 1 when the parts have a single digit: "a" is padded to "a00" and gives red 10,
    // not 170.
    const qsizetype width = qMin(length - start, qsizetype(2));
    const auto component = [&](int index) {
        return digits.mid(index * length + start, width).toInt(nullptr, 16);
    };
    return fromRgb(component(0), component(1), component(2));
}

} // namespace

// No value means that the text sets no colour: it is empty or says "transparent". Emptiness is
// tested before stripping, so text of spaces alone goes on to legacyColor() and reads as black.
std::optional<qint32> pageColorNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString color = strippedOfHtmlSpace(text);
    if (color.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    if (const std::optional<qint32> hex = hexColor(color))
        return hex;
    // Only A to Z are lowered. Full Unicode lowering would also turn the Kelvin sign into "k" and
    // so match names that should not match.
    QString lower = color;
    for (QChar &ch : lower) {
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + (u'a' - u'A'));
    }
    const auto named = namedColors().constFind(lower);
    // The table holds 0xRRGGBB, so the channels are taken apart and repacked: "orange", 0xFFA500,
    // becomes 0x00A5FF.
    if (named != namedColors().cend())
        return fromRgb(int(*named >> 16), int((*named >> 8) & 0xFF), int(*named & 0xFF));
    return legacyColor(color);
}

// Bits above the lowest 24 are ignored. 0x0080FF gives "#FF8000", which htmlColorToColorNumber()
// turns back into the same number.
QString colorToHtml(qint32 color)
{
    const int red = color & 0xFF;
    const int green = (color & 0xFF00) >> 8;
    const int blue = (color & 0xFF0000) >> 16;
    return QLatin1Char('#') + twoHexDigits(red) + twoHexDigits(green) + twoHexDigits(blue);
}

// Knows neither names nor the short form: "red" is read as the pair "ed" and two missing pairs,
// which gives 237.
qint32 htmlColorToColorNumber(const QString &text)
{
    // Counting from 0, the pairs start at 1, 3 and 5: the first character is skipped unread.
    return pairValue(text, 1) + pairValue(text, 3) * 256 + pairValue(text, 5) * 65536;
}

void htmlColorToBackColor(QWidget *target, const QString &text)
{
    // The null check belongs here because setBackColor() uses its target unchecked.
    if (target)
        setBackColor(target, htmlColorToColorNumber(text));
}

// Digits are handled first, since subtracting 55 only suits letters: "A" is 65 and gives 10. There
// is no upper limit at 15, so "G" gives 16; callers must check the range or the character
// themselves.
std::optional<quint8> hexDigitValue(QChar ch)
{
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return quint8(ch.unicode() - '0');
    const int value = eightBitCode(ch.toUpper()) - 55;
    if (value < 0)
        return std::nullopt;
    return quint8(value);
}

// The alpha channel is dropped, as the number has no place for it.
qint32 colorNumber(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor fromColorNumber(qint32 color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Reads the role the widget paints its background with, so it returns what setBackColor() stored
// when that role is Window, Base or Button. The target must not be null.
qint32 backColor(const QWidget *target)
{
    return colorNumber(target->palette().color(target->backgroundRole()));
}

void setBackColor(QWidget *target, qint32 color)
{
    QPalette palette = target->palette();
    const QColor qcolor = fromColorNumber(color);
    // Kinds of widget differ in the role they fill from: entry fields use Base, buttons Button and
    // plain widgets Window. Setting all three lets one call suit them all, and the other roles
    // keep their colours.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, qcolor);
    target->setPalette(palette);
    // A plain child widget, such as a label, does not fill its background by itself; without this
    // the parent would show through.
    target->setAutoFillBackground(true);
}

} // namespace Colors
} // namespace zarvela
