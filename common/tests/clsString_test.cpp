/*
 * Pins down clsString's behaviour through table-driven cases. These cover readers and writers for
 * separated lists, text and number formatting, character filters and classifiers, and the 16-bit
 * limits on positions and counts. One const clsString is shared by every test. errorNumber turns a
 * thrown platform::RuntimeError into its number, so errors compare as plain values. SCOPED_TRACE
 * labels each case with its input. The final parameterised suite finds, for each method, the exact
 * input at which kErrOverflow first appears. It shows that some methods accept text past 32767
 * characters when no position or count past that limit is computed.
 */
#include "common/clsString.h"

#include "platform/core/RuntimeError.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// Shared by every test, so only const members can be called on it.
const clsString str;

QString times(qsizetype count, QChar c) { return QString(count, c); }

// Returns nullopt when the call finishes normally. Any exception other than platform::RuntimeError
// passes through and fails the test.
std::optional<int> errorNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return std::nullopt;
}

// --- Separated lists -------------------------------------------------------------------

TEST(clsStringLists, TextItem)
{
    // Items are counted from 1 and have spaces trimmed. Zero or a negative number picks the last
    // item, and a number past the end gives an empty string. Separators match with case, so
    // "aXbxc" split on "x" has "aXb" first. They are found left to right, so "a|||b" split on "||"
    // yields "a" and "|b". An empty list still has one empty item.
    const struct {
        QString list, sep;
        std::int16_t item;
        QString expected;
    } cases[] = {
        {u"a| b |c"_s, u"|"_s, 1, u"a"_s},
        {u"a| b |c"_s, u"|"_s, 2, u"b"_s},
        {u"a| b |c"_s, u"|"_s, 3, u"c"_s},
        {u"a| b |c"_s, u"|"_s, 0, u"c"_s},
        {u"a| b |c"_s, u"|"_s, -5, u"c"_s},
        {u"a| b |c"_s, u"|"_s, 4, u""_s},
        {u""_s, u"|"_s, 1, u""_s},
        {u""_s, u"|"_s, 2, u""_s},
        {u"a||c"_s, u"|"_s, 2, u""_s},
        {u"a::b::c"_s, u"::"_s, 2, u"b"_s},
        {u"a|||b"_s, u"||"_s, 2, u"|b"_s},
        {u"aXbxc"_s, u"x"_s, 1, u"aXb"_s},
        {u"\ta\t| b"_s, u"|"_s, 1, u"\ta\t"_s}, // only spaces are trimmed
        {u"a\tb"_s, u"\t"_s, 2, u"b"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString() + " item " + std::to_string(c.item));
        EXPECT_EQ(str.TextItem(c.list, c.sep, c.item), c.expected);
    }
}

