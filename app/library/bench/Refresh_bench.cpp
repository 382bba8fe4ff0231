// The catalogue refresh as the program runs it (main window, wait box and progress dialog on the
// offscreen platform, questions answered as a user would), full and quick, over generated
// collections of 10,000 and 100,000 files, beside the floors of the same tree in the same run:
// a bare walk that reads every name and its status (what the search and a quick refresh must
// do), and a minimal reader that opens every music file, reads its first and last 4 KB and
// closes it (what a full refresh must do), the same reader on four threads, and SQLite alone
// writing the refresh's rows. Its stages are timed apart too. Files per second count every file
// of the tree for the walk and the search, and the music files elsewhere.
//
// Every run is checked off the clock: the catalogue's rows after each refresh and fill, the
// list after each search, and each stage's work after a change it must act on. A box the
// program shows that a user would not see at that point, or a check that fails, ends that
// benchmark with an error and the program with 1. A first run after the catalogue was opened
// (and a full refresh into an empty catalogue, as on a first start) is a benchmark of its
// own, apart from the repeated runs.
//
// The collections are made by make-corpus in a scratch folder, or taken from the folder named
// by JUBILOX_CORPUS_DIR, which holds them as the subfolders "10000" and "100000".

#include "bench/BenchSupport.h"
#include "bench/ProgramWindow.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDefs.h"
#include "platform/ui/MessagePresenter.h"
#include "trawlex/clsTrawlex.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

constexpr int kSizes[] = {10000, 100000};

constexpr unsigned kReaderThreads = 4;

// Answers the refresh's questions as a user who wants a quick refresh and keeps the rows not
// seen; any other box is counted, and fails the benchmark that showed it.
class Answers final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        if (request.text.startsWith(u"A quick refresh"_s))
            return platform::MessageResult::kYes;
        if (request.text != u"Refresh complete!"_s && !request.text.startsWith(u"Do you wish to remove"_s)) {
            ++unexpected;
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        }
        return request.defaultResult();
    }
    void beep() override {}
    int unexpected = 0;
};

Answers& answers()
{
    static Answers presenter;
    return presenter;
}

// Benchmarks that ended with an error: the program's exit code tells of them.
int& failures()
{
    static int count = 0;
    return count;
}

struct Collection {
    QString folder;
    QString home; // the program folder: settings, catalogue, work files
    std::vector<QByteArray> music; // the .mp3 files, as the system's bytes
    qint64 playlists = 0; // the .m3u files
    qint64 files = 0; // every file of the tree
};

std::unique_ptr<QTemporaryDir>& scratch()
{
    static std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    return folder;
}

std::vector<Collection>& collections()
{
    static std::vector<Collection> all;
    return all;
}

// The floor of the search and of a quick refresh: every name of the tree and its status.
qint64 statWalk(const QByteArray& folder, std::vector<QByteArray>* music = nullptr, qint64* playlists = nullptr)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    qint64 files = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QByteArray path = folder + '/' + name;
        if (S_ISDIR(status.st_mode)) {
            files += statWalk(path, music, playlists);
        } else {
            ++files;
            if (music && name.endsWith(".mp3"))
                music->push_back(path);
            if (playlists && name.endsWith(".m3u"))
                ++*playlists;
        }
    }
    ::closedir(dir);
    return files;
}

bool makeCollection(int count, Collection& collection)
{
    collection.folder = benchsupport::corpusFolder(scratch()->path(), count);
    if (!benchsupport::makeCorpus(collection.folder, count))
        return false;
    collection.files = statWalk(QFile::encodeName(collection.folder), &collection.music, &collection.playlists);
    collection.home = scratch()->filePath(u"home"_s + QString::number(count));
    return QDir().mkpath(collection.home) && !collection.music.empty();
}

void closeCatalogue()
{
    if (!modMain::dbCatalogue.isNothing())
        modMain::dbCatalogue.Close();
    modMain::dbCatalogue = {};
}

void reopenCatalogue()
{
    closeCatalogue();
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
}

