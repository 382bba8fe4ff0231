#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The file and folder toolbox: path splitting and joining, existence tests, copy, rename,
// delete and folder creation with their confirmations, numbered backup copies, file date
// and length, volume labels and file-name cleaning. Paths use "/"; the root "/" stands
// where a drive would. Every member forwards to the procedure of the same name in modFile.
class clsFile {
public:
    using Flag = platform::Flag;

    Flag RenameFile(const QString& cName1, const QString& cName2, Flag lMsg) const;
    Flag CheckVolLabel(const QString& cFileName, const QString& cExpectedLabel, const QString& cDesc,
                       Flag lMsg) const;
    QString GetVolumeLabel(const QString& cDrive) const;
    Flag CopyFile(const QString& cSrcFileName, const QString& cDstFileName, Flag lMsg,
                  std::int16_t lConfirm) const;
    Flag CreateDir(const QString& cDir) const;
    Flag DeleteDir(const QString& cDir, Flag bMsg) const;
    // A variant holding a flag.
    QVariant DeleteFile(const QString& cFileName, Flag lMsg, std::int16_t lConfirm, std::int16_t lRHS) const;
    // Trims cDir in the caller's variable and returns its new value.
    QString FixRootDir(QString& cDir) const;
    QString FullPath(const QString& cPath, const QString& cFileName) const;
    QString GetFileDateTime(const QString& cFileName) const;
    QString GetFileDrive(const QString& cPath) const;
    QString GetFileExtension(const QString& cFileName) const;
    std::int32_t GetFileLength(const QString& cFileName) const;
    QString GetFileName(const QString& cFileName, std::int16_t lExt) const;
    QString GetFilePath(const QString& cFileName, std::int16_t lIncDrive) const;
    // A variant holding text.
    QVariant GetParentDir(const QString& cDir) const;
    Flag IsExistingDir(const QString& cDir, Flag lMsg) const;
    Flag IsExistingDrive(const QString& cDrive, Flag lMsg) const;
    // Drops one trailing "/" from the caller's variable before it looks.
    Flag IsExistingFile(QString& cFileName, Flag lMsg) const;
    // A variant holding a flag.
    QVariant IsFloppyDrive(const QString& cDriveLetter) const;
    Flag ReplaceExistingFile(const QString& cFileName) const;
    void SaveToIncExt(const QString& cFileToSave, std::int16_t lDelete) const;
    void SetFileAttr(const QString& cFile, std::int16_t nAttr) const;
    QString FileRemoveBadChars(QString cFileOrPath, Flag bFolder, const QString& cRepChar) const;

    // Conveniences for callers that pass a value they do not need back.
    QString FixRootDir(const QString& cDir) const;
    Flag IsExistingFile(const QString& cFileName, Flag lMsg) const;
};
