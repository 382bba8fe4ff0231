#include "platform/testing/PrivateMpd.h"
#include "platform/testing/Programs.h"
#include "zephlo/bridge/MpdSession.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBusyMachineWaitMs = 60000;

// The end of a session waits a while for the command under way, then shuts its connection and
// goes. MPD may answer that command just then: no other may follow on the shut connection, as
// a write there raises SIGPIPE, which ends a program that does not ignore it. Here the command
// under way waits for the shut itself, then asks for another. The session runs in a child with
// SIGPIPE at its default action, as a program starts with it, so that a signal ending it is seen.
TEST(MpdSession, AnEndThatShutsTheConnectionSendsNothingMoreOnIt)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"mpd"_s, "mpd"));
    platform::testing::PrivateMpd mpd;
    ASSERT_TRUE(mpd.start()) << mpd.log().toStdString();
    const bridge::MpdServer server{mpd.socketPath().toUtf8()};

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        std::atomic<bool> underWay = false;
        {
            bridge::MpdSession session(server, {});
            session.run(
                [&underWay](bridge::MpdClient& client) {
                    underWay = true;
                    pollfd shut{client.descriptor(), POLLRDHUP, 0};
                    ::poll(&shut, 1, kBusyMachineWaitMs);
                    client.stop();
                },
                0);
            const QDeadlineTimer deadline(kBusyMachineWaitMs);
            while (!underWay && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::_Exit(underWay ? 0 : 2);
    }
    int status = 0;
    const QDeadlineTimer deadline(2 * kBusyMachineWaitMs);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the session did not end";
    }
    ASSERT_EQ(ended, child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the command was never under way";
}

} // namespace
