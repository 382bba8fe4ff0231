/*
 * Checks that readDateText accepts only the program's forms (dd/mm/yyyy, yyyy-mm-dd, each with an
 * optional time, or a time alone) and that shortDateText writes what it reads back.
 */
#include "platform/core/DateText.h"
#include "platform/core/OleDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One text to read and the date-time it should give.
struct Reading {
    QString text;
    QDateTime expected; // invalid: not a date
};

// Built in UTC so that the comparison with fromOleDate(..., Qt::UTC) does not hang on the test
// machine's zone.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// A time alone falls on day 0, 30 December 1899; years run from 100 to 9999, so 0099 is refused;
// 1900 is no leap year, so 29 February 1900 is no date.
const Reading kReadings[] = {
    {u"05/03/2001"_s, at(2001, 3, 5)},
    {u"5/3/2001"_s, at(2001, 3, 5)},
    {u"  05/03/2001 "_s, at(2001, 3, 5)},
    {u"05/03/2001 14:30"_s, at(2001, 3, 5, 14, 30)},
    {u"05/03/2001  9:05:07"_s, at(2001, 3, 5, 9, 5, 7)},
    {u"2001-03-05"_s, at(2001, 3, 5)},
    {u"2001-03-05 23:59:59"_s, at(2001, 3, 5, 23, 59, 59)},
    {u"14:30"_s, at(1899, 12, 30, 14, 30)},
    {u"00:00:01"_s, at(1899, 12, 30, 0, 0, 1)},
    {u"29/02/2000"_s, at(2000, 2, 29)},
    {u"01/01/0100"_s, at(100, 1, 1)},
    {u"31/12/9999 23:59:59"_s, at(9999, 12, 31, 23, 59, 59)},
    // No such day or time.
    {u"31/02/2001"_s, {}},
    {u"29/02/1900"_s, {}},
    {u"13/13/2001"_s, {}},
    {u"00/01/2001"_s, {}},
    {u"25:99"_s, {}},
    {u"24:00"_s, {}},
    {u"12:60"_s, {}},
    {u"05/03/2001 25:00"_s, {}},
    {u"31/12/0099"_s, {}},
    // Forms the program does not read.
    {u""_s, {}},
    {u"   "_s, {}},
    {u"abc"_s, {}},
    {u"05/03/01"_s, {}},
    {u"05-03-2001"_s, {}},
    {u"2001-3-5"_s, {}},
    {u"05/03/2001x"_s, {}},
    {u"05/03/2001 14"_s, {}},
    {u"14:3"_s, {}},
    {u"2001-03-05T14:30"_s, {}},
    {u"\u0665/03/2001"_s, {}}, // a digit of another script
};

TEST(DateText, ReadsTheProgramsFormsOnly)
{
    for (const Reading& reading : kReadings) {
        SCOPED_TRACE(reading.text.toStdString());
        const auto value = platform::readDateText(reading.text);
        // ASSERT so that a missing value is never dereferenced below.
        ASSERT_EQ(value.has_value(), reading.expected.isValid());
        if (value) {
            EXPECT_EQ(platform::fromOleDate(*value, Qt::UTC), reading.expected);
        }
    }
}

// Years 100 and 9999 are the ends of the range; at both, the text is ten characters, day and month
// zero-padded and the year four digits.
TEST(DateText, ShortDateReadsBack)
{
    for (const QDate& date : {QDate(2001, 3, 5), QDate(100, 1, 1), QDate(9999, 12, 31)}) {
        const QString text = platform::shortDateText(date);
        EXPECT_EQ(text.size(), 10) << text.toStdString();
        const auto value = platform::readDateText(text);
        ASSERT_TRUE(value.has_value()) << text.toStdString();
        EXPECT_EQ(platform::fromOleDate(*value).date(), date);
    }
    EXPECT_EQ(platform::shortDateText(QDate(2001, 3, 5)), u"05/03/2001"_s);
}

} // namespace
