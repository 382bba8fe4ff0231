/*
 * Exercises MultiOpSetTagOther, which rewrites tags without a file name format: it strips track
 * numbers from titles, capitalises, and sets the artist or album from the folder name. Each test
 * makes tagged files, lists them, runs one operation code with the fixture's options, then reads
 * the tags back. It also compares raw bytes where nothing should change, checks the catalogue
 * column, and checks any boxes shown.
 */
#include "MultiTagTestSupport.h"

namespace {

using namespace Qt::StringLiterals;
using multitagtest::MultiTagTest;
using multitagtest::Tag;
namespace MessageResult = platform::MessageResult;

class MultiOpSetTagOther : public MultiTagTest {
protected:
    // Passes the operation code with the options, which carry over between runs within a test.
    void run(std::int16_t nOp) { ops().MultiOpSetTagOther(nOp, options); }

    MultiTagOptions options;
};

TEST_F(MultiOpSetTagOther, TitlesLoseTheirTrackNumbersAsTheListShowsThem)
{
    // Given the separator "-", "01 - Song" splits into "01" and " Song", and the title becomes
    // "Song" once trimmed.
    const QString numbered = tagged(u"in/a.mp3"_s, {u"01 - Song"_s, u"A"_s, u"x"_s});
    const QString word = tagged(u"in/b.mp3"_s, {u"Intro - Song"_s, u"A"_s, u"x"_s});
    list({numbered, word});
    // One separator answer covers the whole run; "Intro" is not a number, so that title keeps its
    // text.
    answerSeparator(u"-"_s);
    run(MultiTagOps::kStripTitleTrackNo);
    EXPECT_EQ(read(numbered).track, u"Song"_s);
    EXPECT_EQ(read(numbered).artist, u"A"_s);
    EXPECT_EQ(read(word).track, u"Intro - Song"_s);
    EXPECT_EQ(column(numbered, u"Track"_s), u"Song"_s);

    // Cancelled, the question changes nothing.
    const QByteArray before = mp3test::readBytes(word);
    // std::nullopt cancels the question; the file's bytes must stay exactly as they were.
    answerSeparator(std::nullopt);
    run(MultiTagOps::kStripTitleTrackNo);
    EXPECT_EQ(mp3test::readBytes(word), before);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(MultiOpSetTagOther, CapitalisingKeepsCapitalsAndWritesOnlyWhatChanges)
{
    // Capitalising makes "dancing (queen)" "Dancing (Queen)", with the letter after "(" raised
    // too; "ABBA" stays all capitals and "ABBA gold" becomes "ABBA Gold".
    const QString lower = tagged(u"in/a.mp3"_s, {u"dancing (queen)"_s, u"ABBA"_s, u"ABBA gold"_s});
    const QString done = tagged(u"in/b.mp3"_s, {u"Done"_s, u"Band"_s, u"Album"_s});
    const QString bare = tagged(u"in/c.mp3"_s);
    list({lower, done, bare});
    // Bytes taken before the run show that a file whose values need no change is never written.
    const QByteArray doneBytes = mp3test::readBytes(done);
    const QByteArray bareBytes = mp3test::readBytes(bare);
    run(MultiTagOps::kCapitalise);
    const Tag tag = read(lower);
    EXPECT_EQ(tag.track, u"Dancing (Queen)"_s);
    EXPECT_EQ(tag.artist, u"ABBA"_s);
    EXPECT_EQ(tag.album, u"ABBA Gold"_s);
    EXPECT_EQ(column(lower, u"Album"_s), u"ABBA Gold"_s);
    EXPECT_EQ(mp3test::readBytes(done), doneBytes);
    EXPECT_EQ(mp3test::readBytes(bare), bareBytes) << "an untagged file reads as empty values";
    expectCatalogueMatchesFiles();
}

TEST_F(MultiOpSetTagOther, FolderNamesBecomeArtistOrAlbumAsTicked)
{
    // The folder "Vol. 2" gives the album "Vol", so the value ends at the first dot.
    const QString inVolume = tagged(u"Vol. 2/a.mp3"_s, {u"t"_s, u"A"_s, u"B"_s});
    const QString bare = tagged(u"Café Müller/b.mp3"_s);
    list({inVolume, bare});

    const QByteArray before = mp3test::readBytes(inVolume);
    run(MultiTagOps::kTagsFromFolder);
    // With neither setArtistToFolder nor setAlbumToFolder set, nothing is written.
    EXPECT_EQ(mp3test::readBytes(inVolume), before) << "neither box ticked";

    options.setAlbumToFolder = true;
    run(MultiTagOps::kTagsFromFolder);
    EXPECT_EQ(read(inVolume).album, u"Vol"_s);
    EXPECT_EQ(read(inVolume).artist, u"A"_s);
    const Tag tag = read(bare);
    EXPECT_EQ(tag.album, u"Café Müller"_s);
    // The untagged file gets an empty artist, not the one read from the file before it.
    EXPECT_EQ(tag.artist, QString()) << "never the artist of the file before it";
    EXPECT_EQ(column(bare, u"Album"_s), u"Café Müller"_s);
    EXPECT_TRUE(boxTexts().isEmpty());
}

// A folder name is the commonest source of letters a tag cannot hold: asked about before the
// first file is written.
TEST_F(MultiOpSetTagOther, FolderNamesATagCannotHoldAreAskedAboutFirst)
{
    const QString latin = tagged(u"Abba/a.mp3"_s, {u"t"_s, u"x"_s, u"x"_s});
    const QString cyrillic = tagged(u"\u041a\u0438\u043d\u043e/b.mp3"_s, {u"t"_s, u"x"_s, u"x"_s});
    list({latin, cyrillic});
    // Both byte copies show that Cancel leaves every file unwritten, the Latin one too.
    const QByteArray latinBytes = mp3test::readBytes(latin);
    const QByteArray cyrillicBytes = mp3test::readBytes(cyrillic);
    options.setArtistToFolder = true;
    boxes_.answer(MessageResult::kCancel);
    run(MultiTagOps::kTagsFromFolder);
    EXPECT_EQ(mp3test::readBytes(latin), latinBytes);
    EXPECT_EQ(mp3test::readBytes(cyrillic), cyrillicBytes);
    ASSERT_EQ(boxTexts().size(), 1);
    // The box lists only the file whose folder holds letters a tag cannot hold, with the field and
    // value on a tabbed line.
    EXPECT_TRUE(boxTexts().first().contains(u"\r"_s + cyrillic + u"\r\tArtist:\t\u041a\u0438\u043d\u043e\r\r"_s))
        << boxTexts().first().toStdString();
    EXPECT_FALSE(boxTexts().first().contains(latin));

    // Answered OK the run writes all files, and each letter the tag cannot hold becomes "?".
    boxes_.answer(MessageResult::kOk);
    run(MultiTagOps::kTagsFromFolder);
    EXPECT_EQ(read(latin).artist, u"Abba"_s);
    EXPECT_EQ(read(cyrillic).artist, u"????"_s);
    EXPECT_EQ(column(cyrillic, u"Artist"_s), u"????"_s);
}

TEST_F(MultiOpSetTagOther, AFailedWriteAsksWhetherToGoOn)
{
    const QString a = tagged(u"in/a.mp3"_s, {u"one"_s, u"x"_s, u"x"_s});
    const QString b = tagged(u"in/b.mp3"_s, {u"two"_s, u"x"_s, u"x"_s});
    const QString c = tagged(u"in/c.mp3"_s, {u"three"_s, u"x"_s, u"x"_s});
    list({a, b, c});
    // Opening a for writing fails, so its capitalised title is never saved.
    platform::FileFaults::deny(a, platform::FileOperation::OpenForWrite);
    // OK to the failure's report, then Yes to go on, so b and c are still capitalised.
    boxes_.answer(platform::MessageResult::kOk);
    boxes_.answer(platform::MessageResult::kYes);
    run(MultiTagOps::kCapitalise);
    EXPECT_EQ(read(a).track, u"one"_s);
    EXPECT_EQ(read(b).track, u"Two"_s);
    EXPECT_EQ(read(c).track, u"Three"_s);
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_EQ(boxTexts().last(), u"Error: Tag not set!\r\rDo you wish to continue with the remaining items?"_s);
    // The catalogue takes the values written after the failure.
    EXPECT_EQ(column(c, u"Track"_s), u"Three"_s);
}

TEST_F(MultiOpSetTagOther, AnUnreadableTagEndsTheRunAndTheFilesWrittenReachTheCatalogue)
{
    const QString a = tagged(u"in/a.mp3"_s, {u"one"_s, u"x"_s, u"x"_s});
    const QString b = tagged(u"in/b.mp3"_s, {u"two"_s, u"x"_s, u"x"_s});
    const QString c = tagged(u"in/c.mp3"_s, {u"three"_s, u"x"_s, u"x"_s});
    list({a, b, c});
    // Every read of b fails from offset 0 on, so the run ends at b.
    platform::FileFaults::failReadsFrom(b, 0);
    run(MultiTagOps::kCapitalise);
    EXPECT_EQ(read(a).track, u"One"_s);
    // Cleared before reading c, so the read below sees the file as the run left it.
    platform::FileFaults::clear();
    EXPECT_EQ(read(c).track, u"three"_s) << "the run ended at the file it could not read";
    EXPECT_EQ(boxTexts().size(), 1) << "the tag library's own report, no question";
    // a's change reached the catalogue even though the run ended in a failure.
    EXPECT_EQ(column(a, u"Track"_s), u"One"_s);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

} // namespace
