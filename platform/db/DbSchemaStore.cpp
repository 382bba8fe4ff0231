#include "platform/db/DbSchemaStore.h"

#include "platform/core/CaseFold.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/JetSqlTranslator.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace platform {

// Rows of this table carry Kind 'F' for a field or 'I' for an index, keyed by TableName and
// ordered by Position.
const QString DbSchemaStore::kSystemTable = u"JxSysSchema"_s;
// Named on every text column that is not marked for exact comparison.
const QString DbSchemaStore::kNoCaseCollation = u"JXNOCASE"_s;

namespace {

const QString kSource = u"TableDefs"_s;

// The declared column type that gives SQLite the right affinity for each field type.
QString declaredType(const DbFieldDef& field)
{
    // Each name here is read back by inferredField as the same type: DATETIME reaches kDate
    // through DATE, LONGTEXT reaches kMemo before the LONG test, and BINARY(n) gives kBinary of
    // size n.
    switch (field.type) {
    case DbType::kBoolean: return u"BOOLEAN"_s;
    case DbType::kByte: return u"BYTE"_s;
    case DbType::kInteger: return u"SMALLINT"_s;
    case DbType::kLong: return u"INTEGER"_s;
    case DbType::kCurrency: return u"CURRENCY"_s;
    case DbType::kSingle: return u"SINGLE"_s;
    case DbType::kDouble: return u"DOUBLE"_s;
    case DbType::kDate: return u"DATETIME"_s;
    case DbType::kBinary: return u"BINARY("_s + QString::number(field.size) + u')';
    case DbType::kText: return u"VARCHAR("_s + QString::number(field.size) + u')';
    case DbType::kLongBinary: return u"BLOB"_s;
    case DbType::kMemo: return u"LONGTEXT"_s;
    case DbType::kGuid: return u"GUID"_s;
    // An unknown type yields a column with no declared type.
    default: return {};
    }
}

// A column made without the layer, described from its declared type.
DbFieldDef inferredField(const QString& name, const QString& declared, bool rowidKey, bool autoIncrement)
{
    // The order of the tests decides the result: "LONGTEXT" is taken as Memo before the INT/LONG
    // test can match it, "BIGINT" falls to Long, and anything unmatched, such as "NUMERIC", stays
    // Double.
    const QString type = declared.toUpper();
    // Takes the first number after an opening parenthesis, so "VARCHAR(50)" gives 50; the number
    // is used only for Text and Binary.
    static const QRegularExpression sizePattern(uR"(\(\s*(\d+))"_s);
    const QRegularExpressionMatch sizeMatch = sizePattern.match(type);
    const int givenSize = sizeMatch.hasMatch() ? sizeMatch.captured(1).toInt() : 0;
    DbFieldDef field{name, DbType::kDouble, 0, 0};
    const auto has = [&](const char16_t* word) { return type.contains(QStringView(word)); };
    // An INTEGER rowid key in a table declared with AUTOINCREMENT counts as a counter whatever its
    // name.
    if (rowidKey && autoIncrement)
        field.type = DbType::kLong;
    else if (has(u"COUNTER") || has(u"AUTOINCREMENT"))
        field.type = DbType::kLong;
    else if (has(u"BOOL") || has(u"BIT") || has(u"YESNO") || has(u"LOGICAL"))
        field.type = DbType::kBoolean;
    else if (has(u"TINYINT") || type.startsWith(u"BYTE"_s))
        field.type = DbType::kByte;
    else if (has(u"SMALLINT") || has(u"SHORT"))
        field.type = DbType::kInteger;
    else if (has(u"LONGBINARY") || has(u"BLOB") || has(u"IMAGE") || has(u"OLEOBJECT"))
        field.type = DbType::kLongBinary;
    else if (has(u"BINARY"))
        field.type = DbType::kBinary;
    else if (has(u"MEMO") || has(u"LONGTEXT") || has(u"CLOB") || type.isEmpty())
        field.type = DbType::kMemo;
    else if (has(u"CHAR") || has(u"TEXT") || has(u"STRING"))
        field.type = DbType::kText;
    else if (has(u"INT") || has(u"LONG"))
        field.type = DbType::kLong;
    else if (has(u"CURRENCY") || has(u"MONEY"))
        field.type = DbType::kCurrency;
    else if (has(u"SINGLE"))
        field.type = DbType::kSingle;
    else if (has(u"DATE") || has(u"TIME"))
        field.type = DbType::kDate;
    else if (has(u"GUID"))
        field.type = DbType::kGuid;
    // Text or Binary with no size given, such as a bare "CHAR", gets 255.
    field.size = field.type == DbType::kText || field.type == DbType::kBinary ? (givenSize > 0 ? givenSize : 255)
                                                                            : fixedFieldSize(field.type);
    field.attributes = defaultFieldAttributes(field.type);
    if (rowidKey && autoIncrement)
        field.attributes |= DbAttribute::kAutoIncrField;
    return field;
}

[[noreturn]] void invalidName(QStringView name)
{
    raiseDbError(DbError::kInvalidName, u"'"_s + name + u"' is not a valid name."_s, kSource);
}

} // namespace

