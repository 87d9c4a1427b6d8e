#include "controls/toolbarbutton.h"

#include "app/twips.h"
#include "controls/buttonframes.h"
#include "controls/toolbarhover.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QShowEvent>

namespace zarvela {

namespace {

// Rounded to the nearest pixel: 10 twips would otherwise truncate to no shift at all.
constexpr int PressedShiftPixels =
    (ToolbarButton::PressedShiftTwips + TwipsPerPixel / 2) / TwipsPerPixel;
constexpr int DefaultSizeTwips = 405;

// The button takes the size of the normal frame; 405 twips square until the frames are read.
QSize buttonSize()
{
    const QImage &normal = ButtonFrames::normal();
    if (!normal.isNull())
        return normal.size();
    return QSize(twipsToPixels(DefaultSizeTwips), twipsToPixels(DefaultSizeTwips));
}

/// Tells a screen reader that the button is a push button, which it can press.
class AccessibleToolbarButton : public QAccessibleWidget
{
public:
    explicit AccessibleToolbarButton(ToolbarButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        auto *button = static_cast<ToolbarButton *>(widget());
        // A press from a screen reader does not arrive as a mouse event, which Qt would withhold
        // from a disabled button, so the enabled flag is tested here.
        if (actionName == pressAction() && button->isEnabled())
            Q_EMIT button->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *accessibleToolbarButton(const QString &className, QObject *object)
{
    // Qt tries the object's own class name and then its base classes, so a subclass is matched
    // too. Null leaves the object to other factories.
    if (className == QLatin1String(ToolbarButton::staticMetaObject.className()))
        return new AccessibleToolbarButton(static_cast<ToolbarButton *>(object));
    return nullptr;
}

} // namespace

ToolbarButton::ToolbarButton(QWidget *parent, ToolbarHover *hover)
    : HoverButton(parent)
    , m_hover(hover ? hover : ToolbarHover::shared())
{
    // The static's initialiser runs once, so later buttons do not install the factory again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleToolbarButton);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setLookPainter([this](ButtonLook look) { paintButtonLook(look); });
    // Without tracking, moves arrive only while a mouse button is down and hovering would never
    // begin.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent() must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A right-button release is a click, not a request for the parent's context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFixedSize(buttonSize());
}

ToolbarButton::~ToolbarButton()
{
    if (m_hover)
        m_hover->buttonDestroyed(this);
}

void ToolbarButton::setIcon(const QPixmap &icon)
{
    m_icon = icon;
    update();
}

void ToolbarButton::paintLook(const QImage &frame, IconPlacement placement)
{
    m_frame = frame;
    m_placement = placement;
    update();
}

QPoint ToolbarButton::iconOrigin(IconPlacement placement) const
{
    // The halves are whole pixels: a 27-pixel side gives 13 - 8 = 5, so the icon starts at (5, 5),
    // or at (6, 6) when shifted.
    const QPoint centred(width() / 2 - IconSize / 2, height() / 2 - IconSize / 2);
    if (placement == IconPlacement::Shifted)
        return centred + QPoint(PressedShiftPixels, PressedShiftPixels);
    return centred;
}

QSize ToolbarButton::sizeHint() const
{
    return buttonSize();
}

bool ToolbarButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return HoverButton::event(event);
}

void ToolbarButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled() && m_hover)
            m_hover->buttonDisabled(this);
        // A re-enabled button starts as Normal even under the cursor; a later mouse move can light
        // it.
        ToolbarHover::setLook(this, isEnabled() ? ButtonLook::Normal : ButtonLook::Disabled);
    }
    HoverButton::changeEvent(event);
}

void ToolbarButton::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, as when a window is restored, and change
    // nothing here.
    if (!event->spontaneous()) {
        if (m_hover)
            m_hover->buttonShown(this);
        // The frames may have been read since construction, so the size is taken again.
        setFixedSize(buttonSize());
        ToolbarHover::setLook(this, isEnabled() ? ButtonLook::Normal : ButtonLook::Disabled);
    }
    HoverButton::showEvent(event);
}

void ToolbarButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_hover)
        m_hover->mouseMovedOver(this);
    HoverButton::mouseMoveEvent(event);
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_hover)
        m_hover->mouseReleasedOn(this);
    // The release says where the pointer is. The platform's cursor and its window under it
    // are not to be trusted for this: a desktop that does not tell where the pointer is, or
    // where its windows are, names another window of ours (the mapping window) or none.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ButtonFrames::backColor());
    IconPlacement placement = m_placement;
    // Without a frame even None is overridden, so the icon is left out only on a real frame.
    if (m_frame.isNull())
        placement = IconPlacement::Centred;
    else
        painter.drawImage(0, 0, m_frame);
    if (placement != IconPlacement::None && !m_icon.isNull())
        painter.drawPixmap(QRect(iconOrigin(placement), QSize(IconSize, IconSize)), m_icon);
}

void ToolbarButton::paintButtonLook(ButtonLook look)
{
    switch (look) {
    case ButtonLook::Normal:
    case ButtonLook::Hover:
        paintLook(ButtonFrames::forLook(look), IconPlacement::Centred);
        break;
    case ButtonLook::Pressed:
        paintLook(ButtonFrames::pressed(), IconPlacement::Shifted);
        break;
    case ButtonLook::Disabled:
        paintLook(ButtonFrames::disabled(), IconPlacement::None);
        break;
    }
}

} // namespace zarvela
