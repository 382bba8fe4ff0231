/*
 * Checks the static helpers of TrackListColumns against tables of inputs and expected results:
 * which columns a 16-bit flag shows, the text keys for catalogue and path-list rows, and running
 * numbers padded with zeros.
 */
#include "app/shell/TrackListColumns.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Columns 1 and 11 show even with flag 0, and 12 and 13 stay hidden even with -1. Columns 2 to 10
// need exactly -1, so 1, 0, -2 and both 16-bit extremes hide them.
TEST(TrackListColumns, OnlyAFlagOfExactlyMinusOneShowsColumnsTwoToTen)
{
    const struct {
        int column;
        std::int16_t flag;
        bool shown;
    } cases[] = {
        {1, 0, true},    {11, 0, true},  {12, -1, false}, {13, -1, false}, {2, -1, true},
        {10, -1, true},  {4, 1, false},  {4, 0, false},   {4, -2, false},  {6, 32767, false},
        {9, -32768, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackListColumns::IsShown(c.column, c.flag), c.shown) << c.column << " " << c.flag;
}

TEST(TrackListColumns, RowKeysAndRunningNumbersPaddedToTheRowCount)
{
    EXPECT_EQ(TrackListColumns::CatalogueRowKey(12), u"Track12"_s);
    EXPECT_EQ(TrackListColumns::PathListRowKey(3), u"p3"_s);
    // The padding width is the digit count of the row count. A count of 9 has one digit, so row 1
    // stays "1", and 100000 has six digits, so row 7 becomes "000007".
    const struct {
        std::int32_t row;
        std::int32_t count;
        const char16_t* text;
    } cases[] = {
        {1, 1, u"1"},   {1, 9, u"1"},           {1, 10, u"01"},
        {10, 10, u"10"}, {7, 100000, u"000007"}, {100000, 100000, u"100000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackListColumns::RunningNumber(c.row, c.count), QString::fromUtf16(c.text))
            << c.row << "/" << c.count;
}

} // namespace
