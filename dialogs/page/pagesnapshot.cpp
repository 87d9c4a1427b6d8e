/*
 * Collects title, colours, body attributes and background sound from a Document into one
 * PageSnapshot. Each engine call is checked in turn, and the first failure returns its error, so a
 * caller gets either a complete snapshot or a reason, never a partly filled one.
 */
#include "dialogs/page/pagesnapshot.h"

#include "engine/document.h"

namespace zarvela {

namespace {

// The position here is the index into `colors`: linkColor, for example, is read back as
// colors.at(2).
const char *const ColorMembers[] = {"bgColor", "fgColor", "linkColor", "vlinkColor", "alinkColor"};

} // namespace

Result<PageSnapshot> PageSnapshot::read(const Document &document)
{
    using Failure = Result<PageSnapshot>;
    PageSnapshot page;
    const Result<QVariant> title = document.property(QStringLiteral("title"));
    if (!title)
        return Failure::failure(title.error());
    page.title = title->toString();
    for (const char *member : ColorMembers) {
        const Result<QVariant> color = document.property(QLatin1String(member));
        if (!color)
            return Failure::failure(color.error());
        page.colors << color->toString();
    }

    const Result<Element> body = document.body();
    if (!body)
        return Failure::failure(body.error());
    // A successful call can still carry a null element, so this needs its own check and message
    // before the body is snapshotted.
    if (body->isNull())
        return Failure::failure(QStringLiteral("La página no tiene cuerpo."));
    page.body = *body;
    const Result<ElementSnapshot> bodySnapshot = document.snapshot(page.body);
    if (!bodySnapshot)
        return Failure::failure(bodySnapshot.error());
    page.background = bodySnapshot->attribute(QStringLiteral("background"));
    page.topMargin = bodySnapshot->attribute(QStringLiteral("topmargin"));
    page.leftMargin = bodySnapshot->attribute(QStringLiteral("leftmargin"));

    const Result<ElementList> sounds = document.tags(QStringLiteral("BGSOUND"));
    if (!sounds)
        return Failure::failure(sounds.error());
    page.sounds = *sounds;
    // No sound is not an error: hasSound stays false and both strings stay empty. With two sounds,
    // both handles are kept, but source and loop come from the first.
    if (!page.sounds.isEmpty()) {
        const Result<ElementSnapshot> sound = document.snapshot(page.sounds.constFirst());
        if (!sound)
            return Failure::failure(sound.error());
        page.hasSound = true;
        page.soundSource = sound->attribute(QStringLiteral("src"));
        page.soundLoop = sound->attribute(QStringLiteral("loop"));
    }
    return page;
}

} // namespace zarvela
