#pragma once

#include "platform/core/Flags.h"

#include <QString>

class frmMP3PlayList;

namespace platform {
class ListViewControl;
}

// Playlists: path list files saved as ".m3u", shown and edited in playlist windows. Every path
// list read into a track list goes through OpenPlaylist, which looks each path up in the
// catalogue.
namespace modMP3Playlist {

// Whether a line of a playlist file names a track, and the path it names: blank lines and lines
// beginning with "#" name none; a file URL names its local path (none when it names another
// machine's); a path from the root is taken as it stands, and any other path is relative to
// the playlist's folder cPlaylistFolder.
platform::Flag ValidatePlaylistFile(QString& cLine, const QString& cPlaylistFolder);

// Fills lvw from the path list file cFile: the rows replaced, or with bAppend added after the
// highest number the list shows, or with bUpdate (the list shows an older version of the file)
// brought up to date, rewriting only the rows whose path changed. lMsg tells the user of a
// missing file; bProgress allows the progress dialog. Failures are reported.
void OpenPlaylist(platform::ListViewControl* lvw, const QString& cFile, platform::Flag bAppend, platform::Flag lMsg,
                  platform::Flag bUpdate, platform::Flag bProgress);

// Opens a new playlist window with cFile (an empty name: a new, empty list); with bAsk and no
// name the file the user picks, nothing when the user picks none. The window, or nullptr.
frmMP3PlayList* OpenMP3Playlist(const QString& cFile, platform::Flag bAsk);

// Adds rows to the playlist list lvwDst: those of lvwSrc (all, or the selected ones) written to
// the path list cListFile first when bExport is set, else the tracks cListFile holds. On the
// player-playlist window the tracks go to the player instead. Failures are reported.
void AddToPlaylist(platform::ListViewControl* lvwSrc, platform::ListViewControl* lvwDst, platform::Flag bAll,
                   const QString& cListFile, platform::Flag bExport);

// Adds the active track list's rows (all, or the selected ones) to the playlist list the user
// chooses when several show, opening a new playlist window when none does.
void ChoosePlaylistAndAdd(platform::Flag bAll);

// Saves the active playlist window to the file its caption names, asking for a name when it
// names none or with bSaveAs. cFile is not used: the window knows its own file.
void SavePlaylist(const QString& cFile, platform::Flag bSaveAs);

// Reads the playlist files of cFolder into the catalogue again and refills every playlist tree.
void RefreshPlaylistFolder(const QString& cFolder, platform::Flag bRecurse);

// Takes the selected rows, or all, out of lvw; the file changes only when the list is saved.
void RemovePlaylistTracks(platform::ListViewControl* lvw, platform::Flag bSelected);

// Points the shell's hooks of the playlist windows at these operations.
void InstallHooks();

} // namespace modMP3Playlist
