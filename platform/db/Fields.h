#pragma once

#include "platform/db/Field.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

struct FieldsData;

// The fields of a table definition or of a record set, in their order. Item takes a name
// (letter case ignored) or a position from 0 and fails for one that is not there. Appending
// to or deleting from the fields of a table in a database changes that table.
class Fields {
public:
    std::int16_t Count() const;
    Field Item(const QString& name) const;
    Field Item(int position) const;
    void Append(const Field& field);
    void Delete(const QString& name);

    explicit Fields(std::shared_ptr<FieldsData> data);

private:
    std::shared_ptr<FieldsData> d_;
};

} // namespace platform
