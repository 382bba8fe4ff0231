/*
 * Tests AppInstance through its local socket. A copy that holds the data folder receives a front
 * request from a later copy, and a raw client that sends bytes without a line end is disconnected
 * with nothing reported. A copy that only asks leaves the socket file of a busy listener in place.
 * Each test builds a fresh key from a UUID so that no two runs share a socket.
 */
#include "platform/system/AppInstance.h"
#include "platform/testing/Eventually.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::AppInstance;

namespace {

using platform::testing::eventually;

class AppInstanceTest : public ::testing::Test {
protected:
    AppInstanceTest()
    {
        // Every frontRequested title is collected so that the tests can compare what arrived.
        QObject::connect(&first, &AppInstance::frontRequested,
                         [this](const QString& title) { requests.append(title); });
    }

    const QString key = u"Jubilox test "_s + QUuid::createUuid().toString();
    AppInstance first{key, AppInstance::Role::kHoldsDataFolder};
    QStringList requests;
};

TEST_F(AppInstanceTest, TheRequestedTitleArrivesAsSent)
{
    ASSERT_FALSE(first.PrevInstance());
    // With no earlier copy there is nobody to ask, so the request fails.
    EXPECT_FALSE(first.requestFront(u"nobody earlier"_s));

    const QString title = u"  Jubilox – Katalog \u00e9 "_s;
    AppInstance second(key, AppInstance::Role::kAsksOnly);
    ASSERT_TRUE(second.PrevInstance());
    EXPECT_TRUE(second.requestFront(title));
    // The request arrives through the event loop, so the test waits for it instead of checking at
    // once.
    EXPECT_TRUE(eventually([this] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests, QStringList{title});
    // One request per copy: the connection is closed after it.
    EXPECT_FALSE(second.requestFront(title));
}

TEST_F(AppInstanceTest, ARequestWithoutItsLineEndIsCutOffAtTheLimit)
{
    QLocalSocket peer;
    peer.connectToServer(AppInstance::socketPath(key));
    ASSERT_TRUE(peer.waitForConnected());
    // 5000 bytes with no line end; the first copy is expected to drop the connection and report
    // nothing.
    peer.write(QByteArray(5000, 'x'));
    peer.flush();
    EXPECT_TRUE(eventually([&peer] { return peer.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(requests.isEmpty());
}

// A running copy too busy to take connections, its socket's queue full: a later copy that does
// not hold the data folder finds nobody, and leaves the socket to its copy, which answers the
// next one once it takes its connections again.
TEST(AppInstance, ACopyThatAsksOnlyNeverTakesTheSocketOfABusyCopy)
{
    const QString key = u"Jubilox test "_s + QUuid::createUuid().toString();
    const QByteArray path = QFile::encodeName(AppInstance::socketPath(key));
    ASSERT_FALSE(path.isEmpty());
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    const int busy = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::bind(busy, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A backlog of 0 lets the queue fill after very few connections, and this listener never
    // accepts.
    ASSERT_EQ(::listen(busy, 0), 0);
    std::vector<int> waiting;
    for (int i = 0; i < 64; ++i) {
        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(peer, 0);
        waiting.push_back(peer);
        // Non-blocking connects go on until the full queue gives EAGAIN; the 64 tries bound the
        // loop.
        if (::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ASSERT_EQ(errno, EAGAIN);
            break;
        }
    }
    struct stat before {};
    ASSERT_EQ(::lstat(path.constData(), &before), 0);

    {
        const AppInstance later(key, AppInstance::Role::kAsksOnly);
        EXPECT_FALSE(later.PrevInstance());
    }
    struct stat after {};
    ASSERT_EQ(::lstat(path.constData(), &after), 0) << "the running copy's socket is gone";
    EXPECT_TRUE(S_ISSOCK(after.st_mode));
    // The same inode means the later copy neither removed the socket file nor bound a new one.
    EXPECT_EQ(after.st_ino, before.st_ino);

    for (const int peer : waiting)
        ::close(peer);
    // Non-blocking, so that accept4 fails once the queue is drained instead of waiting.
    ASSERT_EQ(::fcntl(busy, F_SETFL, O_NONBLOCK), 0);
    while (true) {
        const int taken = ::accept4(busy, nullptr, nullptr, SOCK_NONBLOCK);
        if (taken < 0)
            break;
        ::close(taken);
    }
    // With room in the queue again, a later copy finds the busy one.
    EXPECT_TRUE(AppInstance(key, AppInstance::Role::kAsksOnly).PrevInstance());
    ::close(busy);
    ::unlink(path.constData());
}

} // namespace
