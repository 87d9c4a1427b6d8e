#pragma once

#include <QPixmap>
#include <QString>

namespace zarvela {

/// Registers the pictures compiled into the program (the toolbar's frames and icons). The
/// resources live in a static library, so they must be registered once before the first
/// ":/" path is read; calling it again does nothing.
void initResources();

/// Number of toolbar commands, and so of toolbar icons.
constexpr int ToolbarIconCount = 42;

/// Resource path of the icon of toolbar command `index` (0–41), e.g. ":/icons/toolbar-07.png".
QString toolbarIconPath(int index);

/// The 16 × 16 icon of toolbar command `index`; a null pixmap for any other index.
QPixmap toolbarIcon(int index);

} // namespace zarvela
