#include "mp3/MP3FileTail.h"

#include "mp3/TailGroup.h"
#include "mp3/TailReplacement.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/UnfinishedWork.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <memory>
#include <optional>

using namespace platform;
using namespace Qt::StringLiterals;

// Why a shorter tail needs a note. In place, the file can only be changed by writes, which
// never shorten it, and by a cut, which only keeps a front part. The first change a shrink
// makes must therefore turn "audio + old tail" into something that is neither the old file
// nor the new one (a write leaves the file too long, a cut leaves part of the old tail), and
// no order of writes and cuts can avoid that. So TailReplacement's steps keep the file reading
// as the new tag from its first change on (the new tail always ends it), and a note kept in the
// application folder while it lasts names the file, the offset and both tails: the next start
// finds the note of a write that was killed, recognises each state the write can have left
// by its exact bytes, and finishes the write, so that the file ends as the audio and then the
// old tail or the new one, nothing else. A file found in any other state is left alone.
// A tail at least as long as the old one goes in one write, which leaves nothing between.

namespace {

FileResult deviceFailure(const QFile& file) { return FileResult{platform::kErrDeviceIO, file.errorString()}; }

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
// is left alone (nothing is returned). It goes through the same open as every write, so a file
// made read-only since is not touched and the note stays.
std::optional<FileResult> finishShrink(const QString& path, qint64 keep, qint64 length, const QByteArray& old,
                                       const QByteArray& tail, const QByteArray& identity)
{
    if (!isShrink(keep, length, old, tail) || identity.isEmpty())
        return std::nullopt;
    // A file gone from a folder that is there has nothing left to finish; a folder out of
    // reach may be a disk not attached.
    if (FileSystem::isDir(QFileInfo(path).absolutePath()) && !FileSystem::exists(path))
        return std::nullopt;
    QFile file(path);
    if (const FileResult opened = FileSystem::openFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered);
        !opened.ok())
        return kept(opened, path);
    if (!TailReplacement::isNamedBy(file, identity))
        return std::nullopt;
    const QByteArray copied = TailReplacement::afterCopy(old, tail, keep, length);
    const QByteArray placed = tail + copied.mid(tail.size());
    if (file.size() != keep + copied.size() || !file.seek(keep))
        return std::nullopt;
    const QByteArray now = file.read(copied.size());
    if (now != copied && now != placed)
        return std::nullopt;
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

// The shrink of one entry of a note, the fields as a shrink writes them.
std::optional<FileResult> finishEntry(const QList<QByteArray>& fields)
{
    bool keepRead = false;
    bool lengthRead = false;
    const qint64 keep = fields.at(1).toLongLong(&keepRead);
    const qint64 length = fields.at(2).toLongLong(&lengthRead);
    if (!keepRead || !lengthRead || !UnfinishedWork::isNotedPath(fields.at(0)))
        return std::nullopt;
    return finishShrink(QFile::decodeName(fields.at(0)), keep, length, fields.at(3), fields.at(4), fields.at(5));
}

FileResult closed(QFile& file)
{
    file.close();
    return file.error() == QFileDevice::NoError ? FileResult::success() : deviceFailure(file);
}

} // namespace

namespace MP3FileTail {

FileResult replace(const QString& path, qint64 expectedLength, qint64 keep, const QByteArray& tail)
{
    auto file = std::make_unique<QFile>(path);
    const FileResult opened = FileSystem::openFile(*file, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!opened.ok())
        return opened;
    const qint64 length = file->size();
    if (length != expectedLength || keep < 0 || keep > length)
        return FileResult::failure(kErrPathFileAccess);

    QByteArray old;
    if (keep < length) {
        if (!file->seek(keep))
            return deviceFailure(*file);
        old = file->read(length - keep);
        if (old.size() != length - keep)
            return deviceFailure(*file);
    }

    auto replacement = std::make_unique<TailReplacement>(std::move(file), keep, old, tail);
    if (tail.size() >= old.size()) {
        if (const FileResult written = replacement->place(); !written.ok()) {
            replacement->putBack();
            return written;
        }
    } else if (TailGroup* group = TailGroup::open()) {
        // Whatever can be known before the group writes is checked now, so that a file that
        // cannot take its tag is told at once, as it is outside a group.
        if (const FileResult allowed = replacement->mayCut(); !allowed.ok())
            return allowed;
        group->add(std::move(replacement));
        return FileResult::success();
    } else if (const FileResult shrunk = replacement->runAlone(); !shrunk.ok()) {
        return shrunk;
    }
    return closed(replacement->file());
}

Finished finishInterrupted()
{
    Finished finished;
    UnfinishedWork::finish(TailReplacement::kNoteKind, [&finished](const QList<QByteArray>& fields) {
        // A note without the file's identity cannot show that the file is still the one it
        // names. A group's note holds the fields of each of its shrinks in turn.
        if (fields.isEmpty() || fields.size() % TailReplacement::kNoteFields != 0)
            return FileResult::success();
        FileResult result;
        for (qsizetype at = 0; at < fields.size(); at += TailReplacement::kNoteFields) {
            const std::optional<FileResult> entry = finishEntry(fields.mid(at, TailReplacement::kNoteFields));
            if (!entry)
                continue;
            if (entry->ok()) {
                finished.finished.append(QFile::decodeName(fields.at(at)));
            } else {
                finished.kept.append(*entry);
                result = *entry;
            }
        }
        return result;
    });
    return finished;
}

} // namespace MP3FileTail
