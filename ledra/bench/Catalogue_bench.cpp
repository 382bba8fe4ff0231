// The catalogue's work through the database layer beside the same work on the bare SQLite API,
// on a table shaped like the program's catalogue with 100,000 rows: the layer's overhead is
// the ratio of each pair.

#include "ledra/clsLedraRecordSet.h"
#include "ledra/clsLedraSQL.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Index.h"
#include "platform/db/TableDef.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The row count of every fill and insert benchmark, and the modulus of the seek strides.
constexpr int kRows = 100'000;

// One catalogue field as makeCatalogue passes it to Field. Size is 0 for the fields that are not
// text.
struct Column {
    const char16_t* name;
    std::int16_t type;
    std::int32_t size;
    std::int32_t attributes;
};

// The attribute bits of the three path columns: variable and exact compare, or-ed together.
constexpr std::int32_t kExact = platform::DbAttribute::kVariableField | platform::DbAttribute::kExactCompareField;

// The order matters. rowValues gives the values of kColumns[1] to kColumns[16], and no insert
// gives MP3ID a value. Indexes 7 to 16, Artist through Frequency, are the ten columns the
// track-list benchmarks read.
const Column kColumns[] = {
    {u"MP3ID", platform::DbType::kLong, 0, platform::DbAttribute::kAutoIncrField},
    {u"FullName", platform::DbType::kText, 255, kExact},
    {u"FileName", platform::DbType::kText, 255, kExact},
    {u"Folder", platform::DbType::kText, 255, kExact},
    {u"DateTime", platform::DbType::kDate, 0, 0},
    {u"Playlist", platform::DbType::kBoolean, 0, 0},
    {u"FlagRefresh", platform::DbType::kText, 1, 0},
    {u"Artist", platform::DbType::kText, 255, 0},
    {u"Album", platform::DbType::kText, 255, 0},
    {u"Track", platform::DbType::kText, 255, 0},
    {u"Genre", platform::DbType::kText, 255, 0},
    {u"Year", platform::DbType::kText, 4, 0},
    {u"Comment", platform::DbType::kText, 255, 0},
    {u"ArtistAlphaGroup", platform::DbType::kText, 1, 0},
    {u"PlayLength", platform::DbType::kText, 10, 0},
    {u"BitRate", platform::DbType::kText, 5, 0},
    {u"Frequency", platform::DbType::kText, 10, 0},
};

QString pathOf(int i)
{
    // Each path holds i, so it is distinct per row and a FullName lookup matches one row. For
    // example, i = 1000 gives "/music/Artist 3/Track 1000.mp3".
    return u"/music/Artist "_s + QString::number(i % 997) + u"/Track "_s + QString::number(i) + u".mp3"_s;
}

// The values of row i, in column order after MP3ID.
QVariantList rowValues(int i)
{
    const QString artist = u"Artist "_s + QString::number(i % 997);
    // Sixteen values in the order of kBareInsert's column list. Only the path, file name, artist,
    // album and track vary with i.
    return {QVariant(pathOf(i)),
            QVariant(QString(u"Track "_s + QString::number(i) + u".mp3"_s)),
            QVariant(QString(u"/music/"_s + artist)),
            QVariant(QDateTime(QDate(2003, 1, 2), QTime(10, 11, 12))),
            QVariant(i % 50 == 0),
            QVariant(u"y"_s),
            QVariant(artist),
            QVariant(QString(u"Album "_s + QString::number(i % 5003))),
            QVariant(QString(u"Title "_s + QString::number(i))),
            QVariant(u"Rock"_s),
            QVariant(u"1999"_s),
            QVariant(u"A comment"_s),
            QVariant(u"A"_s),
            QVariant(u"03:45"_s),
            QVariant(u"128"_s),
            QVariant(u"44100"_s)};
}

// The bare API reads a whole row, as a record set holds one.
void readRow(sqlite3_stmt* statement)
{
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
}

