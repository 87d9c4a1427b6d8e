#pragma once

#include <QString>
#include <QStringList>

namespace zarvela {

/// How the document carries out an editing command identifier.
enum class CommandKind {
    Unknown,
    Native,    ///< the engine's own editing command, by its engine name
    Clipboard, ///< cut, copy and paste, through the view's clipboard actions
    Color,     ///< a colour command taking a colour number 0x00BBGGRR
    Insert,    ///< one of our inserted objects (form controls, frame, marquee, fieldset)
    CreateLink,
    InsertImage,
    CreateBookmark,
    UnBookmark,
    AbsolutePosition,
    FormatBlock, ///< the blocks of the selection made the kind its value names ("h1", "p"…)
    SaveAs,
    Print,
};

struct CommandInfo
{
    CommandKind kind = CommandKind::Unknown;
    /// The name the script layer knows the command by, in camelCase ("insertOrderedList",
    /// "selectAll"), as the engine's own commands are named.
    QString scriptName;
};

/// Looks an identifier up, letter case ignored.
CommandInfo lookupCommand(const QString &identifier);

/// The element an insert command makes: its tag in upper case ("INPUT") and the type it is
/// given ("password"; empty for elements without one). Empty for any other command.
struct InsertedKind
{
    QString tagName;
    QString type;
};
InsertedKind insertedKind(const QString &insertCommand);

/// The insert commands, in the palette's order of kinds.
QStringList insertCommands();

} // namespace zarvela
