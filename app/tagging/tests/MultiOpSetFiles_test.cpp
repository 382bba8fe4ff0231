/*
 * Exercises MultiOpSetFiles, the batch operation that renames or moves each listed file, through
 * the MultiTagTest fixture. Each test makes files under the music folder, lists them, sets options
 * and queues message box answers, then calls run. It then checks the files on disk, the catalogue
 * rows, the list item tags and the texts of the boxes shown. The operations covered are names from
 * tags, track numbers stripped, folders from tags and text removed. Most tests end with
 * expectNothingLost, and several check that clsMouse's busy level is back at zero and the progress
 * form is gone after errors and cancels. KilledRun forks a child that is killed mid-run, then
 * reopens and settles the catalogue in the parent.
 */
#include "MultiTagTestSupport.h"

#include "app/library/CatalogueRenames.h"
#include "platform/db/DBEngine.h"
#include "platform/files/ScratchFiles.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;
using multitagtest::MultiTagTest;
using multitagtest::Tag;
using platform::kTrue;
namespace MessageResult = platform::MessageResult;

// The options field carries over from one run to the next within a test unless the test resets it,
// as RemovingTextTakesItWhereverItStands does with options = {}.
class MultiOpSetFiles : public MultiTagTest {
protected:
    // Forwards the format and the operation code to the ops object together with the fixture's
    // current options.
    void run(const QString& cFormat, std::int16_t nOp) { ops().MultiOpSetFiles(cFormat, nOp, options); }

    MultiTagOptions options;
};

