#pragma once

#include "platform/core/Flags.h"

#include <QString>

namespace platform {
class ListViewControl;
}

// Files, folders and playlists changed on disk from the browser window, with the catalogue kept
// in step with what was really done. All but LVWFileDelete work on the main window's active
// child window, which must carry the browser's controls (tvwDirBrowser, tvwPlaylistBrowser,
// lvwMP3Files); with any other window the command reports that the object is missing. Deletes
// go to the desktop trash; nothing is ever replaced without the user's Yes; a name the user
// types may not hold "/" or be "." or "..", nor meet another entry's name in other letter
// case; the folder of the program's own files is never moved, renamed or deleted.
namespace modFileTasks {

// The selected rows of lvw (every row with bAll) sent to the trash, each after the user's Yes;
// a file that is gone loses its row and its catalogue row, one that stays keeps both.
void LVWFileDelete(platform::ListViewControl* lvw, platform::Flag bAll);
// Asks a new name for each selected file of the browser's track list, from the last up; Cancel
// ends the command, a name that is taken is refused and the next file is asked.
void LVWRenameFile();
// The selected files of the browser's track list moved or copied ("Move" or "Copy") into a
// folder the user picks; both folders are then read into the catalogue again.
void MoveOrCopyFiles(const QString& cAction);

// A subfolder of the selected folder, named by the user.
void NewFolder();
// The selected folder given a name the user types; its rows and its subfolders' follow.
void RenameFolder();
// The folder (the selected one when cFolder is empty) sent to the trash, the user asked first
// with bConfirm; its rows, music files and playlists, go with it.
void DeleteFolder(const QString& cFolder, platform::Flag bConfirm);
// The playlist file (the playlist tree's selected one when cFile is empty) sent to the trash.
void DeletePlaylist(const QString& cFile, platform::Flag bConfirm);
// The selected folder moved or copied ("Move" or "Copy") into a folder the user picks; a copy
// into its own parent is named "Copy Of ..." until the name is free.
void MoveOrCopyFolder(const QString& cAction);

// The catalogue rows of folder cOld and its subfolders moved to cNew: Folder and FullName
// rewritten, ids and tags kept. Only those rows: a sibling whose name begins the same, or
// holds characters a pattern would read as wildcards, is not touched.
void RenameFolderInDatabase(const QString& cOld, const QString& cNew);

} // namespace modFileTasks
