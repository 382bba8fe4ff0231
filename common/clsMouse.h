#pragma once

#include "platform/core/Flags.h"

#include <QVariant>

#include <cstdint>

// Busy sections nest on one process-wide stack: the hourglass comes with the first, the
// registered forms may be disabled for a section, and the pointer returns to the default
// only when the outermost section ends.
class clsMouse {
public:
    using Flag = platform::Flag;

    void HourGlassOff() const;
    void HourGlassOn(std::int16_t lDisable) const;
    void ShowMouse(std::int16_t lShow) const;
    void SetMousePos(std::int32_t nX, std::int32_t nY, std::int16_t nScaleMode, std::int16_t lAbs) const;
    QVariant GetMousePosX(std::int16_t nScaleMode) const;
    QVariant GetMousePosY(std::int16_t nScaleMode) const;
    void GetMousePos(std::int32_t& nX, std::int32_t& nY, std::int16_t nScaleMode) const;

    // The number of open busy sections.
    static std::int16_t busyLevel();
};
