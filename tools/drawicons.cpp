// Draws the toolbar's pictures into resources/: the three 27 × 27 button frames and one
// 16 × 16 icon per toolbar command. The PNGs are committed; run this only to redraw them:
//
//     make -C build zarvela_draw_icons
//     build/resources/zarvela_draw_icons resources [--sheet /tmp/sheet.png]
//
// --sheet also writes an enlarged contact sheet of every icon on the three frames.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <vector>

namespace {

// The button's back colour; the frames' corners must show exactly this.
const QColor Back(255, 238, 233);

// Shared by the helpers and the icons, so a change here alters several pictures: Green, for one,
// is used by print(), picture() and upload(). Redraw and look at the contact sheet afterwards.
const QColor Ink(34, 34, 40);
const QColor Outline(72, 76, 88);
const QColor Paper(255, 255, 255);
const QColor PaperShade(214, 220, 232);
const QColor TextLine(128, 134, 150);
const QColor Blue(28, 92, 204);
const QColor DarkBlue(18, 52, 130);
const QColor LightBlue(150, 196, 250);
const QColor Sky(176, 214, 250);
const QColor Yellow(250, 206, 56);
const QColor DarkYellow(196, 142, 24);
const QColor Brown(128, 84, 22);
const QColor Red(214, 38, 38);
const QColor Green(34, 150, 58);
const QColor Grey(150, 154, 164);
const QColor Silver(204, 208, 216);

// ---- frames ---------------------------------------------------------------------------------

QImage frame(const QColor &top, const QColor &bottom, const QColor &rim)
{
    // The format has no alpha channel, so the corners outside the rounded rim hold Back itself and
    // not transparency.
    QImage image(27, 27, QImage::Format_RGB888);
    image.fill(Back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 1, 0, 26);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1));
    p.setBrush(gradient);
    // The half-pixel offset puts the one-pixel pen exactly on the outermost ring: from 0 to 1 on
    // one side and from 26 to 27 on the other. The outer edge of the rounding has a radius of 4.5
    // around (4.5, 4.5), while the nearest point of the corner pixel, (1, 1), is about 4.95 away.
    // The corner therefore keeps Back, which main() checks.
    p.drawRoundedRect(QRectF(0.5, 0.5, 26, 26), 4, 4);
    // Ended by hand so that the painter is no longer active on the image when that is returned.
    p.end();
    return image;
}

// ---- drawing helpers ------------------------------------------------------------------------

