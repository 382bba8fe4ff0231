#pragma once

#include "app/library/WholeFileWriter.h"

#include <QString>
#include <QStringList>

// Path list files, the one form in which lists of files travel (the scratch list, the list for
// the player, the clipboard list, saved playlists): one full path per line, each line ended by
// CR LF, UTF-8 without a byte-order mark, no header.

// Writes a new list that takes the place of the old file only when finished, so a writer that
// fails or is abandoned part-way leaves the old list whole. A path holding a line break is
// never written: it would read back as two paths that name nothing. It is left out and
// counted, and the caller decides how to tell the user.
class PathListWriter {
public:
    // Raises a run-time error when the file cannot be made.
    explicit PathListWriter(const QString& cFile);
    PathListWriter(const PathListWriter&) = delete;
    PathListWriter& operator=(const PathListWriter&) = delete;

    // Adds the path as the next line; false when it was left out.
    bool add(const QString& cPath);
    // Puts the list in place of the old file; raises a run-time error when it cannot.
    void finish();
    // The paths left out so far.
    qint64 leftOut() const { return leftOut_; }

private:
    WholeFileWriter file_;
    qint64 leftOut_ = 0;
};

// Every line of the list, in order, as it stands: blanks kept, empty lines kept, nothing
// merged. A line ends at CR LF, LF or a lone CR; a file that is not valid UTF-8 is read as
// Windows-1252 (lists made on Windows). Raises a run-time error when the file cannot be read,
// and a path/file access error (75) at once when it is no regular file (a FIFO, a folder).
QStringList readPathList(const QString& cFile);

// The lines of a playlist, which any program may have written, as platform::playlistLines
// reads them: a line that cannot name a file comes back empty. Raises a run-time error as
// readPathList does.
QStringList readPlaylist(const QString& cFile);
