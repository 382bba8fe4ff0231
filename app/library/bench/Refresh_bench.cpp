// The catalogue refresh as the program runs it (main window, wait box and progress dialog on the
// offscreen platform, questions answered as a user would), full and quick, over generated
// collections of 10,000 and 100,000 files, beside the floors of the same tree in the same run:
// a bare walk that reads every name and its status (what the search and a quick refresh must
// do), and a minimal reader that opens every music file, reads its first and last 4 KB and
// closes it (what a full refresh must do). Its stages are timed apart too. Files per second
// count every file of the tree for the walk and the search, and the music files elsewhere.
//
// The collections are made by make-corpus in a scratch folder, or taken from the folder named
// by JUBILOX_CORPUS_DIR, which holds them as the subfolders "10000" and "100000".

#include "bench/BenchSupport.h"
#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "mp3/clsMP3Tag.h"
#include "platform/db/DBEngine.h"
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

// Answers the refresh's questions as a user who wants a quick refresh and keeps the rows not
// seen; any other box is counted, and fails the run.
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

struct Collection {
    QString folder;
    QString home; // the program folder: settings, catalogue, work files
    std::vector<QByteArray> music; // the .mp3 files, as the system's bytes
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
qint64 statWalk(const QByteArray& folder, std::vector<QByteArray>* music = nullptr)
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
            files += statWalk(path, music);
        } else {
            ++files;
            if (music && name.endsWith(".mp3"))
                music->push_back(path);
        }
    }
    ::closedir(dir);
    return files;
}

bool makeCollection(int count, Collection& collection)
{
    const QString given = qEnvironmentVariable("JUBILOX_CORPUS_DIR");
    collection.folder = (given.isEmpty() ? scratch()->path() : given) + u'/' + QString::number(count);
    if (!benchsupport::makeCorpus(collection.folder, count))
        return false;
    collection.files = statWalk(QFile::encodeName(collection.folder), &collection.music);
    collection.home = scratch()->filePath(u"home"_s + QString::number(count));
    return QDir().mkpath(collection.home) && !collection.music.empty();
}

// The program's state for one collection: its folder, settings, an empty catalogue, work files.
void useCollection(const Collection& collection)
{
    const QString catalogue = collection.home + u"/Jubilox.ledra"_s;
    if (!modMain::dbCatalogue.isNothing() && modMain::cDBFile != catalogue) {
        modMain::dbCatalogue.Close();
        modMain::dbCatalogue = {};
    }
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

// Times work over the collection; untimed, when given, runs before each time, off the clock.
template <typename Work>
void timed(benchmark::State& state, const Collection& collection, qint64 items, Work work,
           const std::function<void()>& untimed = {})
{
    useCollection(collection);
    for (auto _ : state) {
        if (untimed) {
            state.PauseTiming();
            untimed();
            state.ResumeTiming();
        }
        work();
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["files"] = static_cast<double>(items);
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

// The floor of a full fill's writing: the same rows, ids and all, into an empty table made
// as the catalogue's, in transactions of as many rows as the fill's, straight through SQLite.
void insertBare(const Collection& c, const CatalogueRows& read)
{
    const std::string file = QFile::encodeName(c.home + u"/bare.db"_s).toStdString();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((file + suffix).c_str());
    sqlite3* db = openBare(file);
    for (const std::string& sql : read.schema)
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, read.insert.c_str(), -1, &insert, nullptr);
    std::size_t done = 0;
    for (const auto& row : read.rows) {
        if (done % 10000 == 0)
            sqlite3_exec(db, done ? "COMMIT; BEGIN" : "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t column = 0; column < row.size(); ++column)
            sqlite3_bind_value(insert, int(column) + 1, row[column]);
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
        sqlite3_reset(insert);
        ++done;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void registerFor(const Collection& c)
{
    const QByteArray size = QByteArray::number(static_cast<qint64>(c.files));
    const auto music = static_cast<qint64>(c.music.size());
    const auto name = [&](const char* what) { return std::string(what) + "/" + size.toStdString(); };
    const auto add = [](const std::string& label, auto work) {
        benchmark::RegisterBenchmark(label.c_str(), work)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };

    add(name("StatWalk"), [&c](benchmark::State& s) {
        timed(s, c, c.files, [&c] { benchmark::DoNotOptimize(statWalk(QFile::encodeName(c.folder))); });
    });
    add(name("HeadAndTail"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [&c] {
            for (const QByteArray& file : c.music)
                benchmark::DoNotOptimize(benchsupport::readHeadAndTail(file.constData()));
        });
    });
    add(name("FullRefresh"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kTrue); });
    });
    add(name("QuickRefresh"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kFalse); });
    });
    // The first refresh after the catalogue was opened, as at the program's start: what the
    // refresh leaves unchanged is not known yet, so the node file is written and the catalogue
    // compacted again.
    add(name("QuickRefreshFirstOfRun"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::RefreshMP3Database(kFalse); },
              [] {
                  modMain::dbCatalogue.Close();
                  modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
              });
    });
    // The stages of a refresh, one by one, on the catalogue the refreshes left.
    add(name("Stage:Search"), [&c](benchmark::State& s) { timed(s, c, c.files, [&c] { search(c, kFalse); }); });
    add(name("Stage:SearchWithWaitBox"),
        [&c](benchmark::State& s) { timed(s, c, c.files, [&c] { search(c, kTrue); }); });
    add(name("Stage:FillFull"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] {
            modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
            modMP3Refresh::FillMP3TableFromListFile(kTrue);
        });
    });
    // The fill of a folder rescan, and of a quick refresh before its rows kept their marks.
    add(name("Stage:FillQuick"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] {
            modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL"_s);
            modMP3Refresh::FillMP3TableFromListFile(kFalse);
        });
    });
    // The fill of a quick refresh: the rows keep their marks, and those of unchanged files are
    // left as they are.
    add(name("Stage:FillQuickMarked"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Refresh::FillMP3TableFromListFile(kFalse); });
    });
    add(name("Stage:Unmark"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL"_s); });
    });
    add(name("Stage:NodeFile"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue); });
    });
    // A change first: a catalogue that nothing changed since it was compacted is left as it is.
    add(name("Stage:Compact"), [&c, music](benchmark::State& s) {
        timed(s, c, music, [] { modMain::CompactLedra(); },
              [] { modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = 'y' WHERE MP3ID = 1"_s); });
    });
    add(name("Floor:SQLiteInsert"), [&c, music](benchmark::State& s) {
        std::optional<CatalogueRows> rows;
        timed(s, c, music, [&] { insertBare(c, *rows); },
              [&] {
                  if (!rows)
                      rows.emplace(catalogueRows(c));
              });
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Answers answers;
    platform::setMessagePresenter(&answers);
    clsMP3Tag().FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    modMain::frmMDIMain = new frmMDIMain;
    modMain::frmMDIMain->show();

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
    return answers.unexpected == 0 ? 0 : 1;
}
