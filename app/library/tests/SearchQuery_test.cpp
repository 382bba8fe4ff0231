/*
 * Checks the SQL and caption that BuildMP3SearchSQL makes from a search window's input, by running
 * the SQL on a small catalogue and comparing the sorted Track column of the rows it returns. The
 * field boxes and the quick-search box are tested apart, and each path is shown to ignore the
 * other's box. The fixture pairs names holding pattern characters with decoys, so a result tells
 * whether a character was taken literally. One playlist row, whose name would match, checks that
 * playlists are left out.
 */
#include "app/library/SearchQuery.h"

#include "CatalogueTestSupport.h"
#include "platform/testing/QtPrinters.h"

using namespace Qt::StringLiterals;
using modMP3Search::BuildMP3SearchSQL;
using modMP3Search::MP3SearchInput;

namespace {

class SearchQuery : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Titles are unique and name the rows. Beside each name holding a character that is a
        // wildcard of the database's patterns stands one that the wildcard alone would match.
        const struct {
            QString artist, album, track, year, genre;
            // A QVariant so that a row can hold Null, as the second row does with {}, beside the
            // empty text of the third.
            QVariant comment;
            QString fileName;
        } rows[] = {
            {u"ABBA"_s, u"Gold"_s, u"Dancing Queen"_s, u"1992"_s, u"Pop"_s, u"best of"_s, u"01 Dancing Queen.mp3"_s},
            {u"abba"_s, u"Arrival"_s, u"Money, Money, Money"_s, u"1976"_s, u"Pop"_s, {}, u"money.mp3"_s},
            {u"Abbacadabra"_s, u"Gold Dust"_s, u"Abra"_s, u"1999"_s, u"Dance"_s, u""_s, u"abra.mp3"_s},
            {u"O'Brien"_s, u"Don't Stop"_s, u"It's Over"_s, u"2001"_s, u"Rock 'n' Roll"_s, u"quote's"_s,
             u"o'brien - it's over.mp3"_s},
            {u"[Live] Band"_s, u"Songs [Deluxe]"_s, u"Opener [Live]"_s, u"2003"_s, u"Rock"_s, u"[bonus]"_s,
             u"[live] opener.mp3"_s},
            {u"L Band"_s, u"Songs D"_s, u"Opener L"_s, u"2003"_s, u"Rock"_s, u"b"_s, u"l opener.mp3"_s},
            {u"#1 Fans"_s, u"100% Pure"_s, u"#1 Hit"_s, u"2010"_s, u"Pop"_s, u"a_b"_s, u"#1 hit.mp3"_s},
            {u"71 Fans"_s, u"1000 Pure"_s, u"71 Hit"_s, u"2010"_s, u"Pop"_s, u"axb"_s, u"71 hit.mp3"_s},
            {u"Bj\u00F6rk"_s, u"Homogenic"_s, u"J\u00F3ga"_s, u"1997"_s, u"Electronic"_s, u"Stra\u00DFe"_s,
             u"j\u00F3ga.mp3"_s},
            {u"\u03A9\u03BC\u03AD\u03B3\u03B1"_s, u"\u0386\u03BB\u03C6\u03B1"_s, u"\u03A3\u03AF\u03B3\u03BC\u03B1"_s,
             u"2005"_s, u"\u0388\u03BD\u03C4\u03B5\u03C7\u03BD\u03BF"_s, u"\u039F\u0394\u039F\u03A3"_s,
             u"\u03C9\u03BC\u03AD\u03B3\u03B1.mp3"_s},
            {u"Questions"_s, u"Asked"_s, u"Why?"_s, u"2011"_s, u"Folk"_s, u"x"_s, u"why.mp3"_s},
            {u"Questions"_s, u"Asked"_s, u"Why!"_s, u"2011"_s, u"Folk"_s, u"x"_s, u"why not.mp3"_s},
            {u"Zed"_s, u"Zed Zone"_s, u"Zed's Dead"_s, u"zed"_s, u"Zedcore"_s, u"zed"_s, u"zed.mp3"_s},
            {u"Zedd"_s, u"Clarity"_s, u"Spectrum"_s, u"2012"_s, u"Dance"_s, u"x"_s, u"spectrum.mp3"_s},
        };
        // Each row is added by column name. The "Zed" row holds "zed" in every field, so only it
        // meets an And quick search for "zed".
        for (const auto& r : rows)
            addRow({{u"Artist"_s, r.artist},
                    {u"Album"_s, r.album},
                    {u"Track"_s, r.track},
                    {u"Year"_s, r.year},
                    {u"Genre"_s, r.genre},
                    {u"Comment"_s, r.comment},
                    {u"FileName"_s, r.fileName}});
        // A playlist is never found, whatever its name.
        addRow({{u"FileName"_s, u"abba hits.m3u"_s}, {u"Playlist"_s, true}});
    }

    // Runs the built query and returns its Track values sorted, so the order of the SQL's rows
    // does not matter. quick picks the quick-search path.
    QStringList titlesOf(const MP3SearchInput& input, bool quick)
    {
        return sortedColumnOf(BuildMP3SearchSQL(input, quick).cSQL, u"Track"_s);
    }
};

