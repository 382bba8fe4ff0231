#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace platform::testing {

// Lets the event loop run until the condition holds; gives up after ten seconds, so that a
// test waiting on another process or a signal fails instead of hanging.
template <typename Condition>
bool eventually(Condition condition)
{
    // The condition is asked once a round and the answer kept: a state that holds for a moment
    // (a short song starting over) must not be read twice and lost between the two reads.
    const QDeadlineTimer deadline(10000);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace platform::testing
