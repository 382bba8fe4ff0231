#include "app/library/modMP3Refresh.h"

#include "app/library/FolderRows.h"
#include "app/library/PacedYield.h"
#include "app/library/PathListFile.h"
#include "app/library/catalogue/CatalogueFile.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsFile.h"
#include "common/clsForms.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "dialogs/pellmar/clsPellmar.h"
#include "dialogs/progress/clsProgress.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbNewTableFile.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/MousePointer.h"
#include "trawlex/clsTrawlex.h"

#include <QFile>
#include <QPointer>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace MessageResult = platform::MessageResult;

namespace modMP3Refresh {

namespace {

const QString kSource = u"Jubilox"_s;

const QString kQuickOrFull = u"A quick refresh will compare the tracks in the database with those\r"
                             "in your search path(s) and only add new tracks or update those\r"
                             "whose date and time stamp have changed!\r"
                             "\r"
                             "A full refresh will completely clear the database and then refill\r"
                             "it from the tracks in your search path(s)!\r"
                             "\r"
                             "Do you wish to perform a quick refresh of the database?"_s;
const QString kRemoveUnseen = u"Do you wish to remove all tracks from the database that no longer\r"
                              "exist in your search paths?\r"
                              "\r"
                              "Note: If you have any drives or folders that are temporarily\r"
                              "unavailable, you can select no to keep the tracks in the\r"
                              "database for when they are available again!\r"_s;
const QString kBusy = u"The database is being refreshed!\r"
                      "Please try again when the refresh is complete."_s;
const QString kCancelled = u"Refresh cancelled!\r"
                           "The tracks read so far are kept in the database."_s;
const QString kNotComplete = u"Refresh not complete!\r"
                             "The tracks read before the error are kept in the database."_s;
// A full refresh builds the catalogue anew beside it: one that does not finish leaves it whole.
// So does a quick one that failed before it could save a row (on a full disk, say).
const QString kFullCancelled = u"Refresh cancelled!\r"
                               "The database is kept as it was."_s;
const QString kFullNotComplete = u"Refresh not complete!\r"
                                 "The database is kept as it was."_s;
const QString kTagInformation = u"Tag Information"_s;

bool& running()
{
    static bool flag = false;
    return flag;
}

// Every refresh writes the catalogue, and a full one or the compaction after a quick one puts a
// new file in its place: a read-only catalogue is told of before any of that starts.
bool catalogueWritable()
{
    if (!CatalogueFile::isReadOnly(modMain::cDBFile))
        return true;
    clsMessage().MsgWarning(CatalogueFile::readOnlyNotice(modMain::cDBFile));
    return false;
}

// Holds the refresh for one entry point; not held when another holds it or when the catalogue
// is read-only, which the user is told.
class RefreshClaim {
public:
    RefreshClaim()
        : held_(!IsRefreshRunning(kTrue) && catalogueWritable())
    {
        if (held_)
            running() = true;
    }
    ~RefreshClaim()
    {
        if (held_)
            running() = false;
    }
    RefreshClaim(const RefreshClaim&) = delete;
    RefreshClaim& operator=(const RefreshClaim&) = delete;

