#include "movrane/FolderPath.h"

#include "platform/files/FileSystem.h"

namespace FolderPath {

platform::FileResult make(const QString& path)
{
    QString levels = path;
    if (!levels.endsWith(u'/'))
        levels += u'/';
    for (qsizetype slash = levels.indexOf(u'/'); slash >= 0; slash = levels.indexOf(u'/', slash + 1)) {
        const QString level = levels.left(slash + 1);
        if (platform::FileSystem::isDir(level))
            continue;
        if (const platform::FileResult made = platform::FileSystem::makeDir(level); !made.ok())
            return made;
    }
    return platform::FileResult::success();
}

} // namespace FolderPath
