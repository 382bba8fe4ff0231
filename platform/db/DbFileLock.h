#pragma once

#include <QString>

namespace platform {

// The advisory lock that says a database is in use: an flock on "<name>.ldb" beside the
// database file (its extension replaced), shared for a normal open and exclusive for an
// exclusive one. The last user to leave removes the lock file.
class DbFileLock {
public:
    DbFileLock() = default;
    DbFileLock(DbFileLock&& other) noexcept;
    DbFileLock& operator=(DbFileLock&& other) noexcept;
    DbFileLock(const DbFileLock&) = delete;
    DbFileLock& operator=(const DbFileLock&) = delete;
    ~DbFileLock();

    // Takes the lock without waiting; a database in use in a way that excludes this one
    // raises the "file already in use" error. A lock file that cannot be used raises an error
    // that names it and gives the system's reason.
    static DbFileLock acquire(const QString& databaseFile, bool exclusive);
    // Waits for the lock of one kind of work on a database file that no two processes may do
    // at once, whoever else uses the database: an exclusive flock on that work's note beside
    // the file (ScratchFiles), removed by the last to leave as the database's own lock file is.
    // A link at the note's name is never followed: the work is refused, naming it.
    static DbFileLock waitForWork(const QString& databaseFile, const char* work);

    static QString lockFileName(const QString& databaseFile);

    void release();

private:
    static DbFileLock take(const QString& lockFile, const QString& databaseFile, int operation, int openFlags);

    int fd_ = -1;
    QString path_;
};

} // namespace platform
