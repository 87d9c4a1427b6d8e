#include "engine/commandtable.h"

#include <QHash>

namespace zarvela {

namespace {

QHash<QString, CommandInfo> buildTable()
{
    QHash<QString, CommandInfo> table;
    const auto add = [&table](const char *name, CommandKind kind, const char *scriptName) {
        table.insert(QString::fromLatin1(name).toLower(),
                     CommandInfo{kind, QString::fromLatin1(scriptName)});
    };
    for (const char *name : {"undo",
                             "redo",
                             "selectAll",
                             "bold",
                             "italic",
                             "underline",
                             "strikeThrough",
                             "subscript",
                             "superscript",
                             "removeFormat",
                             "justifyLeft",
                             "justifyCenter",
                             "justifyRight",
                             "justifyFull",
                             "outdent",
                             "indent",
                             "insertOrderedList",
                             "insertUnorderedList",
                             "insertHorizontalRule",
                             "fontSize",
                             "fontName"})
        add(name, CommandKind::Native, name);
    add("cut", CommandKind::Clipboard, "cut");
    add("copy", CommandKind::Clipboard, "copy");
    add("paste", CommandKind::Clipboard, "paste");
    add("backColor", CommandKind::Color, "backColor");
    add("foreColor", CommandKind::Color, "foreColor");
    for (const char *name :
         {"insertButton", "insertInputSubmit", "insertInputReset", "insertInputFileUpload",
          "insertInputCheckbox", "insertInputRadio", "insertSelectDropdown", "insertSelectListbox",
          "insertInputText", "insertInputPassword", "insertTextArea", "insertInputHidden",
          "insertInputImage", "insertIFrame", "insertMarquee", "insertFieldset"})
        add(name, CommandKind::Insert, name);
    add("createLink", CommandKind::CreateLink, "createLink");
    add("insertImage", CommandKind::InsertImage, "insertImage");
    add("createBookmark", CommandKind::CreateBookmark, "createBookmark");
    add("unBookmark", CommandKind::UnBookmark, "unBookmark");
    add("absolutePosition", CommandKind::AbsolutePosition, "absolutePosition");
    add("formatBlock", CommandKind::FormatBlock, "formatBlock");
    add("saveAs", CommandKind::SaveAs, "saveAs");
    add("print", CommandKind::Print, "print");
    return table;
}

} // namespace

CommandInfo lookupCommand(const QString &identifier)
{
    static const QHash<QString, CommandInfo> table = buildTable();
    return table.value(identifier.toLower());
}

} // namespace zarvela
