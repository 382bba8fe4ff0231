/*
 * Tests the data dictionary, a text file with a "Tables=" list followed by a nine-line block per
 * table. Each block holds a TableDef line, four field property lists and four index property
 * lists, with values joined by "|" and lines ending in CRLF. CreateDDFromDB writes the dictionary,
 * CreateDBFromDD builds a new database from it, and UpdateDBFromDD reshapes an existing database
 * to match it, asking before it drops an undescribed table that holds rows. These methods open the
 * file themselves, so the tests close db_ first, and free() afterwards checks that no connection
 * was left open. Errors are checked through the recorded boxes.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraFilesTestSupport.h"
#include "ledra/LedraDictionaryFile.h"
#include "ledra/LedraTableDefinition.h"

#include <QDir>

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace Result = platform::MessageResult;

namespace {

// The exact block CreateDDFromDB writes for the fixture's Tracks table: field names, type codes,
// sizes and attributes, then index names, index fields ("+" for ascending) and two flag lists.
const QByteArray kTracksBlock = "TableDef:Tracks\r\n"
                                "FieldPropertyList0=ID|Artist|Album|Year|Rating|PlayList|Added|Comment|FullName\r\n"
                                "FieldPropertyList1=4|10|10|4|7|1|8|12|10\r\n"
                                "FieldPropertyList2=4|50|50|4|8|1|8|0|255\r\n"
                                "FieldPropertyList3=16|2|2|1|1|1|1|2|1026\r\n"
                                "IndexPropertyList0=PrimaryKey|FullName\r\n"
                                "IndexPropertyList1=+ID|+FullName\r\n"
                                "IndexPropertyList2=True|False\r\n"
                                "IndexPropertyList3=True|False\r\n";
// Albums has no index, yet all four index lines are still written, each with an empty value.
const QByteArray kAlbumsBlock = "TableDef:Albums\r\n"
                                "FieldPropertyList0=AlbumID|Artist|Title\r\n"
                                "FieldPropertyList1=4|10|10\r\n"
                                "FieldPropertyList2=4|50|50\r\n"
                                "FieldPropertyList3=1|2|2\r\n"
                                "IndexPropertyList0=\r\n"
                                "IndexPropertyList1=\r\n"
                                "IndexPropertyList2=\r\n"
                                "IndexPropertyList3=\r\n";
// The box text shared by every malformed dictionary in these tests.
const QString kFormatError = u"Incorrect data dictionary format!"_s;

using ledratest::lists;

class LedraDictionaryTest : public ledratest::LedraFilesFixture {
protected:
    QString dictionary(const QString& name = u"test.dct"_s) const { return path(name); }

    // The user tables of a database file and the definition of each.
    QMap<QString, QStringList> tablesOf(const QString& file)
    {
        // Opens a separate connection and skips system objects by their attribute bit. Because
        // QMap sorts its keys, keys() comes back in name order, e.g. Albums before Tracks.
        platform::Database db = platform::DBEngine().OpenDatabase(file);
        QMap<QString, QStringList> tables;
        for (int i = 0; i < db.TableDefs().Count(); ++i) {
            const platform::TableDef table = db.TableDefs().Item(i);
            if ((table.Attributes() & platform::DbAttribute::kSystemObject) == 0)
                tables.insert(table.Name(), lists(LedraTableDefinition::read(db, table.Name())));
        }
        db.Close();
        return tables;
    }

    const clsLedraDesign design_{};
};

TEST_F(LedraDictionaryTest, WritesTheTableListThenNineLinesForEachTable)
{
    // kFalse runs without the progress dialog. The table list follows the order of TableDefs.
    design_.CreateDDFromDB(path(), dictionary(), kFalse);
    EXPECT_EQ(bytesOf(dictionary()), "Tables=Tracks|Albums\r\n" + kTracksBlock + kAlbumsBlock);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // The database is closed again; the caller's own connection is untouched.
    db_.Close();
    // free() only succeeds once db_ is closed as well, which shows CreateDDFromDB left no
    // connection of its own open.
    EXPECT_TRUE(free(path()));
}

// A database made from a dictionary has the same tables, fields, sizes, attributes and
// indexes, so that its dictionary is the same to the byte, names in any script included.
TEST_F(LedraDictionaryTest, ADatabaseMadeFromItsDictionaryGivesTheSameDictionary)
{
    // Names with quotes and non-Latin letters; the check below expects them written into the file
    // as UTF-8.
    platform::TableDef songs(u"Lieder \"Ω\" 'x'"_s);
    addField(songs, "Nr", platform::DbType::kLong, 0, platform::DbAttribute::kFixedField | platform::DbAttribute::kAutoIncrField);
    platform::Field title(u"Größe 'Титул'"_s, platform::DbType::kText, 120);
    songs.Fields().Append(title);
    addField(songs, "Path", platform::DbType::kMemo, 0,
             platform::DbAttribute::kVariableField | platform::DbAttribute::kExactCompareField);
    addIndex(songs, "Nr", "+Nr", true, true);
    platform::Index byTitle(u"Schlüssel"_s);
    // "-" makes the first field descending and ";" separates the index fields.
    byTitle.setFields(u"-Größe 'Титул';+Path"_s);
    byTitle.setUnique(true);
    songs.Indexes().Append(byTitle);
    db_.TableDefs().Append(songs);
    db_.Close();

    // Round trip: database to dictionary, dictionary to made.ledra, and made.ledra to made.dct.
    // Both dictionaries must match byte for byte.
    design_.CreateDDFromDB(path(), dictionary(), kFalse);
    design_.CreateDBFromDD(path(u"made.ledra"_s), dictionary(), kFalse);
    design_.CreateDDFromDB(path(u"made.ledra"_s), dictionary(u"made.dct"_s), kFalse);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    const QByteArray written = bytesOf(dictionary());
    EXPECT_EQ(bytesOf(dictionary(u"made.dct"_s)), written);
    EXPECT_TRUE(written.contains("TableDef:Lieder \"\xCE\xA9\" 'x'\r\n")) << written.toStdString();
    EXPECT_EQ(tablesOf(path(u"made.ledra"_s)), tablesOf(path()));
    EXPECT_TRUE(free(path(u"made.ledra"_s)));
}

// A database without tables has a dictionary without tables, never one nameless table.
TEST_F(LedraDictionaryTest, AnEmptyDatabaseHasAnEmptyDictionary)
{
    // create() makes a database file with no user tables.
    create(path(u"empty.ledra"_s)).Close();
    design_.CreateDDFromDB(path(u"empty.ledra"_s), dictionary(), kFalse);
    EXPECT_EQ(bytesOf(dictionary()), QByteArray("Tables=\r\n"));
    design_.CreateDBFromDD(path(u"made.ledra"_s), dictionary(), kFalse);
    EXPECT_TRUE(tablesOf(path(u"made.ledra"_s)).isEmpty());
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

// A name that holds the dictionary's own separators, or a blank it would trim, could not come
// back as it is: no dictionary is written, and a file of that name is left alone.
TEST_F(LedraDictionaryTest, ANameTheDictionaryCannotGiveBackIsRefused)
{
    struct Case {
        const char* what;
        const char* sql;
        QString name;
        QString table;
    };
    // Each case is raw SQL that makes one such name; table is the table the refusal message names.
    const Case cases[] = {
        {"a bar in a field", "CREATE TABLE \"Odd\" (\"Rock|Pop\" TEXT)", u"Rock|Pop"_s, u"Odd"_s},
        {"an equals sign in a table", "CREATE TABLE \"a=b\" (\"x\" TEXT)", u"a=b"_s, u"a=b"_s},
        {"a line break in an index",
         "CREATE TABLE \"Odd\" (\"x\" TEXT); CREATE INDEX \"by\nx\" ON \"Odd\" (\"x\")", u"by\nx"_s, u"Odd"_s},
        {"a blank at the end of a table", "CREATE TABLE \"Odd \" (\"x\" TEXT)", u"Odd "_s, u"Odd "_s},
    };
    db_.Close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.boxes.clear();
        // The file is deleted and recreated so that each case starts from a database holding only
        // its own odd name.
        QFile::remove(path(u"odd.ledra"_s));
        create(path(u"odd.ledra"_s)).Close();
        sqlite(path(u"odd.ledra"_s), c.sql);
        // The existing content "kept" must survive the refused write unchanged.
        write(dictionary(), "kept");
        design_.CreateDDFromDB(path(u"odd.ledra"_s), dictionary(), kFalse);
        // The message is a single box whose two parts are joined by "\r".
        EXPECT_EQ(boxTexts(), QStringList{u"Table: "_s + c.table + u" cannot be written to a data dictionary:\r"_s
                                          + u"the name "_s + c.name
                                          + u" holds a \"|\", a \"=\", a line break or a blank at one end."_s});
        EXPECT_EQ(bytesOf(dictionary()), QByteArray("kept"));
        EXPECT_TRUE(free(path(u"odd.ledra"_s)));
    }
}

TEST_F(LedraDictionaryTest, ADatabaseThatCannotBeOpenedIsReportedAndNothingWritten)
{
    // The database is missing, so one box from CreateDD appears and no dictionary file is created.
    design_.CreateDDFromDB(path(u"missing.ledra"_s), dictionary(), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CreateDD"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dictionary()));
}

// How a dictionary is read: each case is a file, the boxes it gives and the tables of the new
// database afterwards.
TEST_F(LedraDictionaryTest, ReadingADictionary)
{
    // Variants of the Albums block. misspelt renames every key, cut adds a second "=" to the sizes
    // line, lineFeeds drops the CRs, and bracket gives the table a name the engine refuses.
    const QByteArray albums = kAlbumsBlock;
    QByteArray misspelt = kAlbumsBlock;
    misspelt.replace("FieldPropertyList", "Feld").replace("IndexPropertyList", "Idx");
    QByteArray cut = kAlbumsBlock;
    cut.replace("FieldPropertyList2=4|50|50", "FieldPropertyList2=4|50|80=60");
    QByteArray lineFeeds = "Tables=Albums\r\n" + kAlbumsBlock;
    lineFeeds.replace("\r\n", "\n");
    QByteArray bracket = kAlbumsBlock;
    bracket.replace("TableDef:Albums", "TableDef:Al]bums");
    struct Case {
        const char* what;
        QByteArray text;
        QStringList boxes;
        QStringList tables;
    };
    // Box text expected when the file ends where a block should begin.
    const QString pastEnd = u"Error : 62 ' Input past end of file ' in Ledra from CreateDB"_s;
    // A failing case may still leave earlier tables in place. For example, with a blank line after
    // Tracks, Tracks is made before the format error; with Albums described twice, the first
    // Albums is made before the error.
    const Case cases[] = {
        {"two tables", "Tables=Tracks|Albums\r\n" + kTracksBlock + albums, {}, {u"Albums"_s, u"Tracks"_s}},
        {"the first key in capitals, blanks around names", "TABLES= Albums \r\n" + albums, {}, {u"Albums"_s}},
        {"a first line that is no table list", "Tablez=Albums\r\n" + albums, {kFormatError}, {}},
        {"blocks in another order", "Tables=Tracks|Albums\r\n" + albums + kTracksBlock, {kFormatError}, {}},
        {"a blank line between blocks", "Tables=Tracks|Albums\r\n" + kTracksBlock + "\r\n" + albums, {kFormatError},
         {u"Tracks"_s}},
        {"another name's letter case", "Tables=albums\r\n" + albums, {kFormatError}, {}},
        {"keys misspelt, values in order", "Tables=Albums\r\n" + misspelt, {}, {u"Albums"_s}},
        {"a value cut at its second equals sign", "Tables=Albums\r\n" + cut, {}, {u"Albums"_s}},
        {"line feeds alone", lineFeeds, {}, {u"Albums"_s}},
        {"a block cut short", "Tables=Tracks|Albums\r\n" + kTracksBlock + albums.left(albums.indexOf("Index")),
         {kFormatError}, {u"Tracks"_s}},
        {"the file ends where a block is due", "Tables=Tracks|Albums\r\n" + kTracksBlock, {pastEnd}, {u"Tracks"_s}},
        {"an empty file", "", {pastEnd}, {}},
        {"a table described twice", "Tables=Albums|Albums\r\n" + albums + albums, {kFormatError}, {u"Albums"_s}},
        {"a name the engine refuses", "Tables=Al]bums\r\n" + bracket,
         {u"Error : 3125 ' 'Al]bums' is not a valid name. ' in TableDefs from CreateTable"_s, kFormatError}, {}},
    };
    db_.Close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.boxes.clear();
        QFile::remove(path(u"made.ledra"_s));
        write(dictionary(), c.text);
        design_.CreateDBFromDD(path(u"made.ledra"_s), dictionary(), kFalse);
        EXPECT_EQ(boxTexts(), c.boxes);
        // keys() is sorted, so the expected lists are in alphabetical order.
        EXPECT_EQ(tablesOf(path(u"made.ledra"_s)).keys(), c.tables);
        EXPECT_TRUE(free(path(u"made.ledra"_s)));
    }
    // The value after the second "=" is not read.
    write(dictionary(), "Tables=Albums\r\n" + cut);
    QFile::remove(path(u"made.ledra"_s));
    design_.CreateDBFromDD(path(u"made.ledra"_s), dictionary(), kFalse);
    // The sizes list reads 4|50|80: the "=60" after the second "=" is dropped.
    EXPECT_EQ(tablesOf(path(u"made.ledra"_s)).value(u"Albums"_s).value(2), u"4|50|80"_s);
}

TEST_F(LedraDictionaryTest, ADictionaryThatCannotBeReadIsReported)
{
    db_.Close();
    // A missing dictionary gives error 53, and no database is made.
    design_.CreateDBFromDD(path(u"made.ledra"_s), dictionary(u"missing.dct"_s), kFalse);
    EXPECT_EQ(boxTexts(), QStringList{u"Error : 53 ' File not found ' in Ledra from CreateDB"_s});
    boxes_.boxes.clear();
    // An existing database is never made anew.
    write(dictionary(), "Tables=Albums\r\n" + kAlbumsBlock);
    // The target path is the fixture's existing database, so one box from CreateDB appears and its
    // Albums and Tracks are left as they were.
    design_.CreateDBFromDD(path(), dictionary(), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CreateDB"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(tablesOf(path()).keys(), (QStringList{u"Albums"_s, u"Tracks"_s}));
}

// Cancel ends the writing or the reading at the next table; a dictionary written so far names
// every table and holds the blocks written, and reading it back ends where the next is due.
TEST_F(LedraDictionaryTest, CancelStopsAtTheNextTable)
{
    db_.Close();
    int steps = 0;
    // The predicate is checked once per table and cancels on its second call: Tracks is written,
    // then Albums is skipped. The Tables line still lists both.
    showAndCancelWhen([&] { return ++steps == 2; });
    design_.CreateDDFromDB(path(), dictionary(), kTrue);
    EXPECT_EQ(bytesOf(dictionary()), "Tables=Tracks|Albums\r\n" + kTracksBlock);
    EXPECT_TRUE(free(path()));

    write(dictionary(), "Tables=Tracks|Albums\r\n" + kTracksBlock + kAlbumsBlock);
    steps = 0;
    showAndCancelWhen([&] { return ++steps == 2; });
    // The same cancel on reading makes Tracks and stops with no box.
    design_.CreateDBFromDD(path(u"made.ledra"_s), dictionary(), kTrue);
    EXPECT_EQ(tablesOf(path(u"made.ledra"_s)).keys(), QStringList{u"Tracks"_s});
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(free(path(u"made.ledra"_s)));
}

// A dictionary is replaced whole: a write that stops part-way (an error, a kill) leaves the
// dictionary there as it was, and its next write takes away what a killed one left beside it.
TEST_F(LedraDictionaryTest, AWriteThatStopsPartWayLeavesTheOldDictionary)
{
    const QByteArray old = "Tables=Tracks|Albums\r\n" + kTracksBlock + kAlbumsBlock;
    write(dictionary(), old);
    const QDir folder = QFileInfo(dictionary()).dir();
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
    {
        // The writer goes out of scope after writing only the table list, without finishing. The
        // old file and the folder listing, hidden files included, must stay as they were.
        LedraDictionaryWriter writer(dictionary());
        writer.writeTables({u"Other"_s});
    }
    EXPECT_EQ(bytesOf(dictionary()), old);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), before);

    // A file beside the dictionary named as a killed write would leave it; the next complete write
    // must remove it.
    const QString killed = folder.filePath(u".test.dct.jubilox-save-K1lled"_s);
    write(killed, "Tables=Other\r\n");
    design_.CreateDDFromDB(path(), dictionary(), kFalse);
    // The result equals the old bytes again because the database still holds exactly Tracks and
    // Albums.
    EXPECT_EQ(bytesOf(dictionary()), old);
    EXPECT_FALSE(QFileInfo::exists(killed));
}

} // namespace

namespace {

// The catalogue with three tables the dictionary below does not describe: Scratch without
// rows, Notes and Drafts with rows.
class LedraDictionaryUpdateTest : public LedraDictionaryTest {
protected:
    // After the base setup, two tracks and one album are added, along with Scratch (no rows),
    // Notes (1 row) and Drafts (2 rows). db_ is then closed, because the update refuses a database
    // that is open elsewhere.
    void SetUp() override
    {
        LedraDictionaryTest::SetUp();
        addTrack(u"ABBA"_s, u"Gold"_s, 1992, 4.5, true, u"/m/abba.mp3"_s);
        addTrack(u"Björk"_s, u"Post"_s, 1995, 5, false, u"/m/björk.mp3"_s);
        db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'ABBA', 'Gold')"_s);
        for (const char* table : {"Scratch", "Notes", "Drafts"}) {
            platform::TableDef made(QString::fromLatin1(table));
            addField(made, "Text", platform::DbType::kText, 20);
            db_.TableDefs().Append(made);
        }
        db_.Execute(u"INSERT INTO Notes (Text) VALUES ('keep me')"_s);
        db_.Execute(u"INSERT INTO Drafts (Text) VALUES ('one')"_s);
        db_.Execute(u"INSERT INTO Drafts (Text) VALUES ('two')"_s);
        db_.Close();
    }

    // Tracks spelt in small letters, Albums with a wider Title, and a new table Genres.
    static QByteArray wanted()
    {
        // Tracks is renamed to "tracks" but still maps to the existing Tracks, which keeps its
        // rows; Albums Title grows from 50 to 80; Genres is a new table with one index.
        QByteArray tracks = kTracksBlock;
        tracks.replace("TableDef:Tracks", "TableDef:tracks");
        QByteArray albums = kAlbumsBlock;
        albums.replace("FieldPropertyList2=4|50|50", "FieldPropertyList2=4|50|80");
        const QByteArray genres = "TableDef:Genres\r\nFieldPropertyList0=Name\r\nFieldPropertyList1=10\r\n"
                                  "FieldPropertyList2=30\r\nFieldPropertyList3=2\r\nIndexPropertyList0=ByName\r\n"
                                  "IndexPropertyList1=+Name\r\nIndexPropertyList2=False\r\nIndexPropertyList3=True\r\n";
        return "Tables=tracks|Albums|Genres\r\n" + tracks + albums + genres;
    }

    // Reads the first column through its own connection, which it closes, so the file stays free
    // for free() checks.
    QStringList values(const QString& sql)
    {
        platform::Database db = platform::DBEngine().OpenDatabase(path());
        QStringList found;
        platform::Recordset rs = db.OpenRecordset(sql, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            found.append(rs.Fields(0).Value().toString());
        rs.Close();
        db.Close();
        return found;
    }

    void update()
    {
        // Shows the progress dialog with Cancel offered before running the update.
        clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Updating"_s, kTrue);
        design_.UpdateDBFromDD(path(), dictionary());
    }
};

TEST_F(LedraDictionaryUpdateTest, DescribedTablesAreMadeToTheDictionaryAndOthersDroppedAskingForThoseWithRows)
{
    write(dictionary(), wanted());
    // Answers are used in the order the questions come, Notes first and then Drafts. Scratch has
    // no rows, so it is dropped without a question.
    boxes_.answer(Result::kNo);  // Notes
    boxes_.answer(Result::kYes); // Drafts
    update();
    EXPECT_EQ(boxTexts(), (QStringList{u"Table: Notes holds 1 rows and is not in the data dictionary.\r\r"
                                       "Do you wish to delete it?"_s,
                                       u"Table: Drafts holds 2 rows and is not in the data dictionary.\r\r"
                                       "Do you wish to delete it?"_s}));
    for (const platform::MessageBoxRequest& box : boxes_.boxes)
        EXPECT_EQ(box.defaultResult(), Result::kNo);
    const QMap<QString, QStringList> tables = tablesOf(path());
    EXPECT_EQ(tables.keys(), (QStringList{u"Albums"_s, u"Genres"_s, u"Notes"_s, u"Tracks"_s}));
    // Index 2 is the size list, which now reads 4|50|80 for the widened Title.
    EXPECT_EQ(tables.value(u"Albums"_s).value(2), u"4|50|80"_s);
    EXPECT_EQ(tables.value(u"Genres"_s),
              (QStringList{u"Name"_s, u"10"_s, u"30"_s, u"2"_s, u"ByName"_s, u"+Name"_s, u"False"_s, u"True"_s}));
    // The rows of the tables kept and rebuilt are all there.
    EXPECT_EQ(values(u"SELECT Artist FROM Tracks ORDER BY ID"_s), (QStringList{u"ABBA"_s, u"Björk"_s}));
    EXPECT_EQ(values(u"SELECT Title FROM Albums"_s), QStringList{u"Gold"_s});
    EXPECT_EQ(values(u"SELECT Text FROM Notes"_s), QStringList{u"keep me"_s});
    EXPECT_TRUE(free(path()));
}

TEST_F(LedraDictionaryUpdateTest, EveryValueLineMustNameAPropertyList)
{
    QByteArray misspelt = wanted();
    // Only Albums ends with an empty "IndexPropertyList3=" line, so only the Albums block is
    // spoiled; the Tracks block before it is still applied.
    misspelt.replace("IndexPropertyList3=\r\n", "Unique=\r\n");
    write(dictionary(), misspelt);
    update();
    EXPECT_EQ(boxTexts(), QStringList{kFormatError});
    // Tables before the faulty block are updated; none is dropped.
    EXPECT_EQ(tablesOf(path()).keys(),
              (QStringList{u"Albums"_s, u"Drafts"_s, u"Notes"_s, u"Scratch"_s, u"Tracks"_s}));
    EXPECT_TRUE(free(path()));
}

// The update needs the database to itself: while anyone has it open nothing is changed.
TEST_F(LedraDictionaryUpdateTest, ADatabaseInUseIsRefused)
{
    write(dictionary(), wanted());
    // A second connection holds the file open, so the update gives error 3045 and changes nothing.
    platform::Database other = platform::DBEngine().OpenDatabase(path());
    update();
    other.Close();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].text, u"Error : 3045 ' Could not use '"_s + path()
                                        + u"'; file already in use. ' in DBEngine from UpdateDB"_s);
    EXPECT_EQ(tablesOf(path()).keys(),
              (QStringList{u"Albums"_s, u"Drafts"_s, u"Notes"_s, u"Scratch"_s, u"Tracks"_s}));
}

// However the update ends, the database is closed, and no table is dropped before the
// dictionary has been read to its end.
TEST_F(LedraDictionaryUpdateTest, EveryWayOutClosesTheDatabase)
{
    struct Case {
        const char* what;
        QByteArray dictionary;
        // Steps count the progress checks; the value gives the one on which Cancel is pressed.
        int cancelAtStep; // 0: no Cancel
        QStringList boxes;
        bool dropped;
    };
    const QByteArray good = wanted();
    const auto question = [](const char* table, int rows) -> QString {
        return u"Table: "_s + QString::fromLatin1(table) + u" holds "_s + QString::number(rows)
               + u" rows and is not in the data dictionary.\r\rDo you wish to delete it?"_s;
    };
    // The two Cancel steps fall in the first and the second pass. The format error comes from a
    // first block that is Tracks while the list starts with Albums, and the end-of-file error from
    // the Tracks block that never comes.
    const Case cases[] = {
        {"to the end", good, 0, {question("Notes", 1), question("Drafts", 2)}, true},
        {"Cancel in the first pass", good, 2, {}, false},
        {"Cancel in the second pass", good, 4, {}, false},
        {"a format error", "Tables=Albums|Tracks\r\n" + kTracksBlock, 0, {kFormatError}, false},
        {"the file ending where a block is due", "Tables=Albums|Tracks\r\n" + kAlbumsBlock, 0,
         {u"Error : 62 ' Input past end of file ' in Ledra from UpdateDB"_s}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case after the first rebuilds the fixture from scratch: teardown, delete the file,
        // then setup.
        if (&c != cases) {
            TearDown();
            QFile::remove(path());
            SetUp();
        }
        write(dictionary(), c.dictionary);
        boxes_.boxes.clear();
        // Two Yes answers would drop both Notes and Drafts if the questions are reached.
        boxes_.answers = {Result::kYes, Result::kYes};
        int steps = 0;
        if (c.cancelAtStep > 0)
            showAndCancelWhen([&] { return ++steps == c.cancelAtStep; });
        else
            clsProgress().ShowProgressBar(0, u"Jubilox"_s, u"Updating"_s, kTrue);
        design_.UpdateDBFromDD(path(), dictionary());
        EXPECT_EQ(boxTexts(), c.boxes);
        // Scratch has no rows, so it is gone exactly when the drop stage runs; its presence shows
        // whether any table was dropped.
        EXPECT_EQ(tablesOf(path()).contains(u"Scratch"_s), !c.dropped);
        EXPECT_TRUE(free(path()));
    }
}

} // namespace
