#include "trawlex/modTrawlex.h"

#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsFileIO.h"
#include "common/clsMessage.h"
#include "common/clsString.h"
#include "platform/core/EventLoop.h"
#include "platform/files/FileNamePattern.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ScratchFiles.h"
#include "platform/core/RuntimeError.h"
#include "trawlex/FeedbackPacer.h"
#include "trawlex/FolderListing.h"
#include "trawlex/ResultFile.h"
#include "trawlex/TrawlexWalk.h"
#include "trawlex/frmMessageBox.h"
#include "trawlex/modMessageBox.h"

#include <QLabel>
#include <QMetaObject>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modTrawlex {

namespace {

const QString kSource = u"Trawlex"_s;
constexpr std::int16_t kExclamationIcon = 48;
constexpr int kWaitMessageBlanks = 120;

FeedbackPacer& pacer()
{
    static FeedbackPacer instance;
    return instance;
}

// Claims the one search of the process for its lifetime. A search started while another
// runs (from an event handled during one of its yields) would reset the state under the
// running one, so it is refused.
class SearchClaim {
public:
    SearchClaim()
    {
        if (searchState().running)
            platform::raiseError(platform::kErrInvalidCall, kSource, u"A file search is already running"_s);
        searchState().running = true;
    }
    ~SearchClaim()
    {
        pacer().finish();
        searchState().running = false;
        searchState().feedback = nullptr;
    }
    SearchClaim(const SearchClaim&) = delete;
    SearchClaim& operator=(const SearchClaim&) = delete;
};

// The wait box of a search, closed (and its owner enabled again) on every way out.
class WaitBox {
public:
    WaitBox(bool show, bool allowCancel, std::int32_t owner)
        : shown_(show)
    {
        if (shown_)
            modMessageBox::ShowMsgBox(owner, u"File Search : Please wait!"_s, QString(kWaitMessageBlanks, u' '), kTrue,
                                      platform::toFlag(!allowCancel), kExclamationIcon, platform::toFlag(allowCancel));
    }
    ~WaitBox() { close(); }
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;

    void close()
    {
        if (shown_) {
            // The walk looks for a cancel before each step, not after its last one.
            TakeWaitBoxCancel();
            modMessageBox::CloseMsgBox();
        }
        shown_ = false;
    }

    QLabel* label() const { return shown_ ? modMessageBox::MsgBox()->lblMessage : nullptr; }

private:
    bool shown_;
};

// The default property of a control: the plain text of a text edit, else its text.
void setFeedbackControl(QObject* control)
{
    SearchState& state = searchState();
    state.feedback = control;
    state.feedbackProperty = {};
    if (!control)
        return;
    const QMetaObject* meta = control->metaObject();
    int index = meta->indexOfProperty("plainText");
    if (index < 0)
        index = meta->indexOfProperty("text");
    if (index < 0 || !meta->property(index).isWritable())
        platform::raiseError(platform::kErrNoSuchMember, kSource);
    state.feedbackProperty = meta->property(index);
}

void resetState(const QString& cFileSpec, const QString& cMsg, QObject* feedback)
{
    SearchState& state = searchState();
    state.matchCount = 0;
    state.stopped = false;
    state.cancelled = kFalse;
    modMessageBox::SetMsgBoxCancelled(kFalse);
    state.messagePrefix = cMsg;
    state.feedbackSuffix =
        u"\r\n"_s + QString(13, u' ') + u"for: "_s + clsString().TextReplace(cFileSpec, u"|"_s, u", "_s);
    setFeedbackControl(feedback);
}

QString trimmedText(const QString& text) { return clsString().TextTrim(u" "_s, text); }

// The start folder as the existence test saw it; false when it is missing.
bool startFolderExists(QString& cStartpath, Flag lErrorMsg)
{
    const clsFile files;
    if (files.IsExistingDir(cStartpath, lErrorMsg) == kFalse)
        return false;
    cStartpath = files.FixRootDir(cStartpath);
    return true;
}

bool rootExists() { return clsFile().IsExistingDrive(u"/"_s, kFalse) == kTrue; }

// Told once a search, after its wait box has gone, and only to a search that may show its
// messages: the callers read the result file and would never see what it could not hold.
void reportLeftOut(const TrawlexWalk& walk, Flag lErrorMsg)
{
    if (lErrorMsg != kTrue)
        return;
    const auto report = [](const TrawlexWalk::LeftOut& leftOut, const QString& why) {
        if (leftOut.count == 0)
            return;
        QString first = leftOut.first;
        first.replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s);
        clsMessage().MsgWarning(QString(QString::number(leftOut.count) + u" file or folder names "_s + why
                                        + u" were left out of the search results, as a list of paths cannot hold "
                                          "them. The first one:\r\r"_s
                                        + first));
    };
    report(walk.lineBreaks(), u"holding a line break"_s);
    report(walk.undecodable(), u"that are not valid UTF-8 text"_s);
}

} // namespace

