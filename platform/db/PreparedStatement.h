#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbStatement.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace platform {

class DbConnection;

// One statement of the callers' SQL (JetSqlTranslator.h), a SELECT, UPDATE or DELETE, whose
// "?" marks are parameters: prepared once and run as often as needed with new values, for
// work that runs the same statement for many rows, where preparing it each time would cost
// more than running it. Values are bound and read in their stored form (DbValue.h).
class PreparedStatement {
public:
    // Raises the database error of a statement that cannot be prepared, "invalid operation"
    // for a statement of another kind.
    PreparedStatement(const Database& db, const QString& sql);

    // Binds a value to a parameter, counting from 1; it stays bound until bound again. A
    // SELECT under way starts again from its first row at the next call of next.
    void bind(int index, const QVariant& value);
    // A SELECT: moves to its first row, then to the next; false after the last. A SELECT is
    // read to its end, or bound again, before the database writes.
    bool next();
    // A column of the current row, counting from 0, in its stored form.
    QVariant stored(int column) const;
    // A column of the current row as text, straight from SQLite's, without a QVariant: for
    // scans that read the texts of many rows. A Null reads as a null string, an empty text as
    // an empty one that is not null, a number as SQLite writes it.
    QString text(int column) const;
    // The same, but same itself, shared and not decoded again, when the column reads as it:
    // for scans whose rows mostly repeat the texts of the row before.
    QString text(int column, const QString& same) const;
    // An UPDATE or DELETE: runs it and returns the rows it changed.
    std::int64_t execute();

private:
    std::shared_ptr<DbConnection> connection_;
    DbStatement statement_;
    bool select_ = false;
    bool running_ = false;
};

} // namespace platform
