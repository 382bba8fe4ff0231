/*
 * Tests the Database object on SQL written in the layer's dialect: hash-delimited dates, True and
 * False, & for joining text, bracketed names, * and # wildcards in LIKE, and IN clauses naming a
 * file. The tests check how values are stored and converted, which error numbers statements raise,
 * and how the content version and closed references behave. Each DatabaseTest runs on a newly
 * created file holding tracksTable, and reads results through the fixture's first or the column
 * helper here. Some tests open raw sqlite3 connections to cause lock conflicts or outside changes.
 * DbErrorTest checks the mapping from SQLite result codes to the lock error without any database.
 */
#include "platform/db/Database.h"

#include "DbTestSupport.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/Index.h"
#include "platform/db/JetSqlTranslator.h"
#include "platform/db/TableDef.h"

#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::Database;
using platform::DbAttribute::kAutoIncrField;
using platform::DbAttribute::kExactCompareField;
using platform::Field;
using platform::Index;
using platform::Recordset;
using platform::TableDef;
namespace DbError = platform::DbError;
namespace DbType = platform::DbType;

namespace {

// A catalogue-like table: a counter key, an exact path, tag texts that ignore letter case.
TableDef tracksTable(const QString& name = u"Tracks"_s)
{
    // Builds the definition only; nothing exists in a file until it is appended to a database's
    // TableDefs.
    TableDef table(name);
    Field id(u"ID"_s, DbType::kLong);
    // The counter key fills itself, so the inserts in these tests give no ID.
    id.setAttributes(kAutoIncrField);
    table.Fields().Append(id);
    Field path(u"FullName"_s, DbType::kText, 255);
    // Exact comparison makes FullName case-sensitive in comparisons and in its unique index.
    // Artist below has no such attribute and ignores letter case.
    path.setAttributes(platform::DbAttribute::kVariableField | kExactCompareField);
    table.Fields().Append(path);
    table.Fields().Append(Field(u"Artist"_s, DbType::kText, 50));
    table.Fields().Append(Field(u"Playlist"_s, DbType::kBoolean));
    table.Fields().Append(Field(u"Added"_s, DbType::kDate));
    table.Fields().Append(Field(u"Plays"_s, DbType::kLong));
    table.Fields().Append(Field(u"Notes"_s, DbType::kMemo));
    Index primary(u"PrimaryKey"_s);
    // The leading plus marks the field as ascending in the index.
    primary.setFields(u"+ID"_s);
    primary.setPrimary(true);
    primary.setUnique(true);
    table.Indexes().Append(primary);
    Index byPath(u"FullName"_s);
    byPath.setFields(u"+FullName"_s);
    // Unique on FullName, so rows that copy or insert an existing path are refused as duplicates.
    byPath.setUnique(true);
    table.Indexes().Append(byPath);
    return table;
}

class DatabaseTest : public dbtest::DatabaseFixture {
protected:
    void SetUp() override
    {
        // Every test starts from a fresh file that holds the Tracks table.
        db_ = create();
        db_.TableDefs().Append(tracksTable());
    }
    void TearDown() override
    {
        // Closes only if db_ is set and still open. Name raises on a closed reference, as
        // ClosedAndEmptyReferencesFail shows, so that test's earlier close is not repeated.
        if (!db_.isNothing() && dbtest::errorOf([&] { db_.Name(); }) == 0)
            db_.Close();
    }

    // Reads the first field of every row as text through a snapshot record set, in the order the
    // query returns them.
    QStringList column(const QString& sql)
    {
        QStringList values;
        Recordset rs = db_.OpenRecordset(sql, platform::DbOpen::kSnapshot);
        while (!rs.Eof()) {
            values.append(rs.Fields(0).Value().toString());
            rs.MoveNext();
        }
        rs.Close();
        return values;
    }

