#include "engine/deferredcalls.h"

namespace zarvela {

namespace {

// How soon calls held back by a page call's wait look again: such a wait ends within a few
// milliseconds, or at its timeout.
constexpr int RetryMs = 5;

} // namespace

DeferredCalls::DeferredCalls(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &DeferredCalls::runPending);
}

void DeferredCalls::post(std::function<void()> call)
{
    m_pending.append(std::move(call));
    if (!m_timer.isActive())
        m_timer.start(0);
}

void DeferredCalls::runOutsideWaits(const QObject *context, std::function<void()> call)
{
    QTimer::singleShot(PageWait::active() ? RetryMs : 0, context, [context, call] {
        if (PageWait::active())
            runOutsideWaits(context, call);
        else
            call();
    });
}

int &PageWait::depth()
{
    thread_local int waiting = 0;
    return waiting;
}

void DeferredCalls::runPending()
{
    if (PageWait::active()) {
        m_timer.start(RetryMs);
        return;
    }
    // Calls posted while these run wait for the next turn.
    const QList<std::function<void()>> calls = std::exchange(m_pending, {});
    for (const std::function<void()> &call : calls)
        call();
}

} // namespace zarvela
