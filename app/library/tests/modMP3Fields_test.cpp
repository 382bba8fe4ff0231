/*
 * Tests of FillMP3Fields, which fills a catalogue row's tag and audio columns from an MP3 file.
 * The Fields fixture creates a catalogue from the table design. Its fill() saves a row by path the
 * way a catalogue fill does, then checks that the read-ahead path (MP3FieldColumns with
 * MP3FieldValuesOf a parsed file) gives a new row the same values. Test files are audio fixtures
 * with ID3v1 and Lyrics3 blocks appended. Expected rows come from the case table, the base files'
 * TSV or a generated corpus manifest. presenter.boxes records message boxes, so each test also
 * checks exactly which errors were reported.
 */
#include "app/library/modMP3Fields.h"

#include "app/library/catalogue/MP3FilesTable.h"
#include "mp3/tests/MP3TestFiles.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using namespace mp3test;
using modMP3Fields::FillMP3Fields;
using platform::Recordset;

namespace {

using Row = std::map<QString, QVariant>;

// The columns row() and the read-ahead cross-check read back; expectColumns compares only those
// named in each expected row.
const QStringList kColumns = {u"Artist"_s,    u"Album"_s,     u"Track"_s,     u"Genre"_s,     u"Year"_s,
                              u"Comment"_s,   u"ArtistAlphaGroup"_s, u"PlayLength"_s, u"BitRate"_s,
                              u"Frequency"_s, u"ExtArtist"_s, u"ExtAlbum"_s,  u"ExtTrack"_s,  u"V1Artist"_s,
                              u"V1Album"_s,   u"V1Track"_s};

// The columns a file without a readable tag leaves as they were.
const QStringList kTagOnlyColumns = {u"Year"_s,      u"Comment"_s,  u"ExtArtist"_s, u"ExtAlbum"_s,
                                     u"ExtTrack"_s,  u"V1Artist"_s, u"V1Album"_s,   u"V1Track"_s};

// A default QVariant is invalid, which expectColumns treats as a Null column.
const QVariant kNull;

QString text(const char16_t* value) { return QString::fromUtf16(value); }

// The rows of a tab-separated file with a header line, each as column -> text.
QList<QHash<QString, QString>> readTsv(const QString& path)
{
    // A missing file fails this expectation and yields no rows, so loops over the result run zero
    // times.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList names = lines.value(0).split(u'\t');
    QList<QHash<QString, QString>> rows;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(u'\t');
        QHash<QString, QString> row;
        // Cells missing from a short line come back as empty strings through value(i).
        for (qsizetype i = 0; i < names.size(); ++i)
            row.insert(names[i], cells.value(i));
        rows.append(row);
    }
    return rows;
}

// Minutes and seconds of a play time in milliseconds, halves of a second rounded up.
QString playLength(qint64 ms)
{
    // Adding 500 before dividing rounds halves up: 2500 ms gives 3 s, "00:03". Minutes are not
    // folded into hours, so 4,000,000 ms gives "66:40".
    const qint64 seconds = (ms + 500) / 1000;
    return u"%1:%2"_s.arg(seconds / 60, 2, 10, QChar(u'0')).arg(seconds % 60, 2, 10, QChar(u'0'));
}

QString baseFolder() { return platform::testing::baseFilesFolder(); }

// A catalogue made from the table's design, with scripted boxes and the shipped genre list
// (from the tag library's fixture).
class Fields : public TagFiles {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the database is created inside its home folder.
        TagFiles::SetUp();
        db = platform::DBEngine().CreateDatabase(home.filePath(u"Jubilox.ledra"_s), u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db.TableDefs().Append(mp3FilesTableDef());
    }
    void TearDown() override
    {
        // The database is closed before the base TearDown removes the folder it lives in.
        db.Close();
        TagFiles::TearDown();
    }

