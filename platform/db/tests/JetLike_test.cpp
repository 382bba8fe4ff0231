/*
 * Checks the wildcard matcher against a table of pattern, text and expected result, running every
 * row twice: once on UTF-16 text and once on the same text as UTF-8 bytes. Both runs must give the
 * table's answer. The rows cover *, ?, # and bracket classes with ranges and negation, and
 * brackets used to take a wildcard literally. They also cover % and _ standing for themselves, an
 * unclosed class, several stars that must backtrack, empty input, and letter case folded across
 * scripts. A second test checks that escaped() gives a pattern matching only its own text, which
 * can still take a trailing star.
 */
#include "platform/db/JetLike.h"

#include "DbTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::JetLikePattern;

namespace {

// One row of the table: the pattern, the text tried against it, and whether they must match.
struct LikeCase {
    const char16_t* pattern;
    const char16_t* text;
    bool matches;
};

// Lets gtest name a failing row by its pattern and text; the " ~ " only separates the two.
void PrintTo(const LikeCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.pattern).toStdString() << " ~ " << QString::fromUtf16(c.text).toStdString();
}

class JetLikeTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(JetLikeTest, MatchesAsTheDatabaseDoes)
{
    const LikeCase& c = GetParam();
    const JetLikePattern pattern{QStringView(c.pattern)};
    EXPECT_EQ(pattern.matches(QStringView(c.text)), c.matches);
    // The UTF-8 path gets the same text after conversion and must agree with the UTF-16 path on
    // every row.
    EXPECT_EQ(pattern.matchesUtf8(QString::fromUtf16(c.text).toUtf8().toStdString()), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Wildcards, JetLikeTest,
    ::testing::Values(LikeCase{u"abba*", u"ABBA Gold", true}, LikeCase{u"*gold*", u"ABBA Gold", true},
                      LikeCase{u"*gold", u"ABBA Gold Hits", false}, LikeCase{u"a?c", u"abc", true},
                      LikeCase{u"a?c", u"ac", false}, LikeCase{u"#1", u"21", true}, LikeCase{u"#1", u"x1", false},
                      LikeCase{u"[a-c]x", u"Bx", true}, LikeCase{u"[!a-c]x", u"bx", false},
                      LikeCase{u"[!a-c]x", u"dx", true}, LikeCase{u"[*]", u"*", true}, LikeCase{u"[*]", u"a", false},
                      LikeCase{u"a[?]", u"a?", true}, LikeCase{u"a[?]", u"ab", false}, LikeCase{u"[#]1", u"#1", true},
                      LikeCase{u"[[]x]", u"[x]", true}, LikeCase{u"100%", u"100%", true},
                      LikeCase{u"100%", u"1000", false}, LikeCase{u"a_c", u"abc", false},
                      LikeCase{u"a_c", u"a_c", true}, LikeCase{u"[a-", u"a-", false},
                      LikeCase{u"*a*a*a*", u"banana", true}, LikeCase{u"*a*a*a*a*", u"banana", false},
                      LikeCase{u"", u"", true}, LikeCase{u"", u"x", false}, LikeCase{u"*", u"", true},
                      // Letter case is folded in every script, "ß" included.
                      LikeCase{u"ÉCOLE*", u"école normale", true}, LikeCase{u"STRASSE", u"Straße", true},
                      LikeCase{u"*σ*", u"ΣΑΣ", true}, LikeCase{u"москва", u"МОСКВА", true},
                      LikeCase{u"東京*", u"東京タワー", true}, LikeCase{u"?ワ*", u"東京タワー", false},
                      LikeCase{u"??タ*", u"東京タワー", true}));

TEST(JetLikeEscapeTest, EscapedTextMatchesOnlyItself)
{
    // Each text holds characters the escaper must make literal: wildcards, brackets, %, _ and a
    // lone ].
    for (const QString& text : {u"50% [off] *now*?"_s, u"#1 hit_"_s, u"a]b"_s}) {
        const QString escaped = JetLikePattern::escaped(text);
        EXPECT_TRUE(JetLikePattern(QStringView(escaped)).matches(text)) << escaped.toStdString();
        // One more character must break the match, so no escaped character has turned into a star.
        EXPECT_FALSE(JetLikePattern(QStringView(escaped)).matches(QString(text + u'x'))) << escaped.toStdString();
        // The escaped form still works as a prefix: with a star added it matches any text that
        // starts with the original.
        EXPECT_TRUE(JetLikePattern(QString(escaped + u'*')).matches(QString(text + u"tail"_s)));
    }
    // Each of * ? # [ is wrapped in brackets, while a ] outside a class stays as it is.
    EXPECT_EQ(JetLikePattern::escaped(u"a*b?c#d[e]"), u"a[*]b[?]c[#]d[[]e]"_s);
    // The escaped star is literal, so with a real star after it only texts starting with "*"
    // match, and "abc" does not.
    EXPECT_FALSE(JetLikePattern(QString(JetLikePattern::escaped(u"*") + u'*')).matches(u"abc"));
}

} // namespace
