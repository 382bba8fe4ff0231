/*
 * Tests GetMP3Tag and GetMP3TagType on file ends built byte by byte: an ID3v1 tag alone, a Lyrics3
 * block before it, damaged blocks, and files that are too short, missing, fail part way through a
 * read or are too large. Each file is read into a record that untouched() fills first, so a read
 * that finds nothing or fails can be seen to leave "before" in every text and 7 and 8 in the
 * indicator bytes. Three tables drive parameterised suites. Single tests cover the choice of
 * extended values and reading into the same record twice.
 */
#include "MP3TestFiles.h"

#include "mp3/clsMP3TagData.h"

using namespace Qt::StringLiterals;
using namespace mp3test;

namespace {

// What a caller's record holds before the read: a file without a tag must leave it so.
clsMP3TagData untouched()
{
    clsMP3TagData d;
    // The setters are called through member pointers so that all thirteen texts are set to
    // "before".
    for (auto set : {&clsMP3TagData::setTrack, &clsMP3TagData::setArtist, &clsMP3TagData::setAlbum,
                     &clsMP3TagData::setYear, &clsMP3TagData::setComment, &clsMP3TagData::setGenre,
                     &clsMP3TagData::setExtTrack, &clsMP3TagData::setExtArtist, &clsMP3TagData::setExtAlbum,
                     &clsMP3TagData::setAuthor, &clsMP3TagData::setLyrics, &clsMP3TagData::setInfo,
                     &clsMP3TagData::setOthers})
        (d.*set)(u"before"_s);
    // These values match Record's defaults, so a record read without an IND field compares equal
    // to tagOnly's.
    d.setByte1(7);
    d.setByte2(8);
    return d;
}

// Genre 17 reads as Rock because TagFiles loads the shipped list.
const Id3v1 kTag{"Title", "Artist", "Album", "1999", "Comment", 17};
// A record read from an ID3v1 tag alone: the Lyrics3 values empty.
Record tagOnly(const QString& track, const QString& artist, const QString& album, const QString& year,
               const QString& comment, const QString& genre)
{
    // byte1 and byte2 keep Record's defaults of 7 and 8, because an ID3v1 tag alone has no
    // indicator field.
    Record r;
    r.track = track;
    r.artist = artist;
    r.album = album;
    r.year = year;
    r.comment = comment;
    r.genre = genre;
    return r;
}

const Record kTagRecord = tagOnly(u"Title"_s, u"Artist"_s, u"Album"_s, u"1999"_s, u"Comment"_s, u"Rock"_s);

// The indicator bytes are passed only when the block has an IND field. The default, an invalid
// QVariant, keeps 7 and 8.
Record withLyrics(Record r, const QString& extTrack, const QString& extArtist, const QString& extAlbum,
                  const QString& author, const QString& lyrics, const QString& info, const QString& others,
                  const QVariant& byte1 = {}, const QVariant& byte2 = {})
{
    r.extTrack = extTrack;
    r.extArtist = extArtist;
    r.extAlbum = extAlbum;
    r.author = author;
    r.lyrics = lyrics;
    r.info = info;
    r.others = others;
    if (byte1.isValid())
        r.byte1 = byte1;
    if (byte2.isValid())
        r.byte2 = byte2;
    return r;
}

struct ReadCase {
    const char* name;
    QByteArray end; // the bytes behind the audio
    // The return of GetMP3Tag in these cases: 0 when no tag is found, -1 when a tag is read.
    int result;
    QString kind;
    qsizetype lyricsAt; // offset of "LYRICSBEGIN" in end; -1 when none is reported
    Record record;
};

// IND "11" gives bytes 49 and 49, the character codes of '1'. AUT "  Me  " reads as "Me", and LYR
// loses its trailing NUL. IMG and the unknown XYZ go to Others as raw field text of 13 and 13
// bytes, 26 in all, with XYZ's NUL and spaces kept.
const QByteArray kFullFields = field("IND", "11") + field("AUT", "  Me  ") + field("LYR", QByteArray("la\r\nla\0", 7)) +
                               field("INF", "info") + field("IMG", "a.jpg") + field("XYZ", QByteArray(" x\0y ", 5)) +
                               field("EAR", "The Whole Artist") + field("ETT", "The Whole Title") +
                               field("EAL", "The Whole Album");

// Case notes. IND "01" gives 48 and 49, and IND "101" uses only its first two digits. A field-like
// text before LYRICSBEGIN puts the block start at 11. LYRICSEND is named but not parsed. In the
// last case LYRICSBEGIN plus one 9-byte field is 20 bytes, but the digits say 19. Counting 19 back
// from the digits misses the marker, so the kind is still LYRICS200, but no start is given and
// only the ID3v1 values are read.
const ReadCase kReadCases[] = {
    {"NoTag", {}, 0, u"NONE"_s, -1, Record::of(untouched())},
    {"LowerCaseTagIsNoTag", "tag" + QByteArray(125, ' '), 0, u"NONE"_s, -1, Record::of(untouched())},
    {"Id3v1Only", kTag.bytes(), -1, u"TAG"_s, -1, kTagRecord},
    {"NulPaddingGoesAfterSpacesAreTrimmed",
     Id3v1{"ABC ", QByteArray("  A\0B", 5), "Album", "99", "", 0, '\0'}.bytes(), -1, u"TAG"_s, -1,
     tagOnly(u"ABC "_s, u"AB"_s, u"Album"_s, u"99"_s, {}, u"Blues"_s)},
    {"TrackNumberBehindTheCommentIsNoPartOfIt",
     Id3v1{"T", "", "", "", QByteArray("Nice").leftJustified(28, ' ') + QByteArray("\0\x07", 2), 0}.bytes(), -1,
     u"TAG"_s, -1, tagOnly(u"T"_s, {}, {}, {}, u"Nice"_s, u"Blues"_s)},
    {"TrackNumberBehindACommentPaddedWithNuls",
     Id3v1{"T", "", "", "", QByteArray("Nice") + QByteArray(25, '\0') + "\x07", 0}.bytes(), -1, u"TAG"_s, -1,
     tagOnly(u"T"_s, {}, {}, {}, u"Nice"_s, u"Blues"_s)},
    {"Windows1252EveryByte", Id3v1{"\x80\x81\xe9\x93q\x94", "", "", "", "", 0}.bytes(), -1, u"TAG"_s, -1,
     tagOnly(u"\u20ac\u0081\u00e9\u201cq\u201d"_s, {}, {}, {}, {}, u"Blues"_s)},
    {"GenreWithoutName", Id3v1{"T", "", "", "", "", 255}.bytes(), -1, u"TAG"_s, -1,
     tagOnly(u"T"_s, {}, {}, {}, {}, {})},
    {"Lyrics200AllFields", lyrics200(kFullFields) + kTag.bytes(), -1, u"LYRICS200"_s, 0,
     withLyrics(kTagRecord, u"The Whole Title"_s, u"The Whole Artist"_s, u"The Whole Album"_s, u"Me"_s, u"la\r\nla"_s,
                u"info"_s, QString::fromLatin1("IMG00005a.jpgXYZ00005 x\0y ", 26), 49, 49)},
    {"EmptyFieldAndUnknownOnesInFileOrder",
     lyrics200(field("QQQ", "") + field("ETT", "abc") + field("ZZZ", "z") + field("IND", "01")) + kTag.bytes(), -1,
     u"LYRICS200"_s, 0,
     withLyrics(kTagRecord, u"abc"_s, {}, {}, {}, {}, {}, u"QQQ00000ZZZ00001z"_s, 48, 49)},
    {"RepeatedFieldLaterWins", lyrics200(field("ETT", "first") + field("ETT", "second")) + kTag.bytes(), -1,
     u"LYRICS200"_s, 0, withLyrics(kTagRecord, u"second"_s, {}, {}, {}, {}, {}, {})},
    {"IndicatorOfThreeBytes", lyrics200(field("IND", "101") + field("AUT", "X")) + kTag.bytes(), -1, u"LYRICS200"_s,
     0, withLyrics(kTagRecord, {}, {}, {}, u"X"_s, {}, {}, {}, 49, 48)},
    {"BlockBehindAudioThatLooksLikeAField", "AUT00003abc" + lyrics200(field("EAR", "E")) + kTag.bytes(), -1,
     u"LYRICS200"_s, 11, withLyrics(kTagRecord, {}, u"E"_s, {}, {}, {}, {}, {})},
    {"LyricsEndIsOnlyRecognised", "LYRICSBEGINsome lyricsLYRICSEND" + kTag.bytes(), -1, u"LYRICSEND"_s, -1, kTagRecord},
    {"BlockLargerThanTheEndOfTheFileReadFirst",
     lyrics200(field("LYR", QByteArray(20000, 'l')) + field("EAR", "E")) + kTag.bytes(), -1, u"LYRICS200"_s, 0,
     withLyrics(kTagRecord, {}, u"E"_s, {}, {}, QString(20000, u'l'), {}, {})},
    {"SizeDigitsMissTheStartMarker",
     "LYRICSBEGIN" + field("EAR", "E") + QByteArray("000019LYRICS200") + kTag.bytes(), -1, u"LYRICS200"_s, -1,
     kTagRecord},
};

// Google Test prints a parameter in its failure messages. Printing only the name keeps the raw
// bytes out.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class Reader : public TagFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(Reader, GivesResultKindStartAndRecord)
{
    const ReadCase& c = GetParam();
    const QByteArray sound = audio();
    const QString path = write(sound + c.end);

    clsMP3TagData record = untouched();
    EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kTrue, platform::kFalse), c.result);
    EXPECT_EQ(Record::of(record), c.record);

    // The value is set first so the check can show GetMP3TagType leaving it as it was when it
    // reports no block start.
    QVariant start = u"caller's"_s;
    EXPECT_EQ(tags.GetMP3TagType(path, platform::kTrue, start), c.kind);
    if (c.lyricsAt < 0)
        EXPECT_EQ(start, QVariant(u"caller's"_s));
    else
        EXPECT_EQ(start, QVariant(static_cast<std::int32_t>(sound.size() + c.lyricsAt + 1)));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Reader, ::testing::ValuesIn(kReadCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Damaged blocks stop the read whatever lMsg says; the record keeps what it held.
struct DamageCase {
    const char* name;
    QByteArray end;
    int result;
    QString tagBox;  // the system error message of GetMP3Tag
    QString kind;    // what GetMP3TagType gives
    QString typeBox; // and its system error message, if any
};

// The function name is added per case, because GetMP3Tag and GetMP3TagType each name themselves in
// the box.
const QString kTypeMismatch = u"Error : 13 ' Type mismatch ' in MP3 from "_s;
const QString kRunsPast = u"Error : 13 ' Lyrics3 field runs past the end of its block ' in MP3 from GetMP3Tag"_s;

// Size digits with a letter or a sign give 13, and 040000 is past 32767 and gives 6. These digits
// sit at the footer, so GetMP3TagType fails on them too. Damage inside the fields leaves
// GetMP3TagType with LYRICS200 and no box, so only GetMP3Tag reads the fields. EAR00009 claims
// nine bytes where one is left, and "ETT00" is shorter than the eight-byte field header.
const DamageCase kDamageCases[] = {
    {"BlockSizeNotDigits", "LYRICSBEGIN" + QByteArray("0a0011LYRICS200") + kTag.bytes(), 13,
     kTypeMismatch + u"GetMP3Tag"_s, {}, kTypeMismatch + u"GetMP3TagType"_s},
    {"BlockSizeWithSign", "LYRICSBEGIN" + QByteArray("-00011LYRICS200") + kTag.bytes(), 13,
     kTypeMismatch + u"GetMP3Tag"_s, {}, kTypeMismatch + u"GetMP3TagType"_s},
    {"BlockSizeOver32767", QByteArray("040000LYRICS200") + kTag.bytes(), 6, u"Error : 6 ' Overflow ' in MP3 from GetMP3Tag"_s,
     {}, u"Error : 6 ' Overflow ' in MP3 from GetMP3TagType"_s},
    {"FieldSizeNotDigits", lyrics200("EAR0001xE") + kTag.bytes(), 13, kTypeMismatch + u"GetMP3Tag"_s, u"LYRICS200"_s, {}},
    {"FieldSizeNegative", lyrics200("EAR-0001E") + kTag.bytes(), 13, kTypeMismatch + u"GetMP3Tag"_s, u"LYRICS200"_s, {}},
    {"FieldSizeOver32767", lyrics200("LYR40000") + kTag.bytes(), 6, u"Error : 6 ' Overflow ' in MP3 from GetMP3Tag"_s,
     u"LYRICS200"_s, {}},
    {"FieldRunsPastBlock", lyrics200("EAR00009E") + kTag.bytes(), 13, kRunsPast, u"LYRICS200"_s, {}},
    {"FieldHeaderCutShort", lyrics200(field("EAR", "E") + "ETT00") + kTag.bytes(), 13, kRunsPast, u"LYRICS200"_s, {}},
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedBlock : public TagFiles, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedBlock, StopsTheReadWithTheSystemErrorMessage)
{
    const DamageCase& c = GetParam();
    const QString path = write(audio() + c.end);

    clsMP3TagData record = untouched();
    EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kFalse, platform::kFalse), c.result);
    // The record is unchanged after the failure: none of the damaged block's fields, and none of
    // the ID3v1 values read before it, reach the record.
    EXPECT_EQ(Record::of(record), Record::of(untouched()));
    expectOneBox(u"Error!"_s, c.tagBox);

    QVariant start;
    EXPECT_EQ(tags.GetMP3TagType(path, platform::kFalse, start), c.kind);
    // start is set exactly when a kind is given, and stays invalid when the type read fails.
    EXPECT_EQ(start.isValid(), !c.kind.isEmpty());
    if (c.typeBox.isEmpty())
        EXPECT_TRUE(presenter.boxes.isEmpty());
    else
        expectOneBox(u"Error!"_s, c.typeBox);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBlock, ::testing::ValuesIn(kDamageCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Files too short for what their end announces, empty and missing files: file errors,
// shown only when lMsg allows.
struct FileErrorCase {
    const char* name;
    std::optional<QByteArray> file; // none: the file does not exist
    int result;
};

// Apart from Missing, these files hold no audio. The last case's size digits say 30 block bytes,
// yet no bytes come before its 15-byte footer, so the block would start before the file.
const FileErrorCase kFileErrorCases[] = {
    {"Missing", std::nullopt, 54},
    {"Empty", QByteArray(), 54},
    {"ShorterThanATag", QByteArray(127, 'x'), 63},
    {"TagWithNoRoomForTheFooter", "xxxx" + kTag.bytes(), 63},
    {"FooterWithNoRoomForTheSizeDigits", "xxLYRICS200" + kTag.bytes(), 63},
    {"BlockStartingBeforeTheFile", QByteArray("000030LYRICS200") + kTag.bytes(), 63},
};

void PrintTo(const FileErrorCase& c, std::ostream* os) { *os << c.name; }

class FileError : public TagFiles, public ::testing::WithParamInterface<FileErrorCase> {};

TEST_P(FileError, GivesTheNumberAndTheBoxOnlyWithMessages)
{
    const FileErrorCase& c = GetParam();
    // With no bytes given, the path is never written, so the file does not exist.
    const QString path = c.file ? write(*c.file) : home.filePath(u"missing.mp3"_s);
    const QString box = u"The file "_s + path + u" could not be found or opened!"_s;

    clsMP3TagData record = untouched();
    EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kFalse, platform::kFalse), c.result);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    // With messages on, every case gives the same number as before and the same "could not be
    // found or opened" box, the short files included.
    EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kTrue, platform::kFalse), c.result);
    expectOneBox(u"Error!"_s, box);
    EXPECT_EQ(Record::of(record), Record::of(untouched()));

    QVariant start;
    EXPECT_EQ(tags.GetMP3TagType(path, platform::kFalse, start), QString());
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(tags.GetMP3TagType(path, platform::kTrue, start), QString());
    expectOneBox(u"Error!"_s, box);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileError, ::testing::ValuesIn(kFileErrorCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A disk that fails the read of the file's end: a file error like a file too short for its tag.
TEST_F(TagFiles, AReadFailingPartWayIsAFileError)
{
    const QByteArray file = audio() + lyrics200(field("EAR", "E")) + kTag.bytes();
    const QString path = write(file);
    // Reads that reach the last 20 bytes fail. These bytes lie inside the 128-byte ID3v1 tag, so
    // the tag itself cannot be read.
    platform::FileFaults::failReadsFrom(path, file.size() - 20);
    const QString box = u"The file "_s + path + u" could not be found or opened!"_s;

    clsMP3TagData record = untouched();
    EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kFalse, platform::kFalse), 63);
    EXPECT_TRUE(presenter.boxes.isEmpty());
    EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kTrue, platform::kFalse), 63);
    expectOneBox(u"Error!"_s, box);
    EXPECT_EQ(Record::of(record), Record::of(untouched()));

    QVariant start;
    EXPECT_EQ(tags.GetMP3TagType(path, platform::kTrue, start), QString());
    expectOneBox(u"Error!"_s, box);
}

