#pragma once

#include "platform/db/TableDef.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class DbConnection;

// The tables of a database in the order they were made, the layer's own system table
// among them. Append adds a new table with its fields and indexes, complete or not at all;
// Delete drops a table with its rows.
class TableDefs {
public:
    std::int16_t Count() const;
    TableDef Item(const QString& name) const;
    TableDef Item(int position) const;
    void Append(const TableDef& table);
    void Delete(const QString& name);

    explicit TableDefs(std::shared_ptr<DbConnection> connection);

private:
    std::shared_ptr<DbConnection> connection_;
};

} // namespace platform
