#pragma once

#include "platform/files/FileResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>

class QFile;
class QFileDevice;

namespace platform {

// File attribute bits as callers exchange them. Read-only is the owner's write bit off;
// hidden is a name that starts with "."; system and archive read as off and are ignored
// when set.
namespace FileAttribute {
inline constexpr int kNormal = 0;
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kDirectory = 16;
inline constexpr int kArchive = 32;
} // namespace FileAttribute

// The one way the common library touches the file system. Nothing here ever replaces an
// existing file or folder, and every write-type call first asks FileFaults.
namespace FileSystem {

bool exists(const QString& path);
bool isFile(const QString& path); // a regular file, links followed
bool isDir(const QString& path);

FileResult fileSize(const QString& path, qint64& size);
FileResult modificationTime(const QString& path, QDateTime& time);
// The same as milliseconds since 1970 (UTC), for callers that convert it themselves.
FileResult modificationMSecs(const QString& path, qint64& msecsSinceEpoch);
FileResult attributes(const QString& path, int& attributes);
FileResult setAttributes(const QString& path, int attributes);
// The label of the mounted file system that holds the path, or would hold it once it exists.
FileResult volumeLabel(const QString& path, QString& label);

FileResult makeDir(const QString& path);    // one level; the parent must exist
FileResult removeDir(const QString& path);  // an empty folder only
FileResult removeFile(const QString& path); // a read-only file is refused: callers clear it first
// Copies a regular file with its permissions and modification time to a name that does not
// exist yet: made under a hidden name beside it and given that name only once whole and on the
// disk, so that the name never holds part of a file; a failed copy leaves no destination behind.
FileResult copyFile(const QString& source, const QString& destination);
// Renames or moves a file or folder to a name that does not exist yet. A change of letter
// case alone is allowed. A file moved to another file system is copied to a hidden name
// beside the target, checked against the source as it was read, given the target's name
// without replacing anything, and only once that name is on the disk removed at its old place,
// while that name still holds the file as it was copied. A source replaced or moved away
// meanwhile stays beside its copy, one written into before its copy was checked stays alone,
// and the move fails saying so; a source left with no name anywhere leaves its copy the file.
// One the system will no longer look at (its folder shut meanwhile) stays alone too. A move or
// copy the system refuses names the entry and the system's reason.
FileResult rename(const QString& from, const QString& to);
// One file of a moveFiles or copyFiles call, and how its move or copy ended.
struct FileMove {
    QByteArray from;
    QByteArray to;
    FileResult result;          // as rename gives it
    bool sourceChanged = false; // as rename tells it
    bool reached = false;       // false for a file the moves never came to
};
// Moves each file as rename does, but those that go to another file system in groups that pay
// for their safety once a group, not once a file: one note of the group's files is on the disk
// before any copy is made; the copies are made under the program's hidden names, the file systems
// they lie on put on their disks at once, and only then each copy given its target's name; those
// file systems put on their disks again before any source goes; then the sources go, each while
// its name still holds the file as it was copied, and the note last. A power cut or a kill at
// any step leaves each file whole under its own name, or the next start finds it through the
// note. `proceed` is asked before each file is taken on; false, or a failure other than a source
// changed meanwhile, and the moves stop there, the files taken on before still finished or
// taken back as a whole.
void moveFiles(QList<FileMove>& moves, const std::function<bool(qsizetype)>& proceed);
// Copies each file as copyFile does, but regular files in groups that pay for their safety once a
// group: one note of the group's hidden copies is on the disk before any copy is made; the copies
// are made under those names, the file systems they lie on put on their disks at once, each copy
// given its target's name without replacing anything, those file systems put on their disks again,
// and the note goes. The sources are never touched. `proceed` and the outcomes as for moveFiles.
void copyFiles(QList<FileMove>& copies, const std::function<bool(qsizetype)>& proceed);
// At the start: takes away what copies killed under way left under the program's hidden names,
// and takes away the copies that moves to another file system left half made when
// they were killed, and removes the source of one killed after its copy took the target's
// name, when the target is another file that holds the same bytes, once that name is on the
// disk. A move whose folders are out of reach or on another file system than when it began
// (the empty mount point of a disk not attached, even with a file of the target's name in it),
// whose files cannot be removed, or whose copy is all that is left of a source gone since, keeps
// its note (and that copy) for a later start: its failure is returned. A disk attached again
// under another device number is the one the move began on, as far as its file system's identity
// tells (see DiskIdentity).
QList<FileResult> finishInterruptedMoves();
// Moves to the desktop trash; a trash that refuses is a failure, never a permanent delete.
FileResult moveToTrash(const QString& path);

// The same on paths as the system's bytes. Whole folder trees go through these, so that a
// name that is not valid UTF-8, which no QString leads back to, goes with its folder.
FileResult makeDir(const QByteArray& path);
FileResult removeDir(const QByteArray& path);
FileResult copyFile(const QByteArray& source, const QByteArray& destination);
// As copyFile, but written straight under the destination's name and synced: for a caller whose
// destination is a hidden name of its own, under a note of its own, that gives the copy its
// lasting name only once whole, and would pay twice for the same safety through copyFile.
FileResult copyToOwnName(const QByteArray& source, const QByteArray& destination);
// As rename above. `sourceChanged` tells a failure that left a file's source where it was
// because it was changed, replaced or moved away meanwhile from one that stopped the move.
FileResult rename(const QByteArray& from, const QByteArray& to, bool& sourceChanged);
// The names in a folder, sorted; false when the folder cannot be read, so that an
// unreadable folder is never taken for an empty one.
bool namesIn(const QByteArray& folder, QList<QByteArray>& names);
// Whether both are files that hold the same bytes.
bool sameBytes(const QByteArray& first, const QByteArray& second);
// Puts the names of the folder that holds the path on the disk as they are now: a name given,
// taken away or removed there survives a power cut only once it is on the disk. Returns 0 or an
// errno value. A folder this user may not read, or on a file system that cannot write a folder
// by itself, keeps its names as the system does, and counts as there.
int syncFolderOf(const QByteArray& path);
// Puts everything written on the file system that holds the path's folder on its disk at once:
// the bytes and lengths of its files and the names of its folders alike. Work done in groups
// pays this once a group in place of a sync of each file and folder it touched. Returns 0 or an
// errno value; a folder this user may not read has the whole system synced in its place.
int syncFileSystemOf(const QByteArray& path);
// syncFolderOf for a caller that tells the user: a failure says "<folder> cannot be written to
// its disk: <reason>".
FileResult putNamesOnDisk(const QByteArray& path);
// The failure for a name that is not there: "file not found" when its folder is there,
// "path not found" when not.
FileResult notFound(const QByteArray& path);
// The failure for what the system told (errno) of a call on the path; success for 0. No room
// left (ENOSPC, EDQUOT) is a full disk and a failing device (EIO) a device I/O error, whatever
// the call; anything else the system refuses is a path/file access error, told by the system's
// own words when the name is too long.
FileResult fromErrno(int err, const QByteArray& path);
// The failure of a call on the path, named with the path and the system's own reason: the
// number as fromErrno gives it, the description "<path><what>: <reason>".
FileResult failedWithReason(int err, const QByteArray& path, const QString& what);
// An entry the system will not look at for a reason other than its absence (a folder on the
// way to it shut, a path longer than it takes): "<path> cannot be reached: <reason>".
FileResult unreachable(int err, const QByteArray& path);
// A write that failed: a full disk or a failing device as fromErrno names them, and otherwise
// the failure the caller gives, so that callers keep their own numbers for everything else.
FileResult writeFailure(int err, const FileResult& otherwise);
// Raises that failure, with the error number the caller gives for anything else.
[[noreturn]] void raiseWriteFailure(int err, std::int32_t otherwise, const QString& source);

// Opens a file (QFile or SaveFile) in the given mode.
FileResult openFile(QFileDevice& file, QIODevice::OpenMode mode);
// Opens a file to read, links followed, only when it is a regular file, as lists and playlists
// are read: the open never waits, since a FIFO opened to read waits for a writer and would hold
// its reader until one came, and a FIFO, a device or a folder is refused as a path/file access
// error, setting notRegular when given.
FileResult openRegularFile(QFile& file, bool* notRegular = nullptr);
// Writes all the bytes at a byte offset of a file opened for writing, past any buffer of its
// own, so that they are in the file even when the process ends right after.
FileResult writeAt(QFileDevice& file, qint64 offset, const QByteArray& bytes);
// Cuts or extends a file opened for writing to the given length: the file that was opened,
// whatever its name holds by then.
FileResult resize(QFileDevice& file, qint64 size);
// Puts what was written into the open file, its length included, on the disk: a write or a
// cut survives a power cut only once it is there. A file system that cannot sync a file by
// itself keeps it as the system does, and counts as there.
FileResult sync(QFileDevice& file);

} // namespace FileSystem

} // namespace platform
