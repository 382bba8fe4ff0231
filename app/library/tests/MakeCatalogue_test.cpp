// The build's maker of the empty catalogue, run as the build runs it.

#include "platform/db/DBEngine.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/FullDisk.h"
#include "platform/testing/QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr uid_t kNobody = 65534;

class MakeCatalogue : public ::testing::Test {
protected:
    QString catalogue() const { return dir_.filePath(u"Jubilox.ledra"_s); }
    QString lockFile() const { return dir_.filePath(u".Jubilox.ledra.jubilox-making"_s); }

    int make(const QString& dictionary = QStringLiteral(JX_CATALOGUE_DICTIONARY))
    {
        return run(dictionary, catalogue());
    }

    // Runs the tool as the build runs it; as nobody, whom permissions bind, where asked (tests
    // that ask it run as root).
    int run(const QString& dictionary, const QString& output, bool asNobody = false)
    {
        QProcess tool;
        if (asNobody)
            tool.setChildProcessModifier([] {
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    std::_Exit(125);
            });
        tool.start(QStringLiteral(JX_MAKE_CATALOGUE), {dictionary, output});
        EXPECT_TRUE(tool.waitForFinished(60000));
        said_ = QString::fromLocal8Bit(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QStringList filesBeside() const
    {
        return QDir(dir_.path())
            .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    static QByteArray bytesOf(const QString& file) { return platform::testing::bytesOf(file); }
    static void write(const QString& file, const QByteArray& bytes)
    {
        ASSERT_TRUE(platform::testing::writeBytes(file, bytes));
    }

    // The tables and indexes the file itself holds, whatever log lies beside it; empty when it is
    // no whole database.
    static QStringList schemaOf(const QString& file)
    {
        QStringList schema;
        sqlite3* db = nullptr;
        const QByteArray uri = "file:" + QUrl::fromLocalFile(file).path(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
        if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM sqlite_master ORDER BY name",
                                   -1, &rows, nullptr)
                == SQLITE_OK)
                while (sqlite3_step(rows) == SQLITE_ROW)
                    schema << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
            sqlite3_finalize(rows);
        }
        sqlite3_close(db);
        return schema;
    }

    QTemporaryDir dir_;
    QString said_; // the last run's error output
};

// Whatever the run, the folder holds the catalogue alone: no work files of the database
// beside it, under the catalogue's name or the name it was built under.
TEST_F(MakeCatalogue, LeavesTheCatalogueAloneBesideIt)
{
    // What a run cut short left goes too, its turn's lock file with it.
    for (const QString& leftover : {u"Jubilox.ledra.new"_s, u"Jubilox.ledra.new-wal"_s, u"Jubilox.ledra.new-shm"_s,
                                    u".Jubilox.ledra.jubilox-making"_s}) {
        QFile file(dir_.filePath(leftover));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    ASSERT_EQ(make(), 0);
    EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});

    // A catalogue that holds rows is the user's, and is kept.
    {
        platform::Database db = platform::DBEngine().OpenDatabase(catalogue());
        db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/a.mp3')"_s);
        db.Close();
    }
    ASSERT_EQ(make(), 0);
    EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});

    QFile::remove(catalogue());
    EXPECT_NE(make(dir_.filePath(u"missing.dct"_s)), 0);
    EXPECT_EQ(filesBeside(), QStringList());
}

// Runs at once on one catalogue, as two builds into one folder start them, take their turns:
// each ends with the whole catalogue there, its table in the file itself, and none leaves its
// work files behind. Rounds start with no catalogue and with the one the round before made.
TEST_F(MakeCatalogue, RunsAtOnceEachLeaveTheWholeCatalogue)
{
    constexpr int kRuns = 8;
    constexpr int kRounds = 12;
    const QStringList made = schemaOf(QStringLiteral(JX_BUILT_CATALOGUE));
    ASSERT_TRUE(made.join(u'\n').contains(u"table MP3Files"_s)) << made.join(u'\n').toStdString();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        if (round % 2 == 0)
            QFile::remove(catalogue());
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < kRuns; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral(JX_MAKE_CATALOGUE), {QStringLiteral(JX_CATALOGUE_DICTIONARY), catalogue()});
        }
        for (const auto& run : runs) {
            ASSERT_TRUE(run->waitForFinished(120000));
            EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
        }
        EXPECT_EQ(schemaOf(catalogue()), made);
        EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});
    }
}

