#include "platform/ui/ListColumnTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ListColumnTexts;

namespace {

// A text is held from its second time in a column on, under one number, and only for that column.
TEST(ListColumnTexts, ATextGivenAgainIsHeldOnceUnderOneNumber)
{
    ListColumnTexts texts;
    EXPECT_EQ(texts.share(1, u"Artist 7"_s, 10), -1);
    const int number = texts.share(1, u"Artist 7"_s, 10);
    ASSERT_GE(number, 0);
    EXPECT_EQ(texts.text(1, number), u"Artist 7"_s);
    EXPECT_EQ(texts.share(1, u"Artist 7"_s, 10), number);
    EXPECT_EQ(texts.share(2, u"Artist 7"_s, 10), -1) << "another column";
    EXPECT_EQ(texts.share(1, QString(), 10), -1) << "an empty text";
    texts.clear();
    EXPECT_EQ(texts.share(1, u"Artist 7"_s, 10), -1) << "forgotten";
}

// Thousands of texts repeating in a long column each keep their own number and text, nearly all
// are taken in, and texts given once are not held.
TEST(ListColumnTexts, ManyRepeatedTextsKeepTheirNumbers)
{
    constexpr int kRows = 30000;
    constexpr int kArtists = 4001;
    ListColumnTexts texts;
    int held = 0;
    int wrong = 0;
    for (int n = 0; n < kRows; ++n) {
        const QString artist = u"Artist "_s + QString::number(n % kArtists);
        const int number = texts.share(0, artist, n);
        if (number >= 0)
            wrong += texts.text(0, number) != artist;
        held += texts.share(1, u"Title "_s + QString::number(n), n) >= 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(held, 0);
    int taken = 0;
    for (int n = 0; n < kArtists; ++n) {
        const QString artist = u"Artist "_s + QString::number(n);
        const int number = texts.share(0, artist, kRows);
        if (number >= 0) {
            ++taken;
            wrong += texts.text(0, number) != artist;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(taken, kArtists * 95 / 100);
}

} // namespace
