#pragma once

#include "platform/core/RuntimeError.h"

#include <cmath>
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

// A number rounded as the conversions to 16 and 32 bits round it: halves to the even
// neighbour; Overflow outside the range (and for a value that is no number at all).
inline std::int32_t roundedInt32(double value, const QString& source = {})
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        raiseError(kErrOverflow, source);
    return static_cast<std::int32_t>(rounded);
}

inline std::int16_t roundedInt16(double value, const QString& source = {})
{
    return checkedInt16(roundedInt32(value, source), source);
}

} // namespace platform