SearchState& searchState()
{
    static SearchState instance;
    return instance;
}

void TakeWaitBoxCancel()
{
    if (modMessageBox::GetMsgBoxCancelled() != 0 && searchState().cancelled == 0)
        SetTrawlexCancelled(kTrue);
}

void ShowFeedback(const QString& text)
{
    SearchState& state = searchState();
    if (!state.feedback)
        return;
    state.feedbackProperty.write(state.feedback.data(), text);
    if (state.feedback && state.feedback->isWidgetType())
        pacer().written(static_cast<QWidget*>(state.feedback.data()));
}

QString FindFile(QString cStartDir, const QString& cFile, std::int16_t lRecurse, Flag lShowDialog, Flag lAllowCancel,
                 std::int32_t nHWndDialogParent)
{
    try {
        cStartDir = clsString().TextReplace(cStartDir, u"//"_s, u"/"_s);
        // A name of its own for every search: a fixed name could meet a file of the user's,
        // or a line left by an earlier search that failed.
        QTemporaryFile log(QFile::decodeName(platform::ScratchFiles::nameTemplate(
            clsApp().GetAppPath() + u'/' + QStringView(kSearchLog), platform::ScratchFiles::kWork)));
        if (!platform::FileSystem::openFile(log, QIODevice::ReadWrite).ok())
            return {};
        const QString logPath = log.fileName(); // asked while open, so that the file has its name
        log.close();
        std::int32_t found = 0;
        QPointer<QObject> noFeedback;
        FindFiles(cStartDir, cFile, {}, lRecurse, found, noFeedback, logPath, kFalse, {}, kFalse, kFalse, kTrue,
                  lShowDialog, lAllowCancel, nHWndDialogParent);
        return clsFileIO().GetFileLine(logPath, 1);
    } catch (...) {
        return {};
    }
}

void FindFiles(QString cStartpath, const QString& cFileSpec, const QString& cSearchText, std::int16_t lSub,
               std::int32_t& nFiles, QPointer<QObject>& ctlFeedBack, const QString& cFile, std::int16_t lAppend,
               const QString& cMsg, Flag lErrorMsg, std::int16_t lLogAllPaths, Flag lQuitFirst, Flag lShowDialog,
               Flag lAllowCancel, std::int32_t nHWndDialogParent)
{
    const SearchClaim claim;
    const bool everyDrive = cStartpath == u"*"_s;
    // A count left from an earlier call would read as files found here.
    if (!everyDrive && !startFolderExists(cStartpath, lErrorMsg)) {
        nFiles = 0;
        return;
    }
    resetState(cFileSpec, cMsg, nullptr);
    WaitBox box(lShowDialog != 0, lAllowCancel != 0, nHWndDialogParent);
    if (QLabel* label = box.label()) {
        setFeedbackControl(label);
        ctlFeedBack = label;
    } else {
        setFeedbackControl(ctlFeedBack.data());
    }
    ResultFile result(cFile, lAppend != 0);
    TrawlexWalk walk({cFileSpec, trimmedText(cSearchText), lSub == kTrue, lLogAllPaths != 0, lQuitFirst != 0},
                     result);
    if (!everyDrive)
        walk.WalkDir(cStartpath);
    else if (rootExists())
        walk.WalkDir(u"/"_s);
    nFiles = searchState().matchCount;
    result.finish();
    box.close();
    reportLeftOut(walk, lErrorMsg);
}

