/*
 * Tests the catalogue database the build produces. SetUp opens a fresh copy for each test, and
 * TearDown closes it. The tests compare the catalogue with the design from mp3FilesTableDef, check
 * each column's type and attributes and each index, and write rows to show that the database
 * numbers rows, compares paths exactly, ignores letter case in tag texts, refuses duplicate paths
 * and stores the widest values the program writes. One test traces the SQLite statements behind
 * the track count to check that its plan uses a covering index. Another adds a missing index to a
 * catalogue of an earlier design.
 */
#include "app/library/catalogue/MP3FilesTable.h"

#include "ledra/LedraTableDefinition.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/clsLedraSQL.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/JetSqlTranslator.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/QtPrinters.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::Database;
using platform::Recordset;
using platform::testing::errorOf;
namespace DbAttribute = platform::DbAttribute;
namespace DbType = platform::DbType;

namespace {

// The catalogue as the build placed it beside the program, copied so that the tests can
// write to it.
class MP3FilesTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test writes to its own copy, so the built file stays as the build made it.
        const QString copy = dir_.filePath(u"Jubilox.ledra"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(JX_BUILT_CATALOGUE), copy)) << JX_BUILT_CATALOGUE;
        db_ = platform::DBEngine().OpenDatabase(copy);
    }
    void TearDown() override
    {
        // If opening failed, db_ is Nothing and there is nothing to close.
        if (!db_.isNothing())
            db_.Close();
    }

    // Adds a row with the given columns; the rest stay Null.
    void addRow(const QList<std::pair<QString, QVariant>>& values)
    {
        // Update stores the row; the database numbers MP3ID, and every column not given stays
        // Null.
        Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        for (const auto& [column, value] : values)
            rs.Fields(column).setValue(value);
        rs.Update();
        rs.Close();
    }

    int count(const QString& where)
    {
        // The where clause is appended as it stands, so the caller must quote any text literal in
        // it.
        Recordset rs = db_.OpenRecordset(u"SELECT count(*) FROM MP3Files WHERE "_s + where, platform::DbOpen::kSnapshot);
        const int n = rs.Fields(0).Value().toInt();
        rs.Close();
        return n;
    }

    QTemporaryDir dir_;
    Database db_;
};

TEST_F(MP3FilesTableTest, TheBuildMakesAnEmptyCatalogueWithTheTableAlone)
{
    QStringList tables;
    for (int i = 0; i < db_.TableDefs().Count(); ++i) {
        const platform::TableDef table = db_.TableDefs().Item(i);
        // The engine lists its own tables among TableDefs, so system objects are skipped.
        if ((table.Attributes() & DbAttribute::kSystemObject) == 0)
            tables.append(table.Name());
    }
    EXPECT_EQ(tables, QStringList{u"MP3Files"_s});
    EXPECT_EQ(count(u"True"_s), 0);
}

