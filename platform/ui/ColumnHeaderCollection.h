#pragma once

#include "platform/ui/ColumnHeader.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class ListViewControl;

// The columns of a list view, numbered from 1 in the order they were added, with keyed
// lookup. Column 1 shows the rows' texts, column j + 1 their sub-item j.
class ColumnHeaderCollection {
public:
    explicit ColumnHeaderCollection(ListViewControl* view) : view_(view) {}
    ~ColumnHeaderCollection();

    // Adds a last column; a key that the list holds already is refused with the duplicate-key error.
    ColumnHeader* Add(const QString& key, const QString& text, double width);
    int Count() const { return static_cast<int>(columns_.size()); }
    ColumnHeader* Item(std::int32_t index) const;
    ColumnHeader* Item(const QString& key) const;

private:
    ListViewControl* view_;
    std::vector<std::unique_ptr<ColumnHeader>> columns_;
    QHash<QString, ColumnHeader*> keys_;
};

} // namespace platform
