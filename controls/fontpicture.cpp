#include "controls/fontpicture.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace zarvela {

namespace {

constexpr int LogoCellHeight = 16;

} // namespace

FontPicture::FontPicture(qreal devicePixelRatio)
    : m_logo(Size * devicePixelRatio, QImage::Format_RGB32)
{
    m_logo.setDevicePixelRatio(devicePixelRatio);
    m_logo.fill(Qt::white);
    QPainter painter(&m_logo);
    painter.setFont(logoFont());
    const QString letter = QStringLiteral("T");
    const int alignment = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
    painter.setPen(QColor::fromRgb(ShadowColor));
    painter.drawText(ShadowCell, alignment, letter);
    painter.setPen(Qt::black);
    painter.drawText(LogoCell, alignment, letter);
}

QPixmap FontPicture::draw(const QString &family) const
{
    return draw(nameFont(family), family);
}

QPixmap FontPicture::draw(const QFont &font, const QString &text) const
{
    QImage picture = m_logo.copy();
    {
        QPainter painter(&picture);
        painter.setClipRect(NameCell);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(NameCell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    return QPixmap::fromImage(std::move(picture));
}

QFont FontPicture::logoFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // The height asked for is that of the whole line, leading included; Qt's pixel size is
    // the em, which is smaller. Scale it so that the line comes out 16 pixels high.
    font.setPixelSize(LogoCellHeight);
    const qreal line = QFontMetricsF(font).height();
    if (line > 0)
        font.setPixelSize(qMax(1, qRound(LogoCellHeight * LogoCellHeight / line)));
    return font;
}

QFont FontPicture::nameFont(const QString &family)
{
    const QFont standard = QGuiApplication::font();
    QFont font(family);
    if (standard.pointSizeF() > 0)
        font.setPointSizeF(standard.pointSizeF());
    else
        font.setPixelSize(standard.pixelSize());
    // Qt would look for stand-ins letter by letter, and finding them costs several times
    // more than drawing the name. A font made for Latin text has the letters of its name; one
    // that lacks any of them writes the whole name in the standard font, so it stays readable.
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
        return font;
    const QFontMetrics metrics(font);
    for (const char32_t letter : family.toUcs4()) {
        if (!metrics.inFontUcs4(letter)) {
            QFont standIn = standard;
            standIn.setStyleStrategy(QFont::NoFontMerging);
            return standIn;
        }
    }
    return font;
}

} // namespace zarvela
