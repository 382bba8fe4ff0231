/*
 * Tests clsLedraDesign's table copying. CopyTableStructure duplicates a table's fields and
 * indexes, either within one database or into a second one. CopyTableData appends rows and returns
 * a text report of the fields the target lacks and the rows it refused. Failures show up as
 * recorded message boxes whose text ends with the failing method's name, so an empty boxes_ means
 * no error was raised. The fixture adds a second database file, created the first time other() is
 * called and closed in TearDown before the base fixture's own teardown runs.
 */
#include "ledra/clsLedraDesign.h"

#include "LedraTestSupport.h"
#include "ledra/LedraTableDefinition.h"

#include <QDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace DbType = platform::DbType;

using ledratest::lists;

namespace {

// One field for makeTable: its name, a DbType code and a size; the tests pass a size of 0 for
// numeric types.
struct FieldSpec {
    const char* name;
    std::int16_t type;
    std::int32_t size;
};

class LedraCopyTest : public ledratest::LedraFixture {
protected:
    void TearDown() override
    {
        // other_ is closed only if it was made and Name() still raises no error, so a handle that
        // is already unusable is not closed again.
        if (!other_.isNothing() && platform::testing::errorOf([&] { other_.Name(); }) == 0)
            other_.Close();
        LedraFixture::TearDown();
    }

