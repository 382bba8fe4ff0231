#include "app/library/RenameJournal.h"

#include "platform/core/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/OwnFile.h"
#include "platform/files/ScratchFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
const QString kSource = u"RenameJournal"_s;
// Far more than a batch between two commits writes down.
constexpr qint64 kMaxNoteBytes = 256 * 1024 * 1024;
} // namespace

RenameJournal::RenameJournal(QString cCatalogue) : path_(fileOf(cCatalogue)) {}

RenameJournal::~RenameJournal()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString RenameJournal::fileOf(const QString& cCatalogue)
{
    return platform::ScratchFiles::noteFile(cCatalogue, "renames");
}

void RenameJournal::add(const QString& cOldFull, const QString& cNewFull)
{
    if (fd_ < 0) {
        // Never a FIFO or a device someone put at the note's name, which would hold the batch or
        // take what is written; nor another user's file.
        const int fd = ::open(QFile::encodeName(path_).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0 || !platform::isOwnRegularFile(info)) {
            if (fd >= 0)
                ::close(fd);
            platform::raiseError(platform::kErrPathFileAccess, kSource);
        }
        fd_ = fd;
    }
    // Paths hold no NUL: one ends each. One write makes the entry: a kill leaves it whole or
    // not there at all, and a short write on a full disk is cut off when the note is read.
    const QByteArray entry = QFile::encodeName(cOldFull) + '\0' + QFile::encodeName(cNewFull) + '\0';
    ssize_t written = 0;
    do {
        written = ::write(fd_, entry.constData(), std::size_t(entry.size()));
    } while (written < 0 && errno == EINTR);
    if (written != entry.size())
        platform::FileSystem::raiseWriteFailure(written < 0 ? errno : ENOSPC, platform::kErrDeviceIO, kSource);
}

void RenameJournal::committed()
{
    if (fd_ >= 0 && ::ftruncate(fd_, 0) != 0)
        platform::FileSystem::raiseWriteFailure(errno, platform::kErrDeviceIO, kSource);
}

void RenameJournal::remove()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(QFile::encodeName(path_).constData());
}

QList<std::pair<QString, QString>> RenameJournal::leftOver(const QString& cCatalogue)
{
    const std::optional<QByteArray> note = platform::readOwnFile(QFile::encodeName(fileOf(cCatalogue)), kMaxNoteBytes);
    if (!note)
        return {};
    const QList<QByteArray> fields = note->split('\0');
    QList<std::pair<QString, QString>> moves;
    // The last field is what follows the last NUL: empty when the note ends whole.
    for (qsizetype at = 0; at + 2 < fields.size(); at += 2)
        moves.append({QFile::decodeName(fields[at]), QFile::decodeName(fields[at + 1])});
    return moves;
}

void RenameJournal::removeLeftOver(const QString& cCatalogue)
{
    // Only the program's own note: whatever else stands at its name stays.
    const QByteArray note = QFile::encodeName(fileOf(cCatalogue));
    if (platform::isOwnRegularFile(note))
        ::unlink(note.constData());
}
