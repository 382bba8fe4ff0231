/*
 * Checks leadingNumber, which reads the number at a text's start after white space and gives 0
 * when there is none, and wholeNumber, which accepts only a text that is one number throughout.
 */
#include "platform/core/LeadingNumber.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::leadingNumber;
using platform::wholeNumber;

namespace {

// D also marks an exponent, so "2D-2" is 0.02; an exponent with no digits is left off, so "4e" is
// 4; a comma, hex prefix or digit of another script ends or prevents the number.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText)
{
    const struct {
        QString text;
        double expected;
    } cases[] = {
        {u""_s, 0},         {u"abc"_s, 0},       {u"-"_s, 0},         {u"."_s, 0},        {u"-1"_s, -1},
        {u"  -1"_s, -1},    {u"\t+7"_s, 7},      {u"-1abc"_s, -1},    {u"-1.0"_s, -1},    {u"-.5"_s, -0.5},
        {u"3."_s, 3},       {u"1.5e3"_s, 1500},  {u"2D-2x"_s, 0.02},  {u"4e"_s, 4},       {u"4e+"_s, 4},
        {u"12 34"_s, 12},   {u"- 1"_s, 0},       {u"1,5"_s, 1},       {u"0x10"_s, 0},     {u"\u0661"_s, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.expected) << c.text.toStdString();
}

// White space around the number is allowed, anything else after it gives no value, so "12abc" and
// "4e" give nullopt.
TEST(LeadingNumber, AWholeNumberIsTheTextAndNothingElse)
{
    const struct {
        QString text;
        std::optional<double> expected;
    } cases[] = {
        {u"7"_s, 7},
        {u" -7\t"_s, -7},
        {u"+.5"_s, 0.5},
        {u"1.5e3"_s, 1500},
        {u"2D-2"_s, 0.02},
        {u"3."_s, 3},
        {u""_s, std::nullopt},
        {u"  "_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"12abc"_s, std::nullopt},
        {u"4e"_s, std::nullopt},
        {u"1 2"_s, std::nullopt},
        {u"0 OR 1=1"_s, std::nullopt},
        {u"1,5"_s, std::nullopt},
        {u"0x10"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumber(c.text), c.expected) << c.text.toStdString();
}

} // namespace
