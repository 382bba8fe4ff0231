#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace platform::testing {

// Lets the event loop run until the condition holds; gives up after ten seconds, so that a
// test waiting on another process or a signal fails instead of hanging.
template <typename Condition>
bool eventually(Condition condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

} // namespace platform::testing
