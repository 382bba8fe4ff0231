#pragma once

#include <QByteArray>
#include <QFlags>
#include <QString>

#include <functional>

namespace platform {

// The write-type operations of the file layer.
enum class FileOperation : unsigned {
    OpenForWrite = 0x01,
    Remove = 0x02,
    Rename = 0x04,
    MakeDir = 0x08,
    Copy = 0x10,
    Truncate = 0x20,
    SetAttributes = 0x40,
    Trash = 0x80,
    Write = 0x100,
    All = 0x1FF,
};
Q_DECLARE_FLAGS(FileOperations, FileOperation)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileOperations)

// How a rename is made to behave as on a file system that offers less than this one.
enum class RenameLimit {
    None,
    NoAtomicNoReplace, // the file system refuses the no-replace rename
    CrossDevice,       // source and target lie on different file systems
    CrossDeviceNoAtomicNoReplace, // both: on different file systems, the target's without that rename
};

// Access failures injected for tests: tests run as root, which passes every permission,
// so a refused write can only be staged here. Every write-type operation of the file layer
// asks before it touches the file system and fails as a path/file access error when a rule
// covers the path (the path itself or anything below it).
//
// A fault can also strike the n-th question from now on (the first is 1), whatever its
// path: that one operation is refused, or the process is killed just before it, as a crash
// would end it there. An operation on two names asks once for each.
//
// Reads ask too, but not as questions: a file's reads can be made to fail from a byte on, as
// a damaged disk fails them part-way.
class FileFaults {
public:
    static void deny(const QString& path, FileOperations operations);
    // Reads of the file that reach its byte at offset (0-based) or any later one fail.
    static void failReadsFrom(const QString& path, qint64 offset);
    static void limitRename(RenameLimit limit);
    static void refuseAt(int question);
    // For a child process that runs the operation under test: the caller is never back.
    static void killAt(int question);
    // Runs another program's act on the files just before the n-th question from now on is
    // answered, as usual: what an operation does with a file changed in the gap before it.
    // A question is counted for this and for a strike alike.
    static void actAt(int question, std::function<void()> act);
    static void clear();

    static bool isDenied(const QString& path, FileOperation operation);
    // A path as the system's bytes; a name that is not valid UTF-8 is checked as the text it
    // reads as, so that the rules on the folders above it still cover it.
    static bool isDenied(const QByteArray& path, FileOperation operation);
    static bool failsRead(const QString& path, qint64 offset, qint64 count);
    static RenameLimit renameLimit();
};

} // namespace platform
