/*
 * Hands out the one busy-pointer stack, built on the first call and kept until the process ends.
 */
#include "common/modMouse.h"

namespace modMouse {

BusyStack& busyStack()
{
    static BusyStack stack;
    return stack;
}

} // namespace modMouse
