/*
 * Checks that jetDateLiteralText reads month-first date and time text into "yyyy-MM-dd hh:mm:ss"
 * text, and gives nothing when the text cannot be read.
 */
#include "platform/db/JetDateLiteral.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(JetDateLiteralTest, ReadsMonthFirstDatesAndTimes)
{
    // Two-digit years split at 30: 29 reads as 2029 and 30 as 1930. A time alone falls on
    // 1899-12-30, and 12 am is midnight.
    const QList<QPair<QString, QString>> cases = {
        {u"1/2/2003"_s, u"2003-01-02 00:00:00"_s},      {u"12-31-1999"_s, u"1999-12-31 00:00:00"_s},
        {u"1/2/29"_s, u"2029-01-02 00:00:00"_s},        {u"1/2/30"_s, u"1930-01-02 00:00:00"_s},
        {u" 2003-01-02 "_s, u"2003-01-02 00:00:00"_s},  {u"1/2/2003 13:45"_s, u"2003-01-02 13:45:00"_s},
        {u"1/2/2003 1:45:06 PM"_s, u"2003-01-02 13:45:06"_s}, {u"1/2/2003 12:00 am"_s, u"2003-01-02 00:00:00"_s},
        {u"10:30"_s, u"1899-12-30 10:30:00"_s},
    };
    for (const auto& [inside, stored] : cases)
        EXPECT_EQ(platform::jetDateLiteralText(inside).value_or(u"<none>"_s), stored) << inside.toStdString();
    // Refused: empty text, a day or month that does not exist, hour 25, mixed separators, words,
    // and a 24-hour time given with PM.
    for (const QString& bad : {u""_s, u"2/30/2003"_s, u"13/1/2003"_s, u"1/2/2003 25:00"_s, u"1/2-2003"_s, u"soon"_s,
                               u"1/2/2003 13:00 PM"_s})
        EXPECT_FALSE(platform::jetDateLiteralText(bad).has_value()) << bad.toStdString();
}

} // namespace
