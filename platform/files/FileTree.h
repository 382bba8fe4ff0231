#pragma once

#include "platform/files/FileResult.h"

#include <QString>

// Whole folder trees, for the file operations that take a folder with everything below it.
// Symbolic links are copied, moved and removed as links, never followed; every step goes
// through FileSystem or asks FileFaults first, as the rest of the file layer does. The names
// below the top are taken as the system's bytes, so that a name that is not valid UTF-8 goes
// with its folder.
namespace platform::FileTree {

// Copies a file, a link or a folder tree to a name that does not exist yet. A failed copy
// removes what it made, and only that.
FileResult copy(const QString& source, const QString& destination);

// Whether both hold the same names, kinds, link targets and file bytes.
bool sameContent(const QString& first, const QString& second);

// Moves a file, a link or a folder tree to a name that does not exist yet. Across file
// systems the tree is copied and compared whole before anything of it is removed at its
// old place; a copy that fails or differs is taken away again and the source stays.
FileResult move(const QString& from, const QString& to);

// Removes a file, a link or a folder tree for good, read-only files included. Stops at the
// first failure, leaving what it had not reached yet.
FileResult remove(const QString& path);

} // namespace platform::FileTree
