/*
 * Holds row pointers in an open-addressed table with linear probing, and reads each key from its
 * row's own texts. An insert doubles the table before it would pass half full. A removal shifts
 * later entries of the probe run back, so no deleted markers are needed.
 */
#include "platform/ui/ListKeyIndex.h"

#include "platform/ui/ListItem.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
constexpr std::size_t kSmallestTable = 16;
}

std::size_t ListKeyIndex::home(const ListItem* item) const
{
    return item->texts_.hashAt(ListItem::kKey) & mask();
}

ListItem* ListKeyIndex::find(QStringView key) const
{
    if (slots_.empty() || key.isEmpty())
        return nullptr;
    for (std::size_t at = ListRowTexts::hashOf(key) & mask();; at = (at + 1) & mask()) {
        ListItem* item = slots_[at];
        // An empty slot ends the probe; one is always reached because at most half the slots are
        // used.
        if (!item || item->texts_.equals(ListItem::kKey, key))
            return item;
    }
}

void ListKeyIndex::insert(ListItem* item)
{
    // With 16 slots, the ninth insert sees (8+1)*2 = 18 > 16 and doubles the table to 32 first.
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    std::size_t at = home(item);
    while (slots_[at])
        at = (at + 1) & mask();
    slots_[at] = item;
    ++used_;
}

void ListKeyIndex::grow()
{
    const std::size_t size = std::max(kSmallestTable, 2 * slots_.size());
    const std::vector<ListItem*> old = std::exchange(slots_, std::vector<ListItem*>(size));
    used_ = 0;
    for (ListItem* item : old) {
        if (item)
            insert(item);
    }
}

void ListKeyIndex::remove(const ListItem* item)
{
    if (slots_.empty())
        return;
    std::size_t hole = home(item);
    while (slots_[hole] && slots_[hole] != item)
        hole = (hole + 1) & mask();
    if (!slots_[hole])
        return;
    // Rows after the hole that would no longer be reached from their home move into it.
    for (std::size_t at = (hole + 1) & mask(); slots_[at]; at = (at + 1) & mask()) {
        const std::size_t from = home(slots_[at]);
        // Tests whether home lies cyclically in (hole, at]. If it does, the entry is still reached
        // from its home once the hole empties; otherwise it moves into the hole.
        const bool reachable = hole <= at ? hole < from && from <= at : hole < from || from <= at;
        if (!reachable) {
            slots_[hole] = slots_[at];
            hole = at;
        }
    }
    slots_[hole] = nullptr;
    --used_;
}

void ListKeyIndex::clear()
{
    slots_ = {};
    used_ = 0;
}

} // namespace platform
