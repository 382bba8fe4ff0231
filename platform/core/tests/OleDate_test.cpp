/*
 * Checks the OLE day numbers: known dates both ways, the wall clock kept whatever the time spec, a
 * time rounded up to midnight moving to the next day, and the errors for values outside the
 * calendar or invalid date-times.
 */
#include "platform/core/OleDate.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A date and time and the day number they should make.
struct Known {
    QDate date;
    QTime time;
    double value;
};

// Both directions, including the days before day 0 whose fraction still counts forward.
const Known kKnown[] = {
    {QDate(1899, 12, 30), QTime(0, 0), 0.0},
    {QDate(1899, 12, 30), QTime(6, 0), 0.25},
    {QDate(1899, 12, 31), QTime(0, 0), 1.0},
    {QDate(1900, 1, 1), QTime(0, 0), 2.0},
    {QDate(2001, 3, 5), QTime(12, 0), 36955.5},
    {QDate(1899, 12, 29), QTime(6, 0), -1.25},
    {QDate(1899, 12, 29), QTime(18, 0), -1.75},
    {QDate(100, 1, 1), QTime(0, 0), -657434.0},
    {QDate(9999, 12, 31), QTime(0, 0), 2958465.0},
};

// The whole part counts days from 30 December 1899 and the fraction counts time forward even when
// negative: -1.25 is day -1, 29 December, plus a quarter day, 06:00.
TEST(OleDate, KnownValuesBothWays)
{
    for (const Known& known : kKnown) {
        SCOPED_TRACE(known.date.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(platform::toOleDate(known.date, known.time), known.value);
        const QDateTime back = platform::fromOleDate(known.value);
        EXPECT_EQ(back.date(), known.date);
        EXPECT_EQ(back.time(), known.time);
    }
}

// fromOleDate defaults to local time; given UTC, it gives 18:00 in UTC, not an instant converted
// from local time.
TEST(OleDate, WallClockIsKeptWhateverTheTimeSpec)
{
    const QDateTime utc = platform::fromOleDate(36955.75, Qt::UTC);
    EXPECT_EQ(utc.timeSpec(), Qt::UTC);
    EXPECT_EQ(utc.time(), QTime(18, 0));
    EXPECT_EQ(platform::fromOleDate(36955.75).timeSpec(), Qt::LocalTime);
    EXPECT_DOUBLE_EQ(platform::toOleDate(utc), 36955.75);
}

// 0.9999999999 is under a millisecond short of a day and rounds to midnight, so the date moves on
// one day.
TEST(OleDate, TimeRoundedUpToMidnightMovesToTheNextDay)
{
    EXPECT_EQ(platform::fromOleDate(0.9999999999).date(), QDate(1899, 12, 31));
    EXPECT_EQ(platform::fromOleDate(0.9999999999).time(), QTime(0, 0));
    // 29 December, one breath before midnight: the next day is day 0.
    EXPECT_EQ(platform::fromOleDate(-1.9999999999).date(), QDate(1899, 12, 30));
}

// The calendar runs from day -657434 (1 January 100) to 2958465 (31 December 9999); one day
// beyond, NaN or infinity is an overflow, as is an invalid QDate.
TEST(OleDate, OutsideTheCalendarIsOverflow)
{
    const double outside[] = {2958466.0, -657435.0, 1.0e12, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double value : outside) {
        try {
            platform::fromOleDate(value);
            ADD_FAILURE() << value;
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::kErrOverflow) << value;
        }
    }
    for (const QDate& date : {QDate(99, 12, 31), QDate(10000, 1, 1), QDate()}) {
        try {
            platform::toOleDate(date);
            ADD_FAILURE() << date.year();
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::kErrOverflow);
        }
    }
}

// An invalid QDateTime is a type mismatch, where an invalid QDate is an overflow.
TEST(OleDate, InvalidDateTimeIsTypeMismatch)
{
    try {
        platform::toOleDate(QDateTime());
        ADD_FAILURE();
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::kErrTypeMismatch);
    }
}

} // namespace
