/*
 * Every file operation here turns its Flag arguments into ShellOperation flag bits, packs them
 * with the paths into a ShellOperation::Record and hands it to ShellOperation::run through
 * RunShellOperation. When lMsg is set, that same place shows a box for the same-file and
 * invalid-path results. MovraneCreateDir goes to FolderPath::make instead. Any exception is caught
 * in the method that started the work, made the current error and shown, and the caller gets a
 * plain result in place of the exception.
 */
#include "movrane/clsMovrane.h"

#include "movrane/FolderPath.h"
#include "movrane/ShellMessages.h"
#include "movrane/ShellOperation.h"
#include "movrane/ShellResult.h"
#include "platform/core/CurrentError.h"

using namespace Qt::StringLiterals;
using platform::isSet;

namespace {

// Source name recorded with each error taken from a caught exception.
const QString kSource = u"Movrane"_s;

// The error that the active catch block holds, made current.
platform::ErrorInfo caughtError()
{
    // get() returns what setFromException has just stored, so the two calls must stay in this
    // order.
    platform::CurrentError::setFromException(std::current_exception(), kSource);
    return platform::CurrentError::get();
}

} // namespace

std::int32_t clsMovrane::MovraneCopy(std::int32_t hWndOwner, const QString& cFrom, const QString& cTo, Flag lProgress,
                                     Flag lIncFolders, Flag lConfirm, Flag lPreserve, Flag lMsg) const
{
    // Undo applies only to deletes, so a copy passes kFalse for it.
    return RunShellOperation(ShellOperation::kCopy, hWndOwner, cFrom, cTo, lProgress, lIncFolders, lConfirm, lPreserve,
                             platform::kFalse, lMsg);
}

std::int32_t clsMovrane::MovraneDelete(std::int32_t hWndOwner, const QString& cFrom, Flag lProgress, Flag lIncFolders,
                                       Flag lConfirm, Flag lUndo, Flag lMsg) const
{
    // The target is empty, so an empty cFrom equals it and RunShellOperation returns kSameFile
    // without running anything.
    return RunShellOperation(ShellOperation::kDelete, hWndOwner, cFrom, QString(), lProgress, lIncFolders, lConfirm,
                             platform::kFalse, lUndo, lMsg);
}

std::int32_t clsMovrane::MovraneMove(std::int32_t hWndOwner, const QString& cFrom, const QString& cTo, Flag lProgress,
                                     Flag lIncFolders, Flag lConfirm, Flag lPreserve, Flag lMsg,
                                     QStringList* pLeftByAnswer) const
{
    return RunShellOperation(ShellOperation::kMove, hWndOwner, cFrom, cTo, lProgress, lIncFolders, lConfirm, lPreserve,
                             platform::kFalse, lMsg, pLeftByAnswer);
}

std::int32_t clsMovrane::MovraneMoveInto(std::int32_t hWndOwner, const QStringList& cFiles, const QString& cFolder,
                                         Flag lProgress, Flag lConfirm, Flag lMsg, QStringList* pLeftByAnswer) const
{
    // An empty list gives success at once, with no operation and no box.
    if (cFiles.isEmpty())
        return ShellResult::kSuccess;
    // The first file stands as cFrom for the same-path check and the invalid-path box, and the
    // whole list goes in cItems. lIncFolders is kFalse, so kFilesOnly is set, and a name collision
    // is never given a free name.
    return RunShellOperation(ShellOperation::kMove, hWndOwner, cFiles.first(), cFolder, lProgress, platform::kFalse,
                             lConfirm, platform::kFalse, platform::kFalse, lMsg, pLeftByAnswer, cFiles);
}

std::int32_t clsMovrane::MovraneCopyInto(std::int32_t hWndOwner, const QStringList& cFiles, const QString& cFolder,
                                         Flag lProgress, Flag lConfirm, Flag lMsg) const
{
    if (cFiles.isEmpty())
        return ShellResult::kSuccess;
    // Same as MovraneMoveInto, but with no list for entries left by answer.
    return RunShellOperation(ShellOperation::kCopy, hWndOwner, cFiles.first(), cFolder, lProgress, platform::kFalse,
                             lConfirm, platform::kFalse, platform::kFalse, lMsg, nullptr, cFiles);
}

std::int32_t clsMovrane::MovraneCreateDir(const QString& cDir) const
{
    try {
        if (const platform::FileResult made = FolderPath::make(cDir); !made.ok()) {
            ShellMessages::showCreateDirError(made.error, made.description);
            // A failure gives False (0), not the error number; the number reaches the user only
            // through the box.
            return platform::kFalse;
        }
        return platform::kTrue;
    } catch (...) {
        const platform::ErrorInfo error = caughtError();
        ShellMessages::showCreateDirError(error.number, error.description);
        return platform::kFalse;
    }
}

std::int32_t clsMovrane::MovraneRename(std::int32_t hWndOwner, const QString& cFrom, const QString& cTo, Flag lConfirm,
                                       Flag lMsg) const
{
    return RunShellOperation(ShellOperation::kRename, hWndOwner, cFrom, cTo, platform::kFalse, platform::kFalse,
                             lConfirm, platform::kFalse, platform::kFalse, lMsg);
}

// Paths compare exactly: names that differ in letter case are two names here.
std::int32_t clsMovrane::RunShellOperation(int nOperation, std::int32_t hWndOwner, const QString& cFrom,
                                           const QString& cTo, Flag lProgress, Flag lIncFolders, Flag lConfirm,
                                           Flag lPreserve, Flag lUndo, Flag lMsg, QStringList* pLeftByAnswer,
                                           const QStringList& cItems) const
{
    try {
        // Starts as kSameFile, so equal paths skip the run and still get this result and its box.
        std::int32_t result = ShellResult::kSameFile;
        if (cFrom != cTo) {
            // Bits are added, and each one at most once, so addition acts as OR. Example:
            // lIncFolders, lProgress and lUndo off and lConfirm on give kFilesOnly + kSilent.
            std::int16_t flags = isSet(lIncFolders) ? 0 : ShellOperation::kFilesOnly;
            if (!isSet(lProgress))
                flags += ShellOperation::kSilent;
            if (!isSet(lConfirm))
                flags += ShellOperation::kNoConfirmation;
            // kAllowUndo is used only for deletes, and kRenameOnCollision only for the other
            // operations.
            if (nOperation == ShellOperation::kDelete) {
                if (isSet(lUndo))
                    flags += ShellOperation::kAllowUndo;
            } else if (isSet(lPreserve)) {
                flags += ShellOperation::kRenameOnCollision;
            }
            result =
                ShellOperation::run(ShellOperation::Record{hWndOwner, nOperation, cFrom, cTo, flags, pLeftByAnswer, cItems});
        }
        // Only these two results get a box here; any other code is returned without one.
        if (isSet(lMsg) && result == ShellResult::kSameFile)
            ShellMessages::showSameFiles();
        if (isSet(lMsg) && result == ShellResult::kInvalidPath)
            ShellMessages::showInvalidPath(cFrom);
        return result;
    } catch (...) {
        const platform::ErrorInfo error = caughtError();
        ShellMessages::showUnexpectedError(error.number, error.description);
        // A caught error numbered 0 is turned into kErrInvalidCall, so a failure never reads as
        // success (0).
        return error.number != 0 ? error.number : platform::kErrInvalidCall;
    }
}
