/*
 * Serves the tables of an open connection's schema. Count and Item by position read the schema's
 * list of table names, and Item by name resolves a name and returns a TableDef attached to this
 * connection. Append turns an unattached TableDef's fields and indexes into a DbTableSchema and
 * has the schema create the table. Only then does it attach the definition and mark its fields and
 * indexes fixed.
 */
#include "platform/db/TableDefs.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"TableDefs"_s;

[[noreturn]] void notFound() { raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource); }

} // namespace

TableDefs::TableDefs(std::shared_ptr<DbConnection> connection) : connection_(std::move(connection)) {}

std::int16_t TableDefs::Count() const
{
    connection_->requireOpen(kSource);
    // The count is narrowed to 16 bits through checkedInt16.
    return checkedInt16(connection_->schema().tableNames().size(), kSource);
}

TableDef TableDefs::Item(const QString& name) const
{
    connection_->requireOpen(kSource);
    const std::optional<QString> table = connection_->schema().resolveTable(name);
    if (!table)
        notFound();
    auto data = std::make_shared<TableDefData>();
    // The TableDef keeps the name as the schema resolved it, not as it was asked for.
    data->name = *table;
    data->connection = connection_;
    return TableDef(data);
}

TableDef TableDefs::Item(int position) const
{
    connection_->requireOpen(kSource);
    const QStringList names = connection_->schema().tableNames();
    // With three tables the positions run from 0 to 2, and 3 or -1 raises item not found. A valid
    // position is resolved again through Item by name.
    if (position < 0 || position >= names.size())
        notFound();
    return Item(names[position]);
}

void TableDefs::Append(const TableDef& table)
{
    connection_->requireOpen(kSource);
    TableDefData& data = *table.data();
    // A TableDef already appended, or one read from TableDefs, has a connection and is refused.
    if (data.connection)
        raiseDbError(DbError::kTableExists, u"Table '"_s + data.name + u"' already belongs to a database."_s, kSource);
    DbTableSchema schema;
    schema.name = data.name;
    for (const Field& field : std::as_const(data.fields->items))
        schema.fields.append(field.data()->def);
    for (const Index& index : std::as_const(data.indexes->items))
        schema.indexes.append(index.data()->def);
    connection_->schema().createTable(schema);
    // Attaching and fixing come after createTable, so if creation raises, the definition stays
    // unattached and can be changed and appended again.
    data.connection = connection_;
    for (const Field& field : std::as_const(data.fields->items))
        field.data()->fixed = true;
    for (const Index& index : std::as_const(data.indexes->items))
        index.data()->fixed = true;
}

void TableDefs::Delete(const QString& name)
{
    connection_->requireOpen(kSource);
    connection_->schema().dropTable(name);
}

} // namespace platform
