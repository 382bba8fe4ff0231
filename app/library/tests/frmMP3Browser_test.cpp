/*
 * Exercises the music browser window: numbering of browser instances and their saved positions,
 * the browse method picked from the settings, switching methods, node, folder and collapse
 * handling, sorting, drag and drop, tree sizing and splitter drags, and what closing writes back
 * to the settings. The fixture class adds helpers to read a saved setting, unload a form and run
 * its deferred deletion, build a small two-artist catalogue with its node file, and send mouse
 * events placed in twips. Most tests end by checking that no message box was raised.
 */
#include "app/library/frmMP3Browser.h"

#include "BrowserTestSupport.h"
#include "app/library/BrowserNavigation.h"
#include "app/library/TrackListFill.h"
#include "platform/testing/ErrorOf.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <QRadioButton>

using namespace browsertest;

namespace {

class BrowserWindow : public BrowserFixture {
protected:
    static QString saved(const QString& section, const QString& key)
    {
        return clsProfile().GetINIString(QString(), section, key);
    }
    static void close(frmMP3Browser* frm)
    {
        // The unload must succeed. Flushing deletes removes the window before the next open, so
        // that instance counting sees only the windows still open.
        ASSERT_TRUE(platform::unloadForm(frm));
        platform::testing::flushDeletes();
    }
    // A catalogue of two artists with the node file made from it.
    static void catalogue()
    {
        // Both artists share the alpha group "B", so they sit under one group node. The collapse
        // tests rely on this when they step up from a band to its group.
        addTrack(u"1.mp3"_s, {{u"Artist"_s, u"Band A"_s}, {u"ArtistAlphaGroup"_s, u"B"_s}});
        addTrack(u"2.mp3"_s, {{u"Artist"_s, u"Band B"_s}, {u"ArtistAlphaGroup"_s, u"B"_s}});
        const QString section = u"frmMP3Browser|tvwMP3Browser"_s;
        for (const QString& key : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s})
            setting(section, key, u"-1"_s);
        modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
    }
    static void mouse(QWidget* widget, QEvent::Type type, int xTwips, int yTwips, Qt::MouseButton button)
    {
        // Positions are given in twips, like the window's own geometry, and converted to the
        // widget's pixels.
        const QPointF at(platform::twipsToPixels(xTwips), platform::twipsToPixels(yTwips));
        // A release reports no buttons held, while a press or move reports the given button as
        // held. This lets the splitter code tell a drag from a plain move.
        QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
};

TEST_F(BrowserWindow, InstanceNumbersCountBrowserWindowsOnly)
{
    // The saved position for the second instance comes back as pixels: 1500 and 750 twips become
    // the top-left corner 100, 50 that is checked below.
    setting(u"Form Positions"_s, u"MP3Browser2Pos"_s, u"1500 750 9000 6000"_s);
    // A playlist window named so is no browser window.
    platform::testing::TestForm* other = makeChild(u"frmMP3PlayList"_s, u"Browser favourites.m3u"_s);
    showChild(other);
    frmMP3Browser* first = openBrowser(u"1"_s);
    frmMP3Browser* second = openBrowser(u"1"_s);
    EXPECT_EQ(first->BrowserInstance(), 1);
    EXPECT_EQ(second->BrowserInstance(), 2);
    EXPECT_EQ(platform::formGeometry(second).topLeft(), QPoint(100, 50));

    // Numbers are not reserved: the next window counts the open ones again.
    close(first);
    EXPECT_FALSE(saved(u"Form Positions"_s, u"MP3Browser1Pos"_s).isEmpty());
    frmMP3Browser* third = openBrowser(u"1"_s);
    EXPECT_EQ(third->BrowserInstance(), 2);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(BrowserWindow, ItOpensOnTheMethodTheSettingsName)
{
    struct Case {
        QString setting;
        std::int16_t method;
    };
    // Values outside 0 to 2, here "3" and "-1", open on method 1. "2.4" opens on method 2.
    for (const Case& c : {Case{u"0"_s, 0}, Case{u"1"_s, 1}, Case{u"2"_s, 2}, Case{u"3"_s, 1}, Case{u"-1"_s, 1},
                          Case{u"2.4"_s, 2}}) {
        SCOPED_TRACE(c.setting.toStdString());
        frmMP3Browser* frm = openBrowser(c.setting);
        EXPECT_EQ(frm->BrowseMethod(), c.method);
        // The option buttons, the track lists and the trees are all indexed by the method number.
        EXPECT_TRUE(frm->optMethod.at(static_cast<std::size_t>(c.method))->isChecked());
        for (std::int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(frm->lvwMP3Files.at(static_cast<std::size_t>(i))->isVisible(), i == c.method) << i;
        EXPECT_EQ(frm->tvwMP3Browser->isVisible(), c.method == 0);
        EXPECT_EQ(frm->tvwDirBrowser->isVisible(), c.method == 1);
        EXPECT_EQ(frm->tvwPlaylistBrowser->isVisible(), c.method == 2);
        close(frm);
    }
}

TEST_F(BrowserWindow, SwitchingMethodsKeepsEachListAndFillsEachTreeOnce)
{
    catalogue();
    frmMP3Browser* frm = openBrowser(u"0"_s);
    platform::Node* band = nodeOf(frm->tvwMP3Browser, u"Band A"_s);
    ASSERT_NE(band, nullptr);
    // A click on an artist node puts its text into the title after " :- ".
    emit frm->tvwMP3Browser->NodeClick(band);
    EXPECT_EQ(frm->windowTitle(), u"Browser :- Band A"_s);
    const std::int32_t nodes = frm->tvwMP3Browser->Nodes().Count();
    // This node is added by hand. The node count after switching back proves the tree was not
    // refilled.
    frm->tvwMP3Browser->Nodes().Add(QString(), 0, u"mine"_s, u"mine"_s);

    // Switching methods resets the title to the bare "Browser", and switching back does not
    // restore the artist.
    frm->optMethod[1]->click();
    EXPECT_EQ(frm->BrowseMethod(), 1);
    EXPECT_EQ(frm->windowTitle(), u"Browser"_s);
    frm->optMethod[0]->click();
    EXPECT_EQ(frm->windowTitle(), u"Browser"_s);
    EXPECT_EQ(frm->tvwMP3Browser->Nodes().Count(), nodes + 1);
    // The catalogue list still holds Band A's one track after the round trip.
    EXPECT_EQ(texts(frm->lvwMP3Files[0], 1), QStringList{u"1.mp3"_s});
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(BrowserWindow, OnlyALeftClickOnANodeShowsItsTracks)
{
    catalogue();
    frmMP3Browser* frm = openBrowser(u"0"_s);
    platform::TreeViewControl* tree = frm->tvwMP3Browser;
    platform::Node* band = nodeOf(tree, u"Band B"_s);
    ASSERT_NE(band, nullptr);
    // Button 2 pressed before the node click stops the click from filling the list. A later
    // button-1 press lets the same click fill it.
    emit tree->MouseDown(2, 0, 0, 0);
    emit tree->NodeClick(band);
    EXPECT_EQ(frm->lvwMP3Files[0]->ListItems().Count(), 0);
    emit tree->MouseDown(1, 0, 0, 0);
    emit tree->NodeClick(band);
    EXPECT_EQ(texts(frm->lvwMP3Files[0], 1), QStringList{u"2.mp3"_s});

    // Collapsing a catalogue node only deselects it.
    band->setSelected(true);
    emit tree->Collapse(band);
    EXPECT_FALSE(band->Selected());
    // The list keeps the one row from the earlier click.
    EXPECT_EQ(frm->lvwMP3Files[0]->ListItems().Count(), 1);
}

TEST_F(BrowserWindow, TheBrowseMenusCollapsesRefillTheWindowsList)
{
    // With this hook, the module-level collapse commands refill the browser window's own list.
    shellHooks().FillMP3ListViewControl = FillBrowserWindowList;
    catalogue();
    frmMP3Browser* frm = openBrowser(u"0"_s);
    platform::Node* band = nodeOf(frm->tvwMP3Browser, u"Band B"_s);
    ASSERT_NE(band, nullptr);
    band->EnsureVisible();
    band->setSelected(true);
    emit frm->tvwMP3Browser->NodeClick(band);
    ASSERT_EQ(texts(frm->lvwMP3Files[0], 1), QStringList{u"2.mp3"_s});
    // Collapsing from Band B moves up to its group "B". Both tracks then show and the title names
    // the group.
    modMP3Browser::CollapseBrowserNode();
    EXPECT_EQ(texts(frm->lvwMP3Files[0], 1), QStringList({u"1.mp3"_s, u"2.mp3"_s}));
    EXPECT_EQ(frm->windowTitle(), u"Browser :- B"_s);

    track(u"a/1.mp3"_s, "One", "Band");
    track(u"a/sub/2.mp3"_s, "Two", "Band");
    frm->optMethod[1]->click();
    frm->tvwDirBrowser->setSelectedFolder(music(u"a/sub"_s));
    emit frm->tvwDirBrowser->FolderClick(frm->tvwDirBrowser->SelectedFolder());
    ASSERT_EQ(texts(frm->lvwMP3Files[1], 1), QStringList{u"Two"_s});
    // Collapsing from a/sub moves up to a, whose list holds only the track directly in it, "One".
    modMP3Browser::CollapseBrowserNode();
    EXPECT_EQ(texts(frm->lvwMP3Files[1], 1), QStringList{u"One"_s});
    EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + music(u"a"_s));
    // Collapsing the whole tree selects the root folder and titles the window with its path.
    modMP3Browser::CollapseBrowserTree();
    EXPECT_EQ(frm->tvwDirBrowser->SelectedFolder().FullPath(), frm->tvwDirBrowser->RootFolder().FullPath());
    EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + frm->tvwDirBrowser->RootFolder().FullPath());
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();

    platform::testing::TestForm* other = makeChild(u"frmMP3Search"_s);
    EXPECT_EQ(platform::testing::errorOf([&] {
                  // A form that is not a browser window makes the fill end with the object-not-set
                  // error.
                  FillBrowserWindowList(other, nullptr, music(u"a"_s), frm->lvwMP3Files[1], 1);
              }),
              platform::kErrObjectNotSet);
    EXPECT_EQ(texts(frm->lvwMP3Files[1], 1), QStringList()) << "another window's list is not touched";
}

TEST_F(BrowserWindow, CollapseAllWithNothingSelectedShowsTheRootQuietly)
{
    shellHooks().FillMP3ListViewControl = FillBrowserWindowList;
    catalogue();
    // After a collapse of the whole tree, the root is titled and lists nothing, no box was raised,
    // and the prevent flag is left false.
    const auto expectRootShown = [this](frmMP3Browser* frm, platform::TreeViewControl* tree, std::size_t list) {
        const platform::Node* root = tree->Nodes().Item(1);
        EXPECT_EQ(frm->windowTitle(), QString(u"Browser :- "_s + root->Text()));
        EXPECT_EQ(frm->lvwMP3Files[list]->ListItems().Count(), 0) << "the root lists no tracks";
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
        EXPECT_FALSE(frm->bPreventCollapseRefresh);
    };

    // A browser just opened has nothing selected.
    frmMP3Browser* catalogueBrowser = openBrowser(u"0"_s);
    platform::TreeViewControl* catalogueTree = catalogueBrowser->tvwMP3Browser;
    // A browser that was just opened has no selected node, which is the case this test covers
    // first.
    ASSERT_EQ(catalogueTree->SelectedItem(), nullptr);
    modMP3Browser::CollapseBrowserTree();
    expectRootShown(catalogueBrowser, catalogueTree, 0);

    // A node the collapse closes is no longer selected.
    platform::Node* band = nodeOf(catalogueTree, u"Band B"_s);
    ASSERT_NE(band, nullptr);
    band->EnsureVisible();
    // The group node is the band's parent. Selecting and clicking it leaves a selection that the
    // collapse must clear.
    platform::Node* group = band->Parent();
    group->setSelected(true);
    emit catalogueTree->NodeClick(group);
    modMP3Browser::CollapseBrowserTree();
    expectRootShown(catalogueBrowser, catalogueTree, 0);

    // A second browser, on playlists, is opened and then collapsed. The root check is run against
    // this window.
    frmMP3Browser* playlistBrowser = openBrowser(u"2"_s);
    ASSERT_EQ(playlistBrowser->tvwPlaylistBrowser->SelectedItem(), nullptr);
    modMP3Browser::CollapseBrowserTree();
    expectRootShown(playlistBrowser, playlistBrowser->tvwPlaylistBrowser, 2);
}

TEST_F(BrowserWindow, CollapsingAPlaylistNodeShowsItsTracksUnlessPrevented)
{
    frmMP3Browser* frm = openBrowser(u"2"_s);
    // The node key is "pl|" followed by the path. The hook below receives only the part after the
    // bar, "/lists/a.m3u".
    platform::Node* list =
        frm->tvwPlaylistBrowser->Nodes().Add(QString(), 0, u"pl|/lists/a.m3u"_s, u"a.m3u"_s, u"Playlist"_s);
    QStringList opened;
    shellHooks().OpenPlaylist = [&](ListViewControl* lvw, const QString& file, platform::Flag, platform::Flag,
                                    platform::Flag, platform::Flag) {
        EXPECT_EQ(lvw, frm->lvwMP3Files[2]);
        opened.append(file);
    };
    // Unlike a click, a collapse opens the playlist even after a button-2 press.
    emit frm->tvwPlaylistBrowser->MouseDown(2, 0, 0, 0);
    emit frm->tvwPlaylistBrowser->Collapse(list);
    EXPECT_EQ(opened, QStringList{u"/lists/a.m3u"_s});
    // Setting the flag through the property system makes the next collapse open nothing.
    frm->setProperty("bPreventCollapseRefresh", true);
    emit frm->tvwPlaylistBrowser->Collapse(list);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(BrowserWindow, SortingATrackListWritesItsColumnForTheNextQueries)
{
    frmMP3Browser* frm = openBrowser(u"1"_s);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ListViewControl* lvw = frm->lvwMP3Files.at(i);
        // Header Item(i + 2) gives sort key i + 1. For example, list 0 clicked on header 2 sorts
        // by key 1. Each click saves that header's key as SortOrder.
        const QString key = lvw->ColumnHeaders().Item(static_cast<std::int32_t>(i) + 2)->Key();
        emit lvw->ColumnClick(lvw->ColumnHeaders().Item(static_cast<std::int32_t>(i) + 2));
        EXPECT_EQ(lvw->SortKey(), static_cast<std::int16_t>(i) + 1);
        EXPECT_EQ(saved(u"MP3Browser"_s, u"SortOrder"_s), key);
    }
    // The local playlist pane sorts, and writes nothing.
    emit frm->lvwMP3PlayList->ColumnClick(frm->lvwMP3PlayList->ColumnHeaders().Item(1));
    EXPECT_EQ(frm->lvwMP3PlayList->SortKey(), 0);
    // The value saved is still the key from the last track-list click, on list 2's fourth header.
    EXPECT_EQ(saved(u"MP3Browser"_s, u"SortOrder"_s), u"Year"_s);
}

TEST_F(BrowserWindow, RowsDroppedOnThePaneComeFromTheListTheDragStartedIn)
{
    frmMP3Browser* frm = openBrowser(u"1"_s);
    QStringList drops;
    shellHooks().AddToPlaylist = [&](ListViewControl* source, ListViewControl* target, platform::Flag bAll,
                                     const QString& file, platform::Flag bExport) {
        // Each drop is recorded as five digits: source is list 1, target is the pane, bAll, file
        // is the temp list file, and bExport. "1101-1" means the flag arrived as -1.
        drops.append(QString::number(source == frm->lvwMP3Files[1]) + QString::number(target == frm->lvwMP3PlayList)
                     + QString::number(bAll) + QString::number(file == modWorkFiles::cTempListFile)
                     + QString::number(bExport));
    };
    // Starting a drag records the source list. The drop below reads it from there.
    emit frm->lvwMP3Files[1]->OLEStartDrag();
    EXPECT_EQ(modListView::lvwDragSource, frm->lvwMP3Files[1]);
    emit frm->lvwMP3PlayList->OLEDragDrop();
    EXPECT_EQ(drops, QStringList{u"1101-1"_s});
    emit frm->lvwMP3PlayList->OLEStartDrag();
    EXPECT_EQ(modListView::lvwDragSource, frm->lvwMP3PlayList);
}

TEST_F(BrowserWindow, TheTreeSizesComeFromTheSettingsAndGoBackOnClose)
{
    struct Case {
        const char* what;
        QString pane;
        QString width;
        QString height;
        std::int32_t treeWidth;
        std::int32_t treeHeight; // 0: the tree takes the whole height
        QString savedHeight;
    };
    // A missing value, zero or a non-number gives the default 2000 by 3300. Without the pane, the
    // tree takes the picture's height less 30 and less the method container's height.
    for (const Case& c : {Case{"missing", u"1"_s, QString(), QString(), 2000, 3300, u"3300"_s},
                          Case{"zero and not a number", u"1"_s, u"0"_s, u"tall"_s, 2000, 3300, u"3300"_s},
                          Case{"saved", u"1"_s, u"2500"_s, u"2800"_s, 2500, 2800, u"2800"_s},
                          Case{"without the pane", u"0"_s, u"2500"_s, u"2800"_s, 2500, 0, u"2800"_s}}) {
        SCOPED_TRACE(c.what);
        setting(u"Options"_s, u"BrowserPlaylist"_s, c.pane);
        setting(u"MP3Browser"_s, u"BrowserWidth"_s, c.width);
        setting(u"MP3Browser"_s, u"BrowserHeight"_s, c.height);
        frmMP3Browser* frm = openBrowser(u"1"_s);
        EXPECT_EQ(frm->lvwMP3PlayList->isVisible(), c.pane == u"1"_s);
        EXPECT_EQ(frm->TreeSize().width, c.treeWidth);
        const std::int32_t height = c.treeHeight != 0 ? c.treeHeight
                                                      : platform::pixelsToTwips(frm->picMP3Browser->height()) - 30
                                                            - platform::pixelsToTwips(frm->picMethodContainer->height());
        EXPECT_EQ(frm->TreeSize().height, height);
        close(frm);
        // The width is written back in every case, including the default.
        EXPECT_EQ(saved(u"MP3Browser"_s, u"BrowserWidth"_s), QString::number(c.treeWidth));
        // The height is the pane's to keep: without it nothing is written.
        EXPECT_EQ(saved(u"MP3Browser"_s, u"BrowserHeight"_s), c.savedHeight);
    }
}

TEST_F(BrowserWindow, DraggingASplitterResizesTheTreeWithinItsLimits)
{
    setting(u"Options"_s, u"BrowserPlaylist"_s, u"1"_s);
    frmMP3Browser* frm = openBrowser(u"1"_s);
    frm->parentWidget()->resize(800, 600);
    QCoreApplication::processEvents();
    QWidget* surface = frm->picMP3Browser;
    // The splitter is grabbed 15 twips to the right of the tree's edge, level with y 600.
    const BrowserPanes::TreeSize before = frm->TreeSize();
    // Over the vertical splitter, then dragged right.
    mouse(surface, QEvent::MouseMove, before.width + 15, 600, Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::SizeHorCursor);
    mouse(surface, QEvent::MouseButtonPress, before.width + 15, 600, Qt::LeftButton);
    mouse(surface, QEvent::MouseMove, 3000, 600, Qt::LeftButton);
    // Dragging to x 3000 makes the tree 3000 twips wide, which is 200 pixels for the tree widget.
    EXPECT_EQ(frm->TreeSize(), (BrowserPanes::TreeSize{3000, before.height}));
    EXPECT_EQ(frm->tvwDirBrowser->width(), 200);
    // Past the limit the width stays.
    mouse(surface, QEvent::MouseMove, 1995, 600, Qt::LeftButton);
    EXPECT_EQ(frm->TreeSize().width, 3000);
    mouse(surface, QEvent::MouseButtonRelease, 1995, 600, Qt::LeftButton);
    // After the release, moves no longer drag the splitter.
    mouse(surface, QEvent::MouseMove, 2500, 600, Qt::NoButton);
    EXPECT_EQ(frm->TreeSize().width, 3000);
}

TEST_F(BrowserWindow, ClosingSavesTheSelectedNodeAndFolderAndAWindowWithoutAFolderClosesToo)
{
    catalogue();
    setting(u"MyComputer"_s, u"Folder"_s, u"/kept"_s);
    frmMP3Browser* frm = openBrowser(u"0"_s);
    nodeOf(frm->tvwMP3Browser, u"Band B"_s)->setSelected(true);
    close(frm);
    // The saved value is the selected node's key as the tree holds it. The node was only selected,
    // never clicked.
    EXPECT_EQ(saved(u"frmMP3Browser|tvwMP3Browser"_s, u"NodeKey"_s), u"arbband b"_s);
    // No folder was selected: the saved one stays.
    EXPECT_EQ(saved(u"MyComputer"_s, u"Folder"_s), u"/kept"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();

    frm = openBrowser(u"1"_s);
    // Selecting a folder is enough for closing to save it under MyComputer.
    frm->tvwDirBrowser->setSelectedFolder(music());
    close(frm);
    EXPECT_EQ(saved(u"MyComputer"_s, u"Folder"_s), music());

    // With NodeSave on, the folder tree shows the saved folder and its tracks the first time.
    track(u"1.mp3"_s, "One", "Band");
    // NodeSave at -1 makes the next folder browser reopen on the saved folder and list its track
    // at once.
    setting(u"frmMP3Browser|tvwMP3Browser"_s, u"NodeSave"_s, u"-1"_s);
    frm = openBrowser(u"1"_s);
    EXPECT_EQ(frm->tvwDirBrowser->SelectedFolder().FullPath(), music());
    EXPECT_EQ(texts(frm->lvwMP3Files[1], 1), QStringList{u"One"_s});
    EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + music());
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

} // namespace
