#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace platform {
class ListViewControl;
class Node;
} // namespace platform

// What start-up and the main window call of the parts of the program that stand beside them:
// each part sets its hook when it joins the program, and tests set them to watch the calls.
// A hook that nobody has set does nothing, so a window it would open simply does not open.
struct ShellHooks {
    using Flag = platform::Flag;
    using ListViewControl = platform::ListViewControl;

    // Adds the tray icons the settings ask for.
    std::function<void()> InitTrayIcons = [] {};
    // Shows the options window and returns when it is closed.
    std::function<void()> ShowOptions = [] {};
    // Refreshes the catalogue from the music folders; a full refresh asks nothing first.
    std::function<void(Flag bFullRefresh)> RefreshMP3Database = [](Flag) {};
    // Opens a playlist window with the file (an empty name: a new list), or with bAsk and no
    // name the file the user picks.
    std::function<void(const QString& cFile, Flag bAsk)> OpenMP3Playlist = [](const QString&, Flag) {};
    std::function<void()> OpenMP3Browser = [] {};
    std::function<void()> OpenMP3Search = [] {};
    // Fills a track list from a path list file, each path looked up in the catalogue: the rows
    // replaced, or added after them with bAppend, or brought up to date with bUpdate; lMsg
    // tells of a missing file, bProgress allows the progress dialog.
    std::function<void(ListViewControl* lvw, const QString& cFile, Flag bAppend, Flag lMsg, Flag bUpdate,
                       Flag bProgress)>
        OpenPlaylist = [](ListViewControl*, const QString&, Flag, Flag, Flag, Flag) {};
    // Shows the catalogue's track total in the status bar.
    std::function<void()> ShowTotalTracks = [] {};
    // Polls the player once; with bShowTime the control bar's time display follows it too.
    std::function<void(Flag bShowTime)> UpdatePlayerStatus = [](Flag) {};
    // Hands the active track list's rows to the player, all or the selected ones: with bClear the
    // player's list is emptied first, with bPlay it starts playing, with bExport the rows are
    // written to the list the player is given.
    std::function<void(Flag bAll, Flag bClear, Flag bPlay, Flag bExport)> ZephloAction = [](Flag, Flag, Flag, Flag) {};

    // The playlist windows: the active one saved (to cFile; asking for a name when it has none or
    // with bSaveAs), rows of the active track list added to a playlist the user chooses, and rows
    // taken out of a playlist list, the selected ones or all.
    std::function<void(const QString& cFile, Flag bSaveAs)> SavePlaylist = [](const QString&, Flag) {};
    std::function<void(Flag bAll)> ChoosePlaylistAndAdd = [](Flag) {};
    std::function<void(ListViewControl* lvw, Flag bSelected)> RemovePlaylistTracks = [](ListViewControl*, Flag) {};
    // Rows added to a playlist list: the rows of lvwSrc (all, or the selected ones) written to the
    // path list cListFile when bExport is set, then that file's tracks appended to lvwDst; with no
    // source list the tracks of cListFile as it stands.
    std::function<void(ListViewControl* lvwSrc, ListViewControl* lvwDst, Flag bAll, const QString& cListFile,
                       Flag bExport)>
        AddToPlaylist = [](ListViewControl*, ListViewControl*, Flag, const QString&, Flag) {};

    // Edit: the active track list's selected rows cut (cMode "x") or copied ("c"), and pasted.
    std::function<void(const QString& cMode)> EditCopy = [](const QString&) {};
    std::function<void()> EditPaste = [] {};

