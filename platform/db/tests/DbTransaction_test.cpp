/*
 * Tests that a DbTransaction keeps changes only when Commit is called, both those made by Execute
 * and those added through record sets, and undoes them when it leaves scope without Commit. Each
 * test starts from a new database with one table, Rows, whose Name holds up to 20 characters.
 * Checks compare what the test's own connection reads (names) with what a separate read-only
 * SQLite connection sees (committedRows). An inner transaction is undone on its own, and one that
 * outlives its closed database must not throw.
 */
#include "platform/db/DbTransaction.h"

#include "DbTestSupport.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/TableDef.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::Database;
using platform::DbTransaction;
using platform::Field;
using platform::Recordset;
using platform::TableDef;
namespace DbType = platform::DbType;

namespace {

class DbTransactionTest : public dbtest::DatabaseFixture {
protected:
    void SetUp() override
    {
        db_ = create();
        TableDef rows(u"Rows"_s);
        rows.Fields().Append(Field(u"Name"_s, DbType::kText, 20));
        db_.TableDefs().Append(rows);
    }
    void TearDown() override { db_.Close(); }

    // The name goes into the SQL without quoting, so callers pass only names with no single quote
    // in them.
    void addByStatement(const QString& name) { db_.Execute(u"INSERT INTO Rows (Name) VALUES ('"_s + name + u"')"_s); }
    // Opens, adds one row and closes a record set each time, so every call adds exactly one row
    // through the record set path.
    void addByRecordset(const QString& name)
    {
        Recordset rs = db_.OpenRecordset(u"Rows"_s, platform::DbOpen::kTable);
        rs.AddNew();
        rs.Fields(u"Name"_s).setValue(name);
        rs.Update();
        rs.Close();
    }
    QStringList names()
    {
        QStringList values;
        Recordset rs = db_.OpenRecordset(u"SELECT Name FROM Rows ORDER BY Name"_s, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            values.append(rs.Fields(0).Value().toString());
        rs.Close();
        return values;
    }
    // The rows as another user of the file sees them.
    int committedRows() const
    {
        sqlite3* other = nullptr;
        // A connection of its own that only reads, so it sees committed rows only; the count is -1
        // when the query cannot run.
        sqlite3_open_v2(path().toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(other, "SELECT count(*) FROM Rows", -1, &count, nullptr);
        const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(other);
        return rows;
    }

    Database db_;
};

TEST_F(DbTransactionTest, CommitKeepsEveryChangeAndLeavingWithoutItUndoesThem)
{
    addByRecordset(u"before"_s); // gathered by the record set, not yet committed
    {
        DbTransaction unit(db_);
        addByStatement(u"a"_s);
        addByRecordset(u"b"_s);
        // The delete of a row added before the transaction is undone along with the transaction's
        // own rows.
        db_.Execute(u"DELETE FROM Rows WHERE Name = 'before'"_s);
        EXPECT_EQ(names(), QStringList({u"a"_s, u"b"_s}));
        EXPECT_EQ(committedRows(), 1) << "nothing of the transaction shows before its commit";
    }
    // Leaving the scope without Commit brings "before" back and drops "a" and "b".
    EXPECT_EQ(names(), QStringList({u"before"_s}));
    {
        DbTransaction unit(db_);
        addByStatement(u"c"_s);
        addByRecordset(u"d"_s);
        unit.Commit();
    }
    EXPECT_EQ(names(), QStringList({u"before"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(committedRows(), 3);
}

TEST_F(DbTransactionTest, AnErrorInsideLeavesNothingOfIt)
{
    const auto addTwoThenFail = [&] {
        DbTransaction unit(db_);
        addByStatement(u"a"_s);
        addByRecordset(u"b"_s);
        // 21 characters is one more than Name's 20, so this statement fails before Commit, and the
        // throw unwinds unit, which undoes "a" and "b".
        addByStatement(QString(21, u'x'));
        unit.Commit();
    };
    EXPECT_NE(dbtest::errorOf(addTwoThenFail), 0);
    EXPECT_TRUE(names().isEmpty());
    addByStatement(u"after"_s);
    // Only "after" reaches another user of the file, so nothing of the failed unit was written.
    EXPECT_EQ(committedRows(), 1);
}

TEST_F(DbTransactionTest, AnInnerTransactionIsUndoneAlone)
{
    DbTransaction outer(db_);
    addByStatement(u"a"_s);
    {
        DbTransaction inner(db_);
        addByStatement(u"b"_s);
    }
    outer.Commit();
    EXPECT_EQ(names(), QStringList({u"a"_s}));
    EXPECT_EQ(committedRows(), 1);
}

TEST_F(DbTransactionTest, OutlivingItsDatabaseDoesNoHarm)
{
    {
        DbTransaction unit(db_);
        addByStatement(u"a"_s);
        // The database closes while unit is alive, so unit's destructor runs against a closed
        // database and must neither throw nor keep "a".
        db_.Close();
    }
    // Assigned to db_ so that TearDown closes this reopened handle.
    db_ = platform::DBEngine().OpenDatabase(path());
    EXPECT_TRUE(names().isEmpty());
}

} // namespace
