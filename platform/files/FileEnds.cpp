#include "platform/files/FileEnds.h"

#include "platform/files/FileFaults.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileEnds::FileEnds(const QString& path)
    : path_(path)
{
    // The names' encoding on Linux, as QFile::encodeName gives it, without its detour through
    // the locale: this runs for every file that a refresh reads.
    const QByteArray native = path.toUtf8();
    // Without blocking, so that a named pipe among the music files does not wait for a writer.
    fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        opened_ = FileSystem::fromErrno(errno, native);
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        opened_ = FileResult::failure(kErrPathFileAccess);
        return;
    }
    length_ = status.st_size;
    modifiedMSecs_ = static_cast<qint64>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

FileEnds::~FileEnds()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArrayView FileEnds::bytesAt(qint64 offset, qint64 count)
{
    if (fd_ < 0 || offset < 0 || count < 0 || offset > length_)
        return {};
    count = std::min(count, length_ - offset);
    for (const Segment* held : {&head_, &tail_, &other_}) {
        if (held->holds(offset, count))
            return QByteArrayView(held->bytes).sliced(offset - held->offset);
    }

    const qint64 tailStart = std::max<qint64>(0, length_ - kTailSize);
    Segment* segment = &other_;
    qint64 from = offset;
    qint64 to = std::min(length_, offset + std::max(count, kHeadSize));
    if (tailStart <= kHeadSize) {
        // A small file: one read holds it all.
        segment = &head_;
        from = 0;
        to = length_;
    } else if (offset + count <= kHeadSize) {
        segment = &head_;
        from = 0;
        to = kHeadSize;
    } else if (offset + count > tailStart) {
        // Bytes that reach into the tail join it: a tag block larger than the tail costs one
        // more read, of what the tail lacks.
        segment = &tail_;
        from = std::min(offset, tailStart);
        to = length_;
    }
    load(*segment, from, to);
    if (!segment->holds(offset, count))
        return {};
    return QByteArrayView(segment->bytes).sliced(offset - segment->offset);
}

void FileEnds::load(Segment& segment, qint64 from, qint64 to)
{
    if (segment.holds(from, to - from))
        return;
    const qint64 size = to - from;
    // A segment that already ends where this one does grows towards the head.
    const bool grows = !segment.bytes.isEmpty() && segment.end() == to && segment.offset > from;
    const qint64 missing = grows ? segment.offset - from : size;
    QByteArray own;
    char* into = segment.room;
    if (size > segment.roomSize) {
        own = QByteArray(size, Qt::Uninitialized);
        into = own.data();
    }
    if (grows)
        std::memmove(into + missing, segment.bytes.data(), static_cast<size_t>(segment.bytes.size()));
    segment.bytes = {};
    if (!read(from, missing, into))
        return;
    segment.own = std::move(own);
    segment.offset = from;
    segment.bytes = QByteArrayView(into, size);
}

bool FileEnds::read(qint64 from, qint64 count, char* into) const
{
    if (FileFaults::failsRead(path_, from, count))
        return false;
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, into + done, static_cast<size_t>(count - done), from + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace platform