// A crisp rectangle: a one-pixel outline around a fill, on whole pixels.
void box(QPainter &p, int x, int y, int w, int h, const QColor &fill, const QColor &outline)
{
    // The width and height include the outline: 14 × 14 at (1, 1) covers pixels 1 to 14 and leaves
    // 12 × 12 for the fill. Filled rectangles on whole pixels stay sharp even when the caller has
    // antialiasing on.
    p.fillRect(x, y, w, h, outline);
    p.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

void hline(QPainter &p, int x, int y, int length, const QColor &color, int thickness = 1)
{
    p.fillRect(x, y, length, thickness, color);
}

void pixel(QPainter &p, int x, int y, const QColor &color)
{
    p.fillRect(x, y, 1, 1, color);
}

// A sheet of paper with its top-right corner folded down.
void page(QPainter &p, int x, int y, int w, int h, int fold = 4)
{
    QPainterPath sheet;
    // The shift by half a pixel when the path is drawn brings these points onto whole pixels. For
    // newPage(), x = 4 and w = 10 give 4.5 to 13.5, drawn as columns 4 to 13, so the sheet is w
    // pixels wide with its outline.
    sheet.moveTo(x + 0.5, y + 0.5);
    sheet.lineTo(x + w - fold - 0.5, y + 0.5);
    sheet.lineTo(x + w - 0.5, y + fold + 0.5);
    sheet.lineTo(x + w - 0.5, y + h - 0.5);
    sheet.lineTo(x + 0.5, y + h - 0.5);
    sheet.closeSubpath();
    p.save();
    // Antialiasing would smear the one-pixel outline over two pixels. It is switched off inside
    // save() and restore(), so an icon that has it on gets it back.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Outline, 1));
    p.setBrush(Paper);
    p.drawPath(sheet.translated(-0.5, -0.5));
    // The triangle's long side lies on the slanted edge of the sheet, so the two outlines meet:
    // for newPage() both run from (9, 1) to (13, 5).
    QPolygonF corner;
    corner << QPointF(x + w - fold - 1, y) << QPointF(x + w - fold - 1, y + fold)
           << QPointF(x + w - 1, y + fold);
    p.setBrush(PaperShade);
    p.drawPolygon(corner);
    p.restore();
}

void textLines(QPainter &p, int x, int y, const std::vector<int> &lengths, int step = 2)
{
    // A step of 2 leaves one empty row between lines: four lengths from y = 4 land on rows 4, 6, 8
    // and 10.
    for (int length : lengths) {
        hline(p, x, y, length, TextLine);
        y += step;
    }
}

// The text is centred in `area` by default, so a letter is moved by changing the area. In
// fontColor() the area covers rows -1 to 11, which places the "A" above the red bar that starts at
// row 12. The area may reach outside the picture.
void glyph(QPainter &p, const QRect &area, const QString &text, const QFont &font,
           const QColor &color, int flags = Qt::AlignCenter)
{
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(area, flags, text);
    p.restore();
}

// The size is given in pixels and not in points, so the letters do not change with the screen's
// resolution.
QFont font(const QString &family, int pixels, bool bold, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont sans(int pixels, bool bold = true)
{
    // Qt substitutes another family where this one is not installed, and the redrawn letters then
    // differ from those drawn with it. The same goes for serif().
    return font(QStringLiteral("DejaVu Sans"), pixels, bold);
}

QFont serif(int pixels, bool bold, bool italic)
{
    return font(QStringLiteral("DejaVu Serif"), pixels, bold, italic);
}

// The digits 1 and 2 in a 3 × 5 pixel face, for the numbered list.
void digit(QPainter &p, int x, int y, int value, const QColor &color)
{
    // The row of the table is value - 1, so `value` must be 1 or 2; anything else reads outside
    // the array.
    static const char *const faces[2][5] = {
        {".#.", "##.", ".#.", ".#.", "###"},
        {"##.", "..#", ".#.", "#..", "###"},
    };
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (faces[value - 1][row][col] == '#')
                pixel(p, x + col, y + row, color);
}

// A filled triangle pointing left or right, `size` pixels tall, on whole pixels.
void triangle(QPainter &p, int x, int y, int size, bool right, const QColor &color)
{
    const int half = size / 2;
    for (int row = 0; row < size; ++row) {
        // The width grows by one pixel up to the middle row and shrinks again: size 7 gives 1, 2,
        // 3, 4, 3, 2, 1. The size should be odd, so that there is one middle row. Pointing right,
        // the rows start at x; pointing left, they end at column x + half, so both kinds fill the
        // same columns.
        const int width = half - std::abs(row - half) + 1;
        p.fillRect(right ? x : x + half + 1 - width, y + row, width, 1, color);
    }
}

void arrowHead(QPainter &p, QPointF tip, double angleDegrees, double length, double width,
               const QColor &color)
{
    p.save();
    // With the tip as origin the head lies along the negative x axis, so the tip stays in place at
    // any angle. An angle of 0 points right and, as y grows downwards, -90 points up.
    p.translate(tip);
    p.rotate(angleDegrees);
    QPolygonF head;
    head << QPointF(0, 0) << QPointF(-length, -width / 2) << QPointF(-length, width / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
    p.restore();
}

void magnifier(QPainter &p, QPointF centre, double radius, double handle)
{
    p.save();
    // The distance along x and along y from the centre to the rim at 45 degrees. `handle` is added
    // to it on each axis, so it is not the handle's length. In find(), 6.2 + 3.39 + 8.2 is about
    // 17.8: the handle runs off the 16-pixel picture at the corner.
    const double reach = radius / std::sqrt(2.0);
    p.setPen(QPen(Brown, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(reach + 0.6, reach + 0.6),
               centre + QPointF(reach + handle, reach + handle));
    // The lens comes after the handle, so that its rim covers the handle's inner end.
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(QColor(214, 236, 255));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Paper, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. This runs from
    // 100 to 170 degrees, a glint at the upper left of the lens.
    p.drawArc(
        QRectF(centre.x() - radius * 0.55, centre.y() - radius * 0.55, radius * 1.1, radius * 1.1),
        100 * 16, 70 * 16);
    p.restore();
}

void globe(QPainter &p, QPointF centre, double radius)
{
    p.save();
    p.setPen(QPen(DarkBlue, 1.2));
    p.setBrush(QColor(60, 140, 230));
    p.drawEllipse(centre, radius, radius);
    // two continents
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 176, 70));
    // Keeps the land inside the disc. A QRegion takes whole pixels only, so the rectangle is
    // rounded outwards: in upload() the columns from 0.5 to 12.5 become 0 to 13.
    p.setClipRegion(QRegion(
        QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).toAlignedRect(),
        QRegion::Ellipse));
    p.drawEllipse(
        QRectF(centre.x() - radius * 0.8, centre.y() - radius * 0.7, radius * 0.9, radius * 0.8));
    p.drawEllipse(QRectF(centre.x() + radius * 0.05, centre.y() + radius * 0.05, radius * 0.7,
                         radius * 0.85));
    // The meridian and the equator are drawn without the clip, whose edge is not antialiased.
    p.setClipping(false);
    p.setPen(QPen(QColor(225, 240, 255), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.45, radius - 0.4);
    p.drawLine(centre + QPointF(-radius + 0.4, 0), centre + QPointF(radius - 0.4, 0));
    p.restore();
}

// A chain link: a capsule of `length` along the given angle.
void chainLink(QPainter &p, QPointF centre, double angle, double length, double thickness,
               const QColor &color)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(QPen(color, 1.8));
    p.setBrush(Qt::NoBrush);
    // The origin is the middle of the link, so it turns about `centre`. Rounding by half the
    // thickness makes each short end a half circle, as long as the length is at least the
    // thickness.
    p.drawRoundedRect(QRectF(-length / 2, -thickness / 2, length, thickness), thickness / 2,
                      thickness / 2);
    p.restore();
}

void gear(QPainter &p, QPointF centre, double outer, double inner, int teeth)
{
    QPainterPath path;
    const double pi = 3.14159265358979;
    // Teeth and gaps alternate, each taking pi / teeth of the circle: 6 teeth make 12 steps of 30
    // degrees. Both ends of a step share one radius, and the line to the next step forms the flank
    // of the tooth.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = pi * i / teeth;
        const double a1 = pi * (i + 1) / teeth;
        const double r = (i % 2 == 0) ? outer : inner;
        const QPointF first = centre + QPointF(r * std::cos(a0), r * std::sin(a0));
        const QPointF second = centre + QPointF(r * std::cos(a1), r * std::sin(a1));
        if (i == 0)
            path.moveTo(first);
        else
            path.lineTo(first);
        path.lineTo(second);
    }
    path.closeSubpath();
    // The path keeps its default odd-even fill, so this circle inside the outline becomes a hole
    // and whatever lies beneath shows through.
    path.addEllipse(centre, inner * 0.42, inner * 0.42);
    p.save();
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(150, 156, 170));
    p.drawPath(path);
    p.restore();
}