// The program's state for one collection: its folder, settings, an empty catalogue, work files.
void useCollection(const Collection& collection)
{
    const QString catalogue = collection.home + u"/Jubilox.ledra"_s;
    if (!modMain::dbCatalogue.isNothing() && modMain::cDBFile != catalogue)
        closeCatalogue();
    clsApp().LetAppPath(collection.home);
    clsApp().SetAppString(200, collection.home + u"/Jubilox.ini"_s);
    clsApp().SetAppString(210, u"errors.log"_s);
    modWorkFiles::SetWorkFileNames();
    modMain::cDBFile = catalogue;
    if (!QFile::exists(modMain::cDBFile)) {
        platform::Database db =
            platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db.TableDefs().Append(mp3FilesTableDef());
        db.Close();
        const clsProfile profile;
        profile.SetINIString({}, u"FolderLocations"_s, u"No"_s, u"1"_s);
        profile.SetINIString({}, u"FolderLocations"_s, u"1"_s, collection.folder + u"|Recurse|Active"_s);
        profile.SetINIString({}, u"FileTypes"_s, u"No"_s, u"2"_s);
        profile.SetINIString({}, u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s);
        profile.SetINIString({}, u"FileTypes"_s, u"2"_s, u"m3u|Playlist"_s);
    }
    if (modMain::dbCatalogue.isNothing())
        modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
}

// A check of what a run did: empty when it holds, else what was found.
using Check = std::function<QString()>;

// A catalogue that no longer holds the rows of a fresh catalogue of an empty one.
void emptyCatalogue()
{
    closeCatalogue();
    for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(modMain::cDBFile + suffix);
    platform::Database db =
        platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    db.TableDefs().Append(mp3FilesTableDef());
    db.Close();
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
}

