/*
 * Rebuilds a table in place through the scratch table TempTable, running the checks in order and
 * stopping at the first failure. Rebuild::run checks the name and any earlier TempTable, makes
 * TempTable, copies the rows into it and verifies the count, then drops the table. finish() makes
 * the table again, copies the rows back, verifies the count once more and drops TempTable. Before
 * the drop, a failure goes through withdraw(), which removes TempTable. After the drop, a failure
 * goes through tellRowsKept(), which leaves TempTable holding the rows.
 */
#include "ledra/LedraTableRebuild.h"

#include "common/clsMessage.h"
#include "ledra/LedraRowCopy.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/modLedra.h"
#include "platform/core/CaseFold.h"
#include "platform/db/DbDefinitions.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

const QString kTempTable = u"TempTable"_s;

class Rebuild {
public:
    // table_ keeps a reference to the caller's string, so that string must outlive the Rebuild;
    // rebuildTable passes its own parameter.
    Rebuild(platform::Database& db, const QString& table) : db_(db), table_(table) {}

    bool run(const std::function<bool(const QString&)>& makeTable);

private:
    bool refuse(const QString& why) const
    {
        clsMessage().MsgError(QString(u"Table "_s + table_ + u" was not rebuilt: "_s + why));
        return false;
    }
    // Gives up after TempTable was made: TempTable goes, the table stays as it was.
    bool withdraw(const QString& why) const
    {
        // Only TempTable is dropped here, never table_, so the table's rows are untouched.
        design_.DeleteTable(db_, kTempTable, kFalse);
        return refuse(why);
    }
    void tellRowsKept(const QString& what) const
    {
        clsMessage().MsgError(QString(u"Table "_s + table_ + u' ' + what + u"; its rows are kept in the table "_s
                                      + kTempTable + u'.'));
    }
    bool finish(const std::function<bool(const QString&)>& makeTable, std::int32_t rows);

    platform::Database& db_;
    const QString& table_;
    const clsLedraDesign design_{};
};

bool Rebuild::run(const std::function<bool(const QString&)>& makeTable)
{
    // The name is compared case-folded, as the engine compares names, so "temptable" is refused
    // too.
    if (platform::equalsCaseFolded(table_, kTempTable))
        return refuse(kTempTable + u" is the scratch table of every rebuild."_s);
    // A name the engine would not give a new table could not be given back after the drop.
    if (!platform::isValidObjectName(table_))
        return refuse(u"its name cannot be given to a new table."_s);
    // An empty TempTable left from an earlier run is dropped and checked gone. One with rows stops
    // the rebuild, because it may hold the only copy of another table's rows.
    if (design_.IsExistingTable(db_, kTempTable) == kTrue) {
        const std::int32_t left = modLedra::tableRowCount(db_, kTempTable);
        if (left > 0)
            return refuse(u"the table "_s + kTempTable + u" holds "_s + QString::number(left)
                          + u" rows left by an earlier rebuild."_s);
        design_.DeleteTable(db_, kTempTable, kFalse);
        if (design_.IsExistingTable(db_, kTempTable) == kTrue)
            return refuse(u"the table "_s + kTempTable + u" cannot be dropped."_s);
    }
    if (!makeTable(kTempTable))
        return refuse(u"its new design cannot be made."_s);
    // Rows are counted before the copy so that the count in TempTable can be checked against them.
    const std::int32_t rows = modLedra::tableRowCount(db_, table_);
    const std::optional<LedraRowCopy> copy = copyTableRows(db_, db_, table_, kTempTable, false);
    if (!copy)
        return withdraw(u"its rows cannot be copied."_s);
    // A table with no rows may lose every field; one with rows may not, since the copy would run
    // no statement and keep nothing.
    if (rows > 0 && !copy->anyField)
        return withdraw(u"its new design keeps none of its fields, so its "_s + QString::number(rows)
                        + u" rows would be lost."_s);
    const std::int32_t held = modLedra::tableRowCount(db_, kTempTable);
    // For example, with 10 rows and 8 held, the user is told that 2 of its 10 rows do not fit.
    if (held != rows)
        return withdraw(QString::number(rows - held) + u" of its "_s + QString::number(rows)
                        + u" rows do not fit its new design (a text longer than its field, a value of another "
                          "type, or a value repeated in a unique index)."_s);
    // The drop is checked by looking the table up again, since DeleteTable is not relied on to
    // report failure.
    design_.DeleteTable(db_, table_, kFalse);
    if (design_.IsExistingTable(db_, table_) == kTrue)
        return withdraw(u"it cannot be dropped to be made again."_s);
    // After the drop, any exception from making the table again or copying back first tells the
    // user the rows stay in TempTable, then is passed on.
    try {
        return finish(makeTable, rows);
    } catch (...) {
        tellRowsKept(u"could not be made again"_s);
        throw;
    }
}

// From here on the rows are held in TempTable alone until they are back.
bool Rebuild::finish(const std::function<bool(const QString&)>& makeTable, std::int32_t rows)
{
    if (!makeTable(table_)) {
        tellRowsKept(u"could not be made again"_s);
        return false;
    }
    // The copy back must succeed and restore exactly the count taken before the drop. Otherwise
    // TempTable is kept, so no row is lost.
    if (!copyTableRows(db_, db_, kTempTable, table_, false) || modLedra::tableRowCount(db_, table_) != rows) {
        tellRowsKept(u"was made again, but its rows could not all be copied back"_s);
        return false;
    }
    // TempTable goes only when every row is back in the table.
    design_.DeleteTable(db_, kTempTable, kFalse);
    return true;
}

} // namespace

bool rebuildTable(platform::Database& db, const QString& table, const std::function<bool(const QString&)>& makeTable)
{
    return Rebuild(db, table).run(makeTable);
}
