#include "movrane/FolderPath.h"

#include "platform/files/FileSystem.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace FolderPath {

platform::FileResult make(const QString& path, QStringList* made)
{
    QString levels = path;
    if (!levels.endsWith(u'/'))
        levels += u'/';
    for (qsizetype slash = levels.indexOf(u'/'); slash >= 0; slash = levels.indexOf(u'/', slash + 1)) {
        const QString level = levels.left(slash + 1);
        if (platform::FileSystem::isDir(level))
            continue;
        if (const platform::FileResult result = platform::FileSystem::makeDir(level); !result.ok())
            return result;
        if (made)
            made->append(levels.left(slash));
    }
    return platform::FileResult::success();
}

platform::FileResult putOnDisk(const QStringList& made)
{
    for (const QString& level : made) {
        if (const int err = platform::FileSystem::syncFolderOf(QFile::encodeName(level)))
            return platform::FileSystem::failedWithReason(err, QFile::encodeName(QFileInfo(level).path()),
                                                          u" cannot be written to its disk"_s);
    }
    return platform::FileResult::success();
}

} // namespace FolderPath
