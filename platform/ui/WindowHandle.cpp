/*
 * Gives each widget a number the first time it is asked for. The number is stored twice: as a
 * dynamic property on the widget, so later requests return the same number, and in a process-wide
 * map to a guarded pointer, so a lookup can tell when the widget is gone.
 */
#include "platform/ui/WindowHandle.h"

#include <QHash>
#include <QPointer>

namespace platform {

namespace {
constexpr const char* kHandleProperty = "jxWindowHandle";

QHash<std::int32_t, QPointer<QWidget>>& handles()
{
    static QHash<std::int32_t, QPointer<QWidget>> map;
    return map;
}
} // namespace

std::int32_t windowHandle(QWidget* widget)
{
    if (!widget)
        return 0;
    const QVariant stored = widget->property(kHandleProperty);
    if (stored.isValid())
        return stored.toInt();
    // Handles start at 0x10000 and rise by 4, so the first widget gets 0x10000 and the second
    // 0x10004; none is ever 0, which stands for no widget.
    static std::int32_t next = 0x10000;
    const std::int32_t handle = next;
    next += 4;
    widget->setProperty(kHandleProperty, handle);
    handles().insert(handle, widget);
    return handle;
}

QWidget* widgetForHandle(std::int32_t handle)
{
    auto it = handles().find(handle);
    if (it == handles().end())
        return nullptr;
    // A widget that has died is dropped from the map at its first lookup.
    if (it.value().isNull()) {
        handles().erase(it);
        return nullptr;
    }
    return it.value().data();
}

} // namespace platform
