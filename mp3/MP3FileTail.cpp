#include "mp3/MP3FileTail.h"

#include "platform/core/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/UnfinishedWork.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#include <sys/stat.h>

using namespace platform;
using namespace Qt::StringLiterals;

// Why a shorter tail needs a note. In place, the file can only be changed by writes, which
// never shorten it, and by a cut, which only keeps a front part. The first change a shrink
// makes must therefore turn "audio + old tail" into something that is neither the old file
// nor the new one (a write leaves the file too long, a cut leaves part of the old tail), and
// no order of writes and cuts can avoid that. So the order below keeps the file reading as
// the new tag from its first change on (the new tail always ends it), and a note kept in the
// application folder while it lasts names the file, the offset and both tails: the next start
// finds the note of a write that was killed, recognises each state the write can have left
// by its exact bytes, and finishes the write, so that the file ends as the audio and then the
// old tail or the new one, nothing else. A file found in any other state is left alone.
// A tail at least as long as the old one goes in one write, which leaves nothing between.

namespace {

const QByteArray kNote = "tail";

FileResult deviceFailure(const QFile& file) { return FileResult{platform::kErrDeviceIO, file.errorString()}; }

// Best effort: the failure that led here is what the caller reports.
void restore(QFile& file, qint64 keep, const QByteArray& old, qint64 length)
{
    FileSystem::writeAt(file, keep, old);
    if (file.size() > length)
        FileSystem::resize(file, length);
}

// Where the first copy of a shorter tail goes: it must end the file and lie clear of the
// tail's own place, so the file grows when the tail takes more than half the old one's room.
qint64 copyOffset(qint64 keep, qint64 tailSize, qint64 length)
{
    return std::max(length, keep + 2 * tailSize) - tailSize;
}

// What the file holds from the offset on once the copy is written: the old tail up to the
// copy (the room past the old end reads as zeros), then the copy.
QByteArray afterCopy(const QByteArray& old, const QByteArray& tail, qint64 keep, qint64 length)
{
    const qint64 room = copyOffset(keep, tail.size(), length) - keep;
    return old.left(room) + QByteArray(std::max<qint64>(0, room - old.size()), '\0') + tail;
}

// Who the open file is, by device and inode: what a note names is this file, whatever name
// it has by then.
QByteArray identityOf(const QFile& file)
{
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        return {};
    return QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino));
}

// The new tail goes to the end of the file first, then to its place, then the rest is cut;
// the note lasts until the file is whole again, put back included. Each step is on the disk
// before the next one, and the last before the note goes: a power cut could otherwise keep a
// later step without an earlier one, a file the next start does not know, or the cut file
// without its note.
FileResult shrink(QFile& file, qint64 keep, const QByteArray& old, const QByteArray& tail, qint64 length)
{
    // Only a cut takes a grown file back, so it must be allowed before anything is written.
    if (const FileResult allowed = FileSystem::resize(file, length); !allowed.ok())
        return allowed;
    UnfinishedWork::Note note(kNote, {QFile::encodeName(QFileInfo(file.fileName()).absoluteFilePath()),
                                      QByteArray::number(keep), QByteArray::number(length), old, tail,
                                      identityOf(file)});
    FileResult result = FileSystem::writeAt(file, copyOffset(keep, tail.size(), length), tail);
    if (result.ok())
        result = FileSystem::sync(file);
    if (result.ok())
        result = FileSystem::writeAt(file, keep, tail);
    if (result.ok())
        result = FileSystem::sync(file);
    if (result.ok())
        result = FileSystem::resize(file, keep + tail.size());
    if (!result.ok())
        restore(file, keep, old, length);
    // A file whose last state may not be on the disk keeps its note: the next start finishes
    // a shrink it finds part-way, and only removes the note of a whole file.
    if (const FileResult synced = FileSystem::sync(file); !synced.ok()) {
        note.keep();
        return result.ok() ? synced : result;
    }
    return result;
}