void makeCatalogue(const QString& file)
{
    // The file is always made through the layer, so the layer and bare benchmarks work on the same
    // table and indexes.
    platform::Database db = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    platform::TableDef table(u"MP3Files"_s);
    for (const Column& column : kColumns) {
        platform::Field field(QString::fromUtf16(column.name), column.type, column.size);
        if (column.attributes)
            field.setAttributes(column.attributes);
        table.Fields().Append(field);
    }
    platform::Index id(u"MP3ID"_s);
    id.setFields(u"+MP3ID"_s);
    id.setPrimary(true);
    id.setUnique(true);
    table.Indexes().Append(id);
    platform::Index path(u"FullName"_s);
    path.setFields(u"+FullName"_s);
    table.Indexes().Append(path);
    // The table is appended only once its fields and indexes are complete. The database is then
    // closed, so the bare API can open the file.
    db.TableDefs().Append(table);
    db.Close();
}

sqlite3* openBare(const QString& file)
{
    sqlite3* db = nullptr;
    // The file is opened read-write without create, so it must already exist from makeCatalogue.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Every bare connection uses the WAL journal with NORMAL sync.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return db;
}

void bindRow(sqlite3_stmt* insert, int i)
{
    const QVariantList values = rowValues(i);
    for (int c = 0; c < values.size(); ++c) {
        const QVariant& value = values[c];
        if (value.typeId() == QMetaType::Bool) {
            // True is bound as -1 and false as 0; the bare count and track-list queries compare
            // PlayList with 0.
            sqlite3_bind_int(insert, c + 1, value.toBool() ? -1 : 0);
        } else {
            // Dates go in as "yyyy-MM-dd HH:mm:ss" text and every other value as its text.
            const QByteArray text = value.typeId() == QMetaType::QDateTime
                                        ? value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toUtf8()
                                        : value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
            // destroyed at the end of this branch.
            sqlite3_bind_text(insert, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
}

// Parameters ?1 to ?16 follow rowValues order. MP3ID is not listed.
const char* kBareInsert = "INSERT INTO MP3Files (FullName, FileName, Folder, DateTime, Playlist, FlagRefresh, Artist, "
                          "Album, Track, Genre, Year, Comment, ArtistAlphaGroup, PlayLength, BitRate, Frequency) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)";

// One catalogue of 100,000 rows, filled once, for the lookups and counts.
class Filled {
public:
    // A function-local static, built on the first call only. Each benchmark calls it before its
    // timed loop, so the fill is never timed.
    static Filled& get()
    {
        static Filled filled;
        return filled;
    }
    // The file lives in dir_ and goes when the temporary directory is destroyed at exit.
    QString file() const { return dir_.filePath(u"filled.ledra"_s); }

private:
    Filled()
    {
        // dir_ is constructed before this body runs, so file() already names a path inside it.
        makeCatalogue(file());
        sqlite3* db = openBare(file());
        // One transaction around all 100,000 inserts.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, kBareInsert, -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            bindRow(insert, i);
            sqlite3_step(insert);
            // Reset lets the one prepared statement run again with the next row's bindings.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    QTemporaryDir dir_;
};

// The refresh's way: a table record set, AddNew, the fields, Update, one row at a time. The bare
// counterpart commits every row, as each Update stands alone for the caller.
void BM_Insert100k_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        // Every iteration starts from a new empty catalogue in its own directory, so rows never
        // pile up across iterations.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"new.ledra"_s);
        makeCatalogue(file);
        platform::Database db = platform::DBEngine().OpenDatabase(file);
        platform::Recordset rs = db.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
        rs.setIndex(u"FullName"_s);
        for (int i = 0; i < kRows; ++i) {
            const QVariantList values = rowValues(i);
            rs.AddNew();
            for (int c = 0; c < values.size(); ++c)
                rs.Fields(QString::fromUtf16(kColumns[c + 1].name)).setValue(values[c]);
            rs.Update();
        }
        rs.Close();
        db.Close();
    }
}

// The rows inserted on the bare API into a new catalogue, committed every `batch` rows, or
// each on its own when batch is 0.
void insertBare(benchmark::State& state, int batch)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"new.ledra"_s);
        makeCatalogue(file);
        sqlite3* db = openBare(file);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, kBareInsert, -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // With batch 1000, BEGIN IMMEDIATE runs at i = 0, 1000 and so on, and COMMIT runs at i
            // = 999, 1999 and so on. Since kRows is a multiple of 1000, the last COMMIT comes at
            // 99,999. With batch 0 neither runs, and each insert commits alone.
            if (batch > 0 && i % batch == 0)
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            bindRow(insert, i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            if (batch > 0 && i % batch == batch - 1)
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
}

void BM_Insert100k_Bare(benchmark::State& state) { insertBare(state, 0); }

// The same rows on the bare API, committed in the batches in which the layer commits a record
// set's rows (1000 at a time): the layer's own cost without the commits that it saves.
void BM_Insert100k_BareBatched(benchmark::State& state) { insertBare(state, 1000); }

// The quick refresh's lookup: Seek "=" on the index FullName, then read the date.
void BM_SeekFullName_Layer(benchmark::State& state)
{
    platform::Database db = platform::DBEngine().OpenDatabase(Filled::get().file());
    platform::Recordset rs = db.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
    rs.setIndex(u"FullName"_s);
    int i = 0;
    for (auto _ : state) {
        // Seek is given the one key of the FullName index.
        rs.Seek(u"="_s, {pathOf(i)});
        benchmark::DoNotOptimize(rs.Fields(u"DateTime"_s).Value());
        // i steps by 7919 modulo kRows. Because 7919 and 100,000 share no factor, the walk meets
        // every row before repeating: 0, 7919, 15838 and on.
        i = (i + 7919) % kRows;
    }
    rs.Close();
    db.Close();
}

// One row found on the bare API by the statement, bound to the key of row i, for rows spread
// over the whole table.
void seekBare(benchmark::State& state, const char* sql, const std::function<void(sqlite3_stmt*, int)>& bindKey)
{
    sqlite3* db = openBare(Filled::get().file());
    sqlite3_stmt* seek = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &seek, nullptr);
    int i = 0;
    for (auto _ : state) {
        bindKey(seek, i);
        sqlite3_step(seek);
        readRow(seek);
        sqlite3_reset(seek);
        i = (i + 7919) % kRows;
    }
    sqlite3_finalize(seek);
    sqlite3_close(db);
}

