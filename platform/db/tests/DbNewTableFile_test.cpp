#include "platform/db/DbNewTableFile.h"

#include "DbTestSupport.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/Index.h"
#include "platform/db/Indexes.h"
#include "platform/db/JetSqlTranslator.h"
#include "platform/files/ScratchFiles.h"
#include "platform/db/PreparedStatement.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/TableDefs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using dbtest::errorOf;
using platform::Database;
using platform::DBEngine;
using platform::DbNewTableFile;
namespace DbAttribute = platform::DbAttribute;
namespace DbError = platform::DbError;
namespace DbType = platform::DbType;

namespace {

class NewTableFile : public dbtest::DatabaseFixture {
protected:
    // A database with the table T (a counter, a unique name, a trigger) of 50 rows whose last
    // ten were deleted, a table Other, a view and a user version.
    void makeDatabase(const QString& name = u"test.ledra"_s)
    {
        Database db = create(name);
        platform::TableDef t(u"T"_s);
        platform::Field id(u"Id"_s, DbType::kLong);
        id.setAttributes(DbAttribute::kFixedField | DbAttribute::kAutoIncrField);
        t.Fields().Append(id);
        t.Fields().Append(platform::Field(u"Name"_s, DbType::kText, 50));
        platform::Index unique(u"Name"_s);
        unique.setFields(u"+Name"_s);
        unique.setUnique(true);
        t.Indexes().Append(unique);
        db.TableDefs().Append(t);
        platform::TableDef other(u"Other"_s);
        other.Fields().Append(platform::Field(u"Text"_s, DbType::kMemo));
        db.TableDefs().Append(other);
        db.Execute(u"INSERT INTO T (Name) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50) "
                   "SELECT 'old ' || x FROM c"_s);
        db.Execute(u"DELETE FROM T WHERE Id > 40"_s);
        db.Execute(u"INSERT INTO Other (Text) VALUES ('kept')"_s);
        db.Close();
        raw(path(name), "CREATE TRIGGER named AFTER INSERT ON T BEGIN INSERT INTO Other (Text) VALUES (NEW.Name); END; "
                        "CREATE VIEW Names AS SELECT Name FROM T; PRAGMA user_version = 7;");
    }

