#pragma once

#include "platform/core/Flags.h"

#include <QString>

class clsZephlo;
class QWidget;

// The program's link to the external player: tracks handed over through the list file
// "TempM3U.m3u", play and pause, a random choice of the catalogue, and the playlist window that
// shows the player's own list and follows it. Every message to the player goes through oZephlo.
namespace modZephloLink {

extern const clsZephlo& oZephlo;

// Hands the active track list's rows to the player, all or the selected ones: with bClear the
// player's list is emptied first, with bPlay it starts playing, with bExport the rows are first
// written to "TempM3U.m3u" (else that file goes as it stands). Starts the player when it is
// not running. Failures are reported.
void ZephloAction(platform::Flag bAll, platform::Flag bClear, platform::Flag bPlay, platform::Flag bExport);
// Starts playing the selection when the player is not running; toggles the pause when it is
// paused, or playing and bPauseIfPlaying; else plays.
void ZephloActionPlay(platform::Flag bPauseIfPlaying);
// Shows the player's list in the player-playlist window, opening it when there is none.
void GetZephloPlaylist(platform::Flag lMsg);
// Has the desktop open the playlist file (the one the user picks when cFile is empty).
void PlayPlaylistFile(const QString& cFile);
// Picks Options/RandomPlay distinct tracks of the catalogue at random and plays them (clearing
// the player's list first) or queues them.
void RandomSelection(platform::Flag bClearAndPlay);
// The player's own playlist file: "zephlo.m3u" in the data folder.
QString GetZephloPlaylistFile();
// Brings the player-playlist window in step with the player; cCurrentSong is the player's
// title, which changes with the track.
void SyncZephloPlaylist(const QString& cCurrentSong);
// The first open window, in load order, that shows the player's playlist file; nullptr when none.
QWidget* GetZephloPlaylistForm();
// Shows the playing track's position and length on the control bar.
void ShowZephloTime();

// Points the shell's hooks of the player link at these operations.
void InstallHooks();

} // namespace modZephloLink
