#pragma once

#include "platform/ui/ListItem.h"

#include <QString>

#include <cstdint>

namespace platform {

class ListRowModel;

// The rows of a list view, numbered from 1 in list order, found by position or by key.
class ListItemCollection {
public:
    explicit ListItemCollection(ListRowModel& model) : model_(model) {}

    // Adds a row before row Index, or as the last row when Index is 0; while the list is
    // sorted the row goes to its sorted place. An empty key gives the row no key.
    ListItem* Add(std::int32_t Index, const QString& Key, const QString& Text);
    std::int32_t Count() const;
    ListItem* Item(std::int32_t Index) const;
    ListItem* Item(const QString& Key) const;
    void Remove(std::int32_t Index);
    void Remove(const QString& Key);
    void Clear();

private:
    ListRowModel& model_;
};

} // namespace platform
