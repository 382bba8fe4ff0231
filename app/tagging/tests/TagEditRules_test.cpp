/*
 * Unit tests for the pure tag-editing rules: stripping a leading track number, picking out the
 * fields a user changed, tracking whether several files agree on a field, and deriving the artist,
 * title and folder values from a path. Each rule is driven by a table of inputs and expected
 * outputs, so the tables also spell out the edge cases the rules keep.
 */
#include "app/tagging/TagComparison.h"
#include "app/tagging/TagEditRules.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(TagEditRulesTest, StripTrackNoRemovesOnlyALeadingNumberAndItsSeparator)
{
    struct Case {
        QString text;
        QString sep;
        QString expected;
    };
    // The leading number is parsed loosely: it may carry a sign, a decimal point, an exponent or a
    // thousands comma ("+1.5e2", "1,000"), but "1.2.3" is not taken. A leading blank, an empty
    // separator, or text that starts with a letter leaves the text whole. The separator match
    // ignores letter case, as "12X" with "x" shows.
    const Case cases[] = {
        {u"07 - Intro"_s, u"-"_s, u"Intro"_s},
        {u"07 Intro"_s, u" "_s, u"Intro"_s},
        {u"2001 A Space Odyssey"_s, u" "_s, u"A Space Odyssey"_s},
        {u"Track 1"_s, u" "_s, u"Track 1"_s},
        {u"07 Intro"_s, u""_s, u"07 Intro"_s},
        {u"Intro"_s, u"-"_s, u"Intro"_s},
        {u" -Intro"_s, u"-"_s, u" -Intro"_s},
        {u"+1.5e2 x Intro"_s, u"x"_s, u"Intro"_s},
        {u"1,000 - Intro"_s, u"-"_s, u"Intro"_s},
        {u"12X Intro"_s, u"x"_s, u"Intro"_s},
        // A separator of several characters loses only its first character with the number.
        {u"03 -- Intro"_s, u"--"_s, u"- Intro"_s},
        {u"1.2.3 - Intro"_s, u"-"_s, u"1.2.3 - Intro"_s},
        {u"07 -"_s, u"-"_s, u""_s},
    };
    // Each failure prints both the text and the separator so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(TagEditRules::StripTrackNo(c.text, c.sep), c.expected)
            << c.text.toStdString() << " / '" << c.sep.toStdString() << "'";
}

TEST(TagEditRulesTest, OnlyATextThatDiffersFromWhatWasShownIsANewValue)
{
    // `NewValues` keeps a field only where the current text differs from the shown text and is not
    // empty. Unchanged and cleared fields both come back empty, so an empty field means leave it
    // alone.
    TagValues shown{{u"Abba"_s, u"Song"_s, u""_s, u"1999"_s, u"Rock"_s, u"c"_s}};
    TagValues now{{u"ABBA"_s, u"Song"_s, u"New"_s, u""_s, u"Rock"_s, u"c"_s}};
    const TagValues newValues = TagEditRules::NewValues(shown, now);
    EXPECT_EQ(newValues, (TagValues{{u"ABBA"_s, u""_s, u"New"_s, u""_s, u""_s, u""_s}}))
        << "a case-only change is a change; a cleared box is none";
    EXPECT_TRUE(TagEditRules::AnyChange(newValues));
    EXPECT_FALSE(TagEditRules::AnyChange(TagEditRules::NewValues(shown, shown)));
    // A cleared box is not a change, so a field cannot be blanked through this path.
    TagValues cleared = shown;
    cleared[TagField::kArtist].clear();
    EXPECT_FALSE(TagEditRules::AnyChange(TagEditRules::NewValues(shown, cleared)));
}

TEST(TagEditRulesTest, AFieldDiffersForGoodOnceTwoFilesDisagree)
{
    // `Differs` stays false with one file, becomes true once two files disagree, and later
    // agreeing files do not undo it. `Last` holds the values added most recently.
    TagComparison comparison;
    comparison.Add({{u"A"_s, u"T1"_s, u"Al"_s, u"2000"_s, u"Rock"_s, u""_s}});
    for (std::size_t field = 0; field < kTagFieldCount; ++field)
        EXPECT_FALSE(comparison.Differs(static_cast<TagField>(field))) << "one file differs from nothing";
    comparison.Add({{u"B"_s, u"T2"_s, u"Al"_s, u"2000"_s, u"rock"_s, u""_s}});
    comparison.Add({{u"B"_s, u"T2"_s, u"Al"_s, u"2000"_s, u"rock"_s, u""_s}});
    EXPECT_TRUE(comparison.Differs(TagField::kArtist)) << "the third file agreeing with the second changes nothing";
    EXPECT_TRUE(comparison.Differs(TagField::kTrack));
    EXPECT_FALSE(comparison.Differs(TagField::kAlbum));
    EXPECT_FALSE(comparison.Differs(TagField::kYear));
    EXPECT_TRUE(comparison.Differs(TagField::kGenre)) << "letter case counts";
    EXPECT_FALSE(comparison.Differs(TagField::kComment));
    EXPECT_EQ(comparison.Last()[TagField::kArtist], u"B"_s);
}

TEST(TagEditRulesTest, FieldsDerivedFromTheFileNameAndFolder)
{
    // The parent folder's name loses the part from its dot on, e.g. "Live.1999" gives "Live"; a
    // name without a dot is kept whole, spaces included.
    EXPECT_EQ(TagEditRules::FolderName(u"/music/Live.1999/01 - Intro.mp3"_s), u"Live"_s);
    EXPECT_EQ(TagEditRules::FolderName(u"/music/The Band/x.mp3"_s), u"The Band"_s);

    struct TrackCase {
        QString path;
        bool strip;
        QString sep;
        QString expected;
    };
    // The track is the bare file name without folder or its final ".mp3", so "Intro.Part 2" keeps
    // its inner dot. Stripping with an empty separator still removes "07 ".
    const TrackCase tracks[] = {
        {u"/m/07 - Intro.mp3"_s, true, u"-"_s, u"Intro"_s},
        {u"/m/07 Intro.mp3"_s, true, u""_s, u"Intro"_s},
        {u"/m/07 - Intro.mp3"_s, false, u"-"_s, u"07 - Intro"_s},
        {u"/m/Intro.Part 2.mp3"_s, false, u"-"_s, u"Intro.Part 2"_s},
    };
    for (const TrackCase& c : tracks)
        EXPECT_EQ(TagEditRules::TrackFromFileName(c.path, c.strip, c.sep), c.expected) << c.path.toStdString();

    struct SplitCase {
        QString path;
        bool strip;
        bool trackFirst;
        QString artist;
        QString track;
    };
    // The name is split at the separator into artist, then title, swapped when `trackFirst` is
    // set. Stripping first removes a leading number. A name without the separator gives the whole
    // name as artist and an empty title.
    const SplitCase splits[] = {
        {u"/m/Artist - Title.mp3"_s, false, false, u"Artist"_s, u"Title"_s},
        {u"/m/Artist - Title.mp3"_s, false, true, u"Title"_s, u"Artist"_s},
        {u"/m/01 - Artist - Title.mp3"_s, true, false, u"Artist"_s, u"Title"_s},
        {u"/m/Artist.mp3"_s, false, false, u"Artist"_s, u""_s},
    };
    for (const SplitCase& c : splits) {
        const TagEditRules::ArtistTrack result = TagEditRules::SplitFileName(c.path, c.strip, u"-"_s, c.trackFirst);
        EXPECT_EQ(result.artist, c.artist) << c.path.toStdString();
        EXPECT_EQ(result.track, c.track) << c.path.toStdString();
    }
}

} // namespace
