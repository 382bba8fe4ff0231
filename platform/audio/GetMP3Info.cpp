#include "platform/audio/GetMP3Info.h"

#include "platform/audio/Id3v2Tag.h"
#include "platform/audio/MpegAudioParser.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The usual file is served by this much of its head: a small ID3v2 tag and the first
// frames. It is also what the parser is given when it asks for fewer bytes, so that it
// can go on without asking again.
constexpr qint64 kReadSize = 4096;

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Exactly count bytes at offset into bytes; false when the file gives fewer.
bool readAt(int fd, qint64 offset, qint64 count, QByteArray& bytes)
{
    bytes.resize(count);
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

AudioProperties GetMP3Info(const QString& path)
{
    // Without blocking, so that a named pipe among the music files does not wait for a writer.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const qint64 length = status.st_size;
    QByteArray bytes;
    return GetMP3Info(length, [&](qint64 offset, qint64 count) {
        if (!readAt(file.fd(), offset, std::min(std::max(count, kReadSize), length - offset), bytes))
            return QByteArrayView();
        return QByteArrayView(bytes);
    });
}

AudioProperties GetMP3Info(qint64 fileLength, const FileBytes& bytesAt)
{
    MpegAudioParser parser(fileLength);
    qint64 offset = 0;
    qint64 count = std::min<qint64>(kId3v2HeaderSize, fileLength);
    // Each step asks for bytes past what it was given, within the file, so this ends.
    for (;;) {
        const QByteArrayView bytes = bytesAt(offset, count);
        if (bytes.size() < count)
            return {};
        const MpegAudioParser::Step step = parser.feed(bytes, offset);
        if (const auto* stream = std::get_if<MpegStream>(&step))
            return stream->properties();
        const auto* need = std::get_if<MpegAudioParser::NeedBytes>(&step);
        if (!need)
            return {};
        offset = need->offset;
        count = need->count;
    }
}

} // namespace platform