    Database db_;
};

TEST_F(DatabaseTest, BooleansAndDatesRoundTripThroughSql)
{
    // Hash-delimited dates read month first, so #1-2-2003# is 2 January 2003. True and FALSE are
    // accepted in either letter case.
    db_.Execute(u"INSERT INTO Tracks (FullName, Playlist, Added) VALUES ('/a.mp3', True, #12/31/1999 23:59:58#)"_s);
    db_.Execute(u"INSERT INTO Tracks (FullName, Playlist, Added) VALUES ('/b.mp3', FALSE, #1-2-2003#)"_s);
    db_.Execute(u"INSERT INTO Tracks (FullName, Playlist) VALUES ('/c.mp3', NULL)"_s);
    EXPECT_EQ(first(db_, u"SELECT Playlist FROM Tracks WHERE FullName = '/a.mp3'"_s), QVariant(true));
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks WHERE Playlist = False"_s).toInt(), 2); // Null became No
    // A date literal without a time matches a stored midnight.
    EXPECT_EQ(first(db_, u"SELECT FullName FROM Tracks WHERE Added = #1/2/2003#"_s).toString(), u"/b.mp3"_s);
    EXPECT_EQ(first(db_, u"SELECT Added FROM Tracks WHERE FullName = '/a.mp3'"_s).toDateTime(),
              QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(first(db_, u"SELECT FullName FROM Tracks WHERE Added > #12/31/1999# ORDER BY Added"_s).toString(),
              u"/a.mp3"_s);
    // Stored as the layer says, for any other reader of the file.
    EXPECT_EQ(first(db_, u"SELECT typeof(Playlist) & ':' & Playlist FROM Tracks WHERE FullName = '/a.mp3'"_s),
              QVariant(u"integer:-1"_s));
    // Joining onto an empty text shows the stored form of the date: text in year-month-day order
    // with the time.
    EXPECT_EQ(first(db_, u"SELECT '' & Added FROM Tracks WHERE FullName = '/b.mp3'"_s),
              QVariant(u"2003-01-02 00:00:00"_s));
}

TEST_F(DatabaseTest, TagTextsIgnoreLetterCaseAndPathsDoNot)
{
    db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ('/Music/Abba.mp3', 'ABBA')"_s);
    // Letter case is ignored beyond ASCII too, so 'ärzte' matches 'Ärzte'.
    db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ('/Music/Öl.mp3', 'Ärzte')"_s);
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks WHERE Artist = 'abba'"_s).toInt(), 1);
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks WHERE Artist = 'ärzte'"_s).toInt(), 1);
    // FullName compares exactly, so the lower-case path matches nothing.
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks WHERE FullName = '/music/abba.mp3'"_s).toInt(), 0);
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks WHERE FullName = '/Music/Abba.mp3'"_s).toInt(), 1);
    // A unique index on a path takes names that differ only in letter case.
    db_.Execute(u"INSERT INTO Tracks (FullName) VALUES ('/music/abba.mp3')"_s);
    // The same exact path a second time is a duplicate.
    EXPECT_EQ(errorOf([&] { db_.Execute(u"INSERT INTO Tracks (FullName) VALUES ('/music/abba.mp3')"_s); }),
              DbError::kDuplicateValue);
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist IS NOT NULL ORDER BY Artist"_s),
              QStringList({u"ABBA"_s, u"Ärzte"_s}));
}

TEST_F(DatabaseTest, LikeUsesTheDatabaseWildcards)
{
    for (const QString& artist : {u"Abba"_s, u"abbey road"_s, u"50% Off"_s, u"a_b"_s, u"Hits #1"_s, u"[Live]"_s,
                                  u"Мумий Тролль"_s})
        db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ("_s + platform::sqlTextLiteral(QString(u'/' + artist))
                    + u", "_s + platform::sqlTextLiteral(artist) + u')');
    // The * matches any run of characters, and the letter-case-ignoring compare lets 'ABB*' match
    // "abbey road".
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist LIKE 'ABB*' ORDER BY Artist"_s),
              QStringList({u"Abba"_s, u"abbey road"_s}));
    // A % is an ordinary character here, so only the artist holding one matches.
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist LIKE '*%*'"_s), QStringList({u"50% Off"_s}));
    // An underscore is an ordinary character too.
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist LIKE 'a_b'"_s), QStringList({u"a_b"_s}));
    // In brackets # stands for itself; the final # matches a single digit, here the 1.
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist LIKE '*[#]#'"_s), QStringList({u"Hits #1"_s}));
    // A bracket class holding only [ matches a literal opening bracket.
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist LIKE '[[]*'"_s), QStringList({u"[Live]"_s}));
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist LIKE 'мумий*'"_s), QStringList({u"Мумий Тролль"_s}));
    // Every artist with an a in any case is left out. Ordered with case ignored, '[' falls before
    // 'h', so "[Live]" comes before "Hits #1".
    EXPECT_EQ(column(u"SELECT Artist FROM Tracks WHERE Artist NOT LIKE '*a*' ORDER BY Artist"_s),
              QStringList({u"50% Off"_s, u"[Live]"_s, u"Hits #1"_s, u"Мумий Тролль"_s}));
    // An unclosed bracket class is an error raised from the engine.
    EXPECT_EQ(errorOf([&] { column(u"SELECT Artist FROM Tracks WHERE Artist LIKE '[ab'"_s); }), DbError::kEngine);
}

