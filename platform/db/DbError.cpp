/*
 * Turns database failures into thrown RuntimeErrors carrying a DbError number, a readable
 * description and a source. raiseSqliteError maps an SQLite result code and the connection's
 * message onto those numbers. It tests lock conflicts first, then the primary result code, then
 * the message's wording. Each raise function throws, so the first test that matches decides the
 * error.
 */
#include "platform/db/DbError.h"

#include "platform/core/RuntimeError.h"

#include <sqlite3.h>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// The name SQLite puts after a prefix of its message ("no such table: x").
QString nameAfter(const QString& message, const QString& prefix)
{
    // For example, the message "no such table: Orders" with the prefix "no such table:" gives
    // "Orders".
    return message.mid(prefix.size()).trimmed();
}

// Whether an SQLite result code is a lock conflict with another connection.
bool isSqliteLockCode(int resultCode)
{
    // Extended codes keep the primary code in the low byte, so SQLITE_BUSY_SNAPSHOT or
    // SQLITE_LOCKED_SHAREDCACHE still counts as a lock conflict.
    const int primary = resultCode & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isNoRoom(int systemError) { return systemError == ENOSPC || systemError == EDQUOT; }

} // namespace

void raiseDbError(std::int32_t number, const QString& description, const QString& source)
{
    throw RuntimeError(number, description, source);
}

void raiseLostChanges(const QString& reason, const QString& source)
{
    raiseDbError(DbError::kEngine, u"The last changes of a record set could not be saved ("_s + reason + u")."_s,
                 source);
}

void raiseSqliteError(sqlite3* db, int resultCode, const QString& source)
{
    // With no connection, only the generic text for the code is available; a connection's last
    // message can name the table or column involved.
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    // This is checked before the switch, so every busy or locked variant ends as kLocked.
    if (isSqliteLockCode(resultCode))
        raiseDbError(DbError::kLocked, u"Could not update; currently locked by another user ("_s + message + u")."_s,
                     source);
    switch (resultCode & 0xFF) {
    case SQLITE_CONSTRAINT:
        if (resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY)
            raiseDbError(DbError::kDuplicateValue,
                         u"The changes were not successful because they would create duplicate values in the "
                         "index or primary key."_s,
                         source);
        // A CHECK failure counts as a size overflow only when its message mentions "size:"; any
        // other check falls to the general rule error.
        if (resultCode == SQLITE_CONSTRAINT_CHECK && message.contains(u"size:"_s))
            raiseDbError(DbError::kFieldTooSmall,
                         u"The field is too small to accept the amount of data you attempted to add."_s, source);
        raiseDbError(DbError::kEngine, u"The changes break a rule of the table ("_s + message + u")."_s, source);
    case SQLITE_MISMATCH:
        raiseDbError(DbError::kConversion, u"Data type conversion error ("_s + message + u")."_s, source);
    case SQLITE_READONLY:
        raiseDbError(DbError::kReadOnly, u"Cannot update. Database or object is read-only."_s, source);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        raiseDbError(DbError::kBadFormat, u"Unrecognized database format."_s, source);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        // No room for a page, a log or its index: the disk is full, as the file layer says.
        if ((resultCode & 0xFF) == SQLITE_FULL || isNoRoom(db ? sqlite3_system_errno(db) : 0))
            raiseError(kErrDiskFull, source);
        raiseDbError(DbError::kDiskOrNetwork, u"Disk or network error ("_s + message + u")."_s, source);
    default: break;
    }
    // Codes the switch passes over, such as the generic SQLITE_ERROR, are told apart only by their
    // message text.
    if (message.startsWith(u"no such table:"_s))
        raiseDbError(DbError::kNoSuchTable,
                     u"Cannot find the input table or query '"_s + nameAfter(message, u"no such table:"_s) + u"'."_s,
                     source);
    if (message.startsWith(u"no such column:"_s))
        raiseDbError(DbError::kUnknownName,
                     u"Unknown field name '"_s + nameAfter(message, u"no such column:"_s) + u"'."_s, source);
    if (message.contains(u"syntax error"_s) || message.startsWith(u"unrecognized token"_s))
        raiseDbError(DbError::kSyntax, u"Syntax error in SQL statement ("_s + message + u")."_s, source);
    if (message.contains(u"already exists"_s))
        raiseDbError(DbError::kTableExists, message.left(1).toUpper() + message.mid(1) + u'.', source);
    raiseDbError(DbError::kEngine, message.left(1).toUpper() + message.mid(1) + u'.', source);
}

} // namespace platform
