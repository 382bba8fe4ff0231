/*
 * Table tests of three rules in LibraryRules: when a count reaches the progress threshold, which
 * masks in a "|" list belong to a type, and how a play-length text becomes seconds.
 */
#include "app/library/LibraryRules.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A threshold of 0 behaves as 200, and a negative threshold is always reached, even at a count of
// 0. Otherwise the count must be at least the threshold, so 32766 of 32767 is not reached.
TEST(LibraryRules, TheProgressThresholdWithItsDefaultAndNegativeValues)
{
    const struct {
        std::int32_t count;
        std::int16_t threshold;
        bool shown;
    } cases[] = {
        {199, 0, false},        {200, 0, true},         {49, 50, false},   {50, 50, true},
        {0, -1, true},          {0, -32768, true},      {32766, 32767, false}, {32767, 32767, true},
        {100000, 32767, true},  {0, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibraryRules::ReachesProgressThreshold(c.count, c.threshold), c.shown)
            << c.count << " of " << c.threshold;
}

TEST(LibraryRules, MasksOfOneTypeInListOrder)
{
    const QString masks = u"*.mp3|*.m3u|*.mp2"_s;
    // Types match regardless of letter case and surrounding spaces, so " Music File " matches
    // "music file" and both of its masks come back joined in list order.
    const QString types = u"Music File|PlayList| Music File "_s;
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Playlist", u"*.m3u"},
        {u"music file", u"*.mp3|*.mp2"},
        {u"Video", u""},
        {u"", u""},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(LibraryRules::MasksOfType(masks, types, QString::fromUtf16(type)), QString::fromUtf16(expected))
            << QString::fromUtf16(type).toStdString();
    // A mask without a type is of no type.
    EXPECT_EQ(LibraryRules::MasksOfType(u"*.mp3|*.ogg"_s, u"Music File"_s, u"Music File"_s), u"*.mp3"_s);
}

TEST(LibraryRules, PlayLengthsInSecondsAndRowsWithoutOneAsZero)
{
    // Only "minutes:seconds" counts, and the minutes may exceed 59: 120:59 gives 120 × 60 + 59 =
    // 7259. Spaces around either part are allowed, and any other form gives 0.
    const std::pair<const char16_t*, std::int64_t> cases[] = {
        {u"03:25", 205}, {u"75:00", 4500}, {u"00:00", 0}, {u" 1 : 05 ", 65}, {u"120:59", 7259},
        {u"", 0},        {u"abc", 0},      {u"3", 0},     {u"03:", 0},      {u":25", 0},
        {u"1:02:03", 0},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(LibraryRules::PlayLengthSeconds(QString::fromUtf16(text)), seconds)
            << QString::fromUtf16(text).toStdString();
}

} // namespace
