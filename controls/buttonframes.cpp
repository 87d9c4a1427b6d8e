/*
 * Keeps one shared set of frame images, which load() fills from the resources and the accessors
 * hand out by reference; until load() has run they are all null images.
 */
#include "controls/buttonframes.h"

#include "resources/resources.h"

#include <QStringList>

namespace zarvela {

namespace {

struct Frames
{
    QImage normal;
    QImage hover;
    QImage pressed;
    const QImage disabled;
};

// Built on the first call and kept until the program ends, so the references handed out stay
// valid.
Frames &frames()
{
    static Frames shared;
    return shared;
}

} // namespace

bool ButtonFrames::load(QString *error)
{
    initResources();
    Frames &f = frames();
    const struct
    {
        QImage *frame;
        QString path;
    } order[] = {
        {&f.normal, QStringLiteral(":/frames/normal.png")},
        {&f.hover, QStringLiteral(":/frames/hover.png")},
        {&f.pressed, QStringLiteral(":/frames/pressed.png")},
    };
    QStringList unread;
    // Each frame is tried even when an earlier one failed, so the message can name all that are
    // missing. Converting an image that could not be read gives a null image again, which the test
    // below catches.
    for (const auto &entry : order) {
        *entry.frame = QImage(entry.path).convertToFormat(QImage::Format_RGB32);
        if (entry.frame->isNull())
            unread << entry.path;
    }
    if (error && !unread.isEmpty())
        *error = QStringLiteral("No se pudieron leer los marcos de los botones: %1")
                     .arg(unread.join(QStringLiteral(", ")));
    return unread.isEmpty();
}

const QImage &ButtonFrames::normal()
{
    return frames().normal;
}

const QImage &ButtonFrames::hover()
{
    return frames().hover;
}

const QImage &ButtonFrames::pressed()
{
    return frames().pressed;
}

const QImage &ButtonFrames::disabled()
{
    return frames().disabled;
}

const QImage &ButtonFrames::forLook(ButtonLook look)
{
    switch (look) {
    case ButtonLook::Normal:
        return normal();
    case ButtonLook::Hover:
        return hover();
    case ButtonLook::Pressed:
        return pressed();
    // Leaves the switch for the same empty image that a value outside the enumeration gets.
    case ButtonLook::Disabled:
        break;
    }
    return disabled();
}

} // namespace zarvela
