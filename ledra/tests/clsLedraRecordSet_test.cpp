/*
 * Tests clsLedraRecordSet's IsRSEmpty, RSCount and RSClose on dynaset, snapshot and table
 * recordsets, and on recordsets that were never opened or are already closed. For the latter the
 * helpers report empty and zero and show no message. RSCount must leave the cursor on the first
 * row.
 */
#include "ledra/clsLedraRecordSet.h"

#include "LedraTestSupport.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

class LedraRecordSetTest : public ledratest::LedraFixture {
protected:
    const clsLedraRecordSet sets_{};
};

TEST_F(LedraRecordSetTest, EmptySetsAreEmptyAndCountNothing)
{
    platform::Recordset rs = db_.OpenRecordset(u"SELECT * FROM Tracks"_s, platform::DbOpen::kDynaset);
    EXPECT_EQ(sets_.IsRSEmpty(rs), kTrue);
    EXPECT_EQ(sets_.RSCount(rs), 0);
    sets_.RSClose(rs);
    platform::Recordset table = db_.OpenRecordset(u"Tracks"_s, platform::DbOpen::kTable);
    EXPECT_EQ(sets_.IsRSEmpty(table), kTrue);
    EXPECT_EQ(sets_.RSCount(table), 0);
    sets_.RSClose(table);
}

TEST_F(LedraRecordSetTest, CountLeavesTheSetOnItsFirstRow)
{
    // Three tracks with years 2001 to 2003, so sorting by Year DESC puts A3 first.
    for (int i = 1; i <= 3; ++i)
        addTrack(u"A"_s + QString::number(i), u"B"_s, 2000 + i, 1, false, u"/"_s + QString::number(i));
    for (const std::int16_t type : {platform::DbOpen::kDynaset, platform::DbOpen::kSnapshot}) {
        platform::Recordset rs = db_.OpenRecordset(u"SELECT Artist FROM Tracks ORDER BY Year DESC"_s, type);
        EXPECT_EQ(sets_.IsRSEmpty(rs), kFalse);
        // After counting, the cursor is back on the first row: A3, then A2.
        EXPECT_EQ(sets_.RSCount(rs), 3);
        EXPECT_EQ(rs.Fields(0).Value(), QVariant(u"A3"_s));
        rs.MoveNext();
        EXPECT_EQ(rs.Fields(0).Value(), QVariant(u"A2"_s));
        sets_.RSClose(rs);
    }
    platform::Recordset table = db_.OpenRecordset(u"Tracks"_s, platform::DbOpen::kTable);
    // In PrimaryKey order the first row is the first track added.
    table.setIndex(u"PrimaryKey"_s);
    EXPECT_EQ(sets_.RSCount(table), 3);
    EXPECT_EQ(table.Fields(u"Artist"_s).Value(), QVariant(u"A1"_s));
    sets_.RSClose(table);
}

TEST_F(LedraRecordSetTest, ClosedAndEmptyReferencesReportNothing)
{
    platform::Recordset nothing;
    // Closing a recordset that was never opened, or closing one twice, gives no error.
    sets_.RSClose(nothing);
    EXPECT_EQ(sets_.IsRSEmpty(nothing), kTrue);
    EXPECT_EQ(sets_.RSCount(nothing), 0);
    platform::Recordset rs = db_.OpenRecordset(u"SELECT * FROM Albums"_s, platform::DbOpen::kSnapshot);
    sets_.RSClose(rs);
    sets_.RSClose(rs);
    EXPECT_EQ(sets_.IsRSEmpty(rs), kTrue);
    EXPECT_EQ(sets_.RSCount(rs), 0);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
