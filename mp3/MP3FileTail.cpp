#include "mp3/MP3FileTail.h"

#include "platform/files/FileSystem.h"
#include "platform/core/RuntimeError.h"

#include <QFile>

#include <algorithm>

using namespace platform;

namespace {

FileResult deviceFailure(const QFile& file) { return FileResult{platform::kErrDeviceIO, file.errorString()}; }

// Best effort: the failure that led here is what the caller reports.
void restore(QFile& file, qint64 keep, const QByteArray& old, qint64 length)
{
    FileSystem::writeAt(file, keep, old);
    if (file.size() > length)
        FileSystem::resize(file.fileName(), length);
}

// A shorter tail written over the old one would leave the old end of the file behind it
// until the cut, and that end no longer describes the bytes in front of it. So the new tail
// goes to the end of the file first, where it is read from while the old one is still whole
// in front of it; then to its place; then the rest is cut. Whenever the process ends, the
// file reads as its old tail or its new one.
FileResult shrink(QFile& file, qint64 keep, const QByteArray& tail, qint64 length)
{
    const qint64 newLength = keep + tail.size();
    // The copy must end the file and lie clear of the tail's place: the file grows when the
    // tail takes more than half the old one's room.
    const qint64 copyAt = std::max(length, newLength + tail.size()) - tail.size();
    // Only a cut takes a grown file back, so it must be allowed before anything is written.
    FileResult result = FileSystem::resize(file.fileName(), length);
    if (result.ok())
        result = FileSystem::writeAt(file, copyAt, tail);
    if (result.ok())
        result = FileSystem::writeAt(file, keep, tail);
    if (result.ok())
        result = FileSystem::resize(file.fileName(), newLength);
    return result;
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

    // A tail at least as long as the old one covers it in one write.
    const FileResult written =
        tail.size() >= old.size() ? FileSystem::writeAt(file, keep, tail) : shrink(file, keep, tail, length);
    if (!written.ok()) {
        restore(file, keep, old, length);
        return written;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return deviceFailure(file);
    return FileResult::success();
}

} // namespace MP3FileTail
