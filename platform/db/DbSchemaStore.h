#pragma once

#include "platform/db/DbDefinitions.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class DbConnection;

// The table definitions of one database of a connection ("main" or an attached one): SQLite's
// own schema joined with the layer's system table, which keeps what SQLite does not (field
// types and sizes, attributes, index names, the primary flag). Tables made without the layer
// are described from their declared column types. Definitions are cached until the schema
// changes, whoever changes it.
class DbSchemaStore {
public:
    static const QString kSystemTable;
    // The collation of text fields that compare without regard to letter case.
    static const QString kNoCaseCollation;

    explicit DbSchemaStore(DbConnection& connection, QString schemaName = QStringLiteral("main"));

    // The tables in the order they were made, the system table included.
    QStringList tableNames();
    // The name under which the database keeps a table; letter case ignored.
    std::optional<QString> resolveTable(QStringView name);
    // The definition of a table; raises "cannot find the input table" for an unknown name.
    const DbTableSchema& table(QStringView name);

    // Each change is made whole or not at all.
    void createTable(DbTableSchema table);
    void dropTable(QStringView name);
    void addField(QStringView table, DbFieldDef field);
    void dropField(QStringView table, QStringView field);
    void addIndex(QStringView table, DbIndexDef index);
    void dropIndex(QStringView table, QStringView index);

    void createSystemTable();

private:
    void refresh();
    DbTableSchema load(const QString& name);
    QString qualified(QStringView name) const;
    bool hasSystemTable();
    void completeField(DbFieldDef& field) const;
    QString columnSql(const DbFieldDef& field) const;
    void checkIndex(const DbTableSchema& table, DbIndexDef& index);
    void createSqlIndex(const QString& table, const DbIndexDef& index);
    void recordField(const QString& table, int position, const DbFieldDef& field);
    void recordIndex(const QString& table, int position, const DbIndexDef& index);
    template <typename Change>
    void whole(Change change);

    DbConnection& connection_;
    QString schemaName_;
    int schemaVersion_ = -1;
    QStringList names_;
    QHash<QString, DbTableSchema> tables_;
};

} // namespace platform
