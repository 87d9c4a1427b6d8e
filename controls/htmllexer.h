#pragma once

#include <QList>
#include <QStringView>

namespace zarvela {

/// The classes of markup the source view colours.
enum class HtmlSyntax : quint8 {
    Text,
    Tag, ///< the brackets and the name of a start or end tag
    AttributeName,
    AttributeValue, ///< with its quotes
    Comment,        ///< from "<!--" to "-->"
    Doctype,        ///< "<!DOCTYPE …>" and the other "<!…>" and "<?…>" declarations
    Entity,         ///< a character reference such as "&amp;"
};

/// Reads HTML markup the way a browser's tokenizer does, far enough to colour it: tags with
/// their attributes, comments, declarations, character references, and the text of elements
/// such as script and style, in which nothing but their own end tag is markup.
///
/// The markup is read one piece at a time. What has been read so far is summed up in a state
/// number that the next piece starts from, so that a block of the editor can be coloured from
/// the state at the end of the block before it alone.
class HtmlLexer
{
public:
    struct Span
    {
        int start = 0;
        int length = 0;
        HtmlSyntax syntax = HtmlSyntax::Text;
    };

    static constexpr int InitialState = 0;

    /// Reads `text` starting in `state` and returns the state after it (never negative).
    /// `state` is InitialState, a negative number (read as InitialState) or a state scan
    /// returned. `lineBreakAfter` tells that a line break follows the text; without it the next
    /// piece continues the same line. `spans`, when given, receives the coloured stretches of
    /// `text` in order, adjacent ones of one class merged; plain text is left out.
    ///
    /// Read piece by piece, markup ends in the state and takes the colours it would read in one
    /// call, with the line breaks as '\n' characters. Only a token still open where a piece
    /// ends without a line break, which the next piece may turn into another class, is coloured
    /// as what it is so far: "<", "</", "<!", "<!-", a "/" in a tag, a character reference of
    /// up to 33 characters, the start of an end tag in script text.
    static int scan(QStringView text, int state, bool lineBreakAfter, QList<Span> *spans = nullptr);

    /// Whether scan can return `state`.
    static bool isState(int state);
};

} // namespace zarvela
