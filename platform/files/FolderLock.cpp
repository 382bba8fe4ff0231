#include "platform/files/FolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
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
    const QByteArray file = QFile::encodeName(lockFile(folder));
    // Not a link: whoever could put one there could point the lock at a file of theirs.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        refuse(errno, file);
        return;
    }
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL; // told as what stands there
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    } else {
        error = errno;
    }
    ::close(fd);
    if (error == EWOULDBLOCK)
        failure_ = Failure::kHeldElsewhere;
    else
        refuse(error, file);
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , failure_(other.failure_)
    , reason_(std::move(other.reason_))
    , found_(other.found_)
{
}

QString FolderLock::lockFile(const QString& folder) { return folder + u"/.jubilox.lock"_s; }

// What stands in the lock file's place is told rather than what the system makes of it: a
// link is refused by its open as "too many levels of symbolic links".
void FolderLock::refuse(int error, const QByteArray& file)
{
    failure_ = Failure::kUnusable;
    struct stat there {};
    const bool found = ::lstat(file.constData(), &there) == 0;
    const bool regular = found && S_ISREG(there.st_mode);
    reason_ = found && !regular ? u"it is not a regular file"_s : QString::fromLocal8Bit(std::strerror(error));
    if (!found)
        found_ = Found::kNothing;
    else if (!regular)
        found_ = Found::kNotAFile;
    else
        found_ = there.st_uid == ::getuid() ? Found::kOwnFile : Found::kAnotherUsers;
}

} // namespace platform
