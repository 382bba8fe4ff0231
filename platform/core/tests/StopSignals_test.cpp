#include "platform/core/StopSignals.h"

#include "platform/testing/Eventually.h"

#include <gtest/gtest.h>

#include <csignal>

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

} // namespace
