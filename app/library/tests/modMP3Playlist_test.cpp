/*
 * Tests how playlist files are read into a playlist window's list, updated, appended to, saved,
 * and fed from other lists or into the player. Each test builds a catalogue and music folder
 * through the PlaylistFixture helpers (addRow, m3u, music, write), opens a window or list, calls a
 * modMP3Playlist function, then compares row tags, keys and column texts. Message boxes, file
 * dialogs and popup menus are scripted or recorded by the fixture, so tests queue answers before
 * the call that asks and check the requests afterwards. Several loops run cases in order on one
 * list, and some cases depend on the rows the previous case left.
 */
#include "app/library/modMP3Playlist.h"

#include "PlaylistTestSupport.h"
#include "common/clsListView.h"
#include "platform/testing/ScriptedPopupPresenter.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/TreeViewControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

#include <functional>

using namespace playlisttest;
using modMP3Playlist::OpenPlaylist;

namespace {

// The first-column text of a row whose path the catalogue does not hold; column 2 of that row
// shows kPleaseRefresh instead of an artist.
const QString kNotFound = u"ITEM NOT FOUND!"_s;
const QString kPleaseRefresh = u"PLEASE REFRESH DATABASE!"_s;

// Fixture for the playlist tests; its helper gives each test a fresh list to load into.
class Playlists : public PlaylistFixture {
protected:
    // An empty playlist list on a window of its own.
    ListViewControl* emptyList()
    {
        // An empty path opens a window with no file, which the titles test shows as "New".
        frmMP3PlayList* frm = openPlaylist(QString());
        return frm->lvwMP3PlayList;
    }
};

TEST_F(Playlists, ReadsTheLinesOfPlaylistFilesAsMadeOnEitherSystem)
{
    addRow(music(u"a/one.mp3"_s), u"One"_s);
    addRow(music(u"a/caf\u00e9.mp3"_s), u"Cafe"_s);
    addRow(music(u"b/two.mp3"_s), u"Two"_s);
    const QByteArray one = music(u"a/one.mp3"_s).toUtf8();
    const QByteArray missing = music(u"a/gone.mp3"_s).toUtf8();
    // Each case gives the raw file bytes, the row tags expected in order, and the column 2 texts
    // those rows should show.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList tags;
        QStringList texts; // the artist, or the path of a track the catalogue does not hold
    } cases[] = {
        {"UTF-8 with CR LF, comments and blank lines", "#EXTM3U\r\n#EXTINF:12,One\r\n" + one + "\r\n\r\n" + missing + "\r\n",
         {music(u"a/one.mp3"_s), music(u"a/gone.mp3"_s)}, {u"One"_s, kPleaseRefresh}},
        {"Windows-1252 with LF", music(u"a/caf"_s).toUtf8() + "\xe9.mp3\n" + one + "\n",
         {music(u"a/caf\u00e9.mp3"_s), music(u"a/one.mp3"_s)}, {u"Cafe"_s, u"One"_s}},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" + one + "\r\n", {music(u"a/one.mp3"_s)}, {u"One"_s}},
        {"a byte-order mark, then UTF-8 and Windows-1252 lines",
         "\xef\xbb\xbf" + one + "\r\n" + music(u"a/caf"_s).toUtf8() + "\xe9.mp3\r\n" + music(u"a/caf\u00e9.mp3"_s).toUtf8(),
         {music(u"a/one.mp3"_s), music(u"a/caf\u00e9.mp3"_s), music(u"a/caf\u00e9.mp3"_s)}, {u"One"_s, u"Cafe"_s, u"Cafe"_s}},
        {"UTF-8 with LF and no last line end", music(u"a/caf\u00e9.mp3"_s).toUtf8() + "\n" + one,
         {music(u"a/caf\u00e9.mp3"_s), music(u"a/one.mp3"_s)}, {u"Cafe"_s, u"One"_s}},
        {"paths compare exactly", music(u"a/ONE.mp3"_s).toUtf8() + "\r\n", {music(u"a/ONE.mp3"_s)}, {kPleaseRefresh}},
        {"a relative name that starts with a colon", ":live.mp3\r\n:/x.mp3\r\n",
         {music(u"a/:live.mp3"_s), music(u"a/:/x.mp3"_s)}, {kPleaseRefresh, kPleaseRefresh}},
        {"file URLs, as players on Linux write them",
         "file://" + music(u"a/one.mp3"_s).toUtf8() + "\nfile://" + music(u"a/caf%C3%A9.mp3"_s).toUtf8()
             + "\nfile://elsewhere/x.mp3\nfile://" + music(u"b/two%20%2B.mp3"_s).toUtf8() + "\n",
         {music(u"a/one.mp3"_s), music(u"a/caf\u00e9.mp3"_s), music(u"b/two +.mp3"_s)}, {u"One"_s, u"Cafe"_s, kPleaseRefresh}},
        {"Windows folder separators", "..\\b\\two.mp3\r\n", {music(u"b/two.mp3"_s)}, {u"Two"_s}},
        {"relative lines, from the playlist's folder", "one.mp3\r\n../b/two.mp3\r\n./sub/x.mp3\r\n",
         {music(u"a/one.mp3"_s), music(u"b/two.mp3"_s), music(u"a/sub/x.mp3"_s)}, {u"One"_s, u"Two"_s, kPleaseRefresh}},
    };
    // One list is reused for every case, so each load with the first flag false must replace the
    // rows of the case before.
    ListViewControl* lvw = emptyList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file sits in folder a, so relative lines resolve against a, and "../b" reaches b.
        OpenPlaylist(lvw, m3u(u"a/list.m3u"_s, c.bytes), kFalse, kTrue, kFalse, kTrue);
        EXPECT_EQ(tags(lvw), c.tags);
        EXPECT_EQ(texts(lvw, 2), c.texts);
        // Keys restart at p1 on every load that does not append; for a three-line case they are
        // p1, p2, p3.
        QStringList expectedKeys;
        for (qsizetype row = 1; row <= c.tags.size(); ++row)
            expectedKeys.append(u"p"_s + QString::number(row));
        EXPECT_EQ(keys(lvw), expectedKeys);
    }
    // A track the catalogue does not hold shows its path, and its row is otherwise empty.
    const ListItem* unknown = lvw->ListItems().Item(3);
    EXPECT_EQ(unknown->Text(), kNotFound);
    EXPECT_EQ(unknown->SubItems(2), music(u"a/sub/x.mp3"_s));
    // SubItems counts from the second column, so index kMP3ID - 1 reads the kMP3ID column, as
    // setSubItems(kNo - 1) writes the No column below.
    EXPECT_EQ(unknown->SubItems(TrackListColumns::kMP3ID - 1), QString());
    EXPECT_EQ(lvw->ListItems().Item(1)->SubItems(TrackListColumns::kMP3ID - 1), column(music(u"a/one.mp3"_s), u"MP3ID"_s));
    // All three rows of the last case show 0 in the Random column, whether or not the catalogue
    // held them.
    EXPECT_EQ(texts(lvw, TrackListColumns::kRandom), QStringList(3, u"0"_s));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // The busy cursor raised during loading must be lowered again on every path out.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// However a file was made, a line that cannot name a file costs that line only: the rest loads,
