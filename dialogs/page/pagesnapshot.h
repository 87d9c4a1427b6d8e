#pragma once

#include "app/result.h"
#include "engine/element.h"

#include <QString>
#include <QStringList>

namespace zarvela {

class Document;

/// What the page-properties dialog reads of a page, taken in one go: the document's title
/// and colours, the body's picture and margins, its background sound, and the handles of the
/// elements a confirm writes to.
struct PageSnapshot
{
    QString title;
    /// The body's background picture as the page has it.
    QString background;
    /// bgColor, fgColor, linkColor, vlinkColor and alinkColor of the document, in that order.
    QStringList colors;
    QString topMargin;
    QString leftMargin;

    /// The page's background sound: the first `bgsound` of the document, if any.
    bool hasSound = false;
    QString soundSource;
    QString soundLoop;

    Element body;
    /// Every `bgsound` of the document, which a new sound replaces.
    ElementList sounds;

    /// Reads `document`; fails with the engine's reason when a value cannot be read.
    static Result<PageSnapshot> read(const Document &document);
};

} // namespace zarvela
