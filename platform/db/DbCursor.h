#pragma once

#include "platform/db/DbDefinitions.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace platform {

// What a record set does, for a table (DbTableCursor) or for the rows of a query
// (DbQueryCursor). Members that only table-type sets offer raise "not supported" here.
class DbCursor {
public:
    virtual ~DbCursor() = default;

    virtual std::int16_t type() const = 0;
    virtual const QList<DbFieldDef>& columns() const = 0;
    virtual bool isClosed() const = 0;
    virtual void close() = 0;

    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual std::int64_t recordCount() = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual QVariant value(int column) = 0;

    virtual void setValue(int column, const QVariant& value);
    virtual QString index() const;
    virtual void setIndex(const QString& name);
    virtual void seek(const QString& comparison, const QVariantList& keyValues);
    virtual bool noMatch() const;
    virtual void addNew();
    virtual void edit();
    virtual void update();
    virtual void cancelUpdate();
    virtual void remove();
    virtual std::int16_t editMode() const;

    // Called by the connection: before it writes, a statement still reading is set aside (a
    // write is only committed once no statement of its connection reads); when it closes,
    // the statement goes.
    virtual void park() = 0;
    virtual void releaseStatement() = 0;

protected:
    // Raises "object invalid or no longer set" once the set is closed.
    void requireOpen() const;
    [[noreturn]] static void raiseNoCurrentRecord();

private:
    [[noreturn]] void refuseChange() const;
};

} // namespace platform
