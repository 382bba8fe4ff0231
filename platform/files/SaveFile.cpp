#include "platform/files/SaveFile.h"

#include "platform/files/ScratchFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The file the content replaces: through a link, the file the link names.
QString replacedFile(const QString& name)
{
    const QFileInfo info(name);
    if (info.isSymLink()) {
        if (const QString resolved = info.canonicalFilePath(); !resolved.isEmpty())
            return resolved;
        return info.symLinkTarget();
    }
    return info.absoluteFilePath();
}

// The permissions of the file replaced; none for a new file, which keeps those the user's
// mask left it when it was made.
std::optional<mode_t> permissionsOf(const QString& file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return std::nullopt;
    return info.st_mode & 07777;
}

constexpr int kAttempts = 100;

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
    // Until the new content is whole, only its user may read it when it replaces a file.
    const mode_t permissions = permissionsOf(target_) ? 0600 : 0666;
    for (int attempt = 0; attempt < kAttempts && scratch_.isEmpty(); ++attempt) {
        const QByteArray scratch = ScratchFiles::randomName(target_, ScratchFiles::kSave);
        const int fd = ::open(scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0) {
            ::close(fd);
            scratch_ = scratch;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (scratch_.isEmpty()) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        restoreName();
        return false;
    }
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
    if (const std::optional<mode_t> permissions = permissionsOf(target_))
        whole = whole && ::fchmod(handle(), *permissions) == 0;
    whole = whole && ::fsync(handle()) == 0;
    close();
    whole = whole && error() == NoError
            && ::rename(scratch_.constData(), QFile::encodeName(target_).constData()) == 0;
    if (!whole) {
        discard();
        return false;
    }
    scratch_.clear();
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
    restoreName();
}

void SaveFile::restoreName()
{
    if (!name_.isEmpty())
        setFileName(name_);
    name_.clear();
}

} // namespace platform
