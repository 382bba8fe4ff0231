#pragma once

#include <QIcon>
#include <QString>

#include <cstdint>

namespace platform {

// Which fields of a notification-area request are to be used.
namespace NotifyIconFlag {
inline constexpr std::int32_t kMessage = 1;
inline constexpr std::int32_t kIcon = 2;
inline constexpr std::int32_t kTip = 4;
} // namespace NotifyIconFlag

// One notification-area (tray) icon as its owner describes it. An icon is named by its
// window and identifier together.
struct NotifyIconData {
    std::int32_t window = 0; // handle of the window told of mouse actions on the icon
    std::int32_t id = 0;
    std::int32_t flags = 0;
    std::int32_t callbackMessage = 0;
    QIcon icon;
    QString tip;
};

} // namespace platform
