#include "common/modFile.h"

#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/files/FileSystem.h"
#include "platform/core/Limits.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/core/RuntimeError.h"

#include <QStringList>

#include <exception>
#include <limits>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace FileSystem = platform::FileSystem;
namespace Result = platform::MessageResult;

namespace {

const QString kSource = u"Common"_s;
const QString kCR = u"\r"_s;
const QString kTab = u"\t"_s;

// Blanks only, as the callers' texts expect; tabs and line breaks stay.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

void noteCurrentError() { platform::CurrentError::setFromException(std::current_exception(), kSource); }

// The first "<n>copy.tmp" in the folder that is free, or empty when all are taken.
QString freeParkingName(const QString& folder)
{
    constexpr int kParkingNames = 1001;
    for (int n = 1; n <= kParkingNames; ++n) {
        QString candidate = modFile::FullPath(folder, QString::number(n) + u"copy.tmp"_s);
        if (modFile::IsExistingFile(candidate, kFalse) == kFalse)
            return candidate;
    }
    return {};
}

} // namespace

namespace modFile {

Flag RenameFile(const QString& cName1, const QString& cName2, Flag lMsg)
{
    try {
        const QString folder1 = GetFilePath(cName1, kTrue);
        const QString folder2 = GetFilePath(cName2, kTrue);
        if (folder1 != folder2 && IsExistingDir(folder2, kFalse) == kFalse && CreateDir(folder2) == kFalse)
            return kFalse;
        // Never over an existing target: a name that is taken fails as "file already exists".
        FileSystem::rename(cName1, cName2).raiseIfFailed(kSource);
        platform::yieldToEventLoop();
        return kTrue;
    } catch (...) {
        noteCurrentError();
        if (lMsg != 0)
            clsMessage().MsgSysError(u"RenameFile"_s);
        return kFalse;
    }
}

// The label asked for must be on the volume that holds the path: a removable disk is a mounted folder.
Flag CheckVolLabel(const QString& cFileName, const QString& cExpectedLabel, const QString& cDesc, Flag lMsg)
{
    for (;;) {
        if (GetVolumeLabel(cFileName).toUpper() == cExpectedLabel.toUpper())
            return kTrue;
        if (lMsg != kTrue)
            return kFalse;
        const QString prompt =
            u"Incorrect disk!"_s + kCR + kCR + u"Please insert disk "_s + cDesc + u" and Press OK"_s;
        if (clsMessage().MsgOkCancel(prompt, Result::kOk) != Result::kOk)
            return kFalse;
    }
}

// The volume that holds the path stands for the drive: removable disks are mounted folders.
QString GetVolumeLabel(const QString& cDrive)
{
    if (GetFileDrive(cDrive).isEmpty())
        return {};
    QString label;
    return FileSystem::volumeLabel(cDrive, label).ok() ? label : QString();
}

Flag CopyFile(const QString& cSrcFileName, const QString& cDstFileName, Flag lMsg, std::int16_t lConfirm)
{
    const QString folder = GetFilePath(cDstFileName, kTrue);
    QString source = cSrcFileName;
    if (IsExistingFile(source, lMsg) == kFalse)
        return kFalse;
    // Exact texts: paths differ in letter case on this system.
    if (source == cDstFileName) {
        if (lMsg == kTrue)
            clsMessage().MsgError(u"Source file and Destination file cannot be the same!"_s);
        return kFalse;
    }
    QString destination = cDstFileName;
    const bool replacing = IsExistingFile(destination, kFalse) == kTrue;
    if (replacing && lConfirm == kTrue) {
        const QString eightSpaces(8, u' ');
        const QString question = u"Replace file ... "_s + destination + kCR + kTab + eightSpaces
                                 + GetFileDateTime(destination) + kCR + kCR + u"With file ...       "_s + source + kCR
                                 + kTab + eightSpaces + GetFileDateTime(source);
        if (clsMessage().MsgYesNoCancel(question, Result::kNo, kFalse) != Result::kYes)
            return kFalse;
    }

    // The old destination is parked under a free name until the copy is whole, so a failed
    // copy can give it back.
    QString parked;
    bool busy = false;
    bool copied = false;
    try {
        if (replacing) {
            parked = freeParkingName(folder);
            if (parked.isEmpty() || RenameFile(destination, parked, kFalse) == kFalse)
                parked.clear();
        }
        if (!replacing || !parked.isEmpty()) {
            clsMouse().HourGlassOn(kTrue);
            busy = true;
            if (IsExistingDir(folder, kFalse) == kFalse)
                CreateDir(folder);
            FileSystem::copyFile(source, destination).raiseIfFailed(kSource);
            copied = true;
        }
    } catch (...) {
        noteCurrentError();
    }
    if (copied) {
        if (!parked.isEmpty())
            DeleteFile(parked, kTrue, kFalse, kTrue);
        clsMouse().HourGlassOff();
        return kTrue;
    }

    if (!parked.isEmpty() && IsExistingFile(parked, kFalse) == kTrue)
        RenameFile(parked, destination, kFalse);
    if (busy)
        clsMouse().HourGlassOff();
    clsMessage().MsgError(QString(u"Cannot copy ..."_s + kCR + kCR + source + kCR + kCR + u"to ..."_s + kCR + kCR
                                  + destination + kCR + kCR + u"Please check that the files are not in use and that"_s
                                  + kCR + u"there is no problem with the destination drive!"_s));
    return kFalse;
}

Flag CreateDir(const QString& cDir)
{
    try {
        QString dir = cDir;
        if (dir.endsWith(u'/'))
            dir.chop(1);
        const QStringList items = dir.split(u'/');
        const std::int16_t levels = platform::checkedInt16(items.size(), kSource);
        if (levels == 1)
            return kFalse;
        for (std::int16_t i = 2; i <= levels; ++i) {
            const QString prefix = items.mid(0, i).join(u'/');
            if (IsExistingDir(prefix, kFalse) == kFalse)
                FileSystem::makeDir(prefix).raiseIfFailed(kSource);
        }
        return kTrue;
    } catch (...) {
        noteCurrentError();
        clsMessage().MsgSysError(u"CreateDir"_s);
        return kFalse;
    }
}

Flag DeleteDir(const QString& cDir, Flag bMsg)
{
    try {
        FileSystem::removeDir(cDir).raiseIfFailed(kSource);
        return kTrue;
    } catch (...) {
        noteCurrentError();
        if (bMsg != 0)
            clsMessage().MsgSysError(u"DeleteDir"_s);
        return kFalse;
    }
}

QVariant DeleteFile(const QString& cFileName, Flag lMsg, std::int16_t lConfirm, std::int16_t lRHS)
{
    try {
        QString name = cFileName;
        if (IsExistingFile(name, lMsg) == kFalse)
            return int{kFalse};
        if (lConfirm == kTrue && clsMessage().MsgYesNoCancel(u"Delete file... "_s + name, Result::kNo, kFalse) != Result::kYes)
            return int{kFalse};
        if (lRHS != 0) {
            int attributes = platform::FileAttribute::kNormal;
            FileSystem::attributes(name, attributes).raiseIfFailed(kSource);
            if (attributes != platform::FileAttribute::kNormal)
                SetFileAttr(name, platform::FileAttribute::kNormal);
        }
        if (!FileSystem::removeFile(name).ok()) {
            if (lMsg != 0)
                clsMessage().MsgError(QString(u"Cannot delete file: "_s + name));
            return int{kFalse};
        }
        return int{kTrue};
    } catch (...) {
        noteCurrentError();
        clsMessage().MsgSysError(u"DeleteFile"_s);
        return int{kFalse};
    }
}

// There are no drive letters: a trimmed path is complete, and the root "/" is already whole.
QString FixRootDir(QString& cDir)
{
    cDir = trimSpaces(cDir);
    return cDir;
}

QString FullPath(const QString& cPath, const QString& cFileName)
{
    if (cFileName.startsWith(u'/') || cPath.endsWith(u'/') || cPath.isEmpty())
        return trimSpaces(cPath) + trimSpaces(cFileName);
    return trimSpaces(cPath) + u'/' + trimSpaces(cFileName);
}

QString GetFileDateTime(const QString& cFileName)
{
    QDateTime modified;
    if (!FileSystem::modificationTime(cFileName, modified).ok())
        return {};
    return modified.toString(u"dd/MM/yyyy hh:mm:ss"_s);
}

// The root stands for the drive: an absolute path is on "/", any other on none.
QString GetFileDrive(const QString& cPath) { return cPath.startsWith(u'/') ? u"/"_s : QString(); }

QString GetFileExtension(const QString& cFileName)
{
    const qsizetype dot = cFileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : cFileName.mid(dot + 1);
}

// A length past 32 bits cannot be told, so it fails like any other.
std::int32_t GetFileLength(const QString& cFileName)
{
    qint64 size = 0;
    if (!FileSystem::fileSize(cFileName, size).ok() || size > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(size);
}

QString GetFileName(const QString& cFileName, std::int16_t lExt)
{
    QString name = cFileName.mid(cFileName.lastIndexOf(u'/') + 1);
    if (lExt != kTrue) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

// With no drive prefix lIncDrive changes nothing. A file in the root has the root "/" as its
// folder, so that joining the two gives the file back.
QString GetFilePath(const QString& cFileName, std::int16_t /*lIncDrive*/)
{
    const qsizetype slash = cFileName.lastIndexOf(u'/');
    if (slash < 0)
        return cFileName;
    if (slash == 0)
        return u"/"_s;
    return cFileName.left(slash);
}

QVariant GetParentDir(const QString& cDir)
{
    QString dir = cDir;
    if (dir.endsWith(u'/'))
        dir.chop(1);
    return GetFilePath(dir, kTrue);
}

Flag IsExistingDir(const QString& cDir, Flag lMsg)
{
    QString dir = cDir;
    FixRootDir(dir);
    if (!dir.isEmpty() && FileSystem::isDir(dir))
        return kTrue;
    if (lMsg == kTrue)
        clsMessage().MsgError(QString(u"Sorry the folder..."_s + kCR + kCR + dir + kCR + kCR + u"does not exist!"_s));
    return kFalse;
}

// The one drive is the root: a text that starts at "/" names it.
Flag IsExistingDrive(const QString& cDrive, Flag lMsg)
{
    if (cDrive.startsWith(u'/') && FileSystem::isDir(u"/"_s))
        return kTrue;
    if (lMsg == kTrue)
        clsMessage().MsgError(QString(u"Invalid Drive "_s + kCR + kCR + cDrive + u":"_s));
    return kFalse;
}

Flag IsExistingFile(QString& cFileName, Flag lMsg)
{
    if (trimSpaces(cFileName).isEmpty())
        return kFalse;
    if (cFileName.contains(u'?') || cFileName.contains(u'*'))
        return kFalse;
    if (cFileName.endsWith(u'/'))
        cFileName.chop(1);
    if (FileSystem::isFile(cFileName))
        return kTrue;
    if (lMsg == kTrue)
        clsMessage().MsgWarning(QString(u"Invalid Path or FileName "_s + kCR + kCR + cFileName));
    return kFalse;
}

// Without drive letters no drive is a floppy drive; an empty text is still an invalid argument.
QVariant IsFloppyDrive(const QString& cDriveLetter)
{
    if (cDriveLetter.isEmpty())
        platform::raiseError(platform::kErrInvalidCall, kSource);
    return int{kFalse};
}

Flag ReplaceExistingFile(const QString& cFileName)
{
    QString name = cFileName;
    if (IsExistingFile(name, kFalse) == kFalse)
        return kTrue;
    const QString question = u"Replace existing file ... "_s + name + kCR + kTab + QString(20, u' ')
                             + GetFileDateTime(name) + kCR + kCR;
    if (clsMessage().MsgYesNoCancel(question, Result::kNo, kFalse) != Result::kYes)
        return kFalse;
    return DeleteFile(name, kFalse, kFalse, kFalse).toInt() != 0 ? kTrue : kFalse;
}

void SaveToIncExt(const QString& cFileToSave, std::int16_t lDelete)
{
    try {
        QString file = cFileToSave;
        if (IsExistingFile(file, kFalse) == kFalse)
            return;
        const QString folder = GetFilePath(file, kTrue);
        const QString stem = GetFileName(file, kFalse);
        constexpr int kLastNumber = 999;
        for (int k = 0; k <= kLastNumber; ++k) {
            QString candidate = FullPath(folder, stem + u'.' + QStringLiteral("%1").arg(k, 3, 10, QChar(u'0')));
            if (IsExistingFile(candidate, kFalse) == kTrue)
                continue;
            if (CopyFile(file, candidate, kFalse, kFalse) == kTrue && lDelete != 0)
                DeleteFile(file, kFalse, kFalse, kFalse);
            return;
        }
    } catch (...) {
        noteCurrentError();
        clsMessage().MsgSysError(u"SaveToIncExt"_s);
    }
}

void SetFileAttr(const QString& cFile, std::int16_t nAttr)
{
    FileSystem::setAttributes(cFile, nAttr);
    platform::yieldToEventLoop();
}

// "/" is the separator here, so a folder path keeps it; every other character that FAT and
// NTFS refuse in a name goes, ":" included, since no drive prefix needs it.
QString FileRemoveBadChars(QString cFileOrPath, Flag bFolder, const QString& cRepChar)
{
    if (cFileOrPath.isEmpty())
        return cFileOrPath;
    if (bFolder == 0)
        cFileOrPath.replace(u'/', cRepChar);
    for (const QChar bad : {u':', u'\\', u'*', u'?', u'"', u'<', u'>', u'|'})
        cFileOrPath.replace(bad, cRepChar, Qt::CaseSensitive);
    return cFileOrPath;
}

} // namespace modFile
