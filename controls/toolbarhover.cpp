/*
 * Runs the hover and pressed looks of the toolbar buttons as one state machine that follows a
 * single button at a time. A mouse move or a release puts the tracked button in Hover and starts
 * the timer. Each tick compares the widget under the cursor with the tracked one, and stops the
 * timer as soon as the state becomes Pressed or Normal, so the timer runs in Hover alone. Presses
 * reach the poll through a flag that the event filter sets and takeLeftPress() clears.
 */
#include "controls/toolbarhover.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

namespace zarvela {

namespace {

class QtPollTimer : public PollTimer
{
public:
    QtPollTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (m_tick)
                m_tick();
        });
    }

    void start(std::chrono::milliseconds period, std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        m_timer.start(period);
    }

    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

} // namespace

SystemPointer::SystemPointer()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

SystemPointer::~SystemPointer()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QPoint SystemPointer::cursorPos() const
{
    return QCursor::pos();
}

QWidget *SystemPointer::widgetAt(const QPoint &globalPos) const
{
    return QApplication::widgetAt(globalPos);
}

bool SystemPointer::takeLeftPress()
{
    // A press and its release that both fall between two polls give false, so a very quick click
    // never shows the pressed look.
    const bool pressed = m_leftPressed && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    m_leftPressed = false;
    return pressed;
}

bool SystemPointer::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a double click arrives as a double-click event of its own.
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        m_leftPressed = true;
    // The base filter returns false, so the press still goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

ToolbarHover::ToolbarHover(std::unique_ptr<PointerProbe> pointer, std::unique_ptr<PollTimer> timer,
                           QObject *parent)
    : QObject(parent)
    , m_pointer(std::move(pointer))
    , m_timer(std::move(timer))
{
}

ToolbarHover::~ToolbarHover()
{
    stopPolling();
}

ToolbarHover *ToolbarHover::shared()
{
    // The application owns the instance and deletes it; the QPointer then goes null, so a later
    // application gets a new one. Without an application the result is null.
    static QPointer<ToolbarHover> instance;
    if (!instance && QCoreApplication::instance())
        instance = new ToolbarHover(std::make_unique<SystemPointer>(),
                                    std::make_unique<QtPollTimer>(), QCoreApplication::instance());
    return instance;
}

void HoverButton::showLook(ButtonLook look)
{
    if (m_painter)
        m_painter(look);
}

void ToolbarHover::setLook(HoverButton *button, ButtonLook look)
{
    if (button)
        button->showLook(look);
}

void ToolbarHover::buttonShown(HoverButton *button)
{
    stopPolling();
    // After the switch no poll would reach the old button, so a lit one is put back first.
    if (m_tracked != button && m_state != State::Normal)
        setLook(m_tracked, ButtonLook::Normal);
    m_tracked = button;
    m_state = State::Normal;
}

void ToolbarHover::mouseMovedOver(HoverButton *button)
{
    // Moves count in Normal alone. Going straight from one button to the next leaves the first lit
    // until a poll finds the cursor gone; the next move over the second then lights it.
    if (m_state != State::Normal)
        return;
    m_tracked = button;
    setLook(button, ButtonLook::Hover);
    startPolling();
    m_state = State::Hover;
}

void ToolbarHover::mouseReleasedOn(HoverButton *button)
{
    // A release on a neighbour before the poll noticed the cursor leaving the tracked button:
    // that one must not stay lit.
    if (m_tracked != button && m_state != State::Normal)
        setLook(m_tracked, ButtonLook::Normal);
    // The release may come with the cursor already off the button; the next poll, at most about 50
    // ms later, then sets it back to Normal.
    setLook(button, ButtonLook::Hover);
    m_tracked = button;
    startPolling();
    m_state = State::Hover;
}

void ToolbarHover::buttonDisabled(HoverButton *button)
{
    if (m_tracked != button)
        return;
    stopPolling();
    // The button stays tracked, but Normal is enough to let the next move take over. The button
    // draws its disabled look itself.
    m_state = State::Normal;
}

void ToolbarHover::buttonDestroyed(HoverButton *button)
{
    if (m_tracked != button)
        return;
    // No look is set here, because the button is already in its destructor.
    stopPolling();
    m_state = State::Normal;
    m_tracked = nullptr;
}

void ToolbarHover::poll()
{
    if (!m_tracked) {
        stopPolling();
        m_state = State::Normal;
        return;
    }
    // The match is exact: another widget lying over the button counts as elsewhere.
    const bool overTracked = m_pointer->widgetAt(m_pointer->cursorPos()) == m_tracked;
    // Asked before the cursor test decides anything, so a press elsewhere is used up too. A press
    // on the button ends the polling, and the pressed look then holds until the release.
    if (m_pointer->takeLeftPress()) {
        stopPolling();
        setLook(m_tracked, overTracked ? ButtonLook::Pressed : ButtonLook::Normal);
        m_state = overTracked ? State::Pressed : State::Normal;
    } else if (!overTracked) {
        stopPolling();
        setLook(m_tracked, ButtonLook::Normal);
        m_state = State::Normal;
    }
}

void ToolbarHover::startPolling()
{
    // Starting a running QTimer again would begin its 50 ms anew and delay the tick.
    if (m_polling)
        return;
    m_timer->start(PollPeriod, [this] { poll(); });
    m_polling = true;
}

void ToolbarHover::stopPolling()
{
    if (!m_polling)
        return;
    m_timer->stop();
    m_polling = false;
}

} // namespace zarvela
