/*
 * Makes each missing folder level of a path, top down, and can later put the names of those made
 * on the disk; the list make fills is what putOnDisk takes.
 */
#include "movrane/FolderPath.h"

#include "platform/files/FileSystem.h"

#include <QFile>

namespace FolderPath {

platform::FileResult make(const QString& path, QStringList* made)
{
    QString levels = path;
    // The added slash makes the last level a step too: "a/b" becomes "a/b/", so both "a/" and
    // "a/b/" are visited.
    if (!levels.endsWith(u'/'))
        levels += u'/';
    for (qsizetype slash = levels.indexOf(u'/'); slash >= 0; slash = levels.indexOf(u'/', slash + 1)) {
        const QString level = levels.left(slash + 1);
        if (platform::FileSystem::isDir(level))
            continue;
        if (const platform::FileResult result = platform::FileSystem::makeDir(level); !result.ok())
            return result;
        // Recorded without its trailing slash.
        if (made)
            made->append(levels.left(slash));
    }
    return platform::FileResult::success();
}

platform::FileResult putOnDisk(const QStringList& made)
{
    for (const QString& level : made) {
        // The first failure returns at once, leaving the later levels unsynced.
        if (const platform::FileResult synced = platform::FileSystem::putNamesOnDisk(QFile::encodeName(level));
            !synced.ok())
            return synced;
    }
    return platform::FileResult::success();
}

} // namespace FolderPath
