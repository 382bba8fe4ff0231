/*
 * Tests the MP3 tag writer, tags.SetMP3Tag, on files made of test audio followed by a chosen tail,
 * comparing the bytes behind the audio with an exact expected Lyrics3 v2.00 block and ID3v1 tag.
 * One parameterized suite checks successful writes byte for byte. A second checks refusals, where
 * the file must stay byte-identical and exactly one error box must appear. A third kills a forked
 * writer, or refuses its file operation, at each write-type step in turn, and then checks that the
 * file reads as the old tag or the new one and still takes a later write. Helpers such as write,
 * readBytes, audio, sha1, field and lyrics200 come from the shared test header.
 */
#include "MP3TestFiles.h"

#include "mp3/MP3FileTail.h"
#include "mp3/clsMP3TagData.h"

#include <QDir>

#include <random>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// The six texts in the order SetMP3Tag takes them after the path; an empty one keeps the file's
// old value.
struct Args {
    QString artist, track, album, year, genre, comment;
};

// The ID3v1 constructor takes title, artist, album, year, comment and genre byte; the cases below
// show that 17 is the byte written for "Rock".
const Id3v1 kTag{"Title", "Artist", "Album", "1999", "Comment", 17};
// Exactly 40 characters, so the ETT field keeps all of them while the 30-byte ID3v1 title keeps
// only the first 30.
const QString kTrack40 = u"Forty characters of a title, all of them"_s;

struct WriteCase {
    const char* name;
    // Empty means the audio is the whole file.
    QByteArray before; // the end of the file behind the audio
    Args args;
    // The exact bytes expected behind the audio after the write.
    QByteArray after;
};

// Lets gtest name a failing case by its name instead of dumping its byte arrays.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// The fields are in a different order from the writer's, and XYZ holds spaces and a NUL, so the
// empty-arguments case shows that the writer reorders fields and keeps unknown values byte for
// byte.
const QByteArray kOldFields = field("EAL", "Old Whole Album") + field("XYZ", QByteArray(" x\0y ", 5)) +
                              field("AUT", "Me") + field("IMG", "a.jpg") + field("IND", "11") +
                              field("LYR", "la\r\nla") + field("INF", "info") + field("ETT", "Old Whole Title") +
                              field("EAR", "Old Whole Artist");

// An ID3v1.1 comment as other software writes it: the text, a NUL and the track number.
QByteArray numbered(const QByteArray& comment, char trackNo)
{
    // Pads the text with spaces to 28 bytes, then adds a NUL and the track byte, giving 30 bytes.
    // For example, numbered("Nice", 7) is "Nice", 24 spaces, "\0" and "\x07". A longer text is not
    // cut.
    return comment.leftJustified(28, ' ') + QByteArray(1, '\0') + QByteArray(1, trackNo);
}

// A tag with track number 7 behind its comment, used by the track-number cases.
const Id3v1 kNumberedTag{"Title", "Artist", "Album", "1999", numbered("Nice", 7), 17};

