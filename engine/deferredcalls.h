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
class DeferredCalls : public QObject
{
    Q_OBJECT

public:
    explicit DeferredCalls(QObject *parent = nullptr);

    void post(std::function<void()> call);

private:
    void runPending();

    QTimer m_timer;
    QList<std::function<void()>> m_pending;
};

} // namespace zarvela
