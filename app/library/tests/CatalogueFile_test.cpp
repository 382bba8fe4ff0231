#include "app/library/catalogue/CatalogueFile.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;

namespace {

// A user's folder with a catalogue in it, and the empty catalogue the build ships.
class CatalogueFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    void TearDown() override { FileFaults::clear(); }

    QString path(const QString& name) const { return folder_.filePath(name); }
    QString catalogue() const { return path(u"Jubilox.ledra"_s); }
    static QString shipped() { return QStringLiteral(JX_BUILT_CATALOGUE); }

    static QByteArray bytesOf(const QString& file) { return platform::testing::bytesOf(file); }
    static void write(const QString& file, const QByteArray& bytes)
    {
        ASSERT_TRUE(platform::testing::writeBytes(file, bytes));
    }
    // A database the engine opens, with a table that is not the catalogue's.
    static void databaseWithoutTheTable(const QString& file)
    {
        platform::Database db = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        platform::TableDef table(u"Other"_s);
        table.Fields().Append(platform::Field(u"Name"_s, platform::DbType::kText, 50));
        db.TableDefs().Append(table);
        db.Close();
    }
    // Everything in the folder, a folder the check left too.
    QStringList names() const
    {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // A database and its log as a crash before a checkpoint leaves them: the rows that the
    // statement wrote lie in the log alone. The files are taken while the connection is open,
    // as the crash found them.
    struct Logged {
        QByteArray file;
        QByteArray log;
    };
    static Logged rowsInItsLog(const QString& database, const char* rows)
    {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        Logged taken{bytesOf(database), bytesOf(database + u"-wal"_s)};
        sqlite3_close(raw);
        return taken;
    }
    // The shipped catalogue with 500 tracks in its log.
    Logged catalogueWithTracksInItsLog() const
    {
        const QString made = scratch_.filePath(u"tracks.ledra"_s);
        QFile::remove(made);
        EXPECT_TRUE(QFile::copy(shipped(), made));
        QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner);
        return rowsInItsLog(made, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                  "INSERT INTO MP3Files (FullName, FileName, Folder) "
                                  "SELECT '/music/' || i || '.mp3', i || '.mp3', '/music' FROM n");
    }
    // A database without the table, with rows of its other table in its log.
    Logged otherRowsInItsLog() const
    {
        const QString made = scratch_.filePath(u"other.ledra"_s);
        QFile::remove(made);
        databaseWithoutTheTable(made);
        return rowsInItsLog(made, "INSERT INTO Other (Name) VALUES ('one'), ('two')");
    }
    // Puts the catalogue and its log in place.
    void place(const Logged& pair) const
    {
        write(catalogue(), pair.file);
        write(catalogue() + u"-wal"_s, pair.log);
    }
    // The tracks SQLite finds in a database and its log.
    static int trackCount(const QString& database)
    {
        sqlite3* raw = nullptr;
        int count = -1;
        if (sqlite3_open(QFile::encodeName(database).constData(), &raw) == SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM MP3Files", -1, &rows, nullptr) == SQLITE_OK
                && sqlite3_step(rows) == SQLITE_ROW)
                count = sqlite3_column_int(rows, 0);
            sqlite3_finalize(rows);
        }
        sqlite3_close(raw);
        return count;
    }

    QTemporaryDir folder_;
    QTemporaryDir scratch_; // where the test makes its databases
};