// and nothing is reported.
TEST_F(Playlists, ALineThatCannotNameAFileIsPassedOverAndTheRestLoads)
{
    addRow(u"/x/1.mp3"_s, u"One"_s);
    // The two bytes are the UTF-16 little-endian byte-order mark; the loop then writes each
    // character low byte first.
    QByteArray utf16 = "\xff\xfe"_ba;
    for (const QChar c : u"/x/1.mp3\r\n/x/2.mp3\r\n"_s)
        utf16.append(static_cast<char>(c.unicode() & 0xff)).append(static_cast<char>(c.unicode() >> 8));
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList tags;
        QStringList texts;
    } cases[] = {
        {"a NUL within a line", "/x/1.mp3\n/x/a\0b.mp3\n\0\n/x/2.mp3\n"_ba, {u"/x/1.mp3"_s, u"/x/2.mp3"_s},
         {u"One"_s, kPleaseRefresh}},
        {"a NUL in a file URL's escapes", "file:///x/a%00.mp3\n/x/1.mp3\n"_ba, {u"/x/1.mp3"_s}, {u"One"_s}},
        {"a binary file", "ID3\x03\x00\x00\x00\x0f\x76\n\xff\xfb\x90\x64\x00\r\n\x00\x00\r/x/1.mp3\n"_ba,
         {u"/x/1.mp3"_s}, {u"One"_s}},
        {"UTF-16 with its byte-order mark", utf16, {u"/x/1.mp3"_s, u"/x/2.mp3"_s}, {u"One"_s, kPleaseRefresh}},
        {"a line longer than any path", "/x/" + QByteArray(256 * 1024, 'a') + "\n/x/1.mp3\n"_ba, {u"/x/1.mp3"_s},
         {u"One"_s}},
    };
    ListViewControl* lvw = emptyList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPlaylist(lvw, m3u(u"odd.m3u"_s, c.bytes), kFalse, kTrue, kFalse, kTrue);
        EXPECT_EQ(tags(lvw), c.tags);
        EXPECT_EQ(texts(lvw, 2), c.texts);
        // On failure the stream shows the texts of any boxes raised, and the clear stops one
        // case's boxes from failing the next.
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
        boxes_.boxes.clear();
        EXPECT_EQ(clsMouse::busyLevel(), 0);
    }
}