TEST(clsStringLists, TextItems)
{
    // The chosen items are joined with their separators and trimmed as a whole. A to of 0 or past
    // the end runs to the last item. A from of 0, or one greater than to, starts at item 1, so
    // 3..2 gives "a|b". A from past the end gives an empty string.
    const struct {
        QString list, sep;
        std::int16_t from, to;
        QString expected;
    } cases[] = {
        {u"a|b|c|d"_s, u"|"_s, 2, 3, u"b|c"_s},
        {u"a|b|c|d"_s, u"|"_s, 2, 0, u"b|c|d"_s},
        {u"a|b|c|d"_s, u"|"_s, 2, 9, u"b|c|d"_s},
        {u"a|b|c|d"_s, u"|"_s, 0, 2, u"a|b"_s},
        {u"a|b|c|d"_s, u"|"_s, 3, 2, u"a|b"_s},
        {u"a|b|c|d"_s, u"|"_s, 5, 6, u""_s},
        {u"a|b|c|d"_s, u"|"_s, 4, 4, u"d"_s},
        {u" a | b "_s, u"|"_s, 1, 2, u"a | b"_s}, // trimmed as a whole only
        {u""_s, u"|"_s, 1, 1, u""_s},
        // The end of the list must not merge with a separator that starts like the list ends.
        {u"a|"_s, u"||"_s, 1, 1, u"a|"_s},
        {u"a|b|"_s, u"||"_s, 1, 0, u"a|b|"_s},
        {u"x||a|"_s, u"||"_s, 2, 2, u"a|"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString() + " items " + std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(str.TextItems(c.list, c.sep, c.from, c.to), c.expected);
    }
}

TEST(clsStringLists, TextItemPos)
{
    // Returns the 1-based number of the first item that equals the target exactly, with case and
    // untrimmed, or 0 if none does. Splitting "aaa" on "aa" gives the items "" and "a", so "a" is
    // at 2 and "" at 1. An empty list holds one empty item, found at 1.
    const struct {
        QString list, target, sep;
        std::int32_t expected;
    } cases[] = {
        {u"a|b|c"_s, u"b"_s, u"|"_s, 2},
        {u"a|b|c"_s, u"c"_s, u"|"_s, 3},
        {u"a| b|c"_s, u"b"_s, u"|"_s, 0},
        {u"a|B|c"_s, u"b"_s, u"|"_s, 0},
        {u"a||c"_s, u""_s, u"|"_s, 2},
        {u"|b"_s, u""_s, u"|"_s, 1},
        {u""_s, u""_s, u"|"_s, 1},
        {u"ab|b"_s, u"b"_s, u"|"_s, 2},
        {u"Title;Artist;Album"_s, u"Album"_s, u";"_s, 3},
        // Only a whole item that equals the target counts.
        {u"a|b|c"_s, u"a|b"_s, u"|"_s, 0},
        {u"a|||b"_s, u"b"_s, u"||"_s, 0},
        {u"a|||b"_s, u"|b"_s, u"||"_s, 2},
        {u"aaa"_s, u"a"_s, u"aa"_s, 2},
        {u"aaa"_s, u""_s, u"aa"_s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString() + " in " + c.list.toStdString() + " by " + c.sep.toStdString());
        EXPECT_EQ(str.TextItemPos(c.list, c.target, c.sep), c.expected);
    }
}

TEST(clsStringLists, TextItemSetAndInsert)
{
    // Set replaces item n and Insert puts the new item before it. Zero or a negative n means the
    // last item. Past the end, Set leaves the list unchanged while Insert appends with a
    // separator. Only the text between the item's separators is replaced, so " a " survives when
    // item 2 of " a |b" is set. An empty list has one item, so setting item 2 changes nothing but
    // inserting there gives "|X".
    const struct {
        QString list;
        std::int16_t item;
        QString set, inserted;
    } cases[] = {
        {u"a|b|c"_s, 1, u"X|b|c"_s, u"X|a|b|c"_s},
        {u"a|b|c"_s, 2, u"a|X|c"_s, u"a|X|b|c"_s},
        {u"a|b|c"_s, 3, u"a|b|X"_s, u"a|b|X|c"_s},
        {u"a|b|c"_s, 0, u"a|b|X"_s, u"a|b|X|c"_s},
        {u"a|b|c"_s, -3, u"a|b|X"_s, u"a|b|X|c"_s},
        {u"a|b|c"_s, 4, u"a|b|c"_s, u"a|b|c|X"_s},
        {u"a|b|c"_s, 9, u"a|b|c"_s, u"a|b|c|X"_s},
        {u"a| b |c"_s, 2, u"a|X|c"_s, u"a|X| b |c"_s},
        {u" a |b"_s, 2, u" a |X"_s, u" a |X|b"_s}, // characters outside the place stay
        {u""_s, 1, u"X"_s, u"X"_s},
        {u""_s, 2, u""_s, u"|X"_s},
        {u"a||c"_s, 2, u"a|X|c"_s, u"a|X||c"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString() + " item " + std::to_string(c.item));
        EXPECT_EQ(str.TextItemSet(c.list, u"|"_s, c.item, u"X"_s), c.set);
        EXPECT_EQ(str.TextItemInsert(c.list, u"|"_s, c.item, u"X"_s), c.inserted);
    }
    EXPECT_EQ(str.TextItemSet(u"a::b::c"_s, u"::"_s, 2, u"X"_s), u"a::X::c"_s);
    EXPECT_EQ(str.TextItemInsert(u"a::b"_s, u"::"_s, 5, u"X"_s), u"a::b::X"_s);
}

TEST(clsStringLists, TextCountAndTextCountList)
{
    // TextCount counts non-overlapping, case-sensitive matches: "aaaa" holds "aa" twice and "aaa"
    // once. An empty target counts 0. TextCountList splits the targets on sep, trims each, and
    // sums their counts. For "a|b|a" the targets " a " and " b " count 2 + 1 = 3, and an empty
    // target item adds 0.
    const struct {
        QString text, target;
        std::int16_t expected;
    } counts[] = {
        {u"aaaa"_s, u"aa"_s, 2}, {u"aaa"_s, u"aa"_s, 1}, {u"aBab"_s, u"b"_s, 1},
        {u"abc"_s, u""_s, 0},    {u""_s, u"|"_s, 0},     {u"a|b|c"_s, u"|"_s, 2},
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.target.toStdString() + " in " + c.text.toStdString());
        EXPECT_EQ(str.TextCount(c.text, c.target), c.expected);
    }

    const struct {
        QString text, targets, sep;
        std::int16_t expected;
    } lists[] = {
        {u"a|b|a"_s, u" a | b "_s, u"|"_s, 3},
        {u"abc"_s, u"a||c"_s, u"|"_s, 2}, // an empty item adds nothing
        {u"abc"_s, u""_s, u"|"_s, 0},
        {u"x;y;x"_s, u"x;z"_s, u";"_s, 2},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.targets.toStdString() + " in " + c.text.toStdString());
        EXPECT_EQ(str.TextCountList(c.text, c.targets, c.sep), c.expected);
    }
}

TEST(clsStringLists, TextConcat)
{
    // When add is blank (only spaces or empty), target comes back unchanged. Otherwise, when
    // target is blank, add comes back unchanged. Only when both are non-blank are they joined with
    // sep, keeping their own spaces. A Tab does not count as blank.
    const struct {
        QString target, add, sep, expected;
    } cases[] = {
        {u"a"_s, u"b"_s, u", "_s, u"a, b"_s},   {u" a "_s, u"b"_s, u"|"_s, u" a |b"_s},
        {u"  "_s, u"b"_s, u"|"_s, u"b"_s},      {u"a"_s, u" "_s, u"|"_s, u"a"_s},
        {u" "_s, u""_s, u"|"_s, u" "_s},        {u""_s, u" b"_s, u"|"_s, u" b"_s},
        {u"\t"_s, u"b"_s, u"|"_s, u"\t|b"_s}, // a Tab is not a space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.target.toStdString() + "] + [" + c.add.toStdString() + "]");
        EXPECT_EQ(str.TextConcat(c.target, c.add, c.sep), c.expected);
    }
}

