/*
 * Adds, finds and removes tree nodes for a form's code. It turns a relative key and a relationship
 * into a parent and a row in the model, and checks 1-based indexes and keys before the model is
 * touched.
 */
#include "platform/ui/NodeCollection.h"

#include "platform/ui/ControlErrors.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/TreeNodeModel.h"

using namespace Qt::StringLiterals;

namespace platform {

Node* NodeCollection::Add(const QString& Relative, std::int16_t Relationship, const QString& Key, const QString& Text,
                          const QString& Image, const QString& SelectedImage)
{
    // An empty Relative ignores Relationship.
    if (Relative.isEmpty())
        return model_.add(nullptr, model_.childCount(nullptr), Key, Text, Image, SelectedImage);
    // A Relative key that the tree does not hold raises element-not-found here.
    Node* relative = Item(Relative);
    const int siblings = model_.childCount(relative->Parent());
    const int row = model_.indexFor(relative).row();
    // With the relative at row 2 of 5 siblings, tvwFirst inserts at 0, tvwPrevious at 2 (the
    // relative moves to 3), tvwNext at 3 and tvwLast at 5.
    switch (Relationship) {
    case tvwChild: return model_.add(relative, relative->Children(), Key, Text, Image, SelectedImage);
    case tvwFirst: return model_.add(relative->Parent(), 0, Key, Text, Image, SelectedImage);
    case tvwLast: return model_.add(relative->Parent(), siblings, Key, Text, Image, SelectedImage);
    case tvwNext: return model_.add(relative->Parent(), row + 1, Key, Text, Image, SelectedImage);
    case tvwPrevious: return model_.add(relative->Parent(), row, Key, Text, Image, SelectedImage);
    default: raiseError(kErrInvalidCall, u"TreeView"_s);
    }
}

std::int32_t NodeCollection::Count() const { return model_.count(); }

Node* NodeCollection::Item(std::int32_t Index) const
{
    // Valid indexes run from 1 to Count; 0 or Count + 1 raise out-of-bounds.
    if (Index < 1 || Index > Count())
        raiseControlError(kErrIndexOutOfBounds, u"TreeView"_s);
    return model_.at(Index - 1);
}

Node* NodeCollection::Item(const QString& Key) const
{
    Node* node = model_.find(Key);
    if (!node)
        raiseControlError(kErrElementNotFound, u"TreeView"_s);
    return node;
}

// Going through Item makes a bad index or key raise before anything is removed.
void NodeCollection::Remove(std::int32_t Index) { model_.remove(Item(Index)); }

void NodeCollection::Remove(const QString& Key) { model_.remove(Item(Key)); }

void NodeCollection::Clear() { model_.clear(); }

} // namespace platform
