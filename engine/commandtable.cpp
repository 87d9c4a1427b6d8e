/*
 * Maps command identifiers, spelled in any letter case, to the way each is carried out and the
 * name the page's script knows it by. The rows of insert commands feed the lookup table, the
 * question of which element a command makes and the ordered list of insert commands, so a new row
 * reaches all three. The lookup table is built at the first lookup and stays unchanged after it.
 */
#include "engine/commandtable.h"

#include <QHash>

namespace zarvela {

namespace {

struct InsertRow
{
    const char *command;
    const char *tagName;
    const char *type;
};

// What each insert command makes, as the page's script makes it (engine/editor/insertion.js).
const InsertRow InsertRows[] = {
    {"insertButton", "BUTTON", ""},
    {"insertInputSubmit", "INPUT", "submit"},
    {"insertInputReset", "INPUT", "reset"},
    {"insertInputFileUpload", "INPUT", "file"},
    {"insertInputCheckbox", "INPUT", "checkbox"},
    {"insertInputRadio", "INPUT", "radio"},
    {"insertSelectDropdown", "SELECT", ""},
    {"insertSelectListbox", "SELECT", ""},
    {"insertInputText", "INPUT", "text"},
    {"insertInputPassword", "INPUT", "password"},
    {"insertTextArea", "TEXTAREA", ""},
    {"insertInputHidden", "INPUT", "hidden"},
    {"insertInputImage", "INPUT", "image"},
    {"insertIFrame", "IFRAME", ""},
    {"insertMarquee", "MARQUEE", ""},
    {"insertFieldset", "FIELDSET", ""},
};

// Keys are stored in lower case and must stay so, since lookupCommand() lowers what it is asked
// for: "insertOrderedList" is filed under "insertorderedlist" but keeps its camelCase as the
// script name. Adding a second entry under the same lowered name would replace the first.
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
    for (const InsertRow &row : InsertRows)
        add(row.command, CommandKind::Insert, row.command);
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
    // An identifier that is not in the table gives a default CommandInfo, whose kind is Unknown
    // and whose script name is empty.
    return table.value(identifier.toLower());
}

// Compares row by row without regard to case, so "INSERTINPUTRADIO" gives "INPUT" and "radio".
// Both select commands give "SELECT" with an empty type, so the result does not tell them apart.
// "insertImage" has no row here and gives an empty result.
InsertedKind insertedKind(const QString &insertCommand)
{
    for (const InsertRow &row : InsertRows) {
        if (insertCommand.compare(QLatin1String(row.command), Qt::CaseInsensitive) == 0)
            return {QLatin1String(row.tagName), QLatin1String(row.type)};
    }
    return {};
}

QStringList insertCommands()
{
    QStringList commands;
    for (const InsertRow &row : InsertRows)
        commands << QLatin1String(row.command);
    return commands;
}

} // namespace zarvela
