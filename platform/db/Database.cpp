/*
 * Database is a shared reference to a DbConnection: every member first goes through open(), which
 * raises an error for an empty reference or a closed connection, then hands the work to the
 * connection. OpenRecordset tokenizes the source to tell a lone table name from a statement,
 * checks that a named table exists, and gives either a table cursor or a query cursor. A named
 * table opened as a query type is read through a SELECT * built here.
 */
#include "platform/db/Database.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQueryCursor.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/db/DbTableCursor.h"
#include "platform/db/DbTypes.h"
#include "platform/db/JetSqlLexer.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Database"_s;

// A source that is one name, bare or in brackets, names a table.
std::optional<QString> sourceTableName(const QString& source)
{
    QList<JetToken> tokens = tokenizeJetSql(source);
    // Spaces are dropped first, so a name with blanks around it still counts as one token.
    tokens.removeIf([](const JetToken& token) { return token.kind == JetToken::Kind::Space; });
    if (tokens.size() != 1)
        return std::nullopt;
    // A Name token gives its value; a bare Word gives its text as written, but a lone SELECT is
    // never taken as a table.
    if (tokens[0].kind == JetToken::Kind::Name)
        return tokens[0].value;
    if (tokens[0].kind == JetToken::Kind::Word && !tokens[0].isWord(u"SELECT"))
        return tokens[0].text;
    return std::nullopt;
}

} // namespace

Database::Database(std::shared_ptr<DbConnection> connection) : connection_(std::move(connection)) {}

DbConnection& Database::open() const
{
    // An empty reference raises kErrObjectNotSet; a closed connection is refused by requireOpen.
    if (!connection_)
        raiseError(kErrObjectNotSet, kSource);
    connection_->requireOpen(kSource);
    return *connection_;
}

QString Database::Name() const { return open().name(); }

platform::TableDefs Database::TableDefs() const
{
    // Called only for its check; the TableDefs share connection_.
    open();
    return platform::TableDefs(connection_);
}

void Database::Execute(const QString& sql, std::int32_t options)
{
    open().execute(sql, options);
}

std::int64_t Database::RecordsAffected() const { return open().recordsAffected(); }

Recordset Database::OpenRecordset(const QString& source, std::int16_t type, std::int32_t)
{
    DbConnection& connection = open();
    const std::optional<QString> table = sourceTableName(source);
    // Type 0 picks the default: "Tracks" opens as kTable, "SELECT * FROM Tracks" as kDynaset.
    if (type == 0)
        type = table ? DbOpen::kTable : DbOpen::kDynaset;
    // This runs before the type is checked, so a missing table reports kNoSuchTable whatever type
    // was asked for.
    if (table && !connection.schema().resolveTable(*table))
        raiseDbError(DbError::kNoSuchTable, u"Cannot find the input table or query '"_s + *table + u"'."_s, kSource);
    if (type == DbOpen::kTable) {
        if (!table)
            raiseDbError(DbError::kInvalidOperation, u"Invalid operation: a table-type set opens a table."_s, kSource);
        return Recordset(std::make_shared<DbTableCursor>(connection_, *table));
    }
    if (type != DbOpen::kDynaset && type != DbOpen::kSnapshot && type != DbOpen::kForwardOnly)
        raiseDbError(DbError::kInvalidOperation, u"Invalid record set type."_s, kSource);
    // Closing brackets are doubled so the name stays one bracketed name: a]b becomes SELECT * FROM
    // [a]]b].
    const QString sql = table ? u"SELECT * FROM ["_s + QString(*table).replace(u"]"_s, u"]]"_s) + u']' : source;
    // prepareQuery translates the statement and refuses anything but a SELECT.
    return Recordset(std::make_shared<DbQueryCursor>(connection_, connection.prepareQuery(sql), type));
}

void Database::Close() { open().close(); }

std::uint64_t Database::contentVersion() const { return open().contentVersion(); }

void Database::keepContentVersion(std::uint64_t version) const { open().keepContentVersion(version); }

bool Database::isAsCompacted() const { return open().isAsCompacted(); }

} // namespace platform
