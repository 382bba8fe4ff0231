/*
 * Loads a playlist file into a track list, one row per usable line, each filled from the
 * catalogue's MP3Files row for its path or marked as missing. There are three modes: replace
 * clears the list first, append numbers new rows after the highest number the list already shows,
 * and update reuses rows by their path-list key and drops the surplus. The progress dialog, the
 * window-update lock and the busy pointer are raised in turn and taken down on both the normal
 * path and the failure path.
 */
#include "app/library/modMP3Playlist.h"

#include "app/library/PathListFile.h"
#include "app/library/modGeneral.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsFile.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "dialogs/progress/clsProgress.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/files/PlaylistLines.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/WindowUpdateLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::Flag;
using platform::isSet;
using platform::kFalse;
using platform::kTrue;
using platform::ListItem;
using platform::ListViewControl;

namespace modMP3Playlist {

namespace {

const QString kSource = u"Jubilox"_s;
const QString kNotFound = u"ITEM NOT FOUND!"_s;
const QString kRefresh = u"PLEASE REFRESH DATABASE!"_s;
constexpr std::int32_t kStepsPerYield = 200;

// The number after which appended rows are numbered: the highest the list shows, in its "No"
// column or in a path-list key, so that a list the user has sorted never hands out a key twice.
std::int32_t highestNumber(ListViewControl* lvw)
{
    std::int32_t highest = 0;
    for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row) {
        const ListItem* item = lvw->ListItems().Item(row);
        // A sub-item index is the column number minus one, because column one is the item's own
        // text; a "No" or key that is not a number reads as 0 and never raises the result; rows
        // "12" and "p15" give 15.
        highest = std::max(highest, item->SubItems(TrackListColumns::kNo - 1).toInt());
        if (item->Key().startsWith(u'p'))
            highest = std::max(highest, item->Key().mid(1).toInt());
    }
    return highest;
}

// When keys repeat, the later row replaces the earlier one in the hash.
QHash<QString, ListItem*> rowsByKey(ListViewControl* lvw)
{
    QHash<QString, ListItem*> rows;
    for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row) {
        ListItem* item = lvw->ListItems().Item(row);
        rows.insert(item->Key(), item);
    }
    return rows;
}

// Writes one line's row: found in the catalogue, its fields; else the notice to refresh.
void fillRow(ListItem* item, platform::Recordset& rs, const QList<platform::Field>& fields, const QString& cPath)
{
    // This seek uses the FullName index that the caller set on rs.
    rs.Seek(u"="_s, {cPath});
    if (rs.NoMatch()) {
        item->setText(kNotFound);
        item->setSubItems(1, kRefresh);
        item->setSubItems(2, cPath);
        // A row rewritten for a path the catalogue lacks keeps nothing of the track it showed:
        // its id would read that track back into the row.
        for (qsizetype column = 3; column < fields.size(); ++column)
            item->setSubItems(static_cast<int>(column), QString());
        item->setSubItems(TrackListColumns::kMP3ID - 1, QString());
        return;
    }
    // The fields follow the list's column headers in order: the first becomes the item text and
    // field i becomes sub-item i.
    item->setText(fields.front().Value().toString());
    for (qsizetype column = 1; column < fields.size(); ++column)
        item->setSubItems(static_cast<int>(column), fields[column].Value().toString());
    item->setSubItems(TrackListColumns::kMP3ID - 1, rs.Fields(u"MP3ID"_s).Value().toString());
}

} // namespace

// Empty lines and lines starting with '#' are rejected with cLine left unchanged; any other line
// is replaced by its path resolved against the playlist's folder and is rejected when that path
// comes out empty.
Flag ValidatePlaylistFile(QString& cLine, const QString& cPlaylistFolder)
{
    if (cLine.isEmpty() || cLine.startsWith(u'#'))
        return kFalse;
    cLine = platform::playlistLinePath(cLine, cPlaylistFolder);
    return platform::toFlag(!cLine.isEmpty());
}

