#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace zarvela {

/// The places of the main window's controls, in twips inside the client area, and how the
/// window lays itself out when resized or when the palette folds away.
namespace MainWindowLayout {

constexpr int ToolbarButtonCount = 42;
constexpr int ToolbarButtonSize = 405;
constexpr int PaletteButtonCount = 11;
constexpr int PaletteOpenWidth = 1900;
constexpr QSize OuterSize{14910, 9195};
constexpr QSize MinimumSize{13000, 7000};

/// Top-left corner of toolbar button `index`.
QPoint toolbarButtonPlace(int index);
/// The tooltip of toolbar button `index`, as the toolbar spells it.
QString toolbarTooltip(int index);

struct Place
{
    const char *name;
    QRect twips;
};

/// The fixed controls other than toolbar and palette buttons: separators, selectors, tabs,
/// the palette panel, its handle and the status line.
const Place *fixedPlaces(int *count);
/// The fixed place of `objectName`; an empty rectangle when it has none.
QRect fixedPlace(const QString &objectName);

/// What Resize moves, from the client size and the palette handle's place.
struct ResizeResult
{
    QRect views;
    int lineWidth = 0;
    int lowerLineTop = 0;
    int statusTop = 0;
    int paletteHeight = 0;
};
ResizeResult resize(const QSize &client, int handleLeft, int handleWidth, int paletteWidth);

} // namespace MainWindowLayout
} // namespace zarvela
