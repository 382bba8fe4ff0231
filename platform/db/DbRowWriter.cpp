#include "platform/db/DbRowWriter.h"

#include "platform/db/DbError.h"
#include "platform/db/DbStatement.h"
#include "platform/core/RuntimeError.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <iterator>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Recordset"_s;

// Rows gathered before the thread is woken for them.
constexpr std::size_t kHandOverRows = 64;
// Rows one insert statement writes, at most.
constexpr std::size_t kRowsPerInsert = 32;
// Rows the thread may be behind before whoever makes them waits: a bound on the memory they
// hold, large enough that neither side waits for the other's smaller hitches.
constexpr std::size_t kQueuedRowsLimit = 2048;

// What ended the writing of rows, as the error being handled tells it.
QString reasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& failure) {
        if (!failure.description().isEmpty())
            return failure.description();
    } catch (...) {
    }
    return u"unknown error"_s;
}

void execute(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raiseSqliteError(db, sqlite3_extended_errcode(db), kSource);
}

} // namespace

DbRowWriter::DbRowWriter(sqlite3* db)
    : db_(db)
    , thread_([this] { run(); })
{
}

DbRowWriter::~DbRowWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DbRowWriter::write(sqlite3_stmt* insert, QList<QVariant> values)
{
    // An earlier row's error reaches the record set as the loss it is, never as an error of
    // the row it is adding now.
    if (failed_) {
        if (const QString reason = takeLoss(); !reason.isEmpty())
            raiseLostChanges(reason, kSource);
    }
    gathered_.push_back({insert, std::move(values)});
    if (gathered_.size() >= kHandOverRows)
        handOver(true);
}

void DbRowWriter::handOver(bool waitForRoom)
{
    {
        std::unique_lock lock(mutex_);
        if (waitForRoom)
            written_.wait(lock, [this] { return queued_.size() < kQueuedRowsLimit || failed_; });
        std::move(gathered_.begin(), gathered_.end(), std::back_inserter(queued_));
    }
    gathered_.clear();
    handedOver_ = true;
    wake_.notify_one();
}

void DbRowWriter::run()
{
    std::vector<Row> taken;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (stopping_)
            return;
        taken.swap(queued_);
        writing_ = true;
        const bool failed = failed_;
        lock.unlock();
        written_.notify_one();
        QString loss;
        if (!failed) {
            try {
                writeRows(taken);
            } catch (...) {
                loss = reasonOf(std::current_exception());
            }
        }
        // Rows after a failed one are dropped: the owner hears of the loss instead.
        taken.clear();
        lock.lock();
        if (!loss.isEmpty()) {
            loss_ = loss;
            failed_ = true;
        }
        writing_ = false;
        written_.notify_all();
    }
}

void DbRowWriter::writeRows(std::vector<Row>& rows)
{
    if (!ownTransaction_ && sqlite3_get_autocommit(db_)) {
        execute(db_, "BEGIN IMMEDIATE");
        ownTransaction_ = true;
    }
    // The owner keeps the statements; they are borrowed for this batch, their texts bound
    // the way every statement of the layer binds them.
    std::vector<std::pair<sqlite3_stmt*, DbStatement>> borrowed;
    const auto singleInsert = [&borrowed](sqlite3_stmt* handle) -> DbStatement& {
        auto it = std::find_if(borrowed.begin(), borrowed.end(),
                               [handle](const auto& entry) { return entry.first == handle; });
        if (it == borrowed.end()) {
            borrowed.emplace_back(handle, DbStatement(handle, [](sqlite3_stmt*) {}, kSource));
            it = std::prev(borrowed.end());
        }
        return it->second;
    };
    for (std::size_t first = 0; first < rows.size();) {
        sqlite3_stmt* single = rows[first].insert;
        ManyRows& many = manyRowsOf(single);
        std::size_t end = first + 1;
        while (end < rows.size() && end - first < many.rows && rows[end].insert == single)
            ++end;
        if (many.rows > 1 && end - first == many.rows) {
            try {
                int parameter = 0;
                for (std::size_t row = first; row < end; ++row) {
                    for (const QVariant& value : std::as_const(rows[row].values))
                        many.insert.bind(++parameter, value);
                }
                many.insert.run();
                many.insert.reset();
                first = end;
                continue;
            } catch (const RuntimeError&) {
                many.insert.reset();
                // SQLite gave the transaction up: no row of it is left to keep.
                if (sqlite3_get_autocommit(db_))
                    throw;
                // The statement was undone whole: written a row at a time, the row at fault is
                // found and those before it are kept.
            }
        }
        for (; first < end; ++first) {
            DbStatement& insert = singleInsert(single);
            const QList<QVariant>& values = rows[first].values;
            for (qsizetype i = 0; i < values.size(); ++i)
                insert.bind(int(i + 1), values[i]);
            insert.run();
            insert.reset();
        }
    }
}

DbRowWriter::ManyRows& DbRowWriter::manyRowsOf(sqlite3_stmt* single)
{
    auto it = std::find_if(manyRows_.begin(), manyRows_.end(),
                           [single](const ManyRows& many) { return many.single == single; });
    if (it != manyRows_.end())
        return *it;
    ManyRows& many = manyRows_.emplace_back(ManyRows{single, 0, DbStatement()});
    // One statement for many rows: SQLite's work for a statement, its start and its end (a
    // table's counter read and written back), is done once for all of them.
    const std::string sql = sqlite3_sql(single);
    const std::size_t values = sql.rfind(" VALUES (");
    const int columns = sqlite3_bind_parameter_count(single);
    const int most = sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    if (values == std::string::npos || columns == 0)
        return many;
    const std::size_t rows = std::min<std::size_t>(kRowsPerInsert, std::size_t(most / columns));
    if (rows < 2)
        return many;
    std::string row = "(?";
    for (int column = 1; column < columns; ++column)
        row += ",?";
    row += ')';
    std::string text = sql.substr(0, values + 8);
    for (std::size_t i = 0; i < rows; ++i)
        text += (i ? "," : "") + row;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, text.c_str(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return many;
    }
    many.rows = rows;
    many.insert = DbStatement(statement, {}, kSource);
    return many;
}

void DbRowWriter::waitUntilWritten()
{
    if (!gathered_.empty())
        handOver(false);
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void DbRowWriter::settle() noexcept
{
    waitUntilWritten();
    handedOver_ = false;
    manyRows_.clear();
    if (!ownTransaction_)
        return;
    ownTransaction_ = false;
    try {
        execute(db_, "COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        const std::lock_guard lock(mutex_);
        if (loss_.isEmpty())
            loss_ = reasonOf(std::current_exception());
        failed_ = true;
    }
}

QString DbRowWriter::takeLoss()
{
    const std::lock_guard lock(mutex_);
    failed_ = false;
    return std::exchange(loss_, QString());
}

} // namespace platform
