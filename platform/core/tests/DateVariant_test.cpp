/*
 * Checks which variants count as dates, the day numbers toDateValue gives dates, texts and
 * numbers, the errors it raises for values it refuses, and the type dateVariant makes.
 */
#include "platform/core/DateVariant.h"
#include "platform/core/RuntimeError.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DateVariant, WhatCountsAsADate)
{
    // A text counts only when it reads as a date or a time; a number converts to a date value but
    // is not itself a date.
    const QList<QPair<QVariant, bool>> cases = {
        {QDate(2001, 3, 5), true},
        {QDateTime(QDate(2001, 3, 5), QTime(10, 0)), true},
        {u"05/03/2001"_s, true},
        {u"10:30"_s, true},
        {u"31/02/2001"_s, false},
        {u""_s, false},
        {36955.0, false}, // a number converts, but is not a date
        {36955, false},
        {QDate(), false},
        {QVariant(), false},
    };
    for (const auto& [value, isDate] : cases)
        EXPECT_EQ(platform::isDateValue(value), isDate) << value.toString().toStdString();
}

TEST(DateVariant, ValuesOfDatesTextsAndNumbers)
{
    // 5 March 2001 is day 36955; 18:00 is three quarters of a day, so 36955.75.
    EXPECT_DOUBLE_EQ(platform::toDateValue(QDate(2001, 3, 5)), 36955.0);
    EXPECT_DOUBLE_EQ(platform::toDateValue(QDateTime(QDate(2001, 3, 5), QTime(18, 0), Qt::UTC)), 36955.75);
    EXPECT_DOUBLE_EQ(platform::toDateValue(u"05/03/2001 18:00"_s), 36955.75);
    EXPECT_DOUBLE_EQ(platform::toDateValue(36955.25), 36955.25);
    // A number passes through as its own value, a negative one included.
    EXPECT_DOUBLE_EQ(platform::toDateValue(-2), -2.0);
}

TEST(DateVariant, RefusedValues)
{
    // A value of the wrong kind, an unreadable text, a Boolean or an invalid date is a type
    // mismatch; a value past 31 December 9999 (day 2958465) is an overflow.
    const QList<QPair<QVariant, int>> cases = {
        {QVariant(), platform::kErrTypeMismatch},
        {u"31/02/2001"_s, platform::kErrTypeMismatch},
        {true, platform::kErrTypeMismatch},
        {QDate(), platform::kErrTypeMismatch},
        {1.0e8, platform::kErrOverflow},
        {QDate(10000, 1, 1), platform::kErrOverflow},
    };
    for (const auto& [value, number] : cases) {
        // ADD_FAILURE marks a value that threw nothing; one that throws checks its error number.
        try {
            platform::toDateValue(value);
            ADD_FAILURE() << value.toString().toStdString();
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), number) << value.toString().toStdString();
        }
    }
}

TEST(DateVariant, DateVariantIsALocalDateTime)
{
    // The wall-clock time is kept in local time, so the expected QDateTime has the default local
    // spec.
    const QVariant value = platform::dateVariant(36955.75);
    ASSERT_EQ(value.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(value.toDateTime(), QDateTime(QDate(2001, 3, 5), QTime(18, 0)));
}

} // namespace