// Titles as the tests compare them, in sorted order.
const QStringList kAbba = {u"Dancing Queen"_s, u"Money, Money, Money"_s};
// "Abbacadabra" is the third match whenever the artist may run on past "abba".
const QStringList kAbbaAndAbra = {u"Abra"_s, u"Dancing Queen"_s, u"Money, Money, Money"_s};

// Example: "bb" alone matches no whole artist, but anywhere it finds ABBA, abba and Abbacadabra.
// "Why?" finds both "Why?" and "Why!" because "?" stands for any one character. "STRASSE" finds
// "Straße". Without bAnd the boxes are joined by Or, so "abba" or "gold dust" gives three titles.
// With bAnd, "abba" and "gold" leave only Dancing Queen, since abba's album is Arrival.
TEST_F(SearchQuery, TheFieldBoxesFindTheirRows)
{
    const struct {
        const char* name;
        MP3SearchInput input;
        QStringList titles;
    } cases[] = {
        {"every box empty", {}, {}},
        {"blanks only", {.cArtist = u"   "_s, .bMatchAnywhere = true}, {}},
        {"a whole field in either letter case", {.cArtist = u"abba"_s}, kAbba},
        {"blanks around the text", {.cArtist = u"  abba  "_s}, kAbba},
        {"part of a field finds nothing", {.cArtist = u"bb"_s}, {}},
        {"part of a field anywhere", {.cArtist = u"bb"_s, .bMatchAnywhere = true}, kAbbaAndAbra},
        {"a star", {.cArtist = u"abba*"_s}, kAbbaAndAbra},
        {"a star inside", {.cTrack = u"d*queen"_s}, {u"Dancing Queen"_s}},
        {"a question mark", {.cTrack = u"Why?"_s}, {u"Why!"_s, u"Why?"_s}},
        {"quotes", {.cArtist = u"O'Brien"_s}, {u"It's Over"_s}},
        {"quotes anywhere in the file name", {.cFileName = u"it's"_s, .bMatchAnywhere = true}, {u"It's Over"_s}},
        {"the year", {.cYear = u"2003"_s}, {u"Opener L"_s, u"Opener [Live]"_s}},
        {"the genre", {.cGenre = u"rock 'n' roll"_s}, {u"It's Over"_s}},
        {"the comment", {.cComment = u"best*"_s}, {u"Dancing Queen"_s}},
        {"non-Latin letters in another case", {.cArtist = u"BJ\u00D6RK"_s}, {u"J\u00F3ga"_s}},
        {"Greek in another case", {.cArtist = u"\u03A9\u039C\u0388\u0393\u0391"_s},
         {u"\u03A3\u03AF\u03B3\u03BC\u03B1"_s}},
        {"Greek anywhere", {.cGenre = u"\u03C4\u03B5\u03C7"_s, .bMatchAnywhere = true},
         {u"\u03A3\u03AF\u03B3\u03BC\u03B1"_s}},
        {"a letter that folds to two", {.cComment = u"STRASSE"_s}, {u"J\u00F3ga"_s}},
        {"Or: any box", {.cArtist = u"abba"_s, .cAlbum = u"gold dust"_s}, kAbbaAndAbra},
        {"And: every box", {.cArtist = u"abba"_s, .cAlbum = u"gold"_s, .bAnd = true}, {u"Dancing Queen"_s}},
        {"And anywhere", {.cArtist = u"ab"_s, .cAlbum = u"gold"_s, .bAnd = true, .bMatchAnywhere = true},
         {u"Abra"_s, u"Dancing Queen"_s}},
        {"the quick-search box is not read", {.cArtist = u"abba"_s, .cQuickSearch = u"zed"_s}, kAbba},
        {"never a playlist", {.cFileName = u"abba*"_s}, {}},
    };
    // The trace names the case that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titlesOf(c.input, false), c.titles);
    }
}