// An empty separator (or text to replace) occurs nowhere: readers see one item, writers
// leave the text as it is, and nothing loops.
TEST(clsStringLists, EmptySeparatorTreatsTheListAsOneItem)
{
    const QString list = u" a|b "_s;
    EXPECT_EQ(str.TextItem(list, u""_s, 1), u"a|b"_s);
    EXPECT_EQ(str.TextItem(list, u""_s, 0), u"a|b"_s);
    EXPECT_EQ(str.TextItem(list, u""_s, 2), u""_s);
    EXPECT_EQ(str.TextItems(list, u""_s, 1, 3), u"a|b"_s);
    EXPECT_EQ(str.TextItems(list, u""_s, 2, 3), u""_s);
    EXPECT_EQ(str.TextItemPos(list, list, u""_s), 1);
    EXPECT_EQ(str.TextItemPos(list, u"a"_s, u""_s), 0);
    EXPECT_EQ(str.TextItemSet(list, u""_s, 1, u"X"_s), list);
    EXPECT_EQ(str.TextItemInsert(list, u""_s, 1, u"X"_s), list);
    EXPECT_EQ(str.TextItemInsert(list, u""_s, 5, u"X"_s), list);
    // The single target "ab" occurs twice in "abab".
    EXPECT_EQ(str.TextCountList(u"abab"_s, u"ab"_s, u""_s), 2);
    EXPECT_EQ(str.TextReplace(u"abc"_s, u""_s, u"x"_s), u"abc"_s);
    EXPECT_EQ(str.TextReplace2(u"abc"_s, u""_s, u"x"_s, kTrue), u"abc"_s);
    // With nothing to collapse, only the outer spaces are trimmed.
    EXPECT_EQ(str.SingleSpace(u"  a  b  "_s, u""_s), u"a  b"_s);
}

// --- String helpers --------------------------------------------------------------------

