#include "platform/db/DbTransaction.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"Database"_s;
}

DbTransaction::DbTransaction(const Database& db) : connection_(db.connection())
{
    if (!connection_)
        raiseError(kErrObjectNotSet, kSource);
    // Rows that record sets gathered before belong to no transaction: they are committed first.
    connection_->beforeWrite();
    connection_->prepare(u"SAVEPOINT jx_transaction"_s, kSource).run();
}

DbTransaction::~DbTransaction()
{
    if (!open_ || !connection_->isOpen())
        return;
    try {
        connection_->beforeWrite();
        connection_->prepare(u"ROLLBACK TO jx_transaction"_s, kSource).run();
        connection_->prepare(u"RELEASE jx_transaction"_s, kSource).run();
    } catch (...) {
        // Closing the database undoes what is left; nobody is there to hear of it.
    }
}

void DbTransaction::Commit()
{
    connection_->requireOpen(kSource);
    connection_->beforeWrite();
    connection_->prepare(u"RELEASE jx_transaction"_s, kSource).run();
    open_ = false;
}

} // namespace platform