    // The active browser window's trees: a folder's files listed (its selected folder and its
    // track list when cFolder is empty and lvw nothing), its tree collapsed, and refreshed.
    std::function<void(const QString& cFolder, ListViewControl* lvw)> RecurseFolder = [](const QString&,
                                                                                          ListViewControl*) {};
    // Shows in lvw what is selected in the tree of browse method nMethod of the browser window
    // frm: the tracks of the catalogue node or of the playlist node (methods 0 and 2), or the
    // music files of the folder cFolder (method 1), listed through the window's hidden file list.
    std::function<void(QWidget* frm, platform::Node* node, const QString& cFolder, ListViewControl* lvw,
                       std::int16_t nMethod)>
        FillMP3ListViewControl = [](QWidget*, platform::Node*, const QString&, ListViewControl*, std::int16_t) {};
    std::function<void()> CollapseBrowserNode = [] {};
    std::function<void()> CollapseBrowserTree = [] {};
    std::function<void()> RefreshTreeView = [] {};
    // A browser window's folder tree read from the disk again with cFolder selected, and its
    // track list showing that folder's tracks.
    std::function<void(QWidget* frm, const QString& cFolder)> RefreshDirBrowser = [](QWidget*, const QString&) {};
    // The playlists of cFolder (with bRecurse its subfolders' too) read into the catalogue
    // again and every playlist tree filled anew.
    std::function<void(const QString& cFolder, Flag bRecurse)> RefreshPlaylistFolder = [](const QString&, Flag) {};

    // The tag dialogs over a track list; each returns when its dialog is closed.
    std::function<void(ListViewControl* lvw)> EditTags = [](ListViewControl*) {};
    std::function<void(ListViewControl* lvw)> EditTagsMulti = [](ListViewControl*) {};
    // Reads the files of a track list's rows, all or the selected ones, into the catalogue
    // again and refills those rows from it.
    std::function<void(ListViewControl* lvw, Flag bAll)> RefreshLVWFromFiles = [](ListViewControl*, Flag) {};

    // Files of a track list and the browser's folders and playlists on disk, with the catalogue
    // kept in step. cAction is "Move" or "Copy"; an empty cFolder or cFile stands for the
    // browser's selected one.
    std::function<void()> LVWRenameFile = [] {};
    std::function<void(ListViewControl* lvw, Flag bAll)> LVWFileDelete = [](ListViewControl*, Flag) {};
    std::function<void(const QString& cAction)> MoveOrCopyFiles = [](const QString&) {};
    std::function<void()> NewFolder = [] {};
    std::function<void()> RenameFolder = [] {};
    std::function<void(const QString& cFolder, Flag bConfirm)> DeleteFolder = [](const QString&, Flag) {};
    std::function<void(const QString& cAction)> MoveOrCopyFolder = [](const QString&) {};
    std::function<void(const QString& cFile, Flag bConfirm)> DeletePlaylist = [](const QString&, Flag) {};

    // The player link: play or pause, the player's list shown in a playlist window, a playlist
    // file played, a random choice of the catalogue played or queued, and the playlist window
    // that follows the player (nothing when none is open).
    std::function<void(Flag bPauseIfPlaying)> ZephloActionPlay = [](Flag) {};
    std::function<void(Flag lMsg)> GetZephloPlaylist = [](Flag) {};
    std::function<void(const QString& cFile)> PlayPlaylistFile = [](const QString&) {};
    std::function<void(Flag bClearAndPlay)> RandomSelection = [](Flag) {};
    std::function<QWidget*()> GetZephloPlaylistForm = [] { return static_cast<QWidget*>(nullptr); };
    // The playlist window that follows the player brought in step with the player's caption, and
    // the control bar's slider and time panels with the playing track.
    std::function<void(const QString& cCurrentSong)> SyncZephloPlaylist = [](const QString&) {};
    std::function<void()> ShowZephloTime = [] {};

    // The player itself: its main window's handle (0 while it is not running) and its commands.
    std::function<std::int32_t()> GetZephloHandle = [] { return std::int32_t{0}; };
    std::function<void()> ZephloPause = [] {};
    std::function<void()> ZephloStop = [] {};
    std::function<void()> ZephloPrevious = [] {};
    std::function<void()> ZephloNext = [] {};
    std::function<void()> ZephloShowPlayList = [] {};
    std::function<void()> ZephloShowEQ = [] {};
    std::function<void()> ZephloKill = [] {};
    std::function<void()> ZephloClearPlayList = [] {};
    std::function<void()> ZephloFadeToStop = [] {};
    std::function<void()> ZephloPreferences = [] {};
    std::function<void()> ZephloVolumeUp = [] {};
    std::function<void()> ZephloVolumeDown = [] {};
};

// The hooks of this process.
ShellHooks& shellHooks();
