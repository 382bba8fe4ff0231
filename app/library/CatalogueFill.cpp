#include "app/library/CatalogueFill.h"

#include "app/library/CataloguePath.h"
#include "app/library/FileReadAhead.h"
#include "app/library/KnownRows.h"
#include "app/library/RowBatches.h"
#include "app/library/modMP3Fields.h"
#include "common/clsFile.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QSet>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Rows a transaction holds before it is committed: large enough that commits cost little
// beside the rows, small enough that an end the program does not see coming loses little.
constexpr int kRowsPerTransaction = 10000;

// Whether two times read the same as "dd/mm/yyyy hh:mm:ss" texts, Null reading as "".
bool sameText(const QVariant& stored, const QVariant& modified)
{
    if (stored.isNull() || modified.isNull())
        return stored.isNull() == modified.isNull();
    const QDateTime a = stored.toDateTime();
    const QDateTime b = modified.toDateTime();
    const QTime timeA = a.time();
    const QTime timeB = b.time();
    return a.date() == b.date() && timeA.hour() == timeB.hour() && timeA.minute() == timeB.minute()
           && timeA.second() == timeB.second();
}

} // namespace

CatalogueFill::CatalogueFill(const platform::Database& db, const QString& cPlaylistMasks)
    : db_(db)
    , playlistMasks_(u'|' + cPlaylistMasks + u'|')
{
}

bool CatalogueFill::isPlaylist(const QString& path) const
{
    return playlistMasks_.contains(u"|*."_s + clsFile().GetFileExtension(path) + u'|', Qt::CaseInsensitive);
}

FillOutcome CatalogueFill::fill(const QStringList& paths, bool bFull, const std::function<bool()>& carryOn,
                                const std::optional<QString>& unmarkScope)
{
    rowsSaved_ = 0;
    platform::Recordset rs = db_.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
    // Only a quick fill looks rows up; a full one may write into a table whose indexes are
    // made after its rows.
    if (!bFull)
        rs.setIndex(u"FullName"_s);
    platform::Field dateTime = rs.Fields(u"DateTime"_s);
    platform::Field fullName = rs.Fields(u"FullName"_s);
    platform::Field fileName = rs.Fields(u"FileName"_s);
    platform::Field folder = rs.Fields(u"Folder"_s);
    platform::Field playlistFlag = rs.Fields(u"Playlist"_s);
    platform::Field flagRefresh = rs.Fields(u"FlagRefresh"_s);
    const platform::Field rowId = rs.Fields(u"MP3ID"_s);
    modMP3Fields::MP3FieldColumns columns(rs);
    const QVariant seen = u"y"_s;
    // A full fill writes a catalogue being built, which nothing uses before it is whole: its
    // rows go in one transaction, and the thread that writes them never stops for a commit.
    RowBatches batches(db_, bFull ? std::numeric_limits<int>::max() : kRowsPerTransaction);
    std::optional<KnownRows> known;
    if (!bFull)
        known.emplace(db_, unmarkScope);
    FillOutcome outcome = FillOutcome::kComplete;
    // A full fill reads every music file; a quick one only those that changed, which it
    // cannot know ahead.
    std::vector<bool> opens(std::size_t(paths.size()), false);
    for (qsizetype i = 0; bFull && i < paths.size(); ++i)
        opens[std::size_t(i)] = !isPlaylist(paths[i]);
    FileReadAhead ahead(paths, opens);
    // The paths a full fill has given rows: one listed again (overlapping music folders)
    // keeps the row it has, as the table may not refuse a second one yet.
    QSet<QString> listed;
    if (bFull)
        listed.reserve(paths.size());
    // Rows added, refilled or marked in the batch under way; a row already marked and unchanged
    // holds nothing new to save. A batch whose commit failed is lost, even when a later commit
    // of what is left succeeds.
    qsizetype changed = 0;
    const auto counted = [&](const std::function<bool()>& commits) {
        try {
            if (commits()) {
                rowsSaved_ += changed;
                changed = 0;
            }
        } catch (...) {
            changed = 0;
            throw;
        }
    };
    const auto rowDone = [&] { counted([&] { return batches.rowDone(); }); };
    const auto commit = [&] {
        counted([&] {
            batches.commit();
            return true;
        });
    };
    try {
        for (qsizetype index = 0; index < paths.size(); ++index) {
            const QString& path = paths[index];
            if (!carryOn()) {
                outcome = FillOutcome::kCancelled;
                break;
            }
            FileReadAhead::Item item = ahead.take(index);
            if (bFull) {
                const qsizetype before = listed.size();
                listed.insert(path);
                if (listed.size() == before)
                    continue;
            }
            batches.begin();
            const QVariant modified = item.ready ? item.modified : fileModifiedTime(path);
            const CataloguePath parts = item.parts ? std::move(*item.parts) : splitCataloguePath(path);
            bool add = true;
            bool refill = true;
            std::optional<qlonglong> id; // the row's, when it has one already
            if (known) {
                // Most files of a quick fill are unchanged: their rows are only marked, and
                // left alone when marked already.
                const std::optional<KnownRows::Row> row = known->find(parts.folder, path);
                if (row && KnownRows::sameTime(row->dateTime, modified)) {
                    if (row->marked) {
                        known->handled(row->id);
                    } else {
                        known->mark(row->id);
                        ++changed;
                    }
                    rowDone();
                    continue;
                }
                // The rows marked so far go first, as they come first in the list.
                known->flush();
                rs.Seek(u"="_s, {path});
                add = rs.NoMatch();
                if (!add)
                    id = rowId.Value().toLongLong();
                refill = add || !sameText(dateTime.Value(), modified);
            }
            if (add)
                rs.AddNew();
            else
                rs.Edit();
            if (refill) {
                dateTime.setValue(modified);
                fullName.setValue(path);
                fileName.setValue(parts.fileName);
                folder.setValue(parts.folder);
                // A full fill has told them apart already: it reads every file but the playlists.
                const bool playlist = bFull ? !opens[std::size_t(index)] : isPlaylist(path);
                if (!playlist && item.values)
                    modMP3Fields::FillMP3Fields(columns, *item.values);
                else if (!playlist && item.parsed)
                    modMP3Fields::FillMP3Fields(columns, *item.parsed);
                else if (!playlist && item.file)
                    modMP3Fields::FillMP3Fields(columns, *item.file);
                else if (!playlist)
                    modMP3Fields::FillMP3Fields(columns, path);
                playlistFlag.setValue(playlist);
            }
            flagRefresh.setValue(seen);
            try {
                rs.Update();
                ++changed;
            } catch (const platform::RuntimeError& error) {
                // A path listed twice (overlapping music folders) has its row from this fill already.
                if (error.number() != platform::DbError::kDuplicateValue)
                    throw;
                rs.CancelUpdate();
            }
            if (id)
                known->handled(*id);
            rowDone();
        }
        if (known) {
            known->flush();
            known->unmarkUnhandled();
        }
        commit();
    } catch (...) {
        // The error that ended the fill is the one to tell; what cannot be saved is lost with it.
        try {
            if (known)
                known->flush();
        } catch (...) {
        }
        try {
            if (known)
                known->unmarkUnhandled();
        } catch (...) {
        }
        try {
            commit();
        } catch (...) {
        }
        rs.Close();
        throw;
    }
    rs.Close();
    return outcome;
}
