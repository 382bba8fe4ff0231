/*
 * Checks that variantText turns each kind of value into its expected text, and that
 * jetDateLiteralText reads month-first dates and times into stored timestamps while rejecting
 * malformed or impossible ones.
 */
#include "platform/VariantText.h"

#include "DbTestSupport.h"
#include "platform/JetDateLiteral.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(VariantTextTest, ValuesReadAsTheTextTheyJoinAs)
{
    // Covers null, booleans, ordinary and large integers, doubles down to exponent form, and dates
    // with and without a time part; the byte array is read as UTF-8.
    const QList<QPair<QVariant, QString>> cases = {
        {QVariant(), QString()},
        {QVariant(true), u"True"_s},
        {QVariant(false), u"False"_s},
        {QVariant(1965), u"1965"_s},
        {QVariant(qlonglong(-5000000000)), u"-5000000000"_s},
        {QVariant(2.5), u"2.5"_s},
        {QVariant(1e6), u"1000000"_s},
        {QVariant(0.1), u"0.1"_s},
        {QVariant(1e20), u"1E+20"_s},
        {QVariant(QDateTime(QDate(1997, 6, 1), QTime(0, 0))), u"01/06/1997"_s},
        {QVariant(QDateTime(QDate(1997, 6, 1), QTime(13, 5, 9))), u"01/06/1997 13:05:09"_s},
        {QVariant(u"text"_s), u"text"_s},
        {QVariant(QByteArray("b\xc3\xa4")), u"bä"_s},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(platform::variantText(value), text) << value.toString().toStdString();
}

TEST(JetDateLiteralTest, ReadsMonthFirstDatesAndTimes)
{
    // Two-digit years up to 29 land in the 2000s and 30 and above in the 1900s; a time given alone
    // takes the date 1899-12-30.
    const QList<QPair<QString, QString>> cases = {
        {u"1/2/2003"_s, u"2003-01-02 00:00:00"_s},      {u"12-31-1999"_s, u"1999-12-31 00:00:00"_s},
        {u"1/2/29"_s, u"2029-01-02 00:00:00"_s},        {u"1/2/30"_s, u"1930-01-02 00:00:00"_s},
        {u" 2003-01-02 "_s, u"2003-01-02 00:00:00"_s},  {u"1/2/2003 13:45"_s, u"2003-01-02 13:45:00"_s},
        {u"1/2/2003 1:45:06 PM"_s, u"2003-01-02 13:45:06"_s}, {u"1/2/2003 12:00 am"_s, u"2003-01-02 00:00:00"_s},
        {u"10:30"_s, u"1899-12-30 10:30:00"_s},
    };
    for (const auto& [inside, stored] : cases)
        EXPECT_EQ(platform::jetDateLiteralText(inside).value_or(u"<none>"_s), stored) << inside.toStdString();
    // Rejected are empty text, impossible dates and hours, mixed separators, plain words, and 13
    // o'clock marked PM.
    for (const QString& bad : {u""_s, u"2/30/2003"_s, u"13/1/2003"_s, u"1/2/2003 25:00"_s, u"1/2-2003"_s, u"soon"_s,
                               u"1/2/2003 13:00 PM"_s})
        EXPECT_FALSE(platform::jetDateLiteralText(bad).has_value()) << bad.toStdString();
}

} // namespace