// Zero bytes without a log hold nothing: the shipped catalogue takes the file's place and
// nothing is kept. Anything else is kept aside with its log, both byte for byte, under the first
// name of its own that is free, and the user is told of each file kept. The rows of a log beside
// a file of zero bytes can be had back from the kept pair.
TEST_F(CatalogueFileTest, ACatalogueWithoutItsTableGivesWayToTheShippedOneAndANonEmptyOneIsKept)
{
    const QByteArray garbage = "These are not the rows you are looking for.\n";
    const Logged tracks = catalogueWithTracksInItsLog();
    const Logged other = otherRowsInItsLog();
    ASSERT_FALSE(tracks.log.isEmpty());
    ASSERT_FALSE(other.log.isEmpty());
    const struct {
        const char* name;
        std::function<void()> make;
        QStringList taken; // names in the folder before
        QString keptAs;    // empty: nothing kept
        int tracksBack;    // the tracks the kept pair gives back with a header put in; -1: not tried
    } cases[] = {
        {"zero bytes", [this] { write(catalogue(), {}); }, {}, {}, -1},
        {"zero bytes and an empty log",
         [this] {
             write(catalogue(), {});
             write(catalogue() + u"-wal"_s, {});
         },
         {},
         {},
         -1},
        {"no database", [&] { write(catalogue(), garbage); }, {}, u"Jubilox (damaged).ledra"_s, -1},
        {"a database without the table", [this] { databaseWithoutTheTable(catalogue()); }, {},
         u"Jubilox (damaged).ledra"_s, -1},
        {"a name taken already", [&] { write(catalogue(), garbage); },
         {u"Jubilox (damaged).ledra"_s, u"Jubilox (damaged 2).ledra-wal"_s}, u"Jubilox (damaged 3).ledra"_s, -1},
        {"zero bytes, the tracks in its log", [&] { place({{}, tracks.log}); }, {}, u"Jubilox (damaged).ledra"_s,
         500},
        {"no database, a log beside it", [&] { place({garbage, other.log}); }, {}, u"Jubilox (damaged).ledra"_s, -1},
        {"a database without the table, rows in its log", [&] { place(other); }, {}, u"Jubilox (damaged).ledra"_s,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : names())
            QFile::remove(path(name));
        for (const QString& name : c.taken)
            write(path(name), "earlier");
        c.make();
        const QByteArray before = bytesOf(catalogue());
        const bool logged = QFile::exists(catalogue() + u"-wal"_s);
        const QByteArray logBefore = bytesOf(catalogue() + u"-wal"_s);

        const CatalogueFile::Renewal renewal = CatalogueFile::renewIfDamaged(catalogue(), shipped());
        EXPECT_TRUE(renewal.renewed);
        EXPECT_EQ(bytesOf(catalogue()), bytesOf(shipped()));
        EXPECT_TRUE(QFile::permissions(catalogue()) & QFile::WriteOwner);
        QStringList expected = c.taken + QStringList{u"Jubilox.ledra"_s};
        if (c.keptAs.isEmpty()) {
            EXPECT_TRUE(renewal.keptAs.isEmpty()) << renewal.keptAs.toStdString();
        } else {
            EXPECT_EQ(renewal.keptAs, path(c.keptAs));
            EXPECT_EQ(bytesOf(renewal.keptAs), before);
            expected.append(c.keptAs);
            QString notice = u"The catalogue "_s + catalogue() + u" was damaged and is kept as:\r\r"_s + path(c.keptAs);
            if (logged) {
                EXPECT_EQ(renewal.logKeptAs, path(c.keptAs + u"-wal"_s));
                EXPECT_EQ(bytesOf(renewal.logKeptAs), logBefore) << "the log is kept as it was";
                expected.append(c.keptAs + u"-wal"_s);
                notice = u"The catalogue "_s + catalogue() + u" was damaged and is kept, with its log, as:\r\r"_s
                         + path(c.keptAs) + u"\r"_s + path(c.keptAs + u"-wal"_s);
            } else {
                EXPECT_TRUE(renewal.logKeptAs.isEmpty());
            }
            EXPECT_EQ(CatalogueFile::keptAsideNotice(catalogue(), renewal),
                      notice + u"\r\rAn empty catalogue takes its place."_s);
        }
        expected.sort();
        EXPECT_EQ(names(), expected);

        if (c.tracksBack >= 0) {
            // A file of one page in its place, from a database of the same page size, and
            // SQLite reads every page the log holds.
            const QString mended = scratch_.filePath(u"mended.ledra"_s);
            QFile::remove(mended + u"-wal"_s);
            const int pageSize = (static_cast<unsigned char>(tracks.file.at(16)) << 8)
                                 | static_cast<unsigned char>(tracks.file.at(17));
            write(mended, tracks.file.left(pageSize == 1 ? 65536 : pageSize));
            ASSERT_TRUE(QFile::copy(renewal.logKeptAs, mended + u"-wal"_s));
            EXPECT_EQ(trackCount(mended), c.tracksBack);
        }
    }
}

