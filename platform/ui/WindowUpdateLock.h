#pragma once

#include <cstdint>

namespace platform {

// Stops a window from redrawing until it is unlocked. As the window system allows, one
// window at a time: locking while another window is locked fails, and handle 0 unlocks
// whichever window holds the lock. Returns whether the call took effect.
bool lockWindowUpdate(std::int32_t handle);

} // namespace platform
