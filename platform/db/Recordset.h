#pragma once

#include "platform/db/Fields.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace platform {

class DbCursor;
struct RecordsetData;

// A set of rows of a database, opened by Database::OpenRecordset. A table-type set (a table
// itself) walks the table in the order of its current Index, finds rows with Seek and adds
// and changes rows with AddNew, Edit and Update; dynasets, snapshots and forward-only sets
// (the rows of a SELECT) are read-only. A set opens on its first row. RecordCount is exact
// for a table; for a query it counts the rows reached so far, all of them after MoveLast.
// A move on from EOF or back from BOF, and MoveFirst or MoveLast on an empty set, raise "No
// current record". A query
// set reads the rows as they are when it reaches them: rows the same database changes while
// the set is open may show. Objects are references; an empty reference is Nothing.
class Recordset {
public:
    Recordset() = default;
    bool isNothing() const { return d_ == nullptr; }

    std::int16_t Type() const;
    // EOF and BOF (EOF is a macro of the C library).
    bool Eof() const;
    bool Bof() const;
    std::int32_t RecordCount() const;
    platform::Fields Fields() const;
    Field Fields(const QString& name) const;
    Field Fields(int position) const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Table-type sets only.
    QString Index() const;
    void setIndex(const QString& name);
    // Finds the first row in index order whose key compares with the values as the comparison
    // says ("=", ">=", ">", "<=" or "<"; the last two search from the end). Fewer values than
    // key fields compare the leading fields.
    void Seek(const QString& comparison, const QVariantList& keyValues);
    bool NoMatch() const;
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    std::int16_t EditMode() const;

    void Close();

    explicit Recordset(std::shared_ptr<DbCursor> cursor);

private:
    DbCursor& cursor() const;

    std::shared_ptr<RecordsetData> d_;
};

} // namespace platform
