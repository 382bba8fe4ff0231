/*
 * Screenshots the browser window in each of its three browse methods: catalogue, folders and
 * playlists. SetUp writes the settings the window reads, adds four tracks and two playlist files
 * through the fixture's helpers, scans the music folder into the catalogue and builds the node
 * file the catalogue tree is filled from. Each test opens the window on one method, clicks a node
 * or folder, checks the row count and passes the window to expectScreen, which resizes it, checks
 * that no message box appeared and saves the image.
 */
#include "app/library/frmMP3Browser.h"

#include "BrowserTestSupport.h"
#include "app/library/TrackListFill.h"
#include "app/library/modMP3Refresh.h"
#include "platform/testing/Screens.h"
#include "platform/ui/FolderTreeControl.h"

#include <QImage>

using namespace browsertest;

namespace {

// A browser window in each browse method, filled: a small collection in the catalogue and on
// disk, and a playlist folder.
class BrowserScreens : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
        // Writes -1 for each of the five node keys under the tree's section before the node file
        // is built at the end of SetUp. The other browser test writes the same keys in the same
        // order before it builds its node file.
        for (const QString& key : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s})
            setting(section, key, u"-1"_s);
        setting(u"Options"_s, u"BrowserPlaylist"_s, u"1"_s);
        // These two values are read back as the tree size. The sizing test shows a saved width of
        // 2500 coming back as a tree width of 2500.
        setting(u"MP3Browser"_s, u"BrowserWidth"_s, u"3600"_s);
        setting(u"MP3Browser"_s, u"BrowserHeight"_s, u"3900"_s);
        setting(u"Options"_s, u"RootText"_s, u"My Database"_s);
        setting(u"Options"_s, u"PlayListFolder"_s, music(u"Playlists"_s));
        track(u"Nightfall Quartet/Low Tide/01 Harbour.mp3"_s, "Harbour", "Nightfall Quartet", "Low Tide");
        track(u"Nightfall Quartet/Low Tide/02 Lantern.mp3"_s, "Lantern", "Nightfall Quartet", "Low Tide");
        // The apostrophe in both the file name and the title puts a quote into the catalogue rows
        // the screenshots show.
        track(u"Nightfall Quartet/Low Tide/03 O'Neil's Pier.mp3"_s, "O'Neil's Pier", "Nightfall Quartet", "Low Tide");
        // The folder name is accented but the artist tag is not, so the tree and the folder list
        // show different spellings of the same artist.
        track(u"Étoile/Nuits/01 Minuit.mp3"_s, "Minuit", "Etoile", "Nuits");
        playlist(u"Playlists/Road trip.m3u"_s);
        playlist(u"Playlists/Quiet/Late.m3u"_s);
        // The scan must come before the node file is built, because that file is made from the
        // catalogue rows the scan writes.
        modMP3Refresh::UpdateFolder(music(), kTrue, {});
        modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
        // Boxes raised during setup are dropped so that expectScreen's empty-box check covers only
        // the test's own steps.
        boxes_.boxes.clear();
    }
    void expectScreen(frmMP3Browser* frm, const QString& name)
    {
        // A fixed size makes every screenshot the same size. Processing events lets the resize and
        // layout take effect before the checks and the capture.
        frm->parentWidget()->resize(760, 460);
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
        const QString file = platform::testing::saveScreen(*frm->parentWidget(), name);
        // When the screens folder variable is unset, the test stops here as skipped, after the box
        // check, so the image is loaded only when a folder was given.
        if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
            GTEST_SKIP() << "no screens folder set";
        EXPECT_FALSE(QImage(file).isNull());
    }
};

TEST_F(BrowserScreens, TheCatalogueMethodWithAnArtistsTracks)
{
    frmMP3Browser* frm = openBrowser(u"0"_s);
    // The artist nodes are looked up under the node keyed "ar", which is expanded first.
    frm->tvwMP3Browser->Nodes().Item(u"ar"_s)->setExpanded(true);
    Node* artist = nodeOf(frm->tvwMP3Browser, u"Nightfall Quartet"_s);
    ASSERT_NE(artist, nullptr);
    artist->setSelected(true);
    emit frm->tvwMP3Browser->NodeClick(artist);
    // Three rows: the three Nightfall Quartet tracks in Low Tide.
    EXPECT_EQ(frm->lvwMP3Files[0]->ListItems().Count(), 3);
    expectScreen(frm, u"browser_method_catalogue"_s);
}

TEST_F(BrowserScreens, TheFolderMethodWithAFoldersFiles)
{
    frmMP3Browser* frm = openBrowser(u"1"_s);
    const QString folder = music(u"Nightfall Quartet/Low Tide"_s);
    frm->tvwDirBrowser->setSelectedFolder(folder);
    // The click carries the folder that was just selected, as a user's click would.
    emit frm->tvwDirBrowser->FolderClick(frm->tvwDirBrowser->SelectedFolder());
    // Low Tide holds the three Nightfall Quartet files.
    EXPECT_EQ(frm->lvwMP3Files[1]->ListItems().Count(), 3);
    expectScreen(frm, u"browser_method_folders"_s);
}

TEST_F(BrowserScreens, ThePlaylistMethodWithAPlaylistsTracks)
{
    frmMP3Browser* frm = openBrowser(u"2"_s);
    // The playlist windows' part reads the file; here its rows are the catalogue's.
    shellHooks().OpenPlaylist = [](ListViewControl* lvw, const QString&, platform::Flag, platform::Flag,
                                   platform::Flag, platform::Flag) {
        // The hook ignores the playlist file and lists every catalogue row that is not a playlist.
        // That is the four tracks added in SetUp, which is what the count of four below expects.
        modMP3Browser::FillLVWFromSQL(u"SELECT * FROM MP3Files WHERE Playlist = False ORDER BY FullName"_s, lvw,
                                      kFalse);
    };
    // Playlist tree nodes are indexed from 1 to Count. Every node is expanded so that the nested
    // playlist can be found by its text.
    for (std::int32_t index = 1; index <= frm->tvwPlaylistBrowser->Nodes().Count(); ++index)
        frm->tvwPlaylistBrowser->Nodes().Item(index)->setExpanded(true);
    Node* list = nodeOf(frm->tvwPlaylistBrowser, u"Road trip.m3u"_s);
    ASSERT_NE(list, nullptr);
    list->setSelected(true);
    emit frm->tvwPlaylistBrowser->NodeClick(list);
    EXPECT_EQ(frm->lvwMP3Files[2]->ListItems().Count(), 4);
    expectScreen(frm, u"browser_method_playlists"_s);
}

} // namespace
