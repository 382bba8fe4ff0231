#include "platform/files/FileTree.h"

#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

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

bool sameContentAt(const QByteArray& first, const QByteArray& second)
{
    const Kind kind = kindOf(first);
    if (kind != kindOf(second))
        return false;
    switch (kind) {
    case Kind::File: return FileSystem::sameBytes(first, second);
    case Kind::Link: {
        QByteArray a;
        QByteArray b;
        return readLink(first, a) && readLink(second, b) && a == b;
    }
    case Kind::Folder: {
        QList<QByteArray> namesA;
        QList<QByteArray> namesB;
        if (!FileSystem::namesIn(first, namesA) || !FileSystem::namesIn(second, namesB) || namesA != namesB)
            return false;
        for (const QByteArray& name : std::as_const(namesA)) {
            if (!sameContentAt(childOf(first, name), childOf(second, name)))
                return false;
        }
        return true;
    }
    case Kind::Missing:
    case Kind::Other: return false;
    }
    return false;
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

bool sameContent(const QString& first, const QString& second) { return sameContentAt(native(first), native(second)); }

FileResult move(const QString& from, const QString& to)
{
    const Kind kind = kindOf(native(from));
    if (kind == Kind::Missing)
        return FileSystem::notFound(native(from));
    // The file layer's rename already copies, checks and removes a file on its own.
    if (kind == Kind::File || !crossesFileSystems(from, to))
        return FileSystem::rename(from, to);
    if (FileFaults::isDenied(from, FileOperation::Rename) || FileFaults::isDenied(to, FileOperation::Rename))
        return refused();
    if (const FileResult result = copy(from, to); !result.ok())
        return result;
    if (!sameContent(from, to)) {
        remove(to);
        return refused();
    }
    // From here the copy is whole: it stays even if the source goes only in part.
    return remove(from);
}

FileResult remove(const QString& path) { return removeAt(native(path)); }

} // namespace platform::FileTree