// One whose rows lie in its log too, and that pair stays as it was: the look into it cannot
// write, so the log is neither taken in nor removed; only the log's index, which SQLite makes
// to read the log, is there for the start's opening. The start then opens the pair and has
// every row.
TEST_F(CatalogueFileTest, ACatalogueWithItsTableOrOneThatIsNotThereIsLeftAlone)
{
    EXPECT_FALSE(CatalogueFile::renewIfDamaged(catalogue(), shipped()).renewed);
    EXPECT_TRUE(names().isEmpty());
    ASSERT_TRUE(QFile::copy(shipped(), catalogue()));
    const QByteArray before = bytesOf(catalogue());
    EXPECT_FALSE(CatalogueFile::renewIfDamaged(catalogue(), shipped()).renewed);
    EXPECT_EQ(bytesOf(catalogue()), before);
    EXPECT_EQ(names(), QStringList{u"Jubilox.ledra"_s});

    const Logged tracks = catalogueWithTracksInItsLog();
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        QFile::remove(catalogue());
        place(tracks);
        if (readOnly)
            ::chmod(QFile::encodeName(catalogue()).constData(), 0444);
        EXPECT_FALSE(CatalogueFile::renewIfDamaged(catalogue(), shipped()).renewed);
        EXPECT_EQ(bytesOf(catalogue()), tracks.file);
        EXPECT_EQ(bytesOf(catalogue() + u"-wal"_s), tracks.log);
        EXPECT_EQ(names(), (QStringList{u"Jubilox.ledra"_s, u"Jubilox.ledra-shm"_s, u"Jubilox.ledra-wal"_s}));
        QFile::setPermissions(catalogue(), QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_EQ(trackCount(catalogue()), 500);
}

// A crash before a checkpoint on a disk that filled up: the look into the pair needs no room
// for a copy of it, and the pair, with every row, is there for the start.
TEST_F(CatalogueFileTest, ACatalogueWithItsRowsInItsLogIsLookedIntoOnANearlyFullDisk)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    const Logged tracks = catalogueWithTracksInItsLog();
    const QString catalogue = disk.path(u"Jubilox.ledra"_s);
    write(catalogue, tracks.file);
    write(catalogue + u"-wal"_s, tracks.log);
    // Room for the log's index, which the start's own opening makes too, not for the pair.
    constexpr qint64 room = 64 * 1024;
    ASSERT_GT(tracks.file.size() + tracks.log.size(), room);
    disk.fill(room);

    CatalogueFile::Renewal renewal;
    EXPECT_NO_THROW(renewal = CatalogueFile::renewIfDamaged(catalogue, shipped()));
    EXPECT_FALSE(renewal.renewed);
    EXPECT_EQ(bytesOf(catalogue), tracks.file);
    EXPECT_EQ(bytesOf(catalogue + u"-wal"_s), tracks.log);
    disk.makeRoom();
    EXPECT_EQ(trackCount(catalogue), 500);
}

// A catalogue that is a link is the file it names, with the log SQLite keeps beside that file.
// A damaged one is kept aside there, with its log, both as they were, and the empty catalogue
// takes its place, where the link still leads; a sound one is left as it is.
TEST_F(CatalogueFileTest, ACatalogueThatIsALinkIsTheFileItNamesWithThatFilesLog)
{
    const Logged tracks = catalogueWithTracksInItsLog();
    const Logged other = otherRowsInItsLog();
    const QString behind = path(u"behind"_s);
    const QString target = behind + u"/Music.ledra"_s;
    const QString keptAs = behind + u"/Music (damaged).ledra"_s;
    const struct {
        const char* name;
        Logged pair;
        bool damaged;
    } cases[] = {
        {"zero bytes, the tracks in its log", {{}, tracks.log}, true},
        {"a sound file, another database's log", {tracks.file, other.log}, true},
        {"a sound file, its own rows in its log", tracks, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(behind).removeRecursively();
        QFile::remove(catalogue());
        ASSERT_TRUE(QDir().mkpath(behind));
        write(target, c.pair.file);
        write(target + u"-wal"_s, c.pair.log);
        ASSERT_TRUE(QFile::link(target, catalogue()));

        const CatalogueFile::Renewal renewal = CatalogueFile::renewIfDamaged(catalogue(), shipped());
        EXPECT_EQ(renewal.renewed, c.damaged);
        EXPECT_EQ(QFileInfo(catalogue()).symLinkTarget(), target);
        EXPECT_EQ(names(), (QStringList{u"behind"_s, u"Jubilox.ledra"_s}));
        if (!c.damaged) {
            EXPECT_EQ(bytesOf(target), c.pair.file);
            EXPECT_EQ(bytesOf(target + u"-wal"_s), c.pair.log);
            EXPECT_EQ(trackCount(catalogue()), 500);
            continue;
        }
        EXPECT_EQ(bytesOf(target), bytesOf(shipped()));
        EXPECT_EQ(renewal.keptAs, keptAs);
        EXPECT_EQ(renewal.logKeptAs, keptAs + u"-wal"_s);
        EXPECT_EQ(bytesOf(keptAs), c.pair.file);
        EXPECT_EQ(bytesOf(keptAs + u"-wal"_s), c.pair.log);
        EXPECT_EQ(QDir(behind).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{u"Music (damaged).ledra"_s, u"Music (damaged).ledra-wal"_s, u"Music.ledra"_s}));
        EXPECT_EQ(CatalogueFile::keptAsideNotice(catalogue(), renewal),
                  u"The catalogue "_s + catalogue() + u" was damaged and is kept, with its log, as:\r\r"_s + keptAs
                      + u"\r"_s + keptAs + u"-wal\r\rAn empty catalogue takes its place."_s);
    }
}

