/*
 * Builds the shared data behind a table's Fields and Indexes collections from the connection's
 * schema, and finds a field's position by name. A lookup tries the exact name first, then the
 * case-folded form. Both name maps are rebuilt on demand whenever the number of items differs from
 * the number they were last built for.
 */
#include "platform/db/DbObjectData.h"

#include "platform/core/CaseFold.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbSchemaStore.h"

namespace platform {

namespace {

QString foldedName(const QString& name)
{
    const std::u32string folded = caseFoldedCodePoints(name);
    return QString::fromUcs4(folded.data(), qsizetype(folded.size()));
}

} // namespace

int FieldsData::position(const QString& name) const
{
    // namedItems_ starts at -1, so the first lookup always builds the maps; later lookups rebuild
    // only when the item count has changed since the last build.
    if (namedItems_ != items.size())
        const_cast<FieldsData*>(this)->rebuildNames();
    const auto exact = exactNames_.constFind(name);
    if (exact != exactNames_.cend())
        return exact.value();
    // Reached only when no exact name matches; -1 when the folded form matches nothing either.
    return foldedNames_.value(foldedName(name), -1);
}

void FieldsData::rebuildNames()
{
    exactNames_.clear();
    foldedNames_.clear();
    // The first of two fields with one name is the one found.
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const QString name = items[i].data()->def.name;
        exactNames_.insert(name, i);
        foldedNames_.insert(foldedName(name), i);
    }
    namedItems_ = items.size();
}

std::shared_ptr<FieldsData> tableFields(const std::shared_ptr<DbConnection>& connection, const QString& table)
{
    auto data = std::make_shared<FieldsData>();
    data->connection = connection;
    data->table = table;
    for (const DbFieldDef& def : connection->schema().table(table).fields) {
        auto field = std::make_shared<FieldData>();
        field->def = def;
        field->fixed = true;
        data->items.append(Field(field));
    }
    // Built here so that the data handed out already has its maps; namedItems_ then equals
    // items.size().
    data->rebuildNames();
    return data;
}

std::shared_ptr<IndexesData> tableIndexes(const std::shared_ptr<DbConnection>& connection, const QString& table)
{
    auto data = std::make_shared<IndexesData>();
    data->connection = connection;
    data->table = table;
    for (const DbIndexDef& def : connection->schema().table(table).indexes) {
        auto index = std::make_shared<IndexData>();
        index->def = def;
        index->fixed = true;
        data->items.append(Index(index));
    }
    return data;
}

} // namespace platform