// Times work over the collection; untimed, when given, runs before each time, off the clock,
// and check after it. A box no user would see, or a check that fails, ends the benchmark.
template <typename Work>
void timed(benchmark::State& state, const Collection& collection, qint64 items, Work work,
           const std::function<void()>& untimed = {}, const Check& check = {})
{
    useCollection(collection);
    for (auto _ : state) {
        const int boxes = answers().unexpected;
        if (untimed) {
            state.PauseTiming();
            untimed();
            state.ResumeTiming();
        }
        work();
        state.PauseTiming();
        QString fault = answers().unexpected != boxes ? u"the program showed a box"_s : QString();
        if (fault.isEmpty() && check)
            fault = check();
        state.ResumeTiming();
        if (!fault.isEmpty()) {
            ++failures();
            std::fprintf(stderr, "failed: %s\n", qPrintable(fault));
            state.SkipWithError(qPrintable(fault));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["files"] = static_cast<double>(items);
}

qint64 countOf(const QString& sql)
{
    platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(sql, 4);
    const qint64 count = rs.Fields(0).Value().toLongLong();
    rs.Close();
    return count;
}

// The rows a refresh of the whole collection leaves: one for every music file and playlist,
// each marked seen, every music file's audio read.
QString checkRows(const Collection& c)
{
    if (modMain::dbCatalogue.isNothing())
        return u"the catalogue is closed"_s;
    const auto music = static_cast<qint64>(c.music.size());
    const qint64 rows = countOf(u"SELECT COUNT(*) FROM MP3Files"_s);
    const qint64 musicRows = countOf(u"SELECT COUNT(*) FROM MP3Files WHERE Playlist = False"_s);
    const qint64 unread = countOf(u"SELECT COUNT(*) FROM MP3Files WHERE Playlist = False AND "
                                  "(BitRate IS NULL OR BitRate = '000' OR Artist IS NULL)"_s);
    const qint64 unmarked = countOf(u"SELECT COUNT(*) FROM MP3Files WHERE FlagRefresh IS NULL"_s);
    if (rows == music + c.playlists && musicRows == music && unread == 0 && unmarked == 0)
        return {};
    return QString::asprintf("%lld rows (%lld music, %lld unread, %lld unmarked), %lld music files and %lld "
                             "playlists expected",
                             rows, musicRows, unread, unmarked, static_cast<long long>(music),
                             static_cast<long long>(c.playlists));
}

// The scratch list of a search of the whole collection: every music file and playlist.
QString checkList(const Collection& c)
{
    QFile list(modWorkFiles::cTempListFile);
    if (!list.open(QIODevice::ReadOnly))
        return u"no list"_s;
    const qint64 lines = list.readAll().count('\n');
    const qint64 expected = static_cast<qint64>(c.music.size()) + c.playlists;
    return lines == expected ? QString() : QString::asprintf("%lld paths listed, %lld expected", lines, expected);
}

// One music row changed as no file is: the change a stage must act on, checked made. Gives
// the new artist.
QString changeOneRow()
{
    static int changes = 0;
    const QString artist = u"Changed Artist "_s + QString::number(++changes);
    modMain::dbCatalogue.Execute(u"UPDATE MP3Files SET Artist = '"_s + artist
                                 + u"' WHERE MP3ID = "_s
                                 + QString::number(countOf(u"SELECT MIN(MP3ID) FROM MP3Files WHERE Playlist = False"_s)));
    if (modMain::dbCatalogue.RecordsAffected() != 1) {
        ++failures();
        std::fprintf(stderr, "no row to change\n");
    }
    return artist;
}

ino_t inodeOf(const QString& file)
{
    struct stat status {};
    return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_ino : 0;
}

// The search as the refresh runs it, with its wait box over the main window, or without a box.
void search(const Collection& collection, platform::Flag waitBox)
{
    std::int32_t found = 0;
    QPointer<QObject> noFeedback;
    clsTrawlex().FindFiles(collection.folder, u"*.mp3|*.m3u"_s, {}, kTrue, found, noFeedback,
                           modWorkFiles::cTempListFile, kFalse, u"Searching: "_s, kFalse, kFalse, kFalse, waitBox,
                           waitBox, modMain::MainWindowHandle());
}

// The catalogue's rows as SQLite holds them, with the statements that made its table.
struct CatalogueRows {
    std::vector<std::string> schema;
    std::string insert;
    std::vector<std::vector<sqlite3_value*>> rows;

    CatalogueRows() = default;
    CatalogueRows(const CatalogueRows&) = delete;
    CatalogueRows& operator=(const CatalogueRows&) = delete;
    CatalogueRows(CatalogueRows&&) = default;
    ~CatalogueRows()
    {
        for (const auto& row : rows)
            for (sqlite3_value* value : row)
                sqlite3_value_free(value);
    }
};

// Any collation the table names, as plain byte order: only the rows' writing is measured, and
// no index of the table compares with one.
void anyCollation(void*, sqlite3* db, int, const char* name)
{
    sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr,
                             [](void*, int sizeA, const void* a, int sizeB, const void* b) {
                                 const int common = std::memcmp(a, b, std::size_t(std::min(sizeA, sizeB)));
                                 return common != 0 ? common : sizeA - sizeB;
                             });
}

sqlite3* openBare(const std::string& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_collation_needed(db, nullptr, anyCollation);
    sqlite3_exec(db, "PRAGMA cache_size = -65536; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                 nullptr, nullptr);
    return db;
}

CatalogueRows catalogueRows(const Collection& c)
{
    CatalogueRows read;
    sqlite3* db = openBare(QFile::encodeName(c.home + u"/Jubilox.ledra"_s).toStdString());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE tbl_name = 'MP3Files' AND sql IS NOT NULL", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        read.schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT * FROM MP3Files", -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    std::string names;
    std::string places;
    for (int column = 0; column < columns; ++column) {
        names += (column ? ", \"" : "\"") + std::string(sqlite3_column_name(statement, column)) + '"';
        places += column ? ", ?" : "?";
    }
    read.insert = "INSERT INTO MP3Files (" + names + ") VALUES (" + places + ")";
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row;
        for (int column = 0; column < columns; ++column)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(statement, column)));
        read.rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return read;
}

// The floor of a full refresh's reading on as many threads as the read-ahead may use and more:
// the same reader, the files shared out in turn.
void readOnThreads(const Collection& c, unsigned threads)
{
    std::vector<std::thread> readers;
    for (unsigned t = 0; t < threads; ++t)
        readers.emplace_back([&c, t, threads] {
            for (std::size_t i = t; i < c.music.size(); i += threads)
                benchmark::DoNotOptimize(benchsupport::readHeadAndTail(c.music[i].constData()));
        });
    for (std::thread& reader : readers)
        reader.join();
}

