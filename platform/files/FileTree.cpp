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

enum class Kind { Missing, File, Link, Folder, Other, Unreachable };

// Below its top a tree is walked by the system's bytes: a name that is not valid UTF-8 has no
// QString that leads back to it, and would be taken for missing on the way through one.
QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Only a name that is not there is missing. One the system will not look at (in a folder that
// may be listed but not entered, or at a path longer than it takes) is unreachable, and leaves
// errno telling why: a walk that took it for missing would pass over what it holds, and then
// name that as something added meanwhile.
Kind kindOf(const QByteArray& path, struct stat& info)
{
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unreachable;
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

// The names in a folder, or why they cannot be read, as a folder that may be entered but not
// listed tells.
FileResult readNames(const QByteArray& folder, QList<QByteArray>& names)
{
    if (FileSystem::namesIn(folder, names))
        return FileResult::success();
    return FileSystem::failedWithReason(errno, folder, u" cannot be read"_s);
}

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
        return kindOf(source) == Kind::Unreachable ? FileSystem::unreachable(errno, source) : refused();
    if (::symlink(target.constData(), destination.constData()) != 0)
        return errno == EEXIST ? FileResult::failure(kErrFileAlreadyExists) : refused();
    return FileResult::success();
}

// Copies files of a folder into the folder copied, alone or as one group; the first failure
// stops them. What they made goes with the folder when the copy fails.
FileResult copyFiles(QList<FileSystem::FileMove>& files)
{
    if (files.size() == 1)
        return FileSystem::copyFile(files.first().from, files.first().to);
    FileSystem::copyFiles(files, [](qsizetype) { return true; });
    for (const FileSystem::FileMove& file : std::as_const(files)) {
        if (file.reached && !file.result.ok())
            return file.result;
    }
    return FileResult::success();
}

// `made` turns true once the destination exists by this call's hand.
FileResult copyInto(const QByteArray& source, const QByteArray& destination, bool& made)
{
    struct stat info {};
    switch (kindOf(source, info)) {
    case Kind::Missing: return FileSystem::notFound(source);
    case Kind::Unreachable: return FileSystem::unreachable(errno, source);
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
    if (const FileResult read = readNames(source, names); !read.ok())
        return read;
    if (const FileResult result = FileSystem::makeDir(destination); !result.ok())
        return result;
    made = true;
    // The files that lie side by side in the listing are copied as one group of the file layer,
    // which pays for their safety once.
    QList<FileSystem::FileMove> files;
    const auto copyTheFiles = [&files] {
        const FileResult result = copyFiles(files);
        files.clear();
        return result;
    };
    for (const QByteArray& name : std::as_const(names)) {
        if (kindOf(childOf(source, name)) == Kind::File) {
            files.append({childOf(source, name), childOf(destination, name), {}, false, false});
            continue;
        }
        bool childMade = false;
        if (const FileResult result = copyTheFiles(); !result.ok())
            return result;
        if (const FileResult result = copyInto(childOf(source, name), childOf(destination, name), childMade);
            !result.ok())
            return result;
    }
    if (const FileResult result = copyTheFiles(); !result.ok())
        return result;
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
    if (kind == Kind::Unreachable)
        return FileSystem::unreachable(errno, path);
    if (kind != Kind::Folder) {
        if (::unlink(path.constData()) != 0)
            return errno == ENOENT ? FileSystem::notFound(path) : refused();
        return FileResult::success();
    }
    QList<QByteArray> names;
    if (const FileResult read = readNames(path, names); !read.ok())
        return read;
    for (const QByteArray& name : std::as_const(names)) {
        if (const FileResult result = removeAt(childOf(path, name)); !result.ok())
            return result;
    }
    return FileSystem::removeDir(path);
}

// An entry the system would not remove (an emptied folder, a link moved away), named with the
// system's reason as the walk's other steps are: as out of reach when the way to it was shut
// meanwhile, else as not removed.
FileResult notRemoved(int err, const QByteArray& path)
{
    if (kindOf(path) == Kind::Unreachable)
        return FileSystem::unreachable(errno, path);
    return FileSystem::failedWithReason(err, path, u" cannot be removed"_s);
}

// Moves a link across file systems: made anew at the target, and removed at its old place only
// while that name still holds the same link. One replaced meanwhile stays.
FileResult moveLink(const QByteArray& source, const QByteArray& destination)
{
    struct stat before {};
    QByteArray target;
    const Kind kind = kindOf(source, before);
    if (kind == Kind::Unreachable)
        return FileSystem::unreachable(errno, source);
    if (kind != Kind::Link || !readLink(source, target))
        return FileResult::success(); // gone or replaced since it was listed: it stays as it is
    if (FileFaults::isDenied(source, FileOperation::Rename) || FileFaults::isDenied(destination, FileOperation::Rename))
        return refused();
    if (::symlink(target.constData(), destination.constData()) != 0)
        return FileSystem::fromErrno(errno, destination);
    // The new link's name is to be on the disk before the old one goes: a power cut would
    // otherwise leave the link under neither name.
    if (const int err = FileSystem::syncFolderOf(destination)) {
        ::unlink(destination.constData());
        return FileSystem::fromErrno(err, destination);
    }
    struct stat now {};
    QByteArray targetNow;
    const Kind kindNow = kindOf(source, now);
    if (kindNow == Kind::Unreachable) {
        // Nothing tells whether the name still holds the link read: it stays, and only there.
        const int err = errno;
        ::unlink(destination.constData());
        return FileSystem::unreachable(err, source);
    }
    if (kindNow == Kind::Link && now.st_dev == before.st_dev && now.st_ino == before.st_ino
        && readLink(source, targetNow) && targetNow == target && ::unlink(source.constData()) != 0
        && errno != ENOENT) {
        // A folder that will not let the link go (read-only, immutable) keeps it, and only it.
        const int err = errno;
        ::unlink(destination.constData());
        return notRemoved(err, source);
    }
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
    return notRemoved(errno, folder);
}

FileResult moveFolder(const QByteArray& source, const struct stat& info, const QByteArray& destination,
                      QStringList& movedOut);

// What the move of one file across file systems leaves the walk to do. One that stays because it
// was changed, replaced or removed meanwhile is no failure: the move goes on, and what stayed is
// named at its end. One moved out of the folder while its copy was made is then in two places,
// where it went and as it was read at the target; its copy is added to `movedOut`, for the end
// of the move to name. Any other failure stops the move.
FileResult movedFile(const QByteArray& source, const QByteArray& destination, const FileResult& result,
                     bool sourceChanged, QStringList& movedOut)
{
    if (result.ok() || kindOf(source) != Kind::Missing)
        return sourceChanged ? FileResult::success() : result;
    if (sourceChanged && kindOf(destination) == Kind::File)
        movedOut.append(QFile::decodeName(source) + u", now also at "_s + QFile::decodeName(destination));
    return FileResult::success();
}

// Moves one file across file systems, as movedFile tells.
FileResult moveFile(const QByteArray& source, const QByteArray& destination, QStringList& movedOut)
{
    bool sourceChanged = false;
    const FileResult result = FileSystem::rename(source, destination, sourceChanged);
    return movedFile(source, destination, result, sourceChanged, movedOut);
}

// Moves the files of a folder that lie side by side in its listing as one group of the file
// layer, which pays for their safety once; each as moveFile tells it.
FileResult moveFiles(const QList<QByteArray>& sources, const QList<QByteArray>& destinations, QStringList& movedOut)
{
    if (sources.size() == 1)
        return moveFile(sources.first(), destinations.first(), movedOut);
    QList<FileSystem::FileMove> moves;
    for (qsizetype at = 0; at < sources.size(); ++at)
        moves.append({sources.at(at), destinations.at(at), {}, false, false});
    FileSystem::moveFiles(moves, [](qsizetype) { return true; });
    for (const FileSystem::FileMove& move : std::as_const(moves)) {
        if (!move.reached)
            break;
        if (const FileResult result = movedFile(move.from, move.to, move.result, move.sourceChanged, movedOut);
            !result.ok())
            return result;
    }
    return FileResult::success();
}

// Moves one entry of a folder across file systems as its own kind moves.
FileResult moveEntry(const QByteArray& source, const QByteArray& destination, QStringList& movedOut)
{
    struct stat info {};
    switch (kindOf(source, info)) {
    case Kind::Missing: return FileResult::success();
    case Kind::Unreachable: return FileSystem::unreachable(errno, source);
    case Kind::File: return moveFile(source, destination, movedOut);
    case Kind::Link: return moveLink(source, destination);
    case Kind::Other: return refused();
    case Kind::Folder: break;
    }
    if (const FileResult result = moveFolder(source, info, destination, movedOut); !result.ok())
        return result;
    return removeIfEmpty(source);
}

// Makes the folder at the target and moves into it, one entry at a time, what the source folder
// held when the move came to it; what appears in it later stays there.
FileResult moveFolder(const QByteArray& source, const struct stat& info, const QByteArray& destination,
                      QStringList& movedOut)
{
    if (FileFaults::isDenied(source, FileOperation::Rename))
        return refused();
    QList<QByteArray> names;
    if (const FileResult read = readNames(source, names); !read.ok())
        return read;
    if (const FileResult result = FileSystem::makeDir(destination); !result.ok())
        return result;
    // The folder's name is to be on the disk before a file moved into it leaves its source.
    if (const int err = FileSystem::syncFolderOf(destination))
        return FileSystem::fromErrno(err, destination);
    QList<QByteArray> files;
    QList<QByteArray> targets;
    const auto moveTheFiles = [&] {
        const FileResult result = files.isEmpty() ? FileResult::success() : moveFiles(files, targets, movedOut);
        files.clear();
        targets.clear();
        return result;
    };
    for (const QByteArray& name : std::as_const(names)) {
        if (kindOf(childOf(source, name)) == Kind::File) {
            files.append(childOf(source, name));
            targets.append(childOf(destination, name));
            continue;
        }
        if (const FileResult result = moveTheFiles(); !result.ok())
            return result;
        if (const FileResult result = moveEntry(childOf(source, name), childOf(destination, name), movedOut);
            !result.ok())
            return result;
    }
    if (const FileResult result = moveTheFiles(); !result.ok())
        return result;
    // The folder's own permissions last, so that a read-only folder can be filled first.
    if (::chmod(destination.constData(), info.st_mode & 07777) != 0)
        return refused();
    return FileResult::success();
}

// Adds what is under the path to the list: each file, link or other entry, and each folder
// that holds nothing; but nothing at or under the kept paths.
void whatIsIn(const QByteArray& path, const QStringList& keptPaths, QStringList& left)
{
    const QString shown = QFile::decodeName(path);
    if (keptPaths.contains(shown))
        return;
    QList<QByteArray> names;
    const bool folder = kindOf(path) == Kind::Folder;
    if (!folder || !FileSystem::namesIn(path, names) || names.isEmpty()) {
        left.append(shown + (folder ? u"/"_s : QString()));
        return;
    }
    for (const QByteArray& name : std::as_const(names))
        whatIsIn(childOf(path, name), keptPaths, left);
}

QString filesCounted(qsizetype count)
{
    return count == 1 ? u"1 file"_s : QString::number(count) + u" files"_s;
}

// The outcome of a folder's move, with the files moved out of it while they were moved named:
// each is in two places now, which no move may leave unsaid.
FileResult namingMovedOut(const QString& folder, const FileResult& outcome, const QStringList& movedOut)
{
    if (movedOut.isEmpty())
        return outcome;
    const QString said = filesCounted(movedOut.size())
                         + (movedOut.size() == 1 ? u" was moved out of "_s + folder + u" while it was moved, and is"_s
                                                 : u" were moved out of "_s + folder + u" while they were moved, and are"_s)
                         + u" now in two places:"_s + ReportedFiles(movedOut);
    if (outcome.ok())
        return FileResult{kErrPathFileAccess, said};
    return FileResult{outcome.error, outcome.description + u"\r\r"_s + said};
}

} // namespace

FileResult copy(const QString& source, const QString& destination)
{
    const QByteArray target = native(destination);
    if (const Kind there = kindOf(target); there != Kind::Missing)
        return there == Kind::Unreachable ? FileSystem::unreachable(errno, target)
                                          : FileResult::failure(kErrFileAlreadyExists);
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
    if (kind == Kind::Unreachable)
        return FileSystem::unreachable(errno, source);
    // The file layer's rename already copies, checks and removes a file on its own.
    if (kind == Kind::File || !crossesFileSystems(from, to))
        return FileSystem::rename(from, to);
    if (FileFaults::isDenied(source, FileOperation::Rename) || FileFaults::isDenied(target, FileOperation::Rename))
        return refused();
    if (const Kind there = kindOf(target); there != Kind::Missing)
        return there == Kind::Unreachable ? FileSystem::unreachable(errno, target)
                                          : FileResult::failure(kErrFileAlreadyExists);
    QStringList movedOut;
    if (kind != Kind::Folder) {
        const FileResult result = moveEntry(source, target, movedOut);
        return result.ok() && kindOf(source) != Kind::Missing ? refused() : result;
    }
    const FileResult walked = moveFolder(source, info, target, movedOut);
    return namingMovedOut(from, walked.ok() ? removeEmptied(from) : walked, movedOut);
}

bool crossesFileSystems(const QString& from, const QString& to)
{
    if (const RenameLimit limit = FileFaults::renameLimit();
        limit == RenameLimit::CrossDevice || limit == RenameLimit::CrossDeviceNoAtomicNoReplace)
        return true;
    struct stat source {};
    struct stat target {};
    return ::lstat(native(from).constData(), &source) == 0
           && ::stat(native(QFileInfo(to).absolutePath()).constData(), &target) == 0 && source.st_dev != target.st_dev;
}

QString linkText(const QString& link)
{
    QByteArray text;
    return readLink(native(link), text) ? QFile::decodeName(text) : QString();
}

FileResult removeEmptied(const QString& folder, const QStringList& keptPaths)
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
        return notRemoved(err, path);
    QList<QByteArray> names;
    if (const FileResult read = readNames(path, names); !read.ok())
        return read;
    QStringList left;
    for (const QByteArray& name : std::as_const(names))
        whatIsIn(childOf(path, name), keptPaths, left);
    if (left.isEmpty())
        return FileResult::success();
    return FileResult{kErrPathFileAccess, folder + u" was not removed: "_s + filesCounted(left.size())
                                              + u" changed or added while it was moved stayed in it:"_s
                                              + ReportedFiles(left)};
}

FileResult remove(const QString& path) { return removeAt(native(path)); }

} // namespace platform::FileTree
