/*
 * Tests lockWindowUpdate. A nonzero handle turns off updates for that one window while no other
 * window is locked, and zero unlocks it. Each call returns whether it took effect.
 */
#include "platform/ui/WindowUpdateLock.h"

#include "platform/ui/WindowHandle.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowUpdateLock, OneWindowAtATimeAndZeroUnlocksIt)
{
    QWidget first;
    QWidget second;
    // Zero with nothing locked fails, and so does a handle that no window has.
    EXPECT_FALSE(platform::lockWindowUpdate(0)) << "nothing to unlock";
    EXPECT_FALSE(platform::lockWindowUpdate(987654)) << "no such window";

    ASSERT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&first)));
    EXPECT_FALSE(first.updatesEnabled());
    // A second lock while one is held fails and leaves the other window's updates on.
    EXPECT_FALSE(platform::lockWindowUpdate(platform::windowHandle(&second)));
    EXPECT_TRUE(second.updatesEnabled());

    EXPECT_TRUE(platform::lockWindowUpdate(0));
    EXPECT_TRUE(first.updatesEnabled());
    EXPECT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&second)));
    // Unlocks at the end so the lock does not stay held after the test.
    EXPECT_TRUE(platform::lockWindowUpdate(0));
}

TEST(WindowUpdateLock, AWindowThatGoesAwayReleasesTheLock)
{
    {
        QWidget gone;
        // Destroying the locked window at the end of this scope frees the lock without a call with
        // zero.
        ASSERT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&gone)));
    }
    QWidget next;
    EXPECT_TRUE(platform::lockWindowUpdate(platform::windowHandle(&next)));
    EXPECT_TRUE(platform::lockWindowUpdate(0));
}

} // namespace
