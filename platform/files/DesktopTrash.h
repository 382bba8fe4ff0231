#pragma once

#include "platform/files/FileResult.h"

#include <QString>

namespace platform::DesktopTrash {

// Moves a file, folder or link to the desktop trash by the freedesktop.org rules: the user's
// trash ($XDG_DATA_HOME/Trash) for what lies on its file system, else the trash at the top of
// the file's own file system (".Trash-<user id>"), made when missing. Its record in "info" is
// made first, under a name of its own that fits the system's limit, and the entry is moved
// into "files" only then, so that nothing ever lies in the trash without its record. Nothing
// is ever copied or deleted: when neither trash can take the entry it stays where it was and
// the failure says which trash refused and why.
FileResult moveToTrash(const QString& path);

} // namespace platform::DesktopTrash