// The first case gives the smallest block: LYRICSBEGIN (11 bytes) plus the IND field (3 + 5 + 2 =
// 10 bytes) is 21, hence the size "000021", followed by an empty ID3v1 tag with genre byte 255.
// Other cases show the year cut to four bytes ("19999" becomes "1999"), "Jazz" written as byte 8,
// and "hip-hop" matched regardless of letter case.
const WriteCase kWriteCases[] = {
    {"NothingToKeepGivesTheSmallestBlockAndNoGenre", {}, {},
     "LYRICSBEGININD0000210000021LYRICS200TAG" + QByteArray(124, ' ') + QByteArray(1, '\xff')},
    {"NewValuesOverAnId3v1Tag", kTag.bytes(),
     {u"New Artist"_s, kTrack40, u"New Album"_s, u"19999"_s, u"Jazz"_s, u"New comment"_s},
     lyrics200(field("IND", "10") + field("EAR", "New Artist") + field("ETT", kTrack40.toLatin1()) +
               field("EAL", "New Album")) +
         Id3v1{kTrack40.left(30).toLatin1(), "New Artist", "New Album", "1999", "New comment", 8}.bytes()},
    {"EmptyArgumentsKeepEveryOldValueInTheWritersOrder", lyrics200(kOldFields) + kTag.bytes(), {},
     lyrics200(field("IND", "11") + field("AUT", "Me") + field("LYR", "la\r\nla") + field("INF", "info") +
               field("XYZ", QByteArray(" x\0y ", 5)) + field("IMG", "a.jpg") + field("EAR", "Old Whole Artist") +
               field("ETT", "Old Whole Title") + field("EAL", "Old Whole Album")) +
         kTag.bytes()},
    {"ShortYearIsPaddedAndUnknownGenreIsZero", kTag.bytes(), {{}, {}, {}, u"85"_s, u"No Such Genre"_s, {}},
     lyrics200(field("IND", "10")) + Id3v1{"Title", "Artist", "Album", "85", "Comment", 0}.bytes()},
    // A write that is not given a genre keeps the file's byte, named or not.
    {"NoGenreStaysNoGenreUnderANewComment", Id3v1{"T", "", "", "", "", 255}.bytes(), {{}, {}, {}, {}, {}, u"New"_s},
     lyrics200(field("IND", "10")) + Id3v1{"T", "", "", "", "New", 255}.bytes()},
    {"GenreByteWithoutNameIsKept", Id3v1{"T", "", "", "", "", 200}.bytes(), {u"A"_s, {}, {}, {}, {}, {}},
     lyrics200(field("IND", "10") + field("EAR", "A")) + Id3v1{"T", "A", "", "", "", 200}.bytes()},
    {"FirstGenreIsKept", Id3v1{"T", "", "", "", "", 0}.bytes(), {{}, {}, {}, u"2001"_s, {}, {}},
     lyrics200(field("IND", "10")) + Id3v1{"T", "", "", "2001", "", 0}.bytes()},
    {"AFileWithoutATagGetsNoGenre", {}, {{}, u"T"_s, {}, {}, {}, {}},
     lyrics200(field("IND", "10") + field("ETT", "T")) + Id3v1{"T", "", "", "", "", 255}.bytes()},
    {"AGenreGivenReplacesNoGenre", Id3v1{"T", "", "", "", "", 255}.bytes(), {{}, {}, {}, {}, u"Rock"_s, {}},
     lyrics200(field("IND", "10")) + Id3v1{"T", "", "", "", "", 17}.bytes()},
    {"GenreNameInOtherLetterCase", kTag.bytes(), {{}, {}, {}, {}, u"hip-hop"_s, {}},
     lyrics200(field("IND", "10")) + Id3v1{"Title", "Artist", "Album", "1999", "Comment", 7}.bytes()},
    {"ZeroIndicatorBytesBecomeTheDefaults", lyrics200(field("IND", QByteArray(2, '\0'))) + kTag.bytes(), {},
     lyrics200(field("IND", "10")) + kTag.bytes()},
    {"LyricsEndBlockAndItsTagStayInFront", "LYRICSBEGINold wordsLYRICSEND" + kTag.bytes(), {{}, u"New"_s, {}, {}, {}, {}},
     "LYRICSBEGINold wordsLYRICSEND" + kTag.bytes() + lyrics200(field("IND", "10") + field("ETT", "New")) +
         Id3v1{"New", "Artist", "Album", "1999", "Comment", 17}.bytes()},
    {"TrackNumberBehindTheCommentStaysWithAnEdit", kNumberedTag.bytes(), {{}, {}, {}, u"2001"_s, {}, {}},
     lyrics200(field("IND", "10")) + Id3v1{"Title", "Artist", "Album", "2001", numbered("Nice", 7), 17}.bytes()},
    {"TrackNumberStaysBehindANewCommentOf28", kNumberedTag.bytes(), {{}, {}, {}, {}, {}, QString(28, u'c')},
     lyrics200(field("IND", "10")) + Id3v1{"Title", "Artist", "Album", "1999", numbered(QByteArray(28, 'c'), 7), 17}.bytes()},
    {"TrackNumberGivesWayToACommentOf29", kNumberedTag.bytes(), {{}, {}, {}, {}, {}, QString(29, u'c')},
     lyrics200(field("IND", "10")) + Id3v1{"Title", "Artist", "Album", "1999", QByteArray(29, 'c'), 17}.bytes()},
    // Sizes and widths count bytes: a character outside Windows-1252 is one "?".
    {"CharactersOutsideTheCodePage", {},
     {u"Zo\u00eb \u201c\u00d6\u201d \u20ac \u65e5"_s, QString(QString(29, u'a') + u"\U0001F600b"_s), {}, {}, {}, {}},
     lyrics200(field("IND", "10") + field("EAR", "Zo\xeb \x93\xd6\x94 \x80 ?") +
               field("ETT", QByteArray(29, 'a') + "?b")) +
         Id3v1{QByteArray(29, 'a') + "?", "Zo\xeb \x93\xd6\x94 \x80 ?", "", "", "", 255}.bytes()},
};