void alignmentLines(QPainter &p, const std::vector<int> &lengths, Qt::Alignment align)
{
    // Lines are 3 rows apart, so five of them take rows 2, 5, 8, 11 and 14. They are placed within
    // columns 1 to 14: a length of 8 starts at column 4 when centred, a length of 9 at column 6
    // when aligned right. Lengths above 14 would not fit.
    int y = 2;
    for (int length : lengths) {
        int x = 1;
        if (align & Qt::AlignHCenter)
            x = 1 + (14 - length) / 2;
        else if (align & Qt::AlignRight)
            x = 15 - length;
        hline(p, x, y, length, Ink);
        y += 3;
    }
}

// ---- the icons, by toolbar index --------------------------------------------------------------

void newPage(QPainter &p) // 0 Nuevo
{
    page(p, 4, 1, 10, 14);
    // a small yellow spark for "new"
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    const QPointF c(3.5, 3.5);
    // Eight points 45 degrees apart, with the far and near radius in turn, make a star with four
    // tips. Taking away a quarter turn puts the first tip at the top.
    for (int i = 0; i < 8; ++i) {
        const double r = (i % 2 == 0) ? 3.6 : 1.2;
        const double a = 3.14159265358979 * i / 4 - 3.14159265358979 / 2;
        const QPointF point = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(DarkYellow, 0.8));
    p.setBrush(QColor(255, 226, 60));
    p.drawPath(star);
}

void openFolder(QPainter &p) // 1 Abrir
{
    box(p, 1, 2, 6, 3, DarkYellow, Brown);
    // Painted over the tab's lower rows, so only row 2 of the tab still stands out above the
    // folder.
    box(p, 1, 3, 12, 11, DarkYellow, Brown);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF flap;
    flap << QPointF(4, 7) << QPointF(15.5, 7) << QPointF(13, 13.5) << QPointF(1.5, 13.5);
    p.setPen(QPen(Brown, 1));
    p.setBrush(Yellow);
    p.drawPolygon(flap);
}

void save(QPainter &p) // 2 Guardar
{
    box(p, 1, 1, 14, 14, Blue, DarkBlue);
    box(p, 4, 1, 8, 5, Silver, DarkBlue);
    p.fillRect(9, 2, 2, 3, DarkBlue);
    box(p, 3, 8, 10, 7, Paper, DarkBlue);
    textLines(p, 5, 10, {6, 6});
}

