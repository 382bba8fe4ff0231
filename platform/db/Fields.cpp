/*
 * Fields wraps shared FieldsData, which holds a list of Field handles and, for a table in a
 * database, the connection and the table name. Without a connection, Append and Delete edit the
 * list in memory. With one, they change the table's schema through the connection and then reload
 * the whole list from tableFields, so the items follow the stored table. Both refuse read-only
 * data and a closed connection before changing anything.
 */
#include "platform/db/Fields.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Fields"_s;

[[noreturn]] void notFound() { raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource); }

// Append and Delete run this before any change: a read-only list refuses, and a connected list
// needs its connection open.
void requireChangeable(const FieldsData& data)
{
    if (data.readOnly)
        raiseDbError(DbError::kInvalidOperation, u"Invalid operation: a record set's fields cannot change."_s, kSource);
    if (data.connection)
        data.connection->requireOpen(kSource);
}

} // namespace

Fields::Fields(std::shared_ptr<FieldsData> data) : d_(std::move(data)) {}

// checkedInt16 guards the narrowing from the list's size to the 16-bit count.
std::int16_t Fields::Count() const { return checkedInt16(d_->items.size(), kSource); }

Field Fields::Item(const QString& name) const
{
    // A negative position from the name lookup means no such name, and that raises item-not-found
    // instead of indexing the list.
    const int position = d_->position(name);
    if (position < 0)
        notFound();
    return d_->items[position];
}

Field Fields::Item(int position) const
{
    if (position < 0 || position >= d_->items.size())
        notFound();
    return d_->items[position];
}

void Fields::Append(const Field& field)
{
    requireChangeable(*d_);
    if (d_->connection) {
        d_->connection->schema().addField(d_->table, field.data()->def);
        // Marked fixed after the schema change, so the field's name, type, size and attributes can
        // no longer be set through any copy of it.
        field.data()->fixed = true;
        *d_ = *tableFields(d_->connection, d_->table);
        return;
    }
    // Only a detached list checks duplicate names here; a connected list leaves that to the schema
    // store.
    if (d_->position(field.Name()) >= 0)
        raiseDbError(DbError::kDuplicateFieldName, u"Cannot define field '"_s + field.Name() + u"' more than once."_s,
                     kSource);
    d_->items.append(field);
}

void Fields::Delete(const QString& name)
{
    requireChangeable(*d_);
    if (d_->connection) {
        d_->connection->schema().dropField(d_->table, name);
        *d_ = *tableFields(d_->connection, d_->table);
        return;
    }
    const int position = d_->position(name);
    if (position < 0)
        notFound();
    d_->items.removeAt(position);
}

} // namespace platform
