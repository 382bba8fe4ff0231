#pragma once

#include "platform/core/RuntimeError.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <list>
#include <optional>
#include <vector>

namespace platform {

// An ordered collection whose items may carry a text key, as the registries of open forms
// and application strings need: walks go in insertion order, lookups by key and by position
// are fast, and adding an existing key fails with the duplicate-key error.
template <typename T>
class KeyedCollection {
public:
    using Items = std::list<std::pair<QString, T>>;

    void add(const QString& key, T item)
    {
        if (index_.contains(key))
            raiseError(kErrDuplicateKey, QStringLiteral("KeyedCollection"));
        items_.emplace_back(key, std::move(item));
        index_.insert(key, std::prev(items_.end()));
        positions_.push_back(std::prev(items_.end()));
    }

    bool contains(const QString& key) const { return index_.contains(key); }

    T* find(const QString& key)
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it.value()->second;
    }

    const T* find(const QString& key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it.value()->second;
    }

    bool remove(const QString& key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        positions_.erase(std::find(positions_.begin(), positions_.end(), it.value()));
        items_.erase(it.value());
        index_.erase(it);
        return true;
    }

    int count() const { return static_cast<int>(items_.size()); }

    // The item at a position from 0 in insertion order; the position must be below count().
    const T& at(int position) const { return positions_[static_cast<size_t>(position)]->second; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    Items items_;
    QHash<QString, typename Items::iterator> index_;
    std::vector<typename Items::iterator> positions_;
};

} // namespace platform
