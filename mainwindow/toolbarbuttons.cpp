/*
 * Builds toolbar buttons from their index and maps commands to the engine command name and value
 * that carry them out. Both lookups read one constant table, so name and value stay paired; a
 * command absent from it yields an empty name, by which the caller knows there is nothing to
 * execute.
 */
#include "mainwindow/toolbarbuttons.h"

#include "controls/toolbarbutton.h"
#include "mainwindow/mainwindowlayout.h"
#include "resources/resources.h"

#include <QHash>

namespace zarvela {
namespace ToolbarButtons {

namespace {

// An engine command name with its argument; an invalid QVariant means the row gives none.
struct PlainCommand
{
    const char *command;
    QVariant value;
};

const QHash<Command, PlainCommand> &plainCommands()
{
    // Built on the first call and shared afterwards. BringToFront and SendToBack use the same
    // engine name and differ in the value alone, true against false.
    static const QHash<Command, PlainCommand> table{
        {Command::DesignUndo, {"Undo", {}}},
        {Command::DesignRedo, {"Redo", {}}},
        {Command::BringToFront, {"AbsolutePosition", true}},
        {Command::SendToBack, {"AbsolutePosition", false}},
        {Command::DesignSelectAll, {"SelectAll", {}}},
        {Command::Bold, {"Bold", {}}},
        {Command::Italic, {"Italic", {}}},
        {Command::Underline, {"Underline", {}}},
        {Command::Strikethrough, {"Strikethrough", {}}},
        {Command::Subscript, {"Subscript", {}}},
        {Command::Superscript, {"Superscript", {}}},
        {Command::RemoveFormat, {"RemoveFormat", {}}},
        {Command::AlignLeft, {"JustifyLeft", {}}},
        {Command::AlignCenter, {"JustifyCenter", {}}},
        {Command::AlignRight, {"JustifyRight", {}}},
        {Command::Justify, {"JustifyFull", {}}},
        {Command::Outdent, {"Outdent", {}}},
        {Command::Indent, {"Indent", {}}},
        {Command::NumberedList, {"InsertOrderedList", {}}},
        {Command::BulletedList, {"InsertUnorderedList", {}}},
        {Command::DesignCut, {"Cut", {}}},
        {Command::DesignCopy, {"Copy", {}}},
        {Command::DesignPaste, {"Paste", {}}},
        {Command::RemoveLink, {"UnBookmark", {}}},
        {Command::HorizontalRule, {"InsertHorizontalRule", {}}},
    };
    return table;
}

} // namespace

QWidget *create(int index, QWidget *parent, std::function<void()> onClick)
{
    auto *button = new ToolbarButton(parent);
    button->setObjectName(QStringLiteral("BTToolBar1_%1").arg(index));
    button->setIcon(toolbarIcon(index));
    const QString tooltip = MainWindowLayout::toolbarTooltip(index);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    // The button is also the connection's context. onClick must hold a function, as calling an
    // empty std::function throws.
    QObject::connect(button, &ToolbarButton::clicked, button, [onClick] { onClick(); });
    return button;
}

QString plainEngineCommand(Command command)
{
    const auto it = plainCommands().constFind(command);
    return it == plainCommands().constEnd() ? QString() : QString::fromLatin1(it->command);
}

QVariant plainEngineValue(Command command)
{
    // A missing command gives a default row here, so its value is an invalid QVariant.
    return plainCommands().value(command).value;
}

} // namespace ToolbarButtons
} // namespace zarvela
