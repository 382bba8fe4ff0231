#pragma once

#include <QString>

namespace platform {

// Why SQLite could not open a database, where the system refused it one of its files: that
// file and the system's reason ("Could not open '<file>-wal': Permission denied."). SQLite says
// only that it was unable to open the database file, whichever it was: the database, its log
// "-wal" or the log's index "-shm" (each of which it must at least read), or a log or index that
// is not there and that the folder refuses to take (a read-only disk). The files are those
// beside the file a link names, where SQLite keeps them. Empty when the system refuses none of
// them: the failure lies elsewhere.
QString refusedDatabaseFile(const QString& database);

} // namespace platform
