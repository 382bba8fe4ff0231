#include "platform/files/DesktopTrash.h"

#include "platform/core/RuntimeError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::DesktopTrash {

namespace {

const QByteArray kInfoSuffix = ".trashinfo";
// Room for the record's suffix within one name.
constexpr qsizetype kLongestName = NAME_MAX - 10;
// An extension kept apart when a name is cut or numbered; a longer one is just text.
constexpr qsizetype kLongestExtension = 16;
constexpr int kAttempts = 1000;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

struct Trash {
    QByteArray folder;
    // What the record's path is relative to: nothing in the user's trash, the top of the file
    // system in one of its own.
    QByteArray top;
};

// Makes the folder with mode 0700 when it is missing; one there must be a folder itself (not a
// link) of this user, so that no other user's folder receives the entry. Returns 0 or errno.
int usePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return errno;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    return info.st_uid == ::getuid() ? 0 : EACCES;
}

// Each level of the user's data folder that is missing, made private as the desktop expects.
void makeDataFolders(const QByteArray& path)
{
    struct stat info {};
    if (path.size() <= 1 || ::stat(path.constData(), &info) == 0)
        return;
    makeDataFolders(parentOf(path));
    ::mkdir(path.constData(), S_IRWXU);
}

// The device of the nearest level of the path that exists.
dev_t deviceOf(QByteArray path)
{
    struct stat info {};
    while (::stat(path.constData(), &info) != 0 && path.size() > 1)
        path = parentOf(path);
    return info.st_dev;
}

// The highest folder above the path that is still on its device: the top of its file system.
QByteArray topOf(QByteArray folder, dev_t device)
{
    while (folder.size() > 1) {
        const QByteArray up = parentOf(folder);
        struct stat info {};
        if (::stat(up.constData(), &info) != 0 || info.st_dev != device)
            break;
        folder = up;
    }
    return folder;
}

// Cuts at a character boundary, so that a UTF-8 name stays UTF-8.
QByteArray cutTo(const QByteArray& text, qsizetype size)
{
    qsizetype end = std::min(size, text.size());
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text.at(end)) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

// The name the entry takes in the trash on the given attempt: its own, then numbered, each
// cut so that the record's name fits the system's limit.
QByteArray trashName(const QByteArray& name, int attempt)
{
    const qsizetype dot = name.lastIndexOf('.');
    const bool hasExtension = dot > 0 && name.size() - dot <= kLongestExtension;
    const QByteArray extension = hasExtension ? name.mid(dot) : QByteArray();
    const QByteArray stem = hasExtension ? name.left(dot) : name;
    const QByteArray number = attempt == 0 ? QByteArray() : '.' + QByteArray::number(attempt + 1);
    return cutTo(stem, kLongestName - number.size() - extension.size()) + number + extension;
}

QByteArray recordOf(const QByteArray& path)
{
    return "[Trash Info]\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate="
           + QDateTime::currentDateTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s).toLatin1() + '\n';
}

int writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return errno;
        done += written > 0 ? written : 0;
    }
    return 0;
}

// Creates the record under a name nobody holds; returns 0 or errno.
int makeRecord(const QByteArray& recordFile, const QByteArray& text)
{
    const int fd = ::open(recordFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno;
    int err = writeAll(fd, text);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        ::unlink(recordFile.constData());
    return err;
}

// A rename that never replaces; a file system without one gets a check first, which within a
// trash folder of the user's own is the user's alone to race.
int moveNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat info {};
    if (::lstat(to.constData(), &info) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

FileResult refusedBy(const QByteArray& folder, const QString& path, int err)
{
    return FileResult{kErrPathFileAccess, u"The trash "_s + QFile::decodeName(folder) + u" cannot take "_s + path
                                              + u": "_s + QString::fromLocal8Bit(std::strerror(err))};
}

FileResult placeIn(const Trash& trash, const QString& path, const QByteArray& source)
{
    for (const char* level : {"", "/files", "/info"}) {
        if (const int err = usePrivateFolder(trash.folder + level))
            return refusedBy(trash.folder, path, err);
    }
    const QByteArray recorded = trash.top.isEmpty() ? source : source.mid(trash.top == "/" ? 1 : trash.top.size() + 1);
    const QByteArray text = recordOf(recorded);
    const QByteArray name = source.mid(source.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray inTrash = trashName(name, attempt);
        const QByteArray recordFile = trash.folder + "/info/" + inTrash + kInfoSuffix;
        const int recordErr = makeRecord(recordFile, text);
        if (recordErr == EEXIST)
            continue;
        if (recordErr != 0)
            return refusedBy(trash.folder, path, recordErr);
        const int moveErr = moveNoReplace(source, trash.folder + "/files/" + inTrash);
        if (moveErr == 0)
            return FileResult::success();
        ::unlink(recordFile.constData());
        if (moveErr != EEXIST)
            return refusedBy(trash.folder, path, moveErr);
    }
    return refusedBy(trash.folder, path, EEXIST);
}

} // namespace

FileResult moveToTrash(const QString& path)
{
    const QFileInfo entry(path);
    // The folder's links resolved, the entry's own name kept: a link goes to the trash itself.
    const QString folder = entry.dir().canonicalPath();
    struct stat info {};
    if (folder.isEmpty() || ::lstat(native(path).constData(), &info) != 0)
        return FileResult::failure(QFileInfo(entry.absolutePath()).isDir() ? kErrFileNotFound : kErrPathNotFound);
    const QByteArray source = native(QDir(folder).filePath(entry.fileName()));

    const QByteArray data = native(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (deviceOf(data) == info.st_dev) {
        makeDataFolders(data);
        return placeIn(Trash{data + "/Trash", {}}, path, source);
    }
    const QByteArray top = topOf(native(folder), info.st_dev);
    return placeIn(Trash{(top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(::getuid()), top}, path,
                   source);
}

} // namespace platform::DesktopTrash