TEST(clsStringHelpers, Proper)
{
    // A non-zero incCaps lower-cases the text first; kFalse only raises letters. A word starts at
    // the text's beginning or after a space, carriage return, line feed or qualifying character.
    // After a line feed only a to z are raised, so é stays lower-case there but not after a
    // carriage return or space. Qualifying characters are compared after lower-casing, so "C"
    // never matches in "mcdonald" while "c" raises the d.
    const struct {
        QString text;
        std::int16_t incCaps;
        QString qualChars, expected;
    } cases[] = {
        {u"tHE cAT"_s, kTrue, u""_s, u"The Cat"_s},
        {u"tHE cAT"_s, kFalse, u""_s, u"THE CAT"_s},
        {u"tHE cAT"_s, 1, u""_s, u"The Cat"_s}, // any non-zero value lower-cases first
        {u"new-age'style"_s, kTrue, u"-'"_s, u"New-Age'Style"_s},
        {u"new-age"_s, kTrue, u""_s, u"New-age"_s},
        {u"a\nb"_s, kTrue, u""_s, u"A\nB"_s},
        {u"a\n1\n\u00e9"_s, kTrue, u""_s, u"A\n1\n\u00e9"_s}, // after a line feed only a to z
        {u"a\r\u00e9"_s, kTrue, u""_s, u"A\r\u00c9"_s},
        {u"x \u00e9t\u00e9"_s, kTrue, u""_s, u"X \u00c9t\u00e9"_s},
        {u"mcdonald"_s, kTrue, u"C"_s, u"Mcdonald"_s}, // qualifying characters compare with case
        {u"mcdonald"_s, kTrue, u"c"_s, u"McDonald"_s},
        {u""_s, kTrue, u""_s, u""_s},
        {u"  two  spaces"_s, kTrue, u""_s, u"  Two  Spaces"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(str.Proper(c.text, c.incCaps, c.qualChars), c.expected);
    }
}

TEST(clsStringHelpers, QuotingAndBrackets)
{
    // Quote wraps the text in single quotes and doubles each single quote inside it. Quote2 does
    // the same with double quotes and leaves single quotes alone. SquareB doubles each "]" inside
    // the brackets.
    EXPECT_EQ(str.Quote(u"it's"_s), u"'it''s'"_s);
    EXPECT_EQ(str.Quote(u""_s), u"''"_s);
    EXPECT_EQ(str.Quote(u"''"_s), u"''''''"_s);
    EXPECT_EQ(str.Quote2(u"a\"b"_s), u"\"a\"\"b\""_s);
    EXPECT_EQ(str.Quote2(u"a\"b"_s).size(), 6);
    EXPECT_EQ(str.Quote2(u"it's"_s), u"\"it's\""_s);
    EXPECT_EQ(str.SquareB(u"a]b"_s), u"[a]]b]"_s);
}

TEST(clsStringHelpers, Hash)
{
    // Dates are written as #month-day-year#, with no leading zeros on month and day but always
    // four year digits, and any time part is dropped. Text is read day first or in ISO form, so
    // "5/3/2001" is 5 March. A null, unparseable or impossible date such as 31/02 throws a type
    // mismatch.
    const struct {
        const char* name;
        QVariant date;
        QString expected;
    } cases[] = {
        {"date", QDate(2001, 3, 5), u"#3-5-2001#"_s},
        {"date and time", QDateTime(QDate(2001, 12, 25), QTime(23, 59, 59)), u"#12-25-2001#"_s},
        {"day-first text", u"5/3/2001"_s, u"#3-5-2001#"_s},
        {"stored text", u"2001-03-05"_s, u"#3-5-2001#"_s},
        {"year below 1000", QDate(100, 1, 2), u"#1-2-0100#"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str.Hash(c.date), c.expected);
    }
    for (const QVariant& notADate : {QVariant(), QVariant(u"not a date"_s), QVariant(u"31/02/2001"_s)})
        EXPECT_EQ(errorNumber([&] { str.Hash(notADate); }), platform::kErrTypeMismatch) << notADate.toString().toStdString();
}

TEST(clsStringHelpers, FormatSortCode)
{
    // Only digits are kept, at most six, with a dash after the second and fourth places: "12345"
    // gives "12-34-5" and a seventh digit is dropped. Non-empty text without digits still gives
    // "--", and empty text gives empty.
    const struct {
        QString code, expected;
    } cases[] = {
        {u"12 34 56"_s, u"12-34-56"_s}, {u"12345"_s, u"12-34-5"_s},      {u"ab"_s, u"--"_s},
        {u""_s, u""_s},                 {u"12-34-56"_s, u"12-34-56"_s}, {u"1234567"_s, u"12-34-56"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str.FormatSortCode(c.code), c.expected) << c.code.toStdString();
}

TEST(clsStringHelpers, PadLeadingAndTrailing)
{
    // Both pad to length with the first character of pad, on the left or the right. Text longer
    // than length is cut to its first length characters by either method. An empty pad gives an
    // empty result whenever filling would be needed. A length of 0 or below always gives an empty
    // result.
    const struct {
        QString text;
        std::int16_t length;
        QString pad, leading, trailing;
    } cases[] = {
        {u"abc"_s, 5, u"x"_s, u"xxabc"_s, u"abcxx"_s},
        {u"abc"_s, 5, u"0"_s, u"00abc"_s, u"abc00"_s},
        {u"abc"_s, 5, u"yz"_s, u"yyabc"_s, u"abcyy"_s},
        {u"abc"_s, 2, u"x"_s, u"ab"_s, u"ab"_s},
        {u"abc"_s, 3, u""_s, u"abc"_s, u"abc"_s}, // no fill needed, no pad needed
        {u"abc"_s, 5, u""_s, u""_s, u""_s},
        {u"abc"_s, 0, u"x"_s, u""_s, u""_s},
        {u"abc"_s, -1, u"x"_s, u""_s, u""_s},
        {u""_s, 2, u" "_s, u"  "_s, u"  "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " to " + std::to_string(c.length) + " with " + c.pad.toStdString());
        EXPECT_EQ(str.PadLeading(c.text, c.length, c.pad), c.leading);
        EXPECT_EQ(str.PadTrailing(c.text, c.length, c.pad), c.trailing);
    }
    // Filling never ends in an error, however long the text.
    EXPECT_EQ(str.PadTrailing(times(40000, u'a'), 3, u"x"_s), u"aaa"_s);
}

TEST(clsStringHelpers, GetNumeric)
{
    // The value is floored before formatting: 7.9 gives 7, and -2.5 and -0.5 give -3 and -1.
    // Padding goes in front of the minus sign ("00-3"). If the digits do not fit the length, the
    // result is empty, as it is for infinity, NaN, a negative length or an empty pad that would be
    // needed. A value of 1e10 still formats in 12 places.
    const struct {
        float value;
        std::int16_t length;
        QString pad, expected;
    } cases[] = {
        {7.9f, 3, u"0"_s, u"007"_s},
        {-2.5f, 4, u"0"_s, u"00-3"_s},
        {-0.5f, 2, u" "_s, u"-1"_s},
        {-0.0f, 2, u"0"_s, u"00"_s},
        {0.999f, 1, u"0"_s, u"0"_s},
        {12345.0f, 3, u"0"_s, u""_s},
        {12345.0f, 5, u"0"_s, u"12345"_s},
        {1e10f, 12, u"0"_s, u"010000000000"_s},
        {5.0f, 1, u""_s, u"5"_s},
        {5.0f, 3, u""_s, u""_s},
        {5.0f, -1, u"0"_s, u""_s},
        {std::numeric_limits<float>::infinity(), 40, u"0"_s, u""_s},
        {std::numeric_limits<float>::quiet_NaN(), 40, u"0"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.length));
        EXPECT_EQ(str.GetNumeric(c.value, c.length, c.pad), c.expected);
    }
}

TEST(clsStringHelpers, StripLeftRightEnds)
{
    // StripLeft and StripRight drop n characters from their end. An n of at least the length
    // empties the text, and an n of 0 or below leaves it whole. StripEnds drops from both ends at
    // once, and counts that meet or cross give an empty string.
    const struct {
        QString text;
        std::int16_t n;
        QString left, right;
    } cases[] = {
        {u"abc"_s, 1, u"bc"_s, u"ab"_s},   {u"abc"_s, 3, u""_s, u""_s},       {u"abc"_s, 4, u""_s, u""_s},
        {u"abc"_s, 0, u"abc"_s, u"abc"_s}, {u"abc"_s, -2, u"abc"_s, u"abc"_s}, {u""_s, 1, u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " by " + std::to_string(c.n));
        EXPECT_EQ(str.StripLeft(c.text, c.n), c.left);
        EXPECT_EQ(str.StripRight(c.text, c.n), c.right);
    }

    const struct {
        QString text;
        std::int16_t left, right;
        QString expected;
    } ends[] = {
        {u"abcdef"_s, 1, 2, u"bcd"_s}, {u"abcdef"_s, 0, 0, u"abcdef"_s}, {u"abcdef"_s, 3, 3, u""_s},
        {u"abc"_s, 2, 2, u""_s},       {u""_s, 0, 0, u""_s},
    };
    for (const auto& c : ends)
        EXPECT_EQ(str.StripEnds(c.text, c.left, c.right), c.expected) << c.text.toStdString();

    // A negative count for either end makes StripEnds throw error 5.
    EXPECT_EQ(errorNumber([] { str.StripEnds(u"abcdef"_s, -1, 0); }), 5);
    EXPECT_EQ(errorNumber([] { str.StripEnds(u"abcdef"_s, 0, -1); }), 5);
}

TEST(clsStringHelpers, TextTrimAndGetLastCharPos)
{
    // TextTrim removes runs of one character from both ends, with case. A character argument that
    // is empty or longer than one leaves the text alone. GetLastCharPos gives the 1-based position
    // of the last match of a single character, or 0 when there is none or the argument is not one
    // character.
    const struct {
        QString character, text, expected;
    } trims[] = {
        {u"x"_s, u"xxaxbxx"_s, u"axb"_s}, {u"x"_s, u"xxx"_s, u""_s},   {u"x"_s, u""_s, u""_s},
        {u"x"_s, u"abc"_s, u"abc"_s},     {u"X"_s, u"xax"_s, u"xax"_s}, {u"xy"_s, u"xxa"_s, u"xxa"_s},
        {u""_s, u"xa"_s, u"xa"_s},        {u"/"_s, u"/a/b/"_s, u"a/b"_s},
    };
    for (const auto& c : trims)
        EXPECT_EQ(str.TextTrim(c.character, c.text), c.expected) << c.character.toStdString() << c.text.toStdString();

    const struct {
        QString text, character;
        std::int16_t expected;
    } positions[] = {
        {u"/a/b/c"_s, u"/"_s, 5}, {u"abc"_s, u"/"_s, 0}, {u"a/b"_s, u"//"_s, 0}, {u"a/b"_s, u""_s, 0}, {u""_s, u"/"_s, 0},
    };
    for (const auto& c : positions)
        EXPECT_EQ(str.GetLastCharPos(c.text, c.character), c.expected) << c.text.toStdString();
}

TEST(clsStringHelpers, TextReplace)
{
    // Matches are replaced left to right without overlap, and the search resumes after the
    // inserted text. That is why "aaa" with "a" becoming "aa" gives six a's rather than looping.
    // TextReplace compares with case. TextReplace2 ignores case when its flag is non-zero, so "Ä"
    // matches "ä".
    const struct {
        QString text, out, in;
        std::optional<platform::Flag> ignoreCase; // nullopt: TextReplace itself
        QString expected;
    } cases[] = {
        {u"aaa"_s, u"a"_s, u"aa"_s, std::nullopt, u"aaaaaa"_s},
        {u"a.b.c"_s, u"."_s, u""_s, std::nullopt, u"abc"_s},
        {u"abab"_s, u"ab"_s, u"b"_s, std::nullopt, u"bb"_s},
        {u"aaa"_s, u"aa"_s, u"b"_s, std::nullopt, u"ba"_s},
        {u"abc"_s, u"x"_s, u"y"_s, std::nullopt, u"abc"_s},
        {u"Abc"_s, u"a"_s, u"x"_s, std::nullopt, u"Abc"_s},
        {u"Abc"_s, u"a"_s, u"x"_s, kTrue, u"xbc"_s},
        {u"Abc"_s, u"a"_s, u"x"_s, kFalse, u"Abc"_s},
        {u"Abc"_s, u"a"_s, u"x"_s, 1, u"xbc"_s},
        {u"\u00c4b\u00e4"_s, u"\u00e4"_s, u"ae"_s, kTrue, u"aebae"_s},
        {u"aAa"_s, u"A"_s, u""_s, kTrue, u""_s},
        {u"Xx"_s, u"x"_s, u"xX"_s, kTrue, u"xXxX"_s}, // never searches the inserted text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + ": " + c.out.toStdString() + " -> " + c.in.toStdString());
        if (!c.ignoreCase) {
            EXPECT_EQ(str.TextReplace(c.text, c.out, c.in), c.expected);
        }
        EXPECT_EQ(str.TextReplace2(c.text, c.out, c.in, c.ignoreCase), c.expected);
    }
}

TEST(clsStringHelpers, SingleSpace)
{
    // Runs of sep are reduced left to right, and spaces are trimmed from both ends whatever sep
    // is. " x  y " with "," keeps its inner double space, and a text of only spaces becomes empty.
    const struct {
        QString text, sep, expected;
    } cases[] = {
        {u"  a    b  "_s, u" "_s, u"a b"_s},     {u"a,,,,b,,c"_s, u","_s, u"a,b,c"_s},
        {u"a-----b"_s, u"--"_s, u"a---b"_s},     {u"a\t\t\tb"_s, u"\t"_s, u"a\tb"_s},
        {u" x  y "_s, u","_s, u"x  y"_s},       {u"   "_s, u" "_s, u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str.SingleSpace(c.text, c.sep), c.expected) << c.text.toStdString();
}

TEST(clsStringHelpers, SingleByteFilters)
{
    // One musical-note character stored as two UTF-16 units between A and B.
    const QString music = u"A\U0001F3B5B"_s; // a surrogate pair lies outside the set
    // The filters act only on characters of a single-byte set. StripLowerCase keeps only A to Z
    // from it. RemoveNonAlpha keeps letters A to Z and a to z, and RemoveNonNum keeps digits and
    // the full stop. A second argument of kFalse keeps spaces, and a non-zero one removes them.
    // Set characters such as accented letters, the euro sign, controls and NUL are removed by all
    // the filters. Characters outside the set, including each half of a surrogate pair, are always
    // kept.
    const struct {
        QString text;
        QString stripLowerCase, nonAlphaKeepSpaces, nonAlpha, nonNumKeepSpaces, nonNum;
    } cases[] = {
        {u"Hello World 123"_s, u"HW"_s, u"Hello World "_s, u"HelloWorld"_s, u"  123"_s, u"123"_s},
        {u"12 34.5x"_s, u""_s, u" x"_s, u"x"_s, u"12 34.5"_s, u"1234.5"_s},
        {u"Zo\u00eb \u00c0"_s, u"Z"_s, u"Zo "_s, u"Zo"_s, u" "_s, u""_s},         // in the set, not A to Z
        {u"\u20ac5\u00bd"_s, u""_s, u""_s, u""_s, u"5"_s, u"5"_s},               // euro, one half
        {u"a\u0081b"_s, u""_s, u"ab"_s, u"ab"_s, u""_s, u""_s},                   // an undefined byte's character
        {u"a\u0080\u0101\u65e5b"_s, u"\u0080\u0101\u65e5"_s, u"a\u0080\u0101\u65e5b"_s, u"a\u0080\u0101\u65e5b"_s,
         u"\u0080\u0101\u65e5"_s, u"\u0080\u0101\u65e5"_s},                       // outside the set: kept
        {music, music, music, music, music.mid(1, 2), music.mid(1, 2)},
        {u"\t\r\n\0"_s, u""_s, u""_s, u""_s, u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(str.StripLowerCase(c.text), c.stripLowerCase);
        EXPECT_EQ(str.RemoveNonAlpha(c.text, kFalse).toString(), c.nonAlphaKeepSpaces);
        EXPECT_EQ(str.RemoveNonAlpha(c.text, kTrue).toString(), c.nonAlpha);
        EXPECT_EQ(str.RemoveNonNum(c.text, kFalse).toString(), c.nonNumKeepSpaces);
        EXPECT_EQ(str.RemoveNonNum(c.text, 2).toString(), c.nonNum);
    }
}

TEST(clsStringHelpers, IsValidNumberShowsTheErrorBoxOnlyWhenAsked)
{
    // Only digits and full stops are valid, and several stops pass. A sign, a comma or a space
    // fails. A blank value passes only when blankOK is non-zero. The error box appears only for an
    // invalid value and only when msg is exactly kTrue. Characters outside the single-byte set
    // survive filtering but still fail because they are not digits.
    const struct {
        QString value;
        std::int16_t blankOK;
        platform::Flag msg;
        platform::Flag expected;
        bool box;
    } cases[] = {
        {u"12.5"_s, kFalse, kTrue, kTrue, false},
        {u"1.2.3"_s, kFalse, kTrue, kTrue, false},
        {u"007"_s, kFalse, kTrue, kTrue, false},
        {u"-5"_s, kFalse, kTrue, kFalse, true},
        {u"1,5"_s, kFalse, kTrue, kFalse, true},
        {u" 12"_s, kFalse, kTrue, kFalse, true},
        {u"12 "_s, kFalse, kFalse, kFalse, false},
        {u"  "_s, kTrue, kTrue, kTrue, false},
        {u"  "_s, 1, kTrue, kTrue, false},
        {u""_s, kTrue, kFalse, kTrue, false},
        {u"  "_s, kFalse, kTrue, kFalse, true},
        {u"  "_s, kFalse, kFalse, kFalse, false},
        {u"x"_s, kFalse, 1, kFalse, false}, // only True (-1) asks for the box
        // Characters outside the single-byte set survive the filter but are no digits.
        {u"\u65e5\u672c"_s, kFalse, kTrue, kFalse, true},
        {u"\u0661\u0662"_s, kFalse, kFalse, kFalse, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.value.toStdString() + "] blank " + std::to_string(c.blankOK) + " msg " + std::to_string(c.msg));
        ScriptedPresenter presenter;
        EXPECT_EQ(str.IsValidNumber(c.value, c.blankOK, c.msg), c.expected);
        // A fresh presenter for each case, so the count covers this call alone.
        ASSERT_EQ(presenter.boxes.size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
            EXPECT_EQ(presenter.boxes[0].text, u"Invalid number in record!"_s);
            EXPECT_EQ(presenter.boxes[0].style, platform::MessageStyle::kExclamation + platform::MessageStyle::kOkOnly);
        }
    }
}

TEST(clsStringHelpers, TextRotateAndReverse)
{
    // When the text ends with target, compared without case, that ending moves to the front in the
    // text's own case. "ist - Zephlo" with "zephlo" becomes "Zephloist - ". Otherwise the text is
    // returned unchanged, as it is when the target is empty or longer than the text.
    const struct {
        QString text, target, expected;
    } cases[] = {
        {u"cdab"_s, u"AB"_s, u"abcd"_s},      {u"abcd"_s, u"x"_s, u"abcd"_s}, {u"abcd"_s, u""_s, u"abcd"_s},
        {u"abcd"_s, u"abcd"_s, u"abcd"_s},    {u"abcd"_s, u"dabc"_s, u"dabc"_s},
        {u"ab"_s, u"abab"_s, u"ab"_s},        // longer than the text: never matches
        {u""_s, u"a"_s, u""_s},
        {u"ist - Zephlo"_s, u"zephlo"_s, u"Zephloist - "_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str.TextRotate(c.text, c.target), c.expected) << c.text.toStdString() << " / " << c.target.toStdString();

    EXPECT_EQ(str.TextReverse(u"abc"_s), u"cba"_s);
    EXPECT_EQ(str.TextReverse(u""_s), u""_s);
}

TEST(clsStringHelpers, CharacterTests)
{
    // IsControlChar is kTrue for codes below 32, from 127 up, and for negative codes.
    // IsAlphaNumKey returns -1 for 0 to 9, A to Z and a to z, and 0 otherwise.
    const struct {
        std::int16_t code;
        platform::Flag control;
        std::int16_t alphaNum;
    } codes[] = {
        {0, kTrue, 0},    {31, kTrue, 0},   {32, kFalse, 0},  {47, kFalse, 0},  {48, kFalse, -1}, {57, kFalse, -1},
        {64, kFalse, 0},  {65, kFalse, -1}, {90, kFalse, -1}, {91, kFalse, 0},  {97, kFalse, -1}, {122, kFalse, -1},
        {126, kFalse, 0}, {127, kTrue, 0},  {200, kTrue, 0},  {-1, kTrue, 0},
    };
    for (const auto& c : codes) {
        EXPECT_EQ(str.IsControlChar(c.code), c.control) << c.code;
        EXPECT_EQ(str.IsAlphaNumKey(c.code), c.alphaNum) << c.code;
    }

    // IsVowel tests only the first character, without case, and its second argument also accepts
    // h. Non-ASCII letters such as é are not vowels. IsWildCard holds only for a single "*", "?"
    // or "#". IsEmptyString holds for empty or all-space text but not for a Tab.
    const struct {
        QString text;
        platform::Flag vowel, vowelOrH, wildCard, empty;
    } texts[] = {
        {u"a"_s, kTrue, kTrue, kFalse, kFalse},      {u"Ube"_s, kTrue, kTrue, kFalse, kFalse},
        {u"h"_s, kFalse, kTrue, kFalse, kFalse},     {u"H"_s, kFalse, kTrue, kFalse, kFalse},
        {u"y"_s, kFalse, kFalse, kFalse, kFalse},    {u"\u00e9"_s, kFalse, kFalse, kFalse, kFalse},
        {u"*"_s, kFalse, kFalse, kTrue, kFalse},     {u"?"_s, kFalse, kFalse, kTrue, kFalse},
        {u"#"_s, kFalse, kFalse, kTrue, kFalse},     {u"*?"_s, kFalse, kFalse, kFalse, kFalse},
        {u""_s, kFalse, kFalse, kFalse, kTrue},      {u"   "_s, kFalse, kFalse, kFalse, kTrue},
        {u"\t"_s, kFalse, kFalse, kFalse, kFalse},
    };
    for (const auto& c : texts) {
        SCOPED_TRACE("[" + c.text.toStdString() + "]");
        EXPECT_EQ(str.IsVowel(c.text, kFalse), c.vowel);
        EXPECT_EQ(str.IsVowel(c.text, kTrue), c.vowelOrH);
        EXPECT_EQ(str.IsWildCard(c.text), c.wildCard);
        EXPECT_EQ(str.IsEmptyString(c.text), c.empty);
    }
}

TEST(clsStringHelpers, NewLineAndRepeat)
{
    // GetNewLine gives carriage return plus line feed. RepeatString returns a QVariant holding a
    // QString, which is empty for counts of 0 or below.
    EXPECT_EQ(str.GetNewLine().toString(), u"\r\n"_s);
    EXPECT_EQ(str.RepeatString(3, u"ab"_s).toString(), u"ababab"_s);
    EXPECT_EQ(str.RepeatString(0, u"ab"_s).toString(), u""_s);
    EXPECT_EQ(str.RepeatString(-2, u"ab"_s).toString(), u""_s);
    EXPECT_EQ(str.RepeatString(3, u"ab"_s).typeId(), QMetaType::QString);
}

// --- 16-bit limits -----------------------------------------------------------------------

struct LimitCase {
    // name labels the case in gtest output. call runs one method on prepared input, and overflows
    // says whether kErrOverflow must be thrown.
    const char* name;
    std::function<void()> call;
    bool overflows;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class clsStringLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(clsStringLimits, OverflowOnlyPastTheLimit)
{
    // Any other error number, or none where kErrOverflow is expected, fails the case.
    const std::optional<int> error = errorNumber(GetParam().call);
    if (GetParam().overflows)
        EXPECT_EQ(error, platform::kErrOverflow);
    else
        EXPECT_EQ(error, std::nullopt);
}

// 32767 is the largest signed 16-bit value; the 32768-long inputs are one past it.
const QString k32767 = times(32767, u'a');
const QString k32768 = times(32768, u'a');
const QString kSeps32767 = times(32767, u'|');
const QString kSeps32768 = times(32768, u'|');

// Among these cases, StripLeft overflows at 32768 characters even when removing none, while Proper
// already overflows at 32767 and TextRotate at 16384. Asking TextItem for item 1 stops before the
// limit. TextCountList overflows when two targets of 20000 matches each sum to 40000. In
// TextReplacePulledBack, removing ten b's moves the last match from 32771 to 32761, so no overflow
// occurs. Padding never overflows and yields exactly the requested 32767 characters.
INSTANTIATE_TEST_SUITE_P(
    Limits, clsStringLimits,
    ::testing::Values(
        LimitCase{"StripLeftAtLimit", [] { str.StripLeft(k32767, 1); }, false},
        LimitCase{"StripLeftPast", [] { str.StripLeft(k32768, 0); }, true},
        LimitCase{"StripRightPast", [] { str.StripRight(k32768, 1); }, true},
        LimitCase{"StripEndsAtLimit", [] { str.StripEnds(k32767, 1, 1); }, false},
        LimitCase{"StripEndsPast", [] { str.StripEnds(k32768, 1, 1); }, true},
        LimitCase{"TextTrimAtLimit", [] { str.TextTrim(u"a"_s, k32767); }, false},
        LimitCase{"TextTrimPast", [] { str.TextTrim(u"a"_s, k32768); }, true},
        LimitCase{"TextReverseAtLimit", [] { str.TextReverse(k32767); }, false},
        LimitCase{"TextReversePast", [] { str.TextReverse(k32768); }, true},
        LimitCase{"GetLastCharPosAtLimit", [] { EXPECT_EQ(str.GetLastCharPos(k32767, u"a"_s), 32767); }, false},
        LimitCase{"GetLastCharPosPast", [] { str.GetLastCharPos(k32768, u"a"_s); }, true},
        LimitCase{"ProperAtLimit", [] { str.Proper(times(32766, u'a'), kTrue, u""_s); }, false},
        LimitCase{"ProperPast", [] { str.Proper(k32767, kTrue, u""_s); }, true},
        LimitCase{"TextRotateAtLimit", [] { str.TextRotate(times(16383, u'a'), u"b"_s); }, false},
        LimitCase{"TextRotatePast", [] { str.TextRotate(times(16384, u'a'), u"b"_s); }, true},
        LimitCase{"TextCountAtLimit", [] { EXPECT_EQ(str.TextCount(k32767, u"a"_s), 32767); }, false},
        LimitCase{"TextCountPast", [] { str.TextCount(k32768, u"a"_s); }, true},
        LimitCase{"TextCountTargetTooLong", [] { str.TextCount(u"a"_s, k32768); }, true},
        LimitCase{"TextItemLastOfMostSeparators", [] { str.TextItem(kSeps32767, u"|"_s, 0); }, false},
        LimitCase{"TextItemLastPastSeparators", [] { str.TextItem(kSeps32768, u"|"_s, 0); }, true},
        LimitCase{"TextItemStopsBeforeTheLimit", [] { str.TextItem(kSeps32768, u"|"_s, 1); }, false},
        // The end of the list counts as one more occurrence here.
        LimitCase{"TextItemsToTheEndPast", [] { str.TextItems(kSeps32767, u"|"_s, 1, 0); }, true},
        LimitCase{"TextItemsStopsBeforeTheLimit", [] { str.TextItems(kSeps32767, u"|"_s, 1, 2); }, false},
        LimitCase{"TextItemSetSplicesLongList", [] { str.TextItemSet(k32768, u"|"_s, 1, u"x"_s); }, true},
        LimitCase{"TextItemSetBeyondLeavesLongList", [] { str.TextItemSet(k32768, u"|"_s, 2, u"x"_s); }, false},
        LimitCase{"TextItemInsertSplicesLongList", [] { str.TextItemInsert(k32768, u"|"_s, 1, u"x"_s); }, true},
        LimitCase{"TextItemInsertAppendsToLongList", [] { str.TextItemInsert(k32768, u"|"_s, 2, u"x"_s); }, false},
        LimitCase{"TextItemPosMatchAtLimit",
                  [] { EXPECT_EQ(str.TextItemPos(times(32765, u'x') + u"|b"_s, u"b"_s, u"|"_s), 2); }, false},
        LimitCase{"TextItemPosMatchPast", [] { str.TextItemPos(times(32766, u'x') + u"|b"_s, u"b"_s, u"|"_s); }, true},
        LimitCase{"TextItemPosNoMatchInLongList", [] { str.TextItemPos(k32768 + u"|b"_s, u"c"_s, u"|"_s); }, false},
        LimitCase{"TextCountListMostItems", [] { str.TextCountList(u"a"_s, times(32766, u'|'), u"|"_s); }, false},
        LimitCase{"TextCountListPastItems", [] { str.TextCountList(u"a"_s, kSeps32767, u"|"_s); }, true},
        LimitCase{"TextCountListSumPast", [] { str.TextCountList(times(20000, u'a'), u"a|a"_s, u"|"_s); }, true},
        LimitCase{"TextReplaceMatchAtLimit", [] { str.TextReplace(times(32765, u'x') + u"a"_s, u"a"_s, u"b"_s); }, false},
        LimitCase{"TextReplaceMatchPast", [] { str.TextReplace(times(32766, u'x') + u"a"_s, u"a"_s, u"b"_s); }, true},
        LimitCase{"TextReplaceLongInsert", [] { str.TextReplace(u"a"_s, u"a"_s, times(32767, u'b')); }, true},
        LimitCase{"TextReplaceLongTextNoMatch", [] { str.TextReplace(k32768, u"b"_s, u"c"_s); }, false},
        // Earlier replacements move later matches: shorter ones pull them back, longer ones push them on.
        LimitCase{"TextReplacePulledBack",
                  [] { str.TextReplace(times(10, u'b') + times(32760, u'x') + u"b"_s, u"b"_s, u""_s); }, false},
        LimitCase{"TextReplacePushedOn",
                  [] { str.TextReplace(u"b"_s + times(32763, u'x') + u"b"_s, u"b"_s, u"bb"_s); }, true},
        LimitCase{"QuotePast", [] { str.Quote(times(32766, u'x') + u"'"_s); }, true},
        // The filters remove code by code from 0 up: a character's place counts only the
        // removals of its own and smaller codes before it.
        LimitCase{"FilterSmallerCodesFirst", [] { str.StripLowerCase(times(32766, u'a') + u"b"_s); }, false},
        LimitCase{"FilterLargerCodesLater", [] { str.StripLowerCase(times(32766, u'b') + u"a"_s); }, true},
        LimitCase{"FilterOneCodeThroughout", [] { EXPECT_EQ(str.StripLowerCase(times(40000, u'b')), u""_s); }, false},
        LimitCase{"FilterKeptCharactersAhead", [] { str.RemoveNonAlpha(times(32766, u'B') + u"1"_s, kFalse); }, true},
        LimitCase{"FilterNothingRemoved", [] { str.RemoveNonNum(times(40000, u'1'), kTrue); }, false},
        LimitCase{"IsValidNumberLongDigits", [] { EXPECT_EQ(str.IsValidNumber(times(40000, u'1'), kFalse, kFalse), kTrue); }, false},
        LimitCase{"IsValidNumberBadCharacterPast",
                  [] { str.IsValidNumber(times(32766, u'1') + u"x"_s, kFalse, kFalse); }, true},
        LimitCase{"PadNeverFails", [] { EXPECT_EQ(str.PadLeading(k32768, 32767, u"x"_s).size(), 32767); }, false}),
    [](const ::testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

} // namespace
