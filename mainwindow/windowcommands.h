#pragma once

#include <QString>

#include <functional>

namespace zarvela {

class CommandRegistry;

/// What the window's commands call, by kind; each takes the index the menus and the
/// toolbar give it.
struct CommandTargets
{
    std::function<void(int index)> toolbar;
    std::function<void(int index)> archivo;
    std::function<void(int index)> edicion;
    /// A zoom level 0–4 of the "Ver" menu.
    std::function<void(int level)> zoom;
    /// One zoom level up (+1) or down (−1), or back to 100 % (0).
    std::function<void(int step)> zoomStep;
    std::function<void(int index)> view;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> about;
    /// "Archivo" › "Salir": closes the window, after the unsaved-work question.
    std::function<void()> quit;
    /// Entry `index` of the recent pages in "Archivo".
    std::function<void(int index)> recent;
    /// The blocks of the selection made the kind `tag` names ("p", "h1" … "address").
    std::function<void(const QString &tag)> format;
    /// "Comprobar la página".
    std::function<void()> checkPage;
};

/// Registers every command of the main window with its text, picture and keys: those of
/// Command under their ids, their actions keeping the object names the menus and the tests
/// know ("toolbar_<index>", "SubMnuArchivo_<index>", "SubMnuEdicion_<index>",
/// "SubMnuVer_<index>", "view_<index>", "MnuAcerca", "undo" …); the places of the recent pages
/// ("recent_<index>", hidden until a page fills them). The paragraph formats of "Formato"
/// ("format_<tag>", named "SubMnuFormato_<index>") have their tag names as the actions' data.
void registerWindowCommands(CommandRegistry &registry, const CommandTargets &targets);

} // namespace zarvela
