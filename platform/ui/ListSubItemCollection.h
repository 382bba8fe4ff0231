#pragma once

#include "platform/ui/ListSubItem.h"

namespace platform {

class ListItem;

// The sub-items that a row holds: setting sub-item j creates sub-items 1 to j.
class ListSubItemCollection {
public:
    explicit ListSubItemCollection(ListItem* item) : item_(item) {}

    int Count() const;
    // Sub-items 1 to Count; any other number is out of bounds.
    ListSubItem Item(int index) const;

private:
    ListItem* item_;
};

} // namespace platform