TEST_F(DatabaseTest, JoinedTextTakesNullAsEmpty)
{
    db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ('/x', NULL)"_s);
    // Both Artist and Plays are Null and join as empty texts. The double-quoted "|" is a text
    // literal in this dialect.
    EXPECT_EQ(first(db_, u"SELECT 'ar' & [Artist] & \"|\" & Plays AS Key FROM Tracks"_s), QVariant(u"ar|"_s));
}

TEST_F(DatabaseTest, NamesAndValuesWithQuotesBracketsAndWildcards)
{
    // Names with quotes, a hash, spaces and Cyrillic letters are used in brackets below.
    TableDef odd(u"Odd's \"Table\" #1"_s);
    odd.Fields().Append(Field(u"it's \"x\" % _ * #"_s, DbType::kText, 100));
    odd.Fields().Append(Field(u"Имя"_s, DbType::kText, 100));
    db_.TableDefs().Append(odd);
    // The values carry quotes, brackets, a date literal, wildcard characters, the & operator, and
    // text that would end the statement early if it were not quoted.
    const QStringList values = {u"O'Brien"_s, u"say \"hi\""_s, u"a]b[c"_s, u"#1/2/2003#"_s, u"*?%_"_s,
                                u"True & False"_s, u"x'); DROP TABLE Tracks; --"_s, u"Ωμέγα"_s};
    // The first column gets each value through sqlTextLiteral, the second as a double-quoted
    // literal with inner double quotes doubled. Both must read back unchanged.
    for (const QString& value : values)
        db_.Execute(u"INSERT INTO [Odd's \"Table\" #1] ([it's \"x\" % _ * #], [Имя]) VALUES ("_s
                    + platform::sqlTextLiteral(value) + u", \""_s + QString(value).replace(u"\""_s, u"\"\""_s)
                    + u"\")"_s);
    EXPECT_EQ(column(u"SELECT [it's \"x\" % _ * #] FROM [Odd's \"Table\" #1]"_s), values);
    EXPECT_EQ(column(u"SELECT [Имя] FROM [Odd's \"Table\" #1]"_s), values);
    EXPECT_EQ(db_.TableDefs().Item(u"Tracks"_s).Name(), u"Tracks"_s);
    // Brackets in a name end it only when single.
    EXPECT_EQ(errorOf([&] { db_.TableDefs().Append(TableDef(u"a]b"_s)); }), DbError::kInvalidName);
}