    // Adds a row for the file, or refills the row that has its path, as the catalogue fill
    // does; gives the row as saved.
    Row fill(const QString& path)
    {
        Recordset rs = db.OpenRecordset(u"MP3Files"_s);
        // Seeking on the FullName index finds the existing row for this path, so a second fill of
        // the same path edits that row instead of adding a duplicate.
        rs.setIndex(u"FullName"_s);
        rs.Seek(u"="_s, {path});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Fields(u"FullName"_s).setValue(path);
        } else {
            rs.Edit();
        }
        FillMP3Fields(rs, path);
        // Playlist is set after FillMP3Fields, so every filled row counts as a music file.
        rs.Fields(u"Playlist"_s).setValue(false);
        rs.Update();
        rs.Close();
        // The read-ahead check runs before the saved row is read back, so both paths are compared
        // for each file filled.
        expectTheSameFromValuesWorkedOutAhead(path);
        return row(path);
    }

    // The values a read-ahead works out of a clean read, on its own thread, give a new row
    // what the fill gives it from the file.
    void expectTheSameFromValuesWorkedOutAhead(const QString& path)
    {
        platform::FileEnds file(path);
        const std::optional<MP3FileRead> read = parseMP3File(file);
        // Files that do not parse cleanly have no read-ahead values, so only the fill from the
        // file is tested for them.
        if (!read)
            return;
        Recordset rs = db.OpenRecordset(u"MP3Files"_s);
        // Each trial starts from a fresh AddNew and ends with CancelUpdate, so nothing is saved
        // and any difference between the two rows comes from the fill alone.
        const auto newRow = [&](const std::function<void()>& fillIt) {
            rs.AddNew();
            fillIt();
            Row values;
            for (const QString& column : kColumns)
                values[column] = rs.Fields(column).Value();
            rs.CancelUpdate();
            return values;
        };
        const Row fromFile = newRow([&] { FillMP3Fields(rs, path); });
        const Row ahead = newRow([&] {
            FillMP3Fields(modMP3Fields::MP3FieldColumns(rs), modMP3Fields::MP3FieldValuesOf(*read));
        });
        rs.Close();
        EXPECT_EQ(ahead, fromFile) << "from values worked out ahead";
    }

    Row row(const QString& path)
    {
        Recordset rs = db.OpenRecordset(u"MP3Files"_s);
        rs.setIndex(u"FullName"_s);
        rs.Seek(u"="_s, {path});
        Row values;
        // A path without a row gives an empty map, which makes expectColumns fail on its first
        // column.
        if (!rs.NoMatch()) {
            for (const QString& column : kColumns)
                values[column] = rs.Fields(column).Value();
        }
        rs.Close();
        return values;
    }

    // A row as an earlier fill left it.
    void addOldRow(const QString& path)
    {
        Recordset rs = db.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        rs.Fields(u"FullName"_s).setValue(path);
        // The five columns listed here get short values of their own; every other column gets "old
        // " plus its name, so a kept value can be recognised.
        const QHash<QString, QString> narrow = {{u"Year"_s, u"1970"_s},     {u"ArtistAlphaGroup"_s, u"O"_s},
                                                {u"BitRate"_s, u"999"_s},   {u"Frequency"_s, u"11025"_s},
                                                {u"PlayLength"_s, u"99:99"_s}};
        for (const QString& column : kColumns)
            rs.Fields(column).setValue(narrow.value(column, u"old "_s + column));
        rs.Update();
        rs.Close();
    }

    static void expectColumns(const Row& row, const Row& expected)
    {
        // Null and an empty string are told apart by validity before the texts are compared, so
        // kNull and "" are different expectations.
        for (const auto& [column, value] : expected) {
            ASSERT_TRUE(row.contains(column)) << column.toStdString();
            EXPECT_EQ(row.at(column).isValid(), value.isValid()) << column.toStdString() << " Null or not";
            EXPECT_EQ(row.at(column).toString(), value.toString()) << column.toStdString();
        }
    }

    platform::Database db;
};

// A tag whose texts are the given ones, the rest as kTag has them.
QByteArray id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album = "Album",
                 unsigned char genre = 17)
{
    // The year, comment and genre 17 come from here; genre 17 appears as "Rock" in the expected
    // rows.
    return Id3v1{title, artist, album, "1999", "Comment", genre}.bytes();
}

// An 8 kbit/s stream of the given length in whole seconds, made of the real frames of the
// 8 kHz fixture.
QByteArray seconds8k(int seconds)
{
    const QByteArray frames = audio("mono-8k-8.mp3");
    // At 8 kbit/s one second is 1000 bytes, so 59 seconds are the first 59000 bytes of enough
    // repeated copies of the fixture's frames.
    return frames.repeated(seconds * 1000 / frames.size() + 1).first(seconds * 1000);
}

struct Case {
    const char* name;
    QByteArray file;
    Row expected;
};

