#include "platform/system/AbandonedWindows.h"

#include "platform/files/ScratchFiles.h"
#include "platform/system/WindowFolder.h"
#include "platform/system/WindowLink.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <unistd.h>

namespace platform {

namespace {

// Refused is the one answer that says no program holds the socket any more: a busy program
// still takes the connection, or at worst makes the caller wait.
bool nobodyListens(const QString& socketPath)
{
    const int descriptor = connectLocalSocket(socketPath);
    if (descriptor >= 0) {
        ::close(descriptor);
        return false;
    }
    return errno == ECONNREFUSED || errno == ENOENT;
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
    // A description whose write was killed before it was whole; one being written is held.
    ScratchFiles::removeSaveLeftoversIn(folder);
    leaveWindowFolder(folder);
}

} // namespace platform
