/*
 * Exercises MultiOpSetTags, which reads track, artist and album from each listed file's name using
 * the bracketed fields of options.tagFormat. It writes those values, with the static year, artist,
 * genre and comment boxes, into the file's tag. setTag holds one flag per field in the order
 * track, artist, album; for the artist, a cleared flag lets the static box's value be written
 * instead. Each test checks the tag read back, the raw bytes where nothing should change, the
 * catalogue column, the list's second column and the boxes shown.
 */
#include "MultiTagTestSupport.h"

namespace {

using namespace Qt::StringLiterals;
using multitagtest::MultiTagTest;
using multitagtest::Tag;
namespace MessageResult = platform::MessageResult;

class MultiOpSetTags : public MultiTagTest {
protected:
    // Runs with the options as set; each test case resets them first.
    void run() { ops().MultiOpSetTags(options); }

    MultiTagOptions options;
};

TEST_F(MultiOpSetTags, TagsComeFromNamesOrFromTheStaticBoxes)
{
    struct Case {
        const char* name;
        QString format;
        // Track, artist, album: a set flag takes that field from the name.
        std::array<bool, 3> setTag;
        QString artistBox;
        bool noThe;
        bool autoCap;
        QString fileName;
        Tag expected;
    };
    // Traces: "[01]" skips "07"; "Band - a - b | c" gives the track "a - b | c"; "THE Who" loses
    // "THE " whatever its case; " the beatles " is trimmed, loses "the " and becomes "Beatles";
    // "Song.mp3" has no fields, so the ticked artist keeps "Old" and ignores "Static"; with
    // nothing ticked, "Static" is written as the artist.
    const Case cases[] = {
        {"all from the name", u"[01] - [Artist] - [Track] - [Album].mp3"_s, {true, true, true}, {}, false, false,
         u"07 - The Beatles - Help! - Help.mp3"_s, {u"Help!"_s, u"The Beatles"_s, u"Help"_s}},
        {"the last field keeps the rest", u"[Artist] - [Track].mp3"_s, {true, true, false}, {}, false, false,
         u"Band - a - b | c.mp3"_s, {u"a - b | c"_s, u"Band"_s, u"Old"_s}},
        {"'the ' dropped", u"[Artist] - [Track].mp3"_s, {true, true, false}, {}, true, false, u"THE Who - x.mp3"_s,
         {u"x"_s, u"Who"_s, u"Old"_s}},
        {"'the' inside a word kept", u"[Artist] - [Track].mp3"_s, {true, true, false}, {}, true, false,
         u"Theatre - x.mp3"_s, {u"x"_s, u"Theatre"_s, u"Old"_s}},
        {"static artist, dropped 'the', capitalised", u"[Track].mp3"_s, {true, false, false}, u" the beatles "_s,
         true, true, u"let it be.mp3"_s, {u"Let It Be"_s, u"Beatles"_s, u"Old"_s}},
        {"no token: static values still written", u"Song.mp3"_s, {true, true, true}, u"Static"_s, false, false,
         u"Ωμέγα.mp3"_s, {u"Old"_s, u"Old"_s, u"Old"_s}},
        {"none ticked: the static artist only", u"[Artist] - [Track].mp3"_s, {false, false, false}, u"Static"_s, false,
         false, u"A - B.mp3"_s, {u"Old"_s, u"Static"_s, u"Old"_s}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QDir(music()).removeRecursively();
        lvw->ListItems().Clear();
        modMain::dbCatalogue.Execute(u"DELETE FROM MP3Files"_s);
        // Every case starts with "Old" in all three fields, so an unchanged field shows as "Old".
        const QString file = tagged(u"in/"_s + test.fileName, {u"Old"_s, u"Old"_s, u"Old"_s});
        list({file});
        options = {};
        options.tagFormat = test.format;
        options.setTag = test.setTag;
        options.artist = test.artistBox;
        options.noThe = test.noThe;
        options.tagAutoCap = test.autoCap;
        // The year is set in every case, and the Year column shows it was written even when no
        // field changed.
        options.year = u"1999"_s;
        run();
        const Tag tag = read(file);
        EXPECT_EQ(tag.track, test.expected.track);
        EXPECT_EQ(tag.artist, test.expected.artist);
        EXPECT_EQ(tag.album, test.expected.album);
        EXPECT_EQ(column(file, u"Artist"_s), test.expected.artist) << "the catalogue follows the file";
        EXPECT_EQ(column(file, u"Year"_s), u"1999"_s);
        // The list's second column shows the artist and is updated with the file.
        EXPECT_EQ(lvw->ListItems().Item(1)->SubItems(1), test.expected.artist) << "and so does the list";
        EXPECT_TRUE(boxTexts().isEmpty());
    }
}

// A field read from a name without the format's separators would hold the whole name: such a
// file keeps its tag, and the run names it at its end.
TEST_F(MultiOpSetTags, AFileWhoseNameDoesNotFitTheFormatKeepsItsTagByteForByte)
{
    // Neither ".._1" nor "Help!" holds " - ", so neither fits the format.
    const QString dots = tagged(u"in/.._1.mp3"_s, {u"Good Title"_s, u"Good Artist"_s, u"Gold"_s});
    const QString bare = tagged(u"in/Help!.mp3"_s, {u"Help!"_s, u"The Beatles"_s, u"Help"_s});
    const QString fits = tagged(u"in/Queen - Innuendo.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    list({dots, bare, fits});
    const QByteArray dotsBytes = mp3test::readBytes(dots);
    const QByteArray bareBytes = mp3test::readBytes(bare);
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    options.year = u"1999"_s;
    run();
    EXPECT_EQ(mp3test::readBytes(dots), dotsBytes);
    EXPECT_EQ(mp3test::readBytes(bare), bareBytes);
    EXPECT_EQ(column(dots, u"Artist"_s), u"Good Artist"_s);
    // A file that does not fit gets no static values either: its Year stays empty.
    EXPECT_EQ(column(dots, u"Year"_s), QString()) << "not even the static values";
    EXPECT_EQ(lvw->ListItems().Item(1)->SubItems(1), u"Good Artist"_s);
    EXPECT_EQ(read(fits).artist, u"Queen"_s);
    EXPECT_EQ(read(fits).track, u"Innuendo"_s);
    EXPECT_EQ(boxTexts(), QStringList{u"These file names do not fit the format \"[Artist] - [Track].mp3\"; their "
                                      "files were left as they were:\r\r"_s
                                      + dots + u"\r"_s + bare});
    ASSERT_EQ(boxes_.boxes.size(), 1);
    // One box for the whole run, shown with the exclamation icon.
    EXPECT_EQ(boxes_.boxes.first().icon(), platform::MessageStyle::kExclamation);

    // Nothing taken from the names: every file gets the static values.
    boxes_.boxes.clear();
    // With nothing taken from names every file fits, and the static artist replaces "Good Artist"
    // while the track stays.
    options.setTag = {false, false, false};
    options.artist = u"Static"_s;
    run();
    EXPECT_EQ(read(dots).artist, u"Static"_s);
    EXPECT_EQ(read(dots).track, u"Good Title"_s);
    EXPECT_EQ(column(dots, u"Year"_s), u"1999"_s);
    EXPECT_TRUE(boxTexts().isEmpty());
}

// ID3v1 and Lyrics3 hold Windows-1252: other letters become "?", which the user is asked about
// while every file is still as it was.
TEST_F(MultiOpSetTags, ValuesATagCannotHoldAreAskedAboutBeforeAnyFileIsWritten)
{
    const QString plain = tagged(u"in/Queen - Innuendo.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    const QString cyrillic = tagged(u"in/\u041a\u0438\u043d\u043e - \u0413\u0440\u0443\u043f\u043f\u0430.mp3"_s,
                                    {u"x"_s, u"x"_s, u"x"_s});
    list({plain, cyrillic});
    const QByteArray plainBytes = mp3test::readBytes(plain);
    const QByteArray cyrillicBytes = mp3test::readBytes(cyrillic);
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    // "Café" is not listed in the box below, so the question covers only letters the tag cannot
    // hold.
    options.comment = u"Caf\u00e9"_s;

    // Cancel is given before any file is written, so the plain file is left as it was too.
    boxes_.answer(MessageResult::kCancel);
    run();
    EXPECT_EQ(mp3test::readBytes(plain), plainBytes) << "Cancel writes nothing";
    EXPECT_EQ(mp3test::readBytes(cyrillic), cyrillicBytes);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts().first(),
              u"MP3 tags cannot hold some letters of these values; each of them would be written as \"?\":\r\r"_s
                  + cyrillic
                  + u"\r\tArtist:\t\u041a\u0438\u043d\u043e\r\tTrack:\t\u0413\u0440\u0443\u043f\u043f\u0430"
                    "\r\rPress OK to write the tags all the same, or Cancel to write none of them."_s);

    boxes_.boxes.clear();
    boxes_.answer(MessageResult::kOk);
    // The same question comes again and OK writes every file; each of the four letters becomes
    // "?".
    run();
    EXPECT_EQ(read(plain).artist, u"Queen"_s);
    EXPECT_EQ(read(cyrillic).artist, u"????"_s) << "written as asked";
    EXPECT_EQ(boxTexts().size(), 1);
}

TEST_F(MultiOpSetTags, AnUntaggedFileAmongTaggedOnesGetsOnlyWhatItsNameGives)
{
    const QString first = tagged(u"in/Abba - Waterloo.mp3"_s, {u"x"_s, u"x"_s, u"Gold"_s});
    const QString bare = tagged(u"in/Queen - Innuendo.mp3"_s);
    list({first, bare});
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    run();
    EXPECT_EQ(read(first).album, u"Gold"_s);
    const Tag tag = read(bare);
    EXPECT_EQ(tag.artist, u"Queen"_s);
    EXPECT_EQ(tag.track, u"Innuendo"_s);
    // The untagged file gets an empty album, not the one read from the file before it.
    EXPECT_EQ(tag.album, QString()) << "never the album of the file before it";
    expectCatalogueMatchesFiles();
}

// Without a genre chosen each file keeps its genre byte, one the genre table has no name for
// too, and a file that had no tag gets no genre.
TEST_F(MultiOpSetTags, WithoutAGenreChosenEachFileKeepsItsGenreByte)
{
    // The last field is the genre byte, which the ID3v1 layout puts in the tag's final byte; 255
    // here, and 200 for the second file.
    const mp3test::Id3v1 withoutName{"x", "x", "x", "", "", 255};
    const QString none = music(u"in/A - One.mp3"_s);
    write(none, mp3test::audio() + withoutName.bytes());
    const QString unnamed = music(u"in/B - Two.mp3"_s);
    write(unnamed, mp3test::audio() + mp3test::Id3v1{"x", "x", "x", "", "", 200}.bytes());
    const QString bare = tagged(u"in/C - Three.mp3"_s);
    list({none, unnamed, bare});
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    options.comment = u"c"_s;
    run();
    // 0xff is 255 and 0xc8 is 200: each file keeps its own byte, and the untagged file gets 255.
    EXPECT_EQ(mp3test::lastBytes(none, 1), "\xff");
    EXPECT_EQ(mp3test::lastBytes(unnamed, 1), "\xc8");
    EXPECT_EQ(mp3test::lastBytes(bare, 1), "\xff");
    for (const QString& file : {none, unnamed, bare}) {
        // The track is the part of the base name after " - ", such as "One" for "A - One".
        EXPECT_EQ(read(file).track, QFileInfo(file).completeBaseName().section(u" - "_s, 1));
        EXPECT_EQ(column(file, u"Genre"_s), u"~Unknown"_s) << file.toStdString();
    }
}

TEST_F(MultiOpSetTags, EachFileIsConfirmedWithoutAProgressWindow)
{
    // A threshold of 1, yet asking about each file keeps the progress window away.
    progressThreshold(1);
    const QString a = tagged(u"in/A - One.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    const QString b = tagged(u"in/B - Two.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    const QString c = tagged(u"in/C - Three.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    list({a, b, c});
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    options.tagConfirm = true;
    options.genre = u"Rock"_s;
    options.comment = u"c"_s;
    // No for a, Yes for b, Cancel for c, so only b is written.
    boxes_.answer(MessageResult::kNo);
    boxes_.answer(MessageResult::kYes);
    boxes_.answer(MessageResult::kCancel);
    bool progressSeen = false;
    const movrane::testing::HookedPresenter watching(boxes_, [&](const platform::MessageBoxRequest&) {
        progressSeen = progressSeen || modProgress::state().form != nullptr;
    });
    run();
    EXPECT_FALSE(progressSeen);
    EXPECT_EQ(read(a).artist, u"x"_s);
    EXPECT_EQ(read(b).artist, u"B"_s);
    EXPECT_EQ(read(c).artist, u"x"_s);
    ASSERT_EQ(boxTexts().size(), 3);
    // The question lists the file, then each value to write on its own tabbed line.
    EXPECT_EQ(boxTexts().at(1), u"Apply specified tag properties to... \r\r"_s + b
                                    + u"\r\rTrack:\t\tTwo\rArtist:\t\tB\rGenre:\t\tRock\rComment:\t\tc"_s);
    EXPECT_EQ(column(b, u"Artist"_s), u"B"_s) << "Cancel still brings the catalogue up to date";
}

TEST_F(MultiOpSetTags, AFailedWriteAsksAndTheFilesWrittenReachTheCatalogue)
{
    const QString a = tagged(u"in/A - One.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    const QString b = tagged(u"in/B - Two.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    const QString c = tagged(u"in/C - Three.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    list({a, b, c});
    // b cannot be opened for writing: its report is answered OK and the question No, so c is never
    // reached.
    platform::FileFaults::deny(b, platform::FileOperation::OpenForWrite);
    boxes_.answer(MessageResult::kOk);
    boxes_.answer(MessageResult::kNo);
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    run();
    EXPECT_EQ(read(a).artist, u"A"_s);
    EXPECT_EQ(read(c).artist, u"x"_s) << "No ends the run";
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_EQ(boxTexts().last(), u"Error: Tag not set!\r\rDo you wish to continue with the remaining items?"_s);
    EXPECT_EQ(column(a, u"Artist"_s), u"A"_s);
    // The list item for a shows the written artist.
    EXPECT_EQ(lvw->ListItems().Item(1)->SubItems(1), u"A"_s);
}

// Tags made shorter are written together, here when the run ends: one that fails then is told
// in one box naming its file with the reason, and nothing more is asked, as no file is left. That
// file keeps its tag, and the catalogue follows each file.
TEST_F(MultiOpSetTags, AShorterTagThatFailsWhenTheRunWritesItIsToldByNameAndTheCatalogueFollows)
{
    // 100-character values, so the one-letter artist and track make each tag shorter.
    const QString longer(100, u'x');
    const QString a = tagged(u"in/A - One.mp3"_s, {longer, longer, longer});
    const QString b = tagged(u"in/B - Two.mp3"_s, {longer, longer, longer});
    const QString c = tagged(u"in/C - Three.mp3"_s, {longer, longer, longer});
    list({a, b, c});
    // b's deferred write fails; a and c are still written.
    platform::FileFaults::deny(b, platform::FileOperation::Write);
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    run();
    EXPECT_EQ(read(a).artist, u"A"_s);
    EXPECT_EQ(read(b).artist, longer);
    EXPECT_EQ(read(c).artist, u"C"_s);
    // The single box names b with the reason and says the tags were kept; no question follows.
    EXPECT_EQ(boxTexts(), QStringList{u"Error: Cannot save tag in...\r\r"_s + b
                                      + u": Path/File access error\r\rThese files keep the tags they had."_s});
    EXPECT_EQ(column(a, u"Artist"_s), u"A"_s);
    EXPECT_EQ(column(b, u"Artist"_s), longer);
    EXPECT_EQ(column(c, u"Artist"_s), u"C"_s);
}

TEST_F(MultiOpSetTags, AnErrorMidRunStillBringsTheCatalogueUpToDate)
{
    const QString a = tagged(u"in/A - One.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    const QString b = tagged(u"in/B - Two.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    list({a, b});
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    options.tagConfirm = true;
    // The hook throws on the second box, the question for b, after a was answered Yes.
    int asked = 0;
    const movrane::testing::HookedPresenter failing(boxes_, [&](const platform::MessageBoxRequest&) {
        if (++asked == 2)
            throw std::runtime_error("lost");
    });
    boxes_.answer(MessageResult::kYes);
    run();
    EXPECT_EQ(read(a).artist, u"A"_s);
    EXPECT_EQ(read(b).artist, u"x"_s);
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts().last().contains(u"MultiOpSetTags"_s)) << boxTexts().last().toStdString();
    EXPECT_EQ(column(a, u"Artist"_s), u"A"_s);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(MultiOpSetTags, AFormatWithMoreFieldsThanANameIsReadIntoIsReportedAndWritesNothing)
{
    // Five fields with "[Track]" twice, and the name has five parts for them.
    const QString a = tagged(u"in/a - b - c - d - e.mp3"_s, {u"x"_s, u"x"_s, u"x"_s});
    list({a});
    options.tagFormat = u"[01] - [Artist] - [Track] - [Album] - [Track].mp3"_s;
    options.setTag = {true, true, true};
    run();
    EXPECT_EQ(read(a).artist, u"x"_s);
    ASSERT_EQ(boxTexts().size(), 1);
    // The report names the operation, and nothing is written.
    EXPECT_TRUE(boxTexts().first().contains(u"MultiOpSetTags"_s)) << boxTexts().first().toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(MultiOpSetTags, CancelOnTheProgressWindowStopsTheWrites)
{
    // Threshold 3 with six files, so the progress window appears mid-run.
    progressThreshold(3);
    QStringList paths;
    for (int at = 1; at <= 6; ++at)
        paths.append(tagged(u"in/Artist%1 - x.mp3"_s.arg(at), {u"x"_s, u"x"_s, u"x"_s}));
    list(paths);
    options.tagFormat = u"[Artist] - [Track].mp3"_s;
    options.setTag = {true, true, false};
    std::shared_ptr<bool> seen = cancelProgressWhenUp();
    run();
    EXPECT_TRUE(*seen);
    // The helper ends with the answer the test lets go of.
    const std::weak_ptr<bool> helper = std::exchange(seen, nullptr);
    EXPECT_TRUE(helper.expired());
    int written = 0;
    for (const QString& path : paths)
        written += read(path).artist == u"x"_s ? 0 : 1;
    EXPECT_LT(written, 6);
    for (int at = 0; at < 6; ++at)
        EXPECT_EQ(column(paths.at(at), u"Artist"_s), at < written ? u"Artist%1"_s.arg(at + 1) : u"x"_s);
    EXPECT_EQ(modProgress::state().form, nullptr);
}

} // namespace