TEST_F(DatabaseTest, OneStatementPerCall)
{
    // Two statements in one call are refused, and neither runs: the Tracks table is still there
    // afterwards.
    EXPECT_EQ(errorOf([&] { db_.Execute(u"DELETE FROM Tracks; DROP TABLE Tracks"_s); }), DbError::kTrailingText);
    EXPECT_EQ(errorOf([&] { db_.OpenRecordset(u"SELECT 1; DELETE FROM Tracks"_s, platform::DbOpen::kSnapshot); }),
              DbError::kTrailingText);
    // Execute refuses a query that returns rows; those go through OpenRecordset.
    EXPECT_EQ(errorOf([&] { db_.Execute(u"SELECT * FROM Tracks"_s); }), DbError::kCannotExecuteSelect);
    EXPECT_TRUE(db_.TableDefs().Item(u"Tracks"_s).Name() == u"Tracks"_s);
    // One trailing semicolon is not treated as a second statement.
    db_.Execute(u"DELETE FROM Tracks;"_s);
}

TEST_F(DatabaseTest, ANameThatNamesNothingIsAnError)
{
    // Never read as a text, as SQLite would read an unknown name in double quotes.
    EXPECT_EQ(errorOf([&] { column(u"SELECT [Artst] FROM Tracks"_s); }), DbError::kUnknownName);
    // An unknown name in brackets is an error in the assignment of an UPDATE too.
    EXPECT_EQ(errorOf([&] { db_.Execute(u"UPDATE Tracks SET Artist = [Nope]"_s); }), DbError::kUnknownName);
    // An unknown table has its own error number.
    EXPECT_EQ(errorOf([&] { column(u"SELECT Artist FROM [No Table]"_s); }), DbError::kNoSuchTable);
}

TEST_F(DatabaseTest, DeletesThroughAJoin)
{
    TableDef parents(u"Parents"_s);
    parents.Fields().Append(Field(u"K"_s, DbType::kLong));
    parents.Fields().Append(Field(u"M"_s, DbType::kText, 10));
    db_.TableDefs().Append(parents);
    db_.Execute(u"INSERT INTO Parents (K, M) VALUES (1, 'keep')"_s);
    db_.Execute(u"INSERT INTO Parents (K, M) VALUES (2, 'drop')"_s);
    db_.Execute(u"INSERT INTO Tracks (FullName, Plays) VALUES ('/1', 1)"_s);
    db_.Execute(u"INSERT INTO Tracks (FullName, Plays) VALUES ('/2', 2)"_s);
    db_.Execute(u"INSERT INTO Tracks (FullName, Plays) VALUES ('/3', 2)"_s);
    // The join picks Tracks rows whose Plays is 2, which match the 'drop' parent: '/2' and '/3'.
    // Only Tracks loses rows; Parents.M in the list deletes nothing from Parents.
    db_.Execute(u"DELETE Tracks.* ,Parents.M FROM Tracks INNER JOIN Parents ON Parents.K = Tracks.Plays "
                "WHERE Parents.M = 'drop'"_s);
    EXPECT_EQ(db_.RecordsAffected(), 2);
    EXPECT_EQ(column(u"SELECT FullName FROM Tracks"_s), QStringList({u"/1"_s}));
    EXPECT_EQ(column(u"SELECT M FROM Parents ORDER BY K"_s), QStringList({u"keep"_s, u"drop"_s}));
}

