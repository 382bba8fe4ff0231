/*
 * Describes a file's present identity from a single stat of its path.
 */
#include "platform/files/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

QByteArray fileIdentity(const QString& path)
{
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0)
        return {};
    // The fields are space-separated, each time is written as seconds.nanoseconds, and the line
    // ends in a newline. stat follows links, so a link is described by its target.
    return QByteArray::number(quint64(found.st_dev)) + ' ' + QByteArray::number(quint64(found.st_ino)) + ' '
           + QByteArray::number(qint64(found.st_size)) + ' ' + QByteArray::number(qint64(found.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(found.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qint64(found.st_ctim.tv_sec))
           + '.' + QByteArray::number(qint64(found.st_ctim.tv_nsec)) + '\n';
}

} // namespace platform
