#pragma once

#include <QString>
#include <QVariant>

#include <QByteArray>

#include <functional>
#include <vector>

struct sqlite3_stmt;

namespace platform {

// A prepared statement on loan from its connection's cache: reset and handed back when the
// loan ends, so that the same SQL is prepared once per connection.
class DbStatement {
public:
    using Return = std::function<void(sqlite3_stmt*)>;

    DbStatement() = default;
    DbStatement(sqlite3_stmt* statement, Return giveBack, QString source);
    DbStatement(DbStatement&& other) noexcept;
    DbStatement& operator=(DbStatement&& other) noexcept;
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;
    ~DbStatement();

    sqlite3_stmt* handle() const { return statement_; }
    bool isValid() const { return statement_ != nullptr; }

    // Binds a stored value (DbValue.h) to a parameter, counting from 1.
    void bind(int index, const QVariant& stored);
    // True while a row is there; false at the end. An error raises the database error.
    bool step();
    // Runs the statement to its end.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant stored(int column) const;

private:
    void release();

    sqlite3_stmt* statement_ = nullptr;
    std::vector<QByteArray> texts_; // the UTF-8 of the texts bound, by parameter number
    Return giveBack_;
    QString source_;
};

} // namespace platform
