#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbTransaction.h"

#include <optional>

// Rows written a batch at a time: one commit for many rows costs little more than one for a
// single row. The caller begins before each row, counts it when done, and commits on every way
// out, so that the rows written before a stop or an error stay.
class RowBatches {
public:
    RowBatches(const platform::Database& db, int nRowsPerBatch)
        : db_(db)
        , rowsPerBatch_(nRowsPerBatch)
    {
    }

    void begin()
    {
        if (!transaction_)
            transaction_.emplace(db_);
    }
    // True when the row ended a batch, which is then committed.
    bool rowDone()
    {
        if (++rows_ < rowsPerBatch_)
            return false;
        commit();
        return true;
    }
    void commit()
    {
        if (transaction_) {
            transaction_->Commit();
            saved_ += rows_;
        }
        transaction_.reset();
        rows_ = 0;
    }
    // The rows counted done whose batch was committed.
    qsizetype savedRows() const { return saved_; }

private:
    platform::Database db_;
    int rowsPerBatch_;
    std::optional<platform::DbTransaction> transaction_;
    int rows_ = 0;
    qsizetype saved_ = 0;
};
