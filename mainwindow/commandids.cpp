/*
 * Gives each command its two texts, the id it is registered under and the object name of its
 * action, from one constant table. A command's numeric value is its row number, so a lookup is an
 * array access without a search. The compiler checks that rows and values agree, which lets the
 * two lookup functions trust the position alone. A new command therefore needs its row at the same
 * place as its enumerator in Command.
 */
#include "mainwindow/commandids.h"

#include <iterator>

namespace zarvela {

namespace {

// A row of the table. Its texts are plain ASCII literals, read as Latin-1 by the lookups.
struct Names
{
    // Read by inOrder() alone: it proves that the row stands in its place, while the lookups go by
    // position.
    Command command;
    // Ids and object names share one space: CommandRegistry::add() looks for both texts among the
    // ids and object names already registered, and refuses the command when either is found.
    // Within a row they may be equal, as for "undo", since both are looked up before either is
    // stored.
    const char *id;
    // For a toolbar command this ends in the button's index, so InsertTable, value 41, has
    // "toolbar_41". The numbers of the menu names are no such index into Command: SaveAs is 42 and
    // ends in 0, and the "SubMnuArchivo" numbers have gaps.
    const char *objectName;
};

// In the order of Command.
constexpr Names CommandNames[] = {
    {Command::NewPage, "newPage", "toolbar_0"},
    {Command::Open, "open", "toolbar_1"},
    {Command::Save, "save", "toolbar_2"},
    {Command::Print, "print", "toolbar_3"},
    {Command::DesignUndo, "designUndo", "toolbar_4"},
    {Command::DesignRedo, "designRedo", "toolbar_5"},
    {Command::BringToFront, "bringToFront", "toolbar_6"},
    {Command::SendToBack, "sendToBack", "toolbar_7"},
    {Command::Highlight, "highlight", "toolbar_8"},
    {Command::FontColor, "fontColor", "toolbar_9"},
    {Command::DesignSelectAll, "designSelectAll", "toolbar_10"},
    {Command::Bold, "bold", "toolbar_11"},
    {Command::Italic, "italic", "toolbar_12"},
    {Command::Underline, "underline", "toolbar_13"},
    {Command::Strikethrough, "strikethrough", "toolbar_14"},
    {Command::Subscript, "subscript", "toolbar_15"},
    {Command::Superscript, "superscript", "toolbar_16"},
    {Command::RemoveFormat, "removeFormat", "toolbar_17"},
    {Command::AlignLeft, "alignLeft", "toolbar_18"},
    {Command::AlignCenter, "alignCenter", "toolbar_19"},
    {Command::AlignRight, "alignRight", "toolbar_20"},
    {Command::Justify, "justify", "toolbar_21"},
    {Command::Outdent, "outdent", "toolbar_22"},
    {Command::Indent, "indent", "toolbar_23"},
    {Command::NumberedList, "numberedList", "toolbar_24"},
    {Command::BulletedList, "bulletedList", "toolbar_25"},
    {Command::DesignCut, "designCut", "toolbar_26"},
    {Command::DesignCopy, "designCopy", "toolbar_27"},
    {Command::DesignPaste, "designPaste", "toolbar_28"},
    {Command::Bookmark, "bookmark", "toolbar_29"},
    {Command::Link, "link", "toolbar_30"},
    {Command::RemoveLink, "removeLink", "toolbar_31"},
    {Command::InsertImage, "insertImage", "toolbar_32"},
    {Command::PageProperties, "pageProperties", "toolbar_33"},
    {Command::PrintPreview, "printPreview", "toolbar_34"},
    {Command::Find, "find", "toolbar_35"},
    {Command::Replace, "replace", "toolbar_36"},
    {Command::Marquee, "marquee", "toolbar_37"},
    {Command::HorizontalRule, "horizontalRule", "toolbar_38"},
    {Command::BrowserPreview, "browserPreview", "toolbar_39"},
    {Command::Upload, "upload", "toolbar_40"},
    {Command::InsertTable, "insertTable", "toolbar_41"},
    {Command::SaveAs, "saveAs", "SubMnuArchivo_0"},
    {Command::PageSetup, "pageSetup", "SubMnuArchivo_2"},
    {Command::MenuPrintPreview, "menuPrintPreview", "SubMnuArchivo_3"},
    {Command::PrintWithDialog, "printWithDialog", "SubMnuArchivo_4"},
    {Command::ImageMap, "imageMap", "SubMnuArchivo_6"},
    {Command::Cut, "cut", "SubMnuEdicion_0"},
    {Command::Copy, "copy", "SubMnuEdicion_1"},
    {Command::Paste, "paste", "SubMnuEdicion_2"},
    {Command::SelectAll, "selectAll", "SubMnuEdicion_4"},
    {Command::Delete, "delete", "SubMnuEdicion_5"},
    {Command::Properties, "properties", "SubMnuEdicion_7"},
    {Command::Zoom50, "zoom50", "SubMnuVer_0"},
    {Command::Zoom75, "zoom75", "SubMnuVer_1"},
    {Command::Zoom100, "zoom100", "SubMnuVer_2"},
    {Command::Zoom125, "zoom125", "SubMnuVer_3"},
    {Command::Zoom150, "zoom150", "SubMnuVer_4"},
    {Command::ZoomIn, "zoomIn", "zoomIn"},
    {Command::ZoomOut, "zoomOut", "zoomOut"},
    {Command::ZoomReset, "zoomReset", "zoomReset"},
    {Command::DesignView, "designView", "view_0"},
    {Command::SourceView, "sourceView", "view_1"},
    {Command::PreviewView, "previewView", "view_2"},
    {Command::CheckPage, "checkPage", "checkPage"},
    {Command::Undo, "undo", "undo"},
    {Command::Redo, "redo", "redo"},
    {Command::Spelling, "spelling", "spelling"},
    {Command::About, "about", "MnuAcerca"},
    {Command::Quit, "quit", "quit"},
    {Command::FormatParagraph, "format_p", "SubMnuFormato_0"},
    {Command::FormatHeading1, "format_h1", "SubMnuFormato_1"},
    {Command::FormatHeading2, "format_h2", "SubMnuFormato_2"},
    {Command::FormatHeading3, "format_h3", "SubMnuFormato_3"},
    {Command::FormatHeading4, "format_h4", "SubMnuFormato_4"},
    {Command::FormatHeading5, "format_h5", "SubMnuFormato_5"},
    {Command::FormatHeading6, "format_h6", "SubMnuFormato_6"},
    {Command::FormatPreformatted, "format_pre", "SubMnuFormato_7"},
    {Command::FormatQuote, "format_blockquote", "SubMnuFormato_8"},
    {Command::FormatAddress, "format_address", "SubMnuFormato_9"},
    {Command::TableRowAbove, "tableRowAbove", "tableRowAbove"},
    {Command::TableRowBelow, "tableRowBelow", "tableRowBelow"},
    {Command::TableColumnLeft, "tableColumnLeft", "tableColumnLeft"},
    {Command::TableColumnRight, "tableColumnRight", "tableColumnRight"},
    {Command::TableDeleteRow, "tableDeleteRow", "tableDeleteRow"},
    {Command::TableDeleteColumn, "tableDeleteColumn", "tableDeleteColumn"},
    {Command::TableDelete, "tableDelete", "tableDelete"},
    {Command::TableMergeCells, "tableMergeCells", "tableMergeCells"},
    {Command::TableSplitCell, "tableSplitCell", "tableSplitCell"},
    {Command::TableProperties, "tableProperties", "tableProperties"},
    {Command::TableCellProperties, "tableCellProperties", "tableCellProperties"},
};

// Walks the table at compile time. Rows swapped, repeated or left out in the middle show as a row
// whose command differs from its position; rows left out at the end show in the count.
constexpr bool inOrder()
{
    for (int i = 0; i < int(std::size(CommandNames)); ++i) {
        // With the rows of Open and Save exchanged, position 1 would hold Save, whose value is 2,
        // and the check fails there.
        if (int(CommandNames[i].command) != i)
            return false;
    }
    // The loop passes a table that merely stops early, hence the count. CommandCount is taken from
    // TableCellProperties, so a command added behind that one must be named there as well.
    return int(std::size(CommandNames)) == CommandCount;
}
// A mismatch stops the build, as at run time it would quietly give commands the texts of others.
static_assert(inOrder(), "CommandNames follows Command, one row each");

} // namespace

// `command` must be one of the enumerators: its value is used as the index without a range check,
// and toolbarCommand() casts a button's index without one too.
QString commandId(Command command)
{
    // SaveAs, for instance, has the value 42, as the toolbar's commands take 0 to 41; row 42 gives
    // "saveAs".
    return QLatin1String(CommandNames[int(command)].id);
}

// Reads the same row as commandId() under the same precondition; SaveAs gives "SubMnuArchivo_0"
// here.
QString commandObjectName(Command command)
{
    return QLatin1String(CommandNames[int(command)].objectName);
}

} // namespace zarvela
