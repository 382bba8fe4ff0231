#pragma once

#include <QString>

class FileListBox;

namespace modMP3Browser {

// The query that lists the music files directly in cFolder (a trailing "/" is dropped), never a
// playlist, after their catalogue rows were brought up to date: files not catalogued yet are
// added, changed ones read again, and the rows of files no longer there removed (not when the
// rescan did not finish). filDirBrowser is the window's file list, left showing the folder's
// music files. A folder that does not exist gives a query of no rows and changes nothing;
// while a refresh runs the rows are listed as they are, and the user is told. A failure is
// reported and gives the empty text.
QString BuildMyComputerSQL(QString cFolder, FileListBox& filDirBrowser);

// Writes the full path of every file of the list, in its order, into the path list file
// cFile; an empty list gives an empty file. A failure is reported and leaves the old file:
// false then, so that nobody reads the old file for the new one.
bool OutputFileListBoxToFile(const FileListBox& fil, const QString& cFile);

} // namespace modMP3Browser
