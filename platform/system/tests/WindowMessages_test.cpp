/*
 * Tests the window-message layer. `WindowThread` windows register in the per-user window folder,
 * are found by class and title, and receive `postMessage` and `sendMessage` calls over local
 * sockets. `Recorder` collects, under a mutex, what a handler received on its window's thread, for
 * the test thread to compare. The path helpers use `makeWindowFolder` and the platform naming
 * functions, so the tests can plant or damage a window's socket and description files directly.
 * The root-only tests fork a child as user nobody through `startAsNobody`, and read its result
 * with `exitStatus`. They check that a window neither serves nor is served by another user.
 */
#include "platform/system/PeerUser.h"
#include "platform/system/WindowFolder.h"
#include "platform/system/WindowMessages.h"
#include "platform/testing/WindowThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::WindowMessage;
using platform::testing::WindowThread;

namespace {

// Used as both the user and the group id of the forked child.
constexpr uid_t kNobody = 65534;
// The wait for sends that are expected to be answered.
constexpr int kWaitMs = 1000;

// Every message a window received, in order, answered with what the test gives.
class Recorder {
public:
    // With no `answer`, every message is answered 0. This is why a send to a recorder-only window
    // yields 0.
    platform::MessageWindow::Handler handler(platform::MessageWindow::Handler answer = {})
    {
        // Captures `this`, so the `Recorder` must outlive the window; the tests declare it before
        // the `WindowThread`.
        return [this, answer](const WindowMessage& message) -> std::optional<std::int32_t> {
            {
                // The handler runs on the window's thread while the test reads on its own.
                const QMutexLocker lock(&mutex_);
                received_.append(message);
            }
            return answer ? answer(message) : std::optional<std::int32_t>(0);
        };
    }
    QList<WindowMessage> received() const
    {
        const QMutexLocker lock(&mutex_);
        // Returns a copy taken under the lock, so the caller never reads the list while the
        // handler appends.
        return received_;
    }

private:
    // Mutable so that the const `received()` can lock it.
    mutable QMutex mutex_;
    QList<WindowMessage> received_;
};

// `makeWindowFolder` makes the folder when it is missing, so the path is usable even before any
// window registered.
QString socketPath(std::int32_t handle)
{
    return QDir(platform::makeWindowFolder()).filePath(platform::windowSocketName(handle));
}

QString descriptionPath(std::int32_t handle)
{
    return QDir(platform::makeWindowFolder()).filePath(platform::windowDescriptionName(handle));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(WindowMessages, WindowsAreFoundByClassAndTitleWithoutRegardToLetterCase)
{
    WindowThread player(u"Zephlo v1.x"_s, u"Song - Zephlo"_s, {});
    WindowThread other(u"Other"_s, u"Song - Zephlo"_s, {});
    ASSERT_TRUE(player.waitRegistered() && other.waitRegistered());

    // Class matching ignores letter case, and an empty title matches any title.
    EXPECT_EQ(platform::findWindow(u"zephlo V1.X"_s, u""_s), player.handle());
    EXPECT_EQ(platform::findWindow(u"Other"_s, u"song - zephlo"_s), other.handle());
    // Only a whole title matches: "Song" is just part of "Song - Zephlo".
    EXPECT_EQ(platform::findWindow(u"Other"_s, u"Song"_s), 0);
    EXPECT_EQ(platform::findWindow(u"Nobody"_s, u""_s), 0);
    // An empty class matches any class, so one of the two windows is found.
    EXPECT_NE(platform::findWindow(u""_s, u"Song - Zephlo"_s), 0);

    player.setTitle(u"Next - Zephlo [Paused]"_s);
    const QList<platform::WindowEntry> windows = platform::registeredWindows();
    ASSERT_EQ(windows.size(), 2);
    for (const platform::WindowEntry& window : windows) {
        // Every registered handle is at least `kFirstHandle`.
        EXPECT_GE(window.handle, platform::kFirstHandle);
        EXPECT_EQ(window.title, window.handle == player.handle() ? u"Next - Zephlo [Paused]"_s : u"Song - Zephlo"_s);
    }

    player.close();
    // Closing takes the registration away at once: the class is no longer found and one window
    // remains.
    EXPECT_EQ(platform::findWindow(u"Zephlo v1.x"_s, u""_s), 0);
    EXPECT_EQ(platform::registeredWindows().size(), 1);
}

TEST(WindowMessages, SendsAreAnsweredAndEveryMessageArrivesWholeInTheOrderItWasMade)
{
    Recorder recorder;
    // The answer doubles `wParam`: 21 gives 42, -5 gives -10, and 0 gives 0 for the data send.
    WindowThread window(u"Player"_s, u"T"_s, recorder.handler([](const WindowMessage& message) {
                            return std::optional<std::int32_t>(message.wParam * 2);
                        }));
    ASSERT_TRUE(window.waitRegistered());
    const std::int32_t handle = window.handle();
    QByteArray bytes;
    // Exactly `kMaxDataBytes` bytes, the largest allowed; `bytes + 'x'` is one byte over.
    for (int i = 0; i < platform::kMaxDataBytes; ++i)
        bytes.append(static_cast<char>(i * 7));

    EXPECT_TRUE(platform::postMessage(handle, 0x111, 40045, 0));
    EXPECT_TRUE(platform::postMessage(handle, 0x400, 'A', 103));
    EXPECT_EQ(platform::sendMessage(handle, 0x400, 21, 104, kWaitMs), 42);
    EXPECT_EQ(platform::sendMessage(handle, 0x4A, 0, 100, kWaitMs, bytes), 0);
    EXPECT_TRUE(platform::postMessage(handle, 0x400, 0, 103));
    EXPECT_EQ(platform::sendMessage(handle, 0x400, -5, -1, kWaitMs), -10);
    // Too much for one message: refused before anything is sent.
    EXPECT_EQ(platform::sendMessage(handle, 0x4A, 0, 100, kWaitMs, bytes + 'x'), std::nullopt);
    EXPECT_FALSE(platform::postMessage(handle, 0x4A, 0, 100, bytes + 'x'));

    // The first field tells a send (true) from a post (false). Posts interleaved with sends must
    // still arrive in the order they were made. The two refused calls add nothing, leaving six
    // entries.
    const QList<WindowMessage> expected = {
        {false, 0x111, 40045, 0, {}}, {false, 0x400, 'A', 103, {}}, {true, 0x400, 21, 104, {}},
        {true, 0x4A, 0, 100, bytes},  {false, 0x400, 0, 103, {}},   {true, 0x400, -5, -1, {}},
    };
    EXPECT_EQ(recorder.received(), expected);
}

TEST(WindowMessages, NoWindowNoAnswer)
{
    // Handle 0 and a handle that was never registered both give no answer.
    EXPECT_EQ(platform::sendMessage(0, 0x400, 0, 104, kWaitMs), std::nullopt);
    EXPECT_EQ(platform::sendMessage(platform::kFirstHandle + 12, 0x400, 0, 104, kWaitMs), std::nullopt);
    EXPECT_FALSE(platform::postMessage(0, 0x111, 40045, 0));
    EXPECT_FALSE(platform::setWindowPlacement(0, {}));
}

TEST(WindowMessages, ASendThatIsNotAnsweredInTimeGivesNothingAndItsLateAnswerIsSkipped)
{
    // Holds the second message's handler until the sender's 100 ms timeout has passed.
    QSemaphore senderGaveUp;
    const auto handler = [&senderGaveUp](const WindowMessage& message) -> std::optional<std::int32_t> {
        if (message.lParam == 1)
            return std::nullopt; // never answered
        if (message.lParam == 2)
            senderGaveUp.acquire(); // answered once the sender has given up, however busy the machine
        return message.lParam;
    };
    WindowThread window(u"Player"_s, u"T"_s, handler);
    ASSERT_TRUE(window.waitRegistered());
    // The handler gives no answer for `lParam` 1, so the send ends at its 100 ms timeout.
    EXPECT_EQ(platform::sendMessage(window.handle(), 0x400, 0, 1, 100), std::nullopt);
    EXPECT_EQ(platform::sendMessage(window.handle(), 0x400, 0, 2, 100), std::nullopt);
    senderGaveUp.release();
    // The late answer 2 from the previous send is still on its way; this send must get its own
    // answer 3.
    EXPECT_EQ(platform::sendMessage(window.handle(), 0x400, 0, 3, 5000), 3);

    // A window that nobody gave a handler takes its messages and answers none.
    WindowThread mute(u"Mute"_s, u"T"_s, {});
    ASSERT_TRUE(mute.waitRegistered());
    EXPECT_TRUE(platform::postMessage(mute.handle(), 0x400, 0, 1));
    // A window with no handler still takes the message, but the send times out.
    EXPECT_EQ(platform::sendMessage(mute.handle(), 0x400, 0, 1, 100), std::nullopt);
    EXPECT_EQ(platform::findWindow(u"Mute"_s, {}), mute.handle());
}

TEST(WindowMessages, AWindowThatGoesAwayDuringASendEndsTheWaitAtOnce)
{
    // The handler needs its own window, which exists only after construction. The pointer is set
    // before any message can be sent, since sends follow `waitRegistered`.
    WindowThread* closing = nullptr;
    WindowThread window(u"Player"_s, u"T"_s, [&closing](const WindowMessage&) -> std::optional<std::int32_t> {
        // Closes the window from inside its own handler and leaves the send unanswered.
        closing->close();
        return std::nullopt;
    });
    closing = &window;
    ASSERT_TRUE(window.waitRegistered());
    const std::int32_t handle = window.handle();
    QElapsedTimer elapsed;
    elapsed.start();
    // The timeout is 120 s. The test requires the send to end well under 60 s, so the sender must
    // notice the window going away instead of waiting out the timeout.
    EXPECT_EQ(platform::sendMessage(handle, 0x400, 0, 104, 120000), std::nullopt);
    EXPECT_LT(elapsed.elapsed(), 60000);
    // Once closed, the handle reaches nothing: later sends and posts fail.
    EXPECT_EQ(platform::sendMessage(handle, 0x400, 0, 104, kWaitMs), std::nullopt);
    EXPECT_FALSE(platform::postMessage(handle, 0x111, 40045, 0));
}

TEST(WindowMessages, ADescriptionWithoutAListenerOrBreakingItsFormIsNoWindow)
{
    WindowThread window(u"Player"_s, u"T"_s, {});
    ASSERT_TRUE(window.waitRegistered());
    // The window's real description serves as a template for the copies and damaged forms below.
    const QString description = descriptionPath(window.handle());
    QFile file(description);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    // A program that ended without taking its window away left its description behind.
    const std::int32_t ended = platform::kFirstHandle + 0x123;
    // A valid description whose socket has no listener does not add to the registered windows.
    ASSERT_TRUE(writeFile(descriptionPath(ended), good));
    EXPECT_EQ(platform::registeredWindows().size(), 1);
    QFile::remove(descriptionPath(ended));

    QByteArray oversized = good;
    // Larger than the good description by `kMaxDescriptionBytes`.
    oversized.append(QByteArray(platform::kMaxDescriptionBytes, 'x'));
    // The damaged forms are the leading tag alone, one byte short, one byte extra, a wrong tag, a
    // count far past the end, and oversized.
    const QByteArray broken[] = {
        QByteArray("JXW1"),
        good.left(good.size() - 1),
        QByteArray(good + 'x'),
        QByteArray("XXXX" + good.mid(4)),
        QByteArray("JXW1\xff\xff\xff\x7f", 8), // a count past the end
        oversized,
    };
    for (const QByteArray& bytes : broken) {
        ASSERT_TRUE(writeFile(description, bytes));
        // The first 16 bytes in hex identify the failing form.
        EXPECT_EQ(platform::findWindow(u"Player"_s, {}), 0) << bytes.left(16).toHex().constData();
    }
    // Writing the good form back makes the window found again, so the misses above came from the
    // damaged forms.
    ASSERT_TRUE(writeFile(description, good));
    EXPECT_EQ(platform::findWindow(u"Player"_s, {}), window.handle());
}

TEST(WindowMessages, AConnectionThatBreaksTheFrameRulesIsEndedAndOthersAreServed)
{
    Recorder recorder;
    WindowThread window(u"Player"_s, u"T"_s, recorder.handler());
    ASSERT_TRUE(window.waitRegistered());
    const QByteArray frames[] = {
        QByteArray("\xff\xff\xff\xff", 4),                                       // too long
        QByteArray("\x10\x00\x00\x00", 4) + QByteArray(16, '\0'),               // too short
        QByteArray("\x11\x00\x00\x00\x09", 5) + QByteArray(16, '\0'),           // no such kind
        QByteArray("\x11\x00\x00\x00\x03", 5) + QByteArray(16, '\0'),           // an answer
    };
    // Each bad frame is sent on a fresh connection, which the window must end.
    for (const QByteArray& frame : frames) {
        QLocalSocket peer;
        peer.connectToServer(socketPath(window.handle()));
        ASSERT_TRUE(peer.waitForConnected(kWaitMs));
        peer.write(frame);
        ASSERT_TRUE(peer.waitForBytesWritten(kWaitMs));
        // The connection is either already closed or must close within 10 s.
        EXPECT_TRUE(peer.state() == QLocalSocket::UnconnectedState || peer.waitForDisconnected(10000))
            << frame.toHex().constData();
    }
    // After four bad connections the window still answers, with 0 from the recorder's default
    // answer. Only this one message was handled: no bad frame reached the handler.
    EXPECT_EQ(platform::sendMessage(window.handle(), 0x400, 0, 104, kWaitMs), 0);
    EXPECT_EQ(recorder.received().size(), 1);
}

TEST(WindowMessages, PeerUserIsTheOneThatMadeTheConnection)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends of the pair were made by this process, so the peer is this user.
    EXPECT_TRUE(platform::peerIsThisUser(pair[0]));
    EXPECT_TRUE(platform::peerIsUser(pair[0], ::getuid()));
    EXPECT_FALSE(platform::peerIsUser(pair[0], ::getuid() + 1));
    // -1 is not a socket, so there is no peer to match.
    EXPECT_FALSE(platform::peerIsThisUser(-1));
    ::close(pair[0]);
    ::close(pair[1]);
}

// Runs the step in a child process as the user "nobody", the step's result its exit status.
// The step runs after fork: only calls that are safe there.
pid_t startAsNobody(const std::function<int()>& step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is set first, because after `setuid` drops root, `setgid` would fail. Exit
        // code 100 marks a failure to drop to nobody.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        ::_exit(step());
    }
    return child;
}

