/*
 * Reads a SELECT's rows lazily as its statement steps, keeping the caller's position apart from
 * the row the statement stands on. The row count is known only once a step has run past the end;
 * until then, eof cannot be true and recordCount gives the rows reached so far. Reading a row
 * other than the statement's re-runs the statement from the start up to that row, unless park has
 * kept a copy of the current row. The constructor describes the columns, steps once to learn the
 * computed columns' types, then registers the cursor with its connection.
 */
#include "platform/db/DbQueryCursor.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/db/DbTypes.h"
#include "platform/db/DbValue.h"

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Recordset"_s;

// Both NULL and TEXT storage fall to the default case, so a computed column whose first value is
// Null is typed as Text.
std::int16_t typeOfStored(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return DbType::kLong;
    case SQLITE_FLOAT: return DbType::kDouble;
    case SQLITE_BLOB: return DbType::kLongBinary;
    default: return DbType::kText;
    }
}

} // namespace

DbQueryCursor::DbQueryCursor(std::shared_ptr<DbConnection> connection, DbStatement statement, std::int16_t type)
    : connection_(std::move(connection)), statement_(std::move(statement)), type_(type)
{
    describeColumns();
    const bool hasRow = stepOnce();
    connection_->addCursor(this);
    // A computed column takes the type of what its first row holds.
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].type != 0)
            continue;
        // With no rows there is nothing to inspect, so a computed column becomes Text of size 255.
        columns_[i].type = hasRow ? typeOfStored(sqlite3_column_type(statement_.handle(), i)) : DbType::kText;
        columns_[i].size = columns_[i].type == DbType::kText ? 255 : fixedFieldSize(columns_[i].type);
        columns_[i].attributes = defaultFieldAttributes(columns_[i].type);
    }
}

DbQueryCursor::~DbQueryCursor() { close(); }

void DbQueryCursor::describeColumns()
{
    sqlite3_stmt* handle = statement_.handle();
    for (int i = 0; i < statement_.columnCount(); ++i) {
        DbFieldDef column{statement_.columnName(i), 0, 0, 0};
        const char* origin = sqlite3_column_origin_name(handle, i);
        const char* table = sqlite3_column_table_name(handle, i);
        const char* database = sqlite3_column_database_name(handle, i);
        // Only a column taken straight from a table of the main schema gets that table's field
        // definition, renamed to the statement's column name; expressions and columns of attached
        // schemas keep type 0.
        if (origin && table && database && qstrcmp(database, "main") == 0) {
            const DbTableSchema& schema = connection_->schema().table(QString::fromUtf8(table));
            const int position = schema.fieldPosition(QString::fromUtf8(origin));
            if (position >= 0) {
                column = schema.fields[position];
                column.name = statement_.columnName(i);
            }
        }
        // Appended before the constructor assigns types, so a computed column's read type stays 0
        // and its values are converted by what is stored.
        readTypes_.append(column.type);
        columns_.append(column);
    }
}

void DbQueryCursor::close()
{
    if (isClosed())
        return;
    connection_->removeCursor(this);
    releaseStatement();
}

void DbQueryCursor::releaseStatement()
{
    statement_ = DbStatement();
    parkedValues_.clear();
    parkedRow_ = -1;
    statementRow_ = -1;
}

void DbQueryCursor::park()
{
    if (statementRow_ < 0)
        return;
    // A copy is kept only when the statement stands on the current row; otherwise, the next read
    // re-runs the statement anyway.
    if (statementRow_ == position_) {
        parkedValues_.clear();
        for (int i = 0; i < columns_.size(); ++i)
            parkedValues_.append(statement_.stored(i));
        parkedRow_ = position_;
    }
    statement_.reset();
    statementRow_ = -1;
}

bool DbQueryCursor::stepOnce()
{
    connection_->settleRows();
    if (statement_.step()) {
        ++statementRow_;
        // reached_ counts rows seen at least once: standing on row 4 makes it 5, and a later
        // re-run from the start never lowers it.
        reached_ = std::max(reached_, statementRow_ + 1);
        return true;
    }
    // After a failed step, statementRow_ is the last row's index, so three rows give 2 + 1 = 3 and
    // an empty set gives -1 + 1 = 0.
    total_ = statementRow_ + 1;
    statement_.reset();
    statementRow_ = -1;
    return false;
}

bool DbQueryCursor::standOn(std::int64_t row)
{
    if (statementRow_ == row)
        return true;
    if (total_ >= 0 && row >= total_)
        return false;
    // A statement only steps forward, so reaching an earlier row means resetting it and stepping
    // again from the first row.
    if (statementRow_ > row) {
        statement_.reset();
        statementRow_ = -1;
    }
    while (statementRow_ < row) {
        if (!stepOnce())
            return false;
    }
    return true;
}

bool DbQueryCursor::bof() const
{
    requireOpen();
    // Before the first row, or on a set known to be empty.
    return position_ < 0 || total_ == 0;
}

bool DbQueryCursor::eof() const
{
    requireOpen();
    // False until the end has been seen, since total_ stays -1 until then.
    return total_ >= 0 && position_ >= total_;
}

std::int64_t DbQueryCursor::recordCount()
{
    requireOpen();
    return total_ >= 0 ? total_ : reached_;
}

void DbQueryCursor::moveTo(std::int64_t position)
{
    position_ = position;
    // A copy of a row is only good while the set stands on that row.
    if (parkedRow_ != position_)
        parkedRow_ = -1;
}

void DbQueryCursor::moveFirst()
{
    requireOpen();
    if (total_ == 0)
        raiseNoCurrentRecord();
    moveTo(0);
}

void DbQueryCursor::moveLast()
{
    requireOpen();
    // Stepping to the end fixes total_; a count already known skips the walk.
    if (total_ < 0) {
        while (stepOnce()) {
        }
    }
    if (total_ == 0)
        raiseNoCurrentRecord();
    moveTo(total_ - 1);
}

void DbQueryCursor::moveNext()
{
    if (eof())
        raiseNoCurrentRecord();
    moveTo(position_ + 1);
    // The result is not needed: stepping past the end sets total_, so with two rows a move from
    // position 1 to 2 fails its step, total_ becomes 2, and eof() then holds.
    standOn(position_);
}

void DbQueryCursor::movePrevious()
{
    if (bof())
        raiseNoCurrentRecord();
    // The statement is left where it is; value() re-runs it up to the new row when it is read.
    moveTo(position_ - 1);
}

QVariant DbQueryCursor::value(int column)
{
    if (bof() || eof())
        raiseNoCurrentRecord();
    if (column < 0 || column >= columns_.size())
        raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource);
    // Cheapest source first: the statement's own row, then the parked copy, and only then a re-run
    // up to the row.
    QVariant stored;
    if (statementRow_ == position_)
        stored = statement_.stored(column);
    else if (parkedRow_ == position_)
        stored = parkedValues_[column];
    else if (standOn(position_))
        stored = statement_.stored(column);
    else
        raiseNoCurrentRecord();
    // A read type of 0 leaves the conversion to the stored value's own kind.
    return fieldValueFromStored(stored, readTypes_[column]);
}

} // namespace platform