// What a file without a readable tag gives a new row: the four shown texts become "~Unknown", the
// alphabet group "~", and the tag-only columns stay Null. The audio columns are left out so that
// each case supplies its own.
const Row kNoTag = {{u"Artist"_s, u"~Unknown"_s}, {u"Album"_s, u"~Unknown"_s}, {u"Track"_s, u"~Unknown"_s},
                    {u"Genre"_s, u"~Unknown"_s},  {u"ArtistAlphaGroup"_s, u"~"_s},
                    {u"Year"_s, kNull},           {u"Comment"_s, kNull},        {u"ExtArtist"_s, kNull},
                    {u"ExtAlbum"_s, kNull},       {u"ExtTrack"_s, kNull},       {u"V1Artist"_s, kNull},
                    {u"V1Album"_s, kNull},        {u"V1Track"_s, kNull}};

Row with(Row row, const Row& changes)
{
    for (const auto& [column, value] : changes)
        row[column] = value;
    return row;
}

const QString kLongTitle = u"A Very Long Song Title That Does Not Fit"_s;

// The cases show the rules. Bit rates are padded to three digits ("008"). The group is the
// artist's upper-cased first letter only for A–Z, "0" for digits and "~" for anything else,
// accented letters included. An empty extended artist falls back to the ID3v1 one, while a
// non-empty extended value wins. The ID3v1 title keeps only its first 30 characters. Blank tag
// texts are stored as read but shown as "~Unknown". Genre 255 has no name. Bytes with no audio
// give 00:00, 000 and 0.
const Case kCases[] = {
    {"NoTag", audio(), with(kNoTag, {{u"PlayLength"_s, u"00:02"_s}, {u"BitRate"_s, u"008"_s}, {u"Frequency"_s, u"8000"_s}})},
    {"Id3v1Only", audio() + id3v1("Title", "queen"),
     {{u"Artist"_s, u"queen"_s}, {u"ArtistAlphaGroup"_s, u"Q"_s}, {u"Album"_s, u"Album"_s}, {u"Track"_s, u"Title"_s},
      {u"Genre"_s, u"Rock"_s}, {u"Year"_s, u"1999"_s}, {u"Comment"_s, u"Comment"_s}, {u"V1Artist"_s, u"queen"_s},
      {u"V1Album"_s, u"Album"_s}, {u"V1Track"_s, u"Title"_s}, {u"ExtArtist"_s, u""_s}, {u"ExtAlbum"_s, u""_s},
      {u"ExtTrack"_s, u""_s}}},
    {"EmptyExtendedArtistGivesTheId3v1One",
     audio() + lyrics200(field("IND", "10") + field("EAR", "") + field("EAL", "The Whole Album")) + id3v1("T", "queen"),
     {{u"Artist"_s, u"queen"_s}, {u"ArtistAlphaGroup"_s, u"Q"_s}, {u"Album"_s, u"The Whole Album"_s},
      {u"ExtAlbum"_s, u"The Whole Album"_s}, {u"V1Album"_s, u"Album"_s}, {u"ExtArtist"_s, u""_s}}},
    {"ExtendedValuesWin",
     audio() + lyrics200(field("EAR", "The Whole Artist") + field("ETT", kLongTitle.toLatin1())) +
         id3v1(kLongTitle.toLatin1(), "The Whole"),
     {{u"Artist"_s, u"The Whole Artist"_s}, {u"ArtistAlphaGroup"_s, u"T"_s}, {u"Track"_s, kLongTitle},
      {u"ExtTrack"_s, kLongTitle}, {u"V1Track"_s, kLongTitle.left(30)}, {u"ExtArtist"_s, u"The Whole Artist"_s},
      {u"V1Artist"_s, u"The Whole"_s}}},
    {"DigitGroup", audio() + id3v1("T", "10cc"), {{u"Artist"_s, u"10cc"_s}, {u"ArtistAlphaGroup"_s, u"0"_s}}},
    {"LowerCaseLetterGroup", audio() + id3v1("T", "abba"), {{u"Artist"_s, u"abba"_s}, {u"ArtistAlphaGroup"_s, u"A"_s}}},
    {"AccentedCapitalGroup", audio() + id3v1("T", "\xc9" "dith"),
     {{u"Artist"_s, text(u"\u00c9dith")}, {u"ArtistAlphaGroup"_s, u"~"_s}}},
    {"AccentedSmallLetterGroup", audio() + id3v1("T", "\xfc" "ber"),
     {{u"Artist"_s, text(u"\u00fcber")}, {u"ArtistAlphaGroup"_s, u"~"_s}}},
    {"PunctuationGroup", audio() + id3v1("T", "[Unknown Band]"), {{u"ArtistAlphaGroup"_s, u"~"_s}}},
    {"BlankTextsAreUnknownAndStoredAsRead", audio() + Id3v1{"", "", "", "", "", 17}.bytes(),
     {{u"Artist"_s, u"~Unknown"_s}, {u"Album"_s, u"~Unknown"_s}, {u"Track"_s, u"~Unknown"_s}, {u"Genre"_s, u"Rock"_s},
      {u"ArtistAlphaGroup"_s, u"~"_s}, {u"Year"_s, u""_s}, {u"Comment"_s, u""_s}, {u"V1Artist"_s, u""_s}}},
    {"GenreWithoutAName", audio() + id3v1("T", "A", "B", 255), {{u"Genre"_s, u"~Unknown"_s}}},
    {"PlayTimeUnderAMinute", seconds8k(59) + id3v1("T", "A"),
     {{u"PlayLength"_s, u"00:59"_s}, {u"BitRate"_s, u"008"_s}, {u"Frequency"_s, u"8000"_s}}},
    {"PlayTimePastAnHourInMinutes", seconds8k(4000), {{u"PlayLength"_s, u"66:40"_s}}},
    {"NoAudio", QByteArray(5000, 'x') + id3v1("T", "A"),
     {{u"Artist"_s, u"A"_s}, {u"PlayLength"_s, u"00:00"_s}, {u"BitRate"_s, u"000"_s}, {u"Frequency"_s, u"0"_s}}},
};

