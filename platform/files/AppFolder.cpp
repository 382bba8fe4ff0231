#include "platform/files/AppFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString applicationFolder()
{
    const QString home = qEnvironmentVariable("JUBILOX_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString applicationFilePath(const QString& fileName)
{
    if (fileName.isEmpty() || !QDir::isRelativePath(fileName))
        return fileName;
    return applicationFolder() + u'/' + fileName;
}

} // namespace platform
