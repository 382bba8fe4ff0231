/*
 * Checks that BuildMP3BrowserSQL turns a tree node's key, caption and parent caption into a query
 * that lists the right tracks of a small catalogue. SetUp fills the catalogue from CatalogueTest
 * with ten tagged rows and one playlist row, and tracksOf runs each built query against db_ and
 * compares only the Track column. One test walks every node kind, one shows that the branches list
 * nothing, and the last compares the query text itself for each sort setting.
 */
#include "app/library/NodeQuery.h"

#include "CatalogueTestSupport.h"
#include "platform/testing/QtPrinters.h"

#include <optional>

using namespace Qt::StringLiterals;
using modMP3Browser::BuildMP3BrowserSQL;

namespace {

// Each test gets the same eleven rows, so every expected track list below is read against that
// fixed set.
class NodeQuery : public CatalogueTest {
protected:
    // The base set-up runs first, and the rows below are added only after it.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Each row's title names it. Names hold quotes, brackets, wildcard characters and
        // letters beyond ASCII, some in two letter cases; one artist, album and genre are
        // named like the branches of the tree.
        const struct {
            // group is written to ArtistAlphaGroup, the A-Z folder a row falls in: t5's "0" is
            // found under the "az0" key captioned "0-9", and t10, with no artist at all, sits
            // under "~".
            QString track, artist, group, album, genre;
        } rows[] = {
            {u"t1"_s, u"Band A"_s, u"B"_s, u"Hits"_s, u"Pop"_s},
            {u"t2"_s, u"Band B"_s, u"B"_s, u"Hits"_s, u"Pop"_s},
            {u"t3"_s, u"band a"_s, u"B"_s, u"Solo Days"_s, u"Rock"_s},
            {u"t4"_s, u"O'Neil \"Q\" [Live]"_s, u"O"_s, u"Songs [Deluxe]"_s, u"Rock 'n' Roll"_s},
            {u"t5"_s, u"100% _Pure_ #1 *?"_s, u"0"_s, u"Best % Of_"_s, u"Pop"_s},
            {u"t6"_s, u"Bj\u00F6rk"_s, u"B"_s, u"Homogenic"_s, u"Electronic"_s},
            {u"t7"_s, u"\u03A9\u03BC\u03AD\u03B3\u03B1"_s, u"~"_s, u"\u0386\u03BB\u03C6\u03B1"_s, u"Pop"_s},
            {u"t8"_s, u"\u03A9\u039C\u0388\u0393\u0391"_s, u"~"_s, u"\u0386\u03BB\u03C6\u03B1"_s, u"Pop"_s},
            {u"t9"_s, u"Artists"_s, u"A"_s, u"Compilations"_s, u"Genres"_s},
            {u"t10"_s, u""_s, u"~"_s, u"Albums"_s, u"Pop"_s},
        };
        // None of these rows sets Playlist, so every one of them can be listed.
        for (const auto& r : rows)
            addRow({{u"Track"_s, r.track},
                    {u"Artist"_s, r.artist},
                    {u"ArtistAlphaGroup"_s, r.group},
                    {u"Album"_s, r.album},
                    {u"Genre"_s, r.genre}});
        // A playlist row is never listed, whatever it holds.
        addRow({{u"Track"_s, u"playlist"_s},
                {u"Artist"_s, u"Band A"_s},
                {u"ArtistAlphaGroup"_s, u"B"_s},
                {u"Album"_s, u"Hits"_s},
                {u"Genre"_s, u"Pop"_s},
                {u"Playlist"_s, true}});
    }

    // Returns the tracks a node lists, so a case fails on which rows come back and not on how the
    // SQL is worded.
    QStringList tracksOf(const QString& key, const QString& text, const QString& parentText)
    {
        // The expected lists are in string order, so "t10" sorts before "t2".
        return sortedColumnOf(BuildMP3BrowserSQL(key, text, parentText, db_), u"Track"_s);
    }
};