void BM_SeekFullName_Bare(benchmark::State& state)
{
    // Takes the first matching row in FullName then rowid order, one row as Seek gives one.
    seekBare(state, "SELECT rowid, * FROM MP3Files WHERE FullName = ?1 ORDER BY FullName, rowid LIMIT 1",
             [](sqlite3_stmt* seek, int i) {
                 const QByteArray path = pathOf(i).toUtf8();
                 sqlite3_bind_text(seek, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
             });
}

// Re-reading a track-list row: Seek "=" on MP3ID and read the ten shown columns.
void BM_SeekId_Layer(benchmark::State& state)
{
    platform::Database db = platform::DBEngine().OpenDatabase(Filled::get().file());
    platform::Recordset rs = db.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
    rs.setIndex(u"MP3ID"_s);
    int i = 0;
    for (auto _ : state) {
        // The keys run from 1 to kRows, as i runs from 0 to kRows - 1.
        rs.Seek(u"="_s, {i + 1});
        // Columns 7 to 16, ten in all, read by position.
        for (int c = 7; c < 17; ++c)
            benchmark::DoNotOptimize(rs.Fields(c).Value());
        i = (i + 7919) % kRows;
    }
    rs.Close();
    db.Close();
}

void BM_SeekId_Bare(benchmark::State& state)
{
    seekBare(state, "SELECT rowid, * FROM MP3Files WHERE MP3ID = ?1 ORDER BY MP3ID, rowid LIMIT 1",
             [](sqlite3_stmt* seek, int i) { sqlite3_bind_int(seek, 1, i + 1); });
}

// The status bar's count: SQLCount of the tracks that are no playlist.
void BM_CountTracks_Layer(benchmark::State& state)
{
    platform::Database db = platform::DBEngine().OpenDatabase(Filled::get().file());
    const clsLedraSQL sql;
    for (auto _ : state)
        benchmark::DoNotOptimize(sql.SQLCount(db, u"MP3Files"_s, u"PlayList"_s, u"false"_s, u"="_s, QString(), u"|"_s));
    db.Close();
}

void BM_CountTracks_Bare(benchmark::State& state)
{
    sqlite3* db = openBare(Filled::get().file());
    sqlite3_stmt* count = nullptr;
    // The same condition as the layer's count, with false written as the 0 that bindRow stores.
    sqlite3_prepare_v2(db, "SELECT COUNT(*) AS CountOf FROM MP3Files WHERE (\"PlayList\" = 0)", -1, &count, nullptr);
    for (auto _ : state) {
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
        sqlite3_reset(count);
    }
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// Filling a track list: a dynaset of every track, counted, then every row's ten shown columns.
void BM_ReadAllTracks_Layer(benchmark::State& state)
{
    platform::Database db = platform::DBEngine().OpenDatabase(Filled::get().file());
    for (auto _ : state) {
        // The dynaset is opened anew in every iteration, counted through RSCount, then walked to
        // its end.
        platform::Recordset rs = db.OpenRecordset(u"select * from MP3Files WHERE ( PlayList = FALSE ) "_s,
                                                  platform::DbOpen::kDynaset);
        benchmark::DoNotOptimize(clsLedraRecordSet().RSCount(rs));
        const platform::Fields fields = rs.Fields();
        while (!rs.Eof()) {
            for (int c = 7; c < 17; ++c)
                benchmark::DoNotOptimize(fields.Item(c).Value());
            rs.MoveNext();
        }
        rs.Close();
    }
    db.Close();
}

void BM_ReadAllTracks_Bare(benchmark::State& state)
{
    sqlite3* db = openBare(Filled::get().file());
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "select * from MP3Files WHERE ( PlayList = 0 )", -1, &query, nullptr);
    for (auto _ : state) {
        int rows = 0;
        // The bare query runs twice per iteration: once to count, then after a reset to read. This
        // mirrors the layer's count followed by its walk.
        while (sqlite3_step(query) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(query);
        benchmark::DoNotOptimize(rows);
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int c = 7; c < 17; ++c)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, c))));
        }
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
}

