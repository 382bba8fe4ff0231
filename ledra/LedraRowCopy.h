#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>
#include <optional>

// The rows of one table added to another table, of the same database or of another one, by
// one statement that the engine runs. Into a table that exists go the fields that both tables
// have (names compare as the engine compares them, letter case ignored); a new table gets
// every field. The target database is named by its exact path.
struct LedraRowCopy {
    // A line for each source field that the target lacks: the source database's name,
    // " Field: ", table "." field, " does not exist in target " and the target database's
    // name; then, when the target refused rows, the source's name, " Table: ", the table,
    // " rows refused by target ", the target's name, ": " and their number. Lines end in CR LF.
    QString report;
    // The source's rows, and those added to the target; nothing is copied when no field is.
    std::int32_t sourceRows = 0;
    std::int64_t copiedRows = 0;
    bool anyField = false;

    std::int64_t refusedRows() const { return anyField ? sourceRows - copiedRows : 0; }
};

// A row that the target cannot hold (a text longer than its field, a value that does not
// convert to its field's type, a value repeated in a unique index) is left out and counted.
// Any error is reported with the system error message under "CopyTableData" and gives nothing.
std::optional<LedraRowCopy> copyTableRows(platform::Database& dbSource, platform::Database& dbTarget,
                                          const QString& cSourceTable, const QString& cTargetTable, bool createTable);
