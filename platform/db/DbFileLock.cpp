#include "platform/db/DbFileLock.h"

#include "platform/db/DbError.h"
#include "platform/files/ScratchFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"DBEngine"_s;

bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

// A lock file that cannot be used, named with what is wrong with it: the folder is seldom to
// blame (something else at its name, another user's file, a folder that is not there).
[[noreturn]] void raiseUnusable(const QString& databaseFile, const QString& lockFile, const QString& why)
{
    raiseDbError(DbError::kDiskOrNetwork, u"Could not use '"_s + databaseFile + u"': its lock file '"_s + lockFile
                                              + u"' "_s + why + u'.',
                 kSource);
}

QString systemWords(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

} // namespace

DbFileLock::DbFileLock(DbFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_))
{
}

DbFileLock& DbFileLock::operator=(DbFileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

DbFileLock::~DbFileLock() { release(); }

QString DbFileLock::lockFileName(const QString& databaseFile)
{
    const QFileInfo info(databaseFile);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? databaseFile : databaseFile.left(databaseFile.size() - suffix.size() - 1);
    return base + u".ldb"_s;
}

DbFileLock DbFileLock::acquire(const QString& databaseFile, bool exclusive)
{
    return take(lockFileName(databaseFile), databaseFile, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB, 0);
}

DbFileLock DbFileLock::waitForWork(const QString& databaseFile, const char* work)
{
    // A link planted at the note's name would have the work make a file where it leads, or
    // lock the very file the work makes: the work takes no turn through one.
    return take(ScratchFiles::noteFile(databaseFile, work), databaseFile, LOCK_EX, O_NOFOLLOW);
}

DbFileLock DbFileLock::take(const QString& lockFile, const QString& databaseFile, int operation, int openFlags)
{
    DbFileLock lock;
    lock.path_ = lockFile;
    const QByteArray path = QFile::encodeName(lock.path_);
    // The last user removes the file; a lock taken on a file that is already gone from its
    // name would guard nothing, so such a lock is given up and taken again.
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | openFlags, 0666);
        if (fd < 0) {
            const int error = errno;
            if (const QFileInfo there(lockFile); error == ELOOP && (openFlags & O_NOFOLLOW) != 0 && there.isSymLink())
                raiseUnusable(databaseFile, lockFile,
                              u"is a link to '"_s + there.symLinkTarget()
                                  + u"', which is never followed: the link is left as it is"_s);
            raiseUnusable(databaseFile, lockFile, u"cannot be opened: "_s + systemWords(error));
        }
        int locked = 0;
        do
            locked = ::flock(fd, operation);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                raiseDbError(DbError::kFileInUse, u"Could not use '"_s + databaseFile + u"'; file already in use."_s,
                             kSource);
            raiseUnusable(databaseFile, lockFile, u"cannot be locked: "_s + systemWords(error));
        }
        if (sameFile(fd, path)) {
            lock.fd_ = fd;
            return lock;
        }
        ::close(fd);
    }
}

void DbFileLock::release()
{
    if (fd_ < 0)
        return;
    // Only a user that can have the file to itself may remove it.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        const QByteArray path = QFile::encodeName(path_);
        if (sameFile(fd_, path))
            ::unlink(path.constData());
    }
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
