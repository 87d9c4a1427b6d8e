/*
 * Builds the shared parts of the program's dialogs: places in twips, font, back colour, captions
 * and flat buttons. Captions and buttons are created as children of the dialog, which therefore
 * owns them, and get object names made from their index. A caption is narrowed by fitCaption()
 * once it has its place, since the fit is measured against the label's width.
 */
#include "controls/dialoglook.h"

#include "app/colors.h"
#include "app/twips.h"
#include "controls/flatbutton.h"

#include <QFont>
#include <QLabel>
#include <QScreen>
#include <algorithm>

namespace zarvela {
namespace DialogLook {

namespace {

void fitCaption(QLabel *label)
{
    const int room = label->width();
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed <= room || needed == 0)
        return;
    QFont font = label->font();
    // Stretch is a percentage: 100 pixels of text in 80 of room gives 80. Below 50 it stops, so a
    // text over twice its room is still cut.
    font.setStretch(std::max(50, 100 * room / needed));
    label->setFont(font);
}

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    return twipsToPixels(QRect(left, top, width, height));
}

QFont formFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void setWindowColor(QWidget *dialog, qint32 color)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, Colors::fromColorNumber(color));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

QLabel *caption(QWidget *dialog, int index, const QString &text, const QRect &place,
                Qt::Alignment alignment)
{
    auto *label = new QLabel(text, dialog);
    label->setObjectName(QStringLiteral("Label1_%1").arg(index));
    label->setAccessibleName(text);
    // Markup characters in the text are shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    Colors::setBackColor(label, BackColor);
    label->setGeometry(place);
    fitCaption(label);
    return label;
}

FlatButton *button(QWidget *dialog, int index, const QString &text, const QRect &place)
{
    auto *button = new FlatButton(text, dialog);
    button->setObjectName(QStringLiteral("dcButton1_%1").arg(index));
    button->setBackColor(Colors::fromColorNumber(ButtonBackColor));
    button->setGeometry(place);
    return button;
}

void centreOnScreen(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    if (const QScreen *screen = owner->screen()) {
        // The frame counts too, because move() places the window by its frame's corner.
        QRect place = window->frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
}

} // namespace DialogLook
} // namespace zarvela
