#pragma once

#include "platform/ui/MousePointer.h"

#include <cmath>
#include <cstdint>

namespace platform {

// Places and sizes cross the form interfaces in twips; the screen works in pixels.
inline std::int32_t pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

} // namespace platform
