#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace bridge {

// What queueing a path adds to the list, and what of it the player refuses itself.
struct QueuedTracks {
    QStringList tracks;
    // Why a line of the playlist file, or the path, names no track the player could queue, one
    // text a line.
    QStringList refusals;
};

// Whether MPD can be handed the track: the player's command for it fits what MPD reads.
using TrackCarried = std::function<bool(const QString& track)>;

// The tracks of a playlist file (".m3u" or ".m3u8"), else the file itself. A playlist file's
// lines are read as platform::playlistLines reads them; its blank lines, "#" lines and lines that
// cannot name a file name no track, a line that names a stream is taken as it is, and any other
// names the path that platform::playlistLinePath reads in it (file URLs, absolute paths, paths
// relative to the playlist's folder). A line, or a path given alone, that names a path longer
// than any (PATH_MAX bytes with its end), or a track whose command is longer than MPD can be
// handed, is refused, saying which; a comment line too long to be read is passed over as any
// comment is. A playlist file that is no regular file (a FIFO, a folder) is refused, saying so,
// and never waited on. A reader that may have to end meanwhile gives stopped, which is asked as
// the list is read: once it answers true, the reading ends there and nothing is queued.
QueuedTracks queuedTracks(const QString& path, const TrackCarried& carried,
                          const std::function<bool()>& stopped = {});

} // namespace bridge
