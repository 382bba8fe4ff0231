#pragma once

#include "platform/db/DbDefinitions.h"
#include "platform/db/Field.h"
#include "platform/db/Index.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

class DbConnection;
class DbCursor;

// What the database objects refer to. A field or index is fixed once it belongs to a table
// of a database or to a record set; a record set's field reads its value from the cursor.

struct FieldData {
    DbFieldDef def;
    bool fixed = false;
    std::shared_ptr<DbCursor> cursor;
    int column = -1;
};

struct IndexData {
    DbIndexDef def;
    bool fixed = false;
};

// Items of a Fields collection. Those of a table of a database write their changes to it;
// those of a record set cannot change. Names are found through a map of their folded forms.
struct FieldsData {
    QList<Field> items;
    std::shared_ptr<DbConnection> connection;
    QString table;
    bool readOnly = false;

    int position(const QString& name) const;
    void rebuildNames();

private:
    QHash<QString, int> exactNames_;
    QHash<QString, int> foldedNames_;
    qsizetype namedItems_ = -1;
};

struct IndexesData {
    QList<Index> items;
    std::shared_ptr<DbConnection> connection;
    QString table;
};

struct TableDefData {
    QString name;
    std::shared_ptr<DbConnection> connection; // set once the table is in a database
    std::shared_ptr<FieldsData> fields = std::make_shared<FieldsData>();
    std::shared_ptr<IndexesData> indexes = std::make_shared<IndexesData>();
};

struct RecordsetData {
    std::shared_ptr<DbCursor> cursor;
    std::shared_ptr<FieldsData> fields;
};

// The fields and indexes of a table of a database, as the database has them now.
std::shared_ptr<FieldsData> tableFields(const std::shared_ptr<DbConnection>& connection, const QString& table);
std::shared_ptr<IndexesData> tableIndexes(const std::shared_ptr<DbConnection>& connection, const QString& table);

} // namespace platform
