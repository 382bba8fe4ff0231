/*
 * Gives callers an object through which to reach the modFile file procedures. Each member passes
 * its arguments straight through to the modFile procedure and hands back its result unchanged, so
 * the object holds no state and calls may come in any order. The two overloads at the end differ
 * only in how they bind their string argument.
 */
#include "common/clsFile.h"

#include "common/modFile.h"

clsFile::Flag clsFile::RenameFile(const QString& cName1, const QString& cName2, Flag lMsg) const
{
    return modFile::RenameFile(cName1, cName2, lMsg);
}

clsFile::Flag clsFile::CheckVolLabel(const QString& cFileName, const QString& cExpectedLabel, const QString& cDesc,
                                     Flag lMsg) const
{
    return modFile::CheckVolLabel(cFileName, cExpectedLabel, cDesc, lMsg);
}

QString clsFile::GetVolumeLabel(const QString& cDrive) const { return modFile::GetVolumeLabel(cDrive); }

clsFile::Flag clsFile::CopyFile(const QString& cSrcFileName, const QString& cDstFileName, Flag lMsg,
                                std::int16_t lConfirm) const
{
    return modFile::CopyFile(cSrcFileName, cDstFileName, lMsg, lConfirm);
}

clsFile::Flag clsFile::CreateDir(const QString& cDir) const { return modFile::CreateDir(cDir); }

clsFile::Flag clsFile::DeleteDir(const QString& cDir, Flag bMsg) const { return modFile::DeleteDir(cDir, bMsg); }

QVariant clsFile::DeleteFile(const QString& cFileName, Flag lMsg, std::int16_t lConfirm, std::int16_t lRHS) const
{
    return modFile::DeleteFile(cFileName, lMsg, lConfirm, lRHS);
}

// Passes the caller's own variable by reference, so whatever modFile::FixRootDir does to it is
// seen by the caller. A non-const lvalue argument selects this overload over the const one below.
QString clsFile::FixRootDir(QString& cDir) const { return modFile::FixRootDir(cDir); }

QString clsFile::FullPath(const QString& cPath, const QString& cFileName) const
{
    return modFile::FullPath(cPath, cFileName);
}

QString clsFile::GetFileDateTime(const QString& cFileName) const { return modFile::GetFileDateTime(cFileName); }

QString clsFile::GetFileDrive(const QString& cPath) const { return modFile::GetFileDrive(cPath); }

QString clsFile::GetFileExtension(const QString& cFileName) const { return modFile::GetFileExtension(cFileName); }

// The length comes back as a 32-bit signed value, the type modFile::GetFileLength returns here.
std::int32_t clsFile::GetFileLength(const QString& cFileName) const { return modFile::GetFileLength(cFileName); }

QString clsFile::GetFileName(const QString& cFileName, std::int16_t lExt) const
{
    return modFile::GetFileName(cFileName, lExt);
}

QString clsFile::GetFilePath(const QString& cFileName, std::int16_t lIncDrive) const
{
    return modFile::GetFilePath(cFileName, lIncDrive);
}

QVariant clsFile::GetParentDir(const QString& cDir) const { return modFile::GetParentDir(cDir); }

clsFile::Flag clsFile::IsExistingDir(const QString& cDir, Flag lMsg) const { return modFile::IsExistingDir(cDir, lMsg); }

clsFile::Flag clsFile::IsExistingDrive(const QString& cDrive, Flag lMsg) const
{
    return modFile::IsExistingDrive(cDrive, lMsg);
}

clsFile::Flag clsFile::IsExistingFile(QString& cFileName, Flag lMsg) const
{
    return modFile::IsExistingFile(cFileName, lMsg);
}

QVariant clsFile::IsFloppyDrive(const QString& cDriveLetter) const { return modFile::IsFloppyDrive(cDriveLetter); }

clsFile::Flag clsFile::ReplaceExistingFile(const QString& cFileName) const
{
    return modFile::ReplaceExistingFile(cFileName);
}

void clsFile::SaveToIncExt(const QString& cFileToSave, std::int16_t lDelete) const
{
    modFile::SaveToIncExt(cFileToSave, lDelete);
}

void clsFile::SetFileAttr(const QString& cFile, std::int16_t nAttr) const { modFile::SetFileAttr(cFile, nAttr); }

// The by-value parameter is not used again after the call, so it is moved on rather than copied a
// second time.
QString clsFile::FileRemoveBadChars(QString cFileOrPath, Flag bFolder, const QString& cRepChar) const
{
    return modFile::FileRemoveBadChars(std::move(cFileOrPath), bFolder, cRepChar);
}

// Chosen for const strings and temporaries. The copy lets the call bind to a modifiable string;
// any change modFile makes lands in the local copy and is dropped, so the caller's string stays as
// it was.
QString clsFile::FixRootDir(const QString& cDir) const
{
    QString dir = cDir;
    return modFile::FixRootDir(dir);
}

// Same pattern as the const FixRootDir: the name is copied so that the reference-taking
// IsExistingFile can be called, and any change to the copy never reaches the caller.
clsFile::Flag clsFile::IsExistingFile(const QString& cFileName, Flag lMsg) const
{
    QString name = cFileName;
    return modFile::IsExistingFile(name, lMsg);
}
