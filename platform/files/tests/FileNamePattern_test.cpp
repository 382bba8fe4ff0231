/*
 * Tests FileNamePattern against file names, one parameterised case each: letter case is ignored on
 * both sides, including non-Latin letters; * takes any run of characters, even none, a leading dot
 * and the empty name; ? takes exactly one character; brackets and # stand for themselves; an empty
 * pattern matches nothing. *.* takes a name without a dot, while *.m* still needs its dot.
 */
#include "platform/files/FileNamePattern.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::FileNamePattern;

namespace {

// name becomes the case's test name, so it has to be unique and made only of letters, digits and
// underscores.
struct PatternCase {
    const char* name;
    QString pattern;
    QString fileName;
    bool matches;
};

class FileNamePatterns : public ::testing::TestWithParam<PatternCase> {};

// Each case builds a fresh pattern, so no state carries over from one case to the next.
TEST_P(FileNamePatterns, MatchAsTheFileSystemSearchDoes)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(FileNamePattern(c.pattern).matches(c.fileName), c.matches)
        << c.pattern.toStdString() << " against " << c.fileName.toStdString();
}

// The StarBacktracks cases need * to give characters back after a first wrong choice: in *abd over
// abcabd, the first ab leads nowhere and the match ends at the second.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FileNamePatterns,
    ::testing::Values(PatternCase{"Extension", u"*.mp3"_s, u"a.mp3"_s, true},
                      PatternCase{"ExtensionIgnoresCase", u"*.mp3"_s, u"B SIDE.MP3"_s, true},
                      PatternCase{"PatternCaseIgnored", u"*.MP3"_s, u"a.mp3"_s, true},
                      PatternCase{"NonLatinCaseIgnored", u"ДОЖДЬ*"_s, u"дождь.mp3"_s, true},
                      PatternCase{"LongerExtensionIsNoMatch", u"*.mp3"_s, u"a.mp3x"_s, false},
                      PatternCase{"ShorterExtensionIsNoMatch", u"*.mp3"_s, u"a.mp"_s, false},
                      PatternCase{"DotInsideName", u"*.mp3"_s, u"a.b.mp3"_s, true},
                      PatternCase{"HiddenName", u"*.mp3"_s, u".hidden.mp3"_s, true},
                      PatternCase{"StarAloneMatchesAll", u"*"_s, u"README"_s, true},
                      PatternCase{"StarDotStarMatchesNameWithoutDot", u"*.*"_s, u"README"_s, true},
                      PatternCase{"StarDotPrefixNeedsItsDot", u"*.m*"_s, u"README"_s, false},
                      PatternCase{"QuestionIsOneCharacter", u"track?.mp3"_s, u"track1.mp3"_s, true},
                      PatternCase{"QuestionIsNotTwo", u"track?.mp3"_s, u"track12.mp3"_s, false},
                      PatternCase{"QuestionIsNotNone", u"track?.mp3"_s, u"track.mp3"_s, false},
                      PatternCase{"BracketIsItself", u"[live]*"_s, u"[live] #1.mp3"_s, true},
                      PatternCase{"BracketIsNoCharacterClass", u"[lv]*"_s, u"live.mp3"_s, false},
                      PatternCase{"HashIsItself", u"#*.mp3"_s, u"#1.mp3"_s, true},
                      PatternCase{"ExactName", u"player.exe"_s, u"Player.EXE"_s, true},
                      PatternCase{"ExactNameOnly", u"player.exe"_s, u"player.exe.bak"_s, false},
                      PatternCase{"StarBacktracks", u"*a*b*c"_s, u"xxaxxbxxaxc"_s, true},
                      PatternCase{"StarBacktracksToFailure", u"*a*b*c"_s, u"xxaxxcxxbx"_s, false},
                      PatternCase{"StarsBetweenLetters", u"a*b*c"_s, u"aXbXc"_s, true},
                      PatternCase{"StarBacktracksOverARepeat", u"*abd"_s, u"abcabd"_s, true},
                      PatternCase{"StarTakesAHiddenName", u"*"_s, u".hidden"_s, true},
                      PatternCase{"StarMatchesTheEmptyName", u"*"_s, QString(), true},
                      PatternCase{"HashQuestionAndNonLatinTogether", u"#? Ω*"_s, u"#1 Ωmega"_s, true},
                      PatternCase{"EmptyPatternMatchesNothing", QString(), u"a.mp3"_s, false}),
    [](const ::testing::TestParamInfo<PatternCase>& param) { return std::string(param.param.name); });

} // namespace
