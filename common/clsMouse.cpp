/*
 * Keeps the nesting of busy sections on the stack that modMouse shares, and reads or moves the
 * mouse pointer. HourGlassOn pushes a level with its disable flag, and HourGlassOff pops one.
 * Either call disables or re-enables all forms when the flags of the two neighbouring levels
 * differ. The pointer returns to the default only when the level is back at 0. Positions are in
 * pixels, or in twips when nScaleMode is 1.
 */
#include "common/clsMouse.h"

#include "common/clsForms.h"
#include "common/modMouse.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "platform/ui/MousePointer.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int16_t kScaleTwips = 1;

std::int32_t toScale(int pixels, std::int16_t nScaleMode)
{
    // One pixel is kTwipsPerPixel twips.
    return nScaleMode == kScaleTwips ? pixels * platform::kTwipsPerPixel : pixels;
}

int toPixels(std::int32_t value, std::int16_t nScaleMode)
{
    if (nScaleMode != kScaleTwips)
        return value;
    // Twips are rounded to the nearest pixel.
    return static_cast<int>(std::lround(static_cast<double>(value) / platform::kTwipsPerPixel));
}

} // namespace

void clsMouse::HourGlassOff() const
{
    auto& stack = modMouse::busyStack();
    // The flag of the section being closed, read before the pop.
    const bool noted = stack.disableFlags.at(stack.level);
    // At level 0 nothing is popped, so a call there only compares level 0's flag with itself and
    // resets the pointer.
    if (stack.level > 0) {
        --stack.level;
        stack.disableFlags.resize(stack.level + 1);
    }
    const bool current = stack.disableFlags.at(stack.level);
    if (current != noted)
        clsForms().SetFormEnabledAll(platform::toFlag(!current), 0);
    if (stack.level <= 0) {
        platform::setScreenMousePointer(platform::MousePointer::kDefault);
        platform::yieldToEventLoop();
    }
}

void clsMouse::HourGlassOn(std::int16_t lDisable) const
{
    auto& stack = modMouse::busyStack();
    const std::int16_t level = platform::checkedInt16(static_cast<long long>(stack.level) + 1, u"Common"_s);
    stack.level = level;
    platform::setScreenMousePointer(platform::MousePointer::kHourglass);
    platform::yieldToEventLoop();
    const bool disable = lDisable != 0;
    // Resizing also drops any flags left above the new level.
    stack.disableFlags.resize(level + 1);
    stack.disableFlags[level] = disable;
    // The forms change only when this section differs from the one around it, so a disabling
    // section nested in another one does nothing to them.
    if (disable != stack.disableFlags.at(level - 1))
        clsForms().SetFormEnabledAll(platform::toFlag(!disable), 0);
}

void clsMouse::ShowMouse(std::int16_t lShow) const { platform::showCursor(lShow != 0); }

void clsMouse::SetMousePos(std::int32_t nX, std::int32_t nY, std::int16_t nScaleMode, std::int16_t lAbs) const
{
    std::int32_t x = nX;
    std::int32_t y = nY;
    if (lAbs == 0) {
        // In relative mode the offset is added to the current position in the same scale.
        x += GetMousePosX(nScaleMode).toInt();
        y += GetMousePosY(nScaleMode).toInt();
    }
    platform::cursorPosition().setPosition(QPoint(toPixels(x, nScaleMode), toPixels(y, nScaleMode)));
}

QVariant clsMouse::GetMousePosX(std::int16_t nScaleMode) const
{
    return toScale(platform::cursorPosition().position().x(), nScaleMode);
}

QVariant clsMouse::GetMousePosY(std::int16_t nScaleMode) const
{
    return toScale(platform::cursorPosition().position().y(), nScaleMode);
}

void clsMouse::GetMousePos(std::int32_t& nX, std::int32_t& nY, std::int16_t nScaleMode) const
{
    const QPoint position = platform::cursorPosition().position();
    nX = toScale(position.x(), nScaleMode);
    nY = toScale(position.y(), nScaleMode);
}

std::int16_t clsMouse::busyLevel() { return modMouse::busyStack().level; }
