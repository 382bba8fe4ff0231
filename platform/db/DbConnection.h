#pragma once

#include "platform/db/DbFileLock.h"
#include "platform/db/DbRowWriter.h"
#include "platform/db/DbStatement.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QTimer;
struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class DbCursor;
class DbSchemaStore;
struct JetStatement;

// One open SQLite connection behind a Database and everything opened from it: the lock file,
// the functions and collation the callers' SQL relies on, the cache of prepared statements,
// the schema store, and the record sets that must let go of their statements before the
// connection writes (a write in SQLite's autocommit mode is only committed once no statement
// of its connection is still reading).
class DbConnection : public std::enable_shared_from_this<DbConnection> {
public:
    static std::shared_ptr<DbConnection> open(const QString& file, bool exclusive, bool readOnly);
    static std::shared_ptr<DbConnection> create(const QString& file);
    // A database file that no one else knows of yet (one being built): opened without a lock
    // file, its rollback journal kept in memory and nothing synced, so that rows go to it at
    // the speed of writing; rows that table record sets add are written by a thread of the
    // connection's own (rowWriter). A file left by a crash is not to be used.
    static std::shared_ptr<DbConnection> openUnsynced(const QString& file);
    // Raises the database error unless the file is a sound database (structure and indexes).
    static void checkFile(const QString& file);
    // Puts a closed database file in write-ahead logging, the mode every connection opens in.
    static void useWriteAheadLog(const QString& file);
    // Puts what the log beside a closed database file still holds into the file, and empties
    // the log; raises the database error that stops it (a full disk), which a close that stops
    // there keeps to itself, leaving the log.
    static void putLogIntoFile(const QString& file);
    ~DbConnection();

    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Raises "object invalid or no longer set" on a closed connection.
    void requireOpen(const QString& source) const;
    void close();
    // Closes the connection but hands over its lock file: for work on the closed file that
    // must still have it to itself.
    DbFileLock closeKeepingLock();
    const QString& name() const { return name_; }
    sqlite3* handle() const { return db_; }

    // A statement of SQLite's SQL; one that names an attached database is not kept.
    DbStatement prepare(const QString& sql, const QString& source, bool cached = true);
    // Runs one statement of the callers' SQL with the options of DbExecute; returns the rows
    // it changed.
    std::int64_t execute(const QString& sql, std::int32_t options = 0);
    std::int64_t recordsAffected() const { return recordsAffected_; }
    // The statement of a record set from the callers' SQL.
    DbStatement prepareQuery(const QString& sql);

    DbSchemaStore& schema();

    // Every write first lets the record sets put their statements aside and commits the rows
    // that record sets have written.
    void beforeWrite();

    // The thread that writes the rows table record sets add, on a connection that has one:
    // they are not in the table until the connection settles them, which everything else that
    // reaches SQLite through the connection does first. An error is the record set's to
    // report, at its next row or its Close, or the connection's close when the set is gone.
    DbRowWriter* rowWriter() const { return rowWriter_.get(); }
    void settleRows()
    {
        if (rowWriter_ && rowWriter_->hasRows())
            rowWriter_->settle();
    }

    // Rows that table record sets add, change or delete gather in one transaction, committed
    // after a batch of rows, after half a second at most, and before anything else the
    // connection writes or when it closes: one commit per row would write every touched page
    // for every row. A batch that SQLite had to give up is reported to the record sets whose
    // rows it held, at their next row written or at their Close, never to another caller; one
    // whose record set is gone without hearing of it is reported by the connection's close.
    void beginRowWrite(DbCursor* writer);
    void endRowWrite(DbCursor* writer);
    // After a failed row write: raises the loss of the batch when SQLite rolled it back.
    void afterFailedRowWrite(DbCursor* writer);
    // Commits the batch; with `by`, a record set that closes: the loss of its rows is raised.
    void commitRows(DbCursor* by = nullptr);
    void addCursor(DbCursor* cursor)
    {
        if (!cursors_.contains(cursor))
            cursors_.append(cursor);
    }
    void removeCursor(DbCursor* cursor);

    // See Database::contentVersion and Database::keepContentVersion.
    std::uint64_t contentVersion();
    void keepContentVersion(std::uint64_t version);
    // See Database::isAsCompacted.
    bool isAsCompacted();

private:
    DbConnection(QString name, sqlite3* db, DbFileLock lock);

    static std::shared_ptr<DbConnection> openFile(const QString& file, int flags, DbFileLock lock);
    static void addFunctions(sqlite3* db);
    enum class Mode { kReadOnly, kLogged, kUnsynced };
    void setUp(Mode mode);
    void giveBack(const QByteArray& sql, sqlite3_stmt* statement);
    void tryCommitRows();
    void raiseLossOf(DbCursor* writer);
    void loseBatch(const QString& reason, DbCursor* by);
    void parkCursors();

    // What tells of a change to the content: rows this connection changed, commits of any
    // other connection to the file, and the tables' definitions.
    struct ContentStamp {
        std::int64_t changes = 0;
        std::int64_t dataVersion = 0;
        std::int64_t schemaVersion = 0;
        bool operator==(const ContentStamp&) const = default;
    };
    ContentStamp contentStamp();
    std::int64_t executeInsert(const JetStatement& statement, bool skipRefused);
    std::int64_t executeSelectInto(const JetStatement& statement);

    QString name_;
    sqlite3* db_ = nullptr;
    DbFileLock lock_;
    QHash<QByteArray, QList<sqlite3_stmt*>> idle_;
    int idleCount_ = 0;
    std::unique_ptr<DbSchemaStore> schema_;
    // A list, not a hash: every row written walks it, and a connection has few cursors open.
    QList<DbCursor*> cursors_;
    std::int64_t recordsAffected_ = 0;
    bool batchOpen_ = false;
    int batchRows_ = 0;
    QElapsedTimer batchAge_;
    std::unique_ptr<QTimer> batchTimer_;
    QList<DbCursor*> batchWriters_;       // the record sets whose rows the open batch holds
    bool batchWriterGone_ = false;        // one of them went before the batch was committed
    QHash<DbCursor*, QString> lostRows_;  // what ended a batch, for each record set yet to hear
    QString unheard_;                     // what ended a batch whose record set went unheard
    ContentStamp contentStamp_;
    std::uint64_t contentVersion_ = 0;
    std::uint64_t openedVersion_ = 0; // the version the content had when the file was opened
    bool openedAsCompacted_ = false;
    std::unique_ptr<DbRowWriter> rowWriter_;
};

} // namespace platform
