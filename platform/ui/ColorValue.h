#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace platform {

// Colours cross the interfaces as the window system's 32-bit values: 0x00BBGGRR for a colour
// of its own, or the high bit set for a system colour (0x80000008 is the window text).
inline constexpr std::int32_t kColorWindowText = static_cast<std::int32_t>(0x80000008u);

bool isSystemColor(std::int32_t value);

// The colour a value stands for. Text is all the controls draw in colour, so every system
// colour draws as the palette's text colour.
QColor colorFromValue(std::int32_t value, const QPalette& palette);

} // namespace platform
