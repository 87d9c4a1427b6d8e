#include "mainwindow/windowcommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/mainwindowlayout.h"
#include "resources/resources.h"

#include <QAction>

namespace zarvela {

namespace {

constexpr int RecentPageCount = 8;

// Menu texts of the toolbar commands that are also offered in a menu; the others are named
// by their tooltips.
struct ToolbarEntry
{
    int index;
    const char *text;
    QKeySequence keys[2];
};

const ToolbarEntry ToolbarEntries[] = {
    {0, "Nuevo", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
    {1, "Abrir…", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
    {2, "Guardar", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
    {11, "Negrita", {QKeySequence(Qt::CTRL | Qt::Key_B)}},
    {12, "Cursiva", {QKeySequence(Qt::CTRL | Qt::Key_I)}},
    {13, "Subrayado", {QKeySequence(Qt::CTRL | Qt::Key_U)}},
    {30, "Hipervínculo…", {QKeySequence(Qt::CTRL | Qt::Key_K)}},
    {35, "Buscar…", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
    {36, "Reemplazar…", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
    {39, "Vista previa en el navegador", {QKeySequence(Qt::Key_F5)}},
};

const char *const ArchivoEntries[] = {"Guardar como", "-", "Configurar impresora", "Vista preiva",
                                      "Imprimir",     "-", "Mapeado de imagenes"};
const char *const EdicionEntries[] = {"Cortar",          "Copiar",   "Pegar", "-",
                                      "Selecionar todo", "Eliminar", "-",     "Propiedades"};
const char *const ZoomEntries[] = {" 50 %", " 75 %", "100 %", "125 %", "150 %"};
const char *const ViewEntries[] = {"Diseño", "Código HTML", "Vista previa"};

// "Formato": Ctrl+Alt and a digit for the paragraph and the headings (Ctrl and a digit are
// the views' and the zoom's).
struct FormatEntry
{
    const char *tag;
    const char *text;
    int digit;
};

const FormatEntry FormatEntries[] = {
    {"p", "Párrafo", 0},          {"h1", "Encabezado 1", 1},    {"h2", "Encabezado 2", 2},
    {"h3", "Encabezado 3", 3},    {"h4", "Encabezado 4", 4},    {"h5", "Encabezado 5", 5},
    {"h6", "Encabezado 6", 6},    {"pre", "Preformateado", -1}, {"blockquote", "Cita", -1},
    {"address", "Dirección", -1},
};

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
    for (int i = 0; i < MainWindowLayout::ToolbarButtonCount; ++i) {
        QString text = MainWindowLayout::toolbarTooltip(i);
        QList<QKeySequence> keys;
        for (const ToolbarEntry &entry : ToolbarEntries) {
            if (entry.index == i) {
                text = QString::fromUtf8(entry.text);
                keys = keysOf(entry.keys);
            }
        }
        registry.add(
            QStringLiteral("toolbar_%1").arg(i), text, [targets, i] { targets.toolbar(i); }, keys,
            QIcon(toolbarIcon(i)));
    }
}

template <std::size_t N>
void registerMenu(CommandRegistry &registry, const char *prefix, const char *const (&captions)[N],
                  const std::function<void(int)> &target)
{
    for (int i = 0; i < int(N); ++i) {
        if (qstrcmp(captions[i], "-") == 0)
            continue;
        registry.add(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i),
                     QString::fromUtf8(captions[i]), [target, i] { target(i); });
    }
}

void registerFormats(CommandRegistry &registry, const CommandTargets &targets)
{
    for (int i = 0; i < int(std::size(FormatEntries)); ++i) {
        const FormatEntry &entry = FormatEntries[i];
        const QString tag = QString::fromLatin1(entry.tag);
        QList<QKeySequence> keys;
        if (entry.digit >= 0)
            keys << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_0 + entry.digit));
        QAction *action = registry.add(
            QStringLiteral("SubMnuFormato_%1").arg(i), QString::fromUtf8(entry.text),
            [targets, tag] { targets.format(tag); }, keys);
        action->setData(tag);
    }
}

} // namespace

void registerWindowCommands(CommandRegistry &registry, const CommandTargets &targets)
{
    registerToolbar(registry, targets);
    registerMenu(registry, "SubMnuArchivo", ArchivoEntries, targets.archivo);
    registry.action(QStringLiteral("SubMnuArchivo_0"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    registry.action(QStringLiteral("SubMnuArchivo_4"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    registerMenu(registry, "SubMnuEdicion", EdicionEntries, targets.edicion);
    const Qt::Key clipboardKeys[] = {Qt::Key_X, Qt::Key_C, Qt::Key_V}; // cut, copy, paste
    for (int i = 0; i < 3; ++i)
        registry.action(QStringLiteral("SubMnuEdicion_%1").arg(i))
            ->setShortcut(QKeySequence(Qt::CTRL | clipboardKeys[i]));
    registerMenu(registry, "SubMnuVer", ZoomEntries, targets.zoom);
    registerMenu(registry, "view", ViewEntries, targets.view);
    const Qt::Key viewKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (int i = 0; i < 3; ++i)
        registry.action(QStringLiteral("view_%1").arg(i))
            ->setShortcut(QKeySequence(Qt::CTRL | viewKeys[i]));

    const auto step = [targets](int by) { return [targets, by] { targets.zoomStep(by); }; };
    registry.add(QStringLiteral("zoomIn"), QStringLiteral("Ampliar"), step(1),
                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    registry.add(QStringLiteral("zoomOut"), QStringLiteral("Reducir"), step(-1),
                 {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    registry.add(QStringLiteral("zoomReset"), QStringLiteral("Tamaño normal"), step(0),
                 {QKeySequence(Qt::CTRL | Qt::Key_0)});
    registry.add(QStringLiteral("undo"), QStringLiteral("Deshacer"), targets.undo,
                 {QKeySequence(Qt::CTRL | Qt::Key_Z)}, QIcon(toolbarIcon(4)));
    registry.add(
        QStringLiteral("redo"), QStringLiteral("Rehacer"), targets.redo,
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        QIcon(toolbarIcon(5)));
    // A switch: what its state does is the window's (SpellingSwitch).
    registry.add(QStringLiteral("spelling"), QStringLiteral("Revisar ortografía mientras escribe"),
                 [] {});
    registry.add(QStringLiteral("checkPage"), QStringLiteral("Comprobar la página"),
                 targets.checkPage, {QKeySequence(Qt::Key_F7)});
    registry.add(QStringLiteral("MnuAcerca"), QStringLiteral("Acerca de"), targets.about);
    registry.add(QStringLiteral("quit"), QStringLiteral("Salir"), targets.quit,
                 {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    registerFormats(registry, targets);
    for (int i = 0; i < RecentPageCount; ++i)
        registry
            .add(QStringLiteral("recent_%1").arg(i), QString(), [targets, i] { targets.recent(i); })
            ->setVisible(false);
}

} // namespace zarvela
