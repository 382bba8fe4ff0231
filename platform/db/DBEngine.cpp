#include "platform/db/DBEngine.h"

#include "platform/db/DbCompactionMark.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbFileLock.h"
#include "platform/db/DbFileSwap.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"DBEngine"_s;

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
        syncDbPath(target, false);
    } catch (...) {
        connection->close();
        QFile::remove(target);
        throw;
    }
}

void DBEngine::CompactDatabaseInPlace(const QString& name) const
{
    requireExisting(name);
    DbFileSwap swap(name);
    const DbFileLock givenNameUsers = swap.lockGivenName();
    // The original is opened (rolling back or taking in what its journal holds) and kept to
    // this call alone until the copy has taken its place.
    const auto connection = DbConnection::open(swap.path(), true, false);
    DbCompactionMark::remove(swap.path());
    vacuumInto(*connection, swap.newFile());
    const DbFileLock lock = connection->closeKeepingLock();
    swap.putInPlace();
}

} // namespace platform
