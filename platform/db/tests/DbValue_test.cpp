/*
 * Checks that storedFieldValue turns a QDateTime for a date field into "yyyy-MM-dd hh:mm:ss" text,
 * with years below 1000 padded to four digits.
 */
#include "platform/db/DbValue.h"

#include "platform/db/DbTypes.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// A date-time is stored as "yyyy-mm-dd hh:mm:ss", every part padded with zeros to its width,
// whatever the zone.
TEST(DbValueTest, ADateTimeIsStoredAsItsWallClockTextWithEveryPartPadded)
{
    const struct {
        QDateTime value;
        QString stored;
    } cases[] = {
        {QDateTime(QDate(2003, 1, 2), QTime(4, 5, 6)), u"2003-01-02 04:05:06"_s},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), u"1999-12-31 23:59:59"_s},
        {QDateTime(QDate(100, 1, 1), QTime(0, 0)), u"0100-01-01 00:00:00"_s},
        {QDateTime(QDate(987, 10, 9), QTime(10, 0, 7)), u"0987-10-09 10:00:07"_s},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), u"9999-12-31 23:59:59"_s},
        {QDateTime(QDate(2020, 6, 30), QTime(12, 30), Qt::UTC), u"2020-06-30 12:30:00"_s},
    };
    // The 9999 case drops its 999 milliseconds, and the UTC case keeps 12:30, so the zone is never
    // converted.
    for (const auto& c : cases)
        EXPECT_EQ(platform::storedFieldValue(c.value, platform::DbType::kDate, u"Test"_s), QVariant(c.stored));
}

} // namespace
