#include "platform/db/DbNewTableFile.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSqlTranslator.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"DBEngine"_s;

struct SchemaEntry {
    QString type;
    QString name;
    QString table;
    QString sql;
};

void run(DbConnection& connection, const QString& sql)
{
    connection.prepare(sql, kSource, false).run();
}

QVariant value(DbConnection& connection, const QString& sql)
{
    DbStatement statement = connection.prepare(sql, kSource, false);
    return statement.step() ? statement.stored(0) : QVariant();
}

} // namespace

DbNewTableFile::DbNewTableFile(const Database& db, const QString& table)
    : source_(db)
    , swap_(db.Name())
{
    // Rows that record sets of the database hold back go into the new file too.
    db.connection()->beforeWrite();
    built_ = Database(DbConnection::openUnsynced(swap_.newFile()));
    DbConnection& to = *built_.connection();
    try {
        DbStatement attach = to.prepare(u"ATTACH DATABASE ?1 AS jx_old"_s, kSource, false);
        attach.bind(1, swap_.path());
        attach.run();
        for (const QString& pragma : {u"page_size"_s, u"user_version"_s, u"application_id"_s})
            run(to, u"PRAGMA main."_s + pragma + u" = "_s
                        + QString::number(value(to, u"PRAGMA jx_old."_s + pragma).toLongLong()));
        QList<SchemaEntry> entries;
        {
            DbStatement schema = to.prepare(
                u"SELECT type, name, tbl_name, sql FROM jx_old.sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid"_s,
                kSource, false);
            while (schema.step())
                entries.append({schema.stored(0).toString(), schema.stored(1).toString(), schema.stored(2).toString(),
                                schema.stored(3).toString()});
        }
        bool found = false;
        for (const SchemaEntry& entry : std::as_const(entries)) {
            if (entry.type == u"table"_s && entry.name.compare(table, Qt::CaseInsensitive) == 0) {
                table_ = entry.name;
                found = true;
            }
        }
        if (!found)
            raiseDbError(DbError::kNoSuchTable, u"Cannot find the input table or query '"_s + table + u"'."_s, kSource);
        run(to, u"BEGIN"_s);
        // Tables first, in their order, then the rows of all but the one built anew, then the
        // rest: indexes are made once over their rows, as a compaction makes them.
        for (const SchemaEntry& entry : std::as_const(entries)) {
            if (entry.type == u"table"_s && !entry.name.startsWith(u"sqlite_"_s))
                run(to, entry.sql);
        }
        for (const SchemaEntry& entry : std::as_const(entries)) {
            if (entry.type == u"table"_s && !entry.name.startsWith(u"sqlite_"_s) && entry.name != table_)
                run(to, u"INSERT INTO main."_s + sqlIdentifier(entry.name) + u" SELECT * FROM jx_old."_s
                            + sqlIdentifier(entry.name));
        }
        // Counters go on from where the database's stand, the new table's too: a row's number
        // is never given to another row.
        if (value(to, u"SELECT count(*) FROM jx_old.sqlite_schema WHERE name = 'sqlite_sequence'"_s).toInt() > 0)
            run(to, u"INSERT INTO main.sqlite_sequence SELECT * FROM jx_old.sqlite_sequence"_s);
        for (const SchemaEntry& entry : std::as_const(entries)) {
            if (entry.type == u"table"_s)
                continue;
            if (entry.type != u"view"_s && entry.table == table_)
                afterRows_.append(entry.sql);
            else
                run(to, entry.sql);
        }
        run(to, u"COMMIT"_s);
        run(to, u"DETACH DATABASE jx_old"_s);
    } catch (...) {
        built_.connection()->close();
        throw;
    }
}

DbNewTableFile::~DbNewTableFile()
{
    try {
        if (!built_.isNothing())
            built_.connection()->close();
    } catch (...) {
        // The rows of a file that is removed.
    }
}

void DbNewTableFile::keepRows(const QString& condition)
{
    // Committed first: the database writes into the new file through a connection of its own.
    built_.connection()->beforeWrite();
    const QString table = u'[' + table_ + u']';
    source_.Execute(u"INSERT INTO "_s + table + u" IN "_s + sqlTextLiteral(swap_.newFile()) + u" SELECT * FROM "_s
                    + table + u" WHERE "_s + condition);
}

void DbNewTableFile::putInPlace()
{
    DbConnection& connection = *built_.connection();
    connection.beforeWrite();
    run(connection, u"BEGIN"_s);
    for (const QString& sql : std::as_const(afterRows_))
        run(connection, sql);
    run(connection, u"COMMIT"_s);
    connection.close();
    const DbFileLock givenNameUsers = swap_.lockGivenName();
    const DbFileLock users = DbFileLock::acquire(swap_.path(), true);
    swap_.putInPlace();
}

} // namespace platform