// A row-by-row copy's walk: a table record set in the order of its index FullName, every row.
void BM_WalkTable_Layer(benchmark::State& state)
{
    platform::Database db = platform::DBEngine().OpenDatabase(Filled::get().file());
    for (auto _ : state) {
        platform::Recordset rs = db.OpenRecordset(u"MP3Files"_s, platform::DbOpen::kTable);
        rs.setIndex(u"FullName"_s);
        int rows = 0;
        // Walks every row in FullName order but reads only field 1, while the bare walk reads
        // every column through readRow.
        while (!rs.Eof()) {
            benchmark::DoNotOptimize(rs.Fields(1).Value());
            rs.MoveNext();
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
        rs.Close();
    }
    db.Close();
}

void BM_WalkTable_Bare(benchmark::State& state)
{
    sqlite3* db = openBare(Filled::get().file());
    sqlite3_stmt* walk = nullptr;
    // rowid breaks ties between equal paths, so the order is fixed.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM MP3Files ORDER BY FullName, rowid", -1, &walk, nullptr);
    for (auto _ : state) {
        while (sqlite3_step(walk) == SQLITE_ROW)
            readRow(walk);
        sqlite3_reset(walk);
    }
    sqlite3_finalize(walk);
    sqlite3_close(db);
}

// The three insert benchmarks run one iteration each, timed in milliseconds, since each builds
// 100,000 rows. The rest run as many iterations as the library chooses.
BENCHMARK(BM_Insert100k_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Insert100k_Bare)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Insert100k_BareBatched)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SeekFullName_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekFullName_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekId_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekId_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountTracks_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountTracks_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllTracks_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllTracks_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkTable_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkTable_Bare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The QCoreApplication is made before any benchmark runs and lives until main returns.
    QCoreApplication app(argc, argv);
    // Initialize takes the library's own command-line flags, such as a filter on benchmark names,
    // before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