DbSchemaStore::DbSchemaStore(DbConnection& connection, QString schemaName)
    : connection_(connection), schemaName_(std::move(schemaName))
{
}

QString DbSchemaStore::qualified(QStringView name) const
{
    return sqlIdentifier(schemaName_) + u'.' + sqlIdentifier(name);
}

void DbSchemaStore::refresh()
{
    // SQLite changes schema_version on every schema change of that database, so an equal value
    // means the cached names and tables still hold.
    DbStatement version = connection_.prepare(u"PRAGMA "_s + sqlIdentifier(schemaName_) + u".schema_version"_s, kSource);
    version.step();
    const int current = version.stored(0).toInt();
    if (current == schemaVersion_)
        return;
    tables_.clear();
    names_.clear();
    // SQLite's internal sqlite_ tables are left out; the layer's system table is listed with the
    // others.
    DbStatement names = connection_.prepare(u"SELECT name FROM "_s + sqlIdentifier(schemaName_)
                                                + u".sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> "
                                                  "'sqlite_' ORDER BY rowid"_s,
                                            kSource);
    while (names.step())
        names_.append(names.stored(0).toString());
    schemaVersion_ = current;
}

QStringList DbSchemaStore::tableNames()
{
    refresh();
    return names_;
}

// An exact match is tried over every name before any case-folded one, so "Orders" finds itself
// even when "ORDERS" comes earlier.
std::optional<QString> DbSchemaStore::resolveTable(QStringView name)
{
    refresh();
    for (const QString& table : std::as_const(names_)) {
        if (table == name)
            return table;
    }
    for (const QString& table : std::as_const(names_)) {
        if (equalsCaseFolded(table, name))
            return table;
    }
    return std::nullopt;
}

const DbTableSchema& DbSchemaStore::table(QStringView name)
{
    const std::optional<QString> resolved = resolveTable(name);
    if (!resolved)
        raiseDbError(DbError::kNoSuchTable, u"Cannot find the input table or query '"_s + name + u"'."_s, kSource);
    // Cached under the resolved spelling until the next version change clears tables_.
    auto it = tables_.find(*resolved);
    if (it == tables_.end())
        it = tables_.insert(*resolved, load(*resolved));
    return it.value();
}

bool DbSchemaStore::hasSystemTable()
{
    refresh();
    return names_.contains(kSystemTable);
}

