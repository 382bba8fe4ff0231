/*
 * Reads back files the program wrote for itself, but only once the opened descriptor proves to be
 * a regular file of this user within the size limit; the path check uses lstat, so a link counts
 * as no such file.
 */
#include "platform/files/OwnFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool isOwnRegularFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == ::getuid(); }

bool isOwnRegularFile(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && isOwnRegularFile(info);
}

std::optional<QByteArray> readOwnFile(const QByteArray& path, qint64 maxBytes)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat info {};
    // Checked on the open descriptor, so the file judged is the very one read, whatever the name
    // points at afterwards.
    if (::fstat(fd, &info) == 0 && isOwnRegularFile(info) && info.st_size <= maxBytes) {
        QByteArray read(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype filled = 0;
        for (;;) {
            // Reads until the buffer is full; an interrupted read is retried, while an error or an
            // early end stops short.
            const ssize_t count = ::read(fd, read.data() + filled, std::size_t(read.size() - filled));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            filled += count;
            if (filled == read.size())
                break;
        }
        // A file that changed size while read is not the one looked at.
        if (filled == read.size())
            bytes = read;
    }
    ::close(fd);
    return bytes;
}

} // namespace platform
