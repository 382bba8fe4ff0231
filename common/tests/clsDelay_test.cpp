/*
 * Checks that KeyDelay waits out a quiet period after the last key event, and that Delay gives
 * back the busy-cursor level it found.
 */
#include "common/clsDelay.h"
#include "common/clsMouse.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(KeyDelay, OnlyTheFirstCallActsAfterTheLastKeyPlusTheDelay)
{
    const clsDelay delay;
    QList<platform::Flag> laterResults;
    QElapsedTimer clock;
    qint64 lastKeyAt = 0;
    // The singleShot timers can only fire while the first KeyDelay call processes events, so these
    // strokes and their own KeyDelay calls run nested inside it.
    const auto keyStroke = [&] {
        lastKeyAt = clock.elapsed();
        laterResults.append(delay.KeyDelay(0.2));
    };
    QTimer::singleShot(30, keyStroke);
    QTimer::singleShot(60, keyStroke);
    clock.start();
    const platform::Flag first = delay.KeyDelay(0.2);
    const qint64 returnedAt = clock.elapsed();

    EXPECT_EQ(first, platform::kTrue);
    EXPECT_EQ(laterResults, (QList<platform::Flag>{platform::kFalse, platform::kFalse}));
    // With strokes at 30 and 60 ms and a 0.2 s delay, the first call cannot return before about
    // 260 ms.
    EXPECT_GE(returnedAt, lastKeyAt + 200);
}

TEST(KeyDelay, NoDelayActsAtOnce) { EXPECT_EQ(clsDelay().KeyDelay(0), platform::kTrue); }

TEST(Delay, BusySectionLeavesTheStackWhereItWas)
{
    // Delay with its busy flag on must pop what it pushes: the one level from HourGlassOn remains
    // after it, and none remains after HourGlassOff.
    clsMouse().HourGlassOn(platform::kFalse);
    clsDelay().Delay(0.01, platform::kTrue, platform::kTrue);
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    clsMouse().HourGlassOff();
    clsDelay().Delay(-1, platform::kFalse, platform::kTrue);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

} // namespace