DbTableSchema DbSchemaStore::load(const QString& name)
{
    DbTableSchema table;
    table.name = name;
    table.attributes = name == kSystemTable ? DbAttribute::kSystemObject : 0;

    QHash<QString, DbFieldDef> knownFields;
    QSet<QString> knownSqlIndexes;
    // Recorded fields are kept by name and used only if SQLite still lists the column; recorded
    // indexes are taken as they are.
    if (hasSystemTable()) {
        DbStatement rows = connection_.prepare(
            u"SELECT Kind, Name, Type, Size, Attributes, KeyText, IsPrimary, IsUnique, SqlName FROM "_s
                + qualified(kSystemTable) + u" WHERE TableName = ?1 ORDER BY Position, rowid"_s,
            kSource);
        rows.bind(1, name);
        while (rows.step()) {
            const QString rowName = rows.stored(1).toString();
            if (rows.stored(0).toString() == u"F"_s) {
                knownFields.insert(rowName, DbFieldDef{rowName, static_cast<std::int16_t>(rows.stored(2).toInt()),
                                                       rows.stored(3).toInt(), rows.stored(4).toInt()});
            } else {
                DbIndexDef index{rowName, parseIndexKeyText(rows.stored(5).toString()), rows.stored(6).toInt() != 0,
                                 rows.stored(7).toInt() != 0, rows.stored(8).toString()};
                knownSqlIndexes.insert(index.sqlName);
                table.indexes.append(std::move(index));
            }
        }
    }

    DbStatement sql = connection_.prepare(u"SELECT sql FROM "_s + sqlIdentifier(schemaName_)
                                              + u".sqlite_schema WHERE type = 'table' AND name = ?1"_s,
                                          kSource);
    sql.bind(1, name);
    // AUTOINCREMENT anywhere in the table's CREATE text, in any case, marks it; only a rowid key
    // column uses this.
    const bool autoIncrement = sql.step() && sql.stored(0).toString().contains(u"AUTOINCREMENT"_s, Qt::CaseInsensitive);

    DbStatement columns = connection_.prepare(u"SELECT name, type, pk FROM pragma_table_info(?1, ?2) ORDER BY cid"_s,
                                              kSource);
    columns.bind(1, name);
    columns.bind(2, schemaName_);
    QList<DbFieldDef> inferredKeys;
    int keyColumns = 0;
    while (columns.step()) {
        const QString column = columns.stored(0).toString();
        const QString declared = columns.stored(1).toString();
        // pk is nonzero for each column of the primary key, so keyColumns is 2 for a key on two
        // columns.
        const bool inKey = columns.stored(2).toInt() > 0;
        keyColumns += inKey ? 1 : 0;
        // Only a key column declared exactly INTEGER can be SQLite's rowid alias; "INT" or
        // "BIGINT" is not.
        const bool rowidKey = inKey && declared.compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0;
        // A recorded definition wins over inference, but the name is always the one SQLite
        // reports.
        DbFieldDef field = knownFields.contains(column) ? knownFields.value(column)
                                                        : inferredField(column, declared, rowidKey, autoIncrement);
        field.name = column;
        if (rowidKey && !knownFields.contains(column))
            inferredKeys.append(field);
        table.fields.append(field);
    }
    // A table made without the layer: its rowid key and its SQLite indexes stand as indexes.
    if (knownFields.isEmpty()) {
        // A lone INTEGER key is the rowid and has no index of its own in sqlite_schema, so it is
        // given a PrimaryKey index here.
        if (keyColumns == 1 && !inferredKeys.isEmpty())
            table.indexes.append(DbIndexDef{u"PrimaryKey"_s, {{inferredKeys.front().name, false}}, true, true, {}});
        // Joining to sqlite_schema keeps only indexes listed there, in the order they were made.
        DbStatement indexes = connection_.prepare(
            u"SELECT s.name, l.\"unique\", l.origin FROM "_s + sqlIdentifier(schemaName_)
                + u".sqlite_schema AS s JOIN pragma_index_list(?1, ?2) AS l ON l.name = s.name "
                  "WHERE s.type = 'index' ORDER BY s.rowid"_s,
            kSource);
        indexes.bind(1, name);
        indexes.bind(2, schemaName_);
        while (indexes.step()) {
            const QString sqlName = indexes.stored(0).toString();
            // An index that the layer already recorded has been added above.
            if (knownSqlIndexes.contains(sqlName))
                continue;
            const bool primary = indexes.stored(2).toString() == u"pk"_s;
            DbIndexDef index{primary ? u"PrimaryKey"_s : sqlName, {}, primary, indexes.stored(1).toInt() != 0, sqlName};
            DbStatement keys = connection_.prepare(
                u"SELECT name, \"desc\" FROM pragma_index_xinfo(?1, ?2) WHERE key = 1 ORDER BY seqno"_s, kSource);
            keys.bind(1, sqlName);
            keys.bind(2, schemaName_);
            while (keys.step())
                index.columns.append({keys.stored(0).toString(), keys.stored(1).toInt() != 0});
            table.indexes.append(std::move(index));
        }
    }
    return table;
}