// The build makes the catalogue from its data dictionary; the dictionary and the design the
// program and its tests know must be the same.
TEST_F(MP3FilesTableTest, TheBuiltCatalogueHasTheProgramsDesign)
{
    Database designed = platform::DBEngine().CreateDatabase(dir_.filePath(u"designed.ledra"_s),
                                                            u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
    // A catalogue made fresh from the program's design is read back into the lists that
    // CompareTable takes.
    designed.TableDefs().Append(mp3FilesTableDef());
    const LedraTableDefinition d = LedraTableDefinition::read(designed, u"MP3Files"_s);
    designed.Close();
    // If the designs differ, both field-name lists are printed side by side.
    EXPECT_EQ(clsLedraDesign().CompareTable(db_, u"MP3Files"_s, d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList,
                                            d.cFieldAttrList, d.cIndexNameList, d.cIndexFieldList,
                                            d.cIndexPrimaryList, d.cIndexUniqueList),
              platform::kTrue)
        << d.cFieldNameList.toStdString() << '\n'
        << LedraTableDefinition::read(db_, u"MP3Files"_s).cFieldNameList.toStdString();
}

TEST_F(MP3FilesTableTest, ColumnsInTheirOrderWithTheirTypes)
{
    const struct {
        const char16_t* name;
        std::int16_t type;
    } expected[] = {
        {u"MP3ID", DbType::kLong},       {u"FullName", DbType::kMemo},    {u"FileName", DbType::kText},
        {u"Folder", DbType::kMemo},      {u"DateTime", DbType::kDate},    {u"Playlist", DbType::kBoolean},
        {u"FlagRefresh", DbType::kText}, {u"Artist", DbType::kMemo},      {u"Album", DbType::kMemo},
        {u"Track", DbType::kMemo},       {u"Genre", DbType::kText},       {u"Year", DbType::kText},
        {u"Comment", DbType::kText},     {u"ArtistAlphaGroup", DbType::kText}, {u"PlayLength", DbType::kText},
        {u"BitRate", DbType::kText},     {u"Frequency", DbType::kText},   {u"ExtArtist", DbType::kMemo},
        {u"ExtAlbum", DbType::kMemo},    {u"ExtTrack", DbType::kMemo},    {u"V1Artist", DbType::kText},
        {u"V1Album", DbType::kText},     {u"V1Track", DbType::kText},
    };
    const platform::Fields fields = db_.TableDefs().Item(u"MP3Files"_s).Fields();
    // The count is asserted first so that expected[i] stays in range in the loop.
    ASSERT_EQ(fields.Count(), std::size(expected));
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = QString::fromUtf16(expected[i].name);
        const platform::Field field = fields.Item(i);
        EXPECT_EQ(field.Name(), name);
        EXPECT_EQ(field.Type(), expected[i].type) << name.toStdString();
        // Only the three path columns compare exactly, and only MP3ID is numbered by the database.
        const bool path = name == u"FullName"_s || name == u"FileName"_s || name == u"Folder"_s;
        EXPECT_EQ((field.Attributes() & DbAttribute::kExactCompareField) != 0, path) << name.toStdString();
        EXPECT_EQ((field.Attributes() & DbAttribute::kAutoIncrField) != 0, name == u"MP3ID"_s) << name.toStdString();
    }
}

TEST_F(MP3FilesTableTest, IndexesOnTheRowIdentityThePathTheFolderAndTheKind)
{
    const struct {
        const char16_t* name;
        const char16_t* key;
        bool primary;
        bool unique;
    } expected[] = {
        {u"MP3ID", u"+MP3ID", true, true},
        {u"FullName", u"+FullName", false, true},
        {u"Folder", u"+Folder", false, false},
        {u"Playlist", u"+Playlist", false, false},
    };
    const platform::Indexes indexes = db_.TableDefs().Item(u"MP3Files"_s).Indexes();
    // There are exactly four indexes. Only MP3ID is primary, and only MP3ID and FullName are
    // unique.
    ASSERT_EQ(indexes.Count(), std::size(expected));
    for (const auto& e : expected) {
        const QString name = QString::fromUtf16(e.name);
        const platform::Index index = indexes.Item(name);
        EXPECT_EQ(index.Fields(), QString::fromUtf16(e.key)) << name.toStdString();
        EXPECT_EQ(index.Primary(), e.primary) << name.toStdString();
        EXPECT_EQ(index.Unique(), e.unique) << name.toStdString();
    }
}

TEST_F(MP3FilesTableTest, TheDatabaseNumbersRowsAndAPlaylistRowKeepsNullTags)
{
    addRow({{u"FullName"_s, u"/m/a.mp3"_s}, {u"FileName"_s, u"a.mp3"_s}, {u"Folder"_s, u"/m"_s}});
    addRow({{u"FullName"_s, u"/m/b.m3u"_s}, {u"FileName"_s, u"b.m3u"_s}, {u"Folder"_s, u"/m"_s},
            {u"Playlist"_s, true}});

    Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
    rs.setIndex(u"MP3ID"_s);
    // The two rows added to the empty catalogue get the numbers 1 and 2 in the order they were
    // added.
    rs.Seek(u"="_s, {2});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields(u"FullName"_s).Value().toString(), u"/m/b.m3u"_s);
    EXPECT_EQ(rs.Fields(u"Playlist"_s).Value(), QVariant(true));
    for (const QString& column : {u"Artist"_s, u"Album"_s, u"Track"_s, u"Genre"_s, u"Year"_s, u"Comment"_s,
                                  u"ArtistAlphaGroup"_s, u"FlagRefresh"_s, u"ExtArtist"_s, u"V1Track"_s})
        EXPECT_FALSE(rs.Fields(column).Value().isValid()) << column.toStdString();
    rs.Seek(u"="_s, {1});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields(u"FullName"_s).Value().toString(), u"/m/a.mp3"_s);
    // Playlist was not given for the first row yet reads false, not Null.
    EXPECT_EQ(rs.Fields(u"Playlist"_s).Value(), QVariant(false));
    rs.Close();
}