void print(QPainter &p) // 3 Imprimir
{
    // The order makes the depth: the printer covers the lower edge of the sheet going in, and the
    // printed sheet below is painted over the printer.
    box(p, 4, 1, 8, 6, Paper, Outline);
    box(p, 1, 6, 14, 7, Silver, Outline);
    p.fillRect(2, 7, 12, 1, Paper);
    pixel(p, 12, 8, Green);
    box(p, 3, 10, 10, 5, Paper, Outline);
    textLines(p, 5, 12, {6});
}

void curvedArrow(QPainter &p, bool toLeft)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    // Mirrors the drawing about the middle of the picture, so x becomes 16 - x and the arrow's
    // outer point at 0.5 moves to 15.5. Undo and redo thus share one set of coordinates.
    if (!toLeft) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(13, 13);
    path.cubicTo(14.5, 6.5, 9, 3, 4, 6.8);
    p.setPen(QPen(Blue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPolygonF head;
    head << QPointF(0.5, 9.5) << QPointF(2.2, 2.6) << QPointF(7.6, 7.4);
    p.setPen(QPen(Blue, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Blue);
    p.drawPolygon(head);
    p.restore();
}

void undo(QPainter &p) // 4 Deshacer
{
    curvedArrow(p, true);
}

void redo(QPainter &p) // 5 Rehacer
{
    curvedArrow(p, false);
}

void bringToFront(QPainter &p) // 6 Traer al frente
{
    // What is painted last lies on top. The blue square has the same place here and in
    // sendToBack(); the order of the two squares tells the icons apart.
    box(p, 6, 6, 9, 9, QColor(236, 238, 244), Grey);
    box(p, 1, 1, 10, 10, LightBlue, DarkBlue);
    p.fillRect(2, 2, 8, 8, QColor(70, 134, 232));
}

void sendToBack(QPainter &p) // 7 Enviar al fondo
{
    box(p, 1, 1, 10, 10, LightBlue, DarkBlue);
    p.fillRect(2, 2, 8, 8, QColor(70, 134, 232));
    box(p, 6, 6, 9, 9, Paper, Outline);
}

void highlight(QPainter &p) // 8 Resaltar
{
    p.fillRect(0, 12, 16, 4, QColor(255, 236, 0));
    p.fillRect(0, 12, 16, 1, QColor(214, 190, 0));
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    // The pen is drawn lying along the x axis with its tip at negative x. The turn by -45 degrees
    // sends that end down to the left, where the tip's lower corner lands at about (4.3, 12.5), on
    // the yellow stripe that starts at row 12.
    p.translate(8.5, 6);
    p.rotate(-45);
    // body
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(90, 96, 110));
    p.drawRect(QRectF(-2, -3.2, 8, 6.4));
    // collar and felt tip
    p.setBrush(Silver);
    p.drawRect(QRectF(-4, -3.2, 2, 6.4));
    QPolygonF tip;
    tip << QPointF(-4, -2.2) << QPointF(-7.6, -1.2) << QPointF(-7.6, 1.6) << QPointF(-4, 2.2);
    p.setBrush(QColor(255, 228, 0));
    p.drawPolygon(tip);
    p.restore();
}

void fontColor(QPainter &p) // 9 Color de fuente
{
    glyph(p, QRect(0, -1, 16, 13), QStringLiteral("A"), sans(13), Ink);
    p.fillRect(1, 12, 14, 4, Red);
}

void selectAll(QPainter &p) // 10 Seleccionar todo
{
    textLines(p, 4, 4, {8, 6, 8, 5}, 2);
    // Draws the four sides at once, clockwise, as dashes of two pixels with a gap of one. Each
    // side stops one pixel short of the next corner, which belongs to the following side: the top
    // row ends at column 14, and (15, 0) is the first pixel of the right side.
    for (int i = 0; i < 15; ++i) {
        if (i % 3 == 2)
            continue;
        pixel(p, i, 0, Blue);
        pixel(p, 15 - i, 15, Blue);
        pixel(p, 0, 15 - i, Blue);
        pixel(p, 15, i, Blue);
    }
    // An alpha of 40 only tints the text lines already drawn beneath.
    p.fillRect(3, 3, 10, 10, QColor(28, 92, 204, 40));
}

void bold(QPainter &p) // 11 Negrita
{
    glyph(p, QRect(0, 0, 16, 16), QStringLiteral("B"), sans(15), Ink);
}

void italic(QPainter &p) // 12 Italic
{
    glyph(p, QRect(0, 0, 16, 16), QStringLiteral("I"), serif(16, true, true), Ink);
}

void underline(QPainter &p) // 13 Subrayado
{
    glyph(p, QRect(0, -1, 16, 14), QStringLiteral("U"), sans(13), Ink);
    p.fillRect(2, 13, 12, 2, Ink);
}

void strikethrough(QPainter &p) // 14 Tachado
{
    glyph(p, QRect(0, 0, 16, 16), QStringLiteral("S"), sans(14), Ink);
    p.fillRect(0, 7, 16, 2, Red);
}

void subscript(QPainter &p) // 15 Bajar
{
    // The two areas overlap in columns 9 and 10, which brings the small figure close to the
    // letter. superscript() uses areas of the same sizes with the heights turned round.
    glyph(p, QRect(0, 0, 11, 12), QStringLiteral("x"), sans(13), Ink);
    glyph(p, QRect(9, 7, 7, 9), QStringLiteral("2"), sans(9), Blue);
}

void superscript(QPainter &p) // 16 Elevar
{
    glyph(p, QRect(0, 4, 11, 12), QStringLiteral("x"), sans(13), Ink);
    glyph(p, QRect(9, 0, 7, 9), QStringLiteral("2"), sans(9), Blue);
}

void clearFormatting(QPainter &p) // 17 Borrar formato
{
    glyph(p, QRect(0, -2, 11, 12), QStringLiteral("A"), sans(11), Grey);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(10, 10.5);
    p.rotate(-40);
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(242, 120, 150));
    p.drawRect(QRectF(-6, -2.6, 5, 5.2));
    p.setBrush(QColor(236, 240, 250));
    p.drawRect(QRectF(-1, -2.6, 6, 5.2));
    p.restore();
}

