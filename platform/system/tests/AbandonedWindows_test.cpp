#include "platform/system/AbandonedWindows.h"

#include "platform/system/MessageWindow.h"
#include "platform/system/WindowFolder.h"
#include "platform/system/WindowMessages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A socket file as a killed program leaves it: bound once, listened on by nobody now.
bool leaveDeadSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);
    return bound;
}

bool writeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("JXW1") == 4;
}

// A window of a program that was killed leaves its socket and its description; a start takes
// them away, with the new content of a description whose write was killed, and leaves every
// window whose program still listens, and a socket whose window may still be registering.
TEST(AbandonedWindows, OnlyTheFilesOfWindowsNobodyListensForAnyMoreGo)
{
    const QDir folder(platform::makeWindowFolder());
    ASSERT_FALSE(folder.path().isEmpty());
    const platform::MessageWindow live(u"Zephlo v1.x"_s, u"Zephlo"_s, {});
    ASSERT_NE(live.handle(), 0);
    constexpr std::int32_t kKilled = 0x41000001;
    constexpr std::int32_t kNoSocket = 0x41000002;
    constexpr std::int32_t kRegistering = 0x41000003;
    ASSERT_TRUE(leaveDeadSocket(folder.filePath(platform::windowSocketName(kKilled))));
    ASSERT_TRUE(writeFile(folder.filePath(platform::windowDescriptionName(kKilled))));
    ASSERT_TRUE(writeFile(folder.filePath(platform::windowDescriptionName(kNoSocket))));
    ASSERT_TRUE(leaveDeadSocket(folder.filePath(platform::windowSocketName(kRegistering))));
    const QString killedWrite = folder.filePath(u"."_s + platform::windowDescriptionName(kRegistering)
                                                + u".jubilox-save-Ab12Cd"_s);
    ASSERT_TRUE(writeFile(killedWrite));

    platform::removeAbandonedWindows();

    EXPECT_FALSE(QFile::exists(killedWrite));

    const QStringList left = folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList expected = {platform::windowSocketName(kRegistering), platform::windowDescriptionName(live.handle()),
                            platform::windowSocketName(live.handle())};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(platform::findWindow(u"Zephlo v1.x"_s, {}), live.handle());
    QFile::remove(folder.filePath(platform::windowSocketName(kRegistering)));
}

} // namespace