void FindFilesNonAPI(const QString& cStartpath, const QString& cFileSpec, const QString& cSearchText,
                     std::int16_t lSub, std::int32_t& nFiles, QObject* ctlFeedBack, const QString& cFile,
                     std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg, std::int16_t lLogAllPaths,
                     Flag lQuitFirst)
{
    const SearchClaim claim;
    QString start = cStartpath;
    if (!startFolderExists(start, lErrorMsg)) {
        nFiles = 0;
        return;
    }
    resetState(cFileSpec, cMsg, ctlFeedBack);
    ResultFile result(cFile, lAppend != 0);
    TrawlexWalk walk({cFileSpec, trimmedText(cSearchText), lSub != 0, lLogAllPaths != 0, lQuitFirst != 0}, result);
    if (!start.endsWith(u'/'))
        start += u'/';
    FolderListing listing;
    if (listing.read(start)) {
        walk.countUndecodable(start, listing, lSub != 0, true);
        walk.SearchDirFiles(start, listing.files);
        if (lSub != 0)
            walk.WalkDirNonAPI(start, listing);
    }
    nFiles = searchState().matchCount;
    result.finish();
    reportLeftOut(walk, lErrorMsg);
}

std::int16_t GetTrawlexCancelled() { return searchState().cancelled; }

QString GetFileList(const QString& cDir, const QString& cFileSpec, const QString& cSearchText, std::int32_t& nFiles,
                    const QString& cSep, std::int16_t lFullPath)
{
    try {
        // Only a cancel asked for during this call stops it: a flag left set by an earlier
        // search (its cancel, or the stop after its first match) says nothing about this list.
        const std::uint64_t cancelsBefore = searchState().cancelRequests;
        platform::yieldToEventLoop();
        if (cFileSpec.isEmpty())
            return {};
        QString folder = cDir;
        if (!folder.endsWith(u'/'))
            folder += u'/';
        FolderListing listing;
        if (!listing.read(folder))
            return {};
        const QString searchText = trimmedText(cSearchText);
        QString list;
        std::int32_t found = 0;
        int counted = 0;
        for (const QString& item : cFileSpec.split(u' ', Qt::SkipEmptyParts)) {
            const platform::FileNamePattern pattern(item);
            for (const QString& name : std::as_const(listing.files)) {
                if (!pattern.matches(name))
                    continue;
                const QString path = folder + name;
                if (searchText.isEmpty() || clsFileIO().SearchFileForText(path, searchText) == kTrue) {
                    ++found;
                    if (!list.isEmpty())
                        list += cSep;
                    list += lFullPath != 0 ? path : name;
                }
                if (++counted % TrawlexWalk::kEntriesPerYield == 0)
                    platform::yieldToEventLoop();
                // A stopped list is no list: neither its text nor its count is handed back.
                if (searchState().cancelRequests != cancelsBefore)
                    return {};
            }
        }
        nFiles += found;
        return list;
    } catch (...) {
        return {};
    }
}

void SetTrawlexCancelled(std::int16_t lNewValue)
{
    SearchState& state = searchState();
    state.cancelled = lNewValue;
    if (lNewValue != 0)
        ++state.cancelRequests;
}

void FindDirs(QString cStartpath, std::int16_t lSub, std::int32_t& nDirs, QObject* ctlFeedBack, const QString& cFile,
              std::int16_t lAppend, const QString& cMsg, Flag lErrorMsg, Flag /*lQuitFirst*/, Flag lShowDialog,
              Flag lAllowCancel, std::int32_t nHWndDialogParent)
{
    const SearchClaim claim;
    const bool everyDrive = cStartpath == u"*"_s;
    if (!everyDrive && !startFolderExists(cStartpath, lErrorMsg)) {
        nDirs = 0;
        return;
    }
    resetState({}, cMsg, nullptr);
    WaitBox box(lShowDialog != 0, lAllowCancel != 0, nHWndDialogParent);
    setFeedbackControl(box.label() ? box.label() : ctlFeedBack);
    ResultFile result(cFile, lAppend != 0);
    TrawlexWalk walk({{}, {}, lSub == kTrue, false, false}, result);
    if (!everyDrive) {
        walk.WalkDirs(cStartpath);
    } else if (rootExists()) {
        walk.WriteFolder(u"/"_s);
        if (lSub == kTrue)
            walk.WalkDirs(u"/"_s);
    }
    // What was found: the folders written, not the files matched, of which there are none.
    nDirs = walk.foldersFound();
    result.finish();
    box.close();
    reportLeftOut(walk, lErrorMsg);
}

Flag DirHasChildren(QString& cPath)
{
    if (!cPath.endsWith(u'/'))
        cPath += u'/';
    return platform::toFlag(FolderListing::hasVisibleSubfolder(cPath));
}

} // namespace modTrawlex
