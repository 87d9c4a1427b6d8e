#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace zarvela {

/// Draws the pictures of the font name list: a black "T" over its grey shadow at the left,
/// and beside it a font's name written in that very font, left- and top-aligned in its cell
/// and cut at the cell's edges, all on white. The logo is drawn once, when the painter is
/// made; each picture starts from a copy of it.
class FontPicture
{
public:
    /// A picture's size: the picture box the list's pictures were once taken from
    /// (3495 × 375 twips). The drawing surface is 200 × 30 pixels; the box keeps its upper
    /// 25 rows and leaves its right strip white.
    static constexpr QSize Size{233, 25};
    static constexpr int SurfaceWidth = 200;
    /// Where the shadow and the front "T" are centred, both top-aligned.
    static constexpr QRect ShadowCell{-5, 0, 35, 30};
    static constexpr QRect LogoCell{0, 3, 30, 27};
    /// Where the name goes; nothing of it shows outside.
    static constexpr QRect NameCell{30, 0, 170, 30};
    static constexpr QRgb ShadowColor = 0xff808080;

    /// `devicePixelRatio` > 1 draws the pictures sharper for high-density screens; their
    /// size in device-independent pixels stays Size.
    explicit FontPicture(qreal devicePixelRatio = 1.0);

    qreal devicePixelRatio() const { return m_logo.devicePixelRatio(); }

    /// The picture of screen font `family`: its name in nameFont(family).
    QPixmap draw(const QString &family) const;
    /// The picture with `text` written in `font`.
    QPixmap draw(const QFont &font, const QString &text) const;

    /// The logo's font: "Times New Roman", bold, 16 pixels from the top of its tallest
    /// letter to the bottom of its lowest.
    static QFont logoFont();
    /// The font a name is written in: the family at the platform's default size and weight.
    static QFont nameFont(const QString &family);

private:
    QImage m_logo;
};

} // namespace zarvela
