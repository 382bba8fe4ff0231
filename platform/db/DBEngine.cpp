#include "platform/db/DBEngine.h"

#include "platform/db/DbCompactionMark.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbFileLock.h"
#include "platform/files/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"DBEngine"_s;

void syncPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot open "_s + path + u")."_s, kSource);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot write "_s + path + u")."_s, kSource);
}

void requireExisting(const QString& name)
{
    const QFileInfo info(name);
    if (name.isEmpty() || !info.exists() || info.isDir())
        raiseDbError(DbError::kFileNotFound, u"Could not find file '"_s + name + u"'."_s, kSource);
}

// Copies the database into a file that is new or empty: only rows and schema, packed.
void vacuumInto(DbConnection& connection, const QString& target)
{
    DbStatement vacuum = connection.prepare(u"VACUUM INTO ?1"_s, kSource, false);
    vacuum.bind(1, QFileInfo(target).absoluteFilePath());
    vacuum.run();
}

// The lock file that guards a database under one of its names, its folder resolved: names
// that differ only by links in the folder path share one lock file.
QString resolvedLockFile(const QString& databaseFile)
{
    const QFileInfo lock(DbFileLock::lockFileName(databaseFile));
    return lock.dir().canonicalPath() + u'/' + lock.fileName();
}

} // namespace

Database DBEngine::OpenDatabase(const QString& name, bool exclusive, bool readOnly, const QString&) const
{
    return Database(DbConnection::open(name, exclusive, readOnly));
}

Database DBEngine::CreateDatabase(const QString& name, const QString&, std::int32_t) const
{
    return Database(DbConnection::create(name));
}

void DBEngine::CompactDatabase(const QString& source, const QString& target) const
{
    requireExisting(source);
    if (QFileInfo::exists(target))
        raiseDbError(DbError::kDatabaseExists, u"Database '"_s + target + u"' already exists."_s, kSource);
    const auto connection = DbConnection::open(source, true, false);
    try {
        vacuumInto(*connection, target);
        connection->close();
        syncPath(target, false);
    } catch (...) {
        connection->close();
        QFile::remove(target);
        throw;
    }
}

void DBEngine::CompactDatabaseInPlace(const QString& name) const
{
    requireExisting(name);
    // Through a link the file it names is compacted, so the link stays a link and its file
    // does not go stale. Users who opened the file by the link's name hold the link's lock
    // file, so that one is held too while the file is replaced.
    const QString given = QFileInfo(name).absoluteFilePath();
    const QFileInfo info(QFileInfo(name).canonicalFilePath());
    const QString path = info.absoluteFilePath();
    DbFileLock givenNameUsers;
    if (resolvedLockFile(given) != resolvedLockFile(path))
        givenNameUsers = DbFileLock::acquire(given, true);
    QByteArray pattern = ScratchFiles::catalogueTemplate(path);
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (no room for a copy beside "_s + name + u")."_s,
                     kSource);
    ::close(fd);
    const QString copy = QFile::decodeName(pattern);
    try {
        // The original is opened (rolling back or taking in what its journal holds) and kept
        // to this call alone until the copy has taken its place.
        const auto connection = DbConnection::open(path, true, false);
        DbCompactionMark::remove(path);
        vacuumInto(*connection, copy);
        const DbFileLock lock = connection->closeKeepingLock();
        DbConnection::checkFile(copy);
        // In the journal mode its users open it in, so that the first of them leaves the file
        // as it is: the file the mark below names.
        DbConnection::useWriteAheadLog(copy);
        syncPath(copy, false);
        struct stat original {};
        if (::stat(QFile::encodeName(path).constData(), &original) == 0)
            ::chmod(pattern.constData(), original.st_mode & 07777);
        // With the original closed its journal files hold nothing it needs; beside the copy
        // they would be taken for the copy's own.
        for (const QString& suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s}) {
            const QByteArray journal = QFile::encodeName(path + suffix);
            if (::unlink(journal.constData()) != 0 && errno != ENOENT)
                raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot remove "_s + path + suffix
                                                          + u")."_s,
                             kSource);
        }
        if (::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0)
            raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error (cannot replace "_s + name + u")."_s,
                         kSource);
        syncPath(info.absolutePath(), true);
        DbCompactionMark::write(path);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
}

} // namespace platform
