/*
 * Passes each call on to the modTrawlex function of the same name with its arguments unchanged, so
 * the class keeps no state of its own and all instances share the single search state, wait box
 * and cancel flag held there. Start paths taken by value are moved on rather than copied again.
 * FindFilesNonAPI takes no wait-box arguments and passes a plain QObject pointer as its feedback
 * control.
 */
#include "trawlex/clsTrawlex.h"

#include "trawlex/modTrawlex.h"

QString clsTrawlex::FindFile(QString cStartDir, const QString& cFile, std::int16_t lRecurse, Flag lShowDialog,
                             Flag lAllowCancel, std::int32_t nHWndDialogParent) const
{
    // The result is the first line of a scratch log that modTrawlex fills with a FindFiles run
    // told to stop at its first match; any exception inside gives an empty string.
    return modTrawlex::FindFile(std::move(cStartDir), cFile, lRecurse, lShowDialog, lAllowCancel, nHWndDialogParent);
}

void clsTrawlex::FindFiles(QString cStartpath, const QString& cFileSpec, const QString& cSearchText,
                           std::int16_t lSub, std::int32_t& nFiles, QPointer<QObject>& ctlFeedBack,
                           const QString& cFile, std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg,
                           std::int16_t lLogAllPaths, Flag lQuitFirst, Flag lShowDialog, Flag lAllowCancel,
                           std::int32_t nHWndDialogParent) const
{
    // nFiles is overwritten, not added to: 0 when the start folder is missing, else the match
    // count of this search alone.
    modTrawlex::FindFiles(std::move(cStartpath), cFileSpec, cSearchText, lSub, nFiles, ctlFeedBack, cFile, lAppend,
                          cMsg, lErrorMsg, lLogAllPaths, lQuitFirst, lShowDialog, lAllowCancel, nHWndDialogParent);
}

void clsTrawlex::FindFilesNonAPI(const QString& cStartpath, const QString& cFileSpec, const QString& cSearchText,
                                 std::int16_t lSub, std::int32_t& nFiles, QObject* ctlFeedBack, const QString& cFile,
                                 std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg,
                                 std::int16_t lLogAllPaths, Flag lQuitFirst) const
{
    modTrawlex::FindFilesNonAPI(cStartpath, cFileSpec, cSearchText, lSub, nFiles, ctlFeedBack, cFile, lAppend, cMsg,
                                lErrorMsg, lLogAllPaths, lQuitFirst);
}

// A new search clears this flag when it starts, so it describes only the latest one.
std::int16_t clsTrawlex::GetTrawlexCancelled() const { return modTrawlex::GetTrawlexCancelled(); }

QString clsTrawlex::GetFileList(const QString& cDir, const QString& cFileSpec, const QString& cSearchText,
                                std::int32_t& nFiles, const QString& cSep, std::int16_t lFullPath) const
{
    // Unlike FindFiles, this adds to nFiles and looks in cDir only, never in its subfolders.
    return modTrawlex::GetFileList(cDir, cFileSpec, cSearchText, nFiles, cSep, lFullPath);
}

// A nonzero value also counts as a new cancel request, which is what stops a GetFileList already
// running; zero only clears the flag.
void clsTrawlex::SetTrawlexCancelled(std::int16_t lNewValue) const { modTrawlex::SetTrawlexCancelled(lNewValue); }

void clsTrawlex::FindDirs(QString cStartpath, std::int16_t lSub, std::int32_t& nDirs, QObject* ctlFeedBack,
                          const QString& cFile, std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg,
                          Flag lQuitFirst, Flag lShowDialog, Flag lAllowCancel, std::int32_t nHWndDialogParent) const
{
    // nDirs is overwritten: 0 when the start folder is missing.
    modTrawlex::FindDirs(std::move(cStartpath), lSub, nDirs, ctlFeedBack, cFile, lAppend, cMsg, lErrorMsg, lQuitFirst,
                         lShowDialog, lAllowCancel, nHWndDialogParent);
}

// cPath is changed in place; the result is true when the folder has a visible subfolder.
clsTrawlex::Flag clsTrawlex::DirHasChildren(QString& cPath) const { return modTrawlex::DirHasChildren(cPath); }
