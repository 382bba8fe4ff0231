#include "platform/files/FolderLock.h"

#include <QDir>
#include <QFile>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

FolderLock::FolderLock(const QString& folder)
{
    QDir().mkpath(folder);
    // Not a link: whoever could put one there could point the lock at a file of theirs.
    const int fd = ::open(QFile::encodeName(lockFile(folder)).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

QString FolderLock::lockFile(const QString& folder) { return folder + u"/.jubilox.lock"_s; }

} // namespace platform
