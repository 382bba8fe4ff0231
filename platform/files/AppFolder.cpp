#include "platform/files/AppFolder.h"

#include "platform/files/FileSystem.h"
#include "platform/files/ScratchFiles.h"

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
    if (source == target || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    // Copied whole under a name of the program's own first, so that a start killed part-way
    // never leaves half a file under the name.
    const QString copy = QFile::decodeName(ScratchFiles::randomName(target, ScratchFiles::kSave));
    if (!FileSystem::copyFile(source, copy).ok())
        return false;
    if (!QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner)
        || !FileSystem::rename(copy, target).ok()) {
        QFile::remove(copy);
        return QFileInfo::exists(target);
    }
    return true;
}

} // namespace platform
