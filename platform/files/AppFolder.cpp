/*
 * Decides where the user's files and the shipped files live: JUBILOX_HOME, when set, serves as
 * both folders; otherwise they are the per-user data location and the executable's folder.
 * provideApplicationFile combines the two paths to bring a missing shipped file into the user's
 * folder on first use. copyAsUsersFile copies it under a random scratch name, gives the owner read
 * and write rights, and renames it into place.
 */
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

// cleanPath of an unset variable gives an empty string, so the callers fall back to their
// defaults.
QString homeFolder() { return QDir::cleanPath(qEnvironmentVariable("JUBILOX_HOME")); }

QString fileIn(const QString& folder, const QString& fileName)
{
    // Empty and absolute names are returned unchanged; only relative names are joined to the
    // folder.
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
    // When JUBILOX_HOME makes both folders the same, the file is missing from the only folder
    // there is, so there is nothing to copy.
    if (source == target || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    // A failed copy still counts as success if the target exists by the time of the check.
    return copyAsUsersFile(source, target).ok() || QFileInfo::exists(target);
}

FileResult copyAsUsersFile(const QString& source, const QString& target)
{
    const QString copy = QFile::decodeName(ScratchFiles::randomName(target, ScratchFiles::kSave));
    if (const FileResult copied = FileSystem::copyFile(source, copy); !copied.ok())
        return copied;
    // Stays a failure when the permissions cannot be set, so no rename is tried.
    FileResult placed = FileResult::failure(kErrPathFileAccess);
    if (QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner))
        placed = FileSystem::rename(copy, target);
    if (!placed.ok())
        QFile::remove(copy);
    return placed;
}

} // namespace platform
