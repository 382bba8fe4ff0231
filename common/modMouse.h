#pragma once

#include <cstdint>
#include <vector>

// The process-wide busy-pointer stack: one disable flag per open busy section, with the
// flag of level 0 always false.
namespace modMouse {

struct BusyStack {
    std::int16_t level = 0;
    std::vector<bool> disableFlags{false};
};

BusyStack& busyStack();

} // namespace modMouse
