#pragma once

#include "platform/core/Flags.h"

#include <cstdint>

// Waits, and the typing delay that acts once the user has paused.
class clsDelay {
public:
    using Flag = platform::Flag;

    void Delay(double nSeconds, std::int16_t lDoEvent, std::int16_t lHourGlass) const;
    Flag KeyDelay(double nDelay) const;
};