    platform::Database& other()
    {
        // The first call creates other.ledra, and later calls return the same handle, so a test
        // that never calls other() makes no second file.
        if (other_.isNothing())
            other_ = platform::DBEngine().CreateDatabase(path(u"other.ledra"_s), u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        return other_;
    }

    // Every field is added before the single Append, so the table is created in db with all of its
    // fields at once.
    static void makeTable(platform::Database& db, const QString& name, std::initializer_list<FieldSpec> fields)
    {
        platform::TableDef table(name);
        for (const FieldSpec& field : fields)
            addField(table, field.name, field.type, field.size);
        db.TableDefs().Append(table);
    }

    // Returns the first column of each row as text, in the order the SQL gives; the snapshot is
    // closed before returning.
    static QStringList rows(platform::Database& db, const QString& sql)
    {
        QStringList values;
        platform::Recordset rs = db.OpenRecordset(sql, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            values.append(rs.Fields(0).Value().toString());
        rs.Close();
        return values;
    }

    // Runs SQL on the file as another program would, for tables the layer would not make.
    void sqlite(const QString& file, const char* sql)
    {
        sqlite3* raw = nullptr;
        // ASSERT_EQ inside a void helper ends only the helper, not the calling test; the exec
        // result is reported together with SQLite's own message.
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }

    QString reportLine(const QString& table, const QString& field) const
    {
        // Builds the expected report line for a missing field, e.g. "<path> Field: Five.A does not
        // exist in target <path>" followed by CRLF. The path appears twice because these tests
        // copy within db_ itself.
        return path() + u" Field: "_s + table + u'.' + field + u" does not exist in target "_s + path() + u"\r\n"_s;
    }

    const clsLedraDesign design_{};
    platform::Database other_;
};

TEST_F(LedraCopyTest, CopiesATablesFieldsAndIndexesIntoAnotherDatabase)
{
    // Tracks goes into the other file under the new name Songs, and Albums is copied within db_;
    // both copies must match their source definitions.
    design_.CopyTableStructure(db_, other(), u"Tracks"_s, u"Songs"_s);
    design_.CopyTableStructure(db_, db_, u"Albums"_s, u"Albums Copy"_s);
    EXPECT_EQ(lists(LedraTableDefinition::read(other(), u"Songs"_s)),
              lists(LedraTableDefinition::read(db_, u"Tracks"_s)));
    EXPECT_EQ(lists(LedraTableDefinition::read(db_, u"Albums Copy"_s)),
              lists(LedraTableDefinition::read(db_, u"Albums"_s)));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraCopyTest, AStructureThatCannotBeCopiedIsReportedAndAddsNothing)
{
    const LedraTableDefinition albums = LedraTableDefinition::read(db_, u"Albums"_s);
    // "albums" differs from the existing Albums only in letter case, so the engine refuses it and
    // Albums keeps the definition read just above.
    design_.CopyTableStructure(db_, db_, u"Tracks"_s, u"albums"_s);
    // The source table Nope does not exist, which gives the second of the two boxes, and nothing
    // is created in other().
    design_.CopyTableStructure(db_, other(), u"Nope"_s, u"Nope"_s);
    EXPECT_EQ(lists(LedraTableDefinition::read(db_, u"Albums"_s)), lists(albums));
    EXPECT_EQ(design_.IsExistingTable(other(), u"Nope"_s), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 2);
    for (const platform::MessageBoxRequest& box : boxes_.boxes)
        EXPECT_TRUE(box.text.endsWith(u" from CopyTableStructure"_s)) << box.text.toStdString();
}

// Rows go into the fields the target has, whatever the letter case of their names; every
// field the target lacks gets its line in the report.
TEST_F(LedraCopyTest, AppendsTheFieldsBothTablesHaveAndReportsTheOthers)
{
    // Matching ignores case: B goes to b and E goes to e. A, C and D have no counterpart in Two,
    // so they give three report lines in source field order.
    makeTable(db_, u"Five"_s, {{"A", DbType::kText, 10}, {"B", DbType::kText, 10}, {"C", DbType::kLong, 0},
                               {"D", DbType::kText, 10}, {"E", DbType::kLong, 0}});
    makeTable(db_, u"Two"_s, {{"e", DbType::kLong, 0}, {"Z", DbType::kText, 10}, {"b", DbType::kText, 10}});
    db_.Execute(u"INSERT INTO Five (A, B, C, D, E) VALUES ('a1', 'b1', 1, 'd1', 11)"_s);
    db_.Execute(u"INSERT INTO Five (A, B, C, D, E) VALUES ('a2', 'b2', 2, 'd2', 22)"_s);
    db_.Execute(u"INSERT INTO Two (e, Z, b) VALUES (0, 'kept', 'old')"_s);
    EXPECT_EQ(design_.CopyTableData(db_, db_, u"Five"_s, u"Two"_s, kFalse),
              reportLine(u"Five"_s, u"A"_s) + reportLine(u"Five"_s, u"C"_s) + reportLine(u"Five"_s, u"D"_s));
    // Two's earlier row stays in place; Z gets no value in the copied rows, so it shows as empty
    // between the slashes.
    EXPECT_EQ(rows(db_, u"SELECT b & '/' & e & '/' & Z FROM Two ORDER BY e"_s),
              QStringList({u"old/0/kept"_s, u"b1/11/"_s, u"b2/22/"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraCopyTest, WithoutAFieldInCommonNothingIsCopied)
{
    makeTable(db_, u"Loose"_s, {{"Mood", DbType::kText, 10}});
    db_.Execute(u"INSERT INTO Loose (Mood) VALUES ('calm')"_s);
    // Albums has no Mood field, and Missing does not exist; with kFalse no table is created, so
    // both calls only report Mood.
    EXPECT_EQ(design_.CopyTableData(db_, db_, u"Loose"_s, u"Albums"_s, kFalse), reportLine(u"Loose"_s, u"Mood"_s));
    EXPECT_EQ(design_.CopyTableData(db_, db_, u"Loose"_s, u"Missing"_s, kFalse), reportLine(u"Loose"_s, u"Mood"_s));
    EXPECT_EQ(column(u"SELECT count(*) FROM Albums"_s), QStringList({u"0"_s}));
    EXPECT_EQ(design_.IsExistingTable(db_, u"Missing"_s), kFalse);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraCopyTest, MakesTheTargetTableWithEveryFieldWhenAsked)
{
    addTrack(u"ABBA"_s, u"Gold"_s, 1992, 4.5, true, u"/m/abba.mp3"_s);
    addTrack(u"Queen"_s, QString(), 1975, 0, false, u"/m/queen.mp3"_s);
    // kTrue creates the target table with every source field, and the empty report means nothing
    // was missing or refused.
    EXPECT_EQ(design_.CopyTableData(db_, other(), u"Tracks"_s, u"Tracks"_s, kTrue), QString());
    EXPECT_EQ(design_.GetFieldList(other(), u"Tracks"_s, 0, u"|"_s, kFalse),
              design_.GetFieldList(db_, u"Tracks"_s, 0, u"|"_s, kFalse));
    // Queen's Album is Null, so its text is empty between the slashes.
    EXPECT_EQ(rows(other(), u"SELECT Artist & '/' & Album & '/' & Year & '/' & FullName FROM Tracks ORDER BY ID"_s),
              QStringList({u"ABBA/Gold/1992//m/abba.mp3"_s, u"Queen//1975//m/queen.mp3"_s}));
    // A second time the table is there: the engine refuses, and the copy says so.
    EXPECT_EQ(design_.CopyTableData(db_, other(), u"Tracks"_s, u"Tracks"_s, kTrue), QString());
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CopyTableData"_s)) << boxes_.boxes[0].text.toStdString();
    // Still two rows: the refused second copy appended nothing.
    EXPECT_EQ(rows(other(), u"SELECT count(*) FROM Tracks"_s), QStringList({u"2"_s}));
}

// A row the target cannot hold is left out and counted in the report; the others are copied.
TEST_F(LedraCopyTest, RowsTheTargetRefusesAreCountedInTheReport)
{
    // Artist holds 5 characters, so "Toolong" does not fit; 40000 is out of range for this Year
    // field; and the unique index ByName refuses the second "/m/taken.mp3". That makes 3 refused
    // rows.
    makeTable(other(), u"Tracks"_s, {{"Artist", DbType::kText, 5}, {"Year", DbType::kInteger, 0},
                                     {"FullName", DbType::kText, 255}});
    platform::TableDef tracks = other().TableDefs().Item(u"Tracks"_s);
    addIndex(tracks, "ByName", "+FullName", false, true);
    other().Execute(u"INSERT INTO Tracks (Artist, Year, FullName) VALUES ('Old', 1, '/m/taken.mp3')"_s);
    addTrack(u"ABBA"_s, QString(), 1992, 0, false, u"/m/abba.mp3"_s);
    addTrack(u"Toolong"_s, QString(), 1993, 0, false, u"/m/long.mp3"_s);
    addTrack(u"Dup"_s, QString(), 1994, 0, false, u"/m/taken.mp3"_s);
    addTrack(u"Big"_s, QString(), 40000, 0, false, u"/m/big.mp3"_s);
    addTrack(u"Queen"_s, QString(), 1975, 0, false, u"/m/queen.mp3"_s);
    const QString target = path(u"other.ledra"_s);
    const QString lacking = [&] {
        QString lines;
        // These are the Tracks fields the target lacks, listed in source field order before the
        // refused-row line.
        for (const char* field : {"ID", "Album", "Rating", "PlayList", "Added", "Comment"})
            lines += path() + u" Field: Tracks."_s + QString::fromLatin1(field) + u" does not exist in target "_s + target
                     + u"\r\n"_s;
        return lines;
    }();
    EXPECT_EQ(design_.CopyTableData(db_, other(), u"Tracks"_s, u"Tracks"_s, kFalse),
              lacking + path() + u" Table: Tracks rows refused by target "_s + target + u": 3\r\n"_s);
    // Ordered by Year: the old row (1), then Queen (1975), then ABBA (1992); the three refused
    // rows are absent.
    EXPECT_EQ(rows(other(), u"SELECT Artist FROM Tracks ORDER BY Year"_s),
              QStringList({u"Old"_s, u"Queen"_s, u"ABBA"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Paths name files exactly: a copy never lands in a file whose name differs only in letter case.
TEST_F(LedraCopyTest, TheTargetIsTheFileOfItsExactPath)
{
    // Two folders whose names differ only in case; an Albums table is made in each file so that
    // either one could take the copy.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(u"Music"_s) && QDir(dir_.path()).mkpath(u"music"_s));
    const QString target = path(u"Music/Copy.ledra"_s);
    const QString namesake = path(u"music/copy.ledra"_s);
    for (const QString& file : {target, namesake}) {
        platform::Database db = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        makeTable(db, u"Albums"_s, {{"Title", DbType::kText, 50}});
        db.Close();
    }
    // Only Title exists in the target, so only Title is copied; the report of the other fields is
    // not checked here.
    db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES (1, 'ABBA', 'Gold')"_s);
    platform::Database copy = platform::DBEngine().OpenDatabase(target);
    design_.CopyTableData(db_, copy, u"Albums"_s, u"Albums"_s, kFalse);
    EXPECT_EQ(rows(copy, u"SELECT Title FROM Albums"_s), QStringList({u"Gold"_s}));
    copy.Close();
    platform::Database other = platform::DBEngine().OpenDatabase(namesake);
    EXPECT_TRUE(rows(other, u"SELECT Title FROM Albums"_s).isEmpty());
    other.Close();
}

// Tables of another program may carry names the engine would not make; they are written
// into the statement escaped, never cut short.
TEST_F(LedraCopyTest, NamesWithBracketsAndQuotesAreEscaped)
{
    // Raw SQLite creates names with "]" and quotes in them: "q'""z" is the field q'"z. The
    // target's X]Y matches the source's x]y regardless of case.
    sqlite(path(), "CREATE TABLE \"a]b\" (\"x]y\" TEXT, \"q'\"\"z\" INTEGER);"
                   "CREATE TABLE \"c]d\" (\"X]Y\" TEXT, \"q'\"\"z\" INTEGER, Other TEXT);"
                   "INSERT INTO \"a]b\" VALUES ('one', 1), ('two', 2);");
    EXPECT_EQ(design_.CopyTableData(db_, db_, u"a]b"_s, u"c]d"_s, kFalse), QString());
    // In bracketed names a "]" is doubled, so [c]]d] reads the table c]d.
    EXPECT_EQ(rows(db_, u"SELECT [X]]Y] & '=' & [q'\"z] FROM [c]]d] ORDER BY 1"_s),
              QStringList({u"one=1"_s, u"two=2"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
