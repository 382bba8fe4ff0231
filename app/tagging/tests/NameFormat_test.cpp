/*
 * Checks NameFormat on file-name formats such as '[Artist] - [Track].mp3'. Token buttons grow the
 * format text, and GetFormat parses it into a separator count, token places and trimmed
 * separators. The parsed state then reads values out of a name, tells whether a name fits, and
 * builds a new name that NameCleanup cleans. Every parse replaces the state, and a format needing
 * more separators than the state holds raises a subscript error.
 */
#include "app/tagging/NameCleanup.h"
#include "app/tagging/NameFormat.h"

#include "platform/testing/ErrorOf.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::errorOf;

namespace {

QString q(const char16_t* text) { return QString::fromUtf16(text); }

// Parses into a fresh NameFormat, so each case starts from empty state.
NameFormat parsed(const QString& cFormat)
{
    NameFormat format;
    format.GetFormat(cFormat);
    return format;
}

struct ReadCase {
    const char16_t* format;
    const char16_t* name;
    TokenValues read;
};

// Only the three text fields are compared; whatever the track number token takes from the name is
// not checked here.
void expectReads(const ReadCase* first, const ReadCase* last)
{
    for (const ReadCase* c = first; c != last; ++c) {
        const TokenValues read = parsed(q(c->format)).ReadFileName(q(c->name));
        SCOPED_TRACE(q(c->format).toStdString() + " reading " + q(c->name).toStdString());
        EXPECT_EQ(read.track, c->read.track);
        EXPECT_EQ(read.artist, c->read.artist);
        EXPECT_EQ(read.album, c->read.album);
    }
}

// A separator and the token's text go in before the '.mp3' end marker, which is added when
// missing; with nothing before the marker the separator is left out, so '.mp3' plus the track
// number gives '[01].mp3'.
TEST(NameFormat, TokenButtonsExtendTheFormatBeforeItsEndMarker)
{
    const struct {
        const char16_t* format;
        std::int16_t token;
        const char16_t* sep;
        const char16_t* extended;
    } cases[] = {
        {u"", NameFormat::kArtist, u" - ", u"[Artist].mp3"},
        {u"[Artist].mp3", NameFormat::kTrack, u" - ", u"[Artist] - [Track].mp3"},
        {u"[01].mp3", NameFormat::kAlbum, u"", u"[01][Album].mp3"},
        // The separator goes in as typed, blanks and all.
        {u"[Track]", NameFormat::kArtist, u"  _", u"[Track]  _[Artist].mp3"},
        // Only the exact end marker is taken off; another spelling stays as text.
        {u"[Artist].MP3", NameFormat::kTrack, u" - ", u"[Artist].MP3 - [Track].mp3"},
        {u".mp3", NameFormat::kTrackNo, u"-", u"[01].mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameFormat::SetFormat(c.token, q(c.format), q(c.sep)), q(c.extended)) << q(c.format).toStdString();

    // Token numbers run from 0 to 3; one past either end raises the subscript error, which errorOf
    // hands back as its code.
    EXPECT_EQ(errorOf([] { NameFormat::SetFormat(4, {}, {}); }), platform::kErrSubscriptOutOfRange);
    EXPECT_EQ(errorOf([] { NameFormat::SetFormat(-1, {}, {}); }), platform::kErrSubscriptOutOfRange);
}

TEST(NameFormat, ParsingGivesTheSeparatorCountTokenPlacesAndTrimmedSeparators)
{
    const struct {
        const char16_t* format;
        std::int16_t count;
        std::array<std::int16_t, 4> pos;
        std::array<const char16_t*, 5> seps;
    } cases[] = {
        {u"[01] - [Artist] - [Track] - [Album].mp3", 3, {1, 3, 2, 4}, {u"", u"-", u"-", u"-", u""}},
        {u"[Artist] [Track].mp3", 1, {0, 2, 1, 0}, {u"", u" ", u"", u"", u""}},
        {u"[Track]_[Artist].mp3", 1, {0, 1, 2, 0}, {u"", u"_", u"", u"", u""}},
        {u"CurrentFolder/[Artist]/[Album]/Filename.mp3", 1, {0, 0, 1, 2}, {u"", u"/", u"", u"", u""}},
        {u"Song.mp3", -1, {0, 0, 0, 0}, {u"", u"", u"", u"", u""}},
        {u"[Artist].mp3", 0, {0, 0, 1, 0}, {u"", u"", u"", u"", u""}},
        // Blanks only are held as one blank; a longer separator is held whole.
        {u"[Artist]   [Track].mp3", 1, {0, 2, 1, 0}, {u"", u" ", u"", u"", u""}},
        {u"[Artist][Track].mp3", 1, {0, 2, 1, 0}, {u"", u" ", u"", u"", u""}},
        {u"[Artist] -- [Track] by [Album].mp3", 2, {0, 2, 1, 3}, {u"", u"--", u"by", u"", u""}},
        // Nothing after the last token is a separator, whatever the end looks like.
        {u"[Track] - [Artist] - .MP3", 1, {0, 1, 2, 0}, {u"", u"-", u"", u"", u""}},
        // A "]" of no token still counts as a separator's place.
        {u"[01] - [Artist] - [Track] - [Album] - [Disc].mp3", 4, {1, 3, 2, 4}, {u"", u"-", u"-", u"-", u"-"}},
    };
    // Places are 1-based positions in the format, listed by token index, 0 for a token not there;
    // the count is one less than the bracketed tokens, so none gives -1. Separator n sits before
    // the token in place n+1, text before the first token is no separator, and two tokens with
    // nothing between hold one blank.
    for (const auto& c : cases) {
        const NameFormat format = parsed(q(c.format));
        SCOPED_TRACE(q(c.format).toStdString());
        EXPECT_EQ(format.nTokenCount(), c.count);
        for (std::int16_t i = 0; i < NameFormat::kTokens; ++i)
            EXPECT_EQ(format.nTokenPos(i), c.pos[static_cast<std::size_t>(i)]) << "token " << i;
        for (std::int16_t n = 0; n <= NameFormat::kSeparators; ++n)
            EXPECT_EQ(format.cFormatSep(n), q(c.seps[static_cast<std::size_t>(n)])) << "separator " << n;
    }
}

TEST(NameFormat, ATokenTypedInAnyLetterCaseHasItsPlaceAndIsReadAndBuilt)
{
    // The first place a token takes is kept: the trailing '[artist]' adds a separator place but
    // leaves the artist at place 2.
    const NameFormat format = parsed(u"[01] - [ARTIST] - [track] - [Album] - [artist].mp3"_s);
    EXPECT_EQ(format.nTokenPos(NameFormat::kTrackNo), 1);
    EXPECT_EQ(format.nTokenPos(NameFormat::kArtist), 2);
    EXPECT_EQ(format.nTokenPos(NameFormat::kTrack), 3);
    EXPECT_EQ(format.nTokenPos(NameFormat::kAlbum), 4);

    const NameFormat typed = parsed(u"[artist] - [Track].mp3"_s);
    EXPECT_EQ(typed.ReadFileName(u"Queen - Innuendo"_s).artist, u"Queen"_s);
    EXPECT_EQ(typed.BuildFileName({u"Innuendo"_s, u"Queen"_s, {}}, u"x.mp3"_s, {}, NameCleanup({})).name,
              u"Queen - Innuendo.mp3"_s);
}

TEST(NameFormat, EveryParseStartsAfreshAndAFormatTooLongForTheStateLeavesItAlone)
{
    NameFormat format;
    format.GetFormat(u"[01] - [Artist] - [Track] - [Album].mp3"_s);
    // After a format with four tokens, one with none must clear every place and separator rather
    // than keep the old ones.
    format.GetFormat(u"Song.mp3"_s);
    EXPECT_EQ(format.nTokenCount(), -1);
    for (std::int16_t i = 0; i < NameFormat::kTokens; ++i)
        EXPECT_EQ(format.nTokenPos(i), 0);
    EXPECT_EQ(format.cFormatSep(1), QString());

    format.GetFormat(u"[Artist] - [Track].mp3"_s);
    // Six tokens need one separator more than the state holds, so parsing raises the error and the
    // artist and track state parsed just before survives.
    EXPECT_EQ(errorOf([&] { format.GetFormat(u"[a] [b] [c] [d] [e] [f].mp3"_s); }),
              platform::kErrSubscriptOutOfRange);
    EXPECT_EQ(format.nTokenCount(), 1);
    EXPECT_EQ(format.nTokenPos(NameFormat::kArtist), 1);
    EXPECT_EQ(format.cFormatSep(1), u"-"_s);

    // nTokenPos takes the same 0 to 3 range as the buttons.
    EXPECT_EQ(errorOf([&] { format.nTokenPos(4); }), platform::kErrSubscriptOutOfRange);
}

// The name is cut at the first match of each separator from left to right and each field is
// trimmed, so with a blank separator 'Queen Innuendo Live' gives the artist 'Queen' and the rest
// to the track. The track number token takes its field without filling any of the three values.
TEST(NameFormat, ReadingCutsTheNameAtEachSeparatorInTurn)
{
    const ReadCase cases[] = {
        {u"[01] - [Artist] - [Track].mp3", u"07 - The Beatles - Help!", {u"Help!"_s, u"The Beatles"_s, {}}},
        {u"[Track]_[Artist]_[Album].mp3", u"  Song _Band_ Album ", {u"Song"_s, u"Band"_s, u"Album"_s}},
        {u"[Artist] [Track].mp3", u"Queen Innuendo Live", {u"Innuendo Live"_s, u"Queen"_s, {}}},
        {u"[Album] - [01] - [Track].mp3", u"Help! - 07 - Yesterday", {u"Yesterday"_s, {}, u"Help!"_s}},
        {u"Сплин [Track].mp3", u"Романс", {u"Романс"_s, {}, {}}},
        {u"[Artist] - [Track].mp3", u"Сплин - Романс", {u"Романс"_s, u"Сплин"_s, {}}},
        // A missing separator gives its field, and every later one, what is left of the name.
        {u"[Artist] - [Track].mp3", u"Help!", {u"Help!"_s, u"Help!"_s, {}}},
        {u"[Artist] - [Track] - [Album].mp3", u"A - B", {u"B"_s, u"A"_s, u"B"_s}},
        // A separator is found whole and in its own letter case, and leaves nothing of itself
        // in the next field.
        {u"[Artist] -- [Track].mp3", u"Jay-Z -- Big-Pimpin", {u"Big-Pimpin"_s, u"Jay-Z"_s, {}}},
        {u"[Track] by [Artist].mp3", u"Stand By Me by Ben E. King", {u"Stand By Me"_s, u"Ben E. King"_s, {}}},
        {u"[Track] x [Artist].mp3", u"Xanadu X x ONJ", {u"Xanadu X"_s, u"ONJ"_s, {}}},
        {u"Song.mp3", u"07 - Help!", {}},
    };
    expectReads(std::begin(cases), std::end(cases));
}

// A name fits when it holds each separator after the one before; the last field is the rest.
TEST(NameFormat, ANameFitsWhenItHoldsEverySeparatorInTurn)
{
    const struct {
        const char16_t* format;
        const char16_t* name;
        bool fits;
    } cases[] = {
        {u"[Artist] - [Track].mp3", u"Queen - Innuendo", true},
        {u"[Artist] - [Track].mp3", u"Queen-Innuendo", true}, // separators are read trimmed
        {u"[Artist] - [Track].mp3", u".._1", false},
        {u"[Artist] - [Track].mp3", u"Help!", false},
        {u"[01] - [Artist] - [Track].mp3", u"07 - Help!", false},
        {u"[01] - [Artist] - [Track].mp3", u"07 - Band - Song - Remix", true},
        {u"[Track] by [Artist].mp3", u"Stand By Me", false}, // found in its own letter case only
        {u"[Track]_[Artist]_[Album].mp3", u"Song__", true},   // empty fields still fit
        {u"[Track].mp3", u"anything at all", true},
        {u"Song.mp3", u"07 - Help!", true},
    };
    // Separators are looked for in order, trimmed as parsed and in their own letter case; '07 -
    // Help!' holds one '-' where the format needs two. A format with no separator, or no token,
    // fits any name.
    for (const auto& c : cases)
        EXPECT_EQ(parsed(q(c.format)).FitsFileName(q(c.name)), c.fits) << q(c.format).toStdString() << " / "
                                                                      << q(c.name).toStdString();
    // Four separators: the fits check raises the subscript error for this format, as reading does
    // below.
    const NameFormat tooLong = parsed(u"[01] - [Artist] - [Track] - [Album] - [Disc].mp3"_s);
    EXPECT_EQ(errorOf([&] { tooLong.FitsFileName(u"1 - 2 - 3 - 4 - 5"_s); }), platform::kErrSubscriptOutOfRange);
}

TEST(NameFormat, TheLastFieldIsTheRestOfTheNameWhateverItHolds)
{
    const ReadCase cases[] = {
        {u"[Artist] - [Track].mp3", u"Band - Live | Loud", {u"Live | Loud"_s, u"Band"_s, {}}},
        {u"[Track].mp3", u"|a|b|", {u"|a|b|"_s, {}, {}}},
        {u"[01] - [Artist] - [Track].mp3", u"07 - Band - Song - Remix", {u"Song - Remix"_s, u"Band"_s, {}}},
        {u"[Artist]|[Track].mp3", u"a|b|c", {u"b|c"_s, u"a"_s, {}}},
    };
    expectReads(std::begin(cases), std::end(cases));
}

TEST(NameFormat, AFormatWithMoreFieldsThanANameIsReadIntoFailsAtTheReading)
{
    const NameFormat format = parsed(u"[01] - [Artist] - [Track] - [Album] - [Disc].mp3"_s);
    // A format with four separators raises on reading, while one with three reads a name holding
    // none of them without any error.
    EXPECT_EQ(errorOf([&] { format.ReadFileName(u"1 - 2 - 3 - 4 - 5"_s); }), platform::kErrSubscriptOutOfRange);
    // errorOf gives 0 when the call raises nothing.
    EXPECT_EQ(errorOf([] { parsed(u"[01] - [Artist] - [Track] - [Album].mp3"_s).ReadFileName(u"x"_s); }), 0);
}

TEST(NameFormat, BuildingJoinsTheGivenValuesCleansAndKeepsTheFilesExtension)
{
    // autoCap raises each word's first letter and leaves the rest, autoCapUpper also lowers the
    // rest, and retainTrackNo puts the old file's leading digits in front, joined by sepText
    // between blanks or, without sepText, by one blank; 'A1.mp3' has no leading digits, so nothing
    // is added.
    const BuildOptions plain;
    BuildOptions capitals;
    capitals.autoCap = true;
    BuildOptions lowerFirst = capitals;
    lowerFirst.autoCapUpper = true;
    BuildOptions keepNumber = capitals;
    keepNumber.retainTrackNo = true;
    keepNumber.sepText = u"-"_s;
    BuildOptions keepNumberNoSep = plain;
    keepNumberNoSep.retainTrackNo = true;

    const struct {
        const char16_t* format;
        TokenValues values;
        const char16_t* file;
        const BuildOptions& options;
        const char16_t* rep;
        const char16_t* built;
    } cases[] = {
        {u"[Artist] - [Track].mp3", {u"innuendo"_s, u"queen"_s, {}}, u"03 queen.mp3", keepNumber, u"",
         u"03 - Queen - Innuendo.mp3"},
        {u"[Artist] - [Track].mp3", {u"Innuendo"_s, u"Queen"_s, {}}, u"03 queen.mp3", keepNumberNoSep, u"",
         u"03 Queen - Innuendo.mp3"},
        {u"[Artist] - [Track].mp3", {u"Innuendo"_s, u"Queen"_s, {}}, u"A1.mp3", keepNumber, u"",
         u"Queen - Innuendo.mp3"},
        {u"[Track] - [Artist] - [Album].mp3", {u"Innuendo"_s, u"Queen"_s, u"Innuendo"_s}, u"x.MP3", plain, u"",
         u"Innuendo - Queen - Innuendo.MP3"},
        {u"[Track].mp3", {u"a.b"_s, {}, {}}, u"old.name.ogg", plain, u"", u"a.b.ogg"},
        // An empty value leaves out itself and its separator; one at the end keeps the
        // separator after the last value given.
        {u"[Artist] - [Track].mp3", {u"Song"_s, {}, {}}, u"x.mp3", plain, u"", u"Song.mp3"},
        {u"[Artist] - [Track] - [Album].mp3", {u"Innuendo"_s, u"Queen"_s, {}}, u"x.mp3", plain, u"",
         u"Queen - Innuendo - .mp3"},
        {u"[01] - [Track].mp3", {u"Song"_s, {}, {}}, u"07 x.mp3", plain, u"", u"Song.mp3"},
        // Blanks-only separators join with three blanks, which the clean-up makes one.
        {u"[Artist] [Track].mp3", {u"Innuendo"_s, u"Queen"_s, {}}, u"x.mp3", plain, u"", u"Queen Innuendo.mp3"},
        {u"[Track].mp3", {u"HELLO world (live)"_s, {}, {}}, u"x.mp3", capitals, u"", u"HELLO World (Live).mp3"},
        {u"[Track].mp3", {u"HELLO world (live)"_s, {}, {}}, u"x.mp3", lowerFirst, u"", u"Hello World (Live).mp3"},
        {u"[Artist] - [Track].mp3", {u"романс"_s, u"сплин"_s, {}}, u"x.mp3", capitals, u"", u"Сплин - Романс.mp3"},
        {u"[Artist] - [Track].mp3", {u"What?"_s, u"AC/DC"_s, {}}, u"x.mp3", plain, u"", u"ACDC - What.mp3"},
        {u"[Artist] - [Track].mp3", {u"What?"_s, u"AC/DC"_s, {}}, u"x.mp3", plain, u"Space", u"AC DC - What .mp3"},
        {u"[Artist]|[Track].mp3", {u"b"_s, u"a"_s, {}}, u"x.mp3", plain, u"", u"a b.mp3"},
    };
    // The extension comes from the old file name after its last dot, in its own letter case, so
    // 'old.name.ogg' gives '.ogg' while the value's own dot in 'a.b' stays. The clean-up runs over
    // the joined name: 'AC/DC' loses its slash or, with Space, gets a blank, and the '|' between
    // two values ends as a blank.
    for (const auto& c : cases) {
        const NewName built =
            parsed(q(c.format)).BuildFileName(c.values, q(c.file), c.options, NameCleanup(q(c.rep)));
        SCOPED_TRACE(q(c.format).toStdString() + " for " + q(c.file).toStdString());
        EXPECT_EQ(built.fault, NameFault::None);
        EXPECT_EQ(built.name, q(c.built));
    }
}

// Even with retainTrackNo and the numbered old name '07 x.mp3', a format whose tokens get no
// value, or that has no token, gives an Empty fault: the kept number alone makes no name here.
TEST(NameFormat, BuildingFromNoValueGivesNoName)
{
    BuildOptions keepNumber;
    keepNumber.retainTrackNo = true;
    const struct {
        const char16_t* format;
        TokenValues values;
    } cases[] = {
        {u"[Artist] - [Track].mp3", {{}, {}, u"Album"_s}},
        {u"[01] - [Album].mp3", {u"Song"_s, u"Queen"_s, {}}},
        {u"Song.mp3", {u"Song"_s, u"Queen"_s, u"Album"_s}},
        {u"", {u"Song"_s, u"Queen"_s, u"Album"_s}},
    };
    for (const auto& c : cases) {
        const NewName built =
            parsed(q(c.format)).BuildFileName(c.values, u"07 x.mp3"_s, keepNumber, NameCleanup({}));
        EXPECT_EQ(built.fault, NameFault::Empty) << q(c.format).toStdString();
        EXPECT_EQ(built.name, QString());
    }
}

TEST(NameFormat, BuildingFromValuesThatCleanAwayGivesNoName)
{
    // Titles that clean to nothing or to dots leave nothing before the extension, so the fault is
    // OnlyExtension rather than Empty.
    for (const char16_t* title : {u"???", u" ", u"...", u"/.:"}) {
        const NewName built =
            parsed(u"[Track].mp3"_s).BuildFileName({q(title), {}, {}}, u"x.mp3"_s, {}, NameCleanup({}));
        EXPECT_EQ(built.fault, NameFault::OnlyExtension) << q(title).toStdString();
        EXPECT_EQ(built.name, QString());
    }
    // A kept track number is a name of its own.
    BuildOptions keepNumber;
    keepNumber.retainTrackNo = true;
    const NewName numbered =
        parsed(u"[Track].mp3"_s).BuildFileName({u"???"_s, {}, {}}, u"07 x.mp3"_s, keepNumber, NameCleanup({}));
    // The kept digits and their joining blank stand before the extension, so a name is built where
    // the title alone cleaned away.
    EXPECT_EQ(numbered.name, u"07 .mp3"_s);
}

// Only the ASCII digits 0 to 9 count: a leading blank or letter gives nothing, and a digit of
// another script ends the run, as in the last case, which gives '1'.
TEST(NameFormat, LeadingDigitsAreTheDecimalDigitsAtTheStart)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"123 Song.mp3", u"123"}, {u"07-Song.mp3", u"07"}, {u"2024.mp3", u"2024"}, {u"A1.mp3", u""},
        {u"", u""},                {u" 1 Song.mp3", u""},  {u"٣ Song.mp3", u""},   {u"1٣ Song.mp3", u"1"},
    };
    for (const auto& [text, digits] : cases)
        EXPECT_EQ(NameFormat::GetLeadingDigits(q(text)), q(digits)) << q(text).toStdString();
}

} // namespace
