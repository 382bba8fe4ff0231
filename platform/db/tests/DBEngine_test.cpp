/*
 * Tests opening, creating and compacting database files, checking which error number each refusal
 * raises and which files the folder holds afterwards. Most tests build a closed, filled file with
 * makeFilled, act on it through a fresh DBEngine, and then count its rows with rowsIn and list the
 * folder, hidden files included, to show that nothing extra was left. Some tests use raw sqlite3
 * connections to leave behind logs, journals or outside changes that the engine must then handle.
 * Tests that need their own mounted file system or root skip themselves when these are missing.
 */
#include "platform/db/DBEngine.h"

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/DbFileLock.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/FullDisk.h"
#include "platform/testing/PermissionsBind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::Database;
using platform::DBEngine;
using platform::Field;
using platform::TableDef;
namespace DbError = platform::DbError;
namespace DbType = platform::DbType;

namespace {

// Helpers over the shared fixture. Each helper closes what it opens, so a test can check the
// folder listing or take an exclusive open right after calling one.
class DBEngineTest : public dbtest::DatabaseFixture {
protected:
    // A database with a table of rows, closed.
    void makeFilled(int rows, const QString& name = u"test.ledra"_s)
    {
        // Creates the file through the fixture; create raises if the file already exists, so each
        // name is filled once per test.
        Database db = create(name);
        TableDef table(u"T"_s);
        table.Fields().Append(Field(u"N"_s, DbType::kLong));
        // The memo field holds padding, so rows take real space and a compaction after deletions
        // shrinks the file by a measurable amount.
        table.Fields().Append(Field(u"Pad"_s, DbType::kMemo));
        db.TableDefs().Append(table);
        // The recursive CTE counts x from 1 to rows, and SQLite's printf repeats 'x' 500 times for
        // the %.500c precision. With rows = 3 this inserts N = 1, 2, 3, each with a 500-character
        // Pad.
        db.Execute(u"INSERT INTO T (N, Pad) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                   "WHERE x < "_s
                   + QString::number(rows) + u") SELECT x, printf('%.500c', 'x') FROM c"_s);
        // Closing releases the lock file, so a later exclusive open or compaction in the same test
        // is not refused as in use.
        db.Close();
    }
    int rowsIn(const QString& file)
    {
        // A shared open; an exclusive opening elsewhere would make it raise kFileInUse.
        Database db = DBEngine().OpenDatabase(file);
        const int rows = first(db, u"SELECT count(*) FROM T"_s).toInt();
        db.Close();
        return rows;
    }
    // Hidden files are listed too, so lock files and the dot-prefixed compaction mark show up in
    // the expected lists.
    QStringList folder() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    // Measured on disk, for comparing sizes before and after compaction.
    static qint64 sizeOf(const QString& file) { return QFileInfo(file).size(); }
};

// A missing path, an empty path and a folder all raise file-not-found without creating anything. A
// plain 4096-byte file raises bad-format and stays as the only file there.
TEST_F(DBEngineTest, OpenNeverCreatesAFile)
{
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(path()); }), DbError::kFileNotFound);
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(QString()); }), DbError::kFileNotFound);
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(dir_.path()); }), DbError::kFileNotFound);
    // No database, log or lock file was made by any of the three failed opens.
    EXPECT_TRUE(folder().isEmpty());
    QFile text(path(u"notes.ledra"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(path(u"notes.ledra"_s)); }), DbError::kBadFormat);
    EXPECT_EQ(folder(), QStringList({u"notes.ledra"_s}));
}

TEST_F(DBEngineTest, CreateNeverReplacesAFile)
{
    Database db = create();
    EXPECT_EQ(db.Name(), path());
    db.Close();
    // The second create of the same name is refused rather than replacing the closed file.
    EXPECT_EQ(errorOf([&] { create(); }), DbError::kDatabaseExists);
    // The parent folder does not exist, which counts as a disk or network failure and not as a
    // missing database.
    EXPECT_EQ(errorOf([&] { create(u"no/such/folder.ledra"_s); }), DbError::kDiskOrNetwork);
    Database again = DBEngine().OpenDatabase(path());
    // Opening the created file shows its table definitions unchanged after the close.
    EXPECT_EQ(again.TableDefs().Count(), 1); // the layer's own table only
    again.Close();
}

