/*
 * Turns the collection's 1-based positions and keys into the model's 0-based rows. Positions out
 * of range and unknown keys raise control errors.
 */
#include "platform/ui/ListItemCollection.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListRowModel.h"

using namespace Qt::StringLiterals;

namespace platform {

ListItem* ListItemCollection::Add(std::int32_t Index, const QString& Key, const QString& Text)
{
    if (Index < 0 || Index > Count() + 1)
        raiseControlError(kErrIndexOutOfBounds, u"ListView"_s);
    // Index 0 and Index Count()+1 both append: with 3 rows, either gives 0-based position 3.
    return model_.add(Index == 0 ? Count() : Index - 1, Key, Text);
}

std::int32_t ListItemCollection::Count() const { return model_.count(); }

ListItem* ListItemCollection::Item(std::int32_t Index) const
{
    if (Index < 1 || Index > Count())
        raiseControlError(kErrIndexOutOfBounds, u"ListView"_s);
    return model_.at(Index - 1);
}

ListItem* ListItemCollection::Item(const QString& Key) const
{
    ListItem* item = model_.find(Key);
    if (!item)
        raiseControlError(kErrElementNotFound, u"ListView"_s);
    return item;
}

void ListItemCollection::Remove(std::int32_t Index)
{
    // Called for its range check alone, which raises before anything is removed.
    Item(Index);
    model_.removeAt(Index - 1);
}

void ListItemCollection::Remove(const QString& Key) { model_.removeAt(Item(Key)->Index() - 1); }

void ListItemCollection::Clear() { model_.clear(); }

} // namespace platform
