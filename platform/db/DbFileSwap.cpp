#include "platform/db/DbFileSwap.h"

#include "platform/db/DbCompactionMark.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/files/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"DBEngine"_s;

} // namespace

void syncDbPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot open "_s + path + u")."_s, kSource);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot write "_s + path + u")."_s, kSource);
}

namespace {

// The lock file that guards a database under one of its names, its folder resolved: names
// that differ only by links in the folder path share one lock file.
QString resolvedLockFile(const QString& databaseFile)
{
    const QFileInfo lock(DbFileLock::lockFileName(databaseFile));
    return lock.dir().canonicalPath() + u'/' + lock.fileName();
}

} // namespace

DbFileSwap::DbFileSwap(const QString& databaseName)
    : given_(QFileInfo(databaseName).absoluteFilePath())
{
    const QFileInfo info(QFileInfo(databaseName).canonicalFilePath());
    path_ = info.absoluteFilePath();
    folder_ = info.absolutePath();
    native_ = ScratchFiles::nameTemplate(path_, ScratchFiles::kCompact);
    const int fd = ::mkstemp(native_.data());
    if (fd < 0)
        raiseDbError(DbError::kDiskOrNetwork,
                     u"Disk or network error (no room for a copy beside "_s + databaseName + u")."_s, kSource);
    ::close(fd);
    newFile_ = QFile::decodeName(native_);
}

DbFileSwap::~DbFileSwap()
{
    if (!placed_)
        QFile::remove(newFile_);
}

DbFileLock DbFileSwap::lockGivenName() const
{
    if (resolvedLockFile(given_) == resolvedLockFile(path_))
        return {};
    return DbFileLock::acquire(given_, true);
}

void DbFileSwap::putInPlace()
{
    DbConnection::checkFile(newFile_);
    // In the journal mode its users open it in, so that the first of them leaves the file as
    // it is: the file the mark below names.
    DbConnection::useWriteAheadLog(newFile_);
    syncDbPath(newFile_, false);
    struct stat original {};
    if (::stat(QFile::encodeName(path_).constData(), &original) == 0) {
        ::chmod(native_.constData(), original.st_mode & 07777);
        // Only a user allowed to give files away can keep another owner; for the rest the
        // file is theirs already.
        struct stat made {};
        if (::stat(native_.constData(), &made) == 0
            && (made.st_uid != original.st_uid || made.st_gid != original.st_gid)
            && ::chown(native_.constData(), original.st_uid, original.st_gid) == 0)
            ::chmod(native_.constData(), original.st_mode & 07777);
    }
    // With the database closed its journal files hold nothing it needs; beside the new file
    // they would be taken for its own.
    for (const QString& suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s}) {
        const QByteArray journal = QFile::encodeName(path_ + suffix);
        if (::unlink(journal.constData()) != 0 && errno != ENOENT)
            raiseDbError(DbError::kDiskOrNetwork,
                         u"Disk or network error (cannot remove "_s + path_ + suffix + u")."_s, kSource);
    }
    if (::rename(native_.constData(), QFile::encodeName(path_).constData()) != 0)
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot replace "_s + given_ + u")."_s, kSource);
    placed_ = true;
    syncDbPath(folder_, true);
    DbCompactionMark::write(path_);
}

} // namespace platform