// Whether the numbers and tails of a note are those a shrink writes down: the old tail is what
// lies between the offset and the length, and the new one is shorter. A note past that, or with
// a length so near the limit of 64 bits that the offsets worked out from it would pass it, is
// none the program wrote.
bool isShrink(qint64 keep, qint64 length, const QByteArray& old, const QByteArray& tail)
{
    return keep >= 0 && length >= keep && length - keep == old.size() && tail.size() < old.size()
           && length <= std::numeric_limits<qint64>::max() - old.size();
}

FileResult kept(const FileResult& failure, const QString& path)
{
    return FileResult{failure.error, u"The tag of "_s + path + u" cannot be finished yet: "_s + failure.description};
}

// Finishes the shrink a note tells of when the file is the one the note names, in a state the
// shrink leaves part-way, recognised by its exact bytes; any other file, or any other state,
// is left alone. It goes through the same open as every write, so a file made read-only since
// is not touched and the note stays.
FileResult finishShrink(const QString& path, qint64 keep, qint64 length, const QByteArray& old, const QByteArray& tail,
                        const QByteArray& identity)
{
    if (!isShrink(keep, length, old, tail) || identity.isEmpty())
        return FileResult::success();
    // A file gone from a folder that is there has nothing left to finish; a folder out of
    // reach may be a disk not attached.
    if (FileSystem::isDir(QFileInfo(path).absolutePath()) && !FileSystem::exists(path))
        return FileResult::success();
    QFile file(path);
    if (const FileResult opened = FileSystem::openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered);
        !opened.ok())
        return kept(opened, path);
    if (identityOf(file) != identity)
        return FileResult::success();
    const QByteArray copied = afterCopy(old, tail, keep, length);
    const QByteArray placed = tail + copied.mid(tail.size());
    if (file.size() != keep + copied.size() || !file.seek(keep))
        return FileResult::success();
    const QByteArray now = file.read(copied.size());
    if (now != copied && now != placed)
        return FileResult::success();
    // As in the live shrink, each step is on the disk before the next, and the last before the
    // note goes.
    FileResult result = FileSystem::writeAt(file, keep, tail);
    if (result.ok())
        result = FileSystem::sync(file);
    if (result.ok())
        result = FileSystem::resize(file, keep + tail.size());
    if (result.ok())
        result = FileSystem::sync(file);
    return result.ok() ? result : kept(result, path);
}

} // namespace

namespace MP3FileTail {

FileResult replace(const QString& path, qint64 expectedLength, qint64 keep, const QByteArray& tail)
{
    QFile file(path);
    const FileResult opened = FileSystem::openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!opened.ok())
        return opened;
    const qint64 length = file.size();
    if (length != expectedLength || keep < 0 || keep > length)
        return FileResult::failure(kErrPathFileAccess);

    QByteArray old;
    if (keep < length) {
        if (!file.seek(keep))
            return deviceFailure(file);
        old = file.read(length - keep);
        if (old.size() != length - keep)
            return deviceFailure(file);
    }

    if (tail.size() < old.size()) {
        const FileResult shrunk = shrink(file, keep, old, tail, length);
        if (!shrunk.ok())
            return shrunk;
    } else if (const FileResult written = FileSystem::writeAt(file, keep, tail); !written.ok()) {
        restore(file, keep, old, length);
        return written;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return deviceFailure(file);
    return FileResult::success();
}

QList<FileResult> finishInterrupted()
{
    return UnfinishedWork::finish(kNote, [](const QList<QByteArray>& fields) {
        bool keepRead = false;
        bool lengthRead = false;
        // A note without the file's identity cannot show that the file is still the one it
        // names.
        if (fields.size() != 6)
            return FileResult::success();
        const qint64 keep = fields.at(1).toLongLong(&keepRead);
        const qint64 length = fields.at(2).toLongLong(&lengthRead);
        if (!keepRead || !lengthRead || !UnfinishedWork::isNotedPath(fields.at(0)))
            return FileResult::success();
        return finishShrink(QFile::decodeName(fields.at(0)), keep, length, fields.at(3), fields.at(4), fields.at(5));
    });
}

} // namespace MP3FileTail
