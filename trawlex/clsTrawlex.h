#pragma once

#include "platform/core/Flags.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

// The file search: walks a folder tree, or the whole file system for "*", for files whose
// names match wildcard patterns (and, when asked, whose contents hold a text), and writes the
// full path of every match into the search result file, one line each, ended by CR LF.
// A path holding CR or LF cannot be such a line: it is left out, neither written nor counted,
// and a search told to show its messages (lErrorMsg) warns once how many it left out.
// A search can show a modeless wait box over a window, whose Cancel sets the cancel flag
// that callers read afterwards. One search runs at a time in a process; a search started
// while another runs is refused with error 5. Every member forwards to modTrawlex.
class clsTrawlex {
public:
    using Flag = platform::Flag;

    // The full path of the first file named cFile (a pattern) below cStartDir; "" when there
    // is none or anything fails.
    QString FindFile(QString cStartDir, const QString& cFile, std::int16_t lRecurse, Flag lShowDialog,
                     Flag lAllowCancel, std::int32_t nHWndDialogParent) const;
    // cFileSpec: patterns joined by "|". With the wait box shown, ctlFeedBack is given its
    // message label, and is null again once the box has closed.
    void FindFiles(QString cStartpath, const QString& cFileSpec, const QString& cSearchText, std::int16_t lSub,
                   std::int32_t& nFiles, QPointer<QObject>& ctlFeedBack, const QString& cFile, std::int16_t lAppend,
                   const QString& cMsg, Flag lErrorMsg, std::int16_t lLogAllPaths, Flag lQuitFirst, Flag lShowDialog,
                   Flag lAllowCancel, std::int32_t nHWndDialogParent) const;
    void FindFilesNonAPI(const QString& cStartpath, const QString& cFileSpec, const QString& cSearchText,
                         std::int16_t lSub, std::int32_t& nFiles, QObject* ctlFeedBack, const QString& cFile,
                         std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg, std::int16_t lLogAllPaths,
                         Flag lQuitFirst) const;
    std::int16_t GetTrawlexCancelled() const;
    // cFileSpec: patterns separated by a blank. Adds the matches to nFiles; a list stopped
    // by a cancel gives "" and adds nothing.
    QString GetFileList(const QString& cDir, const QString& cFileSpec, const QString& cSearchText,
                        std::int32_t& nFiles, const QString& cSep, std::int16_t lFullPath) const;
    void SetTrawlexCancelled(std::int16_t lNewValue) const;
    // nDirs: the number of folders written.
    void FindDirs(QString cStartpath, std::int16_t lSub, std::int32_t& nDirs, QObject* ctlFeedBack,
                  const QString& cFile, std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg, Flag lQuitFirst,
                  Flag lShowDialog, Flag lAllowCancel, std::int32_t nHWndDialogParent) const;
    // Gives cPath its trailing "/".
    Flag DirHasChildren(QString& cPath) const;
};
