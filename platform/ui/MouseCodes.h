#pragma once

#include "platform/ui/MousePointer.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <Qt>

namespace platform {

// Mouse events reach the forms' handlers with the window system's codes: buttons 1 left,
// 2 right, 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt.
inline int mouseButtonCode(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) | (buttons.testFlag(Qt::RightButton) ? 2 : 0)
        | (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

inline int shiftStateCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

// Where a mouse event on a list or tree happened, in twips from the control's top left corner
// (the event comes in the coordinates of the scrolled viewport inside the frame).
inline QPoint mousePositionInTwips(const QAbstractScrollArea* control, const QMouseEvent* event)
{
    return control->viewport()->mapTo(control, event->position().toPoint()) * kTwipsPerPixel;
}

} // namespace platform