// The lock file takes the database's base name with ".ldb": "test.ledra" becomes "test.ldb".
// Shared opens coexist. An exclusive open is refused while any shared one is still open, and the
// lock file goes away only when the last one closes.
TEST_F(DBEngineTest, ExclusiveUseIsHeldInTheLockFile)
{
    makeFilled(1);
    const QString lockFile = path(u"test.ldb"_s);
    EXPECT_EQ(platform::DbFileLock::lockFileName(path()), lockFile);
    Database shared = DBEngine().OpenDatabase(path());
    EXPECT_TRUE(QFileInfo::exists(lockFile));
    Database second = DBEngine().OpenDatabase(path());
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(path(), true); }), DbError::kFileInUse);
    shared.Close();
    // One of the two shared users is still open, so exclusive use is still refused.
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(path(), true); }), DbError::kFileInUse);
    second.Close();
    EXPECT_FALSE(QFileInfo::exists(lockFile));

    // Once the exclusive open is held, any further shared or exclusive open is refused, and so is
    // a compaction.
    Database exclusive = DBEngine().OpenDatabase(path(), true);
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(path()); }), DbError::kFileInUse);
    EXPECT_EQ(errorOf([&] { DBEngine().OpenDatabase(path(), true); }), DbError::kFileInUse);
    EXPECT_EQ(errorOf([&] { DBEngine().CompactDatabaseInPlace(path()); }), DbError::kFileInUse);
    exclusive.Close();
    // After the exclusive user closes, a new exclusive open succeeds. The final listing shows that
    // no lock file remains.
    DBEngine().OpenDatabase(path(), true).Close();
    EXPECT_EQ(folder(), QStringList({u"test.ledra"_s}));
}

TEST_F(DBEngineTest, ReadOnlyOpenRefusesWrites)
{
    makeFilled(1);
    // The third argument asks for read-only. A write through it raises kReadOnly, and the row is
    // still there after closing.
    Database db = DBEngine().OpenDatabase(path(), false, true);
    EXPECT_EQ(errorOf([&] { db.Execute(u"DELETE FROM T"_s); }), DbError::kReadOnly);
    db.Close();
    EXPECT_EQ(rowsIn(path()), 1);
}

// Rows that find no room on the disk fail as a full disk, the number the file layer gives it,
// not as a disk or network error that could be anything.
TEST_F(DBEngineTest, RowsThatFindNoRoomSayTheDiskIsFull)
{
    // FullDisk provides a small file system of the test's own that can be filled and emptied.
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    makeFilled(1);
    const QString onDisk = disk.path(u"test.ledra"_s);
    // The filled file is copied onto that disk and opened there before the disk is filled, so the
    // open itself has room.
    ASSERT_TRUE(QFile::copy(path(), onDisk));
    Database db = DBEngine().OpenDatabase(onDisk);
    disk.fill();
    std::optional<platform::RuntimeError> failure;
    try {
        // A thousand more rows of 500-character padding, which no longer fit once the disk has
        // been filled.
        db.Execute(u"INSERT INTO T (N, Pad) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                   "WHERE x < 1000) SELECT x, printf('%.500c', 'x') FROM c"_s);
    } catch (const platform::RuntimeError& error) {
        failure = error;
    }
    ASSERT_TRUE(failure);
    // The number and message must name a full disk specifically.
    EXPECT_EQ(failure->number(), platform::kErrDiskFull);
    EXPECT_EQ(failure->description(), u"Disk full"_s);
    // Room is made before closing, so that the close does not meet the full disk.
    disk.makeRoom();
    db.Close();
}

