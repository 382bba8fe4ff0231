/*
 * Measures how late a fast timer fires on the calling thread while a second timer keeps running
 * the caller's poll, by spinning a local event loop for a fixed time.
 */
#include "platform/testing/TimerGaps.h"

#include <QEventLoop>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace platform::testing {

namespace {
constexpr qint64 kSlowGapMs = 100;
}

TimerGaps measureTimerGaps(const std::function<void()>& poll, int durationMs, int pollEveryMs, int tickMs)
{
    TimerGaps gaps;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 slowMs = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 gap = now - lastTick;
        gaps.longestMs = std::max(gaps.longestMs, gap);
        if (gap > kSlowGapMs)
            slowMs += gap;
        lastTick = now;
    });
    QTimer polls;
    QObject::connect(&polls, &QTimer::timeout, poll);
    ticks.start(tickMs);
    polls.start(pollEveryMs);
    QEventLoop loop;
    QTimer::singleShot(durationMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Total slow-gap time over elapsed time, so two 150 ms gaps in 3000 ms give 0.1; the max keeps
    // the divisor above zero.
    gaps.slowShare = double(slowMs) / double(std::max<qint64>(clock.elapsed(), 1));
    return gaps;
}

} // namespace platform::testing
