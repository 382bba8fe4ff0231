/*
 * Writes a track list's paths to a path list file, makes a row and its catalogue row follow a
 * renamed file, and reads rows again from their files. RefreshLVWFromFiles chains the others under
 * one DrawingLock. OutputLVWToM3UFile first writes the rows' existing files to the temp list file,
 * and forgetFileTimes clears those rows' file times. The refresh fill then reads that list into
 * the catalogue, and UpdateLVWFromDB reads the rows again from it. Errors are noted through
 * noteError and reported by the method where they arose.
 */
#include "app/library/TrackListExport.h"

#include "app/library/CatalogueRenames.h"
#include "app/library/PacedYield.h"
#include "app/library/PathListFile.h"
#include "app/library/TrackListReread.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsFile.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "dialogs/progress/clsProgress.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DbTransaction.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowUpdateLock.h"

#include <QFile>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modMP3Browser {

namespace {

const QString kSource = u"Jubilox"_s;
// Handed to StepProgressbar as its yield interval. A fresh non-const copy is made for every step,
// so every call starts from 200.
constexpr std::int32_t kStepsPerYield = 200;

// Reads std::current_exception, so it only means something inside a catch block; the error is
// recorded with kSource as its source.
void noteError() { platform::CurrentError::setFromException(std::current_exception(), kSource); }

// Lets the list redraw again on every way out.
class DrawingLock {
public:
    explicit DrawingLock(platform::ListViewControl* lvw)
    {
        if (lvw)
            platform::lockWindowUpdate(lvw->hWnd());
    }
    // Unlocks in every case, also when the constructor locked nothing because lvw was null.
    ~DrawingLock() { platform::lockWindowUpdate(0); }
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;
};

// The catalogue rows of the list's files lose their file time, so that a quick fill reads
// every one of them: tags written twice within one second leave a file with the time its row
// already holds.
void forgetFileTimes(const QString& cListFile)
{
    if (!QFile::exists(cListFile))
        return;
    // The NoMatch test below skips paths the catalogue lacks, so a list of unknown paths clears
    // nothing.
    const QStringList paths = readPathList(cListFile);
    platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
    rs.setIndex(u"FullName"_s);
    platform::Field dateTime = rs.Fields(u"DateTime"_s);
    // All the clears are committed together after the loop.
    platform::DbTransaction transaction(modMain::dbCatalogue);
    for (const QString& path : paths) {
        rs.Seek(u"="_s, {path});
        if (rs.NoMatch())
            continue;
        rs.Edit();
        dateTime.setValue(QVariant());
        rs.Update();
    }
    transaction.Commit();
    rs.Close();
}

} // namespace

platform::Flag OutputLVWToM3UFile(platform::ListViewControl* lvw, platform::Flag bAll, const QString& cFile,
                                  platform::Flag bExistingOnly)
{
    if (!lvw)
        lvw = modListView::GetActiveLVW();
    if (!lvw)
        return kFalse;
    const clsMouse mouse;
    const clsProgress progress;
    bool shown = false;
    bool chosen = false;
    mouse.HourGlassOn(kTrue);
    try {
        // With bAll false only selected rows are counted. For 3 selected rows out of 500, count is
        // 3, and the progress threshold is weighed against 3 although the loop below walks all 500
        // rows.
        const std::int32_t count = clsListView().GetLVWItemCount(lvw, platform::toFlag(!platform::isSet(bAll)));
        if (platform::isSet(modGeneral::UseProgressBar(count))) {
            progress.ShowProgressBar(modMain::MainWindowHandle(), u"Exporting Tracks"_s,
                                     u"Please Wait:  Adding "_s + QString::number(count) + u" tracks to File!"_s,
                                     kTrue);
            shown = true;
        }
        PathListWriter list(cFile);
        clsProgress stepper;
        PacedYield yield;
        const clsFile files;
        const std::int32_t rows = lvw->ListItems().Count();
        for (std::int32_t row = 1; row <= rows; ++row) {
            if (shown) {
                std::int32_t yieldEvery = kStepsPerYield;
                stepper.StepProgressbar(count, yieldEvery);
                if (progress.GetProgressCancel() != 0)
                    break;
            }
            const platform::ListItem* item = lvw->ListItems().Item(row);
            if (!platform::isSet(bAll) && !item->Selected())
                continue;
            yield();
            // Tag holds the row's full path. The existence check is made only with bExistingOnly
            // set, so a plain export never asks the disk about each row.
            if (!platform::isSet(bExistingOnly) || platform::isSet(files.IsExistingFile(item->Tag(), kFalse)))
                list.add(item->Tag());
            chosen = true;
        }
        // Reached after a cancel as well, since the break only leaves the loop.
        list.finish();
        if (shown)
            progress.KillProgressBar();
        mouse.HourGlassOff();
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"OutputLVWToM3UFile"_s);
        if (shown)
            progress.KillProgressBar();
    }
    return platform::toFlag(chosen);
}

void UpdateLVWItemFilename(platform::ListViewControl* lvw, const QString& cKey, const QString& cNewFull,
                           const QString& cNewName, const QString& cOldFull, const QString& cNewFolder,
                           platform::Flag bUpdateDB)
{
    // rows lives until this method returns, so the pointer handed on stays valid through the whole
    // call. It is built even when bUpdateDB is false and then goes unused.
    CatalogueRenames rows(modMain::dbCatalogue);
    UpdateLVWItemFilename(lvw, cKey, cNewFull, cNewName, cOldFull, cNewFolder,
                          platform::isSet(bUpdateDB) ? &rows : nullptr);
}

void UpdateLVWItemFilename(platform::ListViewControl* lvw, const QString& cKey, const QString& cNewFull,
                           const QString& cNewName, const QString& cOldFull, const QString& cNewFolder,
                           CatalogueRenames* rows)
{
    const clsMouse mouse;
    try {
        // A busy level of its own for its report to take back, not its caller's.
        mouse.HourGlassOn(kTrue);
        if (!lvw)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        platform::ListItem* item = lvw->ListItems().Item(cKey);
        item->setTag(cNewFull);
        // Subitems are zero-based and the column constants one-based, so the full-path column is
        // kFullName - 1. It is kept equal to the tag.
        item->setSubItems(TrackListColumns::kFullName - 1, cNewFull);
        if (rows)
            rows->moved(cOldFull, cNewFull, cNewName, cNewFolder);
        mouse.HourGlassOff();
    } catch (...) {
        noteError();
        clsMessage().MsgSysError(u"UpdateLVWItemFilenameError:"_s);
    }
}

void RefreshLVWFromFiles(platform::ListViewControl* lvw, platform::Flag bAll)
{
    // Held until the method returns, so the list stays locked across all the steps below.
    const DrawingLock lock(lvw);
    OutputLVWToM3UFile(lvw, bAll, modWorkFiles::cTempListFile, kTrue);
    // While a refresh runs, the fill below is refused and the rows are left to the refresh.
    if (!modMP3Refresh::IsRefreshRunning()) {
        try {
            forgetFileTimes(modWorkFiles::cTempListFile);
        } catch (...) {
            noteError();
            clsMessage().MsgSysError(u"RefreshLVWFromFiles"_s);
        }
    }
    // Its input is the temp list written above: only the rows' files that still exist.
    modMP3Refresh::FillMP3TableFromListFile(kFalse);
    // bLock is false because DrawingLock already holds the lock. Otherwise UpdateLVWFromDB would
    // call lockWindowUpdate(0) at its end and release the lock before this method returns.
    UpdateLVWFromDB(lvw, bAll, kFalse);
}

} // namespace modMP3Browser