    static void raw(const QString& file, const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Rows of a query straight through SQLite, each row's columns joined by "|".
    static QStringList rawRows(const QString& file, const char* sql)
    {
        QStringList rows;
        sqlite3* db = nullptr;
        // Read-write: the last to close a file in write-ahead logging removes its log.
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                QStringList columns;
                for (int i = 0; i < sqlite3_column_count(statement); ++i)
                    columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
                rows.append(columns.join(u'|'));
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    // Everything a database holds but T's rows, to tell that a copy holds the same.
    static QStringList allButTsRows(const QString& file)
    {
        QStringList all = rawRows(file, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
        all += rawRows(file, "SELECT * FROM JxSysSchema");
        all += rawRows(file, "SELECT * FROM Other");
        all += rawRows(file, "PRAGMA user_version");
        all += rawRows(file, "PRAGMA page_size");
        return all;
    }

    static void addNames(const Database& db, const QStringList& names)
    {
        Database target = db;
        for (const QString& name : names)
            target.Execute(u"INSERT INTO T (Name) VALUES ("_s + platform::sqlTextLiteral(name) + u')');
    }

    QStringList folder(const QString& sub = {}) const
    {
        return QDir(sub.isEmpty() ? dir_.path() : path(sub)).entryList(QDir::Files | QDir::Hidden);
    }
    static ino_t inode(const QString& file)
    {
        struct stat status {};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_ino : 0;
    }
};

TEST_F(NewTableFile, EverythingButTheTablesRowsIsCarriedOverAndItsCounterGoesOn)
{
    makeDatabase();
    ::chmod(QFile::encodeName(path()).constData(), 0640);
    const QStringList before = allButTsRows(path());
    Database db = DBEngine().OpenDatabase(path());
    {
        DbNewTableFile built(db, u"t"_s);
        addNames(built.database(), {u"new a"_s, u"new b"_s});
        // The database in use is untouched until the new file takes its place.
        EXPECT_EQ(first(db, u"SELECT count(*) FROM T"_s).toInt(), 40);
        db.Close();
        built.putInPlace();
    }
    EXPECT_EQ(rawRows(path(), "SELECT Id, Name FROM T ORDER BY Id"), QStringList({u"51|new a"_s, u"52|new b"_s}));
    // The trigger was made after the rows: it did not run for them.
    EXPECT_EQ(allButTsRows(path()), before);
    EXPECT_EQ(rawRows(path(), "PRAGMA journal_mode"), QStringList{u"wal"_s});
    EXPECT_EQ(QFileInfo(path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup);
    EXPECT_EQ(folder(), QStringList({u".test.ledra.jubilox-compacted"_s, u"test.ledra"_s}));
    EXPECT_EQ(errorOf([&] { platform::DbConnection::checkFile(path()); }), 0);

    db = DBEngine().OpenDatabase(path());
    EXPECT_TRUE(db.isAsCompacted());
    EXPECT_EQ(db.TableDefs().Item(u"T"_s).Indexes().Item(u"Name"_s).Unique(), true);
    EXPECT_EQ(errorOf([&] { addNames(db, {u"new a"_s}); }), DbError::kDuplicateValue);
    addNames(db, {u"next"_s});
    EXPECT_EQ(first(db, u"SELECT Id FROM T WHERE Name = 'next'"_s).toInt(), 53);
    EXPECT_EQ(first(db, u"SELECT count(*) FROM Other WHERE Text = 'next'"_s).toInt(), 1);
    db.Close();
}

TEST_F(NewTableFile, RowsChosenFromTheDatabaseAreKeptAsTheyAre)
{
    makeDatabase();
    Database db = DBEngine().OpenDatabase(path());
    DbNewTableFile built(db, u"T"_s);
    built.keepRows(u"Name LIKE 'old 1*'"_s);
    addNames(built.database(), {u"new"_s});
    db.Close();
    built.putInPlace();
    EXPECT_EQ(rawRows(path(), "SELECT Id || ' ' || Name FROM T ORDER BY Id").join(u','),
              u"1|old 1,10|old 10,11|old 11,12|old 12,13|old 13,14|old 14,15|old 15,16|old 16,17|old 17,18|old 18,"
              "19|old 19,51|new"_s.replace(u'|', u' '));
}

// A build that is abandoned (a cancel) or fails at any step leaves the database as it was,
// the same file, and nothing of the build beside it.
TEST_F(NewTableFile, AnAbandonedOrFailedBuildLeavesTheDatabaseAsItWas)
{
    const struct {
        const char* what;
        QStringList names;
        bool closed; // the database closed before the new file is put in place
        bool put;
        int error;
    } cases[] = {
        {"abandoned", {u"new"_s}, true, false, 0},
        {"refused by the unique index", {u"same"_s, u"same"_s}, true, true, DbError::kDuplicateValue},
        {"still in use", {u"new"_s}, false, true, DbError::kFileInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeDatabase();
        const ino_t before = inode(path());
        const QStringList content = rawRows(path(), "SELECT * FROM T") + allButTsRows(path());
        Database db = DBEngine().OpenDatabase(path());
        {
            DbNewTableFile built(db, u"T"_s);
            addNames(built.database(), c.names);
            if (c.closed)
                db.Close();
            if (c.put) {
                EXPECT_EQ(errorOf([&] { built.putInPlace(); }), c.error);
            }
        }
        if (!c.closed)
            db.Close();
        EXPECT_EQ(inode(path()), before);
        EXPECT_EQ(rawRows(path(), "SELECT * FROM T") + allButTsRows(path()), content);
        EXPECT_EQ(folder(), QStringList{u"test.ledra"_s});
        QFile::remove(path());
    }
    EXPECT_EQ(errorOf([&] {
                  makeDatabase();
                  Database db = DBEngine().OpenDatabase(path());
                  const DbNewTableFile built(db, u"Missing"_s);
              }),
              DbError::kNoSuchTable);
    EXPECT_EQ(folder(), QStringList{u"test.ledra"_s});
}

// The database reached through a link: the file the link names is replaced, the link kept,
// and a user of either name keeps it from being replaced.
TEST_F(NewTableFile, ADatabaseReachedThroughALinkStaysALinkToTheNewFile)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"real"_s));
    makeDatabase(u"real/test.ledra"_s);
    const QString real = path(u"real/test.ledra"_s);
    const QString link = path(u"link.ledra"_s);
    ASSERT_EQ(::symlink("real/test.ledra", QFile::encodeName(link).constData()), 0);
    for (const QString& name : {real, link}) {
        Database db = DBEngine().OpenDatabase(link);
        DbNewTableFile built(db, u"T"_s);
        addNames(built.database(), {u"refused"_s});
        db.Close();
        Database user = DBEngine().OpenDatabase(name);
        EXPECT_EQ(errorOf([&] { built.putInPlace(); }), DbError::kFileInUse) << name.toStdString();
        user.Close();
    }
    Database db = DBEngine().OpenDatabase(link);
    DbNewTableFile built(db, u"T"_s);
    addNames(built.database(), {u"new"_s});
    db.Close();
    built.putInPlace();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(rawRows(real, "SELECT Name FROM T"), QStringList{u"new"_s});
    EXPECT_EQ(folder(), QStringList{u"link.ledra"_s});
    EXPECT_EQ(folder(u"real"_s), QStringList({u".test.ledra.jubilox-compacted"_s, u"test.ledra"_s}));
}

// Rows that a record set adds to the new file are written by a thread of their own; every
// read of the file, by any means, sees every row added before it, as they were given.
TEST_F(NewTableFile, RowsARecordSetAddsAreSeenByEveryLaterReadAndPutInPlaceWhole)
{
    makeDatabase();
    Database db = DBEngine().OpenDatabase(path());
    DbNewTableFile built(db, u"T"_s);
    Database target = built.database();
    platform::Recordset rs = target.OpenRecordset(u"T"_s, platform::DbOpen::kTable);
    int added = 0;
    const auto nameOf = [](int row) -> QString {
        return row % 7 == 0 ? u"Ünïcödé ♫ "_s + QString::number(row) : u"row "_s + QString::number(row);
    };
    const auto add = [&](int rows) {
        for (int i = 0; i < rows; ++i) {
            rs.AddNew();
            rs.Fields(u"Name"_s).setValue(nameOf(++added));
            rs.Update();
        }
    };
    const struct {
        const char* read;
        std::function<int()> count;
    } reads[] = {
        {"a query", [&] { return first(target, u"SELECT count(*) FROM T"_s).toInt(); }},
        {"a statement run once",
         [&] {
             platform::Recordset last = target.OpenRecordset(u"SELECT Name FROM T ORDER BY Id DESC"_s, 4);
             const int row = last.Fields(0).Value().toString().section(u' ', -1).toInt();
             last.Close();
             return row;
         }},
        {"the set's own walk",
         [&] {
             rs.MoveLast();
             return rs.Fields(u"Name"_s).Value().toString().section(u' ', -1).toInt();
         }},
        {"the set's count", [&] { return int(rs.RecordCount()); }},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.read);
        // More rows than the thread is handed at once, and fewer.
        for (const int rows : {1000, 3}) {
            add(rows);
            EXPECT_EQ(read.count(), added);
        }
    }
    add(500);
    rs.Close();
    db.Close();
    built.putInPlace();
    const QStringList rows = rawRows(path(), "SELECT Name FROM T ORDER BY Id");
    ASSERT_EQ(rows.size(), added);
    for (int row = 1; row <= added; ++row)
        ASSERT_EQ(rows[row - 1], nameOf(row)) << row;
}

// A row the thread cannot write is a loss of rows, heard once by the record set that added it
// (at its next row, or its Close) or, when the set went unheard, by putInPlace, which then
// leaves the database as it was. The rows before it are kept.
TEST_F(NewTableFile, ARowThatCannotBeWrittenIsHeardOnceAndAFileThatLostRowsUnheardIsNotPutInPlace)
{
    enum class Heard { kAtNextRow, kAtClose, kByPutInPlace };
    for (const Heard heard : {Heard::kAtNextRow, Heard::kAtClose, Heard::kByPutInPlace}) {
        SCOPED_TRACE(int(heard));
        makeDatabase();
        raw(path(), "CREATE TABLE Strict (Name TEXT NOT NULL)");
        const ino_t before = inode(path());
        Database db = DBEngine().OpenDatabase(path());
        {
            DbNewTableFile built(db, u"Strict"_s);
            Database target = built.database();
            platform::Recordset rs = target.OpenRecordset(u"Strict"_s, platform::DbOpen::kTable);
            const auto add = [&rs](const QVariant& name) {
                rs.AddNew();
                rs.Fields(u"Name"_s).setValue(name);
                rs.Update();
            };
            for (int i = 0; i < 100; ++i)
                add(QString(u"kept "_s + QString::number(i)));
            // Taken without a word: the thread finds the row refused. The rows after it make
            // it one of many that one statement writes.
            add(QVariant());
            for (int i = 0; i < 27; ++i)
                add(u"dropped"_s);
            // A read waits for the thread; what it met is kept for the set.
            EXPECT_EQ(first(target, u"SELECT count(*) FROM Strict"_s).toInt(), 100);
            switch (heard) {
            case Heard::kAtNextRow:
                EXPECT_EQ(errorOf([&] { add(u"refused with the loss"_s); }), DbError::kEngine);
                add(u"after"_s);
                rs.Close();
                EXPECT_EQ(first(target, u"SELECT count(*) FROM Strict"_s).toInt(), 101);
                break;
            case Heard::kAtClose:
                EXPECT_EQ(errorOf([&] { rs.Close(); }), DbError::kEngine);
                break;
            case Heard::kByPutInPlace: rs = platform::Recordset(); break;
            }
            db.Close();
            if (heard == Heard::kByPutInPlace) {
                EXPECT_EQ(errorOf([&] { built.putInPlace(); }), DbError::kEngine);
                EXPECT_EQ(inode(path()), before);
            } else {
                EXPECT_EQ(errorOf([&] { built.putInPlace(); }), 0);
            }
        }
        EXPECT_EQ(folder().contains(u"test.ledra"_s), true);
        QFile::remove(path());
        QFile::remove(path(u".test.ledra.jubilox-compacted"_s));
    }
}

// A process killed at any moment of a build leaves the database it had or the new one, whole;
// at most a hidden file of the build beside it.
TEST_F(NewTableFile, AKillAtAnyMomentLeavesTheOldDatabaseOrTheNewOne)
{
    makeDatabase();
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"kept"_s));
    const QString pristine = path(u"kept/pristine.ledra"_s);
    ASSERT_TRUE(QFile::copy(path(), pristine));
    const auto build = [&] {
        Database db = DBEngine().OpenDatabase(path());
        DbNewTableFile built(db, u"T"_s);
        Database target = built.database();
        target.Execute(u"INSERT INTO T (Name) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                       "WHERE x < 20000) SELECT 'new ' || x FROM c"_s);
        db.Close();
        built.putInPlace();
    };
    const auto runChild = [&](std::chrono::microseconds killAfter) {
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                build();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        if (killAfter.count() >= 0) {
            std::this_thread::sleep_for(killAfter);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };
    QElapsedTimer clock;
    clock.start();
    const int whole = runChild(std::chrono::microseconds(-1));
    ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0);
    const auto took = std::chrono::microseconds(clock.nsecsElapsed() / 1000);
    ASSERT_EQ(rawRows(path(), "SELECT count(*) FROM T"), QStringList{u"20000"_s});