// A link at the name of the lock file that gives a run its turn is never followed, whoever runs
// the tool: followed, it made an empty file where it led, or the very catalogue being made, which
// the run then built through it. The run makes nothing, names the link, and leaves it and what
// it leads to as they are.
TEST_F(MakeCatalogue, ALinkAtItsLockFilesNameIsNeverFollowed)
{
    const QString elsewhere = dir_.filePath(u"elsewhere"_s);
    const QString mine = dir_.filePath(u"mine.txt"_s);
    const struct {
        const char* what;
        QString leadsTo;
    } cases[] = {
        {"a link to a name not there", elsewhere},
        {"a link to the catalogue, not there yet", catalogue()},
        {"a link to a file of the user's", mine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& file : filesBeside())
            QFile::remove(dir_.filePath(file));
        write(mine, "mine");
        ASSERT_TRUE(QFile::link(c.leadsTo, lockFile()));

        EXPECT_EQ(make(), 1);
        EXPECT_EQ(said_, QString(u"Could not use '"_s + catalogue() + u"': its lock file '"_s + lockFile()
                                 + u"' is a link to '"_s + c.leadsTo
                                 + u"', which is never followed: the link is left as it is.\n"_s));
        EXPECT_EQ(QFileInfo(lockFile()).symLinkTarget(), c.leadsTo);
        EXPECT_EQ(bytesOf(mine), "mine");
        EXPECT_EQ(filesBeside(), (QStringList{u".Jubilox.ledra.jubilox-making"_s, u"mine.txt"_s}));
    }
}

// A lock file the run cannot use is named with the system's reason, whatever stands in the way:
// the folder that holds it is seldom to blame. One a run as root left behind, which the user's
// runs cannot open, is left for the user to remove.
TEST_F(MakeCatalogue, ALockFileThatCannotBeUsedIsNamedWithTheReason)
{
    const QString missing = dir_.filePath(u"missing/Jubilox.ledra"_s);
    const QByteArray top = QFile::encodeName(dir_.path());
    struct Case {
        const char* what;
        std::function<bool()> leave;
        QString output;
        QString lock;
        int err;
        bool asNobody = false;
    };
    std::vector<Case> cases{
        {"a folder at its name", [&] { return QDir().mkpath(lockFile()); }, catalogue(), lockFile(), EISDIR},
        {"its folder not there", [] { return true; }, missing,
         dir_.filePath(u"missing/.Jubilox.ledra.jubilox-making"_s), ENOENT},
    };
    if (::getuid() == 0)
        cases.push_back({"one a killed run as root left, in the user's folder",
                         [&] {
                             write(lockFile(), {});
                             return ::chmod(QFile::encodeName(lockFile()).constData(), 0644) == 0
                                    && ::chown(top.constData(), kNobody, kNobody) == 0;
                         },
                         catalogue(), lockFile(), EACCES, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.leave());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(lockFile()).constData(), &before) == 0, c.output == catalogue());

        EXPECT_EQ(run(QStringLiteral(JX_CATALOGUE_DICTIONARY), c.output, c.asNobody), 1);
        const QString reason = QString::fromLocal8Bit(std::strerror(c.err));
        EXPECT_EQ(said_, QString(u"Could not use '"_s + c.output + u"': its lock file '"_s + c.lock
                                 + u"' cannot be opened: "_s + reason + u".\n"_s));
        struct stat after {};
        if (c.output == catalogue()) {
            ASSERT_EQ(::lstat(QFile::encodeName(lockFile()).constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, before.st_uid);
        }
        EXPECT_FALSE(QFileInfo::exists(catalogue()));
        ::chown(top.constData(), 0, 0);
        QDir(lockFile()).removeRecursively();
        QFile::remove(lockFile());
    }
}

// A disk too full for the new catalogue, however little it lacks, fails the run with the reason:
// a log its close could not put into the file left the run saying only that it was not made.
// Each run leaves the folder as it was, or the whole catalogue.
TEST_F(MakeCatalogue, ADiskTooFullForTheCatalogueIsTheReasonGiven)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a disk of the test's own needs root";
    const QString output = disk.path(u"Jubilox.ledra"_s);
    const QStringList made = schemaOf(QStringLiteral(JX_BUILT_CATALOGUE));
    int failed = 0;
    int toldAlone = 0; // failed with no box of the library's before the words: the log left
    for (qint64 leaving = 0; leaving <= 160 * 1024; leaving += 4096) {
        SCOPED_TRACE(leaving);
        QFile::remove(output);
        disk.makeRoom();
        disk.fill(leaving);
        const int exit = run(QStringLiteral(JX_CATALOGUE_DICTIONARY), output);
        const QStringList there = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        if (exit == 0) {
            EXPECT_EQ(schemaOf(output), made);
            EXPECT_EQ(there, (QStringList{u".filler"_s, u"Jubilox.ledra"_s}));
            continue;
        }
        ++failed;
        toldAlone += said_.count(u'\n') == 1 ? 1 : 0;
        EXPECT_EQ(exit, 1);
        EXPECT_TRUE(said_.endsWith(output + u" was not made from "_s + QStringLiteral(JX_CATALOGUE_DICTIONARY)
                                   + u": Disk full\n"_s))
            << said_.toStdString();
        EXPECT_EQ(there, QStringList{u".filler"_s});
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(toldAlone, 0);
}

