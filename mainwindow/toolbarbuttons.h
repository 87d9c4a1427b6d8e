#pragma once

#include "mainwindow/commandids.h"

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace zarvela {

/// The toolbar's buttons and the commands of theirs that are one engine command each.
namespace ToolbarButtons {

/// Button `index` of the toolbar ("BTToolBar1_<index>"), running `onClick` when clicked.
QWidget *create(int index, QWidget *parent, std::function<void()> onClick);

/// The engine command a toolbar command runs as it is, or empty when it does more than that.
QString plainEngineCommand(Command command);
/// The value that goes with it.
QVariant plainEngineValue(Command command);

} // namespace ToolbarButtons
} // namespace zarvela