void DbSchemaStore::createSystemTable()
{
    connection_.beforeWrite();
    DbStatement create = connection_.prepare(
        u"CREATE TABLE IF NOT EXISTS "_s + qualified(kSystemTable)
            + u" (Kind TEXT NOT NULL, TableName TEXT NOT NULL, Name TEXT NOT NULL, Position INTEGER NOT NULL, "
              "Type INTEGER, Size INTEGER, Attributes INTEGER, KeyText TEXT, IsPrimary INTEGER, IsUnique INTEGER, "
              "SqlName TEXT)"_s,
        kSource);
    create.run();
    // -1 makes the next refresh reload the names, so the new system table is seen.
    schemaVersion_ = -1;
}

void DbSchemaStore::completeField(DbFieldDef& field) const
{
    if (!isValidObjectName(field.name))
        invalidName(field.name);
    // A field given no type is Text.
    if (field.type == 0)
        field.type = DbType::kText;
    if (!isKnownFieldType(field.type))
        raiseDbError(DbError::kInvalidFieldType, u"Invalid field data type."_s, kSource);
    if (field.type == DbType::kText || field.type == DbType::kBinary) {
        if (field.size == 0)
            field.size = defaultFieldSize(field.type);
        // A size of 300, or a negative one, is refused; 0 has already become the default above.
        if (field.size < 1 || field.size > 255)
            raiseDbError(DbError::kInvalidOperation, u"The size of field '"_s + field.name
                                                         + u"' must lie between 1 and 255."_s,
                         kSource);
    } else {
        // Every other type gets its fixed size, whatever size was given.
        field.size = fixedFieldSize(field.type);
    }
    if (field.attributes == 0)
        field.attributes = defaultFieldAttributes(field.type);
    if ((field.attributes & DbAttribute::kAutoIncrField) && field.type != DbType::kLong)
        raiseDbError(DbError::kInvalidFieldType, u"Only a Long field can count by itself."_s, kSource);
}

QString DbSchemaStore::columnSql(const DbFieldDef& field) const
{
    const QString name = sqlIdentifier(field.name);
    QString sql = name + u' ' + declaredType(field);
    // With kLong's INTEGER type, this makes the counter SQLite's rowid.
    if (field.attributes & DbAttribute::kAutoIncrField)
        sql += u" PRIMARY KEY AUTOINCREMENT"_s;
    if (isTextType(field.type) && !(field.attributes & DbAttribute::kExactCompareField))
        sql += u" COLLATE "_s + kNoCaseCollation;
    // A Yes/No field holds no Null: a Null written to it becomes No.
    if (field.type == DbType::kBoolean)
        sql += u" NOT NULL ON CONFLICT REPLACE DEFAULT 0"_s;
    // For a field Code of size 10, this adds a CHECK that length(Code) <= 10, named "size: Code".
    if (field.type == DbType::kText || field.type == DbType::kBinary)
        sql += u" CONSTRAINT "_s + sqlIdentifier(QString(u"size: "_s + field.name)) + u" CHECK (length("_s + name
               + u") <= "_s + QString::number(field.size) + u')';
    return sql;
}

