/*
 * Exercises PreparedStatement over a Tracks table seeded with three rows. A statement is built
 * from a database and SQL text, and its values are set with bind at 1-based positions. A SELECT
 * then steps with next and is read with stored or text; an UPDATE or DELETE runs with execute,
 * which returns the count of rows changed. The tests show that binding restarts a select and that
 * a drained select starts over. They show that text() keeps null apart from empty, and that
 * changes mix with record-set writes and roll back with a DbTransaction. Only SELECT, UPDATE and
 * DELETE are accepted.
 */
#include "platform/db/PreparedStatement.h"

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::PreparedStatement;
namespace DbError = platform::DbError;
namespace DbType = platform::DbType;

namespace {

// Each test gets a fresh database from create() holding the same three Tracks rows.
class PreparedStatementTest : public dbtest::DatabaseFixture {
protected:
    void SetUp() override
    {
        db_ = create();
        platform::TableDef table(u"Tracks"_s);
        table.Fields().Append(platform::Field(u"Folder"_s, DbType::kText, 50));
        table.Fields().Append(platform::Field(u"Name"_s, DbType::kText, 50));
        table.Fields().Append(platform::Field(u"Plays"_s, DbType::kLong));
        table.Fields().Append(platform::Field(u"Added"_s, DbType::kDate));
        db_.TableDefs().Append(table);
        // Rows go in through Execute as Jet literals: #...# becomes a date and Null leaves Added
        // empty. Plays 1 to 3 give each row a distinct value that the tests sort and filter by.
        for (const QString& row : {u"'a', '1', 1, #1/2/2003 04:05:06#"_s, u"'a', '2', 2, Null"_s,
                                   u"'b', '3', 3, Null"_s})
            db_.Execute(u"INSERT INTO Tracks (Folder, Name, Plays, Added) VALUES ("_s + row + u')');
    }
    // TearDown closes the database even when an assertion ends the test early.
    void TearDown() override { db_.Close(); }

    // Every row the statement gives, its columns joined by "|".
    static QStringList rows(PreparedStatement& statement, int columns)
    {
        QStringList all;
        // Drains the statement; as the first test shows, a drained select starts again from its
        // first row at the next call to next.
        while (statement.next()) {
            QStringList values;
            for (int column = 0; column < columns; ++column)
                values.append(statement.stored(column).toString());
            all.append(values.join(u'|'));
        }
        return all;
    }

