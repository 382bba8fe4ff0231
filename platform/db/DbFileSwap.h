#pragma once

#include "platform/db/DbFileLock.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Syncs a file, or a folder's entries, to the disk; raises the disk error when it cannot.
void syncDbPath(const QString& path, bool folder);

// A new database file made beside a database, hidden (".<name>.jubilox-compact-XXXXXX"), that takes
// the database's place whole or not at all. Through a symbolic link the new file lies beside
// the file the link names and takes that file's place, so the link stays a link. The database
// is left untouched until the one rename that replaces it; a new file never put in place is
// removed with the object, and one left by a process that was killed is only a hidden file
// beside the database.
class DbFileSwap {
public:
    // Raises the disk error when the folder has no room for the file.
    explicit DbFileSwap(const QString& databaseName);
    ~DbFileSwap();
    DbFileSwap(const DbFileSwap&) = delete;
    DbFileSwap& operator=(const DbFileSwap&) = delete;

    // The database file, links followed, and the new file beside it.
    const QString& path() const { return path_; }
    const QString& newFile() const { return newFile_; }

    // Users who opened the database by a link's name hold that name's lock file: taken too,
    // exclusively, when it is another than the file's own. Raises while anyone uses it.
    DbFileLock lockGivenName() const;

    // For a caller that holds the database to itself: checks the closed new file, puts it in
    // the journal mode every user opens in, syncs it, gives it the database's permissions and
    // owner, removes the database's journal files (they hold nothing once it is closed) and
    // renames the new file over it, then syncs the folder and marks the file compacted.
    // Raises on the first step that fails; the database is then as it was.
    void putInPlace();

private:
    QString given_;
    QString path_;
    QString folder_;
    QByteArray native_;
    QString newFile_;
    bool placed_ = false;
};

} // namespace platform
