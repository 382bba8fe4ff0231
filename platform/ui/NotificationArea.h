#pragma once

#include "platform/ui/NotifyIconData.h"

#include <cstdint>
#include <optional>

class QSystemTrayIcon;

namespace platform {

// The desktop's notification area (system tray), holding icons named by window and
// identifier. Where the desktop has no tray, icons are still added, changed and removed,
// but none is shown.
//
// A mouse action on a shown icon reaches its window as the icon's callback message: with
// the mouse-move message (512), the window gets a mouse move whose x position in pixels is
// the action's mouse message number (514 left button released, 515 left double click,
// 517 right button released, 520 middle button released). Qt gives a disabled widget no
// mouse events, so a window that receives them must not sit on a form that gets disabled.
class NotificationArea {
public:
    enum class Request { Add = 0, Modify = 1, Delete = 2 };

    static constexpr std::int32_t kMouseMoveMessage = 512;

    // False when refused: adding an icon that exists, changing or removing one that does not.
    static bool notify(Request request, const NotifyIconData& data);

    // True when the desktop has a tray, or a test says so.
    static bool isAvailable();
    // True when the icon is on the tray where the user can see it.
    static bool isShown(std::int32_t window, std::int32_t id);
    // The tray's own icon object for a shown icon, else nullptr.
    static QSystemTrayIcon* trayIcon(std::int32_t window, std::int32_t id);

    // Tests stand in for a desktop with (true) or without (false) a tray; nullopt asks the
    // desktop again. Icons added before keep the state they were added with.
    static void setAvailableForTesting(std::optional<bool> available);
};

} // namespace platform
