#pragma once

#include <QWidget>

#include <cstdint>

namespace platform {

// A window's handle: a number unique in the process, given to a widget the first time it
// is asked for and kept for the widget's life (Qt's native ids would force native windows).
std::int32_t windowHandle(QWidget* widget);

// The widget that carries the handle, or nullptr when it is gone or never had one.
QWidget* widgetForHandle(std::int32_t handle);

} // namespace platform