void alignLeft(QPainter &p) // 18
{
    alignmentLines(p, {14, 9, 14, 9, 14}, Qt::AlignLeft);
}

void alignCenter(QPainter &p) // 19
{
    alignmentLines(p, {14, 8, 12, 8, 14}, Qt::AlignHCenter);
}

void alignRight(QPainter &p) // 20
{
    alignmentLines(p, {14, 9, 14, 9, 14}, Qt::AlignRight);
}

void justify(QPainter &p) // 21
{
    // Lines of 14 fill the whole width, so the alignment passed makes no difference to where they
    // start.
    alignmentLines(p, {14, 14, 14, 14, 14}, Qt::AlignLeft);
}

void indentLines(QPainter &p, bool outdent)
{
    hline(p, 1, 2, 14, Ink);
    // The short lines take rows 5, 8 and 11 from column 8 on. The triangle of size 7 fills rows 5
    // to 11 and columns 1 to 4, so its widest row is level with the middle line.
    for (int y = 5; y <= 11; y += 3)
        hline(p, 8, y, 7, Ink);
    hline(p, 1, 14, 14, Ink);
    triangle(p, 1, 5, 7, !outdent, Blue);
}

void outdent(QPainter &p) // 22 Reducir sangría
{
    indentLines(p, true);
}

void indent(QPainter &p) // 23 Aumentar sangría
{
    indentLines(p, false);
}

void numbered(QPainter &p) // 24 Numeración
{
    // Each entry is 8 rows high: the digits start at rows 1 and 9, and the dot sits level with the
    // digit's bottom row, at 5 and 13.
    for (int i = 0; i < 2; ++i) {
        digit(p, 1, 1 + 8 * i, i + 1, Blue);
        pixel(p, 4, 5 + 8 * i, Blue);
        hline(p, 6, 2 + 8 * i, 9, Ink);
        hline(p, 6, 5 + 8 * i, 6, Ink);
    }
}

void bullets(QPainter &p) // 25 Viñetas
{
    for (int i = 0; i < 3; ++i) {
        const int y = 2 + 5 * i;
        p.fillRect(1, y, 3, 3, Blue);
        hline(p, 6, y + 1, 9, Ink);
    }
}

void cut(QPainter &p) // 26 Cortar
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 126, 140), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.2, 9.6), QPointF(11, 0.8));
    p.drawLine(QPointF(10.8, 9.6), QPointF(5, 0.8));
    // Marks the pivot, next to the point where the blades cross, about (8, 5.35).
    pixel(p, 7, 5, Ink);
    p.setPen(QPen(Red, 1.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4, 12.2), 2.5, 2.5);
    p.drawEllipse(QPointF(12, 12.2), 2.5, 2.5);
}

