/*
 * Holds the main window's geometry in twips as fixed tables and works out the parts that depend on
 * the window's size. Toolbar buttons are found by command index and other controls by object name,
 * while resize() derives the views, lines, status line and palette from the client area. Nothing
 * here touches a widget or keeps state; callers convert to pixels and place the controls.
 */
#include "mainwindow/mainwindowlayout.h"

#include "app/twips.h"

#include <array>

namespace zarvela {
namespace MainWindowLayout {

namespace {

struct ToolbarEntry
{
    // Left edge in twips; row is 1 or 2 and picks the top edge from RowTop.
    int x;
    int row;
    const char *tooltip;
};

// The position in this array is the toolbar command's number, not its place on screen. Entry 34,
// "Vista Previa", sits between entries 3 and 4 in the first row, so new buttons belong at the end.
constexpr std::array<ToolbarEntry, ToolbarButtonCount> Toolbar{{
    {120, 1, "Nuevo"},
    {600, 1, "Abir"},
    {1080, 1, "Guardar como"},
    {1560, 1, "Imprimir"},
    {2640, 1, "Deshacer"},
    {3120, 1, "Rehacer"},
    {3720, 1, "Traer al frente"},
    {4200, 1, "Enviar al fondo"},
    {4800, 1, "Resaltar"},
    {5280, 1, "Color de fuente"},
    {5760, 1, "Selecionar todo"},
    {6360, 1, "Negrita"},
    {6840, 1, "Italic"},
    {7320, 1, "Subrallado"},
    {7800, 1, "Tachado"},
    {8280, 1, "Vajar"},
    {8760, 1, "Elevar"},
    {9240, 1, "Borrar formato"},
    {9840, 1, "Alinera a la isquierda"},
    {10320, 1, "Centrar"},
    {10800, 1, "Alinear a la derecha"},
    {11280, 1, "Justificar"},
    {11880, 1, "Reducir sangria"},
    {12360, 1, "Aumentar sangria"},
    {12840, 1, "Numeración"},
    {13320, 1, "Viñetas"},
    {120, 2, "Cortar"},
    {600, 2, "Copiar"},
    {1080, 2, "Pegar"},
    {2640, 2, "Ancla"},
    {3120, 2, "Hipervinculo"},
    {3600, 2, "Eliminar Ancla/Hipervinculo"},
    {4200, 2, "Insertar imagen"},
    {4680, 2, "Propiedades de la pagina"},
    {2040, 1, "Vista Previa"},
    {1560, 2, "Buscar"},
    {2040, 2, "Remplazar"},
    {5160, 2, "Marquesina"},
    {5640, 2, "Insertar linea"},
    {6600, 2, "Vista previa en IExplorer"},
    {7080, 2, "Suibir a la web"},
    {6120, 2, "Insertar tabla"},
}};

// Slot 0 is a filler that lets rows count from 1. Button 35 has x 1560 and row 2, so its corner is
// (1560, 630).
constexpr int RowTop[] = {0, 120, 630};

const Place Fixed[] = {
    {"UserControl11_0", {0, 1080, 13815, 40}},  {"UserControl11_1", {0, 550, 13815, 40}},
    {"UserControl11_2", {0, 8760, 13815, 40}},  {"UserControl12_0", {7560, 600, 40, 405}},
    {"UserControl12_1", {2520, 600, 40, 405}},  {"UserControl12_2", {2520, 45, 40, 495}},
    {"UserControl12_3", {3600, 45, 40, 495}},   {"UserControl12_4", {4680, 45, 40, 495}},
    {"UserControl12_5", {6240, 45, 40, 495}},   {"UserControl12_6", {9720, 45, 40, 495}},
    {"UserControl12_7", {11760, 45, 40, 495}},  {"UserControl12_8", {4080, 600, 40, 405}},
    {"ComboText", {7680, 675, 2655, 360}},      {"ImageCombo1", {7680, 630, 3735, 330}},
    {"BtnAbreCombo_0", {10200, 675, 495, 345}}, {"ComboTamañoText", {10920, 675, 1455, 360}},
    {"Combo1", {10920, 630, 1935, 420}},        {"BtnAbreCombo_1", {12240, 675, 495, 345}},
    {"BtnTab_0", {2160, 1200, 2175, 495}},      {"BtnTab_1", {3840, 1200, 2175, 495}},
    {"BtnTab_2", {5640, 1200, 2175, 495}},      {"Picture2", {0, 1680, 1900, 6615}},
    {"BtnSize", {1920, 4440, 225, 975}},        {"Label1", {120, 8960, 600, 195}},
    {"Picture1", {7680, 840, 3495, 375}},
};

} // namespace

QPoint toolbarButtonPlace(int index)
{
    if (index < 0 || index >= ToolbarButtonCount)
        return {};
    return QPoint(Toolbar[index].x, RowTop[Toolbar[index].row]);
}

QString toolbarTooltip(int index)
{
    if (index < 0 || index >= ToolbarButtonCount)
        return {};
    return QString::fromUtf8(Toolbar[index].tooltip);
}

// Writes the number of entries to `count`, which must not be null. The array is static, so the
// caller must not free it.
const Place *fixedPlaces(int *count)
{
    *count = int(std::size(Fixed));
    return Fixed;
}

QRect fixedPlace(const QString &objectName)
{
    for (const Place &place : Fixed) {
        // The names are UTF-8 and one contains "ñ", so they are converted before comparing. An
        // unknown name ends in a null rectangle.
        if (QString::fromUtf8(place.name) == objectName)
            return place.twips;
    }
    return {};
}

// With a client of 13815 x 9000, the handle at 1920 and 225 wide, and a palette of 1900, the views
// start at (2145, 1580) and measure 11465 x 5980. They end at 7560, above the lower line at 7820
// and the status line at 7900. The client must be higher than 3020 for the views to have a
// positive height.
ResizeResult resize(const QSize &client, int handleLeft, int handleWidth, int paletteWidth)
{
    ResizeResult result;
    result.views = QRect(handleLeft + handleWidth, 1580, client.width() - paletteWidth - 450,
                         client.height() - 3020);
    result.lineWidth = client.width();
    result.lowerLineTop = client.height() - 1180;
    result.statusTop = client.height() - 1100;
    result.paletteHeight = client.height() - 2900;
    return result;
}

} // namespace MainWindowLayout
} // namespace zarvela