// The floor of a full fill's writing: the same rows, ids and all, into an empty table made
// as the catalogue's, in transactions of as many rows as the fill's, straight through SQLite.
// With indexesAfter, as a full refresh builds its new catalogue: no log, no sync, the table's
// indexes made after its rows.
std::size_t insertBare(const Collection& c, const CatalogueRows& read, bool indexesAfter)
{
    const std::string file = QFile::encodeName(c.home + u"/bare.db"_s).toStdString();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((file + suffix).c_str());
    sqlite3* db = openBare(file);
    if (indexesAfter)
        sqlite3_exec(db, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    const auto makeSchema = [&](bool indexes) {
        for (const std::string& sql : read.schema) {
            if ((sql.rfind("CREATE TABLE", 0) != 0) == indexes)
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
    };
    makeSchema(false);
    if (!indexesAfter)
        makeSchema(true);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, read.insert.c_str(), -1, &insert, nullptr);
    std::size_t done = 0;
    std::size_t written = 0;
    for (const auto& row : read.rows) {
        if (done % 10000 == 0)
            sqlite3_exec(db, done ? "COMMIT; BEGIN" : "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t column = 0; column < row.size(); ++column)
            sqlite3_bind_value(insert, int(column) + 1, row[column]);
        if (sqlite3_step(insert) == SQLITE_DONE)
            ++written;
        else
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(insert);
        ++done;
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        written = 0;
    if (indexesAfter)
        makeSchema(true);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return written;
}

void registerFor(const Collection& c)
{
    const QByteArray size = QByteArray::number(static_cast<qint64>(c.files));
    const auto music = static_cast<qint64>(c.music.size());
    const auto name = [&](const char* what) { return std::string(what) + "/" + size.toStdString(); };
    const auto add = [](const std::string& label, auto work) {
        benchmark::RegisterBenchmark(label.c_str(), work)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };

    const Check rows = [&c] { return checkRows(c); };
    const Check listed = [&c] { return checkList(c); };

    add(name("StatWalk"), [&c](benchmark::State& s) {
        timed(s, c, c.files, [&c] { benchmark::DoNotOptimize(statWalk(QFile::encodeName(c.folder))); });
    });
    add(name("HeadAndTail"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [&c] {
            for (const QByteArray& file : c.music)
                benchmark::DoNotOptimize(benchsupport::readHeadAndTail(file.constData()));
        });
    });
    add(name("HeadAndTail4Threads"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [&c] { readOnThreads(c, kReaderThreads); });
    });
    // As on a first start: the catalogue is empty and was just opened.
    add(name("FullRefreshIntoEmpty"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kTrue); }, emptyCatalogue, rows);
    });
    // The first full refresh after the catalogue was opened, over the rows of the last one.
    add(name("FullRefreshFirstOfRun"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kTrue); }, reopenCatalogue, rows);
    });
    add(name("FullRefresh"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kTrue); }, {}, rows);
    });
    add(name("QuickRefresh"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kFalse); }, {}, rows);
    });
    // The first refresh after the catalogue was opened, as at the program's start: what the
    // refresh leaves unchanged is not known yet, so the node file is written and the catalogue
    // compacted again.
    add(name("QuickRefreshFirstOfRun"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kFalse); }, reopenCatalogue, rows);
    });
    // The stages of a refresh, one by one, on the catalogue the refreshes left.
    add(name("Stage:Search"),
        [&c, listed](benchmark::State& s) { timed(s, c, c.files, [&c] { search(c, kFalse); }, {}, listed); });
    add(name("Stage:SearchWithWaitBox"),
        [&c, listed](benchmark::State& s) { timed(s, c, c.files, [&c] { search(c, kTrue); }, {}, listed); });
    // The fill into the catalogue in use, as a full fill of the scratch list runs.
    add(name("Stage:FillFull"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] {
            modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
            modMP3Refresh::FillMP3TableFromListFile(kTrue);
        }, [&c] { search(c, kFalse); }, rows);
    });
    // The table stage of a full refresh as the refresh runs it: the catalogue built anew from
    // the list and put in its place, then the node file.
    add(name("Stage:FullTableStage"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::FillMP3Database(kTrue); }, [&c] { search(c, kFalse); }, rows);
    });
    // The fill of a folder rescan, and of a quick refresh before its rows kept their marks.
    add(name("Stage:FillQuick"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] {
            modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL"_s);
            modMP3Refresh::FillMP3TableFromListFile(kFalse);
        }, [&c] { search(c, kFalse); }, rows);
    });
    // The fill of a quick refresh: the rows keep their marks, and those of unchanged files are
    // left as they are.
    add(name("Stage:FillQuickMarked"), [&c, music, rows](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::FillMP3TableFromListFile(kFalse); }, [&c] { search(c, kFalse); },
              rows);
    });
    add(name("Stage:Unmark"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL"_s); }, {},
              [] {
                  const qint64 marked = countOf(u"SELECT COUNT(*) FROM MP3Files WHERE FlagRefresh IS NOT NULL"_s);
                  // The marks back for the stages after this one.
                  modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = 'y'"_s);
                  return marked == 0 ? QString() : QString::number(marked) + u" rows still marked"_s;
              });
    });
    // A row changed first, which the node file must then show.
    add(name("Stage:NodeFile"), [&c, music](benchmark::State& s) {
        auto artist = std::make_shared<QString>();
        timed(s, c, music, [] { modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue); },
              [artist] { *artist = changeOneRow(); },
              [artist] {
                  QFile file(modWorkFiles::cTreeViewFile);
                  return file.open(QIODevice::ReadOnly) && file.readAll().contains(artist->toUtf8())
                             ? QString()
                             : u"the node file does not show the changed row"_s;
              });
    });
    // A row changed first: a catalogue that nothing changed since it was compacted is left as
    // it is. The compaction leaves another file in the catalogue's place, marked compacted.
    add(name("Stage:Compact"), [&c, music](benchmark::State& s) {
        auto before = std::make_shared<ino_t>();
        timed(s, c, music, [] { modMain::CompactLedra(); },
              [before] {
                  changeOneRow();
                  *before = inodeOf(modMain::cDBFile);
              },
              [before] {
                  return inodeOf(modMain::cDBFile) != *before && modMain::dbCatalogue.isAsCompacted()
                             ? QString()
                             : u"the catalogue was not compacted"_s;
              });
    });
    for (const bool indexesAfter : {false, true}) {
        add(name(indexesAfter ? "Floor:SQLiteInsertIndexesAfter" : "Floor:SQLiteInsert"),
            [&c, music, indexesAfter](benchmark::State& s) {
                std::optional<CatalogueRows> read;
                std::size_t written = 0;
                timed(s, c, music, [&] { written = insertBare(c, *read, indexesAfter); },
                      [&] {
                          if (!read)
                              read.emplace(catalogueRows(c));
                      },
                      [&] {
                          return written == read->rows.size() && written > 0
                                     ? QString()
                                     : QString::asprintf("%zu of %zu rows written", written, read->rows.size());
                      });
            });
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::openMainWindow(answers());

    for (const int size : kSizes) {
        Collection collection;
        if (!makeCollection(size, collection))
            return 1;
        collections().push_back(collection);
    }
    for (const Collection& collection : collections()) {
        // One pass first, so that no reader pays alone for bringing the files into the cache.
        for (const QByteArray& file : collection.music)
            benchsupport::readHeadAndTail(file.constData());
        std::printf("%s: %lld files, %zu music files, read from the cache\n", qPrintable(collection.folder),
                    static_cast<long long>(collection.files), collection.music.size());
        registerFor(collection);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!modMain::dbCatalogue.isNothing())
        modMain::dbCatalogue.Close();
    delete modMain::frmMDIMain.data();
    platform::setMessagePresenter(nullptr);
    if (failures() > 0 || answers().unexpected > 0)
        std::fprintf(stderr, "%d benchmarks failed, %d unexpected boxes\n", failures(), answers().unexpected);
    return failures() == 0 && answers().unexpected == 0 ? 0 : 1;
}