TEST_F(DatabaseTest, InsertsIntoAnotherFileByFieldName)
{
    Database other = create(u"other.ledra"_s);
    // The target table has only two of the fields, in a different order, so the copy must match
    // fields by name.
    TableDef target(u"Tracks"_s);
    target.Fields().Append(Field(u"Artist"_s, DbType::kText, 50));
    target.Fields().Append(Field(u"FullName"_s, DbType::kText, 255));
    other.TableDefs().Append(target);
    other.Close();
    db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ('/a', 'A')"_s);
    // The leading space and the double-quoted file path follow the dialect's IN form.
    db_.Execute(u" INSERT INTO [Tracks] IN \""_s + path(u"other.ledra"_s)
                + u"\" SELECT [Tracks].[FullName], [Tracks].[Artist] FROM [Tracks]"_s);
    // The same file under its own name needs no second opening.
    db_.Execute(u" INSERT INTO [Tracks] IN \""_s + path()
                + u"\" SELECT [Tracks].[FullName] & '2' AS FullName FROM [Tracks]"_s);
    // The insert into the same file added '/a2' next to '/a'.
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks"_s).toInt(), 2);
    other = platform::DBEngine().OpenDatabase(path(u"other.ledra"_s));
    EXPECT_EQ(first(other, u"SELECT Artist & '=' & FullName FROM Tracks"_s), QVariant(u"A=/a"_s));
    other.Close();
    // An IN clause naming a missing file fails as not found and creates no file.
    EXPECT_EQ(errorOf([&] {
                  db_.Execute(u"INSERT INTO [Tracks] IN \""_s + path(u"missing.ledra"_s)
                              + u"\" SELECT [Tracks].[FullName] FROM [Tracks]"_s);
              }),
              DbError::kFileNotFound);
    EXPECT_FALSE(QFileInfo::exists(path(u"missing.ledra"_s)));
}

// Rows that a statement copies take the type of the field they go into, as a record set
// stores a value: a value that does not convert fails the statement, which then adds nothing.
TEST_F(DatabaseTest, InsertedRowsTakeTheTypesOfTheirFields)
{
    TableDef sources(u"Sources"_s);
    sources.Fields().Append(Field(u"Word"_s, DbType::kText, 20));
    sources.Fields().Append(Field(u"Amount"_s, DbType::kDouble));
    sources.Fields().Append(Field(u"Day"_s, DbType::kDate));
    db_.TableDefs().Append(sources);
    // Each case inserts one source row, then copies its column into one Tracks field.
    struct Case {
        const char* source; // a row of Sources
        const char* column; // copied into this field of Tracks
        const char* field;
        QString stored;     // as SQLite holds it; empty when the statement fails
    };
    // Plays rounds halves to even: 2.5 becomes 2 and 3.5 becomes 4. Text dates convert day first,
    // so '6/5/2001' is 6 May, and #5/6/2001# turns into the text "06/05/2001". 'abc', 31 February
    // and 1e10, which exceeds a Long, all fail.
    const Case cases[] = {
        {"Word) VALUES ('12'", "Word", "Plays", u"12"_s},
        {"Amount) VALUES (2.5", "Amount", "Plays", u"2"_s},
        {"Amount) VALUES (3.5", "Amount", "Plays", u"4"_s},
        {"Word) VALUES ('6/5/2001'", "Word", "Added", u"2001-05-06 00:00:00"_s},
        {"Day) VALUES (#5/6/2001#", "Day", "Artist", u"06/05/2001"_s},
        {"Amount) VALUES (7", "Amount", "Artist", u"7"_s},
        {"Word) VALUES ('abc'", "Word", "Plays", QString()},
        {"Word) VALUES ('31/02/2001'", "Word", "Added", QString()},
        {"Amount) VALUES (1e10", "Amount", "Plays", QString()},
    };
    for (const Case& c : cases) {
        // Both tables are emptied so each case sees only its own row.
        db_.Execute(u"DELETE FROM Sources"_s);
        db_.Execute(u"DELETE FROM Tracks"_s);
        db_.Execute(u"INSERT INTO Sources ("_s + QString::fromLatin1(c.source) + u')');
        const QString field = QString::fromLatin1(c.field);
        const QString copy = u"INSERT INTO Tracks (FullName, "_s + field + u") SELECT '/a', "_s
                             + QString::fromLatin1(c.column) + u" FROM Sources"_s;
        // An empty expected value marks a case that must fail with a conversion error and add no
        // row.
        if (c.stored.isEmpty()) {
            EXPECT_EQ(errorOf([&] { db_.Execute(copy); }), DbError::kConversion) << c.source;
            EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks"_s).toInt(), 0) << c.source;
            continue;
        }
        db_.Execute(copy);
        // Joining onto an empty text reads the stored value as text.
        EXPECT_EQ(first(db_, u"SELECT '' & "_s + field + u" FROM Tracks"_s), QVariant(c.stored)) << c.source;
    }
}

