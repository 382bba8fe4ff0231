/*
 * Rewrites a track list's rows from the catalogue table, seeking each row's record by its MP3ID
 * subitem on the MP3ID index. Field columns map to recordset fields by header key, as in
 * FillLVWFromSQL, so a row's text and subitems keep the same column layout. Rows whose record is
 * no longer there are removed.
 */
#include "app/library/TrackListReread.h"

#include "app/library/modGeneral.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "dialogs/progress/clsProgress.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowUpdateLock.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modMP3Browser {

namespace {
const QString kSource = u"Jubilox"_s;
constexpr std::int32_t kStepsPerYield = 200;
} // namespace

void UpdateLVWFromDB(platform::ListViewControl* lvw, platform::Flag bAll, platform::Flag bLock)
{
    // A null lvw returns before the hourglass or any message, so nothing is reported.
    if (!lvw)
        return;
    const clsMouse mouse;
    const clsProgress progress;
    bool shown = false;
    bool locked = false;
    mouse.HourGlassOn(kTrue);
    try {
        // Counts the selected rows only when bAll is false. The loop below steps the progress only
        // for chosen rows, so its steps match this count.
        const std::int32_t count = clsListView().GetLVWItemCount(lvw, platform::toFlag(!platform::isSet(bAll)));
        if (platform::isSet(modGeneral::UseProgressBar(count))) {
            progress.ShowProgressBar(modMain::MainWindowHandle(), u"Refreshing Tracks"_s,
                                     u"Please Wait:  Refreshing "_s + QString::number(count) + u" tracks!"_s, kTrue);
            shown = true;
        }
        if (platform::isSet(bLock))
            locked = platform::lockWindowUpdate(lvw->hWnd());
        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
        rs.setIndex(u"MP3ID"_s);
        QList<platform::Field> fields;
        for (std::int16_t column = 1; column <= modListView::nLVWFieldCount; ++column)
            fields.append(rs.Fields(lvw->ColumnHeaders().Item(column)->Key()));
        const platform::Field fullName = rs.Fields(u"FullName"_s);
        clsProgress stepper;
        // From the last row up, so that removing a row moves none of those still to come.
        for (std::int32_t row = lvw->ListItems().Count(); row >= 1; --row) {
            platform::ListItem* item = lvw->ListItems().Item(row);
            if (!platform::isSet(bAll) && !item->Selected())
                continue;
            if (shown) {
                std::int32_t yieldEvery = kStepsPerYield;
                stepper.StepProgressbar(count, yieldEvery);
                if (progress.GetProgressCancel() != 0)
                    break;
            }
            // Read from subitem kMP3ID - 1, since subitems are zero-based.
            const QString id = item->SubItems(TrackListColumns::kMP3ID - 1);
            if (id.isEmpty())
                continue;
            rs.Seek(u"="_s, {id});
            if (rs.NoMatch()) {
                lvw->ListItems().Remove(row);
                continue;
            }
            // Only the field columns and the tag are rewritten. The row's key and any subitem
            // beyond nLVWFieldCount keep their values.
            item->setText(fields.front().Value().toString());
            for (qsizetype column = 1; column < fields.size(); ++column)
                item->setSubItems(static_cast<int>(column), fields[column].Value().toString());
            item->setTag(fullName.Value().toString());
        }
        // Reached after a cancel too, so the recordset is closed and the columns are sized.
        rs.Close();
        if (shown)
            progress.KillProgressBar();
        modGeneral::AutoSizeLVWColumns(lvw);
        if (locked)
            platform::lockWindowUpdate(0);
        mouse.HourGlassOff();
    } catch (...) {
        if (locked)
            platform::lockWindowUpdate(0);
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"UpdateLVWFromDB"_s);
        if (shown)
            progress.KillProgressBar();
    }
}

} // namespace modMP3Browser
