/*
 * Tests where a record set's lost rows are reported when the batch holding them fails to commit.
 * SetUp writes "kept", commits it with a write to Notes, and then writes "lost" into a new batch.
 * It then installs a commit hook that refuses one commit. The tests let that refused commit happen
 * during another caller's write, at the set's Close, or at the database's Close. They check that
 * kEngine is raised once, at the place each case calls for, and that later writes and closes
 * succeed.
 */
#include "platform/db/Recordset.h"

#include "DbTestSupport.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::Database;
using platform::Field;
using platform::Recordset;
using platform::TableDef;
namespace DbError = platform::DbError;
namespace DbType = platform::DbType;

namespace {

// Rows a record set writes gather in a batch committed later; here SQLite gives up the first
// commit after a row is written (as a full disk or an I/O error would make it), rolling the
// batch back.
class RowBatchLoss : public dbtest::DatabaseFixture {
protected:
    void SetUp() override
    {
        db_ = create();
        for (const QString& name : {u"Songs"_s, u"Notes"_s}) {
            TableDef table(name);
            table.Fields().Append(Field(u"Title"_s, DbType::kText, 50));
            db_.TableDefs().Append(table);
        }
        songs_ = db_.OpenRecordset(u"Songs"_s);
        addSong(u"kept"_s);
        // This write on the same connection commits the batch holding "kept", so only "lost" waits
        // when the hook goes in.
        db_.Execute(u"INSERT INTO Notes (Title) VALUES ('committed the batch')"_s);
        addSong(u"lost"_s);
        // The hook is installed last, so every earlier commit goes through.
        sqlite3_commit_hook(db_.connection()->handle(), &refuseOnce, &refusals_);
    }
    void TearDown() override
    {
        // Skips closing when a test has already closed the database, so it is not closed twice.
        if (!db_.isNothing() && db_.connection()->isOpen()) {
            // The set is dropped before the database closes.
            songs_ = Recordset();
            db_.Close();
        }
    }

    void addSong(const QString& title)
    {
        songs_.AddNew();
        songs_.Fields(u"Title"_s).setValue(title);
        songs_.Update();
    }
    // Another caller's write on the same connection: it commits the batch before its own.
    std::int32_t otherWrite() { return errorOf([&] { db_.Execute(u"INSERT INTO Notes (Title) VALUES ('other')"_s); }); }

    QStringList titles(const QString& table)
    {
        QStringList all;
        Recordset rs = db_.OpenRecordset(u"SELECT Title FROM "_s + table, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            all.append(rs.Fields(0).Value().toString());
        rs.Close();
        return all;
    }

    static int refuseOnce(void* refusals)
    {
        // A nonzero return from a commit hook turns the commit into a rollback; this returns 1
        // while the count is positive, lowering it, and 0 after that.
        int& left = *static_cast<int*>(refusals);
        return left > 0 ? left-- : 0;
    }

    Database db_;
    Recordset songs_;
    // Commits still to refuse; reset to 1 whenever the hook is installed again.
    int refusals_ = 1;
};

TEST_F(RowBatchLoss, AnotherCallersWriteGoesThroughAndTheRecordSetHearsOfItsLossAtItsNextRow)
{
    // 0 means the other write raised nothing, though it committed, and lost, the pending batch.
    EXPECT_EQ(otherWrite(), 0);
    EXPECT_EQ(titles(u"Notes"_s), (QStringList{u"committed the batch"_s, u"other"_s}));
    // The loss surfaces while the next row is written through the set, and neither "lost" nor
    // "next" is kept.
    EXPECT_EQ(errorOf([&] { addSong(u"next"_s); }), DbError::kEngine);
    // Heard once: the set writes on.
    addSong(u"after"_s);
    songs_.Close();
    EXPECT_EQ(titles(u"Songs"_s), (QStringList{u"kept"_s, u"after"_s}));
    EXPECT_EQ(errorOf([&] { db_.Close(); }), 0);
}

TEST_F(RowBatchLoss, TheRecordSetsCloseReportsTheLossOfItsRows)
{
    // The first pass leaves the batch pending until Close; the second reopens the file, writes
    // "lost" again, and lets another write fail the batch first.
    for (const bool committedByOther : {false, true}) {
        SCOPED_TRACE(committedByOther);
        if (committedByOther) {
            // The first pass closed db_, so the same file is opened again.
            db_ = platform::DBEngine().OpenDatabase(path());
            songs_ = db_.OpenRecordset(u"Songs"_s);
            addSong(u"lost"_s);
            sqlite3_commit_hook(db_.connection()->handle(), &refuseOnce, &(refusals_ = 1));
            EXPECT_EQ(otherWrite(), 0);
        }
        EXPECT_EQ(errorOf([&] { songs_.Close(); }), DbError::kEngine);
        EXPECT_EQ(titles(u"Songs"_s), QStringList{u"kept"_s});
        // Once the set has reported the loss, the database closes without error.
        EXPECT_EQ(errorOf([&] { db_.Close(); }), 0);
    }
}

TEST_F(RowBatchLoss, ALossWhoseRecordSetWentUnheardIsReportedByTheDatabasesClose)
{
    EXPECT_EQ(otherWrite(), 0);
    // Dropping the set without Close leaves its loss unreported, so the database's Close raises
    // it.
    songs_ = Recordset();
    EXPECT_EQ(errorOf([&] { db_.Close(); }), DbError::kEngine);
}

TEST_F(RowBatchLoss, ABatchLostAtTheDatabasesCloseIsReportedThere)
{
    // With no other write, the refused commit happens at Close, which reports it.
    EXPECT_EQ(errorOf([&] { db_.Close(); }), DbError::kEngine);
}

} // namespace