// A copy between two tables refuses a row as a record set would; with the option to leave such
// rows out, the others are added and the count of rows added tells how many were left out.
TEST_F(DatabaseTest, AnInsertCanLeaveOutTheRowsItsTargetRefuses)
{
    TableDef sources(u"Sources"_s);
    sources.Fields().Append(Field(u"Path"_s, DbType::kText, 255));
    sources.Fields().Append(Field(u"Name"_s, DbType::kText, 100));
    sources.Fields().Append(Field(u"Count"_s, DbType::kText, 20));
    db_.TableDefs().Append(sources);
    // From the top, /b's name is 51 characters, over Artist's 50, the second /a repeats a path,
    // and 'many' is no number. That leaves /a and /d as the only rows the target takes.
    const QString rows[] = {u"'/a', 'A', '1'"_s, u"'/b', '"_s + QString(51, u'x') + u"', '2'"_s, u"'/a', 'B', '3'"_s,
                            u"'/c', 'C', 'many'"_s, u"'/d', 'D', '4'"_s};
    for (const QString& row : rows)
        db_.Execute(u"INSERT INTO Sources (Path, Name, Count) VALUES ("_s + row + u')');
    const QString copy = u"INSERT INTO Tracks (FullName, Artist, Plays) SELECT Path, Name, Count FROM Sources"_s;
    // Without the option, any refused row fails the whole statement and nothing is added.
    EXPECT_NE(errorOf([&] { db_.Execute(copy); }), 0);
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks"_s).toInt(), 0);

    // With the option, the three refused rows are skipped and the two good ones are added.
    db_.Execute(copy, platform::DbExecute::kSkipRefusedRows);
    EXPECT_EQ(db_.RecordsAffected(), 2);
    EXPECT_EQ(column(u"SELECT FullName & '=' & Artist & '=' & Plays FROM Tracks ORDER BY FullName"_s),
              QStringList({u"/a=A=1"_s, u"/d=D=4"_s}));
}

TEST_F(DatabaseTest, MakeTableQueryCopiesFieldDefinitions)
{
    db_.Execute(u"INSERT INTO Tracks (FullName, Artist, Playlist) VALUES ('/a', 'A', True)"_s);
    // A make-table query into the same file copies field types and sizes. The copy loses the
    // counter attribute and gets no indexes.
    db_.Execute(u" SELECT [Tracks].[ID], [Tracks].[FullName], [Tracks].[Artist], [Tracks].[Playlist] INTO [Copy] IN \""_s
                + path() + u"\" FROM [Tracks]"_s);
    const TableDef copy = db_.TableDefs().Item(u"Copy"_s);
    ASSERT_EQ(copy.Fields().Count(), 4);
    EXPECT_EQ(copy.Fields().Item(u"ID"_s).Type(), DbType::kLong);
    EXPECT_EQ(copy.Fields().Item(u"ID"_s).Attributes() & kAutoIncrField, 0);
    EXPECT_EQ(copy.Fields().Item(u"Artist"_s).Size(), 50);
    EXPECT_EQ(copy.Fields().Item(u"Playlist"_s).Type(), DbType::kBoolean);
    EXPECT_EQ(copy.Indexes().Count(), 0);
    EXPECT_EQ(first(db_, u"SELECT Playlist FROM Copy"_s), QVariant(true));
    // Making a table whose name already exists is refused.
    EXPECT_EQ(errorOf([&] { db_.Execute(u"SELECT [Tracks].[ID] INTO [Copy] FROM [Tracks]"_s); }), DbError::kTableExists);
}

