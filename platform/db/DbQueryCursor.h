#pragma once

#include "platform/db/DbCursor.h"
#include "platform/db/DbStatement.h"

#include <memory>

namespace platform {

class DbConnection;

// The rows of a SELECT, read as the statement steps. The statement stays open between moves;
// before its connection writes, the cursor keeps a copy of its current row and lets the
// statement go (a write is only committed once no statement of the connection reads). A
// move after that, or a move back, runs the statement again and steps to the row.
class DbQueryCursor final : public DbCursor {
public:
    DbQueryCursor(std::shared_ptr<DbConnection> connection, DbStatement statement, std::int16_t type);
    ~DbQueryCursor() override;

    std::int16_t type() const override { return type_; }
    const QList<DbFieldDef>& columns() const override { return columns_; }
    bool isClosed() const override { return !statement_.isValid(); }
    void close() override;

    bool bof() const override;
    bool eof() const override;
    std::int64_t recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    QVariant value(int column) override;

    void park() override;
    void releaseStatement() override;

private:
    void describeColumns();
    // Makes the statement stand on the given row; false when the set ends before it.
    bool standOn(std::int64_t row);
    bool stepOnce();
    void moveTo(std::int64_t position);

    std::shared_ptr<DbConnection> connection_;
    DbStatement statement_;
    std::int16_t type_;
    QList<DbFieldDef> columns_;
    QList<std::int16_t> readTypes_; // 0 for computed columns: read by what is stored
    std::int64_t position_ = 0;      // the current row; -1 before the first
    std::int64_t statementRow_ = -1; // the row the statement stands on; -1 when it stands on none
    std::int64_t total_ = -1;        // the number of rows once the end has been seen
    std::int64_t reached_ = 0;       // rows reached so far
    std::int64_t parkedRow_ = -1;
    QList<QVariant> parkedValues_;
};

} // namespace platform
