#pragma once

#include "platform/db/DbStatement.h"

#include <QList>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Rows added to a database, written by a thread of their own: whoever makes the rows goes on
// with the next one while SQLite writes this one. From the first row handed over until finish
// returns the thread alone uses the connection, so its owner finishes before anything else
// it does with it. Rows outside a transaction go into one the thread opens, committed by finish.
class DbRowWriter {
public:
    explicit DbRowWriter(sqlite3* db);
    // Rows not written yet are dropped: a connection that closes has finished them first.
    ~DbRowWriter();
    DbRowWriter(const DbRowWriter&) = delete;
    DbRowWriter& operator=(const DbRowWriter&) = delete;

    // One row for an insert statement kept by the caller until finish: its values, stored
    // form, bound from parameter 1 on. Raises the error that ended the writing of an earlier
    // row; after one, rows are no longer written.
    void write(sqlite3_stmt* insert, QList<QVariant> values);
    // Waits until every row given is written and commits the transaction the thread opened:
    // the connection is its owner's again. An error met is kept for the one who wrote the rows.
    void settle() noexcept;
    // Settles, then raises the first error met since the last one raised.
    void finish();
    // The error kept, taken; null when there is none.
    std::exception_ptr takeError();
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
    std::exception_ptr error_;
    std::atomic<bool> failed_ = false; // error_ is set: read without the lock for every row
    // The thread's own; let go when it settles, as the owner's statements may go then.
    std::vector<ManyRows> manyRows_;
    std::thread thread_;
};

} // namespace platform
