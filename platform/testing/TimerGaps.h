#pragma once

#include <QtGlobal>

#include <functional>

namespace platform::testing {

// How late the interface thread's timers ran while it did something now and then.
struct TimerGaps {
    // The longest time between two ticks of a tickMs timer.
    qint64 longestMs = 0;
    // The share of the time spent in gaps longer than 100 ms.
    double slowShare = 0;
};

// Runs the event loop for durationMs with a tickMs timer, and every pollEveryMs runs poll on the
// same thread.
TimerGaps measureTimerGaps(const std::function<void()>& poll, int durationMs, int pollEveryMs = 1000,
                           int tickMs = 20);

} // namespace platform::testing
