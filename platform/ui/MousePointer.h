#pragma once

#include <QPoint>

namespace platform {

// The process-wide mouse pointer setting, over Qt's override cursor.
namespace MousePointer {
inline constexpr int kDefault = 0;
inline constexpr int kArrowHourglass = 13;
inline constexpr int kHourglass = 11;
} // namespace MousePointer

int screenMousePointer();
void setScreenMousePointer(int pointer);

// Cursor display count: every hide needs one show; the cursor shows while it is 0 or more.
int showCursor(bool show);

// Where the cursor is, in screen pixels; a test may replace the source.
class CursorPosition {
public:
    virtual ~CursorPosition() = default;
    virtual QPoint position() = 0;
    virtual void setPosition(const QPoint& position) = 0;
};
CursorPosition& cursorPosition();
void setCursorPosition(CursorPosition* source); // not owned; nullptr returns to the real cursor

// Screen twips per pixel: fixed, so that stored positions mean the same on every screen.
inline constexpr int kTwipsPerPixel = 15;

} // namespace platform