// A whole-field "gold" matches ABBA's album "Gold" but not "Gold Dust". With Or and anywhere,
// "zed" finds both the Zed and Zedd rows. With And it needs every field to hold "zed", which only
// the Zed row does.
TEST_F(SearchQuery, TheQuickSearchBoxSearchesEveryField)
{
    const struct {
        const char* name;
        MP3SearchInput input;
        QStringList titles;
    } cases[] = {
        {"empty", {.bMatchAnywhere = true}, {}},
        {"blanks only", {.cQuickSearch = u"  "_s, .bMatchAnywhere = true}, {}},
        {"a whole field", {.cQuickSearch = u"gold"_s}, {u"Dancing Queen"_s}},
        {"anywhere in any field", {.cQuickSearch = u"abba"_s, .bMatchAnywhere = true},
         kAbbaAndAbra},
        {"Or: any field", {.cQuickSearch = u"zed"_s, .bMatchAnywhere = true}, {u"Spectrum"_s, u"Zed's Dead"_s}},
        {"And: every field", {.cQuickSearch = u"zed"_s, .bAnd = true, .bMatchAnywhere = true}, {u"Zed's Dead"_s}},
        {"the field boxes are not read", {.cArtist = u"abba"_s, .cQuickSearch = u"bj\u00F6rk"_s}, {u"J\u00F3ga"_s}},
        {"never a playlist", {.cQuickSearch = u"abba hits*"_s}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titlesOf(c.input, true), c.titles);
    }
}

// Only "*" and "?" are wildcards for the user: brackets, "#", "%" and "_" find exactly what
// they say, not the rows that the database's own patterns would match.
TEST_F(SearchQuery, EveryOtherCharacterFindsItself)
{
    // Each case has a decoy row that the database's pattern would also match. For "#1 Hit" it is
    // "71 Hit", for "100% Pure" it is "1000 Pure", and for "a_b" it is "axb". For "[Live] Band" it
    // is "L Band". A result of one title shows the character was matched as itself.
    const struct {
        const char* name;
        MP3SearchInput input;
        bool quick;
        QStringList titles;
    } cases[] = {
        {"brackets", {.cArtist = u"[Live] Band"_s}, false, {u"Opener [Live]"_s}},
        {"brackets anywhere", {.cAlbum = u"[deluxe]"_s, .bMatchAnywhere = true}, false, {u"Opener [Live]"_s}},
        {"an opening bracket alone", {.cComment = u"[bonus"_s, .bMatchAnywhere = true}, false, {u"Opener [Live]"_s}},
        {"a closing bracket alone", {.cTrack = u"live]"_s, .bMatchAnywhere = true}, false, {u"Opener [Live]"_s}},
        {"brackets in a quick search", {.cQuickSearch = u"[live]"_s, .bMatchAnywhere = true}, true,
         {u"Opener [Live]"_s}},
        {"a number sign", {.cTrack = u"#1 Hit"_s}, false, {u"#1 Hit"_s}},
        {"a number sign with a star", {.cFileName = u"#1*"_s}, false, {u"#1 Hit"_s}},
        {"a number sign in a quick search", {.cQuickSearch = u"#1 fans"_s}, true, {u"#1 Hit"_s}},
        {"a percent sign", {.cAlbum = u"100% Pure"_s}, false, {u"#1 Hit"_s}},
        {"an underscore", {.cComment = u"a_b"_s}, false, {u"#1 Hit"_s}},
        {"a closing bracket between wildcards", {.cFileName = u"?live] *.mp3"_s}, false, {u"Opener [Live]"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titlesOf(c.input, c.quick), c.titles);
    }
}

// The caption shows what was searched.
TEST_F(SearchQuery, TheDescriptionIsTheSearch)
{
    // The caption is the search's conditions as text. Anywhere wraps each value in stars, and a
    // quote is doubled. Clauses are joined by " OR " or " AND " followed by a second blank. The
    // quick path trims the box and says "Any Like". When the chosen path's box is empty the
    // caption is empty, even if the other path's box holds text.
    const struct {
        const char* name;
        MP3SearchInput input;
        bool quick;
        QString description;
    } cases[] = {
        {"Or, anywhere", {.cArtist = u"abba"_s, .cAlbum = u"gold"_s, .bMatchAnywhere = true}, false,
         u"Artist LIKE '*abba*' OR  Album LIKE '*gold*'"_s},
        {"And", {.cArtist = u"abba"_s, .cAlbum = u"gold"_s, .bAnd = true}, false,
         u"Artist LIKE 'abba' AND  Album LIKE 'gold'"_s},
        {"quotes", {.cArtist = u"O'Brien"_s}, false, u"Artist LIKE 'O''Brien'"_s},
        {"nothing to search", {.cQuickSearch = u"abba"_s}, false, u""_s},
        {"quick", {.cArtist = u"x"_s, .cQuickSearch = u" abba "_s, .bMatchAnywhere = true}, true,
         u"Any Like '*abba*'"_s},
        {"quick, nothing to search", {.cArtist = u"x"_s}, true, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildMP3SearchSQL(c.input, c.quick).cDescription, c.description);
    }
}

} // namespace
