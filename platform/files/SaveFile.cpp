#include "platform/files/SaveFile.h"

#include "platform/files/ScratchFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// The permissions of the file replaced, or those a new file gets.
mode_t permissionsFor(const QString& file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    QByteArray scratch = ScratchFiles::nameTemplate(target_, ScratchFiles::kSave);
    const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::close(fd);
    scratch_ = scratch;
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
    whole = whole && ::fchmod(handle(), permissionsFor(target_)) == 0 && ::fsync(handle()) == 0;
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
