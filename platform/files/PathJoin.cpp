/*
 * Joins by string concatenation and QDir::cleanPath alone.
 */
#include "platform/files/PathJoin.h"

#include <QDir>

namespace platform {

QString joinPath(const QString& folder, const QString& path)
{
    // With no folder, a relative path stays relative, only cleaned.
    if (path.startsWith(u'/') || folder.isEmpty())
        return QDir::cleanPath(path);
    return QDir::cleanPath(folder + u'/' + path);
}

} // namespace platform
