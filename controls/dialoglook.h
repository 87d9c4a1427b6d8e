#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

class QFont;
class QLabel;
class QWidget;

namespace zarvela {

class FlatButton;

/// The look every dialog of the program shares: its back colour, its font, its captions and
/// its flat "&Aceptar" / "&Cancelar" buttons, placed in twips.
namespace DialogLook {

/// Colour numbers, 0x00BBGGRR.
constexpr qint32 BackColor = 0x00E9EEFF;
constexpr qint32 ButtonBackColor = 16744576;

QRect twipsRect(int left, int top, int width, int height);
QFont formFont();

/// The dialog's own background; its text boxes and lists keep the toolkit's colours.
void setWindowColor(QWidget *dialog, qint32 color = BackColor);

/// Caption `Label1_<index>` at its place, in the back colour. A caption too wide for its
/// place in the font that stands in for the form's gets a narrower font.
QLabel *caption(QWidget *dialog, int index, const QString &text, const QRect &place,
                Qt::Alignment alignment);

/// Flat button `dcButton1_<index>` at its place, in the buttons' back colour.
FlatButton *button(QWidget *dialog, int index, const QString &text, const QRect &place);

/// Puts `window` in the middle of the screen its owner's window is on (its own screen when it
/// has no owner), rather than over the owner.
void centreOnScreen(QWidget *window);

} // namespace DialogLook
} // namespace zarvela