// Runs one write per WriteCase on the shared tag-file fixture.
class Writer : public TagFiles, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(Writer, KeepsTheAudioAndWritesTheBlockByteForByte)
{
    const WriteCase& c = GetParam();
    const QByteArray sound = audio();
    // The file is the audio followed by the case's old tail.
    const QString path = write(sound + c.before);
    const Args& a = c.args;

    EXPECT_EQ(tags.SetMP3Tag(path, a.artist, a.track, a.album, a.year, a.genre, a.comment), platform::kTrue);
    const QByteArray now = readBytes(path);
    // The audio before the tail must come through unchanged.
    EXPECT_EQ(sha1(now.left(sound.size())), sha1(sound));
    // Compared as std::string so that a mismatch prints as readable text.
    EXPECT_EQ(now.mid(sound.size()).toStdString(), QByteArray(c.after).toStdString());
    // A successful write shows no message box.
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Writer, ::testing::ValuesIn(kWriteCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Writing the same values twice gives the same bytes, so the second write removes exactly the
// block the first one added rather than stacking a new one. An all-empty write then keeps every
// value, so the bytes stay the same again.
TEST_F(TagFiles, RewritingCutsExactlyTheBlockItWrote)
{
    const QString path = write(audio() + kTag.bytes());
    ASSERT_EQ(tags.SetMP3Tag(path, u"A"_s, u"T"_s, u"L"_s, u"2001"_s, u"Rock"_s, u"C"_s), platform::kTrue);
    const QByteArray once = readBytes(path);
    ASSERT_EQ(tags.SetMP3Tag(path, u"A"_s, u"T"_s, u"L"_s, u"2001"_s, u"Rock"_s, u"C"_s), platform::kTrue);
    EXPECT_EQ(readBytes(path), once);
    ASSERT_EQ(tags.SetMP3Tag(path, {}, {}, {}, {}, {}, {}), platform::kTrue);
    EXPECT_EQ(readBytes(path), once);
}

// Blocks that grow and shrink, over and over: the audio never changes, the file is the
// audio and the newest block, and the reader gets back what was written.
TEST_F(TagFiles, ManyRewritesLeaveTheAudioAlone)
{
    const QByteArray sound = audio("cbr128-44k.mp3");
    const QByteArray soundSum = sha1(sound);
    const QString path = write(sound);
    // A fixed seed makes every run draw the same lengths.
    std::mt19937 random(20240611);
    const auto text = [&random](char letter) {
        // Each text is 1 to 300 copies of one letter, so successive blocks grow and shrink.
        return QString(static_cast<qsizetype>(std::uniform_int_distribution<int>(1, 300)(random)), QChar::fromLatin1(letter));
    };

    for (int round = 0; round < 40; ++round) {
        const QString artist = text('a');
        const QString track = text('t');
        const QString album = text('l');
        ASSERT_EQ(tags.SetMP3Tag(path, artist, track, album, u"2000"_s, u"Pop"_s, u"c"_s), platform::kTrue) << round;

        const QByteArray now = readBytes(path);
        // The parts add up as follows: 11 for LYRICSBEGIN, 10 for the IND field, 3 × 8 for the
        // three field headers (3-byte id plus 5-digit size), the three texts, 6 size digits, 9 for
        // LYRICS200 and 128 for ID3v1. Texts of 5, 7 and 1 characters give 201.
        const qsizetype block = 11 + 10 + 3 * 8 + artist.size() + track.size() + album.size() + 6 + 9 + 128;
        ASSERT_EQ(now.size(), sound.size() + block) << round;
        ASSERT_EQ(sha1(now.first(sound.size())), soundSum) << round;

        clsMP3TagData read;
        // A successful read returns -1.
        ASSERT_EQ(tags.GetMP3Tag(path, read, platform::kFalse, platform::kFalse), -1);
        EXPECT_EQ(read.ExtArtist(), artist);
        EXPECT_EQ(read.ExtTrack(), track);
        EXPECT_EQ(read.ExtAlbum(), album);
        // The ID3v1 artist holds only the first 30 characters.
        EXPECT_EQ(read.Artist(), artist.left(30));
        EXPECT_EQ(read.Genre(), u"Pop"_s);
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// Only truncation is denied. A block added to a file that has just an ID3v1 tag makes the file
// longer and needs no cut, so the write still succeeds.
TEST_F(TagFiles, ACutThatIsNotNeededIsNotMade)
{
    const QString path = write(audio() + kTag.bytes());
    platform::FileFaults::deny(path, platform::FileOperation::Truncate);
    EXPECT_EQ(tags.SetMP3Tag(path, u"Longer Artist"_s, {}, {}, {}, {}, {}), platform::kTrue);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// Every refusal leaves the file exactly as it was and says why.
struct RefusalCase {
    const char* name;
    // Without a value, no file is created.
    std::optional<QByteArray> end; // none: the file does not exist
    QString artist;
    platform::FileOperations denied;
    // The expected error-box text.
    QString box; // %1 stands for the file's path
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Refusals caused by the file itself share this message head; kInUse adds the hint for write
// failures.
const QString kCannotSave = u"Error: Cannot save tag in...\r\r%1\r\r"_s;
const QString kInUse = kCannotSave + u"Please make sure the file is not read only or in use by another application!"_s;
const QString kNotOpened = u"The file %1 could not be found or opened!"_s;

// In StartMarkerNotFound the size 000019 is one short of the 20 bytes taken by LYRICSBEGIN and the
// 9-byte field, so the marker is not where the size points. In BlockTooLargeToReadBack, the old
// block of 11 + 32708 + 15 = 32734 bytes fits, but adding IND and a 100-character EAR field gives
// 32852 bytes, past the 16-bit limit of 32767, which ends in Overflow.
const RefusalCase kRefusals[] = {
    {"StartMarkerNotFound", "LYRICSBEGIN" + field("EAR", "E") + "000019LYRICS200" + kTag.bytes(), u"New"_s, {},
     kCannotSave + u"The Lyrics3 block at the end of the file is damaged; the file was left as it was!"_s},
    {"BlockSizeNotDigits", "LYRICSBEGIN" + QByteArray("0a0011LYRICS200") + kTag.bytes(), u"New"_s, {},
     u"Error : 13 ' Type mismatch ' in MP3 from GetMP3TagType"_s},
    {"FieldThatDoesNotParse", lyrics200("EAR00009E") + kTag.bytes(), u"New"_s, {},
     u"Error : 13 ' Lyrics3 field runs past the end of its block ' in MP3 from GetMP3Tag"_s},
    {"BlockTooLargeToReadBack", lyrics200(field("LYR", QByteArray(32700, 'w'))) + kTag.bytes(), QString(100, u'a'), {},
     u"Error : 6 ' Overflow ' in MP3 from SetMP3Tag"_s},
    {"OpenForWriteDenied", kTag.bytes(), u"New"_s, platform::FileOperation::OpenForWrite, kInUse},
    {"CutDeniedWhenTheBlockShrinks", lyrics200(field("EAR", "A Long Old Artist Name")) + kTag.bytes(), u"Bo"_s,
     platform::FileOperation::Truncate, kInUse},
    {"MissingFile", std::nullopt, u"New"_s, {}, kNotOpened},
};

// Runs one refused write per RefusalCase.
class Refusal : public TagFiles, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, LeavesTheFileByteIdenticalAndReports)
{
    const RefusalCase& c = GetParam();
    // For a missing file, the path is only named and never created.
    const QString path = c.end ? write(audio() + *c.end) : home.filePath(u"missing.mp3"_s);
    const QByteArray before = c.end ? readBytes(path) : QByteArray();
    // Applies each fault the case asks for to this path before the write.
    for (const auto operation : {platform::FileOperation::OpenForWrite, platform::FileOperation::Truncate})
        if (c.denied.testFlag(operation))
            platform::FileFaults::deny(path, operation);

    EXPECT_EQ(tags.SetMP3Tag(path, c.artist, {}, {}, {}, {}, {}), platform::kFalse);
    // Exactly one box must appear, with the real path in place of %1.
    expectOneBox(u"Error!"_s, QString(c.box).replace(u"%1"_s, path));
    // The file must be unchanged byte for byte, or must still not exist.
    if (c.end)
        EXPECT_EQ(readBytes(path), before);
    else
        EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A zero-length file gets the reader's "could not be found or opened" message and stays at size 0.
TEST_F(TagFiles, EmptyFileIsRefusedAfterTheReadersMessage)
{
    const QString path = write({});
    EXPECT_EQ(tags.SetMP3Tag(path, u"New"_s, {}, {}, {}, {}, {}), platform::kFalse);
    expectOneBox(u"Error!"_s, QString(kNotOpened).replace(u"%1"_s, path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(TagFiles, AFileOf2GiBOrMoreIsRefusedAsTooLargeAndLeftAlone)
{
    // Creates a sparse file past 4 GiB, ending in a block and a tag; an empty path means this file
    // system could not make one.
    const QString path = writeSparse(kPast4GiB, lyrics200(field("EAR", "A Long Old Artist Name")) + kTag.bytes());
    if (path.isEmpty())
        GTEST_SKIP() << "no file of more than 4 GiB here";
    EXPECT_EQ(tags.SetMP3Tag(path, u"Bo"_s, {}, {}, {}, {}, {}), platform::kFalse);
    expectOneBox(u"Error!"_s, QString(kTooLarge).replace(u"%1"_s, path));
    EXPECT_EQ(QFileInfo(path).size(), kPast4GiB);
    // The last 128 bytes are still the old ID3v1 tag.
    EXPECT_EQ(lastBytes(path, 128), kTag.bytes());
}

// A write that is killed at any moment leaves a file that reads as its old tag or its new
// one, with the audio untouched, and that takes the next write; one that fails puts the old
// bytes back. The blocks grow, or shrink by less or by more than half, which the writer
// handles in different ways.
struct InterruptCase {
    const char* name;
    QByteArray before; // the end of the file behind the audio
    // Its length decides whether the block grows or shrinks.
    QString artist;    // longer or shorter than the old one
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

// The cases cover growing from no tag, growing from an ID3v1 tag, growing a block, and shrinking a
// block by two different amounts.
const InterruptCase kInterruptCases[] = {
    {"NoTagGrows", {}, u"Artist"_s},
    {"Id3v1TagGrows", kTag.bytes(), u"Artist"_s},
    {"BlockGrows", lyrics200(field("IND", "10") + field("EAR", "Bo")) + kTag.bytes(), QString(300, u'a')},
    {"BlockShrinksByLessThanHalf", lyrics200(field("IND", "10") + field("EAR", QByteArray(60, 'a'))) + kTag.bytes(),
     u"Bo"_s},
    {"BlockShrinksByMoreThanHalf", lyrics200(field("IND", "10") + field("EAR", QByteArray(600, 'a'))) + kTag.bytes(),
     u"Bo"_s},
};

// No write takes this many write-type operations.
constexpr int kMostOperations = 20;

// What a read of the file gives.
struct Reading {
    // The value GetMP3Tag returned.
    int result = 0;
    Record record;
    // Two readings are equal only when both the result and every recorded field match.
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* os)
{
    *os << r.result << ": ";
    // Prints the result before the record so that failure messages show both.
    PrintTo(r.record, os);
}

class Interrupted : public TagFiles, public ::testing::WithParamInterface<InterruptCase> {
protected:
    // Reads the file with both flags false and keeps the result together with the values read.
    Reading readingOf(const QString& path) const
    {
        clsMP3TagData record;
        const int result = tags.GetMP3Tag(path, record, platform::kFalse, platform::kFalse);
        return {result, Record::of(record)};
    }

    // Writes only the case's artist, so every other value comes from the old tail.
    bool writeNew(const QString& path) const
    {
        return tags.SetMP3Tag(path, GetParam().artist, {}, {}, {}, {}, {}) == platform::kTrue;
    }

    // After an interrupted or refused write, a normal write must still succeed, leave the audio
    // alone and read back its new artist and title.
    void expectALaterWriteTaken(const QString& path, const QByteArray& sound)
    {
        ASSERT_EQ(tags.SetMP3Tag(path, u"Later"_s, u"Later Title"_s, {}, {}, {}, {}), platform::kTrue);
        EXPECT_EQ(sha1(readBytes(path).first(sound.size())), sha1(sound));
        const Reading later = readingOf(path);
        EXPECT_EQ(later.result, -1);
        EXPECT_EQ(later.record.extArtist, u"Later"_s);
        EXPECT_EQ(later.record.extTrack, u"Later Title"_s);
    }
};

TEST_P(Interrupted, KilledJustBeforeAnyOfItsWriteTypeOperations)
{
    const QByteArray sound = audio();
    const QByteArray old = sound + GetParam().before;
    // oldReading and newReading are what the file reads as before and after an uninterrupted
    // write; whole.mp3 keeps the uninterrupted result for byte comparison.
    const Reading oldReading = readingOf(write(old));
    const QString whole = write(old, u"whole.mp3"_s);
    ASSERT_TRUE(writeNew(whole));
    const Reading newReading = readingOf(whole);

    int kills = 0;
    // Attempt n is killed just before its nth write-type operation. When the child exits on its
    // own, n is past the last operation, so its file must equal whole.mp3 and the loop ends.
    for (int operation = 1;; ++operation) {
        ASSERT_LE(operation, kMostOperations);
        SCOPED_TRACE(operation);
        const QString path = write(old);
        // The kill happens in a forked child, so the test process survives to inspect the file.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            platform::FileFaults::killAt(operation);
            // std::_Exit leaves without running destructors or atexit handlers, so the exit status
            // reports only whether the write succeeded.
            std::_Exit(writeNew(path) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the write failed";
            EXPECT_EQ(sha1(readBytes(path)), sha1(readBytes(whole)));
            break;
        }
        // Any other ending must be the planned SIGKILL.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;

        const QByteArray now = readBytes(path);
        EXPECT_EQ(sha1(now.first(sound.size())), sha1(sound));
        const Reading reading = readingOf(path);
        // A file that reads as the old tag must equal the old file exactly; otherwise it must read
        // as the new tag.
        if (reading == oldReading)
            EXPECT_EQ(sha1(now), sha1(old)) << "it reads as the old tag, so nothing may have changed";
        else
            EXPECT_EQ(reading, newReading);
        // The next start leaves the audio and then one of the two tails, nothing between.
        MP3FileTail::finishInterrupted();
        const QByteArray finished = readBytes(path);
        EXPECT_TRUE(sha1(finished) == sha1(old) || sha1(finished) == sha1(readBytes(whole)))
            << "the old end or the new one, and nothing else: " << finished.size() - sound.size() << " bytes after the audio";
        // Finishing leaves nothing in the home directory's Unfinished folder.
        EXPECT_TRUE(QDir(home.filePath(u"Unfinished"_s)).isEmpty());
        expectALaterWriteTaken(path, sound);
    }
    // At least two kills happen, because a write opens the file and writes at least once.
    EXPECT_GE(kills, 2) << "the write opens the file and writes at least once";
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// Whichever operation fails, the file is put back as it was and the failure is reported.
TEST_P(Interrupted, RefusedAtAnyOfItsWriteTypeOperations)
{
    const QByteArray sound = audio();
    const QByteArray old = sound + GetParam().before;

    int refusals = 0;
    for (int operation = 1;; ++operation) {
        ASSERT_LE(operation, kMostOperations);
        SCOPED_TRACE(operation);
        const QString path = write(old);
        // Only the nth write-type operation fails; a write that still succeeds had fewer
        // operations, which ends the loop.
        platform::FileFaults::refuseAt(operation);
        if (writeNew(path))
            break;
        ++refusals;
        // Each refusal reports the in-use message and restores the old bytes exactly.
        expectOneBox(u"Error!"_s, QString(kInUse).replace(u"%1"_s, path));
        EXPECT_EQ(sha1(readBytes(path)), sha1(old));
        // Faults are cleared so that the later write can succeed.
        platform::FileFaults::clear();
        expectALaterWriteTaken(path, sound);
    }
    EXPECT_GE(refusals, 2) << "the write opens the file and writes at least once";
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Interrupted, ::testing::ValuesIn(kInterruptCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
