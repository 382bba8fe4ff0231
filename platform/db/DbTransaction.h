#pragma once

#include "platform/db/Database.h"

#include <memory>

namespace platform {

class DbConnection;

// The changes made through a database from the start of a transaction to its Commit are kept
// together: Commit keeps them all, and a transaction that ends without it (an error, a return)
// undoes them all, record set rows and statements alike. Transactions nest; an inner one is
// undone alone. Nobody else sees the changes before the outermost commit.
class DbTransaction {
public:
    explicit DbTransaction(const Database& db);
    ~DbTransaction();

    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void Commit();

private:
    std::shared_ptr<DbConnection> connection_;
    bool open_ = true;
};

} // namespace platform
