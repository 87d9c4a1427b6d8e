/*
 * Registers the window's commands with their texts, shortcuts and icons, and ties each to a
 * callable from CommandTargets. Tables describe the toolbar, menu and format commands, and a
 * helper for each kind of table turns its rows into registrations; the remaining commands are
 * added one by one. The callables hold copies of the targets and of the number or tag they pass
 * on, so the caller's CommandTargets need not outlive the registration.
 */
#include "mainwindow/windowcommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/recentpages.h"
#include "resources/resources.h"

#include <QAction>

namespace zarvela {

namespace {

// Menu texts of the toolbar commands that are also offered in a menu; the others are named
// by their tooltips.
struct ToolbarEntry
{
    Command command;
    const char *text;
    // Up to two shortcuts; a place left out is an empty sequence, which keysOf() drops.
    QKeySequence keys[2];
};

// A toolbar command without a row here keeps its tooltip as text and gets no shortcut.
const ToolbarEntry ToolbarEntries[] = {
    {Command::NewPage, "Nuevo", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
    {Command::Open, "Abrir…", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
    {Command::Save, "Guardar", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
    {Command::Bold, "Negrita", {QKeySequence(Qt::CTRL | Qt::Key_B)}},
    {Command::Italic, "Cursiva", {QKeySequence(Qt::CTRL | Qt::Key_I)}},
    {Command::Underline, "Subrayado", {QKeySequence(Qt::CTRL | Qt::Key_U)}},
    {Command::Link, "Hipervínculo…", {QKeySequence(Qt::CTRL | Qt::Key_K)}},
    {Command::Find, "Buscar…", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
    {Command::Replace, "Reemplazar…", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
    {Command::BrowserPreview, "Vista previa en el navegador", {QKeySequence(Qt::Key_F5)}},
};

// The entries of a menu that its target knows by their place in it.
struct MenuEntry
{
    Command command;
    // The number handed to the menu's target. It is independent of the row's position in the
    // table.
    int index;
    const char *text;
    QKeySequence keys[2];
};

// The numbers have gaps (1 and 5 are not used), so they must not be recounted when rows are added
// or moved.
const MenuEntry ArchivoEntries[] = {
    {Command::SaveAs, 0, "Guardar como", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
    {Command::PageSetup, 2, "Configurar impresora", {}},
    {Command::MenuPrintPreview, 3, "Vista preiva", {}},
    {Command::PrintWithDialog, 4, "Imprimir", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
    {Command::ImageMap, 6, "Mapeado de imagenes", {}},
};
// Here 3 and 6 are skipped; "Eliminar" passes 5 although it is the fifth row.
const MenuEntry EdicionEntries[] = {
    {Command::Cut, 0, "Cortar", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
    {Command::Copy, 1, "Copiar", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
    {Command::Paste, 2, "Pegar", {QKeySequence(Qt::CTRL | Qt::Key_V)}},
    {Command::SelectAll, 4, "Selecionar todo", {}},
    {Command::Delete, 5, "Eliminar", {}},
    {Command::Properties, 7, "Propiedades", {}},
};
const MenuEntry ZoomEntries[] = {
    {Command::Zoom50, 0, " 50 %", {}},  {Command::Zoom75, 1, " 75 %", {}},
    {Command::Zoom100, 2, "100 %", {}}, {Command::Zoom125, 3, "125 %", {}},
    {Command::Zoom150, 4, "150 %", {}},
};
// The numbers agree with ViewSwitcher::View: design 0, source 1, preview 2.
const MenuEntry ViewEntries[] = {
    {Command::DesignView, 0, "Diseño", {QKeySequence(Qt::CTRL | Qt::Key_1)}},
    {Command::SourceView, 1, "Código HTML", {QKeySequence(Qt::CTRL | Qt::Key_2)}},
    {Command::PreviewView, 2, "Vista previa", {QKeySequence(Qt::CTRL | Qt::Key_3)}},
};

// "Formato": Ctrl+Alt and a digit for the paragraph and the headings (Ctrl and a digit are
// the views' and the zoom's).
struct FormatEntry
{
    Command command;
    // The HTML element name, given to the format target and also stored as the action's data.
    const char *tag;
    const char *text;
    // The digit pressed with Ctrl+Alt, or -1 for no shortcut. 0 is a real digit, the paragraph's.
    int digit;
};

const FormatEntry FormatEntries[] = {
    {Command::FormatParagraph, "p", "Párrafo", 0},
    {Command::FormatHeading1, "h1", "Encabezado 1", 1},
    {Command::FormatHeading2, "h2", "Encabezado 2", 2},
    {Command::FormatHeading3, "h3", "Encabezado 3", 3},
    {Command::FormatHeading4, "h4", "Encabezado 4", 4},
    {Command::FormatHeading5, "h5", "Encabezado 5", 5},
    {Command::FormatHeading6, "h6", "Encabezado 6", 6},
    {Command::FormatPreformatted, "pre", "Preformateado", -1},
    {Command::FormatQuote, "blockquote", "Cita", -1},
    {Command::FormatAddress, "address", "Dirección", -1},
};

// Taking the array by reference keeps its length, which the loop needs. One key and one empty
// place give a list of one; two empty places give an empty list.
QList<QKeySequence> keysOf(const QKeySequence (&keys)[2])
{
    QList<QKeySequence> list;
    for (const QKeySequence &key : keys) {
        if (!key.isEmpty())
            list << key;
    }
    return list;
}

void registerToolbar(CommandRegistry &registry, const CommandTargets &targets)
{
    for (int i = 0; i < ToolbarCommandCount; ++i) {
        const Command command = toolbarCommand(i);
        // The tooltip is only the starting value: a matching row of ToolbarEntries replaces it and
        // supplies the keys.
        QString text = MainWindowLayout::toolbarTooltip(i);
        QList<QKeySequence> keys;
        for (const ToolbarEntry &entry : ToolbarEntries) {
            if (entry.command == command) {
                text = QString::fromUtf8(entry.text);
                keys = keysOf(entry.keys);
            }
        }
        // The target receives the button's position, the same `i` that selects the tooltip and the
        // icon.
        registry.add(
            command, text, [targets, i] { targets.toolbar(i); }, keys, QIcon(toolbarIcon(i)));
    }
}

// N is deduced from the table, so rows can be added without keeping a count anywhere.
template <std::size_t N>
void registerMenu(CommandRegistry &registry, const MenuEntry (&entries)[N],
                  const std::function<void(int)> &target)
{
    for (const MenuEntry &entry : entries) {
        const int index = entry.index;
        // `target` is copied into the callable, since the reference is valid only during this
        // call.
        registry.add(
            entry.command, QString::fromUtf8(entry.text), [target, index] { target(index); },
            keysOf(entry.keys));
    }
}

void registerFormats(CommandRegistry &registry, const CommandTargets &targets)
{
    for (const FormatEntry &entry : FormatEntries) {
        const QString tag = QString::fromLatin1(entry.tag);
        QList<QKeySequence> keys;
        // Qt's digit keys are consecutive, so digit 2 gives Qt::Key_2 and the shortcut Ctrl+Alt+2.
        // Testing for >= 0 keeps the paragraph's 0.
        if (entry.digit >= 0)
            keys << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_0 + entry.digit));
        QAction *action = registry.add(
            entry.command, QString::fromUtf8(entry.text), [targets, tag] { targets.format(tag); },
            keys);
        // Lets code that has only the action tell which element it applies.
        action->setData(tag);
    }
}

} // namespace

void registerWindowCommands(CommandRegistry &registry, const CommandTargets &targets)
{
    // registerToolbar() uses one index for both the commands and the layout's tooltips; if the two
    // counts differ, the build stops here.
    static_assert(ToolbarCommandCount == MainWindowLayout::ToolbarButtonCount);
    registerToolbar(registry, targets);
    registerMenu(registry, ArchivoEntries, targets.archivo);
    registerMenu(registry, EdicionEntries, targets.edicion);
    registerMenu(registry, ZoomEntries, targets.zoom);
    registerMenu(registry, ViewEntries, targets.view);

    // Makes a callable for a fixed step: 1 enlarges, -1 reduces, and 0 is passed for the normal
    // size.
    const auto step = [targets](int by) { return [targets, by] { targets.zoomStep(by); }; };
    // Ctrl and = is accepted too, because on many keyboards + shares that key and would need
    // Shift.
    registry.add(Command::ZoomIn, QStringLiteral("Ampliar"), step(1),
                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    registry.add(Command::ZoomOut, QStringLiteral("Reducir"), step(-1),
                 {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    registry.add(Command::ZoomReset, QStringLiteral("Tamaño normal"), step(0),
                 {QKeySequence(Qt::CTRL | Qt::Key_0)});
    // Undo has no icon of its own here: it takes the one of the toolbar's DesignUndo button, found
    // by that command's index. Redo does the same with DesignRedo.
    registry.add(Command::Undo, QStringLiteral("Deshacer"), targets.undo,
                 {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                 QIcon(toolbarIcon(toolbarIndex(Command::DesignUndo))));
    registry.add(
        Command::Redo, QStringLiteral("Rehacer"), targets.redo,
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        QIcon(toolbarIcon(toolbarIndex(Command::DesignRedo))));
    // A switch: what its state does is the window's (SpellingSwitch).
    registry.add(Command::Spelling, QStringLiteral("Revisar ortografía mientras escribe"), [] {});
    registry.add(Command::CheckPage, QStringLiteral("Comprobar la página"), targets.checkPage,
                 {QKeySequence(Qt::Key_F7)});
    registry.add(Command::About, QStringLiteral("Acerca de"), targets.about);
    registry.add(Command::Quit, QStringLiteral("Salir"), targets.quit,
                 {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    registerFormats(registry, targets);
    // A fixed set of places for recent pages, named recent_0, recent_1 and so on instead of by a
    // Command. They start hidden because they have no text yet, and each passes its place to the
    // target, not a file name.
    for (int i = 0; i < RecentPages::MaximumCount; ++i)
        registry
            .add(QStringLiteral("recent_%1").arg(i), QString(), [targets, i] { targets.recent(i); })
            ->setVisible(false);
}

} // namespace zarvela
