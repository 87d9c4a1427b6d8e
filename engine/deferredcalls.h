#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

namespace zarvela {

/// Runs calls a moment later, from the event loop, through a timer of its own.
///
/// What the engine announces must reach handlers after the engine's own work, since a
/// handler may ask the page something and wait for the answer. A queued connection is not
/// enough: a call delivered as a posted event and waiting there can starve the engine's own
/// posted work, so the answer never comes. A timer's event does not.
///
/// Nor do they run while a page call waits for its answer: a call made then would wait
/// inside that wait, which cannot end before the inner one does. They run once it has ended.
class DeferredCalls : public QObject
{
    Q_OBJECT

public:
    explicit DeferredCalls(QObject *parent = nullptr);

    void post(std::function<void()> call);
    /// Runs `call` from the event loop, outside every page call's wait, unless `context` is
    /// gone by then.
    static void runOutsideWaits(const QObject *context, std::function<void()> call);

private:
    void runPending();

    QTimer m_timer;
    QList<std::function<void()>> m_pending;
};

/// Marks a page call waiting for its answer, in an event loop of its own, for as long as it
/// lives.
class PageWait
{
public:
    PageWait() { ++depth(); }
    ~PageWait() { --depth(); }
    PageWait(const PageWait &) = delete;
    PageWait &operator=(const PageWait &) = delete;

    /// Whether a page call on this thread is waiting, somewhere down the stack.
    static bool active() { return depth() > 0; }

private:
    // The waits are nested event loops of the one thread the pages live in.
    static int &depth();
};

} // namespace zarvela
