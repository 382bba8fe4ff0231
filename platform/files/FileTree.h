#pragma once

#include "platform/files/FileResult.h"

#include <QString>
#include <QStringList>

// Whole folder trees, for the file operations that take a folder with everything below it.
// Symbolic links are copied, moved and removed as links, never followed; every step goes
// through FileSystem or asks FileFaults first, as the rest of the file layer does. The names
// below the top are taken as the system's bytes, so that a name that is not valid UTF-8 goes
// with its folder.
namespace platform::FileTree {

// Copies a file, a link or a folder tree to a name that does not exist yet. A failed copy
// removes what it made, and only that.
FileResult copy(const QString& source, const QString& destination);

// Moves a file, a link or a folder tree to a name that does not exist yet. Across file
// systems a folder is moved as its files are: each folder made at the target, each file by
// the file layer's own move, each link made anew there and removed at its old place, once its
// new name is on the disk, while that name still holds it (one its folder will not let go stays
// there alone, its new one taken back), and each folder at its old place removed once empty.
// What was changed, replaced or added in it meanwhile stays there, and the move fails naming
// it; so does a file moved out of it while its copy was made, which is then in two places. Any
// other failure, an entry the system will not look at included, stops the move where it is.
FileResult move(const QString& from, const QString& to);

// Whether a move from the path to the target crosses file systems: the source lies on another
// than the folder the target goes into.
bool crossesFileSystems(const QString& from, const QString& to);

// The text a link holds, as it was written (a relative one read from the folder the link lies
// in); empty for what is no link.
QString linkText(const QString& link);

// Removes a folder whose content was moved away, once it is empty. One that still holds
// something stays, and the failure names what (how many files, and the first ten), apart
// from what lies at or under the paths given: what the user chose to leave there is no
// failure. One the system will not remove is named with the system's reason.
FileResult removeEmptied(const QString& folder, const QStringList& keptPaths = {});

// Removes a file, a link or a folder tree for good, read-only files included. Stops at the
// first failure, leaving what it had not reached yet.
FileResult remove(const QString& path);

} // namespace platform::FileTree