    bool held() const { return held_; }

private:
    bool held_;
};

// The screen pointer of a refresh, set back to the default on every way out.
class RefreshPointer {
public:
    RefreshPointer()
    {
        platform::setScreenMousePointer(platform::MousePointer::kArrowHourglass);
        platform::yieldToEventLoop();
    }
    ~RefreshPointer()
    {
        platform::setScreenMousePointer(platform::MousePointer::kDefault);
        platform::yieldToEventLoop();
    }
    RefreshPointer(const RefreshPointer&) = delete;
    RefreshPointer& operator=(const RefreshPointer&) = delete;
};

void noteError() { platform::CurrentError::setFromException(std::current_exception(), kSource); }

// Runs one of the program's statements on the catalogue with the busy pointer on.
void execute(const QString& cSQL)
{
    const clsMouse mouse;
    mouse.HourGlassOn(kTrue);
    modMain::dbCatalogue.Execute(cSQL);
    mouse.HourGlassOff();
}

// The rows of the folders that could not be searched; "" for none.
QString rowsOf(const QList<MusicFolder>& folders)
{
    QStringList scopes;
    for (const MusicFolder& folder : folders)
        scopes.append(FolderRowsCondition(folder.cFolder, folder.bRecurse));
    return scopes.join(u" OR "_s);
}

// "NOT (...)": every row but those of the folders that could not be searched; "" for all rows.
QString exceptRowsOf(const QList<MusicFolder>& folders)
{
    const QString rows = rowsOf(folders);
    return rows.isEmpty() ? QString() : u"NOT ("_s + rows + u')';
}

QString joined(const QString& joiner, const QString& condition)
{
    return condition.isEmpty() ? QString() : joiner + condition;
}

// How a fill ended, and whether it saved rows: a fill that failed before its first batch was
// committed (on a full disk) kept nothing it read.
struct FillEnd {
    FillOutcome outcome = FillOutcome::kComplete;
    bool rowsSaved = false;
};

// Fills db, the catalogue or a catalogue being built, from the scratch list. unmarkScope: see
// CatalogueFill::fill; when there is nothing to fill, the scope's rows are unmarked all the same.
FillEnd fillFromListFile(const platform::Database& db, platform::Flag nFull,
                         const std::optional<QString>& unmarkScope = std::nullopt)
{
    const clsMouse mouse;
    const clsProgress progress;
    bool shown = false;
    std::optional<CatalogueFill> filler;
    try {
        // A busy level of its own for its report to take back, not its caller's; the windows
        // stay usable, as the user may use the menus while a refresh fills the catalogue.
        mouse.HourGlassOn(kFalse);
        const QString listFile = modWorkFiles::cTempListFile;
        // Read once, whole: the search wrote it, and nothing else writes it while the fill runs.
        const QStringList paths = QFile::exists(listFile) ? readPathList(listFile) : QStringList();
        const auto count = static_cast<std::int32_t>(paths.size());
        if (count == 0) {
            if (unmarkScope)
                platform::Database(db).Execute(u"Update MP3Files Set FlagRefresh = NULL"_s
                                               + joined(u" WHERE "_s, *unmarkScope));
            mouse.HourGlassOff();
            return {};
        }
        const QString playlistMasks = modGeneral::GetFileTypeMask(u"Playlist"_s);
        if (platform::isSet(modGeneral::UseProgressBar(count))) {
            progress.ShowProgressBar(modMain::MainWindowHandle(), kTagInformation,
                                     u"Please Wait: Getting information from "_s + QString::number(count)
                                         + u" files!"_s,
                                     kTrue);
            shown = true;
        }
        clsProgress stepper;
        PacedYield yield;
        const auto carryOn = [&] {
            if (shown) {
                std::int32_t noMessages = 0;
                stepper.StepProgressbar(count, noMessages);
            }
            yield();
            return !(shown && progress.GetProgressCancel() != 0);
        };
        filler.emplace(db, playlistMasks);
        const FillOutcome outcome = filler->fill(paths, platform::isSet(nFull), carryOn, unmarkScope);
        if (shown)
            progress.KillProgressBar();
        // A catalogue being built is not the one in use yet: the refresh shows its total.
        if (db.connection() == modMain::dbCatalogue.connection())
            modGeneral::ShowTotalTracks();
        mouse.HourGlassOff();
        return {outcome, filler->rowsSaved() > 0};
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"FillMP3TableFromListFile"_s);
        if (shown)
            progress.KillProgressBar();
        return {FillOutcome::kFailed, filler && filler->rowsSaved() > 0};
    }
}

// The catalogue built anew put in the catalogue's place and opened. When that fails the
// catalogue is as it was, open again, and the error goes on to the caller.
void useNewCatalogue(platform::DbNewTableFile& built)
{
    modMain::dbCatalogue.Close();
    // Until the catalogue is open again it is Nothing: no caller can take it for open.
    modMain::dbCatalogue = {};
    try {
        built.putInPlace();
    } catch (...) {
        modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
        throw;
    }
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
}

// A full fill into a new catalogue beside the catalogue, which takes its place only once
// filled: a cancel or an error leaves the catalogue whole, in use. The new one is compact.
FillOutcome fillNewCatalogue(const QList<MusicFolder>& missingFolders)
{
    platform::DbNewTableFile built(modMain::dbCatalogue, u"MP3Files"_s);
    // An unmounted disk: its rows stay as they are.
    if (!missingFolders.isEmpty())
        built.keepRows(rowsOf(missingFolders));
    const FillOutcome outcome = fillFromListFile(built.database(), kTrue).outcome;
    if (outcome == FillOutcome::kComplete)
        useNewCatalogue(built);
    return outcome;
}

// A full fill saves rows only in the catalogue it builds, which is whole or not used at all.
FillEnd fillDatabase(platform::Flag nFull, const QList<MusicFolder>& missingFolders)
{
    const clsProgress progress;
    const bool full = platform::isSet(nFull);
    FillEnd end;
    FillOutcome& outcome = end.outcome;
    try {
        if (full) {
            outcome = fillNewCatalogue(missingFolders);
        } else {
            // A quick fill unmarks the rows it does not see itself: most rows keep their marks.
            const QString searched = exceptRowsOf(missingFolders);
            end = fillFromListFile(modMain::dbCatalogue, nFull, searched);
            // After a fill that did not finish, rows of files that exist are still unmarked.
            if (outcome == FillOutcome::kComplete
                && clsMessage().MsgYesNoCancel(kRemoveUnseen, MessageResult::kNo, kFalse) == MessageResult::kYes)
                execute(u"Delete * From MP3Files WHERE FlagRefresh IS NULL"_s + joined(u" AND "_s, searched));
        }
        progress.ShowProgressBar(modMain::MainWindowHandle(), kTagInformation, u"Please Wait: Completing process!"_s,
                                 kFalse);
        modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
        // Compacted also when it holds no free page: index entries that came in no order leave
        // pages part-empty, which the copy packs, so the file it leaves is not the one it was.
        // Only a catalogue that nothing changed since its last compaction is left as it is, as
        // a full refresh leaves it. A catalogue that could not be opened again was reported;
        // nothing more can use it.
        if (!full && !platform::isSet(modMain::CompactLedra()))
            outcome = FillOutcome::kFailed;
        modMP3Browser::KeepNodeFileForLaterRuns(modMain::dbCatalogue);
        progress.KillProgressBar();
        return end;
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"FillMP3Database"_s);
        progress.KillProgressBar();
        outcome = FillOutcome::kFailed;
        return end;
    }
}

