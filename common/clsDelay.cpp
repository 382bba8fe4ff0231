/*
 * Timed waits and a typing delay that both read one clock through secondsNow. That clock is a
 * steady timer started on first use, or a function set by setClock. KeyDelay keeps a process-wide
 * record of the last key time and of whether a wait is running.
 */
#include "common/clsDelay.h"

#include "common/clsMouse.h"
#include "platform/core/EventLoop.h"

#include <QElapsedTimer>
#include <QThread>

#include <utility>

namespace {

// Seconds on a steady clock: wall-clock changes must not stretch or cut a wait.
double steadySeconds()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

std::function<double()>& testClock()
{
    static std::function<double()> clock;
    return clock;
}

double secondsNow() { return testClock() ? testClock()() : steadySeconds(); }

struct KeyDelayRecord {
    double lastKeyTime = 0.0;
    bool waiting = false;
    double delay = 0.0;
};

KeyDelayRecord& keyDelayRecord()
{
    static KeyDelayRecord record;
    return record;
}

// One pass of a wait loop; a short sleep keeps a long wait from spinning a core.
void waitStep(bool doEvents)
{
    if (doEvents)
        platform::yieldToEventLoop();
    QThread::msleep(1);
}

} // namespace

void clsDelay::Delay(double nSeconds, std::int16_t lDoEvent, std::int16_t lHourGlass) const
{
    if (lHourGlass != 0)
        clsMouse().HourGlassOn(platform::kTrue);
    const double start = secondsNow();
    // Zero or negative seconds return at once; events run only when lDoEvent equals kTrue.
    while (secondsNow() - start < nSeconds)
        waitStep(lDoEvent == platform::kTrue);
    if (lHourGlass != 0)
        clsMouse().HourGlassOff();
}

void clsDelay::setClock(std::function<double()> clock) { testClock() = std::move(clock); }

clsDelay::Flag clsDelay::KeyDelay(double nDelay) const
{
    KeyDelayRecord& record = keyDelayRecord();
    record.lastKeyTime = secondsNow();
    // A call made while a wait runs, such as one from an event the wait lets through, only moves
    // the key time on and returns False. The running wait then ends its delay after the latest
    // key: with 0.5 seconds and keys at 0 and 0.3, the first call returns True at 0.8.
    if (record.waiting)
        return platform::kFalse;
    record.waiting = true;
    record.delay = nDelay;
    while (record.lastKeyTime + record.delay > secondsNow())
        waitStep(true);
    record.waiting = false;
    return platform::kTrue;
}
