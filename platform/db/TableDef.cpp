/*
 * A TableDef is either unattached, holding its own name, fields and indexes in TableDefData, or
 * attached once its data has a connection. An attached TableDef reads Attributes, Fields and
 * Indexes from the live schema by table name and cannot be renamed. TableDefs sets the connection
 * when it appends a table or hands one out.
 */
#include "platform/db/TableDef.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"
#include "platform/db/DbSchemaStore.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"TableDef"_s;
}

TableDef::TableDef() : d_(std::make_shared<TableDefData>()) {}

TableDef::TableDef(const QString& name) : TableDef() { d_->name = name; }

TableDef::TableDef(std::shared_ptr<TableDefData> data) : d_(std::move(data)) {}

QString TableDef::Name() const { return d_->name; }

void TableDef::setName(const QString& name)
{
    // Attached data is looked up in the schema by this name, so renaming it would lose the table.
    if (d_->connection)
        raiseDbError(DbError::kInvalidOperation, u"Invalid operation: the table belongs to a database."_s, kSource);
    d_->name = name;
}

std::int32_t TableDef::Attributes() const
{
    // An unattached definition has no attributes and reads as 0.
    if (!d_->connection)
        return 0;
    d_->connection->requireOpen(kSource);
    return d_->connection->schema().table(d_->name).attributes;
}

platform::Fields TableDef::Fields() const
{
    if (!d_->connection)
        return platform::Fields(d_->fields);
    d_->connection->requireOpen(kSource);
    return platform::Fields(tableFields(d_->connection, d_->name));
}

platform::Indexes TableDef::Indexes() const
{
    if (!d_->connection)
        return platform::Indexes(d_->indexes);
    d_->connection->requireOpen(kSource);
    return platform::Indexes(tableIndexes(d_->connection, d_->name));
}

} // namespace platform
