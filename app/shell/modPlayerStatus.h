#pragma once

#include "platform/core/Flags.h"

// The once-a-second poll of the player and the control bar's volume program.
namespace modPlayerStatus {

// Shows the player's song and play state in the status bar's "Zephlo" panel and in tray icon
// 1's tip, each rewritten only when it changed; unless the main window is minimised, keeps the
// player's playlist window in step and, with bShowTime, the control bar's time display. A run
// that fails ends silently; a tick that comes while a run yields returns at once.
void UpdatePlayerStatus(platform::Flag& bShowTime);

// Starts the program of the setting "Options"/"VolumeEXE" with its window in front; with the
// setting empty, says where to set it.
void ShowVolumeControl();

} // namespace modPlayerStatus
