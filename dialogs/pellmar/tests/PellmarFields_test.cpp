/*
 * Checks how PellmarFields::read turns six bar-separated lists into one PellmarField per caption.
 * The arguments are, in order, captions, widths, length limits, browse-file flags, browse-folder
 * flags and semicolon-separated choice lists. The tests cover short lists, browse flag parsing,
 * choice distribution, an empty caption list, and values past the 16-bit range.
 */
#include "dialogs/pellmar/PellmarFields.h"

#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;

namespace {

TEST(PellmarFieldsTest, AFieldMissingFromAListTakesAnEmptyItem)
{
    // Three captions, but only one width, two limits, no file flags, one folder flag and two
    // choice lists, so the fields past each list's end must fall back to 0, false or no choices.
    const QList<PellmarField> fields =
        PellmarFields::read(u"Folder|Recurse Folder?|Active?"_s, u"50"_s, u"255|10"_s, QString(), u"-1"_s, u";a|b"_s);
    ASSERT_EQ(fields.size(), 3);

    struct Expected {
        QString caption;
        std::int16_t width;
        std::int16_t maxLength;
        bool browseDir;
        QStringList choices;
    };
    // Field 1 takes the empty choice list before the ";", so the "a|b" choices belong to field 2
    // and field 3 has none.
    const Expected expected[] = {
        {u"Folder"_s, 50, 255, true, {}},
        {u"Recurse Folder?"_s, 0, 10, false, {u"a"_s, u"b"_s}},
        {u"Active?"_s, 0, 0, false, {}},
    };
    for (qsizetype index = 0; index < fields.size(); ++index) {
        SCOPED_TRACE(index + 1);
        const PellmarField& field = fields.at(index);
        EXPECT_EQ(field.caption, expected[index].caption);
        EXPECT_EQ(field.width, expected[index].width);
        EXPECT_EQ(field.maxLength, expected[index].maxLength);
        EXPECT_FALSE(field.browseFile);
        EXPECT_EQ(field.browseDir, expected[index].browseDir);
        EXPECT_EQ(field.choices, expected[index].choices);
    }
}

TEST(PellmarFieldsTest, ABrowseFlagIsOnForAnyNonZeroNumber)
{
    struct Flag {
        QString item;
        bool on;
    };
    // A flag is on when the item starts with a non-zero whole number, even with leading blanks or
    // trailing text. Plain text, an empty item and "0.0" all count as off.
    const QList<Flag> flags = {
        {u"-1"_s, true}, {u"1"_s, true}, {u" 1"_s, true}, {u"-1 yes"_s, true},
        {u"0"_s, false}, {u""_s, false}, {u"x"_s, false}, {u"0.0"_s, false},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.item.toStdString());
        // The flag in the first place, and again in the second behind an item that is off.
        const QList<PellmarField> byFile =
            PellmarFields::read(u"A|B"_s, {}, {}, flag.item + u"|0|"_s + flag.item, {}, {});
        // Here the flag sits only in the second item, so field 1 must stay off and field 2 must
        // get the flag on browseDir alone.
        const QList<PellmarField> byDir = PellmarFields::read(u"A|B"_s, {}, {}, {}, u"0|"_s + flag.item, {});
        ASSERT_EQ(byFile.size(), 2);
        ASSERT_EQ(byDir.size(), 2);
        EXPECT_EQ(byFile.at(0).browseFile, flag.on);
        EXPECT_FALSE(byFile.at(0).browseDir);
        EXPECT_FALSE(byFile.at(1).browseFile);
        EXPECT_FALSE(byDir.at(0).browseDir);
        EXPECT_EQ(byDir.at(1).browseDir, flag.on);
        EXPECT_FALSE(byDir.at(1).browseFile);
    }
}

TEST(PellmarFieldsTest, ChoicesGoFromFieldToFieldBySemicolons)
{
    struct Case {
        const char* name;
        QString fieldList;
        QString comboList;
        QList<QStringList> choices;
    };
    // The last case gives two choice lists for one field, and the extra list is dropped rather
    // than adding a field.
    const QList<Case> cases = {
        {"the music folder list",
         u"Folder|Recurse Folder?|Active?"_s,
         u";Recurse|No Recurse;Active|Not Active"_s,
         {{}, {u"Recurse"_s, u"No Recurse"_s}, {u"Active"_s, u"Not Active"_s}}},
        {"the file type list",
         u"Extension|File Type"_s,
         u";Music File|Playlist"_s,
         {{}, {u"Music File"_s, u"Playlist"_s}}},
        {"no choices at all", u"A|B"_s, QString(), {{}, {}}},
        {"only the first field", u"A|B|C"_s, u"x|y"_s, {{u"x"_s, u"y"_s}, {}, {}}},
        {"a single choice", u"A|B"_s, u";only"_s, {{}, {u"only"_s}}},
        {"a list for a field that is not there", u"A"_s, u"x;y"_s, {{u"x"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<PellmarField> fields = PellmarFields::read(c.fieldList, {}, {}, {}, {}, c.comboList);
        ASSERT_EQ(fields.size(), c.choices.size());
        for (qsizetype index = 0; index < fields.size(); ++index)
            EXPECT_EQ(fields.at(index).choices, c.choices.at(index)) << "field " << index + 1;
    }
}

TEST(PellmarFieldsTest, AnEmptyFieldListIsOneFieldWithoutACaption)
{
    // All six lists empty still yields exactly one field, with an empty caption, zero sizes, no
    // browse flags and no choices.
    const QList<PellmarField> fields = PellmarFields::read({}, {}, {}, {}, {}, {});
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields.at(0).caption, QString());
    EXPECT_EQ(fields.at(0).width, 0);
    EXPECT_EQ(fields.at(0).maxLength, 0);
    EXPECT_FALSE(fields.at(0).browseFile);
    EXPECT_FALSE(fields.at(0).browseDir);
    EXPECT_TRUE(fields.at(0).choices.isEmpty());
}

TEST(PellmarFieldsTest, AWidthOrLimitPastSixteenBitsIsAnOverflow)
{
    struct Case {
        QString widths;
        QString limits;
        int error;
    };
    // Widths and limits must fit a signed 16-bit value. -32768 and 32767 pass with error 0, while
    // one step past either end raises Overflow, also when it comes later in the list.
    const QList<Case> cases = {
        {u"40000"_s, {}, platform::kErrOverflow},
        {u"10|32768"_s, {}, platform::kErrOverflow},
        {u"-32769"_s, {}, platform::kErrOverflow},
        {{}, u"40000"_s, platform::kErrOverflow},
        {{}, u"5|32768"_s, platform::kErrOverflow},
        {u"32767"_s, u"32767"_s, 0},
        {u"-32768"_s, u"-32768"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.widths + u" / "_s + c.limits).toStdString());
        EXPECT_EQ(errorOf([&] { PellmarFields::read(u"A|B"_s, c.widths, c.limits, {}, {}, {}); }), c.error);
    }
}

} // namespace
