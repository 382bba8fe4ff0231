#pragma once

#include <QString>

namespace platform {

class DbConnection;

// The database of an "IN file" clause, attached to a connection for one statement. The
// connection's own file (under any name) needs no attaching; a missing file is an error,
// never created.
class DbAttachment {
public:
    DbAttachment(DbConnection& connection, const QString& file);
    ~DbAttachment();

    DbAttachment(const DbAttachment&) = delete;
    DbAttachment& operator=(const DbAttachment&) = delete;

    // "main", or the name the attached database goes by.
    const QString& schemaName() const { return schemaName_; }
    bool isMain() const { return !attached_; }

private:
    DbConnection& connection_;
    QString schemaName_;
    bool attached_ = false;
};

} // namespace platform
