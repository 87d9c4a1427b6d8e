#pragma once

#include <QList>
#include <QStringView>

namespace zarvela {

/// The elements of a page's markup as its tags show them: which start tag an end tag closes.
///
/// Tags are read as a browser reads them: nothing in a comment, a declaration ("<!…>", "<?…>")
/// or the text of script, style, textarea, title and the like is a tag; quoted attribute values
/// may hold ">" and line breaks. An end tag closes the nearest open start tag of its name (case
/// ignored); what a browser would close implicitly is not guessed, so a start tag nobody closes
/// has no partner. Void elements (br, img, input…) and tags closed with "/>" have none either.
class HtmlStructure
{
public:
    struct Tag
    {
        qsizetype begin = 0;   ///< the '<'
        qsizetype nameEnd = 0; ///< just after the name
        qsizetype end = 0;     ///< just after the '>'
        qsizetype line = 0;    ///< the line the '<' is on, from 0
        int partner = -1;      ///< index of the tag it pairs with, -1 for none
        bool closing = false;  ///< an end tag
    };

    /// Reads `text`, in which U+2029 (as a text document holds them) and "\n" break lines. The tags
    /// come in the order they begin.
    static QList<Tag> read(QStringView text);

    /// The index of the tag `position` is on: from its '<' to just after its '>', the tag that
    /// begins there when two meet. -1 when it is on none.
    static int tagAt(const QList<Tag> &tags, qsizetype position);
};

} // namespace zarvela
