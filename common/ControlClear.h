#pragma once

#include "common/clsMouse.h"
#include "platform/core/Flags.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/WindowUpdateLock.h"

#include <QString>

// Empties a list or tree control from its last entry to its first (a tree's children come
// after their parents, so the last entry never has children left), with the busy pointer on
// and the control's drawing held back while it runs when asked. Only a drawing lock this
// call took is released, also when removing fails; a failure then passes to the caller.
template <typename Control, typename EntriesOf>
void clearControl(Control* control, EntriesOf entriesOf, platform::Flag bHourglass, platform::Flag bLockUpdate,
                  const QString& source)
{
    struct DrawingLock {
        bool locked = false;
        void release()
        {
            if (locked)
                platform::lockWindowUpdate(0);
            locked = false;
        }
        ~DrawingLock() { release(); }
    } lock;

    if (platform::isSet(bHourglass))
        clsMouse().HourGlassOn(platform::kTrue);
    if (!control)
        platform::raiseError(platform::kErrObjectNotSet, source);
    auto& entries = entriesOf(*control);
    if (platform::isSet(bLockUpdate))
        lock.locked = platform::lockWindowUpdate(control->hWnd());
    for (std::int32_t index = entries.Count(); index >= 1; --index)
        entries.Remove(index);
    lock.release();
    if (platform::isSet(bHourglass))
        clsMouse().HourGlassOff();
}
