#include "zephlo/bridge/MpdSession.h"

#include "platform/testing/Eventually.h"
#include "platform/testing/MpdDirect.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/PrivateMpd.h"
#include "platform/testing/Programs.h"
#include "platform/testing/QtPrinters.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;
using bridge::MpdClient;
using bridge::MpdSession;
using bridge::PlayerState;
using platform::testing::eventually;
using platform::testing::MpdDirect;
using platform::testing::PrivateMpd;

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

// The end waits a while for MPD, not for a list the player reads: such a reading stops once it
// asks whether to, which a busy machine may hold up, and the stop given behind it still reaches MPD.
TEST(MpdSession, TheStopGivenLastReachesMpdHoweverLongAListTakesToStopReading)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"mpd"_s, "mpd"));
    PrivateMpd mpd;
    ASSERT_TRUE(mpd.start({.logsCommands = true})) << mpd.log().toStdString();
    std::atomic<bool> reading = false;
    {
        MpdSession session({mpd.socketPath().toUtf8(), 0}, {});
        ASSERT_TRUE(eventually([&] { return session.state().link == PlayerState::Link::Ready; }));
        session.run(
            [&reading](MpdClient& client) {
                const MpdClient::ListReading listReading(client);
                reading = true;
                while (!client.isEnding())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                std::this_thread::sleep_for(std::chrono::milliseconds(2 * MpdSession::kLastCommandsMs));
            },
            0);
        session.run([](MpdClient& client) { client.stop(); }, 0);
        ASSERT_TRUE(eventually([&] { return reading.load(); }));
    }
    EXPECT_TRUE(mpd.commands().contains(u"stop"_s)) << mpd.commands().join(u", "_s).toStdString();
}

// The session reaches MPD through a link, which the test turns to another MPD, or to none, while
// the first MPD is held up with a command: so the connection goes at a moment the test chooses,
// with commands given behind the one it takes, and the player finds MPD back, or gone, when it
// connects again. The command the connection took is told; those behind it are done once MPD is
// back, what the lost one told still shown, or else told with it, while MPD stays gone; a command
// given once MPD is back starts afresh.
TEST(MpdSession, CommandsBehindOneALostConnectionTookAreDoneOnceMpdIsBackElseTold)
{
    ASSERT_TRUE(platform::testing::haveProgram(u"mpd"_s, "mpd"));
    ASSERT_TRUE(platform::testing::haveBaseFiles());
    const QString track = platform::testing::baseFile(u"mono-8k-8.mp3"_s);
    const struct {
        const char* name;
        // What the connection takes with it.
        MpdSession::Job taken;
        bool back;
        QString told;
    } cases[] = {
        {"a stop, MPD back", [](MpdClient& mpd) { mpd.stop(); }, true, u"MPD did not answer when asked to stop"_s},
        {"a volume step, MPD gone", [](MpdClient& mpd) { mpd.changeVolume(2); }, false,
         u"MPD did not answer when asked to set the volume (and 2 more)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        PrivateMpd first;
        PrivateMpd second;
        ASSERT_TRUE(first.start()) << first.log().toStdString();
        ASSERT_TRUE(second.start()) << second.log().toStdString();
        const QString link = folder.filePath(u"socket"_s);
        ASSERT_TRUE(QFile::link(first.socketPath(), link));
        MpdSession session({link.toUtf8(), 0}, {});
        ASSERT_TRUE(eventually([&] { return session.state().link == PlayerState::Link::Ready; }));
        // As the remote control's commands do: each forgets what MPD refused before.
        const auto command = [&session](const MpdSession::Job& job) {
            session.run(
                [job](MpdClient& mpd) {
                    mpd.forgetRefusal();
                    job(mpd);
                },
                0);
        };

        // MPD is held up as it is handed the command, and the player waits for the answer.
        command([&first, &c](MpdClient& mpd) {
            first.pause();
            c.taken(mpd);
        });
        ASSERT_TRUE(eventually([&] { return session.state().late; }));
        command([](MpdClient& mpd) { mpd.setVolume(40); });
        command([&track](MpdClient& mpd) { mpd.add({track}); });
        ASSERT_TRUE(QFile::remove(link));
        if (c.back) {
            ASSERT_TRUE(QFile::link(second.socketPath(), link));
        }
        first.kill();

        const auto settled = [&] {
            const PlayerState state = session.state();
            return state.problem() == c.told && (c.back ? state.link == PlayerState::Link::Ready && state.length() == 1
                                                      : state.link == PlayerState::Link::Missing);
        };
        EXPECT_TRUE(eventually(settled)) << session.state().problem().toStdString();
        MpdDirect direct(second.socketPath());
        EXPECT_EQ(direct.value(u"status"_s, u"playlistlength"_s), c.back ? u"1"_s : u"0"_s);
        EXPECT_EQ(direct.value(u"status"_s, u"volume"_s) == u"40"_s, c.back);
        if (c.back) {
            command([](MpdClient& mpd) { mpd.clear(); });
            EXPECT_TRUE(eventually([&] {
                const PlayerState state = session.state();
                return state.length() == 0 && state.refusal.isEmpty();
            })) << session.state().refusal.toStdString();
        }
    }
}

} // namespace