    platform::Database db_;
};

TEST_F(PreparedStatementTest, ASelectRunsAgainForEveryValueBound)
{
    PreparedStatement select(db_, u"SELECT Name, Plays, Added FROM Tracks WHERE Folder = ? ORDER BY Name"_s);
    select.bind(1, u"a"_s);
    // The date comes back as ISO text with seconds.
    EXPECT_EQ(rows(select, 3), QStringList({u"1|1|2003-01-02 04:05:06"_s, u"2|2|"_s}));
    EXPECT_EQ(rows(select, 1), QStringList({u"1"_s, u"2"_s})); // run again without a new value
    select.bind(1, u"b"_s);
    EXPECT_EQ(rows(select, 1), QStringList({u"3"_s}));
    // Bound again in the middle of its rows, it starts again from the first.
    select.bind(1, u"a"_s);
    ASSERT_TRUE(select.next());
    select.bind(1, u"a"_s);
    EXPECT_EQ(rows(select, 1), QStringList({u"1"_s, u"2"_s}));
    // "c" matches no row, so next fails at once and the statement has no current row to read.
    select.bind(1, u"c"_s);
    EXPECT_FALSE(select.next());
    EXPECT_EQ(errorOf([&] { select.stored(0); }), DbError::kNoCurrentRecord);
}

TEST_F(PreparedStatementTest, ColumnsReadAsTextKeepNullApartFromEmpty)
{
    // These three rows in folder "c" give an empty name, a name beyond the basic plane, and no
    // name at all; Plays 4, 5 and 6 fix their order.
    db_.Execute(u"INSERT INTO Tracks (Folder, Name, Plays) VALUES ('c', '', 4)"_s);
    const QString accentsAndSurrogates = u"\u00c7a \u00e9t\u00e9 \u2602 \U0001d11e"_s;
    db_.Execute(u"INSERT INTO Tracks (Folder, Name, Plays) VALUES ('c', '"_s + accentsAndSurrogates + u"', 5)"_s);
    db_.Execute(u"INSERT INTO Tracks (Folder, Plays) VALUES ('c', 6)"_s);
    PreparedStatement select(db_, u"SELECT Name, Plays, Added FROM Tracks WHERE Folder = ? ORDER BY Plays"_s);
    select.bind(1, u"c"_s);
    ASSERT_TRUE(select.next());
    EXPECT_TRUE(select.text(0).isEmpty());
    EXPECT_FALSE(select.text(0).isNull());
    // A number column read as text gives its decimal digits.
    EXPECT_EQ(select.text(1), u"4"_s);
    // Added was never set in these rows, so its text is null, not empty.
    EXPECT_TRUE(select.text(2).isNull());
    ASSERT_TRUE(select.next());
    const QString read = select.text(0);
    EXPECT_EQ(read, accentsAndSurrogates);
    // A text the caller holds already is given back shared when the column reads the same.
    EXPECT_TRUE(select.text(0, read).isSharedWith(read));
    const QString other = u"\u00c7a \u00e9t\u00e9 \u2602 \U0001d11f"_s;
    // The other string has the same length but a different last character, so the column's own
    // text comes back instead.
    EXPECT_EQ(select.text(0, other), accentsAndSurrogates);
    EXPECT_EQ(select.text(0, QString()), accentsAndSurrogates);
    ASSERT_TRUE(select.next());
    EXPECT_TRUE(select.text(0).isNull());
    // A NULL column gives a null string even when an empty string is offered.
    EXPECT_TRUE(select.text(0, u""_s).isNull());
    EXPECT_FALSE(select.next());
    EXPECT_EQ(errorOf([&] { select.text(0); }), DbError::kNoCurrentRecord);
}

TEST_F(PreparedStatementTest, AnUpdateChangesTheRowsOfItsValuesAndCountsThem)
{
    // Each run appends one star, so a row matched by both runs ends with two.
    PreparedStatement update(db_, u"UPDATE Tracks SET Name = Name & '*' WHERE Plays IN (?, ?)"_s);
    update.bind(1, 1);
    // A value compared with NULL never gives true, so the first run changes only the row with
    // Plays 1.
    update.bind(2, QVariant()); // matches nothing
    EXPECT_EQ(update.execute(), 1);
    // Position 1 keeps the 1 bound before; with 3 at position 2, rows 1 and 3 change, so row 1
    // reads "1**" and row 3 "3*".
    update.bind(2, qlonglong(3));
    EXPECT_EQ(update.execute(), 2);
    PreparedStatement names(db_, u"SELECT Name FROM Tracks ORDER BY Plays"_s);
    EXPECT_EQ(rows(names, 1), QStringList({u"1**"_s, u"2"_s, u"3*"_s}));
}

TEST_F(PreparedStatementTest, ItsChangesFollowTheRowsOfRecordSetsAndBelongToTheTransaction)
{
    // A row added and written through a table record set, in folder "c".
    platform::Recordset rs = db_.OpenRecordset(u"Tracks"_s, platform::DbOpen::kTable);
    rs.AddNew();
    rs.Fields(u"Folder"_s).setValue(u"c"_s);
    rs.Update();
    PreparedStatement remove(db_, u"DELETE FROM Tracks WHERE Folder = ?"_s);
    remove.bind(1, u"c"_s);
    // The prepared delete sees that row, so rows written through a set reach the statement before
    // it runs.
    EXPECT_EQ(remove.execute(), 1);
    {
        // The transaction is never committed; leaving the scope undoes the delete of both "a"
        // rows, so the count is 3 again.
        platform::DbTransaction transaction(db_);
        remove.bind(1, u"a"_s);
        EXPECT_EQ(remove.execute(), 2);
    }
    EXPECT_EQ(first(db_, u"SELECT count(*) FROM Tracks"_s).toInt(), 3);
    rs.Close();
}

TEST_F(PreparedStatementTest, OnlySelectsUpdatesAndDeletesArePreparedAndOnlySelectsGiveRows)
{
    // An INSERT is refused when the statement is built; an unknown column is reported as a syntax
    // error at that point too, not at the first run.
    EXPECT_EQ(errorOf([&] { PreparedStatement(db_, u"INSERT INTO Tracks (Name) VALUES (?)"_s); }),
              DbError::kInvalidOperation);
    EXPECT_EQ(errorOf([&] { PreparedStatement(db_, u"SELECT Nothing FROM Tracks"_s); }), DbError::kSyntax);
    PreparedStatement select(db_, u"SELECT Name FROM Tracks"_s);
    // Each statement kind refuses the other's call: a select cannot execute, and an update gives
    // no rows.
    EXPECT_EQ(errorOf([&] { select.execute(); }), DbError::kCannotExecuteSelect);
    PreparedStatement update(db_, u"UPDATE Tracks SET Plays = ?"_s);
    EXPECT_EQ(errorOf([&] { update.next(); }), DbError::kInvalidOperation);
}

} // namespace
