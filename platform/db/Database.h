#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/TableDefs.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class DbConnection;

// An open database (see DBEngine). Objects are references: copies are the same database and
// Close closes it for all of them. A database is used on the thread that opened it, only. An empty reference is Nothing. Reading the Name of a
// closed database fails; so does every other member.
class Database {
public:
    Database() = default;
    bool isNothing() const { return connection_ == nullptr; }

    QString Name() const;
    platform::TableDefs TableDefs() const;
    // Runs one statement of the callers' SQL (see JetSqlTranslator.h) that changes data or
    // tables. A statement either does all it says or nothing, unless the options (DbExecute in
    // DbTypes.h) let an insert leave out the rows its table refuses. Rows that an insert
    // selects take the types of the fields they go into, as a record set would store them.
    void Execute(const QString& sql, std::int32_t options = 0);
    // The rows the last Execute changed.
    std::int64_t RecordsAffected() const;
    // A table name or a SELECT statement. The type defaults to a table-type set for a
    // table name and to a dynaset for a statement.
    Recordset OpenRecordset(const QString& source, std::int16_t type = 0, std::int32_t options = 0);
    void Close();

    // A number that stays the same while nothing changes the database's rows or tables, through
    // this database or any other connection to its file, and that no other content gets while
    // the program runs: work that depends on the content alone can tell that it has been done.
    // A change rolled back may still give a new number.
    std::uint64_t contentVersion() const;
    // For a database just opened on a file known to hold the content it held under `version`
    // (a compaction in place keeps every row): the content takes that version again. Does
    // nothing once the content has changed since the opening.
    void keepContentVersion(std::uint64_t version) const;
    // Whether the file is as a compaction in place (DBEngine) left it, nothing changed since,
    // in this run of the program or an earlier one: compacting it again would copy the same
    // pages in the same order.
    bool isAsCompacted() const;

    explicit Database(std::shared_ptr<DbConnection> connection);
    const std::shared_ptr<DbConnection>& connection() const { return connection_; }

private:
    DbConnection& open() const;

    std::shared_ptr<DbConnection> connection_;
};

} // namespace platform
