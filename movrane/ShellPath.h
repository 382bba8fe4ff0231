#pragma once

#include <QString>

// Path questions the file operations ask before they touch anything.
namespace ShellPath {

// Without trailing "/", doubled "/" or "." and ".." steps; "" stays "". A ".." step leads
// where the system takes it, so after a link to the parent of the link's target; a path the
// system cannot follow up to its last ".." step is "" (it names nothing).
QString cleaned(const QString& path);
QString nameOf(const QString& path);
QString folderOf(const QString& path);
QString joined(const QString& folder, const QString& name);

// Whether an entry of that name exists, a link that points nowhere included.
bool isTaken(const QString& path);
bool isFolder(const QString& path); // a folder itself, not a link to one
// Whether both names lead to one entry (hard links, or letter case on a file system that
// ignores it).
bool isSameEntry(const QString& first, const QString& second);
// Whether `path` (all its links resolved) is `item` (its folder's links resolved, the item
// itself taken as it is, so a link is not its target) or lies below it: whether the one
// would go with the other.
bool isWithin(const QString& path, const QString& item);

// "name (2).ext", "name (3).ext", ... beside `path`: the first that is not taken, always a name
// the folder's file system takes. A name too long for it to take the number gives up the end
// of its stem to it, and, when that is not enough, the end of its extension too.
QString freeName(const QString& path);

// The longest start of `text`, cut between characters, that leaves room for `room` more bytes
// in a name the folder's file system takes.
QString cutToFit(const QString& folder, const QString& text, qsizetype room);

} // namespace ShellPath
