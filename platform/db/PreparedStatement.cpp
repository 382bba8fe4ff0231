/*
 * Prepares one statement of the callers' SQL through the translator on the connection it shares
 * with the Database, and refuses at construction any kind but SELECT, UPDATE or DELETE. bind
 * resets the statement, so a SELECT under way starts again from its first row. next steps through
 * the rows and resets after the last, so a finished SELECT can run again. stored and text read the
 * current row only while running_ is true, and execute runs an UPDATE or DELETE and reports its
 * changed rows. Only bind, next and execute check that the connection is open.
 */
#include "platform/db/PreparedStatement.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbValue.h"
#include "platform/db/JetSqlTranslator.h"
#include "platform/core/RuntimeError.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"Database"_s;
}

PreparedStatement::PreparedStatement(const Database& db, const QString& sql)
    : connection_(db.connection())
{
    // A Database without a connection counts as an object not set.
    if (!connection_)
        raiseError(kErrObjectNotSet, kSource);
    connection_->requireOpen(kSource);
    const JetStatement statement = translateJetSql(sql);
    using Kind = JetStatement::Kind;
    // Insert and SelectInto carry their parts in target and source rather than in sql, and Schema
    // is refused as well.
    if (statement.kind != Kind::Select && statement.kind != Kind::Update && statement.kind != Kind::Delete)
        raiseDbError(DbError::kInvalidOperation, u"Only a SELECT, UPDATE or DELETE statement can be prepared."_s,
                     kSource);
    // select_ decides which of next and execute the object accepts.
    select_ = statement.kind == Kind::Select;
    statement_ = connection_->prepare(statement.sql, kSource);
}

void PreparedStatement::bind(int index, const QVariant& value)
{
    connection_->requireOpen(kSource);
    // SQLite takes new values only between runs.
    connection_->settleRows();
    // Resetting drops any row under way, so running_ is cleared with it, and stored and text raise
    // "No current record" until next steps again.
    statement_.reset();
    running_ = false;
    // The value is bound in its stored form.
    statement_.bind(index, storedFieldValue(value, 0, kSource));
}

bool PreparedStatement::next()
{
    connection_->requireOpen(kSource);
    if (!select_)
        raiseDbError(DbError::kInvalidOperation, u"Only a SELECT statement gives rows."_s, kSource);
    connection_->settleRows();
    running_ = statement_.step();
    // The reset after the last row lets the next call start the SELECT again from its first row.
    if (!running_)
        statement_.reset();
    return running_;
}

QVariant PreparedStatement::stored(int column) const
{
    if (!running_)
        raiseDbError(DbError::kNoCurrentRecord, u"No current record."_s, kSource);
    return statement_.stored(column);
}

QString PreparedStatement::text(int column) const { return text(column, {}); }

QString PreparedStatement::text(int column, const QString& same) const
{
    if (!running_)
        raiseDbError(DbError::kNoCurrentRecord, u"No current record."_s, kSource);
    sqlite3_stmt* statement = statement_.handle();
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    // The text's pointer is asked before its size, as SQLite requires when it converts.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const QUtf8StringView stored(utf8, sqlite3_column_bytes(statement, column));
    // The texts are compared in UTF-8 without building a new QString. If two rows both hold
    // "Smith", the second call returns the first call's string and shares its data. A null same
    // never matches, so the one-argument form always decodes.
    if (!same.isNull() && QAnyStringView::equal(same, stored))
        return same;
    return stored.toString();
}

std::int64_t PreparedStatement::execute()
{
    connection_->requireOpen(kSource);
    if (select_)
        raiseDbError(DbError::kCannotExecuteSelect, u"Cannot execute a select query."_s, kSource);
    connection_->beforeWrite();
    // Bound values survive a reset, so each run uses the latest bindings.
    statement_.reset();
    statement_.run();
    // sqlite3_changes64 counts the rows changed by the connection's latest write, which is the one
    // just run.
    return sqlite3_changes64(connection_->handle());
}

} // namespace platform