void OpenPlaylist(ListViewControl* lvw, const QString& cFile, Flag bAppend, Flag lMsg, Flag bUpdate, Flag bProgress)
{
    if (!lvw || cFile.isEmpty())
        return;
    const bool update = isSet(bUpdate);
    // Update wins over append: with both set, rows are reused and numbering starts again from 0.
    const bool append = isSet(bAppend) && !update;
    const clsListView listView;
    if (!append && !update)
        listView.LVWClear(lvw, kTrue, kFalse);
    QCoreApplication::processEvents();
    if (!isSet(clsFile().IsExistingFile(cFile, lMsg)))
        return;

    const clsMouse mouse;
    const clsProgress progress;
    bool shown = false;
    bool locked = false;
    bool busy = false;
    try {
        const QStringList lines = readPlaylist(cFile);
        const auto lineCount = static_cast<std::int32_t>(lines.size());
        // An update of an empty playlist empties the list, since no row is kept; replace has
        // already cleared it, and append leaves it as it was.
        if (lineCount == 0) {
            if (update)
                listView.LVWClear(lvw, kTrue, kFalse);
            return;
        }
        mouse.HourGlassOn(kTrue);
        busy = true;
        if (isSet(bProgress) && isSet(modGeneral::UseProgressBar(lineCount))) {
            progress.ShowProgressBar(modMain::MainWindowHandle(), u"Adding Tracks"_s,
                                     u"Please Wait:  Adding "_s + QString::number(lineCount)
                                         + u" tracks to the playlist!"_s,
                                     kTrue);
            shown = true;
        }
        // The list must stay unsorted so that rows stay in the order they were added, because the
        // removal at the end treats rows above n as the surplus.
        lvw->setSorted(false);
        locked = platform::lockWindowUpdate(lvw->hWnd());
        std::int32_t n = append ? highestNumber(lvw) : 0;

        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
        rs.setIndex(u"FullName"_s);
        QList<platform::Field> fields;
        for (std::int16_t column = 1; column <= modListView::nLVWFieldCount; ++column)
            fields.append(rs.Fields(lvw->ColumnHeaders().Item(column)->Key()));

        // Only an update looks rows up by key; in the other modes every line adds a new row.
        const QHash<QString, ListItem*> previous = update ? rowsByKey(lvw) : QHash<QString, ListItem*>();
        const QString folder = QFileInfo(cFile).absolutePath();
        clsProgress stepper;
        for (QString line : lines) {
            if (shown) {
                std::int32_t yieldEvery = kStepsPerYield;
                stepper.StepProgressbar(lineCount, yieldEvery);
                if (progress.GetProgressCancel() != 0)
                    break;
            }
            if (!isSet(ValidatePlaylistFile(line, folder)))
                continue;
            // n counts only accepted lines, so keys and numbers skip rejected lines and have no
            // gaps.
            ++n;
            const QString key = TrackListColumns::PathListRowKey(n);
            ListItem* item = previous.value(key);
            // A row whose tag already holds this path is left untouched, which keeps updating an
            // unchanged playlist cheap.
            if (item && item->Tag() == line)
                continue;
            if (!item)
                item = lvw->ListItems().Add(0, key, QString());
            fillRow(item, rs, fields, line);
            item->setSubItems(TrackListColumns::kNo - 1, TrackListColumns::RunningNumber(n, lineCount));
            item->setSubItems(TrackListColumns::kRandom - 1, u"0"_s);
            item->setTag(line);
        }
        if (update) {
            // Rows are removed from the last one down so the indices still to visit stay valid;
            // after a cancel, this also drops the rows of lines that were not reached.
            for (std::int32_t row = lvw->ListItems().Count(); row > n; --row)
                lvw->ListItems().Remove(row);
        }
        rs.Close();
        listView.SelectLVWRows(lvw, 1, 1, 2, kTrue, kTrue);
        modGeneral::ShowTrackTime(lvw);
        if (shown)
            progress.KillProgressBar();
        modGeneral::AutoSizeLVWColumns(lvw);
        if (locked)
            platform::lockWindowUpdate(0);
        mouse.HourGlassOff();
    } catch (...) {
        // A failure takes down the lock and the dialog only if they were raised, before the error
        // is recorded and reported.
        if (locked)
            platform::lockWindowUpdate(0);
        if (shown)
            progress.KillProgressBar();
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        // The report takes back the busy pointer's level; one that was never raised is not taken.
        if (!busy)
            mouse.HourGlassOn(kFalse);
        clsMessage().MsgSysError(u"OpenPlaylist"_s);
    }
}

} // namespace modMP3Playlist
