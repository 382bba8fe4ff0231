#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbFileSwap.h"

#include <QString>
#include <QStringList>

namespace platform {

// A database made anew around one of its tables: a new file beside the database (DbFileSwap)
// holds everything the database holds (its other tables with their rows, the layer's own
// table, indexes, triggers, views, every table's counter, the page size and user version)
// but that table's rows. The caller writes those into the new file, which keeps no log and
// syncs nothing until it is finished; the table's indexes and triggers are made after the
// rows. Then the file is checked and takes the database's place in one rename. Until then the
// database is neither changed nor closed, and a new file never put in place is removed.
class DbNewTableFile {
public:
    // Raises when the new file cannot be made; nothing is left behind then.
    DbNewTableFile(const Database& db, const QString& table);
    DbNewTableFile(const DbNewTableFile&) = delete;
    DbNewTableFile& operator=(const DbNewTableFile&) = delete;
    ~DbNewTableFile();

    // The new file, open on this thread; the rows its table record sets add are written by a
    // thread of their own. Until putInPlace its table has no index, so each row is written
    // once and a unique key is not checked as rows come.
    const Database& database() const { return built_; }
    // Copies into the new table, as they are (counter included), the rows of the database's
    // table that the condition, in the callers' SQL, chooses.
    void keepRows(const QString& condition);
    // For a database that every user has closed: makes the table's indexes and triggers,
    // closes the new file and puts it in the database's place. Raises on the first step that
    // fails (rows that could not be written, rows that a unique index refuses, a database
    // still in use), the database then as it was.
    void putInPlace();

private:
    Database source_;
    QString table_;
    DbFileSwap swap_;
    Database built_;
    QStringList afterRows_; // the table's indexes and triggers
};

} // namespace platform