// SQLite says it was "unable to open database file" whichever of its files it could not open,
// and why: an open the system refuses names the file and the system's reason, and changes
// nothing. Another user's log or log index that this user may not read (root, its rights set
// aside, meets them as the user does), and a database on a read-only disk without its log or
// the log's index, which cannot be made there.
TEST_F(DBEngineTest, AnOpenTheSystemRefusesNamesTheFileAndWhy)
{
    // Root is needed to hand files to another owner, and also to mount the test's own disk.
    const platform::testing::FullDisk disk;
    if (!disk.mounted() || ::getuid() != 0)
        GTEST_SKIP() << "another user's files and a disk of the test's own need root";
    // Writes a file and, when asked, gives it to another user and group id with mode 0600, so that
    // only that owner may read it.
    const auto put = [](const QString& file, const QByteArray& bytes, bool anotherUsers) {
        const QByteArray native = QFile::encodeName(file);
        ASSERT_TRUE(platform::testing::writeBytes(file, bytes));
        if (anotherUsers) {
            ASSERT_TRUE(::chown(native.constData(), 65534, 65534) == 0 && ::chmod(native.constData(), 0600) == 0);
        }
    };
    makeFilled(1, u"wal.ledra"_s);
    // wal.ledra gets a log that the user may not read.
    put(path(u"wal.ledra-wal"_s), QByteArray(4096, 'w'), true);
    makeFilled(1, u"shm.ledra"_s);
    // shm.ledra gets a readable log, but its log index belongs to the other user.
    put(path(u"shm.ledra-wal"_s), QByteArray(4096, 'w'), false);
    put(path(u"shm.ledra-shm"_s), QByteArray(32768, 's'), true);
    makeFilled(1, u"bare.ledra"_s);
    // On the disk that is made read-only next, bare.ledra has no log and logged.ledra has an empty
    // log without an index. Neither missing file can be created there.
    ASSERT_TRUE(QFile::copy(path(u"bare.ledra"_s), disk.path(u"bare.ledra"_s)));
    ASSERT_TRUE(QFile::copy(path(u"bare.ledra"_s), disk.path(u"logged.ledra"_s)));
    put(disk.path(u"logged.ledra-wal"_s), {}, false);
    ASSERT_TRUE(disk.makeReadOnly());
    // Reached through links, as the folder that holds a database's lock file must be writable.
    ASSERT_TRUE(QFile::link(disk.path(u"bare.ledra"_s), path(u"bare-link.ledra"_s)));
    ASSERT_TRUE(QFile::link(disk.path(u"logged.ledra"_s), path(u"logged-link.ledra"_s)));
    // The system's own texts for permission denied and for a read-only file system. They end the
    // expected descriptions.
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    // Each case names the database to open and the expected description, without the closing
    // period that the check at the loop adds.
    const struct {
        const char* name;
        QString database;
        QString why;
    } cases[] = {
        {"another user's log", path(u"wal.ledra"_s), u"Could not open '"_s + path(u"wal.ledra-wal"_s) + u"': "_s + denied},
        {"another user's log index", path(u"shm.ledra"_s),
         u"Could not open '"_s + path(u"shm.ledra-shm"_s) + u"': "_s + denied},
        {"a read-only disk, no log", path(u"bare-link.ledra"_s),
         u"Could not create '"_s + disk.path(u"bare.ledra-wal"_s) + u"': "_s + readOnly},
        {"a read-only disk, a log without its index", path(u"logged-link.ledra"_s),
         u"Could not create '"_s + disk.path(u"logged.ledra-shm"_s) + u"': "_s + readOnly},
    };
    // Snapshots every file in a folder by name and bytes, so the loop can show that a refused open
    // created and changed nothing.
    const auto filesIn = [](const QString& folder) {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            files[name] = platform::testing::bytesOf(folder + u'/' + name);
        return files;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<QString, QByteArray> before = filesIn(dir_.path());
        std::optional<platform::RuntimeError> failure;
        {
            // Limited to the open, so the snapshots on either side are taken with root's usual
            // rights.
            const platform::testing::PermissionsBind asTheUser;
            try {
                // Close is reached only if the open succeeds, which would leave failure empty and
                // stop the case at the assert.
                DBEngine().OpenDatabase(c.database).Close();
            } catch (const platform::RuntimeError& error) {
                failure = error;
            }
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->number(), DbError::kDiskOrNetwork);
        // For example, the first case expects "Could not open '<dir>/wal.ledra-wal': " followed by
        // the permission text and a period.
        EXPECT_EQ(failure->description(), QString(c.why + u'.'));
        // Compared byte for byte: no lock file, log or index was left in the test folder.
        EXPECT_TRUE(filesIn(dir_.path()) == before);
    }
}

TEST_F(DBEngineTest, CompactsInPlaceKeepingEveryRow)
{
    // Of 2000 padded rows, 100 are kept. That removes 95% of the content, so the compacted file
    // should be well under a quarter of the old size.
    makeFilled(2000);
    Database db = DBEngine().OpenDatabase(path());
    db.Execute(u"DELETE FROM T WHERE N > 100"_s);
    db.Close();
    ::chmod(QFile::encodeName(path()).constData(), 0640);
    const qint64 before = sizeOf(path());
    DBEngine().CompactDatabaseInPlace(path());
    EXPECT_LT(sizeOf(path()), before / 4);
    EXPECT_EQ(rowsIn(path()), 100);
    EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup);
    // Besides the database, compaction leaves a hidden mark file named from the database's name,
    // and no other file.
    EXPECT_EQ(folder(), QStringList({u".test.ledra.jubilox-compacted"_s, u"test.ledra"_s}));
}