void updateFolder(const QString& cFolder, platform::Flag bRecurse, const QString& cFileType)
{
    if (cFolder.isEmpty())
        return;
    const clsMouse mouse;
    try {
        const QString masks = modGeneral::GetFileTypeMask(cFileType);
        mouse.HourGlassOn(kTrue);
        const QString rows = FolderRowsCondition(cFolder, platform::isSet(bRecurse)) + FileTypeClause(cFileType);
        bool seenAll = true;
        const clsFile files;
        if (!platform::isSet(files.IsExistingDir(cFolder, kFalse))) {
            modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL WHERE "_s + rows);
        } else {
            const clsTrawlex trawlex;
            std::int32_t found = 0;
            QPointer<QObject> noFeedback;
            trawlex.FindFiles(cFolder, masks, {}, bRecurse, found, noFeedback, modWorkFiles::cTempListFile, kFalse,
                              u"Please Wait: Searching..."_s, kTrue, kFalse, kFalse, kTrue, kTrue,
                              modMain::MainWindowHandle());
            // The fill takes what a cancelled search found, but its rows not found are not gone.
            seenAll = trawlex.GetTrawlexCancelled() == 0;
            seenAll = fillFromListFile(modMain::dbCatalogue, kFalse, rows).outcome == FillOutcome::kComplete && seenAll;
        }
        if (seenAll)
            modMain::dbCatalogue.Execute(u"Delete * From MP3Files WHERE FlagRefresh IS NULL AND "_s + rows);
        mouse.HourGlassOff();
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"UpdateFolder"_s);
    }
}

// The folder tree of the main window's active child window.
platform::FolderTreeControl* activeFolderTree()
{
    QWidget* active = platform::activeMdiChild(modMain::frmMDIMain.data());
    auto* tree = active ? active->findChild<platform::FolderTreeControl*>(u"tvwDirBrowser"_s) : nullptr;
    if (!tree)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return tree;
}

} // namespace

bool IsRefreshRunning(platform::Flag lMsg)
{
    if (running() && platform::isSet(lMsg))
        clsMessage().MsgInfo(kBusy);
    return running();
}

