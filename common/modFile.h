/*
 * Declares the file, folder, drive and volume procedures of modFile. Names go in and out as
 * QString, yes-or-no answers come back as Flag values, and the other options are Flag or 16-bit
 * integer arguments.
 */
#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The file and folder procedures behind clsFile; they call each other directly.
namespace modFile {

using Flag = platform::Flag;

Flag RenameFile(const QString& cName1, const QString& cName2, Flag lMsg);
Flag CheckVolLabel(const QString& cFileName, const QString& cExpectedLabel, const QString& cDesc, Flag lMsg);
QString GetVolumeLabel(const QString& cDrive);
Flag CopyFile(const QString& cSrcFileName, const QString& cDstFileName, Flag lMsg, std::int16_t lConfirm);
Flag CreateDir(const QString& cDir);
Flag DeleteDir(const QString& cDir, Flag bMsg);
QVariant DeleteFile(const QString& cFileName, Flag lMsg, std::int16_t lConfirm, std::int16_t lRHS);
// FixRootDir takes its folder by non-const reference, so the caller's string can be changed as
// well as a value returned.
QString FixRootDir(QString& cDir);
QString FullPath(const QString& cPath, const QString& cFileName);
QString GetFileDateTime(const QString& cFileName);
QString GetFileDrive(const QString& cPath);
QString GetFileExtension(const QString& cFileName);
std::int32_t GetFileLength(const QString& cFileName);
QString GetFileName(const QString& cFileName, std::int16_t lExt);
QString GetFilePath(const QString& cFileName, std::int16_t lIncDrive);
QVariant GetParentDir(const QString& cDir);
Flag IsExistingDir(const QString& cDir, Flag lMsg);
Flag IsExistingDrive(const QString& cDrive, Flag lMsg);
// IsExistingFile also takes a non-const reference, unlike the other lookups, so the name passed in
// can be altered.
Flag IsExistingFile(QString& cFileName, Flag lMsg);
QVariant IsFloppyDrive(const QString& cDriveLetter);
Flag ReplaceExistingFile(const QString& cFileName);
void SaveToIncExt(const QString& cFileToSave, std::int16_t lDelete);
void SetFileAttr(const QString& cFile, std::int16_t nAttr);
// FileRemoveBadChars takes its path by value, so it works on its own copy.
QString FileRemoveBadChars(QString cFileOrPath, Flag bFolder, const QString& cRepChar);

} // namespace modFile