// Lets gtest print a parameter by its case name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OneFile : public Fields, public ::testing::WithParamInterface<Case> {};

TEST_P(OneFile, FillsTheColumns)
{
    const Case& c = GetParam();
    expectColumns(fill(write(c.file)), c.expected);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// Each instance is named after its case, so a failure names the case that broke.
INSTANTIATE_TEST_SUITE_P(Cases, OneFile, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Fields, AnEditedRowKeepsWhatOnlyATagSetsWhenTheFileHasNone)
{
    const QString path = write(audio() + id3v1("Title", "Artist"));
    addOldRow(path);
    Row old = row(path);
    // The tagged fill replaces every old value with what the tag and audio give.
    const Row tagged = fill(path);
    expectColumns(tagged, {{u"Artist"_s, u"Artist"_s}, {u"Year"_s, u"1999"_s}, {u"ExtArtist"_s, u""_s},
                           {u"V1Track"_s, u"Title"_s}, {u"Frequency"_s, u"8000"_s}});

    // The tag is gone; the values it gave stay.
    write(audio());
    // After the tag is removed, the displayed columns return to the no-tag values, but the
    // tag-only columns keep what the earlier tagged fill wrote.
    Row kept = kNoTag;
    for (const QString& column : kTagOnlyColumns)
        kept[column] = tagged.at(column);
    expectColumns(fill(path), kept);

    // A row that never had a tag keeps the older values.
    const QString other = write(audio(), u"other.mp3"_s);
    addOldRow(other);
    old = row(other);
    // A row filled without a tag keeps the old values in its tag-only columns.
    Row keptOld = kNoTag;
    for (const QString& column : kTagOnlyColumns)
        keptOld[column] = old.at(column);
    expectColumns(fill(other), keptOld);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(Fields, AVanishedFileReadsAsOneWithoutATagOrAudio)
{
    // No file exists at this path, yet its row is still filled: the audio columns read as zero and
    // the tag-only columns keep the old row's values.
    const QString path = home.filePath(u"vanished.mp3"_s);
    addOldRow(path);
    const Row old = row(path);
    Row expected = with(kNoTag, {{u"PlayLength"_s, u"00:00"_s}, {u"BitRate"_s, u"000"_s}, {u"Frequency"_s, u"0"_s}});
    for (const QString& column : kTagOnlyColumns)
        expected[column] = old.at(column);
    expectColumns(fill(path), expected);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// The disk fails the read of the tag at the end: the file counts as one without a tag, and
// the audio properties come from the head where they can.
TEST_F(Fields, AReadFailingPartWayGivesTheColumnsThatAreNeverBlank)
{
    const QByteArray file = audio("vbr-v2-44k-id3v23.mp3") + lyrics200(field("EAR", "E")) + id3v1("Title", "Artist");
    const QString path = write(file);
    addOldRow(path);
    const Row old = row(path);
    // Reads at and beyond 20 bytes before the end fail, which makes the tag at the end unreadable
    // while the audio at the head can still be read.
    platform::FileFaults::failReadsFrom(path, file.size() - 20);

    Row expected = with(kNoTag, {{u"PlayLength"_s, u"00:02"_s}, {u"BitRate"_s, u"081"_s}, {u"Frequency"_s, u"44100"_s}});
    for (const QString& column : kTagOnlyColumns)
        expected[column] = old.at(column);
    expectColumns(fill(path), expected);

    const QString fresh = write(file, u"fresh.mp3"_s);
    // When every read fails there is no audio either, and because there is no earlier row, the
    // tag-only columns stay Null.
    platform::FileFaults::failReadsFrom(fresh, 0);
    expectColumns(fill(fresh), with(kNoTag, {{u"PlayLength"_s, u"00:00"_s}, {u"BitRate"_s, u"000"_s}, {u"Frequency"_s, u"0"_s}}));
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// The tag library reports a damaged block itself; the file then counts as one without a tag.
TEST_F(Fields, ADamagedTagBlockIsReportedAndReadsAsNoTag)
{
    // The block declares a field length longer than the text that follows, so the tag library
    // reports error 13 once and no tag values reach the row.
    const QString path = write(audio() + lyrics200("EAR00009E") + id3v1("Title", "Artist"));
    expectColumns(fill(path), kNoTag);
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].text,
              u"Error : 13 ' Lyrics3 field runs past the end of its block ' in MP3 from GetMP3Tag"_s);
}

// A catalogue without a column the fill writes: the error is reported, and the row that the
// caller saves all the same has its never-blank columns.
TEST_F(Fields, ARunTimeErrorIsReportedAndTheNeverBlankColumnsAreStillSet)
{
    // Removing Year from the table design makes the fill's write to that column fail with error
    // 3265.
    db.TableDefs().Item(u"MP3Files"_s).Fields().Delete(u"Year"_s);
    // From the file, and from the values a read-ahead worked out of it.
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        // Boxes are cleared each pass so both the file path and the read-ahead path must report
        // exactly one error.
        presenter.boxes.clear();
        const QString path = write(audio() + id3v1("Title", "queen"), ahead ? u"ahead.mp3"_s : u"file.mp3"_s);

        Recordset rs = db.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        rs.Fields(u"FullName"_s).setValue(path);
        if (ahead) {
            platform::FileEnds file(path);
            FillMP3Fields(modMP3Fields::MP3FieldColumns(rs), modMP3Fields::MP3FieldValuesOf(*parseMP3File(file)));
        } else {
            FillMP3Fields(rs, path);
        }
        rs.Update();
        rs.Close();

        ASSERT_EQ(presenter.boxes.size(), 1);
        EXPECT_EQ(presenter.boxes[0].title, u"Error!"_s);
        EXPECT_TRUE(presenter.boxes[0].text.startsWith(u"Error : 3265 "_s)) << presenter.boxes[0].text.toStdString();
        EXPECT_TRUE(presenter.boxes[0].text.endsWith(u" from FillMP3Fields"_s)) << presenter.boxes[0].text.toStdString();

        rs = db.OpenRecordset(u"MP3Files"_s);
        rs.setIndex(u"FullName"_s);
        rs.Seek(u"="_s, {path});
        Row saved;
        for (const QString& column : {u"V1Track"_s, u"Artist"_s, u"Album"_s, u"Track"_s, u"Genre"_s,
                                      u"ArtistAlphaGroup"_s, u"PlayLength"_s})
            saved[column] = rs.Fields(column).Value();
        rs.Close();
        // Columns written before the failing one are kept. PlayLength stays Null, so the fill
        // stops at the error and does not go on to the audio columns.
        expectColumns(saved, {{u"V1Track"_s, u"Title"_s}, // set before the error
                              {u"Artist"_s, u"queen"_s},
                              {u"Album"_s, u"Album"_s},
                              {u"Track"_s, u"Title"_s},
                              {u"Genre"_s, u"Rock"_s},
                              {u"ArtistAlphaGroup"_s, u"Q"_s},
                              {u"PlayLength"_s, kNull}}); // never reached
    }
}

// The base files as they are (no tag at their end) and with a tag block behind
// them, against what their generator says they hold.
TEST_F(Fields, BaseFilesGiveTheirAudioWithAndWithoutATagBlock)
{
    ASSERT_TRUE(platform::testing::haveBaseFiles());
    // The block adds an extended title longer than the 30 characters an ID3v1 title holds, so the
    // Track column can only match if the extended value is used.
    const QByteArray end = lyrics200(field("IND", "10") + field("LYR", "la la") + field("ETT", kLongTitle.toLatin1())) +
                           id3v1(kLongTitle.toLatin1(), "Artist");
    for (const auto& base : readTsv(baseFolder() + u"/bases.tsv"_s)) {
        SCOPED_TRACE(base[u"file"_s].toStdString());
        // The TSV gives each base file's expected length in milliseconds, bit rate and sample
        // rate; the bit rate is padded to three digits as the row stores it.
        const Row audioColumns = {{u"PlayLength"_s, playLength(base[u"length_ms"_s].toLongLong())},
                                  {u"BitRate"_s, base[u"bitrate"_s].rightJustified(3, u'0')},
                                  {u"Frequency"_s, base[u"samplerate"_s]}};
        expectColumns(fill(QDir(baseFolder()).filePath(base[u"file"_s])), with(kNoTag, audioColumns));
        // The tagged copy is written under the base file's own name, so its audio columns must
        // match the untagged file exactly.
        const QString tagged = write(readBytes(QDir(baseFolder()).filePath(base[u"file"_s])) + end, base[u"file"_s]);
        expectColumns(fill(tagged), with(audioColumns, {{u"Track"_s, kLongTitle}, {u"Artist"_s, u"Artist"_s}}));
    }
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

// A generated collection against its manifest: every MP3 file's row as a reader should find it.
TEST_F(Fields, AGeneratedCollectionMatchesItsManifest)
{
    const QString folder = home.filePath(u"collection"_s);
    const QString manifest = home.filePath(u"manifest.tsv"_s);
    // The manifest lists every generated file with the tag texts and audio values a reader should
    // find.
    ASSERT_TRUE(platform::testing::makeCorpus(folder, 300, 13, manifest));
    QStringList genres;
    {
        QFile list(QString::fromUtf8(JX_MP3_GENRE_FILE));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        // Line n of the genre list is the name of genre number n. A number past the list's end, or
        // a blank name, gives "~Unknown".
        genres = QString::fromUtf8(list.readAll()).split(u'\n');
    }
    const auto orUnknown = [](const QString& value) { return value.isEmpty() ? u"~Unknown"_s : value; };

    int files = 0;
    for (const auto& m : readTsv(manifest)) {
        if (m[u"kind"_s] != u"mp3"_s)
            continue;
        ++files;
        SCOPED_TRACE(m[u"path"_s].toStdString());
        const QString artist = orUnknown(m[u"full_artist"_s]);
        // The artist is never empty here because of orUnknown. Upper-casing maps "é" to "É", which
        // lies outside A–Z and so falls into the "~" group.
        const QChar initial = artist.front().toUpper();
        const QString group = initial.isDigit() && initial.unicode() < 128 ? u"0"_s
                              : initial >= u'A' && initial <= u'Z' ? QString(initial)
                                                                    : u"~"_s;
        const int genre = m[u"genre"_s].toInt();
        expectColumns(fill(QDir(folder).filePath(m[u"path"_s])),
                      {{u"Artist"_s, artist},
                       {u"Album"_s, orUnknown(m[u"full_album"_s])},
                       {u"Track"_s, orUnknown(m[u"full_title"_s])},
                       {u"Genre"_s, orUnknown(genre < genres.size() ? genres[genre].trimmed() : QString())},
                       {u"ArtistAlphaGroup"_s, group},
                       {u"Year"_s, m[u"year"_s]},
                       {u"Comment"_s, m[u"comment"_s]},
                       {u"V1Artist"_s, m[u"artist"_s]},
                       {u"V1Album"_s, m[u"album"_s]},
                       {u"V1Track"_s, m[u"title"_s]},
                       {u"ExtArtist"_s, m[u"ext_artist"_s]},
                       {u"ExtAlbum"_s, m[u"ext_album"_s]},
                       {u"ExtTrack"_s, m[u"ext_title"_s]},
                       {u"PlayLength"_s, playLength(m[u"length_ms"_s].toLongLong())},
                       {u"BitRate"_s, m[u"bitrate"_s].rightJustified(3, u'0')},
                       {u"Frequency"_s, m[u"samplerate"_s]}});
    }
    // More than 250 rows must be MP3 files, so the test cannot pass by skipping most of the
    // corpus.
    EXPECT_GT(files, 250);
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

} // namespace
