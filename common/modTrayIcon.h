#pragma once

#include "platform/core/Flags.h"
#include "platform/ui/NotifyIconData.h"

#include <QString>

#include <array>
#include <cstdint>

class QWidget;

// The tray icon slots of the process and the procedures behind clsTrayIcon. Every slot in
// use needs a notification window of its own: icons are told apart by their windows.
// The procedures end silently on any failure, a slot outside 0 to 10 included.
namespace modTrayIcon {

inline constexpr int kSlotCount = 11;

// A slot keeps the values of its last request, also after its icon is removed.
std::array<platform::NotifyIconData, kSlotCount>& trayIconSlots();

// picIcon is a picture box (a label showing a pixmap) or a window (its icon).
void InitTrayIcon(std::int16_t nIndex, QWidget* picNotify, const QString& cToolTip, QWidget* picIcon);
void KillTrayIcon(std::int16_t nIndex);
void ModifyTrayIconToolTip(std::int16_t nIndex, const QString& cToolTip);

// True when some slot's icon is on the desktop's tray where the user can see it.
platform::Flag IsTrayIconVisible();

} // namespace modTrayIcon
