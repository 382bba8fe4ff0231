#include "platform/system/AbandonedWindows.h"

#include "platform/system/WindowFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Refused is the one answer that says no program holds the socket any more: a busy program
// still takes the connection, or at worst makes the caller wait.
bool nobodyListens(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    const bool refused = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                         && (errno == ECONNREFUSED || errno == ENOENT);
    ::close(descriptor);
    return refused;
}

} // namespace

void removeAbandonedWindows()
{
    const QString folder = windowFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoSymLinks)) {
        const std::optional<std::int32_t> handle = handleOfDescription(name);
        if (!handle)
            continue;
        const QString socket = dir.filePath(windowSocketName(*handle));
        if (!nobodyListens(socket))
            continue;
        // In the order a window takes its own away: finders stop seeing it first.
        QFile::remove(dir.filePath(name));
        QFile::remove(socket);
    }
}

} // namespace platform
