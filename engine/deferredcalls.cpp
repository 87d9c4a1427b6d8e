#include "engine/deferredcalls.h"

namespace zarvela {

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
        m_timer.start();
}

void DeferredCalls::runPending()
{
    // Calls posted while these run wait for the next turn.
    const QList<std::function<void()>> calls = std::exchange(m_pending, {});
    for (const std::function<void()> &call : calls)
        call();
}

} // namespace zarvela
