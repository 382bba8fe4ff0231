#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace platform::testing {

// Lets the event loop run until the condition holds, however long a busy machine takes; gives
// up only after a minute, so that a test waiting on a state that never comes fails instead of
// hanging.
template <typename Condition>
bool eventually(Condition condition)
{
    // The condition is asked once a round and the answer kept: a state that holds for a moment
    // (a short song starting over) must not be read twice and lost between the two reads.
    const QDeadlineTimer deadline(60000);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace platform::testing
