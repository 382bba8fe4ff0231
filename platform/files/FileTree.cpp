#include "platform/files/FileTree.h"

#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"
#include "platform/core/ReportedFiles.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::FileTree {

namespace {

enum class Kind { Missing, File, Link, Folder, Other };

// Below its top a tree is walked by the system's bytes: a name that is not valid UTF-8 has no
// QString that leads back to it, and would be taken for missing on the way through one.
QByteArray native(const QString& path) { return QFile::encodeName(path); }

Kind kindOf(const QByteArray& path, struct stat& info)
{
    if (::lstat(path.constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISLNK(info.st_mode))
        return Kind::Link;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

Kind kindOf(const QByteArray& path)
{
    struct stat info {};
    return kindOf(path, info);
}

FileResult refused() { return FileResult::failure(kErrPathFileAccess); }

QByteArray childOf(const QByteArray& folder, const QByteArray& name) { return folder + '/' + name; }

bool readLink(const QByteArray& path, QByteArray& target)
{
    QByteArray buffer(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), static_cast<std::size_t>(buffer.size()));
        if (length < 0)
            return false;
        if (length < buffer.size()) {
            target = buffer.left(length);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

FileResult copyLink(const QByteArray& source, const QByteArray& destination)
{
    if (FileFaults::isDenied(source, FileOperation::Copy) || FileFaults::isDenied(destination, FileOperation::Copy))
        return refused();
    QByteArray target;
    if (!readLink(source, target))
        return refused();
    if (::symlink(target.constData(), destination.constData()) != 0)
        return errno == EEXIST ? FileResult::failure(kErrFileAlreadyExists) : refused();
    return FileResult::success();
}

// `made` turns true once the destination exists by this call's hand.
FileResult copyInto(const QByteArray& source, const QByteArray& destination, bool& made)
{
    struct stat info {};
    switch (kindOf(source, info)) {
    case Kind::Missing: return FileSystem::notFound(source);
    case Kind::File: {
        const FileResult result = FileSystem::copyFile(source, destination);
        made = result.ok();
        return result;
    }
    case Kind::Link: {
        const FileResult result = copyLink(source, destination);
        made = result.ok();
        return result;
    }
    case Kind::Other: return refused();
    case Kind::Folder: break;
    }
    if (FileFaults::isDenied(source, FileOperation::Copy))
        return refused();
    QList<QByteArray> names;
    if (!FileSystem::namesIn(source, names))
        return refused();
    if (const FileResult result = FileSystem::makeDir(destination); !result.ok())
        return result;
    made = true;
    for (const QByteArray& name : std::as_const(names)) {
        bool childMade = false;
        if (const FileResult result = copyInto(childOf(source, name), childOf(destination, name), childMade);
            !result.ok())
            return result;
    }
    // The folder's own permissions last, so that a read-only folder can be filled first.
    if (::chmod(destination.constData(), info.st_mode & 07777) != 0)
        return refused();
    return FileResult::success();
}

FileResult removeAt(const QByteArray& path)
{
    if (FileFaults::isDenied(path, FileOperation::Remove))
        return refused();
    const Kind kind = kindOf(path);
    if (kind == Kind::Missing)
        return FileSystem::notFound(path);
    if (kind != Kind::Folder) {
        if (::unlink(path.constData()) != 0)
            return errno == ENOENT ? FileSystem::notFound(path) : refused();
        return FileResult::success();
    }
    QList<QByteArray> names;
    if (!FileSystem::namesIn(path, names))
        return refused();
    for (const QByteArray& name : std::as_const(names)) {
        if (const FileResult result = removeAt(childOf(path, name)); !result.ok())
            return result;
    }
    return FileSystem::removeDir(path);
}

// Moves a link across file systems: made anew at the target, and removed at its old place only
// while that name still holds the same link. One replaced meanwhile stays.
FileResult moveLink(const QByteArray& source, const QByteArray& destination)
{
    struct stat before {};
    QByteArray target;
    if (kindOf(source, before) != Kind::Link || !readLink(source, target))
        return FileResult::success(); // gone or replaced since it was listed: it stays as it is
    if (FileFaults::isDenied(source, FileOperation::Rename) || FileFaults::isDenied(destination, FileOperation::Rename))
        return refused();
    if (::symlink(target.constData(), destination.constData()) != 0)
        return FileSystem::fromErrno(errno, destination);
    struct stat now {};
    QByteArray targetNow;
    if (kindOf(source, now) == Kind::Link && now.st_dev == before.st_dev && now.st_ino == before.st_ino
        && readLink(source, targetNow) && targetNow == target && ::unlink(source.constData()) != 0 && errno != ENOENT)
        return FileSystem::fromErrno(errno, source);
    return FileResult::success();
}

// Removes a folder the move emptied; one that still holds something stays, for the end of the
// move to name what it holds.
FileResult removeIfEmpty(const QByteArray& folder)
{
    if (FileFaults::isDenied(folder, FileOperation::Remove))
        return refused();
    if (::rmdir(folder.constData()) == 0 || errno == ENOTEMPTY || errno == EEXIST || errno == ENOENT)
        return FileResult::success();
    return FileSystem::fromErrno(errno, folder);
}

FileResult moveFolder(const QByteArray& source, const struct stat& info, const QByteArray& destination);

// Moves one entry of a folder across file systems as its own kind moves. An entry that stays
// because it was changed, replaced, moved away or removed meanwhile is no failure: the move goes
// on, and what stayed is named at its end. Any other failure stops it.
FileResult moveEntry(const QByteArray& source, const QByteArray& destination)
{
    struct stat info {};
    switch (kindOf(source, info)) {
    case Kind::Missing: return FileResult::success();
    case Kind::File: {
        bool sourceChanged = false;
        const FileResult result = FileSystem::rename(source, destination, sourceChanged);
        return sourceChanged || kindOf(source) == Kind::Missing ? FileResult::success() : result;
    }
    case Kind::Link: return moveLink(source, destination);
    case Kind::Other: return refused();
    case Kind::Folder: break;
    }
    if (const FileResult result = moveFolder(source, info, destination); !result.ok())
        return result;
    return removeIfEmpty(source);
}

// Makes the folder at the target and moves into it, one entry at a time, what the source folder
// held when the move came to it; what appears in it later stays there.
FileResult moveFolder(const QByteArray& source, const struct stat& info, const QByteArray& destination)
{
    QList<QByteArray> names;
    if (FileFaults::isDenied(source, FileOperation::Rename) || !FileSystem::namesIn(source, names))
        return refused();
    if (const FileResult result = FileSystem::makeDir(destination); !result.ok())
        return result;
    for (const QByteArray& name : std::as_const(names)) {
        if (const FileResult result = moveEntry(childOf(source, name), childOf(destination, name)); !result.ok())
            return result;
    }
    // The folder's own permissions last, so that a read-only folder can be filled first.
    if (::chmod(destination.constData(), info.st_mode & 07777) != 0)
        return refused();
    return FileResult::success();
}

// Adds what is under the path to the list: each file, link or other entry, and each folder
// that holds nothing.
void whatIsIn(const QByteArray& path, QStringList& left)
{
    QList<QByteArray> names;
    const bool folder = kindOf(path) == Kind::Folder;
    if (!folder || !FileSystem::namesIn(path, names) || names.isEmpty()) {
        left.append(QFile::decodeName(path) + (folder ? u"/"_s : QString()));
        return;
    }
    for (const QByteArray& name : std::as_const(names))
        whatIsIn(childOf(path, name), left);
}

bool crossesFileSystems(const QString& from, const QString& to)
{
    if (FileFaults::renameLimit() == RenameLimit::CrossDevice)
        return true;
    struct stat source {};
    struct stat target {};
    return ::lstat(native(from).constData(), &source) == 0
           && ::stat(native(QFileInfo(to).absolutePath()).constData(), &target) == 0 && source.st_dev != target.st_dev;
}

} // namespace

FileResult copy(const QString& source, const QString& destination)
{
    const QByteArray target = native(destination);
    if (kindOf(target) != Kind::Missing)
        return FileResult::failure(kErrFileAlreadyExists);
    bool made = false;
    const FileResult result = copyInto(native(source), target, made);
    if (!result.ok() && made)
        removeAt(target);
    return result;
}

FileResult move(const QString& from, const QString& to)
{
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    struct stat info {};
    const Kind kind = kindOf(source, info);
    if (kind == Kind::Missing)
        return FileSystem::notFound(source);
    // The file layer's rename already copies, checks and removes a file on its own.
    if (kind == Kind::File || !crossesFileSystems(from, to))
        return FileSystem::rename(from, to);
    if (FileFaults::isDenied(source, FileOperation::Rename) || FileFaults::isDenied(target, FileOperation::Rename))
        return refused();
    if (kindOf(target) != Kind::Missing)
        return FileResult::failure(kErrFileAlreadyExists);
    if (kind != Kind::Folder) {
        const FileResult result = moveEntry(source, target);
        return result.ok() && kindOf(source) != Kind::Missing ? refused() : result;
    }
    if (const FileResult result = moveFolder(source, info, target); !result.ok())
        return result;
    return removeEmptied(from);
}

FileResult removeEmptied(const QString& folder, const QStringList& keptNames)
{
    const QByteArray path = native(folder);
    if (FileFaults::isDenied(path, FileOperation::Remove))
        return refused();
    if (::rmdir(path.constData()) == 0)
        return FileResult::success();
    const int err = errno;
    if (err == ENOENT)
        return FileResult::success();
    if (err != ENOTEMPTY && err != EEXIST)
        return FileSystem::fromErrno(err, path);
    QList<QByteArray> names;
    if (!FileSystem::namesIn(path, names))
        return refused();
    QStringList left;
    for (const QByteArray& name : std::as_const(names)) {
        if (!keptNames.contains(QFile::decodeName(name)))
            whatIsIn(childOf(path, name), left);
    }
    if (left.isEmpty())
        return FileResult::success();
    const QString count = left.size() == 1 ? u"1 file"_s : QString::number(left.size()) + u" files"_s;
    return FileResult{kErrPathFileAccess, folder + u" was not removed: "_s + count
                                              + u" changed or added while it was moved stayed in it:"_s
                                              + ReportedFiles(left)};
}

FileResult remove(const QString& path) { return removeAt(native(path)); }

} // namespace platform::FileTree
