#pragma once

#include <QString>
#include <QStringList>

namespace bridge {

// What queueing a path adds to the list: the tracks of a playlist file (".m3u" or ".m3u8"),
// else the file itself. A playlist file's lines are read as platform::playlistLines reads
// them; its blank lines, "#" lines and lines that cannot name a file name no track, a line
// that names a stream is taken as it is, and any other names the path that
// platform::playlistLinePath reads in it (file URLs, absolute paths, paths relative to the
// playlist's folder).
QStringList queuedTracks(const QString& path);

} // namespace bridge
