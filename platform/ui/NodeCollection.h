#pragma once

#include "platform/ui/Node.h"

#include <QString>

#include <cstdint>

namespace platform {

class TreeNodeModel;

// Where Add places a node relative to the node named by its Relative key.
enum TreeRelationship : std::int16_t {
    tvwFirst = 0,    // first sibling of the relative
    tvwLast = 1,     // last sibling of the relative
    tvwNext = 2,     // right after the relative
    tvwPrevious = 3, // right before the relative
    tvwChild = 4,    // last child of the relative
};

// The nodes of a tree view, numbered from 1 in the order they were added, found by position
// or by key.
class NodeCollection {
public:
    explicit NodeCollection(TreeNodeModel& model) : model_(model) {}

    // An empty Relative adds a last top-level node. A key that the tree holds already is
    // refused with the duplicate-key error; an empty key gives the node no key.
    Node* Add(const QString& Relative, std::int16_t Relationship, const QString& Key, const QString& Text,
              const QString& Image = {}, const QString& SelectedImage = {});
    std::int32_t Count() const;
    Node* Item(std::int32_t Index) const;
    Node* Item(const QString& Key) const;
    // Removes the node with all its descendants.
    void Remove(std::int32_t Index);
    void Remove(const QString& Key);
    void Clear();

private:
    TreeNodeModel& model_;
};

} // namespace platform