TEST_F(MultiOpSetFiles, NamesFromTagsFollowTheFormatAndTheCatalogueFollowsTheFiles)
{
    // Tags are given as track, artist, album, so this file has the track "innuendo" and the artist
    // "queen", both lower case so that fileAutoCap has something to change.
    const QString queen = tagged(u"in/03 queen.mp3"_s, {u"innuendo"_s, u"queen"_s, u"Innuendo"_s});
    // The track and artist hold '?', ':', '<', '|', '>' and '/', none of which a file name may
    // keep.
    const QString odd = tagged(u"in/b.mp3"_s, {u"What? Now: <a|b>"_s, u"AC/DC"_s, u"x"_s});
    const QString greek = tagged(u"in/05 Ωμέγα.mp3"_s, {u"omega"_s, u"band"_s, u"x"_s});
    const QString untagged = tagged(u"in/d.mp3"_s);
    // This name already matches what the format gives, so the file keeps its path and its list
    // entry.
    const QString same = tagged(u"in/Abba - Gold.mp3"_s, {u"Gold"_s, u"Abba"_s, u"x"_s});
    list({queen, odd, greek, untagged, same});
    // Read before the run so that the row can be matched after the rename.
    const QString untaggedId = column(untagged, u"MP3ID"_s);
    // Capitalising turns "queen" into "Queen"; keeping track numbers carries the leading "03" and
    // "05" into the new names; "-" is the separator and "Space" replaces the characters a name
    // cannot hold.
    options.fileAutoCap = true;
    options.fileRetainTrackNo = true;
    options.fileFormatSepChar = u"-"_s;
    options.fileFormatRepChar = u"Space"_s;

    run(u"[Artist] - [Track].mp3"_s, MultiTagOps::kNameFromTags);

    // Traced: the kept "03", then "-" as the separator, then the artist "Queen" and the track
    // "Innuendo" in the format's order.
    const QString queenNow = music(u"in/03 - Queen - Innuendo.mp3"_s);
    // The blanks that stand in for the characters are single, and the last stays before the
    // extension, where it does no harm.
    const QString oddNow = music(u"in/AC DC - What Now a b .mp3"_s);
    // The Greek letters were only in the old name; the new one is built from the tags "omega" and
    // "band", with "05" kept.
    const QString greekNow = music(u"in/05 - Band - Omega.mp3"_s);
    // The catalogue calls what a file's tag lacks "~Unknown".
    const QString untaggedNow = music(u"in/~Unknown - ~Unknown.mp3"_s);
    // The list item tags follow each file to its new path, in the order the files were listed.
    EXPECT_EQ(tags(), (QStringList{queenNow, oddNow, greekNow, untaggedNow, same}));
    EXPECT_EQ(column(queenNow, u"FileName"_s), u"03 - Queen - Innuendo.mp3"_s);
    // The row keeps its MP3ID through the rename, so the catalogue moved the row rather than
    // making a new one.
    EXPECT_EQ(column(untaggedNow, u"MP3ID"_s), untaggedId);
    EXPECT_TRUE(boxTexts().isEmpty());
    expectNothingLost();
    // The busy level must be back at zero once run returns.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(MultiOpSetFiles, AFileLeftWithoutANameIsReportedOnceAndTheRunGoesOn)
{
    // A track of only dots, or of only characters a name cannot hold such as "?*", leaves nothing
    // usable to name the file with.
    const QString dots = tagged(u"in/a.mp3"_s, {u".."_s, u"x"_s, u"x"_s});
    const QString marks = tagged(u"in/b.mp3"_s, {u"?*"_s, u"x"_s, u"x"_s});
    const QString fine = tagged(u"in/c.mp3"_s, {u"Fine"_s, u"x"_s, u"x"_s});
    list({dots, marks, fine});
    // One file still gets a name, so the run goes on past the two that fail.
    run(u"[Track].mp3"_s, MultiTagOps::kNameFromTags);
    // files() lists the paths below the music folder, sorted, so "in/Fine.mp3" comes first.
    EXPECT_EQ(files(), (QStringList{u"in/Fine.mp3"_s, u"in/a.mp3"_s, u"in/b.mp3"_s}));
    ASSERT_EQ(boxTexts().size(), 1);
    // One box for the whole run, naming the failed files in list order, each after a "\r".
    EXPECT_EQ(boxTexts().first(),
              u"No file name could be made for these files, which keep their names:\r\r"_s + dots + u"\r"_s + marks);
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, AFormatTooLongForItsTablesIsReportedBeforeAnyFileIsTouched)
{
    const QString a = tagged(u"in/a.mp3"_s, {u"t"_s, u"x"_s, u"x"_s});
    list({a});
    // Six bracketed fields; the run reports before it renames anything, so "in/a.mp3" stays as it
    // is.
    run(u"[Track][Artist][Album][01][Track][Artist].mp3"_s, MultiTagOps::kNameFromTags);
    EXPECT_EQ(files(), QStringList{u"in/a.mp3"_s});
    ASSERT_EQ(boxTexts().size(), 1);
    // The report names the operation, as the fixture's error path does for failures that no file
    // caused.
    EXPECT_TRUE(boxTexts().first().contains(u"MultiOpSetFiles"_s)) << boxTexts().first().toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    // Even when the run ends in its error report, no progress form is left behind.
    EXPECT_EQ(modProgress::state().form, nullptr);
}

TEST_F(MultiOpSetFiles, ATakenNameIsReportedAndTheFileKeepsItsOwn)
{
    struct Case {
        const char* name;
        std::int16_t nOp;
        QString format;
        QString removeText;
    };
    // Each case runs the same three files through one operation; the "taken" file sits where the
    // operation would put one of them.
    const Case cases[] = {
        {"names from tags", MultiTagOps::kNameFromTags, u"[Track].mp3"_s, {}},
        {"track number stripped", MultiTagOps::kStripTrackNo, {}, {}},
        {"into folders", MultiTagOps::kFolderFromTags, u"CurrentFolder/[Artist]/Filename.mp3"_s, {}},
        {"text removed", MultiTagOps::kRemoveText, {}, u"x"_s},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Files, list and catalogue are emptied between cases so each case starts from the same
        // state.
        QDir(music()).removeRecursively();
        QDir().mkpath(music());
        lvw->ListItems().Clear();
        modMain::dbCatalogue.Execute(u"DELETE FROM MP3Files"_s);
        // Each operation would give two files a name already taken; the albums tell the files apart.
        const QString first = tagged(u"in/01 Song.mp3"_s, {u"Song"_s, u"Band"_s, u"first"_s});
        const QString second = tagged(u"in/Band/01 Song.mp3"_s, {u"Song"_s, u"Band"_s, u"second"_s});
        const QString third = tagged(u"in/01 Songx.mp3"_s, {u"Song"_s, u"Band"_s, u"third"_s});
        // For folders from tags the clash is "in/Band/01 Songx.mp3", the path the third file would
        // move to; for the others it is "in/Song.mp3".
        const QString taken = tagged(test.nOp == MultiTagOps::kFolderFromTags ? u"in/Band/01 Songx.mp3"_s
                                                                                : u"in/Song.mp3"_s,
                                     {u"Song"_s, u"Band"_s, u"taken"_s});
        // Listed out of order on purpose: third, first, second, so the list's second item is first
        // and its third item is second.
        list({third, first, second});
        options.removeText = test.removeText;
        boxes_.answers.clear();
        // Two pairs of answers cover up to two failures, each an OK to the rename's report and a
        // Yes to go on; answers left over are cleared at the next case.
        for (int failure = 0; failure < 2; ++failure) {
            boxes_.answer(MessageResult::kOk);  // the rename's own report
            boxes_.answer(MessageResult::kYes); // go on
        }
        // Stripping asks for a separator once per file; a blank splits "01 Song" into "01" and
        // "Song".
        if (test.nOp == MultiTagOps::kStripTrackNo)
            answerSeparators({u" "_s, u" "_s, u" "_s});
        run(test.format, test.nOp);
        EXPECT_EQ(read(taken).album, u"taken"_s);
        EXPECT_TRUE(boxTexts().contains(
            u"Error: File not renamed!\rPlease check the file is not in use!\r\rDo you wish to continue with the remaining items?"_s))
            << boxTexts().join(u" | "_s).toStdString();
        // The second list item still names the first file, whose album is "first", so a failed
        // rename leaves the item where it was.
        EXPECT_EQ(read(lvw->ListItems().Item(2)->Tag()).album, u"first"_s);
        // Under text removed the second file holds no "x", so its name never changes and the check
        // below would prove nothing.
        if (test.nOp != MultiTagOps::kRemoveText) {
            EXPECT_NE(lvw->ListItems().Item(3)->Tag(), second) << "the run went on after the question";
        }
        expectNothingLost();
    }
}

TEST_F(MultiOpSetFiles, TrackNumbersGoFromNamesWithAQuestionForEveryFile)
{
    // The separator is asked once per file, in list order, so the four answers below pair with
    // these four files.
    const QString numbered = tagged(u"in/01 - Song.mp3"_s);
    const QString word = tagged(u"in/Intro - Song.mp3"_s);
    const QString spaced = tagged(u"in/02 -  Other  Song.mp3"_s);
    const QString dotted = tagged(u"in/03. Last.mp3"_s);
    list({numbered, word, spaced, dotted});
    // "Intro" is not a number, so "Intro - Song" keeps its name though "-" is given; "03. Last"
    // splits at "." into "Last".
    answerSeparators({u" - "_s, u"-"_s, u" - "_s, u"."_s});
    run({}, MultiTagOps::kStripTrackNo);
    // "02 -  Other  Song" cut at " - " leaves " Other  Song", which ends as "Other Song": the
    // blanks are trimmed and doubled ones made single.
    EXPECT_EQ(files(),
              (QStringList{u"in/Intro - Song.mp3"_s, u"in/Last.mp3"_s, u"in/Other Song.mp3"_s, u"in/Song.mp3"_s}));
    expectNothingLost();

    // A cancel passes over that file only: the question comes again for the next.
    const QString first = tagged(u"in/04 - First.mp3"_s);
    const QString kept = tagged(u"in/05 - Kept.mp3"_s);
    const QString third = tagged(u"in/06 - Third.mp3"_s);
    lvw->ListItems().Clear();
    list({first, kept, third});
    // std::nullopt stands for Cancel on the question for the second file only.
    answerSeparators({u"-"_s, std::nullopt, u"-"_s});
    run({}, MultiTagOps::kStripTrackNo);
    // The files renamed in the first run stay in the list of files; only the listed three are
    // changed here, and "05 - Kept.mp3" is the cancelled one.
    EXPECT_EQ(files(), (QStringList{u"in/05 - Kept.mp3"_s, u"in/First.mp3"_s, u"in/Intro - Song.mp3"_s,
                                    u"in/Last.mp3"_s, u"in/Other Song.mp3"_s, u"in/Song.mp3"_s, u"in/Third.mp3"_s}));
    EXPECT_TRUE(boxTexts().isEmpty());
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, FoldersFromTagsStayBelowTheirRoot)
{
    QTemporaryDir other;
    // Brackets in the root's own names, more than a name format may hold, are the root's.
    const QString root = other.filePath(u"Mus[i]c/[1][2][3][4][5]"_s);
    QDir().mkpath(root);
    const QString queen = tagged(u"in/a.mp3"_s, {u"t"_s, u"Queen"_s, u"Innuendo"_s});
    // An artist of ".." and an album of "." add no folder, so "b.mp3" lands in the root itself.
    const QString dots = tagged(u"in/b.mp3"_s, {u"t"_s, u".."_s, u"."_s});
    // The slashes are dropped rather than followed: "AC/DC" becomes "ACDC" and "../../etc" becomes
    // "....etc", both folders below the root.
    const QString slash = tagged(u"in/c.mp3"_s, {u"t"_s, u"AC/DC"_s, u"../../etc"_s});
    const QString noArtist = tagged(u"in/d.mp3"_s, {u"t"_s, {}, u"Solo"_s});
    list({queen, dots, slash, noArtist});
    // Checksums of every file before the move, compared with the root's afterwards to show no
    // bytes went missing.
    const QMap<QByteArray, int> before = movrane::testing::checksums({music()});

    run(root + u"/[Artist]/[Album]/Filename.mp3"_s, MultiTagOps::kFolderFromTags);

    // An empty artist becomes the folder "~Unknown".
    EXPECT_EQ(platform::testing::snapshot(root).keys(),
              (QStringList{u"ACDC"_s, u"ACDC/....etc"_s, u"ACDC/....etc/c.mp3"_s, u"Queen"_s, u"Queen/Innuendo"_s,
                           u"Queen/Innuendo/a.mp3"_s, u"b.mp3"_s, u"~Unknown"_s, u"~Unknown/Solo"_s,
                           u"~Unknown/Solo/d.mp3"_s}));
    EXPECT_TRUE(movrane::testing::lostBytes(before, movrane::testing::checksums({root})).isEmpty());
    EXPECT_EQ(tags(), (QStringList{root + u"/Queen/Innuendo/a.mp3"_s, root + u"/b.mp3"_s,
                                   root + u"/ACDC/....etc/c.mp3"_s, root + u"/~Unknown/Solo/d.mp3"_s}));
    EXPECT_EQ(column(root + u"/Queen/Innuendo/a.mp3"_s, u"Folder"_s), root + u"/Queen/Innuendo"_s);
    // Four rows for four files: the moves update rows and add none.
    EXPECT_EQ(rows().size(), 4);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(MultiOpSetFiles, AMoveToAnotherFileSystemLeavesTheFileWholeInItsNewPlace)
{
    // Renames are limited through FileFaults to the cross-device case for the rest of the test.
    platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
    const QString queen = tagged(u"in/a.mp3"_s, {u"t"_s, u"Queen"_s, u"Innuendo"_s});
    const QString abba = tagged(u"in/Ωμέγα/b.mp3"_s, {u"t"_s, u"Abba"_s, u"Gold"_s});
    list({queen, abba});
    run(u"CurrentFolder/[Artist]/Filename.mp3"_s, MultiTagOps::kFolderFromTags);
    // The Greek folder stays in the path; each file gets a new folder named after its artist
    // beside where it was.
    EXPECT_EQ(files(), (QStringList{u"in/Queen/a.mp3"_s, u"in/Ωμέγα/Abba/b.mp3"_s}));
    EXPECT_EQ(tags(), (QStringList{music(u"in/Queen/a.mp3"_s), music(u"in/Ωμέγα/Abba/b.mp3"_s)}));
    EXPECT_TRUE(boxTexts().isEmpty());
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, RemovingTextTakesItWhereverItStands)
{
    const QString song = tagged(u"in/Song.mp3"_s);
    const QString live = tagged(u"in/Live LIVE live.mp3"_s);
    list({song, live});

    // With case ignored, "live" matches "Live", "LIVE" and "live", each replaced by "Studio".
    options.removeText = u"live"_s;
    options.replaceText = u"Studio"_s;
    options.removeTextIgnoreCase = true;
    run({}, MultiTagOps::kRemoveText);
    EXPECT_EQ(files(), (QStringList{u"in/Song.mp3"_s, u"in/Studio Studio Studio.mp3"_s}));

    // Reset to defaults the text to remove is empty, and the run changes no name.
    options = {};
    run({}, MultiTagOps::kRemoveText);
    EXPECT_EQ(files(), (QStringList{u"in/Song.mp3"_s, u"in/Studio Studio Studio.mp3"_s})) << "nothing to remove";

    // The match runs over the whole name, extension included, leaving "Song." with its dot.
    options.removeText = u"mp3"_s;
    run({}, MultiTagOps::kRemoveText);
    EXPECT_EQ(files(), (QStringList{u"in/Song."_s, u"in/Studio Studio Studio."_s})) << "the extension goes too";
    EXPECT_TRUE(boxTexts().isEmpty());
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, EachRenameIsConfirmedAndCancelStopsTheRun)
{
    const QString a = tagged(u"in/01 a.mp3"_s);
    const QString b = tagged(u"in/02 b.mp3"_s);
    const QString c = tagged(u"in/03 c.mp3"_s);
    list({a, b, c});
    // Each rename is asked about first: "0" is removed from "01 a", "02 b" and "03 c" in turn.
    options.fileConfirm = true;
    options.removeText = u"0"_s;
    // No for a, Yes for b, Cancel for c, which ends the run with c unchanged.
    boxes_.answer(MessageResult::kNo);
    boxes_.answer(MessageResult::kYes);
    boxes_.answer(MessageResult::kCancel);
    run({}, MultiTagOps::kRemoveText);
    // Only b changed: "02 b.mp3" lost its "0" to become "2 b.mp3".
    EXPECT_EQ(files(), (QStringList{u"in/01 a.mp3"_s, u"in/03 c.mp3"_s, u"in/2 b.mp3"_s}));
    ASSERT_EQ(boxTexts().size(), 3);
    // The question shows the old path and the new one with "\r" line breaks.
    EXPECT_EQ(boxTexts().at(1), u"Rename file: "_s + b + u"\r\rTo: "_s + music(u"in/2 b.mp3"_s));
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, OnlyTheTagPagesConfirmationKeepsTheProgressWindowAway)
{
    // A threshold of 2 with two files listed, so the run is big enough for the progress window.
    progressThreshold(2);
    const QString a = tagged(u"in/01 a.mp3"_s);
    const QString b = tagged(u"in/02 b.mp3"_s);
    list({a, b});
    options.removeText = u"0"_s;
    options.fileConfirm = true;
    // Both runs answer No twice, so no file is renamed and only the progress window's state
    // differs.
    for (const bool tagConfirm : {false, true}) {
        SCOPED_TRACE(tagConfirm ? "tag page confirms" : "rename page confirms");
        options.tagConfirm = tagConfirm;
        QList<bool> progressUp;
        // Records, as each box appears, whether the progress form exists and is visible.
        const movrane::testing::HookedPresenter watching(boxes_, [&](const platform::MessageBoxRequest&) {
            progressUp.append(modProgress::state().form != nullptr && modProgress::state().form->isVisible());
        });
        boxes_.answer(MessageResult::kNo);
        boxes_.answer(MessageResult::kNo);
        run({}, MultiTagOps::kRemoveText);
        // The progress window is up for both questions only when the rename page's confirmation is
        // used.
        EXPECT_EQ(progressUp, (QList<bool>{!tagConfirm, !tagConfirm}));
    }
    EXPECT_EQ(files(), (QStringList{u"in/01 a.mp3"_s, u"in/02 b.mp3"_s}));
}

TEST_F(MultiOpSetFiles, AFailedRenameAsksAndNoEndsTheRun)
{
    const QString a = tagged(u"in/01 a.mp3"_s);
    const QString b = tagged(u"in/02 b.mp3"_s);
    const QString c = tagged(u"in/03 c.mp3"_s);
    list({a, b, c});
    // Renaming a fails; its report is answered OK and the question to go on No, so b and c keep
    // their names.
    platform::FileFaults::deny(a, platform::FileOperation::Rename);
    // Answers are used in the order the boxes appear.
    boxes_.answer(MessageResult::kOk);
    boxes_.answer(MessageResult::kNo);
    options.removeText = u"0"_s;
    run({}, MultiTagOps::kRemoveText);
    EXPECT_EQ(files(), (QStringList{u"in/01 a.mp3"_s, u"in/02 b.mp3"_s, u"in/03 c.mp3"_s}));
    EXPECT_EQ(boxTexts().size(), 2);
    expectNothingLost();

    // The last file failing asks nothing more than its report.
    platform::FileFaults::clear();
    platform::FileFaults::deny(c, platform::FileOperation::Rename);
    boxes_.boxes.clear();
    run({}, MultiTagOps::kRemoveText);
    // a and b are renamed first; c then fails as the last file, so there is nothing left to ask
    // about and only its report is shown.
    EXPECT_EQ(files(), (QStringList{u"in/03 c.mp3"_s, u"in/1 a.mp3"_s, u"in/2 b.mp3"_s}));
    EXPECT_EQ(boxTexts().size(), 1);
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, CancelOnTheProgressWindowKeepsWhatWasDone)
{
    // Threshold 3 with six files, so the progress window appears mid-run.
    progressThreshold(3);
    QStringList paths;
    for (int at = 1; at <= 6; ++at)
        paths.append(tagged(u"in/0%1 x.mp3"_s.arg(at)));
    list(paths);
    // The returned flag is set once the helper has seen the progress window and pressed its
    // Cancel.
    const std::shared_ptr<bool> seen = cancelProgressWhenUp();
    options.removeText = u"0"_s;
    run({}, MultiTagOps::kRemoveText);
    EXPECT_TRUE(*seen);
    int renamed = 0;
    for (const QString& file : files())
        renamed += file.startsWith(u"in/0"_s) ? 0 : 1;
    // Fewer than all six renamed proves the cancel stopped the run; those renamed stay renamed.
    EXPECT_LT(renamed, 6);
    EXPECT_EQ(modProgress::state().form, nullptr);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    expectNothingLost();
}

TEST_F(MultiOpSetFiles, AnErrorMidRunKeepsTheCatalogueInStepWithTheFilesRenamed)
{
    const QString a = tagged(u"in/01 a.mp3"_s);
    const QString b = tagged(u"in/02 b.mp3"_s);
    list({a, b});
    options.fileConfirm = true;
    options.removeText = u"0"_s;
    // The second question fails as an unexpected error would.
    int asked = 0;
    // The hook counts boxes and throws on the second, the question for b, after the first was
    // answered Yes.
    const movrane::testing::HookedPresenter failing(boxes_, [&](const platform::MessageBoxRequest&) {
        if (++asked == 2)
            throw std::runtime_error("lost");
    });
    boxes_.answer(MessageResult::kYes);
    run({}, MultiTagOps::kRemoveText);
    // a was renamed before the throw and b was not; the catalogue check that follows must match
    // this.
    EXPECT_EQ(files(), (QStringList{u"in/02 b.mp3"_s, u"in/1 a.mp3"_s}));
    ASSERT_EQ(boxTexts().size(), 2);
    // The last box is the run's error report, which names the operation.
    EXPECT_TRUE(boxTexts().last().contains(u"MultiOpSetFiles"_s)) << boxTexts().last().toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    expectNothingLost();
}


// A run killed at any moment (here just before any one of its file operations, as a crash would
// end it there) leaves the catalogue, once opened again, in step with the files.
class KilledRun : public MultiOpSetFiles, public ::testing::WithParamInterface<int> {};

TEST_P(KilledRun, TheCatalogueOpenedAgainFollowsTheFilesThatMoved)
{
    // Five files, each with a track and the artist "Band", so the format gives every one a new
    // name.
    QStringList paths;
    for (int file = 1; file <= 5; ++file)
        paths.append(tagged(u"in/%1.mp3"_s.arg(file), {u"Song %1"_s.arg(file), u"Band"_s, u"x"_s}));
    list(paths);
    // The child opens the catalogue itself: a connection to it never crosses a fork.
    modMain::dbCatalogue.Close();
    // The parent waits for the child; only the child runs the operation.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
        // The child is killed at the file operation numbered by the parameter; 1 to 15 covers
        // three operations for each of the five files.
        platform::FileFaults::killAt(GetParam());
        run(u"[Artist] - [Track].mp3"_s, MultiTagOps::kNameFromTags);
        // std::_Exit ends the child without running destructors or exit handlers; reaching it
        // means the run finished before its kill, which the parent's check then rejects.
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a SIGKILL counts: any other end means the kill never happened.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended before its kill";

    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
    // Settling the reopened catalogue brings it in step with whatever renames happened before the
    // kill.
    CatalogueRenames::settle(modMain::dbCatalogue);
    QStringList catalogued = rows().keys();
    for (QString& path : catalogued)
        path = path.mid(music().size() + 1);
    catalogued.sort();
    EXPECT_EQ(catalogued, files());
    // Settling leaves no renames note file behind.
    EXPECT_FALSE(QFileInfo::exists(platform::ScratchFiles::noteFile(modMain::cDBFile, "renames")));
    // before_ holds checksums taken before the run; no bytes of any file may go missing, wherever
    // the kill fell.
    EXPECT_TRUE(movrane::testing::lostBytes(before_, movrane::testing::checksums({music()})).isEmpty());
}

// Each file asks three times: its attributes, then the two names of its rename.
INSTANTIATE_TEST_SUITE_P(AtEachFileOperation, KilledRun, ::testing::Range(1, 16));

} // namespace
