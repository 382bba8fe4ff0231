/*
 * Tests FillLVWFromSQL and FillMP3ListViewControl through a browser form whose three methods each
 * have their own list: index 0 pairs with the catalogue tree, 1 with the folder tree and 2 with
 * the playlist tree. The tests check row keys and columns, how the running number is padded, the
 * caption "Browser :- <node>", and the Count and TrackTime status panels. They also cover the
 * switch of sort key after a fill, cancelling through the progress form, failures that empty the
 * list, playlist nodes opened through shellHooks, folder listings, and restoring a saved node when
 * the browser opens.
 */
#include "app/library/TrackListFill.h"

#include "BrowserTestSupport.h"
#include "dialogs/progress/frmProgress.h"
#include "dialogs/progress/modProgress.h"
#include "platform/ui/FolderTreeControl.h"

#include <QPushButton>
#include <QTimer>

using namespace browsertest;
using modMP3Browser::FillLVWFromSQL;
using modMP3Browser::FillMP3ListViewControl;

namespace {

class TrackListFill : public BrowserFixture {
protected:
    // The browser options as the program's first start writes them.
    static void treeOptions()
    {
        const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
        for (const QString& key : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s})
            setting(section, key, u"-1"_s);
        for (const QString& key : {u"az1"_s, u"az2"_s, u"ar1"_s, u"ge1"_s, u"co1"_s})
            setting(section, key, u"0"_s);
    }
    // A browser on its catalogue tree, made from the node file of the catalogue as it stands.
    frmMP3Browser* catalogueBrowser()
    {
        treeOptions();
        // The tree is built from the node file that FillTreeViewNodeFile writes from the
        // catalogue, so tracks must be added before this call to appear as nodes.
        modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
        frmMP3Browser* frm = openBrowser(u"0"_s);
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
        return frm;
    }
    void click(frmMP3Browser* frm, const QString& text, std::int16_t method = 0)
    {
        // Method 0 looks the node up in the catalogue tree and every other method in the playlist
        // tree; the list is chosen by the method index.
        platform::TreeViewControl* tree = method == 0 ? frm->tvwMP3Browser : frm->tvwPlaylistBrowser;
        Node* node = nodeOf(tree, text);
        ASSERT_NE(node, nullptr) << text.toStdString();
        FillMP3ListViewControl(node, frm->lvwMP3Files.at(static_cast<std::size_t>(method)), frm->filDirBrowser,
                               method);
    }
    // Tracks numbered first to last.
    static void tracks(int first, int last)
    {
        for (int i = first; i <= last; ++i)
            addTrack(QString::number(i).rightJustified(3, u'0') + u".mp3"_s, {{u"Artist"_s, u"Band"_s}});
    }
};

