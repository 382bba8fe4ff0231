/*
 * Tests the closing, compacting and exclusive-use checks of clsLedraAdmin on the fixture's
 * catalogue. folder() lists the matching files in the temporary folder, hidden ones included. This
 * lets a test see the files that a compaction or an open connection leaves beside the catalogue.
 */
#include "ledra/clsLedraAdmin.h"

#include "LedraTestSupport.h"
#include "common/clsMouse.h"
#include "platform/ui/MessagePresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace Style = platform::MessageStyle;
namespace Result = platform::MessageResult;

namespace {

class LedraAdminTest : public ledratest::LedraFixture {
protected:
    QStringList folder() const
    {
        return QDir(dir_.path()).entryList({u"*.ledra*"_s, u"*.ldb"_s, u".*compact*"_s}, QDir::Files | QDir::Hidden);
    }

    const clsLedraAdmin admin_{};
};

TEST_F(LedraAdminTest, DBCloseAsksFirstWhenTold)
{
    // Answering No keeps the database open and gives false; answering Yes then closes it and gives
    // true.
    boxes_.answer(Result::kNo);
    EXPECT_EQ(admin_.DBClose(db_, kTrue, kTrue), QVariant(false));
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].title, u"Select Option?"_s);
    EXPECT_EQ(boxes_.boxes[0].text, u"Do you wish to close the current database...\r\r"_s + path());
    EXPECT_EQ(boxes_.boxes[0].style, Style::kYesNo + Style::kQuestion + Style::kDefaultButton1);
    EXPECT_EQ(admin_.IsDBOpen(db_), kTrue);
    boxes_.answer(Result::kYes);
    EXPECT_EQ(admin_.DBClose(db_, kTrue, kTrue), QVariant(true));
    EXPECT_EQ(admin_.IsDBOpen(db_), kFalse);
}

TEST_F(LedraAdminTest, DBCloseReportsAFailureOnlyWhenTold)
{
    // Closing a database that is already closed fails. The failure is shown, naming DBClose, only
    // when the last argument is kTrue.
    EXPECT_EQ(admin_.DBClose(db_, kFalse, kFalse), QVariant(true));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(admin_.DBClose(db_, kFalse, kFalse), QVariant(false));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(admin_.DBClose(db_, kFalse, kTrue), QVariant(false));
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from DBClose"_s));
    // A default database has never been opened, so it counts as not open.
    platform::Database never;
    EXPECT_EQ(admin_.IsDBOpen(never), kFalse);
}

TEST_F(LedraAdminTest, CompactionKeepsTheRowsAndLeavesOnlyItsMark)
{
    // This adds 300 rows with years 0 to 299. The delete keeps years 0 to 9, so 10 rows remain.
    for (int i = 0; i < 300; ++i)
        addTrack(u"A"_s, u"B"_s, i, 1, false, u"/"_s + QString::number(i));
    db_.Execute(u"DELETE FROM Tracks WHERE Year >= 10"_s);
    db_.Close();
    // A user's own file of the name the compaction once used is none of its business.
    QFile users(path(u"compact.ledra"_s));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("mine");
    users.close();
    // The busy cursor level must be back where it was once the compaction ends.
    const int level = clsMouse::busyLevel();
    EXPECT_EQ(admin_.DBCompact(path()), kTrue);
    EXPECT_EQ(clsMouse::busyLevel(), level);
    // Only the hidden mark file is added. The user's compact.ledra stays untouched and no other
    // file is left.
    EXPECT_EQ(folder(), QStringList({u".test.ledra.jubilox-compacted"_s, u"compact.ledra"_s, u"test.ledra"_s}));
    db_ = platform::DBEngine().OpenDatabase(path());
    platform::Recordset rs = db_.OpenRecordset(u"SELECT count(*) FROM Tracks"_s, platform::DbOpen::kSnapshot);
    EXPECT_EQ(rs.Fields(0).Value(), QVariant(10));
    rs.Close();
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LedraAdminTest, AFailedCompactionIsReportedAndChangesNothing)
{
    // An empty path fails without showing a box.
    EXPECT_EQ(admin_.DBCompact(QString()), kFalse);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // The program's own connection is still open.
    const qint64 size = QFileInfo(path()).size();
    // The compaction fails while db_ holds the file. It shows one box and leaves the file's size
    // unchanged.
    EXPECT_EQ(admin_.DBCompact(path()), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from DBCompact"_s));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_EQ(QFileInfo(path()).size(), size);
    // While the connection is open, its lock and journal files sit beside the catalogue.
    EXPECT_EQ(folder(), QStringList({u"test.ldb"_s, u"test.ledra"_s, u"test.ledra-shm"_s, u"test.ledra-wal"_s}));
}

TEST_F(LedraAdminTest, ExclusiveUseNeedsTheFileFree)
{
    // The open db_ prevents exclusive use; with kTrue, the refusal is shown in an error box.
    EXPECT_EQ(admin_.CanOpenExclusive(path(), kTrue), kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].title, u"Error!"_s);
    EXPECT_EQ(boxes_.boxes[0].text, u"Database:"_s + path() + u"\rcannot be used exclusively!"_s);
    // A missing file is refused as well and is not created. With kFalse, no box is added.
    EXPECT_EQ(admin_.CanOpenExclusive(path(u"missing.ledra"_s), kFalse), kFalse);
    EXPECT_EQ(boxes_.boxes.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path(u"missing.ledra"_s)));
    db_.Close();
    // Once db_ is closed, exclusive use succeeds without a box.
    EXPECT_EQ(admin_.CanOpenExclusive(path(), kTrue), kTrue);
    EXPECT_EQ(boxes_.boxes.size(), 1);
}

} // namespace
