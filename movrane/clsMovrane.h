#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Copies, moves, deletes and renames files and folders, one path or one wildcard pattern
// ("*" and "?" in the last part) per call, with this library's own confirmations, progress
// window and error boxes; and makes folder paths level by level. The four file operations
// give 0 only when they did what was asked; otherwise a ShellResult code or the run-time
// error number of the step that failed.
class clsMovrane {
public:
    using Flag = platform::Flag;

    std::int32_t MovraneCopy(std::int32_t hWndOwner, const QString& cFrom, const QString& cTo, Flag lProgress,
                             Flag lIncFolders, Flag lConfirm, Flag lPreserve, Flag lMsg) const;
    // lUndo moves to the desktop trash; without it the delete is final.
    std::int32_t MovraneDelete(std::int32_t hWndOwner, const QString& cFrom, Flag lProgress, Flag lIncFolders,
                               Flag lConfirm, Flag lUndo, Flag lMsg) const;
    // Each entry the user answered No to, and so left where it was, is added to pLeftByAnswer
    // when given.
    std::int32_t MovraneMove(std::int32_t hWndOwner, const QString& cFrom, const QString& cTo, Flag lProgress,
                             Flag lIncFolders, Flag lConfirm, Flag lPreserve, Flag lMsg,
                             QStringList* pLeftByAnswer = nullptr) const;
    // Moves each of the files into the folder as one operation, so that the files moved to
    // another disk pay for their safety together, in groups, not each on its own; otherwise as
    // MovraneMove into the folder.
    std::int32_t MovraneMoveInto(std::int32_t hWndOwner, const QStringList& cFiles, const QString& cFolder,
                                 Flag lProgress, Flag lConfirm, Flag lMsg, QStringList* pLeftByAnswer = nullptr) const;
    // Copies each of the files into the folder as one operation, so that they pay for their
    // safety together, in groups; otherwise as MovraneCopy into the folder.
    std::int32_t MovraneCopyInto(std::int32_t hWndOwner, const QStringList& cFiles, const QString& cFolder,
                                 Flag lProgress, Flag lConfirm, Flag lMsg) const;
    // True (-1) when the last level exists as a folder or was made, False (0) otherwise.
    std::int32_t MovraneCreateDir(const QString& cDir) const;
    std::int32_t MovraneRename(std::int32_t hWndOwner, const QString& cFrom, const QString& cTo, Flag lConfirm,
                               Flag lMsg) const;

private:
    std::int32_t RunShellOperation(int nOperation, std::int32_t hWndOwner, const QString& cFrom, const QString& cTo,
                                   Flag lProgress, Flag lIncFolders, Flag lConfirm, Flag lPreserve, Flag lUndo,
                                   Flag lMsg, QStringList* pLeftByAnswer = nullptr,
                                   const QStringList& cItems = {}) const;
};
