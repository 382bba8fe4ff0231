#pragma once

#include "platform/core/Flags.h"

#include <QMetaProperty>
#include <QPointer>
#include <QString>

#include <cstdint>

// The search engine behind clsTrawlex, and its state: one set per process, shared by every
// caller, so that one search runs at a time and the cancel flag outlives the search for the
// caller to read.
namespace modTrawlex {

using Flag = platform::Flag;

struct SearchState {
    std::int32_t matchCount = 0;
    Flag cancelled = platform::kFalse;
    // Counts every cancel asked for, so that a list taken after a cancelled search can still
    // tell a cancel of its own from the one left behind.
    std::uint64_t cancelRequests = 0;
    bool stopped = false;
    bool running = false;
    QPointer<QObject> feedback;
    QMetaProperty feedbackProperty;
    QString messagePrefix;
    QString feedbackSuffix;
};

SearchState& searchState();
// Writes the text into the feedback control's default property, when there is a control.
void ShowFeedback(const QString& text);
// A confirmed Cancel of the wait box becomes the search's own cancel.
void TakeWaitBoxCancel();

// The work file FindFile's searches each take a copy of their own of, in the application
// folder; a search killed part-way leaves its copy for the start-up cleanup.
inline constexpr char16_t kSearchLog[] = u"srchlog.tmp";

QString FindFile(QString cStartDir, const QString& cFile, std::int16_t lRecurse, Flag lShowDialog, Flag lAllowCancel,
                 std::int32_t nHWndDialogParent);
void FindFiles(QString cStartpath, const QString& cFileSpec, const QString& cSearchText, std::int16_t lSub,
               std::int32_t& nFiles, QPointer<QObject>& ctlFeedBack, const QString& cFile, std::int16_t lAppend,
               const QString& cMsg, Flag lErrorMsg, std::int16_t lLogAllPaths, Flag lQuitFirst, Flag lShowDialog,
               Flag lAllowCancel, std::int32_t nHWndDialogParent);
void FindFilesNonAPI(const QString& cStartpath, const QString& cFileSpec, const QString& cSearchText, std::int16_t lSub,
                     std::int32_t& nFiles, QObject* ctlFeedBack, const QString& cFile, std::int16_t lAppend,
                     const QString& cMsg, Flag lErrorMsg, std::int16_t lLogAllPaths, Flag lQuitFirst);
std::int16_t GetTrawlexCancelled();
QString GetFileList(const QString& cDir, const QString& cFileSpec, const QString& cSearchText, std::int32_t& nFiles,
                    const QString& cSep, std::int16_t lFullPath);
void SetTrawlexCancelled(std::int16_t lNewValue);
void FindDirs(QString cStartpath, std::int16_t lSub, std::int32_t& nDirs, QObject* ctlFeedBack, const QString& cFile,
              std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg, Flag lQuitFirst, Flag lShowDialog,
              Flag lAllowCancel, std::int32_t nHWndDialogParent);
Flag DirHasChildren(QString& cPath);

} // namespace modTrawlex
