#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace zarvela {

/// The four looks of a toolbar button, numbered as the hover logic numbers them.
enum class ButtonLook { Normal = 1, Hover = 2, Pressed = 3, Disabled = 4 };

/// The frame pictures every toolbar button draws its looks on: one set for the whole program,
/// loaded once at start-up and only read afterwards. Each is a 27 × 27 rounded square whose
/// corners show the buttons' back colour. The disabled look has no frame.
class ButtonFrames
{
public:
    /// Reads the normal, hover and pressed frames from the program's resources, in that order.
    /// A frame that cannot be read stays empty (buttons then show only their icon); the names
    /// of those go to `error`.
    static bool load(QString *error = nullptr);

    static const QImage &normal();
    static const QImage &hover();
    static const QImage &pressed();
    /// Always empty.
    static const QImage &disabled();
    static const QImage &forLook(ButtonLook look);

    /// The colour of the frames' corners, and of a button's surface around and without a frame.
    static QColor backColor() { return QColor(255, 238, 233); }
};

} // namespace zarvela
