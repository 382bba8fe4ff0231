#include "platform/files/SaveFile.h"

#include "platform/files/ScratchFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kAttempts = 100;
// As many links in a row as the system itself follows.
constexpr int kMaxLinks = 40;

// The file the content replaces: through a link, the file the last link of the chain names,
// whether it is there yet or not.
QString replacedFile(const QString& name)
{
    QString file = QFileInfo(name).absoluteFilePath();
    for (int link = 0; link < kMaxLinks; ++link) {
        const QFileInfo info(file);
        if (!info.isSymLink())
            break;
        file = info.symLinkTarget();
    }
    return file;
}

// What the file replaced is; none for a new file, which keeps the owner, group and permissions
// the process and the user's mask give it.
std::optional<struct stat> statusOf(const QString& file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// The new content takes the old file's owner where the process may give it (as root), and its
// group where the user belongs to it, so that those who could read the file still can; where
// neither may be given, the file is the user's as any file they write.
bool keepOwnership(int fd, const struct stat& old)
{
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
}

// Makes new content under a name of its own beside the file, and returns a descriptor that holds
// it locked until it is in place, so that no cleanup takes it for what a killed write left; -1
// when none can be made.
int makeScratch(const QString& file, QByteArray& name)
{
    // Until the new content is whole, only its user may read it when it replaces a file.
    const mode_t permissions = statusOf(file) ? 0600 : 0666;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray scratch = ScratchFiles::randomName(file, ScratchFiles::kSave);
        const int fd = ::open(scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        // A cleanup that took it between its making and its lock holds it, or has removed it:
        // another name then. A file system without such locks has no cleanup to fear from them.
        struct stat info {};
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? errno == EWOULDBLOCK
                                                                 : ::fstat(fd, &info) != 0 || info.st_nlink == 0;
        if (!taken) {
            name = scratch;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

} // namespace

SaveFile::SaveFile(const QString& name) : QFile(name) {}

SaveFile::~SaveFile() { discard(); }

bool SaveFile::open(OpenMode mode)
{
    if (isOpen() || (mode & (ReadOnly | Append)) != 0 || (mode & WriteOnly) == 0) {
        setErrorString(QStringLiteral("A whole-file write is write only"));
        return false;
    }
    name_ = fileName();
    target_ = replacedFile(name_);
    ScratchFiles::removeSaveLeftovers(target_);
    const int fd = makeScratch(target_, scratch_);
    if (fd < 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        restoreName();
        return false;
    }
    hold_ = fd;
    setFileName(QFile::decodeName(scratch_));
    if (!QFile::open(mode | Truncate)) {
        discard();
        return false;
    }
    return true;
}

bool SaveFile::commit()
{
    if (!isOpen() || scratch_.isEmpty())
        return false;
    bool whole = flush() && error() == NoError;
    if (const std::optional<struct stat> old = statusOf(target_)) {
        keepOwnership(handle(), *old);
        // After the owner: a change of owner clears the set-id bits.
        whole = whole && ::fchmod(handle(), old->st_mode & 07777) == 0;
    }
    whole = whole && ::fsync(handle()) == 0;
    // Renamed while still held, so that no cleanup can take it before it is in place.
    whole = whole && ::rename(scratch_.constData(), QFile::encodeName(target_).constData()) == 0;
    if (!whole) {
        // Callers name the failure from errno (a full disk says so): the cleanup must not change it.
        const int err = errno;
        discard();
        errno = err;
        return false;
    }
    close();
    scratch_.clear();
    letGo();
    restoreName();
    return true;
}

void SaveFile::cancelWriting() { discard(); }

void SaveFile::discard()
{
    if (isOpen())
        close();
    if (!scratch_.isEmpty()) {
        ::unlink(scratch_.constData());
        scratch_.clear();
    }
    letGo();
    restoreName();
}

void SaveFile::letGo()
{
    if (hold_ >= 0)
        ::close(std::exchange(hold_, -1));
}

void SaveFile::restoreName()
{
    if (!name_.isEmpty())
        setFileName(name_);
    name_.clear();
}

} // namespace platform
