#pragma once

#include "platform/db/Fields.h"
#include "platform/db/Indexes.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

struct TableDefData;

// A table definition: a new one is filled with fields and indexes and then appended to a
// database's TableDefs; one read from TableDefs describes a table of that database as it is.
// Objects are references.
class TableDef {
public:
    TableDef();
    explicit TableDef(const QString& name);

    QString Name() const;
    void setName(const QString& name);
    // System tables carry DbAttribute::kSystemObject.
    std::int32_t Attributes() const;
    platform::Fields Fields() const;
    platform::Indexes Indexes() const;

    explicit TableDef(std::shared_ptr<TableDefData> data);
    const std::shared_ptr<TableDefData>& data() const { return d_; }

private:
    std::shared_ptr<TableDefData> d_;
};

} // namespace platform
