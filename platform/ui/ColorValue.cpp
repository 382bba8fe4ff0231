/*
 * Converts the window system's 32-bit colour values to QColor, sending any system colour to the
 * palette.
 */
#include "platform/ui/ColorValue.h"

namespace platform {

bool isSystemColor(std::int32_t value) { return (static_cast<std::uint32_t>(value) & 0x80000000u) != 0; }

QColor colorFromValue(std::int32_t value, const QPalette& palette)
{
    if (isSystemColor(value))
        return palette.color(QPalette::Text);
    const auto bits = static_cast<std::uint32_t>(value);
    // Red sits in the low byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

} // namespace platform