// Paths compare exactly, as the file system does; tag texts without regard to letter case.
TEST_F(MP3FilesTableTest, PathsCompareExactlyAndTagTextsIgnoreLetterCase)
{
    addRow({{u"FullName"_s, u"/Music/ABBA/Waterloo.mp3"_s}, {u"FileName"_s, u"Waterloo.mp3"_s},
            {u"Folder"_s, u"/Music/ABBA"_s}, {u"Artist"_s, u"ABBA"_s}, {u"Album"_s, u"Waterloo"_s},
            {u"Track"_s, u"Waterloo"_s}, {u"Genre"_s, u"Pop"_s}, {u"ExtArtist"_s, u"\u00C4RZTE"_s}});
    const struct {
        const char16_t* column;
        const char16_t* probe;
        int found;
    } cases[] = {
        {u"Artist", u"abba", 1},
        {u"Artist", u"ABBA", 1},
        {u"Album", u"WATERLOO", 1},
        {u"Track", u"waterloo", 1},
        {u"Genre", u"pop", 1},
        {u"ExtArtist", u"\u00E4rzte", 1},
        {u"FullName", u"/Music/ABBA/Waterloo.mp3", 1},
        {u"FullName", u"/music/abba/waterloo.mp3", 0},
        {u"FileName", u"waterloo.mp3", 0},
        {u"Folder", u"/Music/abba", 0},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromUtf16(c.column);
        const QString probe = QString::fromUtf16(c.probe);
        // sqlTextLiteral quotes the probe, so the path probes containing "/" need no escaping.
        EXPECT_EQ(count(column + u" = "_s + platform::sqlTextLiteral(probe)), c.found)
            << column.toStdString() << " = " << probe.toStdString();
    }
}

TEST_F(MP3FilesTableTest, TheUniquePathIndexFindsAndRefusesOnlyTheSamePath)
{
    addRow({{u"FullName"_s, u"/m/A.mp3"_s}, {u"FileName"_s, u"A.mp3"_s}, {u"Folder"_s, u"/m"_s}});

    Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
    rs.setIndex(u"FullName"_s);
    // On the exact FullName index a lower-case path does not find the upper-case one.
    rs.Seek(u"="_s, {u"/m/a.mp3"_s});
    EXPECT_TRUE(rs.NoMatch());
    rs.Seek(u"="_s, {u"/m/A.mp3"_s});
    EXPECT_FALSE(rs.NoMatch());
    rs.Close();

    // Another file whose name differs only in letter case has a row of its own.
    addRow({{u"FullName"_s, u"/m/a.mp3"_s}, {u"FileName"_s, u"a.mp3"_s}, {u"Folder"_s, u"/m"_s}});
    EXPECT_EQ(count(u"Folder = '/m'"_s), 2);
    // A third row with exactly the same path is refused with a duplicate-value error.
    EXPECT_EQ(errorOf([&] {
                  addRow({{u"FullName"_s, u"/m/A.mp3"_s}, {u"FileName"_s, u"A.mp3"_s}, {u"Folder"_s, u"/m"_s}});
              }),
              platform::DbError::kDuplicateValue);
}

// The count of tracks that the status bar shows after every fill is planned on an index alone:
// it reads no row, however many the catalogue holds.
TEST_F(MP3FilesTableTest, TheTrackCountReadsAnIndexNotTheRows)
{
    addRow({{u"FullName"_s, u"/m/a.mp3"_s}, {u"FileName"_s, u"a.mp3"_s}, {u"Folder"_s, u"/m"_s}});
    addRow({{u"FullName"_s, u"/m/b.m3u"_s}, {u"FileName"_s, u"b.m3u"_s}, {u"Folder"_s, u"/m"_s},
            {u"Playlist"_s, true}});
    sqlite3* handle = db_.connection()->handle();
    QList<QByteArray> ran;
    // While the trace is on, the text of each statement that runs is appended to ran.
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            static_cast<QList<QByteArray>*>(context)->append(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            return 0;
        },
        &ran);
    EXPECT_EQ(clsLedraSQL().SQLCount(db_, u"MP3Files"_s, u"PlayList"_s, u"false"_s, u"="_s, QString(), u"|"_s), 1);
    // The trace is turned off before ran, which the callback writes to, goes out of scope.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);

    QByteArray count;
    for (const QByteArray& sql : ran) {
        // The last statement containing COUNT(*) is the one the track count ran.
        if (sql.contains("COUNT(*)"))
            count = sql;
    }
    ASSERT_FALSE(count.isEmpty()) << ran.join('\n').toStdString();
    sqlite3_stmt* plan = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + count;
    // Each row of EXPLAIN QUERY PLAN carries its step's description in column 3.
    ASSERT_EQ(sqlite3_prepare_v2(handle, explain.constData(), -1, &plan, nullptr), SQLITE_OK);
    QByteArray steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + QByteArray("; ");
    sqlite3_finalize(plan);
    EXPECT_TRUE(steps.contains("COVERING INDEX")) << count.toStdString() << ": " << steps.toStdString();
}