// A damaged catalogue that cannot be renewed stays as it was, with its log, and says what is
// wrong with it.
TEST_F(CatalogueFileTest, ADamagedCatalogueThatCannotBeRenewedIsLeftAsItWas)
{
    const QByteArray log = catalogueWithTracksInItsLog().log;
    // A log whose pages make any file before it a database without the table.
    const QByteArray otherLog = otherRowsInItsLog().log;
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray log; // empty: none
        std::function<void()> hinder;
        std::function<QString()> shippedFile;
        int error;
    } cases[] = {
        {"read-only",
         {},
         {},
         [this] { ::chmod(QFile::encodeName(catalogue()).constData(), 0444); },
         [] { return shipped(); },
         platform::DbError::kNoSuchTable},
        {"read-only, its rows in its log",
         {},
         log,
         [this] { ::chmod(QFile::encodeName(catalogue()).constData(), 0444); },
         [] { return shipped(); },
         platform::DbError::kNoSuchTable},
        {"nothing shipped beside it", "damaged", {}, [] {},
         [this] { return catalogue(); }, platform::DbError::kBadFormat},
        {"the shipped one is missing", "damaged", {}, [] {},
         [this] { return path(u"none/Jubilox.ledra"_s); }, platform::DbError::kBadFormat},
        {"the copy is refused", "damaged", {},
         [this] { FileFaults::deny(folder_.path(), FileOperation::Copy); },
         [] { return shipped(); }, platform::kErrPathFileAccess},
        {"a log, and the shipped one cannot be copied", "damaged", otherLog,
         [this] { FileFaults::deny(folder_.path(), FileOperation::Copy); },
         [] { return shipped(); }, platform::kErrPathFileAccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : names()) {
            QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(path(name));
        }
        write(catalogue(), c.bytes);
        QStringList expected{u"Jubilox.ledra"_s};
        if (!c.log.isEmpty()) {
            write(catalogue() + u"-wal"_s, c.log);
            expected.append(u"Jubilox.ledra-wal"_s);
        }
        c.hinder();
        std::optional<int> raised;
        try {
            CatalogueFile::renewIfDamaged(catalogue(), c.shippedFile());
        } catch (const platform::RuntimeError& error) {
            raised = error.number();
        }
        FileFaults::clear();
        EXPECT_EQ(raised, c.error);
        EXPECT_EQ(bytesOf(catalogue()), c.bytes);
        if (!c.log.isEmpty()) {
            EXPECT_EQ(bytesOf(catalogue() + u"-wal"_s), c.log);
        }
        EXPECT_EQ(names(), expected);
    }
}

// Read-only is the owner's write bit, or another user's file, whoever runs the program.
TEST_F(CatalogueFileTest, ACatalogueIsReadOnlyWithoutItsOwnersWriteBitOrWhenAnotherUserOwnsIt)
{
    EXPECT_FALSE(CatalogueFile::isReadOnly(catalogue())) << "none there";
    write(catalogue(), "rows");
    const QByteArray native = QFile::encodeName(catalogue());
    EXPECT_FALSE(CatalogueFile::isReadOnly(catalogue()));
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    EXPECT_TRUE(CatalogueFile::isReadOnly(catalogue()));
    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    if (::chown(native.constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    EXPECT_TRUE(CatalogueFile::isReadOnly(catalogue()));
}

} // namespace