void RefreshMP3Database(platform::Flag nFull)
{
    const RefreshClaim claim;
    if (!claim.held())
        return;
    const clsMessage message;
    if (!platform::isSet(nFull)) {
        const std::int16_t answer = message.MsgYesNoCancel(kQuickOrFull, MessageResult::kYes, kTrue);
        if (answer == MessageResult::kCancel)
            return;
        nFull = platform::toFlag(answer == MessageResult::kNo);
    }
    clsForms().UnloadForms(modMain::frmMDIMain.data());
    const clsFile files;
    files.DeleteFile(modWorkFiles::cTempListFile, kFalse, kFalse, kFalse);
    QString settingsFile;
    const QString records = clsPellmar().GetPellmar(settingsFile, u"FolderLocations"_s, u"\t"_s, {}, {}, {});
    if (records.isEmpty())
        return;

    const RefreshPointer pointer;
    QString masks = modGeneral::GetFileTypeMask({});
    if (masks.isEmpty())
        masks = u"*.mp3"_s;
    const clsTrawlex trawlex;
    QList<MusicFolder> missing;
    int searched = 0;
    for (const MusicFolder& folder : ReadMusicFolders(records)) {
        if (!folder.bActive)
            continue;
        // An unmounted disk: its rows stay as they are, neither emptied nor removed.
        if (!platform::isSet(files.IsExistingDir(folder.cFolder, kTrue))) {
            missing.append(folder);
            continue;
        }
        std::int32_t found = 0;
        QPointer<QObject> noFeedback;
        trawlex.FindFiles(folder.cFolder, masks, {}, platform::toFlag(folder.bRecurse), found, noFeedback,
                          modWorkFiles::cTempListFile, platform::toFlag(searched++ > 0), u"Searching: "_s, kTrue,
                          kFalse, kFalse, kTrue, kTrue, modMain::MainWindowHandle());
        if (trawlex.GetTrawlexCancelled() != 0)
            return;
    }

    const FillEnd end = fillDatabase(nFull, missing);
    if (modMain::dbCatalogue.isNothing())
        return;
    const bool full = platform::isSet(nFull);
    switch (end.outcome) {
    case FillOutcome::kComplete: message.MsgInfo(u"Refresh complete!"_s); break;
    case FillOutcome::kCancelled: message.MsgInfo(full ? kFullCancelled : kCancelled); break;
    case FillOutcome::kFailed: message.MsgWarning(full || !end.rowsSaved ? kFullNotComplete : kNotComplete); break;
    }
    modGeneral::ShowTotalTracks();
}

void RunRefreshMP3Database(platform::Flag nFull)
{
    try {
        RefreshMP3Database(nFull);
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"RefreshMP3Database"_s);
    }
}

FillOutcome FillMP3Database(platform::Flag nFull, const QList<MusicFolder>& missingFolders)
{
    const RefreshClaim claim;
    return claim.held() ? fillDatabase(nFull, missingFolders).outcome : FillOutcome::kFailed;
}

FillOutcome FillMP3TableFromListFile(platform::Flag nFull)
{
    const RefreshClaim claim;
    return claim.held() ? fillFromListFile(modMain::dbCatalogue, nFull).outcome : FillOutcome::kFailed;
}

void UpdateFolder(const QString& cFolder, platform::Flag bRecurse, const QString& cFileType)
{
    const RefreshClaim claim;
    if (claim.held())
        updateFolder(cFolder, bRecurse, cFileType);
}

void RecurseFolder(QString cFolder, platform::ListViewControl* lvw)
{
    const RefreshClaim claim;
    if (!claim.held())
        return;
    const clsMouse mouse;
    try {
        mouse.HourGlassOn(kTrue);
        if (!lvw)
            lvw = modListView::GetFormLVW(u"lvwMP3Files"_s, {}, kFalse, nullptr);
        if (cFolder.isEmpty())
            cFolder = activeFolderTree()->SelectedFolder().FullPath();
        if (!cFolder.isEmpty() && lvw && platform::isSet(clsFile().IsExistingDir(cFolder, kTrue))) {
            clsListView().LVWClear(lvw, kTrue, kFalse);
            platform::yieldToEventLoop();
            updateFolder(cFolder, kTrue, u"Music File"_s);
            shellHooks().OpenPlaylist(lvw, modWorkFiles::cTempListFile, kFalse, kTrue, kFalse, kTrue);
        }
        mouse.HourGlassOff();
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"RecurseFolder"_s);
    }
}

} // namespace modMP3Refresh