void copy(QPainter &p) // 27 Copiar
{
    page(p, 1, 1, 9, 11, 3);
    textLines(p, 3, 5, {4, 5, 4});
    page(p, 6, 4, 9, 11, 3);
    textLines(p, 8, 8, {5, 5, 4});
}

void paste(QPainter &p) // 28 Pegar
{
    box(p, 1, 2, 11, 13, QColor(196, 140, 70), Brown);
    box(p, 4, 1, 5, 3, Silver, Outline);
    page(p, 7, 6, 8, 10, 3);
    textLines(p, 9, 10, {4, 4, 3});
}

void anchor(QPainter &p) // 29 Ancla
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(DarkBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 2.6), 1.7, 1.7);
    p.drawLine(QPointF(8, 4.4), QPointF(8, 14));
    p.drawLine(QPointF(4.8, 6.4), QPointF(11.2, 6.4));
    QPainterPath arms;
    arms.moveTo(2.4, 9.4);
    arms.quadTo(3.4, 14.2, 8, 14.2);
    arms.quadTo(12.6, 14.2, 13.6, 9.4);
    p.drawPath(arms);
    // The angles lean 10 degrees to either side of straight up, so the left head points slightly
    // left and the right one slightly right.
    arrowHead(p, QPointF(2, 8.4), -100, 3.4, 3.6, DarkBlue);
    arrowHead(p, QPointF(14, 8.4), -80, 3.4, 3.6, DarkBlue);
}

void hyperlink(QPainter &p) // 30 Hipervínculo
{
    p.setRenderHint(QPainter::Antialiasing);
    chainLink(p, QPointF(5.2, 10.8), -45, 9, 4.6, Blue);
    chainLink(p, QPointF(10.8, 5.2), -45, 9, 4.6, QColor(80, 150, 240));
}

void unlink(QPainter &p) // 31 Eliminar ancla/hipervínculo
{
    p.setRenderHint(QPainter::Antialiasing);
    // The same two links as in hyperlink(), but shorter and further apart. There the centres are
    // about 7.9 apart for links 9 long, so they overlap; here they are about 11.3 apart for a
    // length of 7.5, which leaves a visible gap.
    chainLink(p, QPointF(4, 12), -45, 7.5, 4.2, Blue);
    chainLink(p, QPointF(12, 4), -45, 7.5, 4.2, QColor(80, 150, 240));
    p.setPen(QPen(Red, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.4, 9.4), QPointF(14.2, 14.2));
    p.drawLine(QPointF(14.2, 9.4), QPointF(9.4, 14.2));
}

void picture(QPainter &p) // 32 Insertar imagen
{
    box(p, 0, 2, 16, 13, Sky, Outline);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(11.5, 6), 1.8, 1.8);
    QPolygonF hills;
    hills << QPointF(1, 14) << QPointF(1, 12) << QPointF(5, 6.5) << QPointF(8.5, 11)
          << QPointF(10.5, 9) << QPointF(15, 13) << QPointF(15, 14);
    p.setBrush(Green);
    p.drawPolygon(hills);
}

void pageProperties(QPainter &p) // 33 Propiedades de la página
{
    page(p, 1, 0, 11, 14);
    textLines(p, 3, 4, {5, 6, 4, 6});
    p.setRenderHint(QPainter::Antialiasing);
    // With an outer radius of 4.8 around 11 the teeth reach 15.8, just inside the picture.
    gear(p, QPointF(11, 11), 4.8, 3.3, 6);
}

void printPreview(QPainter &p) // 34 Vista previa
{
    page(p, 1, 0, 11, 15);
    textLines(p, 3, 4, {6, 5, 6, 4, 6});
    p.setRenderHint(QPainter::Antialiasing);
    magnifier(p, QPointF(9.5, 9.5), 3.2, 4.6);
}

void find(QPainter &p) // 35 Buscar
{
    p.setRenderHint(QPainter::Antialiasing);
    magnifier(p, QPointF(6.2, 6.2), 4.8, 8.2);
}

