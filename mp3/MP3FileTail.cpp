#include "mp3/MP3FileTail.h"

#include "common/clsFileIO.h"
#include "platform/files/FileSystem.h"
#include "platform/core/RuntimeError.h"

#include <QFile>

using namespace platform;

namespace {

FileResult deviceFailure(const QFile& file) { return FileResult{platform::kErrDeviceIO, file.errorString()}; }

// Best effort: the failure that led here is what the caller reports.
void restore(QFile& file, qint64 keep, const QByteArray& old, qint64 length)
{
    FileSystem::writeAt(file, keep, old);
    if (file.size() > length)
        clsFileIO().FileCutOff(file.fileName(), static_cast<std::int32_t>(length));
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

    if (const FileResult written = FileSystem::writeAt(file, keep, tail); !written.ok()) {
        restore(file, keep, old, length);
        return written;
    }
    const qint64 newLength = keep + tail.size();
    if (newLength < length && clsFileIO().FileCutOff(path, static_cast<std::int32_t>(newLength)) == kFalse) {
        restore(file, keep, old, length);
        return FileResult::failure(kErrPathFileAccess);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return deviceFailure(file);
    return FileResult::success();
}

} // namespace MP3FileTail