TEST_F(Playlists, NumbersRowsWithTheDigitsOfTheLineCount)
{
    QByteArray bytes;
    // With 150 lines the count has three digits, so row numbers are padded to three: row 7 shows
    // 007.
    for (int line = 1; line <= 150; ++line)
        bytes += "/x/" + QByteArray::number(line) + ".mp3\r\n";
    ListViewControl* lvw = emptyList();
    OpenPlaylist(lvw, m3u(u"long.m3u"_s, bytes), kFalse, kTrue, kFalse, kFalse);
    const QStringList numbers = texts(lvw, TrackListColumns::kNo);
    ASSERT_EQ(numbers.size(), 150);
    EXPECT_EQ(numbers[6], u"007"_s);
    EXPECT_EQ(numbers.last(), u"150"_s);
    EXPECT_EQ(keys(lvw).last(), u"p150"_s);
}

TEST_F(Playlists, AppendsAfterTheHighestNumberEvenInASortedList)
{
    ListViewControl* lvw = emptyList();
    OpenPlaylist(lvw, m3u(u"three.m3u"_s, "/x/1.mp3\n/x/2.mp3\n/x/3.mp3\n"), kFalse, kTrue, kFalse, kFalse);
    // Sorted by "No", highest first: the last row is number 1.
    clsListView().SortLVWColumn(lvw, TrackListColumns::kNo);
    ASSERT_EQ(keys(lvw), QStringList({u"p3"_s, u"p2"_s, u"p1"_s}));

    // The first flag true appends to the sorted list instead of replacing it.
    OpenPlaylist(lvw, m3u(u"two.m3u"_s, "/y/1.mp3\n/y/2.mp3\n"), kTrue, kTrue, kFalse, kFalse);
    const QStringList all = keys(lvw);
    // Five distinct keys prove that no appended row took a key already in the list; p4 and p5 show
    // numbering went on from the highest, 3.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 5) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(u"p4"_s) && all.contains(u"p5"_s)) << all.join(u' ').toStdString();
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(Playlists, AppendingCountsOnFromTheLastNumber)
{
    ListViewControl* lvw = emptyList();
    // A hand-made row whose No column holds 120 stands as the last row, so five appended lines
    // become 121 to 125.
    ListItem* last = lvw->ListItems().Add(0, u"Track9"_s, u"x"_s);
    last->setSubItems(TrackListColumns::kNo - 1, u"120"_s);
    OpenPlaylist(lvw, m3u(u"five.m3u"_s, "/x/1.mp3\n/x/2.mp3\n/x/3.mp3\n/x/4.mp3\n/x/5.mp3\n"), kTrue, kTrue, kFalse,
                 kFalse);
    // The existing row keeps its own key, Track9, while only the appended rows get p-keys.
    EXPECT_EQ(keys(lvw), QStringList({u"Track9"_s, u"p121"_s, u"p122"_s, u"p123"_s, u"p124"_s, u"p125"_s}));
    EXPECT_EQ(texts(lvw, TrackListColumns::kNo).mid(1),
              QStringList({u"121"_s, u"122"_s, u"123"_s, u"124"_s, u"125"_s}));
}

TEST_F(Playlists, UpdateRewritesOnlyWhatChanged)
{
    ListViewControl* lvw = emptyList();
    // The same file is rewritten for each case and reloaded with the third flag true, which
    // updates the rows in place.
    const QString file = m3u(u"live.m3u"_s, "/x/1.mp3\n/x/2.mp3\n/x/3.mp3\n/x/4.mp3\n");
    OpenPlaylist(lvw, file, kFalse, kTrue, kFalse, kFalse);
    // A mark in every row shows which rows were written again.
    const auto mark = [lvw] {
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
            lvw->ListItems().Item(row)->setText(u"kept"_s);
    };
    // Cases run in order on one list; each case's expectations assume the rows the case before
    // left.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList texts;
        QStringList tags;
    } cases[] = {
        {"unchanged", "/x/1.mp3\n/x/2.mp3\n/x/3.mp3\n/x/4.mp3\n", QStringList(4, u"kept"_s),
         {u"/x/1.mp3"_s, u"/x/2.mp3"_s, u"/x/3.mp3"_s, u"/x/4.mp3"_s}},
        {"first line changed", "/x/9.mp3\n/x/2.mp3\n/x/3.mp3\n/x/4.mp3\n",
         {kNotFound, u"kept"_s, u"kept"_s, u"kept"_s}, {u"/x/9.mp3"_s, u"/x/2.mp3"_s, u"/x/3.mp3"_s, u"/x/4.mp3"_s}},
        {"two lines fewer", "/x/9.mp3\n/x/2.mp3\n", {u"kept"_s, u"kept"_s}, {u"/x/9.mp3"_s, u"/x/2.mp3"_s}},
        {"one more", "/x/9.mp3\n/x/2.mp3\n/x/5.mp3\n", {u"kept"_s, u"kept"_s, kNotFound},
         {u"/x/9.mp3"_s, u"/x/2.mp3"_s, u"/x/5.mp3"_s}},
        {"empty", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mark();
        write(file, c.bytes);
        OpenPlaylist(lvw, file, kFalse, kTrue, kTrue, kFalse);
        EXPECT_EQ(texts(lvw, 1), c.texts);
        EXPECT_EQ(tags(lvw), c.tags);
    }
}

TEST_F(Playlists, ARowRewrittenForAPathTheCatalogueLacksKeepsNothingOfItsTrack)
{
    addRow(u"/x/1.mp3"_s, u"One"_s);
    ListViewControl* lvw = emptyList();
    const QString file = m3u(u"live.m3u"_s, "/x/1.mp3\n");
    OpenPlaylist(lvw, file, kFalse, kTrue, kFalse, kFalse);
    const ListItem* row = lvw->ListItems().Item(1);
    // The first load found the catalogue row, so the MP3ID column is filled before the rewrite.
    ASSERT_NE(row->SubItems(TrackListColumns::kMP3ID - 1), QString());
    write(file, "/x/gone.mp3\n");
    // The line now names a path the catalogue lacks, and the update must reuse the same row
    // object, as row is read again below.
    OpenPlaylist(lvw, file, kFalse, kTrue, kTrue, kFalse);
    ASSERT_EQ(lvw->ListItems().Count(), 1);
    EXPECT_EQ(row->Text(), kNotFound);
    EXPECT_EQ(row->SubItems(2), u"/x/gone.mp3"_s);
    // From column 4 on, every column but No is emptied, so no data of the old track stays on the
    // row.
    for (int column = 4; column <= TrackListColumns::kMP3ID; ++column) {
        if (column != TrackListColumns::kNo) {
            EXPECT_EQ(row->SubItems(column - 1), QString()) << "column " << column;
        }
    }
}

TEST_F(Playlists, AMissingFileEmptiesTheListAndWarnsWhenAsked)
{
    ListViewControl* lvw = emptyList();
    OpenPlaylist(lvw, m3u(u"one.m3u"_s, "/x/1.mp3\n"), kFalse, kTrue, kFalse, kFalse);
    ASSERT_EQ(lvw->ListItems().Count(), 1);
    // Second flag false: a file that does not exist empties the list without a message.
    OpenPlaylist(lvw, music(u"none.m3u"_s), kFalse, kFalse, kFalse, kFalse);
    EXPECT_EQ(lvw->ListItems().Count(), 0);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    // Second flag true: the same missing file raises one box naming the invalid path.
    OpenPlaylist(lvw, music(u"none.m3u"_s), kFalse, kTrue, kFalse, kFalse);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.startsWith(u"Invalid Path or FileName "_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(Playlists, OpenedWindowsNameTheirFile)
{
    const QString file = m3u(u"mine.m3u"_s, "/x/1.mp3\n");
    EXPECT_EQ(openPlaylist(file)->windowTitle(), u"PlayList :- "_s + file);
    EXPECT_EQ(openPlaylist(QString())->windowTitle(), u"PlayList :- New"_s);

    // Asked for a file: the dialog's choice, or no window when it is cancelled.
    dialogs_.answer(file);
    dialogs_.answer(QString());
    frmMP3PlayList* asked = modMP3Playlist::OpenMP3Playlist(QString(), kTrue);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->windowTitle(), u"PlayList :- "_s + file);
    // A cancelled dialog opens no window and returns nullptr.
    EXPECT_EQ(modMP3Playlist::OpenMP3Playlist(QString(), kTrue), nullptr);
    ASSERT_EQ(dialogs_.requests.size(), 2);
    EXPECT_EQ(dialogs_.requests[0].title, u"Open Playlist File..."_s);
    // The open dialog starts in the music folder and is not a save dialog.
    EXPECT_EQ(dialogs_.requests[0].folder, music());
    EXPECT_FALSE(dialogs_.requests[0].save);

    // The player's own list file marks the window that shows the player's list.
    write(playerListFile(), "/x/1.mp3\n");
    frmMP3PlayList* player = openPlaylist(playerListFile());
    EXPECT_EQ(player->windowTitle(), u"PlayList :- Current Zephlo Playlist ("_s + playerListFile() + u")"_s);
    EXPECT_EQ(modZephloLink::GetZephloPlaylistForm(), player);
}

TEST_F(Playlists, ANewWindowWithoutASavedPlaceShowsItsWholeStatusBarInAModestMainWindow)
{
    // A modest main window; the new playlist window must fit its status bar inside the MDI
    // viewport without a saved geometry.
    modMain::frmMDIMain->resize(800, 600);
    frmMP3PlayList* frm = openPlaylist(m3u(u"timed.m3u"_s, "/x/1.mp3\n"));
    QLabel* total = frm->sbrStatusBar->panel(u"TrackTime"_s);
    // Setting a typical total-time text before layout checks that the panel is wide enough for it.
    total->setText(u"Total Time: 00h:01m:08s  "_s);
    // Events are processed so the layout settles before positions are measured.
    QCoreApplication::processEvents();
    QMdiArea* area = modMain::frmMDIMain->mdiArea;
    // The panel's rectangle is mapped into viewport coordinates to test that it is wholly visible.
    const QRect shown = QRect(total->mapTo(area->viewport(), QPoint()), total->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown))
        << "panel bottom " << shown.bottom() << ", area height " << area->viewport()->height();
    EXPECT_GE(total->contentsRect().width(), total->fontMetrics().horizontalAdvance(total->text()));
    // The list keeps a usable height after the status bar takes its room.
    EXPECT_GT(frm->lvwMP3PlayList->height(), 100);
}

TEST_F(Playlists, ThePlayerPlaylistWindowIsMatchedByItsWholePath)
{
    // A file whose path holds the player's list file's path is another file.
    const QString longer = playerListFile() + u".old.m3u"_s;
    // The longer path starts with the player's list file path but names a different file.
    write(longer, "/x/1.mp3\n");
    frmMP3PlayList* other = openPlaylist(longer);
    EXPECT_EQ(modZephloLink::GetZephloPlaylistForm(), nullptr);
    // Even a caption identical to the player window's does not make it match; the match goes by
    // the window's file path.
    other->SetCaptionDetail(u"Current Zephlo Playlist ("_s + longer + u")"_s);
    EXPECT_EQ(modZephloLink::GetZephloPlaylistForm(), nullptr);
}

TEST_F(Playlists, SaveWritesTheListToTheWindowsFile)
{
    // The name contains the title separator " :- ", so saving must use the window's own file
    // rather than split it out of the title.
    const QString file = m3u(u"saved :- list.m3u"_s, "/x/1.mp3\n");
    frmMP3PlayList* frm = openPlaylist(file);
    lvwAdd(frm->lvwMP3PlayList, u"/x/2.mp3"_s);
    // The first argument is ignored here: the window's file is written, and no dialog is asked.
    modMP3Playlist::SavePlaylist(u"ignored"_s, kFalse);
    EXPECT_EQ(fileText(file), lines({u"/x/1.mp3"_s, u"/x/2.mp3"_s}));
    EXPECT_TRUE(dialogs_.requests.isEmpty());
    EXPECT_EQ(frm->windowTitle(), u"PlayList :- "_s + file);
    // The folder's playlists are read into the catalogue again.
    EXPECT_TRUE(rows().value(file).endsWith(u"|list"_s)) << rows().value(file).toStdString();
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(Playlists, SavingRefillsEveryPlaylistTree)
{
    // A browser window with its playlist tree and the track list that shows a playlist's rows.
    auto* browser = makeChild(u"frmMP3Browser"_s, u"Browser"_s);
    // The tree must carry this object name for the save to find and refill it.
    auto* tree = new platform::TreeViewControl(browser);
    tree->setObjectName(u"tvwPlaylistBrowser"_s);
    browser->layout()->addWidget(tree);
    // A track list inside the browser holds a row, standing for a playlist shown before the save.
    ListViewControl* rows = trackList(browser, u"lvwMP3Files"_s, 2);
    lvwAdd(rows, u"/x/shown.mp3"_s);
    showChild(browser);

    const QString file = m3u(u"tree.m3u"_s, "/x/1.mp3\n");
    openPlaylist(file);
    // An empty name and no save-as: the window's own file is written, and every playlist tree is
    // refilled.
    modMP3Playlist::SavePlaylist(QString(), kFalse);
    QStringList texts;
    for (std::int32_t node = 1; node <= tree->Nodes().Count(); ++node)
        texts.append(tree->Nodes().Item(node)->Text());
    // The refilled tree holds the newly saved file by its file name.
    EXPECT_TRUE(texts.contains(u"tree.m3u"_s)) << texts.join(u'|').toStdString();
    EXPECT_EQ(rows->ListItems().Count(), 0) << "the rows of the playlist shown before are gone";
    // The main window holds the browser's tree too, but not as a control of its own.
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(Playlists, SaveAsksForANameWhenTheWindowHasNone)
{
    const QString chosen = music(u"new.m3u"_s);
    // Each case needs the save dialog: a window with no file, an explicit save-as, and the
    // player's own list.
    const struct {
        const char* name;
        std::function<frmMP3PlayList*()> open;
        platform::Flag saveAs;
    } cases[] = {
        {"a new list", [this] { return openPlaylist(QString()); }, kFalse},
        {"save as", [this] { return openPlaylist(m3u(u"old.m3u"_s, "/x/0.mp3\n")); }, kTrue},
        {"the player's list",
         [this] {
             write(playerListFile(), "/x/0.mp3\n");
             return openPlaylist(playerListFile());
         },
         kFalse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the chosen file first stops a write from an earlier case passing this one.
        QFile::remove(chosen);
        dialogs_.requests.clear();
        frmMP3PlayList* frm = c.open();
        lvwAdd(frm->lvwMP3PlayList, u"/x/2.mp3"_s);
        dialogs_.answer(chosen);
        modMP3Playlist::SavePlaylist(QString(), c.saveAs);
        ASSERT_EQ(dialogs_.requests.size(), 1);
        EXPECT_TRUE(dialogs_.requests[0].save);
        EXPECT_EQ(dialogs_.requests[0].title, u"Save Playlist File..."_s);
        // The dialog proposes only the extension as a name.
        EXPECT_EQ(dialogs_.requests[0].proposedName, u".m3u"_s);
        // Saved lines end with CR LF.
        EXPECT_TRUE(fileText(chosen).endsWith(u"/x/2.mp3\r\n"_s));
        EXPECT_EQ(frm->windowTitle(), u"PlayList :- "_s + chosen);
        // After saving the player's list under a new name, no window is the player playlist any
        // more.
        EXPECT_EQ(modZephloLink::GetZephloPlaylistForm(), nullptr);
        // Closing each case's window leaves only the next case's window to save.
        frm->close();
    }
    // Cancelled: nothing written.
    QFile::remove(chosen);
    frmMP3PlayList* frm = openPlaylist(QString());
    lvwAdd(frm->lvwMP3PlayList, u"/x/2.mp3"_s);
    dialogs_.answer(QString());
    // With the dialog cancelled, nothing is written and the window stays new.
    modMP3Playlist::SavePlaylist(QString(), kFalse);
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(frm->windowTitle(), u"PlayList :- New"_s);
}

TEST_F(Playlists, APlaylistSavedWithoutItsExtensionGetsIt)
{
    frmMP3PlayList* frm = openPlaylist(QString());
    lvwAdd(frm->lvwMP3PlayList, u"/x/2.mp3"_s);
    // The name chosen lacks an extension; the save adds .m3u and uses that path everywhere.
    dialogs_.answer(music(u"Dream Mix"_s));
    modMP3Playlist::SavePlaylist(QString(), kFalse);
    const QString file = music(u"Dream Mix.m3u"_s);
    EXPECT_FALSE(QFile::exists(music(u"Dream Mix"_s)));
    EXPECT_EQ(fileText(file), lines({u"/x/2.mp3"_s}));
    EXPECT_EQ(frm->windowTitle(), u"PlayList :- "_s + file);
    EXPECT_TRUE(rows().value(file).endsWith(u"|list"_s)) << "catalogued as a playlist";
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(Playlists, SavingAnEmptyListTellsAndWritesNothing)
{
    // The file exists but is empty, so the window opens with no rows.
    const QString file = m3u(u"keep.m3u"_s, "");
    openPlaylist(file);
    // Saving an empty list shows one message and never asks for a file.
    modMP3Playlist::SavePlaylist(QString(), kFalse);
    EXPECT_EQ(boxTexts(), QStringList({u"There are no tracks in the playlist!"_s}));
    EXPECT_TRUE(dialogs_.requests.isEmpty());
}

TEST_F(Playlists, AddingAppendsTheSourcesRows)
{
    addRow(music(u"a/one.mp3"_s), u"One"_s);
    ListViewControl* search = searchList({music(u"a/one.mp3"_s), music(u"a/two.mp3"_s), music(u"a/three.mp3"_s)});
    frmMP3PlayList* frm = openPlaylist(m3u(u"p.m3u"_s, "/x/0.mp3\n"));
    // Rows 1 and 3 are selected; row 2 must not be added.
    select(search, {1, 3});
    // Appended rows are numbered after the window's one row, giving p2 and p3.
    modMP3Playlist::AddToPlaylist(search, frm->lvwMP3PlayList, kFalse, modWorkFiles::cTempListFile, kTrue);
    // Missing files are added too, as rows that ask for a refresh.
    EXPECT_EQ(tags(frm->lvwMP3PlayList), QStringList({u"/x/0.mp3"_s, music(u"a/one.mp3"_s), music(u"a/three.mp3"_s)}));
    EXPECT_EQ(keys(frm->lvwMP3PlayList), QStringList({u"p1"_s, u"p2"_s, u"p3"_s}));
    EXPECT_EQ(texts(frm->lvwMP3PlayList, 2), QStringList({kPleaseRefresh, u"One"_s, kPleaseRefresh}));
    // This time the count rises from 3 to 6, three rows rather than the two selected.
    modMP3Playlist::AddToPlaylist(search, frm->lvwMP3PlayList, kTrue, modWorkFiles::cTempListFile, kTrue);
    EXPECT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 6);
    // Nothing to add to: nothing happens.
    modMP3Playlist::AddToPlaylist(search, nullptr, kTrue, modWorkFiles::cTempListFile, kTrue);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(Playlists, AddingToThePlayerPlaylistWindowQueuesIntoThePlayer)
{
    const QString track = music(u"a/one.mp3"_s);
    // The track file is created on disk before it is added.
    write(track, "x");
    TestPlayer& player = startPlayer({u"/x/0.mp3"_s});
    player.setState(TestPlayer::kPlaying);
    ListViewControl* search = searchList({track});
    write(playerListFile(), "/x/0.mp3\n");
    frmMP3PlayList* frm = openPlaylist(playerListFile());
    select(search, {1});
    // Adding to the player's playlist window sends the track to the player instead of the list,
    // and playing goes on.
    modMP3Playlist::AddToPlaylist(search, frm->lvwMP3PlayList, kFalse, modWorkFiles::cTempListFile, kTrue);
    EXPECT_EQ(player.playlist(), QStringList({u"/x/0.mp3"_s, track}));
    EXPECT_EQ(player.state(), TestPlayer::kPlaying);
    EXPECT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 1) << "the window follows the player later";
    // The tracks added are also written to the temporary M3U file.
    EXPECT_EQ(fileText(modWorkFiles::cTempM3UFile), lines({track}));
}

TEST_F(Playlists, DroppedRowsAreAddedOrQueuedIntoThePlayer)
{
    const QString track = music(u"a/one.mp3"_s);
    write(track, "x");
    TestPlayer& player = startPlayer({u"/x/0.mp3"_s});
    ListViewControl* search = searchList({track, u"/x/gone.mp3"_s});
    // As the search window's drag start names its list.
    modListView::lvwDragSource = search;
    select(search, {1, 2});

    frmMP3PlayList* frm = openPlaylist(QString());
    // A drop on an ordinary window adds both selected rows, even the missing file.
    emit frm->lvwMP3PlayList->OLEDragDrop();
    EXPECT_EQ(tags(frm->lvwMP3PlayList), QStringList({track, u"/x/gone.mp3"_s}));

    write(playerListFile(), "/x/0.mp3\n");
    frmMP3PlayList* playerWindow = openPlaylist(playerListFile());
    // A drop on the player's window queues both rows into the player and leaves the window at its
    // one row.
    emit playerWindow->lvwMP3PlayList->OLEDragDrop();
    EXPECT_EQ(playerWindow->lvwMP3PlayList->ListItems().Count(), 1);
    EXPECT_EQ(player.playlist(), QStringList({u"/x/0.mp3"_s, track, u"/x/gone.mp3"_s}));

    // A drag from a playlist window names that list as the source.
    emit frm->lvwMP3PlayList->OLEStartDrag();
    EXPECT_EQ(modListView::lvwDragSource, frm->lvwMP3PlayList);
}

TEST_F(Playlists, ChoosingAPlaylistToAddTo)
{
    platform::testing::ScriptedPopupPresenter menus;
    ListViewControl* search = searchList({u"/x/1.mp3"_s, u"/x/2.mp3"_s});
    select(search, {2});

    // None open: a new one takes the tracks.
    modMP3Playlist::ChoosePlaylistAndAdd(kFalse);
    frmMP3PlayList* first = modMain::frmMDIMain->mdiArea->findChild<frmMP3PlayList*>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tags(first->lvwMP3PlayList), QStringList({u"/x/2.mp3"_s}));
    EXPECT_TRUE(menus.popups.isEmpty());

    // One open: no menu.
    focus(search);
    // With one window open no menu is shown; the flag true adds both search rows, giving 3.
    modMP3Playlist::ChoosePlaylistAndAdd(kTrue);
    EXPECT_EQ(first->lvwMP3PlayList->ListItems().Count(), 3);
    EXPECT_TRUE(menus.popups.isEmpty());

    // Two open: the menu names them; the title shows it again, the second entry is chosen.
    frmMP3PlayList* second = openPlaylist(QString());
    focus(search);
    // The first answer picks entry 1, the title, so the menu is shown again; the second picks
    // entry 4, the second playlist.
    menus.answer(1);
    menus.answer(4);
    modMP3Playlist::ChoosePlaylistAndAdd(kFalse);
    // Two popups prove the title choice re-showed the menu rather than adding.
    ASSERT_EQ(menus.popups.size(), 2);
    EXPECT_EQ(menus.popups[0].entries,
              QStringList({u"Select playlist to add to..."_s, u"-"_s, u"1...     PlayList :- New"_s,
                           u"2...     PlayList :- New"_s}));
    EXPECT_EQ(tags(second->lvwMP3PlayList), QStringList({u"/x/2.mp3"_s}));
    EXPECT_EQ(first->lvwMP3PlayList->ListItems().Count(), 3);
    // Dismissed: nothing added.
    focus(search);
    // No answer is queued, so the menu is dismissed and nothing is added.
    modMP3Playlist::ChoosePlaylistAndAdd(kFalse);
    EXPECT_EQ(second->lvwMP3PlayList->ListItems().Count(), 1);
}

TEST_F(Playlists, TheListSortsByAClickedColumnAndPopsTheActionMenuOnARightClick)
{
    platform::testing::ScriptedPopupPresenter menus;
    frmMP3PlayList* frm = openPlaylist(m3u(u"s.m3u"_s, "/x/b.mp3\n/x/c.mp3\n/x/a.mp3\n"));
    ListViewControl* lvw = frm->lvwMP3PlayList;
    // Clicking a header sorts by that column; the sort key is the column index less one.
    emit lvw->ColumnClick(lvw->ColumnHeaders().Item(TrackListColumns::kFullName));
    EXPECT_TRUE(lvw->Sorted());
    EXPECT_EQ(lvw->SortKey(), TrackListColumns::kFullName - 1);
    const std::int16_t order = lvw->SortOrder();
    emit lvw->ColumnClick(lvw->ColumnHeaders().Item(TrackListColumns::kFullName));
    EXPECT_NE(lvw->SortOrder(), order) << "each click flips the order";

    // A button-1 mouse-up shows no menu; only button 2 pops the action menu.
    emit lvw->MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(menus.popups.isEmpty());
    emit lvw->MouseUp(2, 0, 0, 0);
    ASSERT_EQ(menus.popups.size(), 1);
    EXPECT_TRUE(menus.popups[0].entries.contains(u"Remove Selected From Playlist"_s))
        << menus.popups[0].entries.join(u'|').toStdString();
}

TEST_F(Playlists, RemovingTracksLeavesTheFileAlone)
{
    const QString file = m3u(u"r.m3u"_s, "/x/1.mp3\n/x/2.mp3\n/x/3.mp3\n");
    frmMP3PlayList* frm = openPlaylist(file);
    select(frm->lvwMP3PlayList, {2});
    // True removes only the selected row, so p2 goes and p1, p3 stay.
    modMP3Playlist::RemovePlaylistTracks(frm->lvwMP3PlayList, kTrue);
    EXPECT_EQ(keys(frm->lvwMP3PlayList), QStringList({u"p1"_s, u"p3"_s}));
    // False removes every row.
    modMP3Playlist::RemovePlaylistTracks(frm->lvwMP3PlayList, kFalse);
    EXPECT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 0);
    // Removing rows changes only the list; the file keeps all three lines.
    EXPECT_EQ(fileText(file), u"/x/1.mp3\n/x/2.mp3\n/x/3.mp3\n"_s);
}

TEST_F(Playlists, ThePlayerPlaylistWindowIsMinimisedInsteadOfClosedWhileItFollowsThePlayer)
{
    write(playerListFile(), "/x/1.mp3\n");
    frmMP3PlayList* player = openPlaylist(playerListFile());
    // A QPointer to the frame reads as null if the frame is deleted, so the later checks do not
    // touch a freed frame.
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(player->parentWidget());
    // With the option set, the player's window refuses to close and is minimised instead.
    setting(u"Options"_s, u"ZephloPlaylist"_s, u"1"_s);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isMinimized());
    // An ordinary playlist window closes.
    QPointer<frmMP3PlayList> other = openPlaylist(QString());
    // An ordinary playlist window closes whatever the option says.
    EXPECT_TRUE(platform::formFrame(other)->close());
    // With the option cleared, the player's window closes like any other.
    setting(u"Options"_s, u"ZephloPlaylist"_s, u"0"_s);
    EXPECT_TRUE(frame->close());
}

} // namespace
