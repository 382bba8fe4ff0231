#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/TableDefs.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class DbConnection;

// An open database (see DBEngine). Objects are references: copies are the same database and
// Close closes it for all of them. An empty reference is Nothing. Reading the Name of a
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

    explicit Database(std::shared_ptr<DbConnection> connection);
    const std::shared_ptr<DbConnection>& connection() const { return connection_; }

private:
    DbConnection& open() const;

    std::shared_ptr<DbConnection> connection_;
};

} // namespace platform