void DbSchemaStore::checkIndex(const DbTableSchema& table, DbIndexDef& index)
{
    if (!isValidObjectName(index.name))
        invalidName(index.name);
    // Checked against the table as passed, so createTable also catches two new indexes that share
    // a name.
    if (table.indexPosition(index.name) >= 0)
        raiseDbError(DbError::kIndexExists, u"Index '"_s + index.name + u"' already exists."_s, kSource);
    if (index.columns.isEmpty())
        raiseDbError(DbError::kNoFields, u"No field defined for index '"_s + index.name + u"'."_s, kSource);
    for (DbIndexColumn& column : index.columns) {
        const int position = table.fieldPosition(column.field);
        if (position < 0)
            raiseDbError(DbError::kItemNotFound, u"Field '"_s + column.field + u"' of index '"_s + index.name
                                                     + u"' is not in the table."_s,
                         kSource);
        // The table's own spelling of each field replaces the one given.
        column.field = table.fields[position].name;
    }
    // A table keeps at most one primary index.
    if (index.primary) {
        for (const DbIndexDef& other : table.indexes) {
            if (other.primary)
                raiseDbError(DbError::kPrimaryKeyExists, u"Primary key already exists."_s, kSource);
        }
    }
}

void DbSchemaStore::createSqlIndex(const QString& table, const DbIndexDef& index)
{
    QStringList columns;
    for (const DbIndexColumn& column : index.columns)
        columns.append(sqlIdentifier(column.field) + (column.descending ? u" DESC"_s : QString()));
    // A primary index is made UNIQUE as well.
    connection_
        .prepare(u"CREATE "_s + (index.primary || index.unique ? u"UNIQUE "_s : QString()) + u"INDEX "_s
                     + qualified(index.sqlName) + u" ON "_s + sqlIdentifier(table) + u" ("_s + columns.join(u", "_s) + u')',
                 kSource)
        .run();
}

void DbSchemaStore::recordField(const QString& table, int position, const DbFieldDef& field)
{
    DbStatement insert = connection_.prepare(u"INSERT INTO "_s + qualified(kSystemTable)
                                                 + u" (Kind, TableName, Name, Position, Type, Size, Attributes) "
                                                   "VALUES ('F', ?1, ?2, ?3, ?4, ?5, ?6)"_s,
                                             kSource);
    insert.bind(1, table);
    insert.bind(2, field.name);
    insert.bind(3, qlonglong(position));
    insert.bind(4, qlonglong(field.type));
    insert.bind(5, qlonglong(field.size));
    insert.bind(6, qlonglong(field.attributes));
    insert.run();
}

void DbSchemaStore::recordIndex(const QString& table, int position, const DbIndexDef& index)
{
    DbStatement insert = connection_.prepare(
        u"INSERT INTO "_s + qualified(kSystemTable)
            + u" (Kind, TableName, Name, Position, KeyText, IsPrimary, IsUnique, SqlName) "
              "VALUES ('I', ?1, ?2, ?3, ?4, ?5, ?6, ?7)"_s,
        kSource);
    insert.bind(1, table);
    insert.bind(2, index.name);
    insert.bind(3, qlonglong(position));
    insert.bind(4, indexKeyText(index.columns));
    insert.bind(5, qlonglong(index.primary ? 1 : 0));
    insert.bind(6, qlonglong(index.unique ? 1 : 0));
    insert.bind(7, index.sqlName);
    insert.run();
}

