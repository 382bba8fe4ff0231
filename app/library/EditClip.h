#pragma once

#include <QString>

// Edit's Copy, Cut and Paste. In a track list they carry tracks through the path list
// "MP3Clip.txt", never the system clipboard; in a text box they carry text through the system
// clipboard. Both end silently on any failure.
namespace EditClip {

// "c" after a copy, "x" after a cut; empty until the first of them, and Paste does nothing till then.
extern QString cClipMode;

// cMode "c" copies, "x" cuts: the selected rows of the active track list go to "MP3Clip.txt"
// (files that still exist), and a cut takes them out of a playlist list, except from the
// player-playlist window, once the file holds them.
void EditCopy(const QString& cMode);
// Adds the tracks of "MP3Clip.txt" to the active playlist list (or queues them into the player
// from the player-playlist window); in a text box puts the clipboard's text in place of the
// selection.
void EditPaste();

// Points the shell's Edit hooks at these operations.
void InstallHooks();

} // namespace EditClip
