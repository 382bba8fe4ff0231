/*
 * Exposes a row's cells from 1 up as sub-items, cell 0 not being one, so a row with n cells has n
 * - 1 sub-items.
 */
#include "platform/ui/ListSubItemCollection.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/ListItem.h"

using namespace Qt::StringLiterals;

namespace platform {

int ListSubItemCollection::Count() const { return item_->cellCount() - 1; }

ListSubItem ListSubItemCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        raiseControlError(kErrIndexOutOfBounds, u"ListView"_s);
    return ListSubItem(item_, index);
}

} // namespace platform
