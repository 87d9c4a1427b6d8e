#pragma once

#include <QString>

namespace zarvela {

/// The window's commands by what they do. The toolbar's come first, in the order of its
/// buttons: their value is the button's index, which is how the toolbar, runToolbarCommand()
/// and the buttons' object names ("BTToolBar1_<index>") know them. Where a menu entry and a
/// toolbar button do the same on different views, the button's is the one named "Design…":
/// it brings the design view to the front and acts there, the entry acts on the view in front.
enum class Command {
    NewPage,
    Open,
    Save,
    Print,
    DesignUndo,
    DesignRedo,
    BringToFront,
    SendToBack,
    Highlight,
    FontColor,
    DesignSelectAll,
    Bold,
    Italic,
    Underline,
    Strikethrough,
    Subscript,
    Superscript,
    RemoveFormat,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Justify,
    Outdent,
    Indent,
    NumberedList,
    BulletedList,
    DesignCut,
    DesignCopy,
    DesignPaste,
    Bookmark,
    Link,
    RemoveLink,
    InsertImage,
    PageProperties,
    PrintPreview,
    Find,
    Replace,
    Marquee,
    HorizontalRule,
    BrowserPreview,
    Upload,
    InsertTable,
    // "Archivo"
    SaveAs,
    PageSetup,
    MenuPrintPreview,
    PrintWithDialog,
    ImageMap,
    // "Edicion"
    Cut,
    Copy,
    Paste,
    SelectAll,
    Delete,
    Properties,
    // "Ver"
    Zoom50,
    Zoom75,
    Zoom100,
    Zoom125,
    Zoom150,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    DesignView,
    SourceView,
    PreviewView,
    CheckPage,
    // The rest
    Undo,
    Redo,
    Spelling,
    About,
    Quit,
    // "Formato", in the order of its entries: a paragraph format each
    FormatParagraph,
    FormatHeading1,
    FormatHeading2,
    FormatHeading3,
    FormatHeading4,
    FormatHeading5,
    FormatHeading6,
    FormatPreformatted,
    FormatQuote,
    FormatAddress,
    // The table under the page's menu
    TableRowAbove,
    TableRowBelow,
    TableColumnLeft,
    TableColumnRight,
    TableDeleteRow,
    TableDeleteColumn,
    TableDelete,
    TableMergeCells,
    TableSplitCell,
    TableProperties,
    TableCellProperties,
};

constexpr int CommandCount = int(Command::TableCellProperties) + 1;
constexpr int ToolbarCommandCount = int(Command::InsertTable) + 1;

/// The toolbar command of button `index`; `index` is 0 … ToolbarCommandCount − 1.
constexpr Command toolbarCommand(int index)
{
    return Command(index);
}
/// The index of a toolbar command's button.
constexpr int toolbarIndex(Command command)
{
    return int(command);
}

/// The command's id in the registry ("save", "pageProperties").
QString commandId(Command command);
/// The object name its action has always had and the tests and the layout know it by
/// ("toolbar_2", "SubMnuArchivo_4", "undo").
QString commandObjectName(Command command);

} // namespace zarvela
