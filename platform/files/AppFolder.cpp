#include "platform/files/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

QString homeFolder() { return QDir::cleanPath(qEnvironmentVariable("JUBILOX_HOME")); }

QString fileIn(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty() || !QDir::isRelativePath(fileName))
        return fileName;
    return folder + u'/' + fileName;
}

} // namespace

QString applicationFolder()
{
    if (const QString home = homeFolder(); !home.isEmpty())
        return home;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/jubilox"_s;
}

QString applicationFilePath(const QString& fileName) { return fileIn(applicationFolder(), fileName); }

QString programFolder()
{
    if (const QString home = homeFolder(); !home.isEmpty())
        return home;
    return QCoreApplication::applicationDirPath();
}

QString programFilePath(const QString& fileName) { return fileIn(programFolder(), fileName); }

bool provideApplicationFile(const QString& fileName)
{
    const QString target = applicationFilePath(fileName);
    if (QFileInfo::exists(target))
        return true;
    const QString source = programFilePath(fileName);
    if (source == target || !QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
        return false;
    return QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace platform
