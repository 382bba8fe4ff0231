#pragma once

#include "platform/db/Index.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

struct IndexesData;

// The indexes of a table definition, in their order; as Fields.
class Indexes {
public:
    std::int16_t Count() const;
    Index Item(const QString& name) const;
    Index Item(int position) const;
    void Append(const Index& index);
    void Delete(const QString& name);

    explicit Indexes(std::shared_ptr<IndexesData> data);

private:
    std::shared_ptr<IndexesData> d_;
};

} // namespace platform
