#pragma once

#include "platform/db/DbStatement.h"

#include <QList>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Rows added to a database, written by a thread of their own: whoever makes the rows goes on
// with the next one while SQLite writes this one. From the first row handed over until settle
// returns the thread alone uses the connection, so its owner settles it before anything else
// it does with it. Rows outside a transaction go into one the thread opens, committed by settle.
class DbRowWriter {
public:
    explicit DbRowWriter(sqlite3* db);
    // Rows not written yet are dropped: a connection that closes has settled them first.
    ~DbRowWriter();
    DbRowWriter(const DbRowWriter&) = delete;
    DbRowWriter& operator=(const DbRowWriter&) = delete;

    // One row for an insert statement kept by the caller until it settles the writer: its
    // values, stored form, bound from parameter 1 on. Raises the loss of rows that an earlier
    // row's error ended; after one, rows are no longer written until the loss is heard.
    void write(sqlite3_stmt* insert, QList<QVariant> values);
    // Waits until every row given is written and commits the transaction the thread opened:
    // the connection is its owner's again. A loss of rows is kept for whoever wrote them.
    void settle() noexcept;
    // What ended the writing of rows (SQLite's error, or the commit's), taken: heard once.
    // Empty when nothing did.
    QString takeLoss();
    // Whether rows were given since the writer last settled.
    bool hasRows() const { return handedOver_ || !gathered_.empty(); }

private:
    struct Row {
        sqlite3_stmt* insert;
        QList<QVariant> values;
    };

    // A statement that inserts many rows of one insert statement's shape at once.
    struct ManyRows {
        sqlite3_stmt* single;
        std::size_t rows; // 0: the shape has none
        DbStatement insert;
    };

    void handOver(bool waitForRoom);
    void run();
    void writeRows(std::vector<Row>& rows);
    ManyRows& manyRowsOf(sqlite3_stmt* single);
    void waitUntilWritten();

    sqlite3* db_;
    // The owner's side: rows gathered before they are handed over a handful at a time, as
    // waking the thread for every row would cost more than the row.
    std::vector<Row> gathered_;
    bool handedOver_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;    // rows queued, or the end
    std::condition_variable written_; // the queue emptied, or room in it
    std::vector<Row> queued_;
    bool writing_ = false;
    bool stopping_ = false;
    bool ownTransaction_ = false;
    QString loss_;
    std::atomic<bool> failed_ = false; // loss_ is set: read without the lock for every row
    // The thread's own; let go when it settles, as the owner's statements may go then.
    std::vector<ManyRows> manyRows_;
    std::thread thread_;
};

} // namespace platform