TEST_F(DBEngineTest, CompactsTheFileALinkNamesAndKeepsTheLink)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"real"_s));
    const QString real = path(u"real/test.ledra"_s);
    const QString link = path(u"link.ledra"_s);
    // A relative link inside the test folder, pointing into the "real" subfolder.
    ASSERT_EQ(::symlink("real/test.ledra", QFile::encodeName(link).constData()), 0);
    makeFilled(2000, u"real/test.ledra"_s);
    Database db = DBEngine().OpenDatabase(link);
    db.Execute(u"DELETE FROM T WHERE N > 100"_s);
    db.Close();
    // A user of either name keeps the file from being replaced under it.
    for (const QString& name : {real, link}) {
        Database user = DBEngine().OpenDatabase(name);
        // The compaction is named through the link in both loop passes, so an opening under the
        // real name must block it as well.
        EXPECT_EQ(errorOf([&] { DBEngine().CompactDatabaseInPlace(link); }), DbError::kFileInUse);
        user.Close();
    }
    const qint64 before = sizeOf(real);
    DBEngine().CompactDatabaseInPlace(link);
    // The link still points at the real path, so the compacted file took the real file's place
    // rather than the link's.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_LT(sizeOf(real), before / 4);
    EXPECT_EQ(rowsIn(real), 100);
    // The link's folder gains no mark and no lock file; both belong beside the real file.
    EXPECT_EQ(folder(), QStringList({u"link.ledra"_s}));
    const QStringList compacted = {u".test.ledra.jubilox-compacted"_s, u"test.ledra"_s};
    EXPECT_EQ(QDir(path(u"real"_s)).entryList(QDir::Files | QDir::Hidden), compacted);
    EXPECT_TRUE(DBEngine().OpenDatabase(link).isAsCompacted()) << "the mark names the file, not the link";

    // A linked folder on the way gives the file no second lock to wait for.
    ASSERT_EQ(::symlink("real", QFile::encodeName(path(u"folder"_s)).constData()), 0);
    // Compacting through a path with a linked folder in it succeeds while nothing else is open.
    // The folder listing afterwards is unchanged.
    DBEngine().CompactDatabaseInPlace(path(u"folder/test.ledra"_s));
    EXPECT_EQ(rowsIn(real), 100);
    EXPECT_EQ(QDir(path(u"real"_s)).entryList(QDir::Files | QDir::Hidden), compacted);
}

// A compaction need not run again on a file it made that nothing has changed since. Every way
// the file can change after it was made must tell.
TEST_F(DBEngineTest, AFileIsAsCompactedUntilAnythingChangesIt)
{
    // Opens, reads the compacted flag, and closes again, so each check starts from the file as it
    // is on disk.
    const auto asCompacted = [&] {
        Database db = DBEngine().OpenDatabase(path());
        const bool as = db.isAsCompacted();
        db.Close();
        return as;
    };
    // Changes the file past the layer with a raw connection. When keptOpen is given, the
    // connection is handed back open instead of being closed.
    const auto writeAside = [&](const char* sql, sqlite3** keptOpen) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        if (keptOpen)
            *keptOpen = other;
        else
            sqlite3_close(other);
    };
    makeFilled(50);
    EXPECT_FALSE(asCompacted()) << "never compacted";
    DBEngine().CompactDatabaseInPlace(path());
    EXPECT_TRUE(asCompacted());
    // A plain open and close must not clear the flag.
    EXPECT_TRUE(asCompacted()) << "opened and closed, nothing changed";

    Database db = DBEngine().OpenDatabase(path());
    EXPECT_TRUE(db.isAsCompacted());
    // A write through the layer clears the flag on the open handle at once, and the cleared flag
    // lasts after closing.
    db.Execute(u"UPDATE T SET N = 0 WHERE N = 1"_s);
    EXPECT_FALSE(db.isAsCompacted()) << "changed through the database";
    db.Close();
    EXPECT_FALSE(asCompacted()) << "changed in an earlier opening";

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"another connection", [&] { writeAside("UPDATE T SET N = 1002 WHERE N = 2", nullptr); }},
        {"pages in the log",
         [&] {
             sqlite3* other = nullptr;
             // Automatic checkpoints are off and the connection is kept open, so the update sits
             // only in the log while asCompacted runs.
             writeAside("PRAGMA wal_autocheckpoint = 0; UPDATE T SET N = 1003 WHERE N = 3", &other);
             // Read before the raw connection closes, because that close may move the log's pages
             // into the main file.
             const bool as = asCompacted();
             sqlite3_close(other);
             EXPECT_FALSE(as);
         }},
        {"a copy put in its place",
         [&] {
             // The copy has the same content but replaces the file by rename. The flag must still
             // clear, so it depends on the file itself and not only on its bytes.
             ASSERT_TRUE(QFile::copy(path(), path(u"copy.ledra"_s)));
             ASSERT_EQ(::rename(QFile::encodeName(path(u"copy.ledra"_s)).constData(),
                                QFile::encodeName(path()).constData()),
                       0);
         }},
    };
    for (const auto& [what, change] : changes) {
        // Each change starts from a fresh compaction, so its effect is seen on its own.
        DBEngine().CompactDatabaseInPlace(path());
        ASSERT_TRUE(asCompacted()) << what;
        change();
        EXPECT_FALSE(asCompacted()) << what;
    }
    // The changes only rewrite N values, so the 50 rows are all still there.
    EXPECT_EQ(rowsIn(path()), 50);
}