template <typename Change>
void DbSchemaStore::whole(Change change)
{
    // The system table is made before the savepoint, so it stays even when the change fails.
    connection_.beforeWrite();
    if (!hasSystemTable())
        createSystemTable();
    // The savepoint opens a transaction when none is open and nests inside the caller's otherwise;
    // ROLLBACK TO followed by RELEASE undoes the change and ends the savepoint.
    connection_.prepare(u"SAVEPOINT jx_schema"_s, kSource).run();
    try {
        change();
    } catch (...) {
        connection_.prepare(u"ROLLBACK TO jx_schema"_s, kSource).run();
        connection_.prepare(u"RELEASE jx_schema"_s, kSource).run();
        // Reset on failure too, since the cached names may already have been refreshed during the
        // change.
        schemaVersion_ = -1;
        throw;
    }
    connection_.prepare(u"RELEASE jx_schema"_s, kSource).run();
    schemaVersion_ = -1;
}

void DbSchemaStore::createTable(DbTableSchema table)
{
    if (!isValidObjectName(table.name))
        invalidName(table.name);
    // resolveTable also matches case-folded names, so "ORDERS" clashes with an existing "Orders".
    if (resolveTable(table.name))
        raiseDbError(DbError::kTableExists, u"Table '"_s + table.name + u"' already exists."_s, kSource);
    if (table.fields.isEmpty())
        raiseDbError(DbError::kNoFields, u"No field defined--cannot append table '"_s + table.name + u"'."_s, kSource);
    DbTableSchema made;
    made.name = table.name;
    int counters = 0;
    // Each field is completed as a copy; only the completed copies go into made, which the
    // duplicate check searches.
    for (DbFieldDef field : table.fields) {
        completeField(field);
        if (made.fieldPosition(field.name) >= 0)
            raiseDbError(DbError::kDuplicateFieldName, u"Cannot define field '"_s + field.name + u"' more than once."_s,
                         kSource);
        counters += (field.attributes & DbAttribute::kAutoIncrField) ? 1 : 0;
        made.fields.append(field);
    }
    // Two counter columns could not both be the rowid.
    if (counters > 1)
        raiseDbError(DbError::kInvalidFieldType, u"A table has at most one counter field."_s, kSource);
    for (DbIndexDef index : table.indexes) {
        checkIndex(made, index);
        made.indexes.append(index);
    }
    whole([&] {
        QStringList columns;
        for (const DbFieldDef& field : std::as_const(made.fields))
            columns.append(columnSql(field));
        connection_.prepare(u"CREATE TABLE "_s + qualified(made.name) + u" ("_s + columns.join(u", "_s) + u')', kSource)
            .run();
        for (int i = 0; i < made.fields.size(); ++i)
            recordField(made.name, i, made.fields[i]);
        for (int i = 0; i < made.indexes.size(); ++i) {
            DbIndexDef& index = made.indexes[i];
            // An ascending index on the counter alone is served by the rowid itself, so no SQLite
            // index is made and sqlName stays empty; dropIndex then has nothing to drop.
            const int counter = made.counterPosition();
            const bool onCounter = counter >= 0 && index.columns.size() == 1 && !index.columns[0].descending
                                   && index.columns[0].field == made.fields[counter].name;
            // The index "ByDate" of table Orders is made as "Orders (ByDate)".
            index.sqlName = onCounter ? QString() : made.name + u" ("_s + index.name + u')';
            if (!onCounter)
                createSqlIndex(made.name, index);
            recordIndex(made.name, i, index);
        }
    });
}

void DbSchemaStore::dropTable(QStringView name)
{
    const std::optional<QString> table = resolveTable(name);
    if (!table)
        raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource);
    if (*table == kSystemTable)
        raiseDbError(DbError::kInvalidOperation, u"A system table cannot be deleted."_s, kSource);
    whole([&] {
        connection_.prepare(u"DROP TABLE "_s + qualified(*table), kSource).run();
        // Forgets every recorded field and index of the table in one statement.
        DbStatement forget = connection_.prepare(u"DELETE FROM "_s + qualified(kSystemTable) + u" WHERE TableName = ?1"_s,
                                                 kSource);
        forget.bind(1, *table);
        forget.run();
    });
}

