#include "platform/files/FileSystem.h"

#include "platform/files/DesktopTrash.h"
#include "platform/files/DiskIdentity.h"
#include "platform/files/FileFaults.h"
#include "platform/files/OwnFile.h"
#include "platform/files/ScratchFiles.h"
#include "platform/files/UnfinishedWork.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::FileSystem {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool statOf(const QByteArray& path, struct stat& info) { return ::stat(path.constData(), &info) == 0; }
bool statOf(const QString& path, struct stat& info) { return statOf(native(path), info); }
bool lstatOf(const QByteArray& path, struct stat& info) { return ::lstat(path.constData(), &info) == 0; }

// The path from the root, without taking its ".." or links apart.
QByteArray absoluteOf(const QByteArray& path)
{
    return path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
}

QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The folder part of the path, cut at its last "/".
QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return path.isEmpty() ? QByteArray() : QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

bool isDirAt(const QByteArray& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISDIR(info.st_mode);
}

FileResult refused() { return FileResult::failure(kErrPathFileAccess); }

// Read-only is the owner's write bit whoever runs the program: the system lets root write
// any file, and root must still leave alone a file the user made read-only.
bool isReadOnlyFile(const QString& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

FileResult fromErrno(int err, const QString& path) { return FileSystem::fromErrno(err, native(path)); }

// Whether the system will no longer look at the path for a reason other than its absence: the
// way to it shut by another program meanwhile, say. errno tells why.
bool isOutOfReach(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) != 0 && errno != ENOENT && errno != ENOTDIR;
}

// A look at an entry that failed: one not there is not found, any other is out of reach, named
// with the system's reason.
FileResult lookFailed(int err, const QByteArray& path)
{
    return err == ENOENT || err == ENOTDIR ? FileSystem::fromErrno(err, path) : FileSystem::unreachable(err, path);
}

// A step from the source to the target that the system refused, named with the entry and the
// system's reason: as out of reach when the system will no longer look at the source (the way
// to it shut while it was on its way), else as the step itself. A name not found, taken or too
// long, a full disk and a failing device keep their own words.
FileResult refusedStep(int err, const QByteArray& source, const QString& step, const QByteArray& target)
{
    const FileResult failed = FileSystem::fromErrno(err, target);
    if (failed.error != kErrPathFileAccess || err == ENAMETOOLONG)
        return failed;
    if (isOutOfReach(source))
        return lookFailed(errno, source);
    return FileSystem::failedWithReason(err, source, step + QFile::decodeName(target));
}

// A file or a folder's names that the system would not put on the disk.
FileResult notOnDisk(int err, const QByteArray& path)
{
    return FileSystem::failedWithReason(err, path, u" cannot be written to its disk"_s);
}

// What no caller words its own way: no room on the disk or in the user's quota, and a device
// that fails.
std::optional<FileResult> deviceFailure(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT: return FileResult::failure(kErrDiskFull);
    case EIO: return FileResult::failure(kErrDeviceIO);
    default: return std::nullopt;
    }
}

// Closes the descriptor on every way out unless it was closed and checked already.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor over to an owner that closes it.
    int release() { return std::exchange(fd_, -1); }
    // Returns 0 or the errno of a failed close, which may report a lost write.
    int close()
    {
        const int result = ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return result;
    }

private:
    int fd_ = -1;
};

constexpr std::size_t kChunk = 64 * 1024;
const QByteArray kMoveNote = "move";
// A copy's note names hidden copies only: its end takes away what is left of them and never
// touches a source or a target.
const QByteArray kCopyNote = "copy";

ssize_t readSome(int fd, char* buffer, std::size_t size)
{
    ssize_t count = 0;
    do {
        count = ::read(fd, buffer, size);
    } while (count < 0 && errno == EINTR);
    return count;
}

// Returns 0 or an errno value.
int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int copyBytes(int in, int out)
{
    std::array<char, kChunk> buffer;
    for (;;) {
        const ssize_t count = readSome(in, buffer.data(), buffer.size());
        if (count < 0)
            return errno;
        if (count == 0)
            return 0;
        if (const int err = writeAll(out, buffer.data(), static_cast<std::size_t>(count)))
            return err;
    }
}

// Whether two open files hold the same bytes, read from their starts.
bool sameBytesOpen(int a, int b)
{
    struct stat infoA {};
    struct stat infoB {};
    if (::fstat(a, &infoA) != 0 || ::fstat(b, &infoB) != 0 || infoA.st_size != infoB.st_size
        || ::lseek(a, 0, SEEK_SET) != 0 || ::lseek(b, 0, SEEK_SET) != 0)
        return false;
    std::array<char, kChunk> bufferA;
    std::array<char, kChunk> bufferB;
    for (;;) {
        const ssize_t countA = readSome(a, bufferA.data(), bufferA.size());
        if (countA < 0)
            return false;
        if (countA == 0)
            return readSome(b, bufferB.data(), 1) == 0;
        ssize_t filled = 0;
        while (filled < countA) {
            const ssize_t countB = readSome(b, bufferB.data() + filled, static_cast<std::size_t>(countA - filled));
            if (countB <= 0)
                return false;
            filled += countB;
        }
        if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<std::size_t>(countA)) != 0)
            return false;
    }
}

// Copies the open regular file, whose status is given, to a name that must not exist; on
// failure the partial copy, which only this call can have made, is removed. The copy's bytes
// are on the disk when it returns, unless a group of moves puts them there with its file
// system's. Returns 0 or an errno value.
int copyOpen(int in, const struct stat& info, const QByteArray& target, bool synced = true)
{
    Descriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!out.valid())
        return errno;
    const std::array<timespec, 2> times{info.st_atim, info.st_mtim};
    int err = copyBytes(in, out.get());
    if (err == 0 && ::fchmod(out.get(), info.st_mode & 07777) != 0)
        err = errno;
    if (err == 0 && ::futimens(out.get(), times.data()) != 0)
        err = errno;
    if (err == 0 && synced && ::fsync(out.get()) != 0)
        err = errno;
    const int closeErr = out.close();
    if (err == 0)
        err = closeErr;
    if (err != 0)
        ::unlink(target.constData());
    return err;
}