// Keys as the node file writes them: lower case, "%" escaped, counter values behind the
// generated ones.
TEST_F(NodeQuery, EachNodeKindListsItsTracks)
{
    // parentText matters where a caption alone is ambiguous: "aa7" and "aa8" find an album only
    // within the parent artist "Band A". The playlist row matches t1's tags, so any case that
    // gained "playlist" would show the filter was lost.
    const struct {
        const char* name;
        QString key, text, parentText;
        QStringList tracks;
    } cases[] = {
        {"root", u"rt"_s, u"My Database"_s, u"xx"_s, {}},
        {"All Tracks", u"zz"_s, u"All Tracks"_s, u"My Database"_s,
         {u"t1"_s, u"t10"_s, u"t2"_s, u"t3"_s, u"t4"_s, u"t5"_s, u"t6"_s, u"t7"_s, u"t8"_s, u"t9"_s}},
        {"A-Z folder of a letter", u"azb"_s, u"B"_s, u"Artists"_s, {u"t1"_s, u"t2"_s, u"t3"_s, u"t6"_s}},
        {"A-Z folder 0-9", u"az0"_s, u"0-9"_s, u"Artists"_s, {u"t5"_s}},
        {"A-Z folder ~", u"az~"_s, u"~"_s, u"Artists"_s, {u"t10"_s, u"t7"_s, u"t8"_s}},
        {"artist in either letter case", u"arbband a"_s, u"Band A"_s, u"B"_s, {u"t1"_s, u"t3"_s}},
        {"artist with quotes and brackets", u"aroo'neil \"q\" [live]"_s, u"O'Neil \"Q\" [Live]"_s, u"O"_s,
         {u"t4"_s}},
        {"artist with wildcard characters", u"ar0100%25 _pure_ #1 *?"_s, u"100% _Pure_ #1 *?"_s, u"0-9"_s,
         {u"t5"_s}},
        {"non-Latin artist in either letter case", u"ar~\u03C9\u03BC\u03AD\u03B3\u03B1"_s,
         u"\u03A9\u03BC\u03AD\u03B3\u03B1"_s, u"~"_s, {u"t7"_s, u"t8"_s}},
        {"album of an artist", u"aa7"_s, u"Hits"_s, u"Band A"_s, {u"t1"_s}},
        {"album of an artist in another letter case", u"aa8"_s, u"Solo Days"_s, u"Band A"_s, {u"t3"_s}},
        {"album of one artist", u"aln#2"_s, u"Solo Days :- band a"_s, u"Albums"_s, {u"t3"_s}},
        {"album of several artists", u"aln#1"_s, u"Hits :- Various Artists"_s, u"Albums"_s, {u"t1"_s, u"t2"_s}},
        {"album with quotes and brackets", u"aln#3"_s, u"Songs [Deluxe] :- O'Neil \"Q\" [Live]"_s, u"Albums"_s,
         {u"t4"_s}},
        {"album with wildcard characters", u"aln#4"_s, u"Best % Of_ :- 100% _Pure_ #1 *?"_s, u"Albums"_s,
         {u"t5"_s}},
        {"non-Latin album", u"aln#5"_s, u"\u0386\u03BB\u03C6\u03B1 :- \u03A9\u039C\u0388\u0393\u0391"_s,
         u"Albums"_s, {u"t7"_s, u"t8"_s}},
        {"artist of an album of several artists", u"la2n#1"_s, u"Band B"_s, u"Hits :- Various Artists"_s,
         {u"t2"_s}},
        {"genre", u"gepop"_s, u"Pop"_s, u"Genres"_s, {u"t1"_s, u"t10"_s, u"t2"_s, u"t5"_s, u"t7"_s, u"t8"_s}},
        {"genre with quotes", u"gerock 'n' roll"_s, u"Rock 'n' Roll"_s, u"Genres"_s, {u"t4"_s}},
        {"artist of a genre", u"ga9"_s, u"Band A"_s, u"Pop"_s, {u"t1"_s}},
        {"non-Latin artist of a genre", u"ga10"_s, u"\u03C9\u03BC\u03AD\u03B3\u03B1"_s, u"Pop"_s,
         {u"t7"_s, u"t8"_s}},
        {"compilation", u"con#1"_s, u"Hits"_s, u"Compilations"_s, {u"t1"_s, u"t2"_s}},
        {"artist of a compilation", u"ca1n#1"_s, u"Band A"_s, u"Hits"_s, {u"t1"_s}},
        {"a kind the tree does not have", u"xx"_s, u"Band A"_s, u"My Database"_s, {}},
    };
    // Worked through: "arbband a" is "ar", the folder letter "b", then the artist in lower case,
    // and it lists both t1 ("Band A") and t3 ("band a"). In "ar0100%25 _pure_ #1 *?" the "%" is
    // written as "%25", yet t5 is matched by its literal "%", "_", "*" and "?".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tracksOf(c.key, c.text, c.parentText), c.tracks);
    }
}

// A branch is no artist, album or genre of that name: it lists nothing, as the root does, also
// when a tag holds its caption.
TEST_F(NodeQuery, ABranchListsNothing)
{
    // Each caption is also a tag value: t9's artist is "Artists", its album "Compilations" and its
    // genre "Genres", and t10's album is "Albums". An empty result therefore shows the branch key
    // is not being read as an artist, album or genre key.
    const struct {
        QString key, text;
    } branches[] = {
        {u"ar"_s, u"Artists"_s},
        {u"al"_s, u"Albums"_s},
        {u"ge"_s, u"Genres"_s},
        {u"co"_s, u"Compilations"_s},
    };
    for (const auto& b : branches) {
        SCOPED_TRACE(b.text.toStdString());
        EXPECT_EQ(tracksOf(b.key, b.text, u"My Database"_s), QStringList{});
    }
}

// The sort follows the track list's last column click, and only a column that is a field of
// the catalogue sorts.
TEST_F(NodeQuery, TheSortSettingSortsOnlyByAField)
{
    // The text is compared exactly, its doubled and trailing spaces included, and a sorted query
    // is this same text with " ORDER BY" and the field added.
    const QString unsorted = u"select * from MP3Files WHERE ( PlayList = FALSE )  AND ( Artist = 'Band A' ) "_s;
    const struct {
        const char* name;
        // nullopt makes no setSetting call at all, while "" sets an empty value, so the two cases
        // differ.
        std::optional<QString> setting;
        QString query;
    } cases[] = {
        {"no setting", std::nullopt, unsorted},
        {"empty", u""_s, unsorted},
        {"running number", u"No"_s, unsorted},
        {"shuffled", u"Random"_s, unsorted},
        {"not a field", u"Artist; Album"_s, unsorted},
        {"a field", u"Artist"_s, unsorted + u" ORDER BY Artist"_s},
        {"another field", u"Album"_s, unsorted + u" ORDER BY Album"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "No" and "Random" are not columns of MP3Files, and "Artist; Album" is not one field
        // name, so none of them adds an ORDER BY.
        if (c.setting)
            setSetting(u"MP3Browser"_s, u"SortOrder"_s, *c.setting);
        const QString query = BuildMP3BrowserSQL(u"arbband a"_s, u"Band A"_s, u"B"_s, db_);
        EXPECT_EQ(query, c.query);
        // t3, tagged "band a", is expected even though the query reads Artist = 'Band A', so the
        // comparison in this catalogue ignores letter case; the same two rows come back whatever
        // the sort.
        EXPECT_EQ(sortedColumnOf(query, u"Track"_s), (QStringList{u"t1"_s, u"t3"_s}));
    }
}

} // namespace