TEST_F(TrackListFill, EachRecordGivesARowKeyedAndNumberedInQueryOrder)
{
    addTrack(u"b.mp3"_s, {{u"Artist"_s, u"O'Brien"_s}, {u"Album"_s, u"[Live]"_s}, {u"Year"_s, u"1999"_s},
                          {u"Genre"_s, u"Rock"_s}, {u"PlayLength"_s, u"3:05"_s}, {u"BitRate"_s, 128}});
    addTrack(u"a.mp3"_s, {{u"Track"_s, QVariant()}});
    frmMP3Browser* frm = catalogueBrowser();
    ListViewControl* lvw = frm->lvwMP3Files[0];
    // Ordering by FileName descending puts b.mp3 first, so it gets the key Track1 and running
    // number 1 even though it was added first.
    FillLVWFromSQL(u"SELECT * FROM MP3Files ORDER BY FileName DESC"_s, lvw, kTrue);

    ASSERT_EQ(lvw->ListItems().Count(), 2);
    const platform::ListItem* first = lvw->ListItems().Item(1);
    EXPECT_EQ(first->Key(), u"Track1"_s);
    EXPECT_EQ(first->Tag(), u"/m/b.mp3"_s);
    QStringList row{first->Text()};
    for (int column = 2; column <= 13; ++column)
        row.append(first->SubItems(column - 1));
    EXPECT_EQ(row, QStringList({u"b.mp3"_s, u"O'Brien"_s, u"[Live]"_s, u"1999"_s, u"Rock"_s, QString(), u"/m/b.mp3"_s,
                                u"3:05"_s, u"128"_s, QString(), u"1"_s, u"1"_s, u"0"_s}));
    // A Null field reads as the empty text.
    EXPECT_EQ(lvw->ListItems().Item(2)->Key(), u"Track2"_s);
    EXPECT_EQ(lvw->ListItems().Item(2)->Text(), QString());
    EXPECT_EQ(lvw->ListItems().Item(2)->SubItems(TrackListColumns::kMP3ID - 1), u"2"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(TrackListFill, TheRunningNumberIsPaddedToTheWidthOfTheRowCount)
{
    frmMP3Browser* frm = catalogueBrowser();
    ListViewControl* lvw = frm->lvwMP3Files[0];
    struct Case {
        int rows;
        QStringList firstAndLast;
    };
    int made = 0;
    // The tracks accumulate across cases, 9 then 10 then 150, so each fill sees exactly c.rows
    // records. The numbers pad to the width of the count: 10 rows give "01" to "10".
    for (const Case& c : {Case{9, {u"1"_s, u"9"_s}}, Case{10, {u"01"_s, u"10"_s}}, Case{150, {u"001"_s, u"150"_s}}}) {
        SCOPED_TRACE(c.rows);
        tracks(made + 1, c.rows);
        made = c.rows;
        FillLVWFromSQL(u"SELECT * FROM MP3Files"_s, lvw, kFalse);
        const QStringList numbers = texts(lvw, TrackListColumns::kNo);
        ASSERT_EQ(numbers.size(), c.rows);
        EXPECT_EQ((QStringList{numbers.constFirst(), numbers.constLast()}), c.firstAndLast);
    }
    // No rows: an empty list, and 0 tracks in the status bar.
    modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
    lvw->setVisible(true);
    FillMP3ListViewControl(nodeOf(frm->tvwMP3Browser, u"All Tracks"_s), lvw, frm->filDirBrowser, 0);
    EXPECT_EQ(lvw->ListItems().Count(), 0);
    EXPECT_EQ(panel(frm, u"Count"_s), u"0 tracks"_s);
}

TEST_F(TrackListFill, ANodeListsItsTracksAndTheCaptionAndTotalsFollow)
{
    addTrack(u"1.mp3"_s, {{u"Artist"_s, u"Band A"_s}, {u"ArtistAlphaGroup"_s, u"B"_s}, {u"Album"_s, u"One"_s},
                          {u"PlayLength"_s, u"1:00"_s}});
    addTrack(u"2.mp3"_s, {{u"Artist"_s, u"band a"_s}, {u"ArtistAlphaGroup"_s, u"B"_s}, {u"Album"_s, u"One"_s},
                          {u"PlayLength"_s, u"2:00"_s}});
    // A pipe, brackets, %, _, *, ? and quotes in the names, plus a Cyrillic artist below, check
    // that each node matches its names literally. "Band A" listing both "Band A" and "band a"
    // shows that the artist match ignores case.
    addTrack(u"3.mp3"_s, {{u"Artist"_s, u"AC|DC [100%_*?]"_s}, {u"ArtistAlphaGroup"_s, u"A"_s},
                          {u"Album"_s, u"O'Neil \"Q\""_s}});
    addTrack(u"4.mp3"_s, {{u"Artist"_s, u"Дельта"_s}, {u"ArtistAlphaGroup"_s, u"~"_s}, {u"Album"_s, u"Artists"_s}});
    frmMP3Browser* frm = catalogueBrowser();
    ListViewControl* lvw = frm->lvwMP3Files[0];
    struct Case {
        QString node;
        QStringList files;
    };
    for (const Case& c : {Case{u"Band A"_s, {u"1.mp3"_s, u"2.mp3"_s}},
                          Case{u"AC|DC [100%_*?]"_s, {u"3.mp3"_s}},
                          Case{u"Дельта"_s, {u"4.mp3"_s}},
                          Case{u"All Tracks"_s, {u"1.mp3"_s, u"2.mp3"_s, u"3.mp3"_s, u"4.mp3"_s}},
                          // Branches list nothing, not the tracks of an album or artist of their name.
                          Case{u"Artists"_s, {}},
                          Case{u"Albums"_s, {}},
                          Case{u"Genres"_s, {}}}) {
        SCOPED_TRACE(c.node.toStdString());
        click(frm, c.node);
        QStringList files = texts(lvw, 1);
        files.sort();
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + c.node);
        EXPECT_EQ(panel(frm, u"Count"_s), QString::number(c.files.size()) + u" tracks"_s);
    }
    click(frm, u"Band A"_s);
    // The total time adds the play lengths of the two "Band A" tracks: 1:00 + 2:00 gives
    // 00h:03m:00s.
    EXPECT_EQ(panel(frm, u"TrackTime"_s).trimmed(), u"Total Time: 00h:03m:00s"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(TrackListFill, AListSortedByTheShuffleKeyIsSortedByTheRunningNumberAfterAFill)
{
    for (const QString& name : {u"c.mp3"_s, u"a.mp3"_s, u"b.mp3"_s})
        addTrack(name, {{u"Artist"_s, u"Band"_s}});
    frmMP3Browser* frm = catalogueBrowser();
    ListViewControl* lvw = frm->lvwMP3Files[0];
    struct Case {
        int sortKey;
        int order;
        int sortKeyAfter;
    };
    // A list sorted by the shuffle column switches to the running-number column after a fill,
    // while any other sort key stays. In both cases the sort order becomes 0 and sorting stays on.
    for (const Case& c : {Case{TrackListColumns::kRandom - 1, 1, TrackListColumns::kNo - 1},
                          Case{TrackListColumns::kTrack - 1, 1, TrackListColumns::kTrack - 1}}) {
        SCOPED_TRACE(c.sortKey);
        lvw->setSortKey(static_cast<std::int16_t>(c.sortKey));
        lvw->setSortOrder(static_cast<std::int16_t>(c.order));
        lvw->setSorted(true);
        click(frm, u"All Tracks"_s);
        EXPECT_EQ(lvw->SortKey(), c.sortKeyAfter);
        EXPECT_EQ(lvw->SortOrder(), 0);
        EXPECT_TRUE(lvw->Sorted());
    }
    EXPECT_EQ(shownTexts(lvw), QStringList({u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}));
}

TEST_F(TrackListFill, ACancelledFillKeepsItsRowsAndTheTotalsCountThem)
{
    tracks(1, 300);
    frmMP3Browser* frm = catalogueBrowser();
    ListViewControl* lvw = frm->lvwMP3Files[0];
    setting(u"MP3Browser"_s, u"ProgressBarThreshold"_s, u"1"_s);
    QString caption;
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        const auto& progress = modProgress::state();
        // The cancel waits until the fill has added at least one row, so the kept rows are never
        // empty.
        if (progress.form && progress.form->isVisible() && lvw->ListItems().Count() > 0) {
            cancel.stop();
            caption = progress.form->windowTitle();
            boxes_.answer(MessageResult::kYes);
            progress.form->cmdCancel->click();
        }
    });
    cancel.start();
    click(frm, u"All Tracks"_s);
    const std::int32_t rows = lvw->ListItems().Count();
    ASSERT_GT(rows, 0);
    EXPECT_LT(rows, 300);
    EXPECT_EQ(caption, u"Loading Tracks"_s);
    // The last kept number is padded to the width of the 300 records queried, not of the rows
    // kept: 42 kept rows end with "042".
    EXPECT_EQ(texts(lvw, TrackListColumns::kNo).constLast(), QString::number(rows).rightJustified(3, u'0'));
    EXPECT_EQ(panel(frm, u"Count"_s), QString::number(rows) + u" tracks"_s);
    EXPECT_EQ(frm->windowTitle(), u"Browser :- All Tracks"_s);
    EXPECT_TRUE(lvw->Sorted());
    EXPECT_EQ(modProgress::state().form, nullptr);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(TrackListFill, AFailedFillLeavesNoRowsOfTheListBeforeAndTheTotalsSaySo)
{
    tracks(1, 3);
    frmMP3Browser* frm = catalogueBrowser();
    // The list for method 2 is filled first and given a caption detail, so the test can show that
    // a failed fill clears both.
    frm->SelectMethod(2);
    ListViewControl* lvw = frm->lvwMP3Files[2];
    FillLVWFromSQL(u"SELECT * FROM MP3Files"_s, lvw, kFalse);
    frm->SetCaptionDetail(u"before"_s);
    ASSERT_EQ(lvw->ListItems().Count(), 3);
    // The node key is prefixed with "pl|" and the opened file is everything after that first pipe;
    // the pipe inside the name is kept.
    Node* list = frm->tvwPlaylistBrowser->Nodes().Add(QString(), 0, u"pl|/lists/a|b.m3u"_s, u"a|b.m3u"_s,
                                                     u"Playlist"_s);
    QString opened;
    shellHooks().OpenPlaylist = [&](ListViewControl*, const QString& file, platform::Flag, platform::Flag,
                                    platform::Flag, platform::Flag) {
        opened = file;
        platform::raiseError(platform::kErrFileNotFound, u"test"_s);
    };
    FillMP3ListViewControl(list, lvw, frm->filDirBrowser, 2);
    EXPECT_EQ(opened, u"/lists/a|b.m3u"_s);
    // The hook's error is reported once, under FillMP3ListViewControl, and the list is left empty.
    EXPECT_EQ(reportedProcedures(), QStringList{u"FillMP3ListViewControl"_s});
    EXPECT_EQ(lvw->ListItems().Count(), 0);
    EXPECT_EQ(frm->windowTitle(), u"Browser :- a|b.m3u"_s);
    EXPECT_EQ(panel(frm, u"Count"_s), u"0 tracks"_s);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(TrackListFill, APlaylistNodeOpensItsFileAndAnyOtherNodeEmptiesTheList)
{
    tracks(1, 2);
    frmMP3Browser* frm = openBrowser(u"2"_s);
    ListViewControl* lvw = frm->lvwMP3Files[2];
    platform::NodeCollection& nodes = frm->tvwPlaylistBrowser->Nodes();
    nodes.Add(QString(), 0, u"folder"_s, u"My Playlist Folder"_s, u"Closed"_s);
    Node* file = nodes.Add(u"folder"_s, 4, u"pl|/lists/road|trip.m3u"_s, u"road|trip.m3u"_s, u"Playlist"_s);
    QStringList opened;
    shellHooks().OpenPlaylist = [&](ListViewControl* list, const QString& name, platform::Flag bAppend,
                                    platform::Flag lMsg, platform::Flag bUpdate, platform::Flag bProgress) {
        // The record shows whether the list is lvw, followed by each flag's value. "10-10-1" means
        // the right list, no append, message flag -1, no update and progress flag -1.
        opened.append(name + u' ' + QString::number(list == lvw) + QString::number(bAppend) + QString::number(lMsg)
                     + QString::number(bUpdate) + QString::number(bProgress));
        FillLVWFromSQL(u"SELECT * FROM MP3Files"_s, list, kFalse);
    };
    FillMP3ListViewControl(file, lvw, frm->filDirBrowser, 2);
    EXPECT_EQ(opened, QStringList{u"/lists/road|trip.m3u 10-10-1"_s});
    EXPECT_EQ(lvw->ListItems().Count(), 2);
    EXPECT_EQ(frm->windowTitle(), u"Browser :- road|trip.m3u"_s);

    // A node that is not a playlist empties the list without calling the hook; the caption still
    // takes its text.
    FillMP3ListViewControl(nodes.Item(u"folder"_s), lvw, frm->filDirBrowser, 2);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(lvw->ListItems().Count(), 0);
    EXPECT_EQ(frm->windowTitle(), u"Browser :- My Playlist Folder"_s);
    EXPECT_EQ(panel(frm, u"Count"_s), u"0 tracks"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(TrackListFill, AFolderListsItsMusicFilesAndAFailedFolderQueryIsReportedOnce)
{
    const QString folder = music(u"O'Brien [1]"_s);
    track(u"O'Brien [1]/1.mp3"_s, "One", "Band");
    track(u"O'Brien [1]/2.mp3"_s, "Two", "Band");
    track(u"O'Brien [1]/sub/3.mp3"_s, "Three", "Band");
    frmMP3Browser* frm = openBrowser(u"1"_s);
    ListViewControl* lvw = frm->lvwMP3Files[1];
    frm->tvwDirBrowser->setSelectedFolder(folder);
    FillMP3ListViewControl(frm->tvwDirBrowser->SelectedFolder(), lvw, frm->filDirBrowser, 1);
    // Only the two files directly in the folder are listed; sub/3.mp3 is left out.
    EXPECT_EQ(texts(lvw, 1), QStringList({u"One"_s, u"Two"_s}));
    EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + folder);
    EXPECT_EQ(panel(frm, u"Count"_s), u"2 tracks"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();

    // With the catalogue closed, building the folder query fails: it is reported once under
    // BuildMyComputerSQL, the fill itself adds no report, and the list is empty.
    modMain::dbCatalogue.Close();
    FillMP3ListViewControl(frm->tvwDirBrowser->SelectedFolder(), lvw, frm->filDirBrowser, 1);
    // The closed catalogue has no total for the main window's status bar either.
    EXPECT_EQ(reportedProcedures().count(u"BuildMyComputerSQL"_s), 1);
    EXPECT_FALSE(reportedProcedures().contains(u"FillLVWFromSQL"_s));
    EXPECT_EQ(lvw->ListItems().Count(), 0);
    EXPECT_EQ(panel(frm, u"Count"_s), u"0 tracks"_s);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    // A default Database is put back so that later tests do not see the closed catalogue.
    modMain::dbCatalogue = platform::Database();
}

TEST_F(TrackListFill, TheSavedNodeIsShownWhenTheCatalogueTreeFirstShows)
{
    addTrack(u"1.mp3"_s, {{u"Artist"_s, u"Band A"_s}, {u"ArtistAlphaGroup"_s, u"B"_s}});
    addTrack(u"2.mp3"_s, {{u"Artist"_s, u"Band B"_s}, {u"ArtistAlphaGroup"_s, u"B"_s}});
    const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
    struct Case {
        const char* what;
        QString nodeSave;
        QString nodeKey;
        QStringList rows;
        bool selected;
    };
    // NodeSave "-1" with a node key the tree holds restores and selects that node. "0" still lists
    // its tracks but leaves it unselected. A missing or unknown key lists nothing and keeps the
    // plain "Browser" caption.
    for (const Case& c : {Case{"no saved node", u"-1"_s, QString(), {}, false},
                          Case{"a node the tree no longer holds", u"-1"_s, u"argone"_s, {}, false},
                          Case{"restored and selected", u"-1"_s, u"arbband b"_s, {u"2.mp3"_s}, true},
                          Case{"shown though not selected", u"0"_s, u"arbband b"_s, {u"2.mp3"_s}, false}}) {
        SCOPED_TRACE(c.what);
        setting(section, u"NodeSave"_s, c.nodeSave);
        setting(section, u"NodeKey"_s, c.nodeKey);
        frmMP3Browser* frm = catalogueBrowser();
        EXPECT_EQ(texts(frm->lvwMP3Files[0], 1), c.rows);
        const Node* selected = frm->tvwMP3Browser->SelectedItem();
        EXPECT_EQ(selected != nullptr, c.selected);
        EXPECT_EQ(frm->windowTitle(), c.rows.isEmpty() ? u"Browser"_s : u"Browser :- Band B"_s);
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
        // Unloading the form and flushing deferred deletes makes each case open a fresh browser
        // that reads the settings again.
        platform::unloadForm(frm);
        platform::testing::flushDeletes();
    }
}

} // namespace