// Lengths are told in 32 bits: a longer file is refused as a file error whose box says why.
TEST_F(TagFiles, FilesOf2GiBOrMoreAreRefusedAsTooLarge)
{
    // 2^31-1 bytes is the largest length a signed 32-bit number holds. That file is still read,
    // and its tag gives the track.
    const QString largest = writeSparse(k2GiB - 1, kTag.bytes(), u"largest.mp3"_s);
    if (largest.isEmpty())
        GTEST_SKIP() << "no file of 2 GiB here";
    clsMP3TagData record;
    EXPECT_EQ(tags.GetMP3Tag(largest, record, platform::kTrue, platform::kFalse), -1);
    EXPECT_EQ(record.Track(), u"Title"_s);

    // 2^31 is one byte past that limit. kPast4GiB cut to 32 bits would leave 1000, a small length,
    // so it must be refused as well.
    for (const qint64 length : {k2GiB, kPast4GiB}) {
        SCOPED_TRACE(length);
        const QString path = writeSparse(length, kTag.bytes());
        if (path.isEmpty())
            GTEST_SKIP() << "no file of more than 4 GiB here";
        // The copy keeps kTooLarge intact, because replace changes the string it is called on.
        const QString box = QString(kTooLarge).replace(u"%1"_s, path);
        EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kFalse, platform::kFalse), 54);
        EXPECT_TRUE(presenter.boxes.isEmpty());
        EXPECT_EQ(tags.GetMP3Tag(path, record, platform::kTrue, platform::kFalse), 54);
        expectOneBox(u"Error!"_s, box);

        QVariant start;
        EXPECT_EQ(tags.GetMP3TagType(path, platform::kFalse, start), QString());
        EXPECT_TRUE(presenter.boxes.isEmpty());
        EXPECT_EQ(tags.GetMP3TagType(path, platform::kTrue, start), QString());
        expectOneBox(u"Error!"_s, box);
    }
}