TEST_F(DBEngineTest, CompactionTakesInWhatTheWriteAheadLogHolds)
{
    makeFilled(10);
    // A writer that ends without a checkpoint leaves committed rows only in its log.
    sqlite3* writer = nullptr;
    // A raw writer outside the layer, left open so that its log and log index stay in place.
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &writer), SQLITE_OK);
    // With automatic checkpoints off, rows 11 and 12 are committed only in the log.
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA wal_autocheckpoint = 0; INSERT INTO T (N) VALUES (11), (12)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Copying the main file, log and index while the writer is still open gives a file that looks
    // as if its writer had died.
    for (const QString& suffix : {QString(), u"-wal"_s, u"-shm"_s})
        ASSERT_TRUE(QFile::copy(path() + suffix, path(u"crashed.ledra"_s) + suffix));
    // Closing the writer affects only the original file, not the copy.
    sqlite3_close(writer);
    DBEngine().CompactDatabaseInPlace(path(u"crashed.ledra"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"crashed.ledra-wal"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"crashed.ledra-shm"_s)));
    // Compaction folded the log's rows into the copy and removed both the log and its index,
    // giving the 10 original rows plus 2.
    EXPECT_EQ(rowsIn(path(u"crashed.ledra"_s)), 12);
}

TEST_F(DBEngineTest, CompactionRollsBackAnUnfinishedTransaction)
{
    makeFilled(500);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &writer), SQLITE_OK);
    // A rollback journal, and a transaction big enough to reach the file before it ends.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; DELETE FROM T WHERE N > 10; "
                           "UPDATE T SET Pad = 'changed'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The journal must exist for the copy to carry an unfinished transaction.
    ASSERT_TRUE(QFileInfo::exists(path() + u"-journal"_s));
    // The copy keeps the partly changed main file together with the journal that undoes it.
    for (const QString& suffix : {QString(), u"-journal"_s})
        ASSERT_TRUE(QFile::copy(path() + suffix, path(u"crashed.ledra"_s) + suffix));
    // Only the original is rolled back; the copy keeps its journal.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    DBEngine().CompactDatabaseInPlace(path(u"crashed.ledra"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"crashed.ledra-journal"_s)));
    // All 500 rows are back, the journal is gone, and no Pad kept the unfinished change.
    EXPECT_EQ(rowsIn(path(u"crashed.ledra"_s)), 500);
    Database db = DBEngine().OpenDatabase(path(u"crashed.ledra"_s));
    EXPECT_EQ(first(db, u"SELECT count(*) FROM T WHERE Pad = 'changed'"_s).toInt(), 0);
    db.Close();
}

TEST_F(DBEngineTest, AFailedCompactionLeavesTheOriginalAlone)
{
    QFile broken(path());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' form no database, so compaction fails before it writes anything.
    broken.write(QByteArray(8192, 'x'));
    broken.close();
    EXPECT_EQ(errorOf([&] { DBEngine().CompactDatabaseInPlace(path()); }), DbError::kBadFormat);
    // A missing source raises not-found.
    EXPECT_EQ(errorOf([&] { DBEngine().CompactDatabaseInPlace(path(u"missing.ledra"_s)); }), DbError::kFileNotFound);
    // Neither failure left a mark file, a partial copy or a lock file, and the broken file keeps
    // its 8192 bytes.
    EXPECT_EQ(folder(), QStringList({u"test.ledra"_s}));
    EXPECT_EQ(sizeOf(path()), 8192);
}

TEST_F(DBEngineTest, CompactsIntoANewFileOnly)
{
    makeFilled(3);
    // Compacts into the second path; the source stays in place.
    DBEngine().CompactDatabase(path(), path(u"copy.ledra"_s));
    EXPECT_EQ(rowsIn(path(u"copy.ledra"_s)), 3);
    // An existing target is refused as already existing, and the source still holds its 3 rows.
    EXPECT_EQ(errorOf([&] { DBEngine().CompactDatabase(path(), path(u"copy.ledra"_s)); }), DbError::kDatabaseExists);
    EXPECT_EQ(rowsIn(path()), 3);
}

} // namespace
