/*
 * Indexes wraps shared IndexesData and works as Fields does. Without a connection, Append and
 * Delete edit the in-memory list. With one, they change the table's indexes through the schema
 * store and reload the list from tableIndexes. There is no read-only flag here; only an open
 * connection is needed.
 */
#include "platform/db/Indexes.h"

#include "platform/core/CaseFold.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/core/Limits.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Indexes"_s;

[[noreturn]] void notFound() { raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource); }

// Linear scan comparing case-folded names, so "PK" and "pk" name the same index; the first match
// wins.
int positionOf(const IndexesData& data, const QString& name)
{
    for (int i = 0; i < data.items.size(); ++i) {
        if (equalsCaseFolded(data.items[i].Name(), name))
            return i;
    }
    return -1;
}

} // namespace

Indexes::Indexes(std::shared_ptr<IndexesData> data) : d_(std::move(data)) {}

// checkedInt16 guards the narrowing from the list's size to the 16-bit count.
std::int16_t Indexes::Count() const { return checkedInt16(d_->items.size(), kSource); }

Index Indexes::Item(const QString& name) const
{
    const int position = positionOf(*d_, name);
    if (position < 0)
        notFound();
    return d_->items[position];
}

Index Indexes::Item(int position) const
{
    if (position < 0 || position >= d_->items.size())
        notFound();
    return d_->items[position];
}

void Indexes::Append(const Index& index)
{
    if (d_->connection) {
        d_->connection->requireOpen(kSource);
        d_->connection->schema().addIndex(d_->table, index.data()->def);
        // Once stored, the index's definition is frozen for every copy that shares this data.
        index.data()->fixed = true;
        *d_ = *tableIndexes(d_->connection, d_->table);
        return;
    }
    // A detached list refuses a second index of the same name, ignoring case, with the
    // index-exists error.
    if (positionOf(*d_, index.Name()) >= 0)
        raiseDbError(DbError::kIndexExists, u"Index '"_s + index.Name() + u"' already exists."_s, kSource);
    d_->items.append(index);
}

void Indexes::Delete(const QString& name)
{
    if (d_->connection) {
        d_->connection->requireOpen(kSource);
        d_->connection->schema().dropIndex(d_->table, name);
        *d_ = *tableIndexes(d_->connection, d_->table);
        return;
    }
    const int position = positionOf(*d_, name);
    if (position < 0)
        notFound();
    d_->items.removeAt(position);
}

} // namespace platform