// A catalogue of zero bytes, as a crash leaves it, is never opened: with rows in its log the
// pair stays as it was and the run says so; alone it holds nothing, and the new one takes its
// place.
TEST_F(MakeCatalogue, ACatalogueOfZeroBytesIsNeverOpened)
{
    write(catalogue(), {});
    ASSERT_EQ(make(), 0) << said_.toStdString();
    EXPECT_GT(QFileInfo(catalogue()).size(), 0);
    EXPECT_EQ(filesBeside(), QStringList{u"Jubilox.ledra"_s});

    const QByteArray log = "the rows a crash left in the log";
    write(catalogue(), {});
    write(catalogue() + u"-wal"_s, log);
    EXPECT_EQ(make(), 1);
    EXPECT_EQ(bytesOf(catalogue()), QByteArray());
    EXPECT_EQ(bytesOf(catalogue() + u"-wal"_s), log);
    EXPECT_EQ(filesBeside(), (QStringList{u"Jubilox.ledra"_s, u"Jubilox.ledra-wal"_s}));
    EXPECT_TRUE(said_.startsWith(catalogue() + u" is empty, and its log "_s + catalogue() + u"-wal may hold its rows"_s))
        << said_.toStdString();
}

// A catalogue that is a link is the file the link names, with the log beside that file, as the
// start has it: that file is kept with its rows, left with its log, or replaced by the new
// catalogue, and the link stays and leads to it. A link that leads nowhere is left as it is, as
// the start leaves it.
TEST_F(MakeCatalogue, ACatalogueThatIsALinkIsTheFileItNamesWithThatFilesLog)
{
    const QString named = dir_.filePath(u"real/c.ledra"_s);
    const QString withRows = dir_.filePath(u"rows.ledra"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(JX_BUILT_CATALOGUE), withRows));
    QFile::setPermissions(withRows, QFile::ReadOwner | QFile::WriteOwner);
    {
        platform::Database db = platform::DBEngine().OpenDatabase(withRows);
        db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/a.mp3')"_s);
        db.Close();
    }
    const QByteArray rows = bytesOf(withRows);
    QFile::remove(withRows);
    const QByteArray log = "the rows a crash left in the log";
    enum class Then { kLeft, kKept, kReplaced, kNothing };
    const struct {
        const char* name;
        QByteArray file; // null: none
        QByteArray log;  // null: none
        int exit;
        Then then;
    } cases[] = {
        {"zero bytes, rows in its log", "", log, 1, Then::kLeft},
        {"a catalogue with rows", rows, {}, 0, Then::kKept},
        {"zero bytes, no log", "", {}, 0, Then::kReplaced},
        {"nothing there", {}, {}, 1, Then::kNothing},
    };
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir_.filePath(u"real"_s)).removeRecursively();
        QFile::remove(catalogue());
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(u"real"_s)));
        if (!c.file.isNull()) {
            write(named, c.file);
            QFile file(named);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        if (!c.log.isNull())
            write(named + u"-wal"_s, c.log);
        ASSERT_TRUE(QFile::link(named, catalogue()));

        EXPECT_EQ(make(), c.exit) << said_.toStdString();
        EXPECT_EQ(QFileInfo(catalogue()).symLinkTarget(), named);
        const QStringList inReal =
            QDir(dir_.filePath(u"real"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        switch (c.then) {
        case Then::kLeft:
            EXPECT_EQ(bytesOf(named), c.file);
            EXPECT_EQ(bytesOf(named + u"-wal"_s), c.log);
            EXPECT_EQ(inReal, (QStringList{u"c.ledra"_s, u"c.ledra-wal"_s}));
            EXPECT_TRUE(said_.startsWith(named + u" is empty, and its log "_s + named + u"-wal may hold its rows"_s))
                << said_.toStdString();
            break;
        case Then::kKept: {
            EXPECT_EQ(inReal, QStringList{u"c.ledra"_s});
            EXPECT_GT(QFileInfo(named).lastModified(), longAgo.addDays(50));
            platform::Database db = platform::DBEngine().OpenDatabase(named);
            platform::Recordset count = db.OpenRecordset(u"SELECT COUNT(*) FROM MP3Files"_s, 4);
            EXPECT_EQ(count.Fields(0).Value().toInt(), 1);
            count.Close();
            db.Close();
            break;
        }
        case Then::kReplaced:
            EXPECT_EQ(inReal, QStringList{u"c.ledra"_s});
            EXPECT_GT(QFileInfo(named).size(), 0);
            EXPECT_TRUE(said_.isEmpty()) << said_.toStdString();
            break;
        case Then::kNothing:
            EXPECT_EQ(inReal, QStringList());
            EXPECT_EQ(said_, QString(catalogue() + u" is a link to "_s + named
                                     + u", which is not there: the link is left as it is.\n"_s));
            break;
        }
    }
}

} // namespace
