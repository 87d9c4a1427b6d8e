#pragma once

#include "controls/buttonframes.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace zarvela {

/// A button the hover state tracks: a widget that shows each of the looks when told.
class HoverButton : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    void showLook(ButtonLook look);

protected:
    /// What draws each look; the button gives it.
    void setLookPainter(std::function<void(ButtonLook)> painter) { m_painter = std::move(painter); }

private:
    std::function<void(ButtonLook)> m_painter;
};

/// What the hover poll reads of the mouse. SystemPointer asks the application; tests move a
/// simulated cursor.
class PointerProbe
{
public:
    virtual ~PointerProbe() = default;
    /// The cursor position in global coordinates.
    virtual QPoint cursorPos() const = 0;
    /// The widget under a global position, or null.
    virtual QWidget *widgetAt(const QPoint &globalPos) const = 0;
    /// True when the left button is down now and was pressed since the previous call.
    virtual bool takeLeftPress() = 0;
};

/// The clock of the hover poll: calls `tick` every `period` until stopped.
class PollTimer
{
public:
    virtual ~PollTimer() = default;
    virtual void start(std::chrono::milliseconds period, std::function<void()> tick) = 0;
    virtual void stop() = 0;
};

/// The pointer as the application sees it. Left presses are noticed by a filter on the
/// application object; one the application does not receive (outside its windows) is missed,
/// which the poll cannot tell from the cursor being elsewhere anyway.
class SystemPointer : public QObject, public PointerProbe
{
public:
    SystemPointer();
    ~SystemPointer() override;

    QPoint cursorPos() const override;
    QWidget *widgetAt(const QPoint &globalPos) const override;
    bool takeLeftPress() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_leftPressed = false;
};

/// The hover state shared by toolbar buttons: which button is tracked and whether it shows
/// hover or pressed. A mouse move over a button starts tracking it, unless one is tracked
/// already; from then on a 50 ms poll of the cursor and the left button decides when it looks
/// pressed or goes back to normal. A release on a button makes it the tracked one again.
///
/// The program's buttons share one (shared()); a test builds its own with a simulated
/// pointer and clock.
class ToolbarHover : public QObject
{
    Q_OBJECT

public:
    enum class State { Normal = 1, Hover = 2, Pressed = 3 };

    static constexpr std::chrono::milliseconds PollPeriod{50};

    ToolbarHover(std::unique_ptr<PointerProbe> pointer, std::unique_ptr<PollTimer> timer,
                 QObject *parent = nullptr);
    ~ToolbarHover() override;

    /// The one the program's buttons use, made on first use as a child of the application.
    static ToolbarHover *shared();

    State state() const { return m_state; }
    HoverButton *trackedButton() const { return m_tracked; }
    bool isPolling() const { return m_polling; }

    /// Shows `button` (when there is one) in one of the looks.
    static void setLook(HoverButton *button, ButtonLook look);

private:
    friend class ToolbarButton;

    // What the buttons report.
    void buttonShown(HoverButton *button);
    void mouseMovedOver(HoverButton *button);
    /// A release on `button`, which tracks it again; whether it clicks is the button's to say.
    void mouseReleasedOn(HoverButton *button);
    void buttonDisabled(HoverButton *button);
    void buttonDestroyed(HoverButton *button);

    void poll();
    void startPolling();
    void stopPolling();

    std::unique_ptr<PointerProbe> m_pointer;
    std::unique_ptr<PollTimer> m_timer;
    QPointer<HoverButton> m_tracked;
    State m_state = State::Normal;
    bool m_polling = false;
};

} // namespace zarvela
