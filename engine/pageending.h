#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace zarvela {

/// What a page's file holds after its `</html>` tag, when that is only comments and white
/// space. The engine's reader keeps such comments on the document only up to the first white
/// space; from there on it puts them, and the white space, at the end of the body, and a save
/// would write them inside the page. Knowing the file's ending, the page can give them back.
class PageEnding
{
public:
    /// The parts after the last `</html>` in order: each run of white space as its text, with
    /// line breaks as the reader makes them ("\n"), and each comment as a null. Empty when
    /// there is no such tag, nothing after it, or anything there besides comments and white
    /// space (text, tags, a comment the reader would end elsewhere).
    static QVariantList partsAfterHtml(const QByteArray &fileText);

    /// The same for the end of the file at `path`; empty when it cannot be read.
    static QVariantList partsAfterHtmlOfFile(const QString &path);
};

} // namespace zarvela
