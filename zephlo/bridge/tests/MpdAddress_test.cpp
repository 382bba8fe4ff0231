/*
 * Checks how bridge::mpdAddress turns a host string, a port string and a run-time folder into an
 * MpdAddress: a kind, a name, a port and a password. The host's text before an "@" is the
 * password. Each test compares the whole result with what is expected. The folder decides whether
 * the user's own socket under it wins over the port on this machine.
 */
#include "zephlo/bridge/MpdAddress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bridge::MpdAddress;
using Kind = bridge::MpdAddress::Kind;

namespace {

struct AddressCase {
    const char* name;
    QString host;
    QString port;
    MpdAddress expected;
};

TEST(MpdAddress, ReadsHostPortPasswordAndSocketsAsMpdClientsDo)
{
    // "70000" is above the largest TCP port, so the expected port falls back to 6600, as with no
    // port at all. In "pw@@mpd" the first "@" ends the password and the second marks the abstract
    // socket, whose name drops it.
    const AddressCase cases[] = {
        {"a host name", u"music.local"_s, {}, {Kind::Host, u"music.local"_s, 6600, {}}},
        {"a host with its port", u"music.local"_s, u"6601"_s, {Kind::Host, u"music.local"_s, 6601, {}}},
        {"a port that is no port", u"music.local"_s, u"70000"_s, {Kind::Host, u"music.local"_s, 6600, {}}},
        {"a socket path", u"/run/mpd/socket"_s, {}, {Kind::Socket, u"/run/mpd/socket"_s, 6600, {}}},
        {"an abstract socket", u"@mpd"_s, {}, {Kind::AbstractSocket, u"mpd"_s, 6600, {}}},
        {"a password for a host", u"secret@music.local"_s, {}, {Kind::Host, u"music.local"_s, 6600, u"secret"_s}},
        {"a password for a socket", u"secret@/tmp/mpd"_s, {}, {Kind::Socket, u"/tmp/mpd"_s, 6600, u"secret"_s}},
        {"a password for an abstract socket", u"pw@@mpd"_s, {}, {Kind::AbstractSocket, u"mpd"_s, 6600, u"pw"_s}},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(bridge::mpdAddress(c.host, c.port, {}), c.expected) << c.name;
}

TEST(MpdAddress, WithoutAHostTakesTheUsersOwnSocketWhenThereIsOne)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Wherever the system's MPD may listen on this machine, the user's own comes first.
    ASSERT_TRUE(QDir(runtime.path()).mkdir(u"mpd"_s));
    QFile socket(QDir(runtime.path()).filePath(u"mpd/socket"_s));
    // An empty file is enough: only its place at mpd/socket under the folder is expected to count.
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    EXPECT_EQ(bridge::mpdAddress({}, {}, runtime.path()), (MpdAddress{Kind::Socket, socket.fileName(), 6600, {}}));
    // A password with no host after it still goes with the socket that was found.
    EXPECT_EQ(bridge::mpdAddress(u"secret@"_s, {}, runtime.path()),
              (MpdAddress{Kind::Socket, socket.fileName(), 6600, u"secret"_s}));
}

TEST(MpdAddress, WithoutAHostOrASocketTakesThePortOnThisMachine)
{
    // With the system's socket present, the expected fallback to localhost would not hold.
    if (QFile::exists(u"/run/mpd/socket"_s))
        GTEST_SKIP() << "the system's MPD listens on its socket here";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    EXPECT_EQ(bridge::mpdAddress({}, u"6602"_s, runtime.path()), (MpdAddress{Kind::Host, u"localhost"_s, 6602, {}}));
    // A run-time folder that is no full path names no socket.
    EXPECT_EQ(bridge::mpdAddress({}, {}, u"relative"_s), (MpdAddress{Kind::Host, u"localhost"_s, 6600, {}}));
}

} // namespace
