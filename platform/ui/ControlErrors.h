#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// The errors of the controls' collections and properties, with the numbers and texts that
// callers and the error log show.
inline constexpr std::int32_t kErrInvalidPropertyValue = 380;
inline constexpr std::int32_t kErrIndexOutOfBounds = 35600;
inline constexpr std::int32_t kErrElementNotFound = 35601;

[[noreturn]] void raiseControlError(std::int32_t number, const QString& source);

} // namespace platform
