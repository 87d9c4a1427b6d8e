/*
 * Builds the toolbar's buttons and looks up, in one table keyed by button index, the engine
 * command and value a button sends unchanged. Name and value are read by two separate calls with
 * the same index; an index the table lacks gives an empty name, which is how a caller learns there
 * is nothing to send.
 */
#include "mainwindow/toolbarbuttons.h"

#include "controls/toolbarbutton.h"
#include "mainwindow/mainwindowlayout.h"
#include "resources/resources.h"

#include <QHash>

namespace zarvela {
namespace ToolbarButtons {

namespace {

struct PlainCommand
{
    const char *command;
    QVariant value;
};

const QHash<int, PlainCommand> &plainCommands()
{
    // Built at the first call and shared afterwards. Entries 6 and 7 name the same command and
    // differ in the value alone, so the value has to travel with the name.
    static const QHash<int, PlainCommand> table{
        {4, {"Undo", {}}},
        {5, {"Redo", {}}},
        {6, {"AbsolutePosition", true}},
        {7, {"AbsolutePosition", false}},
        {10, {"SelectAll", {}}},
        {11, {"Bold", {}}},
        {12, {"Italic", {}}},
        {13, {"Underline", {}}},
        {14, {"Strikethrough", {}}},
        {15, {"Subscript", {}}},
        {16, {"Superscript", {}}},
        {17, {"RemoveFormat", {}}},
        {18, {"JustifyLeft", {}}},
        {19, {"JustifyCenter", {}}},
        {20, {"JustifyRight", {}}},
        {21, {"JustifyFull", {}}},
        {22, {"Outdent", {}}},
        {23, {"Indent", {}}},
        {24, {"InsertOrderedList", {}}},
        {25, {"InsertUnorderedList", {}}},
        {26, {"Cut", {}}},
        {27, {"Copy", {}}},
        {28, {"Paste", {}}},
        {31, {"UnBookmark", {}}},
        {38, {"InsertHorizontalRule", {}}},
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
    QObject::connect(button, &ToolbarButton::clicked, button, [onClick] { onClick(); });
    return button;
}

QString plainEngineCommand(int index)
{
    const auto it = plainCommands().constFind(index);
    return it == plainCommands().constEnd() ? QString() : QString::fromLatin1(it->command);
}

QVariant plainEngineValue(int index)
{
    // An index without an entry gives an invalid value, just as 4 ("Undo") does; test the name,
    // not this.
    return plainCommands().value(index).value;
}

} // namespace ToolbarButtons
} // namespace zarvela
