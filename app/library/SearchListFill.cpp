/*
 * Replaces a track list's rows with the rows of a catalogue query, showing a progress dialog for
 * large results and optionally holding the list's redraws. The busy pointer is raised before the
 * fill. On success, the window lock, the progress dialog and the pointer are released in turn. On
 * failure, the recordset is closed, the lock released, the error reported and the dialog closed.
 */
#include "app/library/SearchListFill.h"

#include "app/library/modGeneral.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/clsLedraRecordSet.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowUpdateLock.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modMP3Search {

namespace {
const QString kSource = u"Jubilox"_s;
constexpr std::int32_t kStepsPerYield = 200;
} // namespace

void FillLVWFromSQL(const QString& cSQL, platform::ListViewControl* lvw, platform::Flag bLock)
{
    const clsMouse mouse;
    const clsProgress progress;
    const clsLedraRecordSet records;
    platform::Recordset rs;
    bool shown = false;
    bool locked = false;
    mouse.HourGlassOn(kTrue);
    try {
        clsListView().LVWClear(lvw, kTrue, kFalse);
        // Events run once after the clear, so the emptied list is drawn before the query starts.
        platform::yieldToEventLoop();
        if (platform::isSet(bLock))
            locked = platform::lockWindowUpdate(lvw->hWnd());
        rs = modMain::dbCatalogue.OpenRecordset(cSQL, platform::DbOpen::kDynaset);
        // The row count is taken before any row is read: it decides the progress dialog and sets
        // the width of the running numbers.
        const std::int32_t count = records.RSCount(rs);
        if (platform::isSet(modGeneral::UseProgressBar(count))) {
            progress.ShowProgressBar(modMain::MainWindowHandle(), u"Loading Tracks"_s,
                                     u"Please Wait: Loading information for "_s + QString::number(count)
                                         + u" tracks!"_s,
                                     kTrue);
            shown = true;
        }
        QList<platform::Field> fields;
        // Each header's key names the recordset field for its column. fields[0], from header 1, is
        // the row text, and fields[n], from header n+1, goes to subitem n.
        for (std::int16_t column = 1; column <= modListView::nLVWFieldCount; ++column)
            fields.append(rs.Fields(lvw->ColumnHeaders().Item(column)->Key()));
        const platform::Field fullName = rs.Fields(u"FullName"_s);
        const platform::Field id = rs.Fields(u"MP3ID"_s);
        clsProgress stepper;
        std::int32_t row = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (shown) {
                std::int32_t yieldEvery = kStepsPerYield;
                stepper.StepProgressbar(count, yieldEvery);
                // Cancel ends the reading but not the fill: the rows added so far stay, and the
                // list is still selected, sized and unlocked below.
                if (progress.GetProgressCancel() != 0)
                    break;
            }
            ++row;
            // row counts from 1, so the first row's key is CatalogueRowKey(1).
            platform::ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(row),
                                                            fields.front().Value().toString());
            item->setTag(fullName.Value().toString());
            for (qsizetype column = 1; column < fields.size(); ++column)
                item->setSubItems(static_cast<int>(column), fields[column].Value().toString());
            // These column numbers are one more than their subitem index, the same offset as the
            // field loop above, where fields[2] came from header 3 and went to subitem 2.
            item->setSubItems(TrackListColumns::kNo - 1, TrackListColumns::RunningNumber(row, count));
            item->setSubItems(TrackListColumns::kMP3ID - 1, id.Value().toString());
            item->setSubItems(TrackListColumns::kRandom - 1, u"0"_s);
        }
        clsListView().SelectLVWRows(lvw, 1, 1, 2, kTrue, kTrue);
        records.RSClose(rs);
        modGeneral::AutoSizeLVWColumns(lvw);
        // Redraw is released only when this fill took the lock.
        if (locked)
            platform::lockWindowUpdate(0);
        if (shown)
            progress.KillProgressBar();
        mouse.HourGlassOff();
    } catch (...) {
        records.RSClose(rs);
        if (locked)
            platform::lockWindowUpdate(0);
        // The report takes back the busy level this fill holds.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"FillLVWFromSQL"_s);
        if (shown)
            progress.KillProgressBar();
    }
}

} // namespace modMP3Search
