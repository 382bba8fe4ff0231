#pragma once

#include <QString>

// Whether cFolder is, or lies above, a folder that holds the program's own files: the
// application folder, and the folders of the catalogue and of the settings file. Moving,
// renaming or deleting such a folder from inside the program would pull the catalogue and the
// settings away from under it. Links are followed; a folder that does not exist holds nothing.
bool HoldsProgramFiles(const QString& cFolder);
// What the user is told when such a folder is refused: "Cannot move: <folder>" and why.
QString ProgramFolderText(const QString& cAction, const QString& cFolder);
