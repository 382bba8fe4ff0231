#pragma once

#include "platform/Flags.h"

#include <cstdint>

// The registry of open forms. The store is one process-wide ordered collection shared by
// every instance.
class clsForms {
public:
    using Flag = platform::Flag;

    void SetFormEnabledAll(Flag lEnable, std::int32_t lExcludeHwnd) const;
    std::int16_t FormCount() const;
};