// Opens a regular file to read it; returns 0 or an errno value, EISDIR for anything that is no
// regular file. The open never waits: a FIFO opened to read waits for a writer, and would hold
// its reader until one came.
int openRegular(const QByteArray& path, Descriptor& in, struct stat& info)
{
    in.reset(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!in.valid())
        return errno;
    if (::fstat(in.get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EISDIR;
    // Reads of a regular file never wait: the flag goes, so that the file reads as any other.
    return ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
}

int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    switch (FileFaults::renameLimit()) {
    case RenameLimit::NoAtomicNoReplace: return EINVAL;
    case RenameLimit::CrossDevice:
    case RenameLimit::CrossDeviceNoAtomicNoReplace: return EXDEV;
    case RenameLimit::None: break;
    }
    const long result =
        ::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    return result == 0 ? 0 : errno;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes a placed copy back from the target's name, as long as the name still holds that copy.
void takeBack(const QByteArray& target, const struct stat& copy)
{
    struct stat placed {};
    if (::lstat(target.constData(), &placed) == 0 && sameFile(placed, copy))
        ::unlink(target.constData());
}

// Whether the file system takes the no-replace rename, unless the tests make it one that does not.
bool hasNoReplaceRename()
{
    const RenameLimit limit = FileFaults::renameLimit();
    return limit != RenameLimit::NoAtomicNoReplace && limit != RenameLimit::CrossDeviceNoAtomicNoReplace;
}

// Puts a whole copy, whose status is given, under its name without replacing anything there.
// A file system without the no-replace rename gets a link, and the copy's own name goes at
// once: the sync of the folder that follows then puts both on the disk together, so that a
// power cut never leaves that hidden name once the note that takes it away is gone.
int placeCopy(const QByteArray& copy, const struct stat& made, const QByteArray& target)
{
    if (hasNoReplaceRename()) {
        if (::syscall(SYS_renameat2, AT_FDCWD, copy.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
            == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
    }
    if (::link(copy.constData(), target.constData()) != 0)
        return errno;
    if (::unlink(copy.constData()) == 0)
        return 0;
    const int err = errno;
    takeBack(target, made);
    return err;
}

// Opens the source of a copy to a target that is not there yet. A target there already would
// refuse the copy its name in the end, and a note must never name a file of the user's as the
// place a copy went: EEXIST. Returns 0 or an errno value.
int openForCopy(const QByteArray& source, const QByteArray& target, Descriptor& in, struct stat& opened)
{
    struct stat there {};
    if (::lstat(target.constData(), &there) == 0)
        return EEXIST;
    return openRegular(source, in, opened);
}

// The copy is made under a hidden name of its own beside the target and given the target's name
// only once its bytes are on the disk, so that the target's name never holds part of a file; its
// note lets the next start take away a copy left half made. Returns 0 or an errno value.
int copyUnchecked(const QByteArray& source, const QByteArray& to)
{
    const QByteArray target = absoluteOf(to);
    Descriptor in;
    struct stat opened {};
    if (const int err = openForCopy(source, target, in, opened))
        return err;
    // A note is written only for a folder the copy can go into.
    struct stat folder {};
    if (!statOf(parentOf(target), folder))
        return errno;
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray copy = ScratchFiles::randomName(target, ScratchFiles::kCopy);
        UnfinishedWork::Note note(kCopyNote, {copy, target, DiskIdentity::of(parentOf(target))});
        int err = copyOpen(in.get(), opened, copy);
        if (err == EEXIST)
            continue;
        struct stat made {};
        if (err == 0)
            err = ::lstat(copy.constData(), &made) == 0 ? 0 : errno;
        if (err == 0)
            err = placeCopy(copy, made, target);
        if (err == 0 && (err = syncFolderOf(target)) != 0)
            takeBack(target, made);
        // A copy that stopped took back its names: that is to be on the disk before the note goes.
        if (err != 0) {
            ::unlink(copy.constData());
            if (syncFolderOf(target) != 0)
                note.keep();
        }
        return err;
    }
    return EEXIST;
}

// What a move across file systems gives when its source was changed, replaced, moved away or
// removed while it ran in a way that leaves two files to keep, and when it was written into
// before its copy was checked, which leaves the copy no version of it; no errno value is
// negative.
constexpr int kSourceChanged = -1;
constexpr int kSourceChangedInPlace = -2;

// Whether the name still holds the file as it was read: the same file, of the same size, last
// written at the same moment. A new version put in its place, or written into it, is not.
bool holdsAsRead(const QByteArray& path, const struct stat& read)
{
    struct stat now {};
    return ::lstat(path.constData(), &now) == 0 && sameFile(now, read) && now.st_size == read.st_size
           && now.st_mtim.tv_sec == read.st_mtim.tv_sec && now.st_mtim.tv_nsec == read.st_mtim.tv_nsec;
}

// Whether the open file has no name left anywhere.
bool hasNoName(int fd)
{
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_nlink == 0;
}

// Whether the file opened from the path was removed: the name is not there, and the file has no
// other, as one moved away (its folder renamed, say) has.
bool isGone(const QByteArray& path, int fd)
{
    struct stat now {};
    return ::lstat(path.constData(), &now) != 0 && (errno == ENOENT || errno == ENOTDIR) && hasNoName(fd);
}

// Whether the open file was written since it was opened, as far as its size and modification
// time tell.
bool writtenSinceOpened(int fd, const struct stat& opened)
{
    struct stat now {};
    return ::fstat(fd, &now) != 0 || now.st_size != opened.st_size || now.st_mtim.tv_sec != opened.st_mtim.tv_sec
           || now.st_mtim.tv_nsec != opened.st_mtim.tv_nsec;
}

// Removes the source of a placed copy while its name still holds the file read, unchanged, of
// which the copy holds every byte. Otherwise both stay; a source removed meanwhile leaves the
// copy the one file left, and a copy found whole the move done.
int removeSource(int in, const QByteArray& source, const struct stat& read, bool whole, const QByteArray& target,
                 const struct stat& made)
{
    const bool holds = whole && holdsAsRead(source, read);
    // Out of reach by now: nothing tells whether its name still holds the file read, so the file
    // stays as it is, and only there, while it has a name. Asked after the look above, so that a
    // folder shut during that look is told as shut, not as a source that changed.
    if (isOutOfReach(source)) {
        const int err = errno;
        if (!hasNoName(in)) {
            takeBack(target, made);
            return err;
        }
    }
    if (!holds)
        return whole && isGone(source, in) ? 0 : kSourceChanged;
    if (::unlink(source.constData()) == 0)
        return 0;
    const int err = errno;
    if (isGone(source, in))
        return 0;
    // Its name lost it in the gap, yet it lies elsewhere: both stay.
    if (err == ENOENT || err == ENOTDIR)
        return kSourceChanged;
    takeBack(target, made);
    return err;
}

// Checks the copy against the source as it was opened and read, gives it the target's name,
// and has the source removed. A copy that differs goes while the file it was read from still
// has a name somewhere: of a file written into meanwhile it is no version, and of one left
// alone it tells a device that failed. Once that file has no name left, the copy holds what is
// left of it, and stays. Returns 0, an errno value, kSourceChanged or kSourceChangedInPlace.
int placeAndRemoveSource(int in, const struct stat& read, const QByteArray& source, const QByteArray& copy,
                         const QByteArray& target)
{
    struct stat made {};
    int err = ::lstat(copy.constData(), &made) == 0 ? 0 : errno;
    bool whole = false;
    if (err == 0) {
        const Descriptor copied(::open(copy.constData(), O_RDONLY | O_CLOEXEC));
        whole = copied.valid() && sameBytesOpen(in, copied.get());
        if (!whole && !hasNoName(in))
            err = writtenSinceOpened(in, read) ? kSourceChangedInPlace : EIO;
    }
    if (err == 0)
        err = placeCopy(copy, made, target);
    // The copy's name is to be on the disk before its source goes: a power cut would otherwise
    // leave the file under neither name.
    if (err == 0 && (err = syncFolderOf(target)) != 0)
        takeBack(target, made);
    if (err == 0)
        err = removeSource(in, source, read, whole, target, made);
    ::unlink(copy.constData());
    return err;
}

// The copy is made under a hidden name of its own beside the target, checked, and only then
// given the target's name, so that the target's name never holds part of a file; the source
// goes last. A note of the move, with the file system each side lies on, lets the next start
// take away a copy left half made, or finish a move killed between its copy and the source's
// removal. Returns 0, an errno value, kSourceChanged or kSourceChangedInPlace.
int moveByCopy(const QByteArray& from, const QByteArray& to)
{
    // Absolute, so that the next start finds what the note names from any folder.
    const QByteArray source = absoluteOf(from);
    const QByteArray target = absoluteOf(to);
    // The source is copied, compared and removed as the file opened here, whatever its name
    // holds by then.
    Descriptor in;
    struct stat opened {};
    if (const int err = openForCopy(source, target, in, opened))
        return err;
    struct stat sourceFolder {};
    struct stat targetFolder {};
    if (!statOf(parentOf(source), sourceFolder) || !statOf(parentOf(target), targetFolder))
        return errno;
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray copy = ScratchFiles::randomName(target, ScratchFiles::kMove);
        UnfinishedWork::Note note(kMoveNote, {source, copy, target, DiskIdentity::of(parentOf(source)),
                                              DiskIdentity::of(parentOf(target))});
        int err = copyOpen(in.get(), opened, copy);
        if (err == EEXIST)
            continue;
        if (err == 0)
            err = placeAndRemoveSource(in.get(), opened, source, copy, target);
        // A move that stopped took back the names it gave beside the target: that is to be on
        // the disk before the note goes, or a power cut could leave a part copy under a hidden
        // name with no note to take it away. A move done has its names there already.
        if (err != 0 && syncFolderOf(target) != 0)
            note.keep();
        return err;
    }
    return EEXIST;
}

// For file systems without the no-replace rename: link() never replaces either.
int moveByLink(const QByteArray& from, const QByteArray& target)
{
    if (::link(from.constData(), target.constData()) != 0) {
        const int err = errno;
        if (err == EEXIST || err == ENOENT || err == ENOTDIR)
            return err;
        return moveByCopy(from, target); // no hard links on this file system
    }
    if (::unlink(from.constData()) != 0) {
        const int err = errno;
        ::unlink(target.constData());
        return err;
    }
    return 0;
}

int moveNoReplace(const QByteArray& from, const QByteArray& to, bool regularFile)
{
    const int err = renameNoReplace(from, to);
    if (!regularFile)
        return err;
    if (err == EINVAL || err == ENOSYS)
        return moveByLink(from, to);
    if (err == EXDEV)
        return moveByCopy(from, to);
    return err;
}

// On a file system that ignores letter case, "a" and "A" are one entry, so the target
// "exists"; it is the source itself.
bool isCaseChangeOfSameFile(const QByteArray& from, const QByteArray& to)
{
    if (from == to || QFile::decodeName(from).compare(QFile::decodeName(to), Qt::CaseInsensitive) != 0)
        return false;
    struct stat a {};
    struct stat b {};
    return lstatOf(from, a) && lstatOf(to, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A case change goes through a fresh name in the same folder, so that no step can replace.
int moveViaFreshName(const QByteArray& from, const QByteArray& to, bool regularFile)
{
    const qsizetype slash = from.lastIndexOf('/');
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray fresh = from.left(slash + 1) + '.' + from.sliced(slash + 1) + '.'
                                 + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".rename";
        const int err = moveNoReplace(from, fresh, regularFile);
        if (err == EEXIST)
            continue;
        if (err != 0)
            return err;
        const int finalErr = moveNoReplace(fresh, to, regularFile);
        if (finalErr != 0)
            moveNoReplace(fresh, from, regularFile);
        return finalErr;
    }
    return EEXIST;
}

// How a move ended, as rename tells it, from 0, an errno value, kSourceChanged or
// kSourceChangedInPlace.
FileResult moveOutcome(int err, const QByteArray& from, const QByteArray& to, bool& sourceChanged)
{
    if (err != kSourceChanged && err != kSourceChangedInPlace)
        return refusedStep(err, from, u" cannot be moved to "_s, to);
    sourceChanged = true;
    const QString was = QFile::decodeName(from) + u" was changed or replaced while it was moved to "_s
                        + QFile::decodeName(to) + u": "_s;
    const QString left = QFile::decodeName(from) + u" is left as it is now"_s;
    const QString target = err == kSourceChanged ? QFile::decodeName(to) + u" holds it as it was read"_s
                                                 : u"nothing of it was kept there"_s;
    return FileResult{kErrPathFileAccess, was + target + u", and "_s + left};
}

} // namespace

int syncFolderOf(const QByteArray& path)
{
    const Descriptor opened(::open(parentOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.valid())
        return errno == EACCES ? 0 : errno;
    if (::fsync(opened.get()) == 0 || errno == EINVAL)
        return 0;
    return errno;
}

int syncFileSystemOf(const QByteArray& path)
{
    const Descriptor opened(::open(parentOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.valid()) {
        if (errno != EACCES)
            return errno;
        ::sync();
        return 0;
    }
    return ::syncfs(opened.get()) == 0 ? 0 : errno;
}

FileResult putNamesOnDisk(const QByteArray& path)
{
    if (const int err = syncFolderOf(path))
        return notOnDisk(err, parentOf(path));
    return FileResult::success();
}

bool sameBytes(const QByteArray& first, const QByteArray& second)
{
    const Descriptor a(::open(first.constData(), O_RDONLY | O_CLOEXEC));
    const Descriptor b(::open(second.constData(), O_RDONLY | O_CLOEXEC));
    return a.valid() && b.valid() && sameBytesOpen(a.get(), b.get());
}

FileResult fromErrno(int err, const QByteArray& path)
{
    if (const std::optional<FileResult> failed = deviceFailure(err))
        return *failed;
    switch (err) {
    case 0: return FileResult::success();
    case ENOENT: return notFound(path);
    case ENOTDIR: return FileResult::failure(kErrPathNotFound);
    case EEXIST: return FileResult::failure(kErrFileAlreadyExists);
    // A name the file system does not take says so: the name is at fault, not the access.
    case ENAMETOOLONG: return FileResult{kErrPathFileAccess, QString::fromLocal8Bit(std::strerror(err))};
    default: return refused();
    }
}

FileResult failedWithReason(int err, const QByteArray& path, const QString& what)
{
    return FileResult{fromErrno(err, path).error,
                      QFile::decodeName(path) + what + u": "_s + QString::fromLocal8Bit(std::strerror(err))};
}

FileResult unreachable(int err, const QByteArray& path) { return failedWithReason(err, path, u" cannot be reached"_s); }

FileResult writeFailure(int err, const FileResult& otherwise) { return deviceFailure(err).value_or(otherwise); }

void raiseWriteFailure(int err, std::int32_t otherwise, const QString& source)
{
    const FileResult failed = writeFailure(err, FileResult::failure(otherwise));
    raiseError(failed.error, source, failed.description);
}

FileResult notFound(const QByteArray& path)
{
    return FileResult::failure(isDirAt(parentOf(path)) ? kErrFileNotFound : kErrPathNotFound);
}

bool namesIn(const QByteArray& folder, QList<QByteArray>& names)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
        errno = 0;
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return complete;
}

bool exists(const QString& path)
{
    struct stat info {};
    return statOf(path, info);
}

bool isFile(const QString& path)
{
    struct stat info {};
    return statOf(path, info) && S_ISREG(info.st_mode);
}

bool isDir(const QString& path) { return isDirAt(native(path)); }

FileResult fileSize(const QString& path, qint64& size)
{
    struct stat info {};
    if (!statOf(path, info))
        return fromErrno(errno, path);
    if (!S_ISREG(info.st_mode))
        return refused();
    size = static_cast<qint64>(info.st_size);
    return FileResult::success();
}

FileResult modificationTime(const QString& path, QDateTime& time)
{
    qint64 msecs = 0;
    const FileResult result = modificationMSecs(path, msecs);
    if (result.ok())
        time = QDateTime::fromMSecsSinceEpoch(msecs);
    return result;
}

FileResult modificationMSecs(const QString& path, qint64& msecsSinceEpoch)
{
    struct stat info {};
    if (!statOf(path, info))
        return fromErrno(errno, path);
    msecsSinceEpoch = static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
    return FileResult::success();
}

FileResult attributes(const QString& path, int& attributes)
{
    struct stat info {};
    if (!statOf(path, info))
        return fromErrno(errno, path);
    attributes = FileAttribute::kNormal;
    if (S_ISDIR(info.st_mode))
        attributes |= FileAttribute::kDirectory;
    if ((info.st_mode & S_IWUSR) == 0)
        attributes |= FileAttribute::kReadOnly;
    if (QFileInfo(path).fileName().startsWith(u'.'))
        attributes |= FileAttribute::kHidden;
    return FileResult::success();
}

// Hidden would mean a new name, which setting an attribute must never cause.
FileResult setAttributes(const QString& path, int attributes)
{
    if (FileFaults::isDenied(path, FileOperation::SetAttributes))
        return refused();
    struct stat info {};
    if (!statOf(path, info))
        return fromErrno(errno, path);
    const mode_t current = info.st_mode & 07777;
    const mode_t wanted = (attributes & FileAttribute::kReadOnly) != 0 ? (current & ~mode_t{S_IWUSR})
                                                                       : (current | S_IRUSR | S_IWUSR);
    if (wanted != current && ::chmod(native(path).constData(), wanted) != 0)
        return fromErrno(errno, path);
    return FileResult::success();
}

FileResult volumeLabel(const QString& path, QString& label)
{
    QFileInfo place(path);
    QString folder = place.absoluteFilePath();
    while (!exists(folder) && folder != u"/"_s)
        folder = QFileInfo(folder).absolutePath();
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return FileResult::failure(kErrPathNotFound);
    label = storage.name();
    return FileResult::success();
}

FileResult makeDir(const QString& path) { return makeDir(native(path)); }

FileResult makeDir(const QByteArray& path)
{
    if (FileFaults::isDenied(path, FileOperation::MakeDir))
        return refused();
    if (::mkdir(path.constData(), S_IRWXU | S_IRWXG | S_IRWXO) != 0)
        return fromErrno(errno, path);
    return FileResult::success();
}

FileResult removeDir(const QString& path) { return removeDir(native(path)); }

FileResult removeDir(const QByteArray& path)
{
    if (FileFaults::isDenied(path, FileOperation::Remove))
        return refused();
    if (::rmdir(path.constData()) != 0) {
        const int err = errno;
        return err == ENOENT ? FileResult::failure(kErrPathNotFound) : fromErrno(err, path);
    }
    return FileResult::success();
}

FileResult removeFile(const QString& path)
{
    if (FileFaults::isDenied(path, FileOperation::Remove))
        return refused();
    struct stat info {};
    if (!statOf(path, info))
        return fromErrno(errno, path);
    if (S_ISDIR(info.st_mode) || (info.st_mode & S_IWUSR) == 0)
        return refused();
    if (::unlink(native(path).constData()) != 0)
        return fromErrno(errno, path);
    return FileResult::success();
}

FileResult copyFile(const QString& source, const QString& destination)
{
    return copyFile(native(source), native(destination));
}

namespace {

FileResult copyRegular(const QByteArray& source, const QByteArray& destination, const std::function<int()>& copy)
{
    if (FileFaults::isDenied(source, FileOperation::Copy) || FileFaults::isDenied(destination, FileOperation::Copy))
        return refused();
    struct stat info {};
    if (!statOf(source, info))
        return lookFailed(errno, source);
    if (!S_ISREG(info.st_mode))
        return refused();
    return refusedStep(copy(), source, u" cannot be copied to "_s, destination);
}

} // namespace

FileResult copyFile(const QByteArray& source, const QByteArray& destination)
{
    return copyRegular(source, destination, [&] { return copyUnchecked(source, destination); });
}

FileResult copyToOwnName(const QByteArray& source, const QByteArray& destination)
{
    return copyRegular(source, destination, [&] {
        Descriptor in;
        struct stat info {};
        const int err = openRegular(source, in, info);
        return err != 0 ? err : copyOpen(in.get(), info, destination);
    });
}

FileResult rename(const QString& from, const QString& to)
{
    bool sourceChanged = false;
    return rename(native(from), native(to), sourceChanged);
}

FileResult rename(const QByteArray& from, const QByteArray& to, bool& sourceChanged)
{
    sourceChanged = false;
    if (FileFaults::isDenied(from, FileOperation::Rename) || FileFaults::isDenied(to, FileOperation::Rename))
        return refused();
    struct stat source {};
    if (!lstatOf(from, source))
        return lookFailed(errno, from);
    const bool regularFile = S_ISREG(source.st_mode);
    int err = moveNoReplace(from, to, regularFile);
    if (err == EEXIST && isCaseChangeOfSameFile(from, to))
        err = moveViaFreshName(from, to, regularFile);
    return moveOutcome(err, from, to, sourceChanged);
}

namespace {

// A group's files are each held open from the note to their source's removal, well under the
// 1,024 descriptors a process is commonly allowed; and the bytes its copies hold in memory before
// they reach the disk stay a small part of what a machine holds.
constexpr qsizetype kGroupFiles = 250;
constexpr qint64 kGroupBytes = 64 * 1024 * 1024;

// One file of a group, from its source opened to its source's removal.
struct GroupFile {
    qsizetype index = 0; // in the caller's list
    QByteArray source;
    QByteArray copy;
    QByteArray target;
    Descriptor in;
    struct stat opened {};
    struct stat made {};
    // The file systems each side lies on, as the note keeps them.
    QByteArray sourceDisk;
    QByteArray targetDisk;
    bool whole = false;
    bool copied = false;
    bool placed = false;
    int err = 0;
};

using Group = std::vector<std::unique_ptr<GroupFile>>;

// The file system of the folder that the files before in the group came from or went to, looked
// at once for all of them: the files of a group mostly share their folders.
struct FolderSeen {
    QByteArray folder;
    QByteArray disk;
};

// The identity of the folder's file system, from the last one seen when it is the same folder.
// Returns 0 or an errno value.
int diskOf(const QByteArray& folder, FolderSeen& seen)
{
    if (!seen.folder.isNull() && seen.folder == folder)
        return 0;
    struct stat info {};
    if (!statOf(folder, info))
        return errno;
    seen.folder = folder;
    seen.disk = DiskIdentity::of(folder);
    return 0;
}

// Writes down where a file to be moved or copied with a group goes, and gives it a name of the
// program's own of the kind beside its target. Returns 0 or an errno value, as moveByCopy would
// for the same file.
int takeOn(GroupFile& file, const QByteArray& from, const QByteArray& to, FolderSeen& sourceFolder,
           FolderSeen& targetFolder, const char* kind)
{
    file.source = absoluteOf(from);
    file.target = absoluteOf(to);
    struct stat there {};
    if (::lstat(file.target.constData(), &there) == 0)
        return EEXIST;
    if (const int err = diskOf(parentOf(file.source), sourceFolder))
        return err;
    if (const int err = diskOf(parentOf(file.target), targetFolder))
        return err;
    file.sourceDisk = sourceFolder.disk;
    file.targetDisk = targetFolder.disk;
    do
        file.copy = ScratchFiles::randomName(file.target, kind);
    while (::lstat(file.copy.constData(), &there) == 0);
    return 0;
}

// Puts each file system that the names of the files lie on on its disk, once each; a file that
// is not `in` the step counts for nothing. Returns 0 or the first errno value.
int syncFileSystems(const Group& group, bool GroupFile::*in)
{
    QList<QByteArray> synced;
    for (const std::unique_ptr<GroupFile>& file : group) {
        if (!((*file).*in) || synced.contains(file->targetDisk))
            continue;
        if (const int err = syncFileSystemOf(file->target))
            return err;
        synced.append(file->targetDisk);
    }
    return 0;
}

// Opens the source of a file of the group when its turn comes, as a move or copy of it alone
// would, and makes its copy; its bytes reach the disk with the group's. A move's copy is checked
// against the source as it was opened and read, since the source goes. Returns 0, an errno value
// or kSourceChangedInPlace.
int copyChecked(GroupFile& file, bool copying)
{
    const FileOperation operation = copying ? FileOperation::Copy : FileOperation::Rename;
    if (FileFaults::isDenied(file.source, operation) || FileFaults::isDenied(file.target, operation))
        return EACCES;
    if (const int err = openRegular(file.source, file.in, file.opened))
        return err;
    if (const int err = copyOpen(file.in.get(), file.opened, file.copy, false))
        return err;
    file.copied = true;
    if (::lstat(file.copy.constData(), &file.made) != 0)
        return errno;
    if (copying)
        return 0;
    const Descriptor copied(::open(file.copy.constData(), O_RDONLY | O_CLOEXEC));
    file.whole = copied.valid() && sameBytesOpen(file.in.get(), copied.get());
    if (!file.whole && !hasNoName(file.in.get()))
        return writtenSinceOpened(file.in.get(), file.opened) ? kSourceChangedInPlace : EIO;
    return 0;
}

// Whether the path names a regular file that a rename to the target would copy to another file
// system, where it may be moved as one of a group; `size` is then its size.
bool goesAcross(const QByteArray& from, const QByteArray& to, qint64& size)
{
    struct stat source {};
    if (!lstatOf(from, source) || !S_ISREG(source.st_mode))
        return false;
    size = source.st_size;
    switch (FileFaults::renameLimit()) {
    case RenameLimit::CrossDevice:
    case RenameLimit::CrossDeviceNoAtomicNoReplace: return true;
    case RenameLimit::NoAtomicNoReplace: return false;
    case RenameLimit::None: break;
    }
    struct stat folder {};
    return statOf(parentOf(absoluteOf(to)), folder) && folder.st_dev != source.st_dev;
}

// Whether the path names a regular file, which may be copied as one of a group; `size` is then its
// size.
bool isRegularFile(const QByteArray& path, qint64& size)
{
    struct stat info {};
    if (!statOf(path, info) || !S_ISREG(info.st_mode))
        return false;
    size = info.st_size;
    return true;
}

// A file whose source was changed or removed meanwhile stays, or is gone, and the moves go on; any
// other failure ends them.
bool endsTheMoves(int err)
{
    return err != 0 && err != kSourceChanged && err != kSourceChangedInPlace && err != ENOENT;
}

// The group's work, from its note to the note's end, as moveFiles and copyFiles tell it. Each
// file's outcome is left in its `err`. A group of copies leaves its sources alone, and its note
// names only its hidden copies and their targets.
void moveGroup(Group& group, const std::function<bool(qsizetype)>& proceed, bool& stopped, bool copying)
{
    QList<QByteArray> fields;
    for (const std::unique_ptr<GroupFile>& file : group) {
        if (copying)
            fields += QList<QByteArray>{file->copy, file->target, file->targetDisk};
        else
            fields += QList<QByteArray>{file->source, file->copy, file->target, file->sourceDisk, file->targetDisk};
    }
    UnfinishedWork::Note note(copying ? kCopyNote : kMoveNote, fields);
    for (const std::unique_ptr<GroupFile>& file : group) {
        if (stopped || !proceed(file->index)) {
            stopped = true;
            file->in.reset(-1);
            continue;
        }
        file->err = copyChecked(*file, copying);
        stopped = endsTheMoves(file->err);
    }
    // The copies' bytes are to be on the disk before any takes its target's name, which must never
    // hold part of a file.
    const int copiesSynced = syncFileSystems(group, &GroupFile::copied);
    for (const std::unique_ptr<GroupFile>& file : group) {
        if (!file->copied || file->err != 0)
            continue;
        file->err = copiesSynced != 0 ? copiesSynced : placeCopy(file->copy, file->made, file->target);
        file->placed = file->err == 0;
    }
    // The targets' names are to be on the disk before any source goes: a power cut would otherwise
    // leave a file under neither name.
    const int namesSynced = syncFileSystems(group, &GroupFile::placed);
    bool tookBack = false;
    for (const std::unique_ptr<GroupFile>& file : group) {
        if (file->placed && namesSynced != 0) {
            takeBack(file->target, file->made);
            file->err = namesSynced;
        } else if (file->placed && !copying) {
            file->err = removeSource(file->in.get(), file->source, file->opened, file->whole, file->target, file->made);
        }
        if (file->copied) {
            ::unlink(file->copy.constData());
            tookBack = tookBack || file->err != 0;
        }
        stopped = stopped || endsTheMoves(file->err);
    }
    // What the group took back is to be gone from the disk before the note goes, or a power cut
    // could leave a part copy under a hidden name with no note to take it away. A group done has
    // its names there already.
    if (tookBack && syncFileSystems(group, &GroupFile::copied) != 0)
        note.keep();
}

// The groups of moveFiles and copyFiles. A file that does not join a group is moved by rename, or
// copied by copyFile, on its own in its turn.
void inGroups(QList<FileMove>& moves, const std::function<bool(qsizetype)>& proceed, bool copying)
{
    const auto outcome = [copying](int err, FileMove& move) {
        return copying ? refusedStep(err, move.from, u" cannot be copied to "_s, move.to)
                       : moveOutcome(err, move.from, move.to, move.sourceChanged);
    };
    Group group;
    qint64 groupBytes = 0;
    bool stopped = false;
    FolderSeen sourceFolder;
    FolderSeen targetFolder;
    const auto endGroup = [&] {
        if (!group.empty())
            moveGroup(group, proceed, stopped, copying);
        for (const std::unique_ptr<GroupFile>& file : group) {
            FileMove& move = moves[file->index];
            move.reached = file->copied || file->err != 0;
            if (move.reached)
                move.result = outcome(file->err, move);
        }
        group.clear();
        groupBytes = 0;
        // Each group looks at its folders anew, as a group of one file would.
        sourceFolder = {};
        targetFolder = {};
    };
    for (qsizetype index = 0; index < moves.size() && !stopped; ++index) {
        FileMove& move = moves[index];
        // A file that goes to another file system joins the group; anything else moves on its own,
        // in its turn, as rename moves it, and syncs nothing more.
        qint64 size = 0;
        if (copying ? !isRegularFile(move.from, size) : !goesAcross(move.from, move.to, size)) {
            endGroup();
            if (stopped || !proceed(index))
                break;
            move.reached = true;
            move.result = copying ? copyFile(move.from, move.to) : rename(move.from, move.to, move.sourceChanged);
            stopped = !move.result.ok() && !move.sourceChanged;
            continue;
        }
        auto file = std::make_unique<GroupFile>();
        file->index = index;
        if (const int err = takeOn(*file, move.from, move.to, sourceFolder, targetFolder,
                                   copying ? ScratchFiles::kCopy : ScratchFiles::kMove)) {
            endGroup();
            move.reached = true;
            move.result = outcome(err, move);
            stopped = true;
            break;
        }
        groupBytes += size;
        group.push_back(std::move(file));
        if (qsizetype(group.size()) == kGroupFiles || groupBytes >= kGroupBytes)
            endGroup();
    }
    endGroup();
}

} // namespace

void moveFiles(QList<FileMove>& moves, const std::function<bool(qsizetype)>& proceed)
{
    inGroups(moves, proceed, false);
}

void copyFiles(QList<FileMove>& copies, const std::function<bool(qsizetype)>& proceed)
{
    inGroups(copies, proceed, true);
}

FileResult moveToTrash(const QString& path)
{
    if (FileFaults::isDenied(path, FileOperation::Trash))
        return refused();
    return DesktopTrash::moveToTrash(path);
}

namespace {

FileResult kept(std::int32_t error, const QByteArray& target, const QString& why)
{
    return FileResult{error, u"The move to "_s + QFile::decodeName(target) + u" cannot be finished yet: "_s + why};
}

// A removal the note's work needs; a name already gone is as good.
bool removed(const QByteArray& path) { return ::unlink(path.constData()) == 0 || errno == ENOENT; }

bool isThere(const QByteArray& path)
{
    struct stat there {};
    return ::lstat(path.constData(), &there) == 0;
}

// What a note of a move to another file system tells: the copy was made under a name of the
// program's own beside the target, and given the target's name once whole; the source goes
// last. Only a copy under that name is ever removed, and the source only when the target is
// another file that holds its bytes. A note of an earlier version tells no file systems, and
// is acted on as then; one that tells them by device number alone, as the version before did,
// knows a folder by that number only while it is the folder's.
FileResult finishMove(const QList<QByteArray>& fields)
{
    if (fields.size() != 3 && fields.size() != 5)
        return FileResult::success();
    const QByteArray& source = fields.at(0);
    const QByteArray& copy = fields.at(1);
    const QByteArray& target = fields.at(2);
    if (!UnfinishedWork::isNotedPath(source) || !UnfinishedWork::isNotedPath(copy)
        || !UnfinishedWork::isNotedPath(target)
        || !ScratchFiles::isNameOf(copy, target, ScratchFiles::kMove))
        return FileResult::success();
    // Nothing can be told of a side whose folder is out of reach, a disk not attached say.
    for (const QByteArray& side : {source, target}) {
        if (!isDirAt(parentOf(side)))
            return kept(kErrPathNotFound, target, QFile::decodeName(parentOf(side)) + u" is not there"_s);
    }
    if (fields.size() == 5) {
        // A side's folder is where the move found it when it lies on the file system the note
        // tells, or shows a file the note proves the move's own: the source, which goes only
        // while the target holds its bytes; the copy under the program's own name, or a target
        // that holds what the source holds. A file of the target's name proves nothing alone:
        // the empty mount point of a disk not attached may hold one while the copy waits on that
        // disk.
        const struct {
            QByteArray folder;
            QByteArray disk;
            std::function<bool()> showsTheMove;
        } sides[] = {{parentOf(source), fields.at(3), [&] { return isThere(source); }},
                     {parentOf(target), fields.at(4), [&] { return isThere(copy) || sameBytes(source, target); }}};
        for (const auto& side : sides) {
            const DiskIdentity::Match found = DiskIdentity::match(side.folder, side.disk);
            if (found != DiskIdentity::Match::Same && !side.showsTheMove())
                return kept(kErrPathNotFound, target,
                            QFile::decodeName(side.folder) + u' ' + DiskIdentity::mismatchWords(found, u"move"));
        }
    }
    struct stat original {};
    struct stat made {};
    struct stat placed {};
    const bool sourceThere = ::lstat(source.constData(), &original) == 0 && S_ISREG(original.st_mode);
    const bool copyLeft = ::lstat(copy.constData(), &made) == 0 && isOwnRegularFile(made);
    const bool targetThere = ::lstat(target.constData(), &placed) == 0 && S_ISREG(placed.st_mode);
    const bool copyPlaced = targetThere && (!copyLeft || sameFile(made, placed));
    // The target holds what the source holds and is another file: the source alone is left
    // to go, once the target's name is on the disk, which a killed run may not have seen to.
    // Whatever else is found, the source stays.
    if (copyPlaced && sourceThere && !sameFile(original, placed) && sameBytes(source, target)) {
        if (const FileResult synced = putNamesOnDisk(target); !synced.ok())
            return kept(synced.error, target, synced.description);
        if (!removed(source))
            return kept(kErrPathFileAccess, target, QFile::decodeName(source) + u" cannot be removed"_s);
    }
    // A copy never placed whose source has gone meanwhile holds the only bytes left: it stays
    // for the user to look at, and so does the note, whatever it holds.
    if (copyLeft && !copyPlaced && !sourceThere)
        return kept(kErrFileNotFound, target, QFile::decodeName(source) + u" is gone; its copy "_s
                                                  + QFile::decodeName(copy) + u", perhaps not whole, is kept"_s);
    if (copyLeft && !removed(copy))
        return kept(kErrPathFileAccess, target, QFile::decodeName(copy) + u" cannot be removed"_s);
    return FileResult::success();
}

// A note of a group of moves tells each of its files as the note of one move does; it stays while
// any of them waits, and the files done are found done again by the next start.
FileResult finishMoves(const QList<QByteArray>& fields)
{
    constexpr qsizetype kFileFields = 5;
    if (fields.size() <= kFileFields || fields.size() % kFileFields != 0)
        return finishMove(fields);
    FileResult kept = FileResult::success();
    for (qsizetype at = 0; at < fields.size(); at += kFileFields) {
        if (const FileResult result = finishMove(fields.mid(at, kFileFields)); !result.ok() && kept.ok())
            kept = result;
    }
    return kept;
}

// What a note of copies tells, three fields a file: a copy was made under a name of the program's
// own beside its target, and given the target's name once whole and on the disk. What is left
// under that name is removed; the target and the source are never touched. A copy on a disk not
// attached, or on another than the note tells, waits for it.
FileResult finishCopies(const QList<QByteArray>& fields)
{
    constexpr qsizetype kFileFields = 3;
    if (fields.isEmpty() || fields.size() % kFileFields != 0)
        return FileResult::success();
    FileResult kept = FileResult::success();
    for (qsizetype at = 0; at < fields.size() && kept.ok(); at += kFileFields) {
        const QByteArray& copy = fields.at(at);
        const QByteArray& target = fields.at(at + 1);
        if (!UnfinishedWork::isNotedPath(copy) || !UnfinishedWork::isNotedPath(target)
            || !ScratchFiles::isNameOf(copy, target, ScratchFiles::kCopy))
            continue;
        const auto waits = [&](std::int32_t error, const QString& why) {
            kept = FileResult{error, u"The copy to "_s + QFile::decodeName(target) + u" cannot be finished yet: "_s + why};
        };
        const QByteArray folder = parentOf(target);
        struct stat made {};
        const bool copyLeft = ::lstat(copy.constData(), &made) == 0 && isOwnRegularFile(made);
        if (!isDirAt(folder)) {
            waits(kErrPathNotFound, QFile::decodeName(folder) + u" is not there"_s);
        } else if (const DiskIdentity::Match found = DiskIdentity::match(folder, fields.at(at + 2));
                   found != DiskIdentity::Match::Same && !copyLeft) {
            waits(kErrPathNotFound, QFile::decodeName(folder) + u' ' + DiskIdentity::mismatchWords(found, u"copy"));
        } else if (copyLeft && (!removed(copy) || syncFolderOf(copy) != 0)) {
            waits(kErrPathFileAccess, QFile::decodeName(copy) + u" cannot be removed"_s);
        }
    }
    return kept;
}

} // namespace

QList<FileResult> finishInterruptedMoves()
{
    return UnfinishedWork::finish(kMoveNote, finishMoves) + UnfinishedWork::finish(kCopyNote, finishCopies);
}

FileResult openFile(QFileDevice& file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
    const bool writing = (mode & (QIODevice::WriteOnly | QIODevice::Append | QIODevice::Truncate)) != 0;
    if (writing && (FileFaults::isDenied(path, FileOperation::OpenForWrite) || isReadOnlyFile(path)))
        return refused();
    errno = 0;
    if (file.open(mode))
        return FileResult::success();
    // A new file, or a scratch file beside one, needs room on the disk.
    if (const FileResult failed = writeFailure(errno, {}); !failed.ok())
        return failed;
    if (!isDir(parentOf(path)))
        return FileResult::failure(kErrPathNotFound);
    if (!exists(path))
        return writing ? refused() : FileResult::failure(kErrFileNotFound);
    if ((mode & QIODevice::NewOnly) != 0)
        return FileResult::failure(kErrFileAlreadyExists);
    return refused();
}

FileResult openRegularFile(QFile& file, bool* notRegular)
{
    const QByteArray path = native(file.fileName());
    Descriptor in;
    struct stat info {};
    const int err = openRegular(path, in, info);
    if (notRegular)
        *notRegular = err == EISDIR;
    if (err != 0)
        return fromErrno(err, path);
    if (!file.open(in.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refused();
    in.release();
    return FileResult::success();
}

FileResult writeAt(QFileDevice& file, qint64 offset, const QByteArray& bytes)
{
    if (FileFaults::isDenied(file.fileName(), FileOperation::Write))
        return refused();
    errno = 0;
    if (!file.seek(offset) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Qt tells a full disk apart by its error only, not a full quota.
        const int err = file.error() == QFileDevice::ResourceError ? ENOSPC : errno;
        return writeFailure(err, FileResult{kErrDeviceIO, file.errorString()});
    }
    return FileResult::success();
}

FileResult resize(QFileDevice& file, qint64 size)
{
    if (FileFaults::isDenied(file.fileName(), FileOperation::Truncate))
        return refused();
    struct stat info {};
    if (size < 0 || ::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0)
        return refused();
    if (!file.flush())
        return FileResult{kErrDeviceIO, file.errorString()};
    if (::ftruncate(file.handle(), static_cast<off_t>(size)) != 0)
        return fromErrno(errno, file.fileName());
    return FileResult::success();
}

FileResult sync(QFileDevice& file)
{
    if (!file.flush())
        return FileResult{kErrDeviceIO, file.errorString()};
    if (::fsync(file.handle()) == 0 || errno == EINVAL)
        return FileResult::success();
    return notOnDisk(errno, native(file.fileName()));
}

} // namespace platform::FileSystem