// -1 when the child did not end by itself in time.
int exitStatus(pid_t child)
{
    int status = 0;
    // Polls every 10 ms without blocking, and gives up after about 30 s.
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += 10) {
        if (waited > 30000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QThread::msleep(10);
    }
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

sockaddr_un addressOf(const QString& path)
{
    // Zero-filled, and the copy stops one byte short, so `sun_path` always ends in a zero byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), std::min<size_t>(bytes.size(), sizeof address.sun_path - 1));
    return address;
}

// A folder that another user may enter and write in.
class OpenFolder {
public:
    // `QTemporaryDir` makes its folder for its owner only; 0777 lets nobody enter it and connect
    // or bind there.
    OpenFolder() { ::chmod(QFile::encodeName(dir_.path()).constData(), 0777); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST(WindowMessages, AWindowHangsUpOnAnotherUserWithoutHandlingWhatItSent)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can run a peer as another user";
    Recorder recorder;
    WindowThread window(u"Player"_s, u"T"_s, recorder.handler());
    ASSERT_TRUE(window.waitRegistered());
    // The window folder keeps everybody else out; a way in is opened for this test alone, so
    // that what is left to refuse the stranger is the window itself.
    const OpenFolder open;
    const QString way = open.filePath(u"window"_s);
    // A hard link shares the socket's inode, so the `chmod` below opens the socket itself to
    // others; the window folder stays closed.
    ASSERT_EQ(::link(QFile::encodeName(socketPath(window.handle())), QFile::encodeName(way)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(way).constData(), 0777), 0);
    const sockaddr_un address = addressOf(way);
    // A well-formed send frame, so the sender's user is the only reason to refuse it.
    const QByteArray frame = platform::encodeFrame({platform::FrameKind::Send, 7, 0x400, 0, 104, {}});

    // The captures stay valid in the child, because `fork` gives it a copy of this process's
    // memory.
    const pid_t stranger = startAsNobody([&address, &frame] {
        const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Exit code 2: could not connect at all.
        if (::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 2;
        // The window may hang up before anything is sent.
        if (::send(peer, frame.constData(), frame.size(), MSG_NOSIGNAL) != frame.size())
            return 0;
        // Waits up to 10 s for the window either to hang up or to answer.
        pollfd wanted{peer, POLLIN, 0};
        if (::poll(&wanted, 1, 10000) <= 0)
            return 4; // neither hung up nor answered
        char answer[64];
        // Hung up: an end of file, or a reset for the bytes it never read.
        return ::recv(peer, answer, sizeof answer, 0) <= 0 ? 0 : 1;
    });
    // 0 means the window hung up; an empty recorder means the frame was never handled.
    EXPECT_EQ(exitStatus(stranger), 0);
    EXPECT_TRUE(recorder.received().isEmpty());
}

TEST(WindowMessages, AWindowOfAnotherUserIsNeitherFoundNorSentTo)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can run a peer as another user";
    const OpenFolder open;
    const QString listening = open.filePath(u"window"_s);
    const sockaddr_un address = addressOf(listening);
    // The child writes one byte once it listens, so the link below is made to a socket that
    // exists.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);

    // The stranger's window: it ends with 1 when anything reached it.
    const pid_t stranger = startAsNobody([&address, &ready] {
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Exit code 2: could not bind, listen or signal readiness.
        if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 8) != 0
            || ::write(ready[1], "r", 1) != 1)
            return 2;
        int received = 0;
        for (;;) {
            pollfd wanted{server, POLLIN, 0};
            // After 3 s with no new connection, exits with 1 if any connection delivered bytes,
            // else 0.
            if (::poll(&wanted, 1, 3000) <= 0)
                return received > 0 ? 1 : 0;
            const int connection = ::accept(server, nullptr, nullptr);
            char bytes[64];
            pollfd incoming{connection, POLLIN, 0};
            // Counts a connection only when it delivered bytes within 1 s.
            if (::poll(&incoming, 1, 1000) > 0 && ::recv(connection, bytes, sizeof bytes, 0) > 0)
                ++received;
            ::close(connection);
        }
    });
    char signal = 0;
    // Blocks until the stranger listens.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);

    // It appears in this user's window folder as a window would.
    const std::int32_t handle = platform::kFirstHandle + 0x5151;
    // The description is written by this user, and the socket is a hard link to the stranger's
    // socket. Only the listener's owner differs from a real window.
    ASSERT_TRUE(writeFile(descriptionPath(handle), platform::encodeDescription({u"Stranger"_s, u"T"_s})));
    ASSERT_EQ(::link(QFile::encodeName(listening).constData(), QFile::encodeName(socketPath(handle)).constData()), 0);

    // The stranger's window is neither found, nor sent to, nor posted to.
    EXPECT_EQ(platform::findWindow(u"Stranger"_s, {}), 0);
    EXPECT_EQ(platform::sendMessage(handle, 0x400, 0, 104, kWaitMs), std::nullopt);
    EXPECT_FALSE(platform::postMessage(handle, 0x111, 40045, 0));

    // 0 means the child bound its socket and no bytes reached it.
    EXPECT_EQ(exitStatus(stranger), 0);
    QFile::remove(descriptionPath(handle));
    QFile::remove(socketPath(handle));
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