// GetMP3Tag's fourth argument chooses whether ETT and EAR replace the 30-byte ID3v1 values. The
// 45-character title is longer than an ID3v1 field holds.
TEST_F(TagFiles, ExtendedValuesReplaceTheShortOnesOnlyWhenAskedAndPresent)
{
    const QByteArray longTitle(45, 'T');
    const QString path =
        write(audio() + lyrics200(field("ETT", longTitle) + field("EAR", "Full Artist")) + kTag.bytes());

    clsMP3TagData asStored;
    ASSERT_EQ(tags.GetMP3Tag(path, asStored, platform::kFalse, platform::kFalse), -1);
    EXPECT_EQ(asStored.Track(), u"Title"_s);
    EXPECT_EQ(asStored.Artist(), u"Artist"_s);

    clsMP3TagData replaced;
    ASSERT_EQ(tags.GetMP3Tag(path, replaced, platform::kFalse, platform::kTrue), -1);
    EXPECT_EQ(replaced.Track(), QString::fromLatin1(longTitle));
    EXPECT_EQ(replaced.Artist(), u"Full Artist"_s);
    EXPECT_EQ(replaced.Album(), u"Album"_s); // no EAL: the ID3v1 album stays
}

TEST_F(TagFiles, ARecordReadTwiceReflectsTheSecondFileOnly)
{
    const QString withBlock = write(audio() + lyrics200(field("AUT", "Someone")) + kTag.bytes(), u"a.mp3"_s);
    const QString plain = write(audio() + Id3v1{"Other", "", "", "", "", 0}.bytes(), u"b.mp3"_s);
    clsMP3TagData record;
    ASSERT_EQ(tags.GetMP3Tag(withBlock, record, platform::kFalse, platform::kFalse), -1);
    // The second file has a tag and no Lyrics3 block. Author, set by the first read, comes back
    // empty: a read that finds a tag resets the Lyrics3 values, unlike a file with no tag, which
    // leaves the record alone.
    ASSERT_EQ(tags.GetMP3Tag(plain, record, platform::kFalse, platform::kFalse), -1);
    EXPECT_EQ(record.Author(), QString());
    EXPECT_EQ(record.Track(), u"Other"_s);
}

} // namespace
