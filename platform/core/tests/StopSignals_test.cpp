#include "platform/core/StopSignals.h"

#include "platform/testing/Eventually.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

using platform::StopSignals;
using platform::testing::eventually;

namespace {

// Each signal a logout, a shutdown or a closed terminal sends asks the program to end, once
// for each signal, from its event loop and not inside the handler; afterwards the signal is
// the process's own again.
TEST(StopSignals, TermAndHangUpAskTheProgramToEndFromItsEventLoop)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        int stops = 0;
        {
            const StopSignals stopSignals([&stops] { ++stops; });
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_EQ(stops, 0);
            EXPECT_TRUE(eventually([&stops] { return stops == 1; }));
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_TRUE(eventually([&stops] { return stops == 2; }));
        }
        struct sigaction after {};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

// A signal the process was started with ignored (nohup ignores a hang-up) stays ignored while
// the object lives, and after; the other signal is still taken.
TEST(StopSignals, ASignalIgnoredWhenTheyAreTakenStaysIgnored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    int stops = 0;
    {
        const StopSignals stopSignals([&stops] { ++stops; });
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        // A handler would have written its mark before raise() returns; the event loop would
        // find it at once.
        ASSERT_EQ(::raise(SIGHUP), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(stops, 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(eventually([&stops] { return stops == 1; }));
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// The handler's pipe outlives the object, since a handler running on another thread as the
// object goes may still write to it: the descriptor it writes to is never another file's. A
// mark such a late signal leaves asks nobody to stop but the object it came for.
TEST(StopSignals, ALateSignalWritesToNoOtherFileAndAsksNoLaterObjectToStop)
{
    struct sigaction handler {};
    {
        const StopSignals first([] {});
        ::sigaction(SIGTERM, nullptr, &handler);
    }
    ASSERT_NE(handler.sa_handler, SIG_DFL);
    int fresh[2] = {-1, -1};
    ASSERT_EQ(::pipe2(fresh, O_NONBLOCK), 0);
    handler.sa_handler(SIGTERM);
    char mark = 0;
    EXPECT_EQ(::read(fresh[0], &mark, 1), -1) << "the late signal reached a file opened since";
    ::close(fresh[0]);
    ::close(fresh[1]);

    int stops = 0;
    const StopSignals second([&stops] { ++stops; });
    QCoreApplication::processEvents();
    EXPECT_EQ(stops, 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(eventually([&stops] { return stops == 1; }));
}

} // namespace
