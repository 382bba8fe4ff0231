#pragma once

#include "platform/files/FileResult.h"

#include <QString>

namespace platform {

// The folder of what belongs to the program's user: settings, catalogue, work files, error log,
// the registry store and the playlists the program makes. It is the per-user data folder
// $XDG_DATA_HOME/jubilox (~/.local/share/jubilox), unless the environment variable JUBILOX_HOME
// names one folder for these and the shipped files alike (tests, portable installs).
QString applicationFolder();

// A file of the user's: a name that is not a full path lives in the application folder, never
// in whatever folder the program was started from. A full path and the empty name are left as
// they are.
QString applicationFilePath(const QString& fileName);

// The folder of the files the program ships with (resource files, genre table, logo, the empty
// catalogue): the executable's folder, unless JUBILOX_HOME names another.
QString programFolder();

// A shipped file, by the same rules as applicationFilePath.
QString programFilePath(const QString& fileName);

// A first start in the application folder: the folder is made, and a shipped file it lacks is
// copied into it from the program folder, writable by its user whatever the shipped one is. A
// copy there already is the user's and is left as it is. False when the user has no copy to
// write.
bool provideApplicationFile(const QString& fileName);

// A copy of a shipped file under a name of the user's that does not exist yet, writable by its
// user whatever the shipped one is. It is made whole under a name of the program's own first,
// so that a start killed part-way never leaves half a file under the name.
FileResult copyAsUsersFile(const QString& source, const QString& target);

} // namespace platform
