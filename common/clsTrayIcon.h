#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

class QWidget;

// Notification-area (tray) icons in the process-wide slots 0 to 10. Mouse actions on an
// icon reach picNotify as mouse moves whose x position in pixels is the action's mouse
// message number (514 left button released, 517 right button released, ...). Where the
// desktop has no tray the calls succeed without showing anything. Failures end silently.
class clsTrayIcon {
public:
    using Flag = platform::Flag;

    // picIcon is a picture box (a label showing a pixmap) or a window (its icon).
    void InitTrayIcon(std::int16_t nIndex, QWidget* picNotify, const QString& cToolTip, QWidget* picIcon) const;
    void KillTrayIcon(std::int16_t nIndex) const;
    void ModifyTrayIconToolTip(std::int16_t nIndex, const QString& cToolTip) const;

    // True when some icon is on the tray where the user can see it: a window may be hidden
    // "to the tray" only then, or nothing on screen would bring it back.
    Flag IsTrayIconVisible() const;
};
