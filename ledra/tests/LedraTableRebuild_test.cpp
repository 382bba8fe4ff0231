/*
 * Tests rebuildTable, which takes a database, a table name and a function that makes the table of
 * the new design under a given name. SetUp fills Albums with three rows and keeps their text in
 * before_. The maker counts its calls, can refuse or raise on a chosen call, and can give Title
 * another length on its second call. The tests check the rows, the scratch table TempTable and the
 * message shown in each outcome.
 */
#include "ledra/LedraTableRebuild.h"

#include "LedraTestSupport.h"
#include "ledra/LedraTableDefinition.h"
#include "ledra/clsLedraDesign.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::errorOf;

namespace {

// The rebuild with the making of the new table in the test's hands: a table of Albums' fields
// with Title shortened to the given length, or a failure on the given call.
class LedraTableRebuildTest : public ledratest::LedraFixture {
protected:
    void SetUp() override
    {
        LedraFixture::SetUp();
        // The three rows are keyed 1 to 3, so ORDER BY AlbumID gives a fixed order to compare.
        for (const char* values : {"1, 'ABBA', 'Gold'", "2, 'Queen', 'Innuendo'", "3, 'Björk', 'Post'"})
            db_.Execute(u"INSERT INTO Albums (AlbumID, Artist, Title) VALUES ("_s + QString::fromLatin1(values) + u')');
        before_ = rows(u"Albums"_s);
    }

    // Makes the table of the new design; on call `failOn` it gives false, or raises with `raise`.
    std::function<bool(const QString&)> maker(int failOn = 0, bool raise = false, int titleOnSecond = 50)
    {
        // The lambda holds this, so it must not outlive the fixture. calls_ is shared by every
        // maker of a test, which is why the loop below resets it.
        return [this, failOn, raise, titleOnSecond](const QString& name) {
            ++calls_;
            if (calls_ == failOn) {
                if (raise)
                    platform::raiseError(platform::kErrOverflow, u"Test"_s);
                return false;
            }
            // Only the second call uses titleOnSecond. With 4, Title is too short for "Innuendo",
            // so copying that row back fails.
            const QString size = calls_ == 2 ? QString::number(titleOnSecond) : u"50"_s;
            // Only a result of kTrue from CreateTable counts as made.
            return design_.CreateTable(db_, name, u"AlbumID|Artist|Title"_s, u"4|10|10"_s, u"4|50|"_s + size,
                                       u"1|2|2"_s, QString(), QString(), QString(), QString())
                   == kTrue;
        };
    }

    QStringList rows(const QString& table)
    {
        // Each row becomes one text such as 1/ABBA/Gold, so a whole table compares as a single
        // list.
        return column(u"SELECT AlbumID & '/' & Artist & '/' & Title FROM ["_s + table + u"] ORDER BY AlbumID"_s);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            texts.append(box.text);
        return texts;
    }

    const clsLedraDesign design_{};
    QStringList before_;
    int calls_ = 0;
};

TEST_F(LedraTableRebuildTest, KeepsEveryRowAndLeavesNoScratchTable)
{
    EXPECT_TRUE(rebuildTable(db_, u"Albums"_s, maker()));
    EXPECT_EQ(rows(u"Albums"_s), before_);
    EXPECT_EQ(design_.IsExistingTable(db_, u"TempTable"_s), kFalse);
    // A successful rebuild calls the maker exactly twice.
    EXPECT_EQ(calls_, 2);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraTableRebuildTest, ATableThatCannotBeMadeAgainLeavesItsRowsInTheScratchTable)
{
    const QString kept = u"Table Albums could not be made again; its rows are kept in the table TempTable."_s;
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise ? "raised" : "refused");
        calls_ = 0;
        boxes_.boxes.clear();
        if (raise) {
            // errorOf runs the call and gives the error it raised. The overflow still reaches the
            // caller after the rows have been kept.
            EXPECT_EQ(errorOf([&] { rebuildTable(db_, u"Albums"_s, maker(2, true)); }), platform::kErrOverflow);
        } else {
            EXPECT_FALSE(rebuildTable(db_, u"Albums"_s, maker(2)));
        }
        // Whether the maker refused or raised, the old table is gone and its rows wait in
        // TempTable, with exactly one message.
        EXPECT_EQ(design_.IsExistingTable(db_, u"Albums"_s), kFalse);
        EXPECT_EQ(rows(u"TempTable"_s), before_);
        EXPECT_EQ(messages(), QStringList({kept}));
        // Once the rows are in the scratch table alone, no later rebuild may drop it.
        design_.CopyTableStructure(db_, db_, u"TempTable"_s, u"Albums"_s);
        boxes_.boxes.clear();
        // The rebuild refuses to start while TempTable has rows, and it leaves them as they were.
        EXPECT_FALSE(rebuildTable(db_, u"Albums"_s, maker()));
        EXPECT_EQ(messages(),
                  QStringList({u"Table Albums was not rebuilt: the table TempTable holds 3 rows left by an earlier rebuild."_s}));
        EXPECT_EQ(rows(u"TempTable"_s), before_);
        // The user puts the rows back; the scratch table then goes.
        design_.CopyTableData(db_, db_, u"TempTable"_s, u"Albums"_s, kFalse);
        // Emptying TempTable is what lets the next pass and the final rebuild drop it.
        db_.Execute(u"DELETE FROM TempTable"_s);
    }
    EXPECT_TRUE(rebuildTable(db_, u"Albums"_s, maker()));
    EXPECT_EQ(rows(u"Albums"_s), before_);
    EXPECT_EQ(design_.IsExistingTable(db_, u"TempTable"_s), kFalse);
}

TEST_F(LedraTableRebuildTest, RowsThatCannotAllComeBackStayInTheScratchTable)
{
    // Title has length 4 on the second call, so the longer rows cannot all be copied back.
    EXPECT_FALSE(rebuildTable(db_, u"Albums"_s, maker(0, false, 4)));
    EXPECT_EQ(rows(u"TempTable"_s), before_);
    EXPECT_EQ(messages(), QStringList({u"Table Albums was made again, but its rows could not all be copied back; its "
                                       "rows are kept in the table TempTable."_s}));
}

TEST_F(LedraTableRebuildTest, ATableTheEngineCouldNotNameAgainIsNotRebuilt)
{
    // The table is made straight through SQLite because its name holds a "]".
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE \"Old]Albums\" (AlbumID INTEGER, Artist TEXT, Title TEXT);"
                                "INSERT INTO \"Old]Albums\" SELECT AlbumID, Artist, Title FROM Albums;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // A name with "]" and a name equal to the scratch table's apart from case are both refused
    // before the maker is called.
    for (const QString& table : {u"Old]Albums"_s, u"temptable"_s}) {
        boxes_.boxes.clear();
        EXPECT_FALSE(rebuildTable(db_, table, maker()));
        EXPECT_EQ(calls_, 0);
        ASSERT_EQ(boxes_.boxes.size(), 1);
        EXPECT_TRUE(boxes_.boxes[0].text.startsWith(u"Table "_s + table + u" was not rebuilt: "_s));
    }
    // rows() puts the name into brackets as it is given, so the "]" is doubled here.
    EXPECT_EQ(rows(u"Old]]Albums"_s), before_);
}

} // namespace
