#pragma once

#include "platform/RuntimeError.h"

#include <cstdint>
#include <limits>

namespace platform {

// Counts and positions that the interfaces hold in 16 bits end in Overflow past their range.
inline std::int16_t checkedInt16(long long value, const QString& source = {})
{
    if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
        raiseError(kErrOverflow, source);
    return static_cast<std::int16_t>(value);
}

inline std::int32_t checkedInt32(long long value, const QString& source = {})
{
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        raiseError(kErrOverflow, source);
    return static_cast<std::int32_t>(value);
}

} // namespace platform