// A catalogue made before an index joined the design gets it, its rows kept; once is enough.
TEST_F(MP3FilesTableTest, ACatalogueOfAnEarlierDesignGetsTheMissingIndex)
{
    const QString file = dir_.filePath(u"earlier.ledra"_s);
    {
        // The earlier catalogue is the current design without the Playlist index, with one row in
        // it.
        Database earlier = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        platform::TableDef table = mp3FilesTableDef();
        table.Indexes().Delete(u"Playlist"_s);
        earlier.TableDefs().Append(table);
        earlier.Execute(u"INSERT INTO MP3Files (FullName, FileName, Folder, Playlist) VALUES ('/m/a.mp3', 'a.mp3', "
                        "'/m', False)"_s);
        earlier.Close();
    }
    Database db = platform::DBEngine().OpenDatabase(file);
    // The second call must succeed as well and add nothing, which leaves four indexes.
    ASSERT_EQ(errorOf([&] { AddMissingMP3FilesIndexes(db); }), 0);
    ASSERT_EQ(errorOf([&] { AddMissingMP3FilesIndexes(db); }), 0);
    const platform::Indexes indexes = db.TableDefs().Item(u"MP3Files"_s).Indexes();
    EXPECT_EQ(indexes.Count(), 4);
    EXPECT_EQ(indexes.Item(u"Playlist"_s).Fields(), u"+Playlist"_s);
    EXPECT_FALSE(indexes.Item(u"Playlist"_s).Unique());
    // The row made before the upgrade is kept and counted through the new index.
    EXPECT_EQ(clsLedraSQL().SQLCount(db, u"MP3Files"_s, u"PlayList"_s, u"false"_s, u"="_s, QString(), u"|"_s), 1);
    db.Close();
}

// The longest value the program writes to each column.
TEST_F(MP3FilesTableTest, TheWidestRowTheProgramWritesFits)
{
    // A path may run to 4095 bytes, a file name to 255.
    const QString folder = u"/music"_s + QString(u"/"_s + QString(250, u'd')).repeated(15);
    const QString name = QString(251, u'n') + u".mp3"_s;
    const QString extended = QString(2000, u'x');
    const QList<std::pair<QString, QVariant>> row = {
        {u"FullName"_s, QString(folder + u'/' + name)},
        {u"FileName"_s, name},
        {u"Folder"_s, folder},
        {u"DateTime"_s, QDateTime(QDate(2038, 1, 19), QTime(3, 14, 7))},
        {u"Playlist"_s, false},
        {u"FlagRefresh"_s, u"y"_s},
        {u"Artist"_s, extended},
        {u"Album"_s, extended},
        {u"Track"_s, extended},
        {u"Genre"_s, QString(255, u'g')},
        {u"Year"_s, u"1999"_s},
        {u"Comment"_s, QString(30, u'c')},
        {u"ArtistAlphaGroup"_s, u"~"_s},
        {u"PlayLength"_s, u"-35791394:08"_s}, // the play time's 32-bit extreme
        {u"BitRate"_s, u"-2147483"_s},
        {u"Frequency"_s, u"-2147483648"_s},
        {u"ExtArtist"_s, extended},
        {u"ExtAlbum"_s, extended},
        {u"ExtTrack"_s, extended},
        {u"V1Artist"_s, QString(30, u'\u00FF')},
        {u"V1Album"_s, QString(30, u'a')},
        {u"V1Track"_s, QString(30, u't')},
    };
    // An error code of 0 means the widest row was stored without raising an error.
    ASSERT_EQ(errorOf([&] { addRow(row); }), 0);

    Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
    // Every value reads back equal to what was written, so no column cut or converted it.
    for (const auto& [column, value] : row)
        EXPECT_EQ(rs.Fields(column).Value(), value) << column.toStdString();
    rs.Close();
}

} // namespace