void replace(QPainter &p) // 36 Reemplazar
{
    glyph(p, QRect(0, 0, 8, 9), QStringLiteral("a"), sans(10), Blue);
    glyph(p, QRect(8, 7, 8, 9), QStringLiteral("b"), sans(10), Red);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(3.5, 10);
    path.quadTo(3.5, 13.5, 6.4, 13.5);
    p.setPen(QPen(Ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The head is 3 long with its tip at 8.8, so it starts at 5.8 and covers the end of the curve
    // at 6.4.
    arrowHead(p, QPointF(8.8, 13.5), 0, 3, 4, Ink);
}

void marquee(QPainter &p) // 37 Marquesina
{
    box(p, 0, 2, 16, 9, QColor(24, 40, 110), DarkBlue);
    // text running out of the band on the left
    glyph(p, QRect(-3, 2, 22, 9), QStringLiteral("ABC"), sans(8), QColor(255, 220, 60));
    // Fills columns 1 to 3, with its widest row at 13. The line below starts at column 4 on that
    // row, and together they make one arrow pointing left.
    triangle(p, 1, 11, 5, false, Ink);
    hline(p, 4, 13, 11, Ink);
}

void horizontalRule(QPainter &p) // 38 Insertar línea
{
    textLines(p, 1, 1, {12, 9}, 2);
    p.fillRect(0, 7, 16, 1, Grey);
    p.fillRect(0, 8, 16, 1, Outline);
    p.fillRect(0, 9, 16, 1, Paper);
    textLines(p, 1, 12, {12, 9}, 2);
}

void browserPreview(QPainter &p) // 39 Vista previa en el navegador
{
    box(p, 0, 1, 16, 14, Paper, Outline);
    p.fillRect(1, 2, 14, 2, Blue);
    pixel(p, 13, 2, Paper);
    p.setRenderHint(QPainter::Antialiasing);
    globe(p, QPointF(8, 9.2), 4.2);
}

void upload(QPainter &p) // 40 Subir a la web
{
    p.setRenderHint(QPainter::Antialiasing);
    globe(p, QPointF(6.5, 9), 6);
    p.setPen(QPen(Paper, 1));
    p.setBrush(Green);
    QPolygonF arrow;
    arrow << QPointF(12, 0.5) << QPointF(16, 5.5) << QPointF(13.6, 5.5) << QPointF(13.6, 12.5)
          << QPointF(10.4, 12.5) << QPointF(10.4, 5.5) << QPointF(8, 5.5);
    // Comes after the globe, so that the white outline sets the arrow off from it.
    p.drawPolygon(arrow);
}

void table(QPainter &p) // 41 Insertar tabla
{
    box(p, 0, 1, 16, 14, Paper, Outline);
    p.fillRect(1, 2, 14, 3, QColor(70, 134, 232));
    // The rules divide the inside evenly: three columns of 4 pixels between x = 1 and 14, and
    // below the blue heading three rows of 2 pixels.
    for (int x = 5; x <= 10; x += 5)
        p.fillRect(x, 2, 1, 12, Outline);
    for (int y = 5; y <= 11; y += 3)
        p.fillRect(1, y, 14, 1, Outline);
}

using Drawing = void (*)(QPainter &);

// The position in this list is the toolbar index and becomes the number in the file name. An entry
// put in the middle renumbers all those after it.
const Drawing icons[] = {
    newPage,        openFolder,   save,
    print,          undo,         redo,
    bringToFront,   sendToBack,   highlight,
    fontColor,      selectAll,    bold,
    italic,         underline,    strikethrough,
    subscript,      superscript,  clearFormatting,
    alignLeft,      alignCenter,  alignRight,
    justify,        outdent,      indent,
    numbered,       bullets,      cut,
    copy,           paste,        anchor,
    hyperlink,      unlink,       picture,
    pageProperties, printPreview, find,
    replace,        marquee,      horizontalRule,
    browserPreview, upload,       table,
};
constexpr int IconCount = int(sizeof(icons) / sizeof(icons[0]));
// Catches a forgotten or an extra entry, but not two entries that have changed places.
static_assert(IconCount == 42, "one icon per toolbar command");

QImage icon(int index)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before drawing. `index` must
    // lie between 0 and IconCount - 1. Each icon gets a painter of its own, which is why the
    // drawing functions may leave pens and render hints changed.
    image.fill(Qt::transparent);
    QPainter p(&image);
    icons[index](p);
    p.end();
    return image;
}

// Every icon at 1:1 on the three frames, and enlarged on the hover frame.
QImage contactSheet(const QList<QImage> &frames, const QList<QImage> &drawn)
{
    constexpr int Zoom = 5;
    constexpr int Columns = 7;
    const int cellWidth = 27 * Zoom + 12;
    // Height of one cell: the enlarged frame of 135, the small frames of 27 and 24 for the spaces,
    // 186 in all.
    const int cellHeight = 27 * Zoom + 27 + 24;
    // Rounds up, so a last row that is not full still gets its space: 42 icons take 6 rows, 43
    // would take 7.
    const int rows = (int(drawn.size()) + Columns - 1) / Columns;
    QImage sheet(Columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    for (int i = 0; i < drawn.size(); ++i) {
        const int x = (i % Columns) * cellWidth + 6;
        const int y = (i / Columns) * cellHeight + 4;
        // The conversion gives a picture of its own to paint on, so the frame in the list stays
        // clean for the icons that follow. The order of `frames` matters here: index 1 is the
        // hover frame, index 2 the pressed one.
        QImage big = frames[1].convertToFormat(QImage::Format_RGB32);
        QPainter onFrame(&big);
        // A 16-pixel icon in a frame of 27 leaves 11, split as 5 before and 6 after.
        onFrame.drawImage(5, 5, drawn[i]);
        onFrame.end();
        // Smooth scaling is not switched on, so each pixel of the icon appears as a plain 5 × 5
        // square.
        p.drawImage(QRect(x, y, 27 * Zoom, 27 * Zoom), big);
        for (int f = 0; f < frames.size(); ++f) {
            p.drawImage(x + f * 31, y + 27 * Zoom + 4, frames[f]);
            // On the pressed frame the icon moves one pixel right and down, from 5 to 6.
            p.drawImage(x + f * 31 + 5 + (f == 2 ? 1 : 0), y + 27 * Zoom + 9 + (f == 2 ? 1 : 0),
                        drawn[i]);
        }
        p.setPen(Qt::black);
        // The three small frames end at x + 89, so the number at x + 100 stands clear of them.
        p.drawText(x + 100, y + 27 * Zoom + 22, QString::number(i));
    }
    return sheet;
}

bool write(const QImage &image, const QString &path, QTextStream &err)
{
    if (image.save(path, "PNG"))
        return true;
    err << "No se pudo escribir " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Lets the tool run without a display, while a platform chosen by the user is kept. It must
    // come before the application object, which reads the variable when it is constructed. That
    // object in turn is needed before any text can be drawn.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        err << "Uso: zarvela_draw_icons <carpeta resources> [--sheet <archivo.png>]\n";
        return 2;
    }
    // The folder has to be the first argument; `--sheet` is looked for anywhere in the list.
    const QDir root(args.first());
    // value() gives an empty string past the end of the list, so `--sheet` without a file name
    // simply writes no sheet.
    const QString sheetPath = args.indexOf(QStringLiteral("--sheet")) >= 0
                                  ? args.value(args.indexOf(QStringLiteral("--sheet")) + 1)
                                  : QString();
    // mkpath() also succeeds when the folder is already there, so the tool can be run again over
    // its own output.
    if (!root.mkpath(QStringLiteral("frames")) || !root.mkpath(QStringLiteral("icons"))) {
        err << "No se pudo crear las carpetas en " << root.path() << '\n';
        return 1;
    }

    // The names say the look; start-up loads them as its bitmaps 1, 3 and 2.
    const QList<QImage> frames = {
        frame(QColor(255, 247, 244), QColor(251, 231, 225), QColor(240, 214, 206)),
        frame(QColor(232, 243, 255), QColor(190, 218, 250), QColor(92, 146, 214)),
        frame(QColor(120, 164, 228), QColor(158, 194, 240), QColor(36, 84, 168)),
    };
    // Must stay in the same order as `frames`, since the two lists are matched by index.
    const QStringList frameNames = {QStringLiteral("normal"), QStringLiteral("hover"),
                                    QStringLiteral("pressed")};
    bool ok = true;
    for (int i = 0; i < frames.size(); ++i) {
        const QImage &f = frames[i];
        // A corner of another colour is reported and makes the exit code 1, but the frame is still
        // written so that it can be looked at.
        for (const QPoint corner : {QPoint(0, 0), QPoint(26, 0), QPoint(0, 26), QPoint(26, 26)}) {
            if (f.pixelColor(corner) != Back) {
                err << "El marco " << frameNames[i] << " no deja el color de fondo en la esquina\n";
                ok = false;
            }
        }
        // `&=` evaluates write() even when `ok` is already false, so one failure does not keep the
        // other pictures from being written.
        ok &= write(f, root.filePath(QStringLiteral("frames/%1.png").arg(frameNames[i])), err);
    }

    QList<QImage> drawn;
    for (int i = 0; i < IconCount; ++i) {
        drawn << icon(i);
        // The number is padded to two digits, so index 7 gives toolbar-07.png.
        ok &= write(
            drawn.last(),
            root.filePath(QStringLiteral("icons/toolbar-%1.png").arg(i, 2, 10, QLatin1Char('0'))),
            err);
    }
    if (!sheetPath.isEmpty())
        ok &= write(contactSheet(frames, drawn), sheetPath, err);
    // 1 stands for a failed folder, frame check or write, 2 for a call without arguments.
    return ok ? 0 : 1;
}
