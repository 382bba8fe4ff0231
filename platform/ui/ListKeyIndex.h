#pragma once

#include <QStringView>

#include <cstddef>
#include <vector>

namespace platform {

class ListItem;

// The rows of a list by key: a table of row pointers found by the hash of the key each row holds,
// with no key stored twice and nothing allocated an entry.
class ListKeyIndex {
public:
    ListItem* find(QStringView key) const;
    // The row's key is not empty and not held yet.
    void insert(ListItem* item);
    void remove(const ListItem* item);
    void clear();

private:
    std::size_t home(const ListItem* item) const;
    std::size_t mask() const { return slots_.size() - 1; }
    void grow();

    std::vector<ListItem*> slots_; // a power of two of them, at most half in use
    std::size_t used_ = 0;
};

} // namespace platform
