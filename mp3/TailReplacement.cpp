#include "mp3/TailReplacement.h"

#include "platform/files/FileSystem.h"
#include "platform/files/UnfinishedWork.h"

#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

using namespace platform;

const QByteArray TailReplacement::kNoteKind = "tail";

TailReplacement::TailReplacement(std::unique_ptr<QFile> file, qint64 keep, const QByteArray& old, const QByteArray& tail)
    : file_(std::move(file)), keep_(keep), length_(keep + old.size()), old_(old), tail_(tail)
{
}

QString TailReplacement::path() const { return file_->fileName(); }

QList<QByteArray> TailReplacement::noteFields() const
{
    return {QFile::encodeName(QFileInfo(file_->fileName()).absoluteFilePath()),
            QByteArray::number(keep_),
            QByteArray::number(length_),
            old_,
            tail_,
            identityOf(*file_)};
}

FileResult TailReplacement::mayCut() { return FileSystem::resize(*file_, length_); }

bool TailReplacement::unchanged()
{
    return file_->size() == length_ && file_->seek(keep_) && file_->read(old_.size()) == old_;
}

// Each step is on the disk before the next one, and the last before the note goes: a power cut
// could otherwise keep a later step without an earlier one, a file the next start does not know,
// or the cut file without its note.
FileResult TailReplacement::runAlone()
{
    if (const FileResult allowed = mayCut(); !allowed.ok())
        return allowed;
    UnfinishedWork::Note note(kNoteKind, noteFields());
    FileResult result = copy();
    if (result.ok())
        result = FileSystem::sync(*file_);
    if (result.ok())
        result = place();
    if (result.ok())
        result = FileSystem::sync(*file_);
    if (result.ok())
        result = cut();
    if (!result.ok())
        putBack();
    // A file whose last state may not be on the disk keeps its note: the next start finishes
    // a shrink it finds part-way, and only removes the note of a whole file.
    if (const FileResult synced = FileSystem::sync(*file_); !synced.ok()) {
        note.keep();
        return result.ok() ? synced : result;
    }
    return result;
}

FileResult TailReplacement::copy()
{
    return FileSystem::writeAt(*file_, copyOffset(keep_, tail_.size(), length_), tail_);
}

FileResult TailReplacement::place() { return FileSystem::writeAt(*file_, keep_, tail_); }

FileResult TailReplacement::cut() { return FileSystem::resize(*file_, keep_ + tail_.size()); }

void TailReplacement::putBack()
{
    FileSystem::writeAt(*file_, keep_, old_);
    if (file_->size() > length_)
        FileSystem::resize(*file_, length_);
}

// The copy must end the file and lie clear of the tail's own place, so the file grows when the
// tail takes more than half the old one's room.
qint64 TailReplacement::copyOffset(qint64 keep, qint64 tailSize, qint64 length)
{
    return std::max(length, keep + 2 * tailSize) - tailSize;
}

// The old tail up to the copy (the room past the old end reads as zeros), then the copy.
QByteArray TailReplacement::afterCopy(const QByteArray& old, const QByteArray& tail, qint64 keep, qint64 length)
{
    const qint64 room = copyOffset(keep, tail.size(), length) - keep;
    return old.left(room) + QByteArray(std::max<qint64>(0, room - old.size()), '\0') + tail;
}

QByteArray TailReplacement::identityOf(const QFile& file)
{
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        return {};
    return QByteArray::number(quint64(info.st_ino));
}

bool TailReplacement::isNamedBy(const QFile& file, const QByteArray& identity)
{
    const QByteArray inode = identityOf(file);
    return !inode.isEmpty() && identity.split(' ').constLast() == inode;
}
