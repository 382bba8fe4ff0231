#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <functional>

namespace platform {
class ListViewControl;
}

// What start-up and the main window call of the parts of the program that stand beside them:
// each part sets its hook when it joins the program, and tests set them to watch the calls.
// A hook that nobody has set does nothing, so a window it would open simply does not open.
struct ShellHooks {
    // Adds the tray icons the settings ask for.
    std::function<void()> InitTrayIcons = [] {};
    // Shows the options window and returns when it is closed.
    std::function<void()> ShowOptions = [] {};
    // Refreshes the catalogue from the music folders; a full refresh asks nothing first.
    std::function<void(platform::Flag bFullRefresh)> RefreshMP3Database = [](platform::Flag) {};
    // Opens a playlist window with the file without asking for one (an empty name: a new list).
    std::function<void(const QString& cFile)> OpenMP3Playlist = [](const QString&) {};
    std::function<void()> OpenMP3Browser = [] {};
    // Fills a track list from a path list file, each path looked up in the catalogue: the rows
    // replaced, or added after them with bAppend, or brought up to date with bUpdate; lMsg
    // tells of a missing file, bProgress allows the progress dialog.
    std::function<void(platform::ListViewControl* lvw, const QString& cFile, platform::Flag bAppend,
                       platform::Flag lMsg, platform::Flag bUpdate, platform::Flag bProgress)>
        OpenPlaylist = [](platform::ListViewControl*, const QString&, platform::Flag, platform::Flag, platform::Flag,
                          platform::Flag) {};
    // Shows the catalogue's track total in the status bar.
    std::function<void()> ShowTotalTracks = [] {};
    // Polls the player once; with bShowTime the control bar's time display follows it too.
    std::function<void(platform::Flag bShowTime)> UpdatePlayerStatus = [](platform::Flag) {};
    // Hands the active track list's rows to the player, all or the selected ones: with bClear the
    // player's list is emptied first, with bPlay it starts playing, with bExport the rows are
    // written to the list the player is given.
    std::function<void(platform::Flag bAll, platform::Flag bClear, platform::Flag bPlay, platform::Flag bExport)>
        ZephloAction = [](platform::Flag, platform::Flag, platform::Flag, platform::Flag) {};
};

// The hooks of this process.
ShellHooks& shellHooks();