TEST_F(DatabaseTest, TextLongerThanItsFieldIsRefused)
{
    EXPECT_EQ(errorOf([&] {
                  // 51 characters exceed Artist's size of 50.
                  db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ('/a', '"_s + QString(51, u'x') + u"')"_s);
              }),
              DbError::kFieldTooSmall);
    // Fifty 'ж' take 100 bytes in UTF-8 yet fit, so the size counts characters, not bytes.
    db_.Execute(u"INSERT INTO Tracks (FullName, Artist) VALUES ('/a', '"_s + QString(50, u'ж') + u"')"_s);
}

// SQLite reads SQL text only up to a NUL: the rest of the statement would be lost.
TEST_F(DatabaseTest, SqlTextHoldingANulIsRefused)
{
    // The NUL sits inside the text literal; the SQL before it would still parse on its own.
    const QString nul = u"/a"_s + QChar(0) + u"b"_s;
    for (const QString& sql : QStringList{u"INSERT INTO Tracks (FullName) VALUES ('"_s + nul + u"')"_s,
                                          u"UPDATE Tracks SET Artist = '"_s + nul + u"'"_s})
        EXPECT_EQ(errorOf([&] { db_.Execute(sql); }), DbError::kInvalidArgument) << sql.toStdString();
    // OpenRecordset refuses such SQL as well.
    EXPECT_EQ(errorOf([&] { db_.OpenRecordset(u"SELECT * FROM Tracks WHERE FullName = '"_s + nul + u"'"_s, 4); }),
              DbError::kInvalidArgument);
    // None of the refused statements inserted a row.
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks"_s).toInt(), 0);
}

TEST_F(DatabaseTest, LockConflictIsALockError)
{
    db_.Execute(u"INSERT INTO Tracks (FullName) VALUES ('/a')"_s);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
    // The raw connection holds the write lock, so the layer's update meets a conflict.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        db_.Execute(u"UPDATE Tracks SET Plays = 1"_s);
        ADD_FAILURE() << "no lock conflict";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), DbError::kLocked);
        // The description mentions the lock as well as giving the number.
        EXPECT_TRUE(error.description().contains(u"lock"_s));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other transaction has ended, the same update succeeds.
    db_.Execute(u"UPDATE Tracks SET Plays = 1"_s);
}

// The callers' lock rule retries this one number: every way SQLite reports a conflict with
// another connection gives it, and no other failure does, whatever its message says.
TEST(DbErrorTest, EveryLockConflictAndNothingElseIsTheLockError)
{
    const auto numberFor = [](int resultCode) {
        // Raised with no connection, so the number comes from the result code alone.
        return errorOf([&] { platform::raiseSqliteError(nullptr, resultCode, u"Database"_s); });
    };
    // The BUSY and LOCKED codes and their extended forms all map to kLocked.
    for (const int code : {SQLITE_BUSY, SQLITE_BUSY_RECOVERY, SQLITE_BUSY_SNAPSHOT, SQLITE_BUSY_TIMEOUT, SQLITE_LOCKED,
                           SQLITE_LOCKED_SHAREDCACHE, SQLITE_LOCKED_VTAB})
        EXPECT_EQ(numberFor(code), DbError::kLocked) << code;
    // Codes whose names mention locks, such as the I/O lock failures, still do not map to kLocked.
    for (const int code : {SQLITE_PROTOCOL, SQLITE_IOERR_LOCK, SQLITE_IOERR_RDLOCK, SQLITE_IOERR_UNLOCK, SQLITE_CANTOPEN,
                           SQLITE_ERROR})
        EXPECT_NE(numberFor(code), DbError::kLocked) << code;
}

