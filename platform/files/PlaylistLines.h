#pragma once

#include <QString>

namespace platform {

// Whether a playlist line is a "file:" URL naming a path ("file:///music/a.mp3",
// "file://localhost/music/a.mp3", "file:/music/a.mp3"), as players on Linux write them.
bool isFileUrl(const QString& line);

// The path a playlist line names, read in the playlist's folder: a file URL's path with its
// escapes decoded (UTF-8, else Windows-1252 bytes), an absolute path as it is, any other line
// joined to the folder (joinPath). Empty for a file URL of another machine or one whose path
// cannot name a file.
QString playlistLinePath(const QString& line, const QString& folder);

} // namespace platform
