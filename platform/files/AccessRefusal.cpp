/*
 * Asks faccessat, using the effective IDs, whether the path allows the mode; returns empty when it
 * does, else the strerror text of errno.
 */
#include "platform/files/AccessRefusal.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

QString accessRefusal(const QString& path, int mode)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace platform
