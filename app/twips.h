#pragma once

#include <QtGlobal>

namespace zarvela {

/// Places and sizes are given in twips; the screen has 15 twips to a pixel.
constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace zarvela
