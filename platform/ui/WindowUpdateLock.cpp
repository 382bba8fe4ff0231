/*
 * Keeps the one locked window in a function-local guarded pointer. If that widget is destroyed
 * while locked, the pointer clears itself, so the next lock can succeed.
 */
#include "platform/ui/WindowUpdateLock.h"

#include "platform/ui/WindowHandle.h"

#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
QPointer<QWidget>& lockedWindow()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

bool lockWindowUpdate(std::int32_t handle)
{
    QPointer<QWidget>& locked = lockedWindow();
    // Handle 0 turns updates back on for the locked window, and reports false when nothing was
    // locked.
    if (handle == 0) {
        if (locked.isNull())
            return false;
        locked->setUpdatesEnabled(true);
        locked.clear();
        return true;
    }
    if (!locked.isNull())
        return false;
    QWidget* window = widgetForHandle(handle);
    if (!window)
        return false;
    window->setUpdatesEnabled(false);
    locked = window;
    return true;
}

} // namespace platform
