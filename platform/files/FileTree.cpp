#include "platform/files/FileTree.h"

#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::FileTree {

namespace {

enum class Kind { Missing, File, Link, Folder, Other };

QByteArray native(const QString& path) { return QFile::encodeName(path); }

Kind kindOf(const QString& path, struct stat& info)
{
    if (::lstat(native(path).constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    if (S_ISLNK(info.st_mode))
        return Kind::Link;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

Kind kindOf(const QString& path)
{
    struct stat info {};
    return kindOf(path, info);
}

FileResult refused() { return FileResult::failure(kErrPathFileAccess); }

FileResult missing(const QString& path)
{
    return FileResult::failure(FileSystem::isDir(QFileInfo(path).absolutePath()) ? kErrFileNotFound : kErrPathNotFound);
}

QString childOf(const QString& folder, const QString& name) { return folder + u'/' + name; }

// The names in a folder, sorted; false when the folder cannot be read, so that an unreadable
// folder is never taken for an empty one.
bool namesIn(const QString& folder, QStringList& names)
{
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir)
        return false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"."_s && name != u".."_s)
            names.append(name);
        errno = 0;
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    names.sort();
    return complete;
}

bool readLink(const QString& path, QByteArray& target)
{
    QByteArray buffer(4096, '\0');
    for (;;) {
        const ssize_t length =
            ::readlink(native(path).constData(), buffer.data(), static_cast<std::size_t>(buffer.size()));
        if (length < 0)
            return false;
        if (length < buffer.size()) {
            target = buffer.left(length);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

FileResult copyLink(const QString& source, const QString& destination)
{
    if (FileFaults::isDenied(source, FileOperation::Copy) || FileFaults::isDenied(destination, FileOperation::Copy))
        return refused();
    QByteArray target;
    if (!readLink(source, target))
        return refused();
    if (::symlink(target.constData(), native(destination).constData()) != 0)
        return errno == EEXIST ? FileResult::failure(kErrFileAlreadyExists) : refused();
    return FileResult::success();
}

// `made` turns true once the destination exists by this call's hand.
FileResult copyInto(const QString& source, const QString& destination, bool& made)
{
    struct stat info {};
    switch (kindOf(source, info)) {
    case Kind::Missing: return missing(source);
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
    QStringList names;
    if (!namesIn(source, names))
        return refused();
    if (const FileResult result = FileSystem::makeDir(destination); !result.ok())
        return result;
    made = true;
    for (const QString& name : std::as_const(names)) {
        bool childMade = false;
        if (const FileResult result = copyInto(childOf(source, name), childOf(destination, name), childMade);
            !result.ok())
            return result;
    }
    // The folder's own permissions last, so that a read-only folder can be filled first.
    if (::chmod(native(destination).constData(), info.st_mode & 07777) != 0)
        return refused();
    return FileResult::success();
}

bool sameFileBytes(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(kChunk);
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
    }
    return b.atEnd() && a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError;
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
    if (kindOf(destination) != Kind::Missing)
        return FileResult::failure(kErrFileAlreadyExists);
    bool made = false;
    const FileResult result = copyInto(source, destination, made);
    if (!result.ok() && made)
        remove(destination);
    return result;
}

bool sameContent(const QString& first, const QString& second)
{
    const Kind kind = kindOf(first);
    if (kind != kindOf(second))
        return false;
    switch (kind) {
    case Kind::File: return sameFileBytes(first, second);
    case Kind::Link: {
        QByteArray a;
        QByteArray b;
        return readLink(first, a) && readLink(second, b) && a == b;
    }
    case Kind::Folder: {
        QStringList namesA;
        QStringList namesB;
        if (!namesIn(first, namesA) || !namesIn(second, namesB) || namesA != namesB)
            return false;
        for (const QString& name : std::as_const(namesA)) {
            if (!sameContent(childOf(first, name), childOf(second, name)))
                return false;
        }
        return true;
    }
    case Kind::Missing:
    case Kind::Other: return false;
    }
    return false;
}

FileResult move(const QString& from, const QString& to)
{
    const Kind kind = kindOf(from);
    if (kind == Kind::Missing)
        return missing(from);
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

FileResult remove(const QString& path)
{
    if (FileFaults::isDenied(path, FileOperation::Remove))
        return refused();
    const Kind kind = kindOf(path);
    if (kind == Kind::Missing)
        return missing(path);
    if (kind != Kind::Folder) {
        if (::unlink(native(path).constData()) != 0)
            return errno == ENOENT ? missing(path) : refused();
        return FileResult::success();
    }
    QStringList names;
    if (!namesIn(path, names))
        return refused();
    for (const QString& name : std::as_const(names)) {
        if (const FileResult result = remove(childOf(path, name)); !result.ok())
            return result;
    }
    return FileSystem::removeDir(path);
}

} // namespace platform::FileTree
