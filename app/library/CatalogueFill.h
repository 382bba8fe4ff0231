#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How a fill of the catalogue from a list of paths ended. The fill itself raises its errors;
// a caller that catches one calls the fill failed.
enum class FillOutcome { kComplete, kCancelled, kFailed };

// The rows of MP3Files for a list of paths that the file search wrote, through the table
// itself on its index "FullName". Needs no window: the caller decides, before each path,
// whether the fill goes on, and shows what it likes of it.
class CatalogueFill {
public:
    // cPlaylistMasks: the masks of the type "Playlist" ("*.m3u|*.pls"); a file that matches one
    // is a playlist, whose row holds no tag.
    CatalogueFill(const platform::Database& db, const QString& cPlaylistMasks);

    // bFull adds a row for every path without looking (the table need have no index then);
    // otherwise a path's row is looked up, refilled from the file when the file's
    // last-modified second differs from the row's, and only marked when it does not; a path
    // without a row gets a new one. Every row handled
    // gets the refresh mark "y". A path listed twice keeps one row. Each music file is opened
    // once, and only when its row is filled.
    //
    // carryOn is asked before each path; false ends the fill there (kCancelled). Rows are
    // saved in batches; a fill that is cancelled or fails has saved every row before the path
    // it ended at. Errors are raised after that.
    //
    // unmarkScope (a quick fill only): the rows, as an SQL condition on MP3Files (empty for
    // all), whose marks the fill clears itself, in place of a caller that unmarks them before
    // it: rows it does not handle lose their marks when it ends, however it ends, and a row
    // marked already is not written again when its file is unchanged. Without it the caller
    // has unmarked the rows it wants to see marked.
    FillOutcome fill(const QStringList& paths, bool bFull, const std::function<bool()>& carryOn,
                     const std::optional<QString>& unmarkScope = std::nullopt);
    // The rows the last fill added, refilled or marked and saved, also when it failed: none
    // when it found nothing new, or when not even its first batch could be committed (a full
    // disk).
    qsizetype rowsSaved() const { return rowsSaved_; }

private:
    bool isPlaylist(const QString& path) const;

    platform::Database db_;
    QString playlistMasks_;
    qsizetype rowsSaved_ = 0;
};
