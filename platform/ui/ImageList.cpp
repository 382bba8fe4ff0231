/*
 * Reads picture n of the list, counted from 1, and raises a control error for any n outside 1 to
 * count().
 */
#include "platform/ui/ImageList.h"

#include "platform/ui/ControlErrors.h"

using namespace Qt::StringLiterals;

namespace platform {

const QPixmap& ImageList::image(int n) const
{
    if (n < 1 || n > count())
        raiseControlError(kErrIndexOutOfBounds, u"ImageList"_s);
    return images_.at(n - 1);
}

} // namespace platform