    QSet<QString> seen;
    // A loaded machine may build more slowly than the timed build: kills come later until
    // one has come after the new file took the database's place.
    for (int step = 0; step <= 12 || (!seen.contains(u"20000"_s) && step <= 60); ++step) {
        SCOPED_TRACE(step);
        for (const QString& name : folder())
            QFile::remove(path(name));
        ASSERT_TRUE(QFile::copy(pristine, path()));
        runChild(took * step / 10);
        const QStringList rows = rawRows(path(), "SELECT count(*) FROM T");
        EXPECT_TRUE(rows == QStringList{u"40"_s} || rows == QStringList{u"20000"_s}) << rows.join(u',').toStdString();
        EXPECT_EQ(errorOf([&] { platform::DbConnection::checkFile(path()); }), 0);
        seen.insert(rows.value(0));
        // The next start's cleanup leaves the database with its own files and its mark, and
        // nothing of the build.
        platform::ScratchFiles::removeLeftovers({path()});
        for (const QString& name : folder()) {
            EXPECT_TRUE(name == u"test.ledra"_s || name == u"test.ldb"_s || name == u".test.ledra.jubilox-compacted"_s
                        || name.startsWith(u"test.ledra-"_s))
                << name.toStdString();
        }
    }
    // Both ends were met: a kill before the new file took the database's place, and after.
    EXPECT_EQ(seen, (QSet<QString>{u"40"_s, u"20000"_s}));
}

} // namespace
