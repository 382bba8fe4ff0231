#pragma once

#include "platform/core/Flags.h"

#include <cstdint>
#include <functional>

// Waits, and the typing delay that acts once the user has paused.
class clsDelay {
public:
    using Flag = platform::Flag;

    void Delay(double nSeconds, std::int16_t lDoEvent, std::int16_t lHourGlass) const;
    Flag KeyDelay(double nDelay) const;

    // The clock the waits read, in seconds; tests drive it to see a delay end without waiting
    // for it. An empty function returns to the steady clock.
    static void setClock(std::function<double()> clock);
};
