#include "platform/files/DiskIdentity.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
namespace DiskIdentity = platform::DiskIdentity;

namespace {

QByteArray deviceOf(const QByteArray& folder)
{
    struct stat info {};
    return ::stat(folder.constData(), &info) == 0 ? QByteArray::number(quint64(info.st_dev)) : QByteArray();
}

// A file system whose identity the system makes of its device number, as it does for FAT, exFAT
// and XFS (and for /proc, which stands for them here), has none that a remount keeps: it is
// noted by that number, as the version before noted every disk, and known by it only while it
// is the folder's. A note never takes such a number for a lasting identity, nor the reverse.
TEST(DiskIdentity, AFileSystemKnownByItsDeviceNumberAloneIsNotedAndKnownByIt)
{
    const QByteArray proc = "/proc";
    const QByteArray device = deviceOf(proc);
    if (device.isEmpty())
        GTEST_SKIP() << "needs /proc";
    EXPECT_EQ(DiskIdentity::of(proc), device);
    EXPECT_EQ(DiskIdentity::match(proc, device), DiskIdentity::Match::Same);
    EXPECT_EQ(DiskIdentity::match(proc, QByteArray::number(device.toULongLong() + 1)),
              DiskIdentity::Match::AnotherDevice);
    EXPECT_EQ(DiskIdentity::match(proc, "fsid:5eed5eed5eed5eed"), DiskIdentity::Match::Another);

    const QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    const QByteArray folder = QFile::encodeName(disk.path());
    EXPECT_EQ(DiskIdentity::match(folder, DiskIdentity::of(folder)), DiskIdentity::Match::Same);
    EXPECT_EQ(DiskIdentity::match(folder, deviceOf(folder)), DiskIdentity::Match::Same);
    EXPECT_NE(DiskIdentity::match(proc, DiskIdentity::of(folder)), DiskIdentity::Match::Same);
}

} // namespace