void DbSchemaStore::addField(QStringView tableName, DbFieldDef field)
{
    // A copy, as a refresh during the change clears tables_, which a reference would point into.
    const DbTableSchema table = this->table(tableName);
    completeField(field);
    if (table.fieldPosition(field.name) >= 0)
        raiseDbError(DbError::kDuplicateFieldName, u"Cannot define field '"_s + field.name + u"' more than once."_s,
                     kSource);
    // SQLite cannot add a primary key column with ALTER TABLE, so a counter can only come with the
    // table.
    if (field.attributes & DbAttribute::kAutoIncrField)
        raiseDbError(DbError::kNotSupported, u"A counter field cannot be added to a table that has rows."_s, kSource);
    whole([&] {
        connection_.prepare(u"ALTER TABLE "_s + qualified(table.name) + u" ADD COLUMN "_s + columnSql(field), kSource).run();
        // The new field's position follows every existing field.
        recordField(table.name, int(table.fields.size()), field);
    });
}

void DbSchemaStore::dropField(QStringView tableName, QStringView fieldName)
{
    const DbTableSchema table = this->table(tableName);
    const int position = table.fieldPosition(fieldName);
    if (position < 0)
        raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource);
    const DbFieldDef field = table.fields[position];
    // A field used by any index, even as its second column, is refused.
    for (const DbIndexDef& index : table.indexes) {
        for (const DbIndexColumn& column : index.columns) {
            if (column.field == field.name)
                raiseDbError(DbError::kCannotDeleteIndexedField,
                             u"Cannot delete a field that is part of an index."_s, kSource);
        }
    }
    // The counter is the table's rowid key, which SQLite's DROP COLUMN refuses.
    if (field.attributes & DbAttribute::kAutoIncrField)
        raiseDbError(DbError::kNotSupported, u"The counter field of a table cannot be deleted."_s, kSource);
    whole([&] {
        connection_.prepare(u"ALTER TABLE "_s + qualified(table.name) + u" DROP COLUMN "_s + sqlIdentifier(field.name),
                            kSource)
            .run();
        DbStatement forget = connection_.prepare(u"DELETE FROM "_s + qualified(kSystemTable)
                                                     + u" WHERE Kind = 'F' AND TableName = ?1 AND Name = ?2"_s,
                                                 kSource);
        forget.bind(1, table.name);
        forget.bind(2, field.name);
        forget.run();
    });
}

void DbSchemaStore::addIndex(QStringView tableName, DbIndexDef index)
{
    const DbTableSchema table = this->table(tableName);
    checkIndex(table, index);
    whole([&] {
        const int counter = table.counterPosition();
        const bool onCounter = counter >= 0 && index.columns.size() == 1 && !index.columns[0].descending
                               && index.columns[0].field == table.fields[counter].name;
        index.sqlName = onCounter ? QString() : table.name + u" ("_s + index.name + u')';
        if (!onCounter)
            createSqlIndex(table.name, index);
        // Recorded after the table's existing indexes.
        recordIndex(table.name, int(table.indexes.size()), index);
    });
}

void DbSchemaStore::dropIndex(QStringView tableName, QStringView indexName)
{
    const DbTableSchema table = this->table(tableName);
    const int position = table.indexPosition(indexName);
    if (position < 0)
        raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource);
    const DbIndexDef index = table.indexes[position];
    whole([&] {
        // An empty sqlName marks a counter index, which has no SQLite index to drop.
        if (!index.sqlName.isEmpty())
            connection_.prepare(u"DROP INDEX "_s + qualified(index.sqlName), kSource).run();
        DbStatement forget = connection_.prepare(u"DELETE FROM "_s + qualified(kSystemTable)
                                                     + u" WHERE Kind = 'I' AND TableName = ?1 AND Name = ?2"_s,
                                                 kSource);
        forget.bind(1, table.name);
        forget.bind(2, index.name);
        forget.run();
    });
}

} // namespace platform
