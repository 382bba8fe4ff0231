#pragma once

#include <QString>

// The program's icons on the desktop's tray: the program itself and four player buttons, each
// switched on by its own setting.
namespace modMain {

// Adds the icons whose settings "Options"/"TrayIcon1" to "TrayIcon5" are on.
void InitTrayIcons();

// A mouse action on the icon named cIcon ("Main", "PlayPause", "Stop", "Previous", "Next"), as its
// receiver hears it: X in twips carries the action's mouse message number. A left button release
// acts at once, a right button release pops up the tray menu; all else is ignored, and so is an
// action that comes while the last one has not ended.
void ProcessTrayIconEvent(const QString& cIcon, float X, float Y);

} // namespace modMain
