/*
 * A 4 MiB tmpfs mounted on a temporary folder, so that tests can fill a disk, free room on it
 * again, or make it read-only. When the folder or the mount fails, mounted_ stays false, and
 * makeReadOnly then returns false.
 */
#include "platform/testing/FullDisk.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::testing {

namespace {

const QString kFiller = u".filler"_s;

} // namespace

FullDisk::FullDisk()
{
    if (!mountPoint_.isValid())
        return;
    mounted_ = ::mount("tmpfs", QFile::encodeName(mountPoint_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       "size=4m,mode=0755")
               == 0;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH unmounts even when files on the disk are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
}

QString FullDisk::path(const QString& name) const
{
    return name.isEmpty() ? mountPoint_.path() : mountPoint_.path() + u'/' + name;
}

void FullDisk::fill(qint64 leaving) const
{
    const int fd = ::open(QFile::encodeName(path(kFiller)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    // Whole blocks first, then single bytes into whatever a block could not take.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), std::size_t(size)) == size) {
        }
    }
    // A tmpfs gives back the pages a file is cut by.
    struct stat filled {};
    // The filler is opened for appending, so a second fill adds to the first. Cutting by leaving,
    // but never below zero, frees that much room.
    if (leaving > 0
        && (::fstat(fd, &filled) != 0 || ::ftruncate(fd, std::max<off_t>(0, filled.st_size - leaving)) != 0))
        qWarning("the disk could not be left with room: %s", std::strerror(errno));
    ::close(fd);
}

void FullDisk::makeRoom() const { QFile::remove(path(kFiller)); }

bool FullDisk::makeReadOnly() const
{
    // A remount sets the flags anew, so nosuid and nodev are passed again.
    return mounted_
           && ::mount(nullptr, QFile::encodeName(mountPoint_.path()).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                  == 0;
}

} // namespace platform::testing
