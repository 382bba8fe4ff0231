/*
 * Checks that platform::variantText turns each kind of QVariant into its paired text: nothing
 * gives an empty string, booleans give True and False, numbers drop trailing zeros and large ones
 * take an exponent, date-times read day first with a time only when it is not midnight, and byte
 * arrays read as UTF-8.
 */
#include "platform/core/VariantText.h"

#include "platform/testing/QtPrinters.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(VariantTextTest, ValuesReadAsTheTextTheyJoinAs)
{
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
    // A failing case is named by the value's own QVariant::toString text.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(platform::variantText(value), text) << value.toString().toStdString();
}

} // namespace