// Work that depends on the content alone (the node file, a compaction) is skipped while the
// version stands, so every way the content can change must give a new one.
TEST_F(DatabaseTest, ContentVersionChangesWithEveryChangeOfRowsOrTables)
{
    db_.Execute(u"INSERT INTO Tracks (FullName) VALUES ('/a')"_s);
    std::uint64_t version = db_.contentVersion();
    // Tells whether the version moved since the last check, and records the current value for the
    // next one.
    const auto changed = [&] {
        const std::uint64_t now = db_.contentVersion();
        return std::exchange(version, now) != now;
    };
    // A copy of the reference must report the same version as the original.
    const Database copy = db_;
    first(db_, u"SELECT count(*) FROM Tracks"_s);
    EXPECT_FALSE(changed()) << "a query";
    EXPECT_EQ(copy.contentVersion(), version) << "a copy is the same database";
    // An update that matches no row leaves the version alone.
    db_.Execute(u"UPDATE Tracks SET Plays = 1 WHERE FullName = '/none'"_s);
    EXPECT_FALSE(changed()) << "an update of no row";

    // Each change runs in turn and must move the version from the value after the one before. An
    // outside connection's write counts too.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"insert", [&] { db_.Execute(u"INSERT INTO Tracks (FullName) VALUES ('/b')"_s); }},
        {"update", [&] { db_.Execute(u"UPDATE Tracks SET Plays = 2"_s); }},
        {"delete", [&] { db_.Execute(u"DELETE FROM Tracks WHERE FullName = '/b'"_s); }},
        {"row of a record set",
         [&] {
             // A row added through a table-type record set counts like a row added by SQL.
             Recordset rs = db_.OpenRecordset(u"Tracks"_s, platform::DbOpen::kTable);
             rs.AddNew();
             rs.Fields(u"FullName"_s).setValue(u"/c"_s);
             rs.Update();
             rs.Close();
         }},
        {"new table", [&] { db_.TableDefs().Append(tracksTable(u"Other"_s)); }},
        {"table dropped", [&] { db_.Execute(u"DROP TABLE Other"_s); }},
        {"another connection",
         [&] {
             sqlite3* other = nullptr;
             ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(other, "UPDATE Tracks SET Plays = 3", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(other);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(changed()) << what;
    }
}

TEST_F(DatabaseTest, AReopenedFileKeepsItsContentVersionOnlyWhenToldAndUnchanged)
{
    const std::uint64_t before = db_.contentVersion();
    db_.Close();
    db_ = platform::DBEngine().OpenDatabase(path());
    // A newly opened file never reuses the version it had before it was closed.
    EXPECT_NE(db_.contentVersion(), before) << "nothing tells an opened file's content";
    // Keeping the old version works because nothing changed since the open.
    db_.keepContentVersion(before);
    EXPECT_EQ(db_.contentVersion(), before);

    db_.Close();
    db_ = platform::DBEngine().OpenDatabase(path());
    db_.Execute(u"INSERT INTO Tracks (FullName) VALUES ('/a')"_s);
    const std::uint64_t changedSinceOpened = db_.contentVersion();
    // After a change since the open, the request to keep the old version is ignored.
    db_.keepContentVersion(before);
    EXPECT_EQ(db_.contentVersion(), changedSinceOpened);
    EXPECT_NE(changedSinceOpened, before);
}

TEST_F(DatabaseTest, ClosedAndEmptyReferencesFail)
{
    // The copy refers to the same database, so closing db_ closes it for the copy as well.
    Database copy = db_;
    db_.Close();
    EXPECT_EQ(errorOf([&] { copy.Name(); }), DbError::kObjectClosed);
    EXPECT_EQ(errorOf([&] { copy.Execute(u"DELETE FROM Tracks"_s); }), DbError::kObjectClosed);
    // A reference that was never set fails with its own number, unlike one that was closed.
    EXPECT_EQ(errorOf([] { Database().Name(); }), platform::kErrObjectNotSet);
}

} // namespace
