#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The lines of a playlist file, read from where the file is, as textFileLines reads them. A line
// that cannot name a file comes back empty, like a blank line, so that readers pass over it and
// the lines keep their count: one holding a NUL, as binary files do, and one longer than any path,
// even written as a file URL with every byte escaped. The numbers (from 1) of the lines too long
// for a path go to tooLong when it is given, for a reader that tells of them. A reader that may
// have to stop before the end of a long list gives stopped, as textFileLines takes it.
QStringList playlistLines(QIODevice& file, QList<qsizetype>* tooLong = nullptr,
                          const std::function<bool()>& stopped = {});

// The lines of a playlist file's bytes, as the file read would give them.
QStringList playlistLines(const QByteArray& bytes, QList<qsizetype>* tooLong = nullptr,
                          const std::function<bool()>& stopped = {});

// Whether a playlist line is a "file:" URL naming a path ("file:///music/a.mp3",
// "file://localhost/music/a.mp3", "file:/music/a.mp3"), as players on Linux write them.
bool isFileUrl(const QString& line);

// The path a playlist line names, read in the playlist's folder: a file URL's path with its
// escapes decoded (UTF-8, else Windows-1252 bytes), an absolute path as it is, any other line
// joined to the folder (joinPath). A line holding "\" names the file of that name when there is
// one, else it is read with "\" as the folder separator, as Windows writes it. Empty for a file
// URL of another machine or one whose path cannot name a file.
QString playlistLinePath(const QString& line, const QString& folder);

} // namespace platform
