#pragma once

#include <QString>

// The work files in the application folder, and the genre table the program ships. Their
// paths are set once at start-up, before anything reads or writes one, and never change while
// the program runs.
namespace modWorkFiles {

// Catalogue tree node file "TreeViewFile.txt".
extern QString cTreeViewFile;
// Scratch path list "TempMP3List.txt".
extern QString cTempListFile;
// The list last handed to the player, "TempM3U.m3u".
extern QString cTempM3UFile;
// Tracks copied or cut by Edit, "MP3Clip.txt".
extern QString cClipFile;
// Genre names shipped with the program, "MP3Genre.txt".
extern QString cGenreFile;

// Sets the five paths; creates and checks nothing.
void SetWorkFileNames();

} // namespace modWorkFiles
