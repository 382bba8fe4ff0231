/*
 * Tests of the modGeneral library helpers, run against a real catalogue database and Qt widgets
 * built by the track-list fixture. Each test writes settings or builds a catalogue and windows,
 * calls one helper, and then reads what the helper left behind: status-bar panel texts, list
 * column widths and sort state, or returned strings. The fixture's boxes_ records message boxes,
 * so a test that ends by checking it is empty shows the helper reported nothing. Tests that read
 * the TotalTracks panel open the main window first and publish the catalogue through
 * modMain::dbCatalogue before calling the helper.
 */
#include "app/library/modGeneral.h"

#include "app/library/catalogue/MP3FilesTable.h"
#include "app/shell/tests/TrackListTestSupport.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace {

// Adds catalogue, window and panel-reading helpers to TrackListFixture for the modGeneral tests.
class LibraryHelpers : public tracklisttest::TrackListFixture {
protected:
    // A catalogue of the shipped design, open as the program holds it, with tracks and playlists.
    void openCatalogue(int tracks, int playlists)
    {
        // The database file is created in the fixture's folder and given the MP3Files table
        // definition before any rows are inserted.
        platform::Database db =
            platform::DBEngine().CreateDatabase(path(u"Jubilox.ledra"_s), u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db.TableDefs().Append(mp3FilesTableDef());
        // Rows 1..tracks are .mp3 files with Playlist False, and the rest are .m3u playlists with
        // Playlist True; openCatalogue(3, 2) gives three music rows (1–3) and two playlists (4–5).
        for (int row = 1; row <= tracks + playlists; ++row)
            db.Execute(u"INSERT INTO MP3Files (FullName, Playlist) VALUES ('/music/"_s + QString::number(row)
                       + (row > tracks ? u".m3u', True)"_s : u".mp3', False)"_s));
        // The helpers under test reach the catalogue only through this global, so it must be set
        // before they run.
        modMain::dbCatalogue = db;
    }

    // A child window with its status bar and one track list, the list focused.
    ListViewControl* shownTrackList()
    {
        auto* form = makeChild(u"frmMP3Search"_s);
        ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
        // The status bar supplies the Count and TrackTime panels that panel() reads back.
        statusBar(form);
        showChild(form);
        // Focusing the list makes it the active one that ShuffleListView acts on.
        focus(lvw);
        return lvw;
    }

    static QString panel(QWidget* form, const QString& key)
    {
        // Finds the form's status bar by its object name, so it only works on forms that
        // shownTrackList or statusBar() have equipped.
        return form->findChild<platform::PanelStatusBar*>(u"sbrStatusBar"_s)->panel(key)->text();
    }
    // Reads the MDI main window's status bar, so the test must call openMainWindow first.
    static QString mainPanel(const QString& key) { return modMain::frmMDIMain->sbrStatusBar->panel(key)->text(); }

    static QList<double> widths(ListViewControl* lvw)
    {
        QList<double> result;
        // Column headers are 1-based, so result[0] is column 1 and before[3] below is column 4.
        for (int column = 1; column <= lvw->ColumnHeaders().Count(); ++column)
            result.append(lvw->ColumnHeaders().Item(column)->Width());
        return result;
    }
};

// For each setting, a count one below the threshold must not use the progress bar and the
// threshold itself must. An empty, zero or non-numeric setting falls back to 200. Negative values
// clamp to 0, so every count uses the bar. Values beyond 16 bits clamp to 32767.
TEST_F(LibraryHelpers, TheProgressThresholdFromTheSettings)
{
    const struct {
        const char16_t* setting;
        std::int32_t below;
        std::int32_t from;
    } cases[] = {
        {u"", 199, 200},           {u"ProgressBarThreshold=0", 199, 200}, {u"ProgressBarThreshold=abc", 199, 200},
        {u"ProgressBarThreshold=50", 49, 50}, {u"ProgressBarThreshold=-5", -1, 0},
        // Too large for 16 bits: the largest threshold, not an error that ends the batch before it starts.
        {u"ProgressBarThreshold=99999", 32766, 32767}, {u"ProgressBarThreshold=-99999", -1, 0},
    };
    for (const auto& c : cases) {
        writeSettings(u"[MP3Browser]\r\n"_s + QString::fromUtf16(c.setting) + u"\r\n"_s);
        const std::string name = QString::fromUtf16(c.setting).toStdString();
        // A "below" of -1 means no count can fall under the threshold, so only the threshold
        // itself is checked.
        if (c.below >= 0) {
            EXPECT_EQ(modGeneral::UseProgressBar(c.below), kFalse) << name;
        }
        EXPECT_EQ(modGeneral::UseProgressBar(c.from), kTrue) << name;
    }
    // No setting, not even an out-of-range one, may raise a message box.
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(LibraryHelpers, FileMasksOfTheConfiguredTypes)
{
    // The mask prefix is added only where it is missing: "mp3" becomes "*.mp3", ".m3u" becomes
    // "*.m3u", "*.mp3" is kept, and the case of the extension is preserved.
    const std::pair<const char16_t*, const char16_t*> formats[] = {
        {u"mp3|m3u", u"*.mp3|*.m3u"}, {u"*.mp3|.m3u", u"*.mp3|*.m3u"}, {u"MP3", u"*.MP3"}};
    for (const auto& [list, masks] : formats)
        EXPECT_EQ(modGeneral::FormatFileMaskList(QString::fromUtf16(list)), QString::fromUtf16(masks));

    // Each numbered entry is "extension|description". The type is looked up by description without
    // regard to case, so "Playlist" finds "PlayList". An empty type gives every mask joined, and
    // an unknown type gives an empty string.
    writeSettings(u"[FileTypes]\r\nNo=2\r\n1=mp3|Music File\r\n2=m3u|PlayList\r\n"_s);
    const std::pair<const char16_t*, const char16_t*> types[] = {
        {u"Playlist", u"*.m3u"}, {u"Music File", u"*.mp3"}, {u"", u"*.mp3|*.m3u"}, {u"Video", u""}};
    for (const auto& [type, masks] : types)
        EXPECT_EQ(modGeneral::GetFileTypeMask(QString::fromUtf16(type)), QString::fromUtf16(masks))
            << QString::fromUtf16(type).toStdString();

    // With a zero count or no FileTypes section at all, every lookup, including the empty type,
    // gives an empty mask.
    for (const QString& settings : {u"[FileTypes]\r\nNo=0\r\n"_s, u"[Options]\r\n"_s}) {
        writeSettings(settings);
        for (const QString& type : {QString(), u"Music File"_s, u"Playlist"_s})
            EXPECT_EQ(modGeneral::GetFileTypeMask(type), QString()) << settings.toStdString();
    }
}

// Only Playlist False rows count: three tracks plus two playlists show 3.
TEST_F(LibraryHelpers, TheTotalCountsTheCataloguesMusicFilesAlone)
{
    openMainWindow();
    openCatalogue(3, 2);
    modGeneral::ShowTotalTracks();
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 3 tracks"_s);

    // The count follows the catalogue, whatever connection changed it.
    modMain::dbCatalogue.Execute(u"UPDATE MP3Files SET Playlist = True WHERE MP3ID = 1"_s);
    modGeneral::ShowTotalTracks();
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 2 tracks"_s);
    // A second connection sets all five rows to music. The total then shows 5, so each call reads
    // the database afresh instead of reusing an earlier count.
    platform::Database other = platform::DBEngine().OpenDatabase(path(u"Jubilox.ledra"_s));
    other.Execute(u"UPDATE MP3Files SET Playlist = False"_s);
    other.Close();
    modGeneral::ShowTotalTracks();
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 5 tracks"_s);
}

// Rows whose Playlist another program wrote with values of its own: only No (0 however stored)
// is a music file.
TEST_F(LibraryHelpers, TheTotalCountsOnlyTheRowsMarkedNo)
{
    // The values are SQL literals written through the raw sqlite3 handle, so the column holds them
    // exactly as typed. Only values equal to zero count as a music file. With two tracks, row 1
    // counted gives 2 and not counted gives 1.
    const struct {
        const char* stored;
        bool counted;
    } cases[] = {{"-1", false}, {"1", false}, {"2", false}, {"-0.5", false}, {"0.5", false}, {"'x'", false},
                 {"X'00'", false}, {"0", true}, {"0.0", true}, {"'0'", true}, {"-0.0", true}};
    openMainWindow();
    openCatalogue(2, 0);
    sqlite3* handle = modMain::dbCatalogue.connection()->handle();
    for (const auto& c : cases) {
        const QByteArray update = QByteArray("UPDATE MP3Files SET Playlist = ") + c.stored + " WHERE MP3ID = 1";
        ASSERT_EQ(sqlite3_exec(handle, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << c.stored;
        modGeneral::ShowTotalTracks();
        EXPECT_EQ(mainPanel(u"TotalTracks"_s), c.counted ? u"Total: 2 tracks"_s : u"Total: 1 tracks"_s) << c.stored;
    }
}

// The total of a large catalogue comes from the playlists' few index entries and the table's
// size, not from a step through every track.
TEST_F(LibraryHelpers, TheTotalStepsThroughThePlaylistsNotEveryTrack)
{
    // Three playlists are created first, then 5000 music rows are bulk-inserted with a recursive
    // CTE so the table is large but has few playlist rows.
    constexpr int kTracks = 5000;
    openMainWindow();
    openCatalogue(0, 3);
    sqlite3* handle = modMain::dbCatalogue.connection()->handle();
    const QByteArray fill = "INSERT INTO MP3Files (FullName, Playlist) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                            "SELECT i + 1 FROM n WHERE i < " + QByteArray::number(kTracks)
                            + ") SELECT '/music/' || i || '.mp3', 0 FROM n";
    ASSERT_EQ(sqlite3_exec(handle, fill.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    struct Steps {
        int counts = 0;
        int steps = 0;
    } ran;
    // SQLITE_TRACE_PROFILE fires once each statement finishes. For statements whose SQL contains
    // COUNT(*), the callback adds up their virtual-machine step counts into ran.
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_PROFILE,
        [](unsigned, void* context, void* statement, void*) {
            auto* steps = static_cast<Steps*>(context);
            auto* stmt = static_cast<sqlite3_stmt*>(statement);
            if (QByteArray(sqlite3_sql(stmt)).contains("COUNT(*)")) {
                ++steps->counts;
                steps->steps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
            }
            return 0;
        },
        &ran);
    modGeneral::ShowTotalTracks();
    // Tracing is turned off right after the call, so later statements on this connection no longer
    // reach the callback or its pointer to ran.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);

    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: "_s + QString::number(kTracks) + u" tracks"_s);
    // At least one COUNT(*) must have run; otherwise a step total of zero would pass trivially.
    ASSERT_GT(ran.counts, 0);
    // Fewer than 500 steps for 5000 rows rules out a row-by-row scan.
    EXPECT_LT(ran.steps, kTracks / 10);
}

TEST_F(LibraryHelpers, TheTrackTimeOfAListAndItsCount)
{
    openMainWindow();
    openCatalogue(4, 1);
    ListViewControl* lvw = shownTrackList();
    QWidget* form = lvw->parentWidget();

    // 03:25 + 75:00 = 78:25, shown as 01h:18m:25s. The same call also refreshes the main window's
    // total to the catalogue's 4 music rows.
    fill(lvw, {u"03:25"_s, u"75:00"_s});
    modGeneral::ShowTrackTime(lvw);
    EXPECT_EQ(panel(form, u"Count"_s), u"2 tracks"_s);
    EXPECT_EQ(panel(form, u"TrackTime"_s), u"Total Time: 01h:18m:25s  "_s);
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 4 tracks"_s);
    // The busy cursor level must be back at zero after the helper, so its set and restore calls
    // are balanced.
    EXPECT_EQ(clsMouse::busyLevel(), 0);

    // Rows of paths the catalogue does not hold have no play length: they count nothing, and the
    // total is that of this list, never the one shown before.
    lvw->ListItems().Clear();
    // The blank row still counts toward "3 tracks" but adds no time: 03:00 + 01:30 = 00h:04m:30s.
    fill(lvw, {u"03:00"_s, QString(), u"01:30"_s});
    modGeneral::ShowTrackTime(lvw);
    EXPECT_EQ(panel(form, u"Count"_s), u"3 tracks"_s);
    EXPECT_EQ(panel(form, u"TrackTime"_s), u"Total Time: 00h:04m:30s  "_s);
    EXPECT_EQ(clsMouse::busyLevel(), 0);

    // An empty list gives zero tracks and a zero time, not the previous list's values.
    lvw->ListItems().Clear();
    modGeneral::ShowTrackTime(lvw);
    EXPECT_EQ(panel(form, u"Count"_s), u"0 tracks"_s);
    EXPECT_EQ(panel(form, u"TrackTime"_s), u"Total Time: 00h:00m:00s  "_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// The flags and AutoSizeCols settings are written under the MP3Browser form's sections even though
// the list sits on frmMP3Search.
TEST_F(LibraryHelpers, ColumnsAreSizedOnlyWhenShownAndAsked)
{
    // Year's flag is 1: not -1, so the column is hidden, and sizing must not show it again.
    const QString flagsOf = u"[frmMP3Browser|tvwMP3Browser]\r\n"_s + flags(u"-1"_s).replace(u"col4=-1"_s, u"col4=1"_s);
    writeSettings(flagsOf + u"[frmMP3Browser|lvwMP3Browser]\r\nAutoSizeCols=1\r\n"_s);
    auto* form = makeChild(u"frmMP3Search"_s);
    ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
    const QList<double> before = widths(lvw);
    // Column 4 (index 3) starts at width 0 because its flag is not -1.
    ASSERT_EQ(before[3], 0);

    modGeneral::AutoSizeLVWColumns(lvw);
    // With AutoSizeCols on but no rows, no width may change.
    EXPECT_EQ(widths(lvw), before) << "no rows";

    fill(lvw, {u"03:25"_s});
    lvw->ListItems().Item(1)->setSubItems(1, u"An artist whose name runs on far beyond the column's first width"_s);
    lvw->ListItems().Item(1)->setSubItems(3, u"1999"_s);
    lvw->ListItems().Item(1)->setSubItems(12, u"0123456789"_s);
    // With rows but AutoSizeCols=0, sizing is skipped.
    writeSettings(flagsOf + u"[frmMP3Browser|lvwMP3Browser]\r\nAutoSizeCols=0\r\n"_s);
    modGeneral::AutoSizeLVWColumns(lvw);
    EXPECT_EQ(widths(lvw), before) << "not asked";

    writeSettings(flagsOf + u"[frmMP3Browser|lvwMP3Browser]\r\nAutoSizeCols=1\r\n"_s);
    modGeneral::AutoSizeLVWColumns(lvw);
    const QList<double> after = widths(lvw);
    // Sub-item 1 is column 2 (index 1), and its long artist text must widen that column.
    EXPECT_GT(after[1], before[1]);
    for (int column : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_GT(after[column - 1], 0) << column;
    // Columns 4, 12 and 13 must stay at width zero, even though the row has text for column 13
    // (sub-item 12).
    for (int column : {4, 12, 13})
        EXPECT_EQ(after[column - 1], 0) << column;
}

TEST_F(LibraryHelpers, RandomKeysAreTenDigitsInTheirRange)
{
    // Keys are exactly ten digits, so smaller values are zero-padded and string order matches
    // numeric order.
    static const QRegularExpression tenDigits(u"^[0-9]{10}$"_s);
    for (int draw = 0; draw < 2000; ++draw) {
        // Every 500th draw (0, 500, 1000, 1500) passes kTrue, so both argument values are
        // exercised.
        const QString key = modGeneral::GetRandomKey(draw % 500 == 0 ? kTrue : kFalse);
        ASSERT_TRUE(tenDigits.match(key).hasMatch()) << key.toStdString();
        EXPECT_GE(key.toLongLong(), 1);
        EXPECT_LE(key.toLongLong(), 2147480000);
    }
}

// Shuffling writes a fresh ten-digit random key into each row and sorts the list by that column,
// keeping the list's sort order.
TEST_F(LibraryHelpers, AShuffleSortsTheActiveListByFreshRandomKeys)
{
    // No active list: nothing to do.
    modGeneral::ShuffleListView();
    openMainWindow();
    modGeneral::ShuffleListView();

    ListViewControl* lvw = shownTrackList();
    QStringList lengths;
    for (int row = 0; row < 60; ++row)
        lengths.append(u"01:00"_s);
    fill(lvw, lengths);
    for (const std::int16_t order : {0, 1}) {
        // Sorting is switched off first, so the check below shows that the shuffle itself turns it
        // on.
        lvw->setSorted(false);
        lvw->setSortOrder(order);
        modGeneral::ShuffleListView();
        EXPECT_TRUE(lvw->Sorted());
        // SortKey is zero-based while kRandom is a one-based column number, hence the -1.
        EXPECT_EQ(lvw->SortKey(), TrackListColumns::kRandom - 1);
        EXPECT_EQ(lvw->SortOrder(), order);
        QStringList keys;
        for (int row = 1; row <= lvw->ListItems().Count(); ++row)
            keys.append(lvw->ListItems().Item(row)->SubItems(TrackListColumns::kRandom - 1));
        EXPECT_EQ(keys.filter(QRegularExpression(u"^[0-9]{10}$"_s)).size(), 60);
        QStringList sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        // Order 1 is descending, so the expected order is the reversed string sort.
        if (order == 1)
            std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(keys, sorted);
        // More than 50 distinct keys among 60 rows shows the keys are drawn afresh for each row,
        // not repeated.
        EXPECT_GT(QSet<QString>(keys.begin(), keys.end()).size(), 50);
    }
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

} // namespace
