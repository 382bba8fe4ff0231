#pragma once

#include <cstdint>

// Flags cross every component interface as 16-bit integers: True is -1, False is 0,
// and a flag tested against zero takes any non-zero value as true.
namespace platform {

using Flag = std::int16_t;

inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

constexpr Flag toFlag(bool value) { return value ? kTrue : kFalse; }
constexpr bool isSet(Flag value) { return value != 0; }

} // namespace platform
