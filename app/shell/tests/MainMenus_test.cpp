/*
 * Checks the main window's menu bar: the full tree of entries with their captions, shortcuts and
 * hidden items, and what the window's load changes. It also checks that each entry reaches its
 * operation with the right arguments and busy state. Other tests follow single entries through
 * their effects on the active track list, the child windows, the browse method, the player's
 * window, the status bar, the help boxes and the Window menu's list of children. A failing handler
 * must be reported under its own name while the timer keeps running.
 */
#include "app/shell/MainMenuTree.h"

#include "CommandTestSupport.h"
#include "common/clsForms.h"
#include "dialogs/about/frmAbout.h"
#include "platform/testing/ModalDriver.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/WindowHandle.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using platform::ListViewControl;
using platform::testing::TestForm;

namespace {

class MainMenusTest : public commandtest::CommandFixture {
protected:
    frmMDIMain* main() const { return modMain::frmMDIMain; }

    // The menus as lines "name|caption|key", indented by level; a separator's caption is "-".
    static void dump(const QMenu& menu, const QString& indent, QStringList& lines)
    {
        for (const QAction* entry : menu.actions()) {
            QString line = indent + entry->objectName();
            // The index is empty for entries outside a control array, which then get no brackets.
            if (const auto index = platform::controlArrayIndex(entry))
                line += u'(' + QString::number(*index) + u')';
            line += u'|' + (entry->isSeparator() ? u"-"_s : entry->text());
            if (!entry->shortcut().isEmpty())
                line += u'|' + entry->shortcut().toString();
            if (!entry->isVisible())
                line += u"|hidden"_s;
            lines.append(line);
            if (entry->menu())
                dump(*entry->menu(), indent + u"  "_s, lines);
        }
    }

    // A browser window with its track list of three rows, the second one selected.
    TestForm* browser() { return childWithTrackList(u"frmMP3Browser"_s, u"Browser :- Rock"_s, u"lvwMP3Files"_s); }
};

TEST_F(MainMenusTest, TheMenuTreeWithItsCaptionsKeysAndHiddenItems)
{
    openMainWindow();
    QStringList lines;
    // Each top-level title is written unindented, with its menu dumped beneath it.
    for (const QAction* top : main()->menuBar()->actions()) {
        lines.append(top->objectName() + u'|' + top->text());
        dump(*top->menu(), u"  "_s, lines);
    }
    const QStringList expected = {
        u"mnuFile|&File"_s,
        u"  mnuFileNew|&New Window"_s,
        u"    mnuFileNewBrowser|&Browser"_s,
        u"    mnuFileNewPlaylist|&Playlist"_s,
        u"    mnuFileNewSearch|&Search"_s,
        u"  mnuFileClose|&Close Window"_s,
        u"  mnuFileCloseAll|&Close All"_s,
        u"  mnuFileBreak1|-"_s,
        u"  mnuFileOpenPlayList|Open &Playlist|Ctrl+O"_s,
        u"  mnuFileSavePlayList|&Save Playlist|Ctrl+S"_s,
        u"  mnuFileSavePlayListAs|Save Playlist &As ..."_s,
        u"  mnuFileBreak2|-"_s,
        u"  mnuFileExit|E&xit"_s,
        u"mnuEdit|&Edit"_s,
        u"  mnuEditCut|Cu&t|Ctrl+X"_s,
        u"  mnuEditCopy|&Copy|Ctrl+C"_s,
        u"  mnuEditPaste|&Paste|Ctrl+V"_s,
        u"  mnuEditBreak1|-"_s,
        u"  mnuEditSelectAll|Select A&ll|Ctrl+A"_s,
        u"mnuTreeView|&Browse"_s,
        u"  mnuTreeViewOpenBrowse|&Open Browser"_s,
        u"  mnuTreeViewBreak1|-"_s,
        u"  mnuTreeViewBrowse|&Browse"_s,
        u"    mnuTreeViewBrowseMethod(0)|My &Database"_s,
        u"    mnuTreeViewBrowseMethod(1)|My &Computer"_s,
        u"    mnuTreeViewBrowseMethod(2)|My &Playlists"_s,
        u"  mnuTreeViewBreak2|-"_s,
        u"  mnuTreeViewRecurse|&Recurse Folder"_s,
        u"  mnuTreeViewBreak3|-"_s,
        u"  mnuTreeViewColapse|&Colapse Parent"_s,
        u"  mnuTreeViewColapseAll|Colapse All"_s,
        u"  mnuTreeViewBreak4|-"_s,
        u"  mnuTreeViewNewFolder|&New Folder Here"_s,
        u"  mnuTreeViewRenameFolder|Rena&me Folder To..."_s,
        u"  mnuTreeViewDeleteFolder|&Delete Folder"_s,
        u"  mnuTreeViewMoveFolder|Move Folder To..."_s,
        u"  mnuTreeViewCopyFolder|Copy Folder To..."_s,
        u"  mnuTreeViewBreak5|-"_s,
        u"  mnuTreeViewDeletePlaylist|Delete Playlist"_s,
        u"  mnuTreeViewBreak6|-|hidden"_s,
        u"  mnuTreeViewRefresh|Refresh Window|F5|hidden"_s,
        u"mnuAction|&Action"_s,
        u"  mnuActionPlayFile|Play Selected"_s,
        u"  mnuActionPlayFolder|Play All"_s,
        u"  mnuActionBreak1|-"_s,
        u"  mnuActionQueueFile|Queue Selected"_s,
        u"  mnuActionQueueFolder|Queue All"_s,
        u"  mnuActionBreak2|-"_s,
        u"  mnuActionShuffleFolder|Shuffle"_s,
        u"  mnuActionShuffleFolderPlay|Shuffle And Play"_s,
        u"  mnuActionBreak3|-"_s,
        u"  mnuActionPlayListSelected|Add Selected To Playlist"_s,
        u"  mnuActionPlayListFolder|Add All To Playlist"_s,
        u"  mnuActionBreak4|-"_s,
        u"  mnuActionPlayListSelectedRemove|Remove Selected From Playlist"_s,
        u"  mnuActionPlayListAllRemove|Clear Playlist"_s,
        u"  mnuActionBreak5|-"_s,
        u"  mnuActionSelectAll|Select All"_s,
        u"  mnuActionSelectInvert|Invert Selection|Ctrl+I"_s,
        u"  mnuActionBreak6|-"_s,
        u"  mnuActionProp|Properties|F11"_s,
        u"  mnuActionPropAdv|Properties (Advanced)|F12"_s,
        u"  mnuActionBreak7|-"_s,
        u"  mnuActionMore|More"_s,
        u"    mnuActionMoreTarget|&Find File"_s,
        u"    mnuActionMoreRename|&Rename File(s)"_s,
        u"    mnuActionMoreDelete|&Delete File(s)"_s,
        u"    mnuActionMoreMove|Move Selected File(s) To..."_s,
        u"    mnuActionMoreCopy|Copy Selected File(s) To..."_s,
        u"mnuZephlo|&Zephlo"_s,
        u"  mnuZephloZephloShow|Show Zephlo|F6"_s,
        u"  mnuZephloPlaylistShow|Show Zephlo Playlist|F7"_s,
        u"  mnuZephloEQ|Show Zephlo Equalizer"_s,
        u"  mnuZephloHide|Hide Zephlo"_s,
        u"  mnuZephloClose|Close Zephlo"_s,
        u"  mnuZephloBreak1|-"_s,
        u"  mnuZephloPlayList|Get Current Playlist From Zephlo|F8"_s,
        u"  mnuZephloPlayPlaylist|Play Zephlo Playlist|hidden"_s,
        u"  mnuZephloRandom|Play Random Selection|F9"_s,
        u"  mnuZephloRandomQueue|Queue Random Selection"_s,
        u"  mnuZephloBreak2|-"_s,
        u"  mnuZephloPlay|&Play"_s,
        u"  mnuZephloPause|Pause"_s,
        u"  mnuZephloStop|&Stop"_s,
        u"  mnuZephloPrevious|Previous|F2"_s,
        u"  mnuZephloNext|Next|F3"_s,
        u"  mnuZephloPlayPause|Toggle Play/Pause|F1"_s,
        u"  mnuZephloBreak3|-"_s,
        u"  mnuZephloClearPlaylist|Clear Playlist"_s,
        u"  mnuZephloFade|Fade To Stop"_s,
        u"  mnuZephloPreferences|Zephlo Preferences"_s,
        u"  mnuZephloBreak4|-|hidden"_s,
        u"  mnuZephloVolUp|Volume Up|hidden"_s,
        u"  mnuZephloVolDown|Volume Down|hidden"_s,
        u"mnuFavourites|&Favourites"_s,
        u"  mnuFavouritesAdd|&Add To Favourites"_s,
        u"  mnuFavouritesOrg|&Organize Favourites"_s,
        u"  mnuFavouritesBreak1|-"_s,
        u"  mnuFavouritesItem(0)|FavouritesItem"_s,
        u"mnuTools|&Tools"_s,
        u"  mnuToolsRefresh|&Refresh"_s,
        u"  mnuToolsBreak1|-"_s,
        u"  mnuToolsSearch|&Search"_s,
        u"  mnuToolsBreak2|-"_s,
        u"  mnuToolsOptions|&Options"_s,
        u"mnuWindow|&Window"_s,
        u"  mnuWindowCascade|&Cascade"_s,
        u"  mnuWindowTileHoriz|Tile &Horizontal"_s,
        u"  mnuWindowTileVert|Tile &Vertical"_s,
        u"  mnuWindowArrangeIcons|&Arrange Icons"_s,
        u"mnuAbout|&Help"_s,
        u"  mnuHelpContents|&Contents"_s,
        u"  mnuHelpBreak1|-"_s,
        u"  mnuHelpAbout|About"_s,
        u"mnuTrayIcon|TrayIcon"_s,
        u"  mnuTrayIconPlay|&Play"_s,
        u"  mnuTrayIconPause|Pause"_s,
        u"  mnuTrayIconStop|&Stop"_s,
        u"  mnuTrayIconPrevious|Previous"_s,
        u"  mnuTrayIconNext|Next"_s,
        u"  mnuTrayIconBreak1|-"_s,
        u"  mnuTrayIconRestore|&Restore"_s,
        u"  mnuTrayIconBreak2|-"_s,
        u"  mnuTrayIconExit|E&xit"_s,
    };
    // Compared as one list, so any added, removed, reordered or renamed entry fails the test, as
    // does any change of key or visibility.
    EXPECT_EQ(lines, expected);
}

TEST_F(MainMenusTest, TheWindowsLoadNamesTheAboutItemAndHidesTheFavouritesAndTheTrayMenu)
{
    openMainWindow();
    // The window's load renames About and hides the Favourites and tray menus, while Action stays
    // visible.
    main()->MDIForm_Load();
    EXPECT_EQ(item(u"mnuHelpAbout"_s)->text(), u"About Jubilox..."_s);
    EXPECT_FALSE(main()->mnuFavourites->menuAction()->isVisible());
    EXPECT_FALSE(main()->mnuTrayIcon->menuAction()->isVisible());
    EXPECT_TRUE(main()->mnuAction->menuAction()->isVisible());
}

TEST_F(MainMenusTest, EachItemReachesItsOperation)
{
    openMainWindow();
    // A browser with a selected row, so the entries that need an active list reach their
    // operation.
    browser();
    struct Case {
        QString item;
        QString call;
        // Numbered commands and the tag dialogs run with the busy flag set.
        bool busy;
    };
    // The arguments show how entries share operations. New Playlist and Open Playlist reach the
    // same operation with flags 0 and -1, Save and Save As likewise, and Toggle Play/Pause passes
    // -1 where Play passes 0.
    const Case cases[] = {
        {u"mnuFileNewBrowser"_s, u"OpenMP3Browser"_s, false},
        {u"mnuFileNewPlaylist"_s, u"OpenMP3Playlist '' 0"_s, false},
        {u"mnuFileNewSearch"_s, u"OpenMP3Search"_s, false},
        {u"mnuFileOpenPlayList"_s, u"OpenMP3Playlist '' -1"_s, true},
        {u"mnuFileSavePlayList"_s, u"SavePlaylist '' 0"_s, true},
        {u"mnuFileSavePlayListAs"_s, u"SavePlaylist '' -1"_s, false},
        {u"mnuEditCut"_s, u"EditCopy 'x'"_s, false},
        {u"mnuEditCopy"_s, u"EditCopy 'c'"_s, false},
        {u"mnuEditPaste"_s, u"EditPaste"_s, false},
        {u"mnuTreeViewOpenBrowse"_s, u"OpenMP3Browser"_s, false},
        {u"mnuTreeViewRecurse"_s, u"RecurseFolder '' nothing"_s, false},
        {u"mnuTreeViewColapse"_s, u"CollapseBrowserNode"_s, false},
        {u"mnuTreeViewColapseAll"_s, u"CollapseBrowserTree"_s, false},
        {u"mnuTreeViewNewFolder"_s, u"NewFolder"_s, false},
        {u"mnuTreeViewRenameFolder"_s, u"RenameFolder"_s, false},
        {u"mnuTreeViewDeleteFolder"_s, u"DeleteFolder '' -1"_s, false},
        {u"mnuTreeViewMoveFolder"_s, u"MoveOrCopyFolder 'Move'"_s, false},
        {u"mnuTreeViewCopyFolder"_s, u"MoveOrCopyFolder 'Copy'"_s, false},
        {u"mnuTreeViewDeletePlaylist"_s, u"DeletePlaylist '' -1"_s, false},
        {u"mnuTreeViewRefresh"_s, u"RefreshTreeView"_s, false},
        {u"mnuActionPlayFile"_s, u"ZephloAction 0 -1 -1 -1"_s, true},
        {u"mnuActionPlayFolder"_s, u"ZephloAction -1 -1 -1 -1"_s, true},
        {u"mnuActionQueueFile"_s, u"ZephloAction 0 0 0 -1"_s, true},
        {u"mnuActionQueueFolder"_s, u"ZephloAction -1 0 0 -1"_s, true},
        {u"mnuActionPlayListSelected"_s, u"ChoosePlaylistAndAdd 0"_s, false},
        {u"mnuActionPlayListFolder"_s, u"ChoosePlaylistAndAdd -1"_s, false},
        {u"mnuActionPlayListSelectedRemove"_s, u"RemovePlaylistTracks lvwMP3Files -1"_s, false},
        {u"mnuActionPlayListAllRemove"_s, u"RemovePlaylistTracks lvwMP3Files 0"_s, false},
        {u"mnuActionProp"_s, u"EditTags lvwMP3Files"_s, true},
        {u"mnuActionPropAdv"_s, u"EditTagsMulti lvwMP3Files"_s, true},
        {u"mnuActionMoreRename"_s, u"LVWRenameFile"_s, false},
        {u"mnuActionMoreDelete"_s, u"LVWFileDelete lvwMP3Files 0"_s, false},
        {u"mnuActionMoreMove"_s, u"MoveOrCopyFiles 'Move'"_s, false},
        {u"mnuActionMoreCopy"_s, u"MoveOrCopyFiles 'Copy'"_s, false},
        {u"mnuZephloPlaylistShow"_s, u"ZephloShowPlayList"_s, false},
        {u"mnuZephloEQ"_s, u"ZephloShowEQ"_s, false},
        {u"mnuZephloClose"_s, u"ZephloKill"_s, false},
        {u"mnuZephloPlayList"_s, u"GetZephloPlaylist -1"_s, false},
        {u"mnuZephloPlayPlaylist"_s, u"PlayPlaylistFile ''"_s, false},
        {u"mnuZephloRandom"_s, u"RandomSelection -1"_s, false},
        {u"mnuZephloRandomQueue"_s, u"RandomSelection 0"_s, false},
        {u"mnuZephloPlay"_s, u"ZephloActionPlay 0"_s, true},
        {u"mnuZephloPause"_s, u"ZephloPause"_s, true},
        {u"mnuZephloStop"_s, u"ZephloStop"_s, true},
        {u"mnuZephloPrevious"_s, u"ZephloPrevious"_s, true},
        {u"mnuZephloNext"_s, u"ZephloNext"_s, true},
        {u"mnuZephloPlayPause"_s, u"ZephloActionPlay -1"_s, false},
        {u"mnuZephloClearPlaylist"_s, u"ZephloClearPlayList"_s, false},
        {u"mnuZephloFade"_s, u"ZephloFadeToStop"_s, false},
        {u"mnuZephloPreferences"_s, u"ZephloPreferences"_s, false},
        {u"mnuZephloVolUp"_s, u"ZephloVolumeUp"_s, false},
        {u"mnuZephloVolDown"_s, u"ZephloVolumeDown"_s, false},
        {u"mnuToolsRefresh"_s, u"RefreshMP3Database 0"_s, true},
        {u"mnuToolsSearch"_s, u"OpenMP3Search"_s, true},
        {u"mnuToolsOptions"_s, u"ShowOptions"_s, true},
        {u"mnuTrayIconPlay"_s, u"ZephloActionPlay 0"_s, true},
        {u"mnuTrayIconPause"_s, u"ZephloPause"_s, true},
        {u"mnuTrayIconStop"_s, u"ZephloStop"_s, true},
        {u"mnuTrayIconPrevious"_s, u"ZephloPrevious"_s, true},
        {u"mnuTrayIconNext"_s, u"ZephloNext"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        seen.clear();
        // Started before each trigger, so timerOn records whether the entry went through the busy
        // path.
        main()->tmrTimer->start();
        QAction* entry = item(c.item);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        ASSERT_EQ(callsSeen(), QStringList{c.call});
        // Busy entries run with the timer off, the rest with it on; either way it runs afterwards.
        EXPECT_EQ(seen.first().timerOn, !c.busy);
        EXPECT_TRUE(main()->tmrTimer->isActive());
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_TRUE(fileManager.shown.isEmpty());
}

TEST_F(MainMenusTest, ShuffleAndPlayShufflesTheActiveListThenPlaysItAll)
{
    openMainWindow();
    browser();
    const ListViewControl* lvw = modListView::GetActiveLVW();
    ASSERT_NE(lvw, nullptr);
    // Checked first, so the later equality shows the entry changed the sort key.
    EXPECT_NE(lvw->SortKey(), TrackListColumns::kRandom - 1);
    item(u"mnuActionShuffleFolderPlay"_s)->trigger();
    EXPECT_EQ(lvw->SortKey(), TrackListColumns::kRandom - 1);
    // Playing follows the shuffle, with -1 in the first argument for the whole list.
    EXPECT_EQ(callsSeen(), QStringList{u"ZephloAction -1 -1 -1 -1"_s});
}

TEST_F(MainMenusTest, SelectAllAndInvertSelectionWorkOnTheActiveList)
{
    openMainWindow();
    browser();
    ListViewControl* lvw = modListView::GetActiveLVW();
    // One mark per row from row 1: x for selected, - otherwise.
    const auto selection = [lvw] {
        QString marks;
        for (int row = 1; row <= lvw->ListItems().Count(); ++row)
            marks += lvw->ListItems().Item(row)->Selected() ? u'x' : u'-';
        return marks;
    };
    // The browser starts with only row 2 selected.
    ASSERT_EQ(selection(), u"-x-"_s);
    item(u"mnuActionSelectInvert"_s)->trigger();
    EXPECT_EQ(selection(), u"x-x"_s);
    item(u"mnuEditSelectAll"_s)->trigger();
    EXPECT_EQ(selection(), u"xxx"_s);
    item(u"mnuActionSelectInvert"_s)->trigger();
    // Select All after an invert selects every row; it does not toggle them.
    item(u"mnuActionSelectAll"_s)->trigger();
    EXPECT_EQ(selection(), u"xxx"_s);
}

TEST_F(MainMenusTest, ClosingOneWindowOrAllOfThem)
{
    openMainWindow();
    // The main window is registered as loading and each child as loaded, so FormCount counts them
    // all.
    clsForms().LoadForm(main(), clsForms::kModeLoading, platform::kTrue);
    QList<TestForm*> children;
    for (const QString& name : {u"frmMP3Browser"_s, u"frmMP3Search"_s, u"frmMP3Playlist"_s}) {
        TestForm* child = makeChild(name);
        showChild(child);
        clsForms().LoadForm(child, clsForms::kModeLoaded, platform::kTrue);
        // Each child takes itself off the form list when asked to close, so the count drops with
        // every window closed.
        child->onClose = [child] {
            clsForms().UnloadForm(child, platform::kFalse, platform::kTrue);
            return true;
        };
        children.append(child);
    }
    // Close Window closes only the active child, the last one shown, and the count goes from four
    // to three.
    item(u"mnuFileClose"_s)->trigger();
    EXPECT_EQ(children.at(2)->closeRequests, 1);
    EXPECT_EQ(clsForms().FormCount(), 3);

    // Close All closes the two children left; only the main window stays registered, and it is not
    // unloaded.
    item(u"mnuFileCloseAll"_s)->trigger();
    EXPECT_EQ(children.at(0)->closeRequests, 1);
    EXPECT_EQ(children.at(1)->closeRequests, 1);
    EXPECT_EQ(clsForms().FormCount(), 1);
    EXPECT_FALSE(main()->IsUnloaded());
}

TEST_F(MainMenusTest, ExitFromTheFileOrTheTrayMenuEndsTheProgram)
{
    for (const QString& exit : {u"mnuFileExit"_s, u"mnuTrayIconExit"_s}) {
        SCOPED_TRACE(exit.toStdString());
        // Each exit gets a freshly opened main window, and endRun ends that run before the next.
        openMainWindow();
        item(exit)->trigger();
        EXPECT_TRUE(main()->IsUnloaded());
        EXPECT_FALSE(main()->tmrTimer->isActive());
        endRun();
    }
}

TEST_F(MainMenusTest, TheBrowseMethodItemsSwitchTheActiveBrowser)
{
    openMainWindow();
    // Without a child window, or with one that has no method buttons, nothing happens.
    item(u"mnuTreeViewBrowseMethod"_s, 1)->trigger();
    TestForm* search = makeChild(u"frmMP3Search"_s);
    showChild(search);
    item(u"mnuTreeViewBrowseMethod"_s, 2)->trigger();

    TestForm* form = makeChild(u"frmMP3Browser"_s, u"Browser :- Rock"_s);
    QList<QRadioButton*> methods;
    for (int index = 0; index < 3; ++index) {
        auto* button = new QRadioButton(form);
        button->setObjectName(u"optMethod"_s);
        platform::setControlArrayIndex(button, index);
        form->layout()->addWidget(button);
        methods.append(button);
    }
    methods.first()->setChecked(true);
    showChild(form);
    // Indexes run from 2 down, so each trigger moves the check away from the button checked
    // before.
    for (const int index : {2, 1, 0}) {
        item(u"mnuTreeViewBrowseMethod"_s, index)->trigger();
        EXPECT_TRUE(methods.at(index)->isChecked()) << index;
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(MainMenusTest, FindFileHandsTheCurrentRowsPathToTheFileManager)
{
    openMainWindow();
    // Without a track list nothing happens.
    item(u"mnuActionMoreTarget"_s)->trigger();
    EXPECT_TRUE(fileManager.shown.isEmpty());

    TestForm* form = browser();
    ListViewControl* lvw = form->findChild<ListViewControl*>();
    // Quotes, a dollar sign, an ampersand, a semicolon and a percent sign must reach the file
    // manager unchanged.
    const QString path = u"/music/It's \"Live\" at $VENUE & more; 100%.mp3"_s;
    lvw->ListItems().Item(3)->setTag(path);
    setCurrentRow(lvw, 3);
    item(u"mnuActionMoreTarget"_s)->trigger();
    EXPECT_EQ(fileManager.shown, QStringList{path});
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    // A list without a current row: the handler reports it and nothing is shown.
    lvw->setCurrentIndex({});
    item(u"mnuActionMoreTarget"_s)->trigger();
    // Still one path: nothing more was shown.
    EXPECT_EQ(fileManager.shown.size(), 1);
    EXPECT_EQ(errorBoxes(),
              QStringList{u"Error : 91 ' Object variable not set ' in Jubilox from mnuActionMoreTarget_Click"_s});
}

TEST_F(MainMenusTest, AFailingHandlerIsReportedUnderItsNameAndTheProgramGoesOn)
{
    openMainWindow();
    browser();
    // Three operations fail when called, and four entries reach them.
    failing = QStringList{u"OpenMP3Search"_s, u"EditTags"_s, u"ZephloVolumeUp"_s};
    struct Case {
        QString item;
        QString handler;
    };
    // Tools Search goes through the numbered command, so its failure is reported from
    // ExecuteCommand. New Search reaches the same operation directly and is reported from its own
    // handler.
    const Case cases[] = {
        {u"mnuFileNewSearch"_s, u"mnuFileNewSearch_Click"_s},
        {u"mnuToolsSearch"_s, u"ExecuteCommand"_s},
        {u"mnuActionProp"_s, u"mnuActionProp_Click"_s},
        {u"mnuZephloVolUp"_s, u"mnuZephloVolUp_Click"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        boxes_.boxes.clear();
        // Started before each entry, so the check after the failure shows the timer still runs.
        main()->tmrTimer->start();
        item(c.item)->trigger();
        EXPECT_EQ(errorBoxes(), QStringList{failureReport(c.handler)});
        EXPECT_TRUE(main()->tmrTimer->isActive());
    }
}

TEST_F(MainMenusTest, ThePlayerWindowIsShownAndHidden)
{
    openMainWindow();
    QWidget player;
    player.setWindowTitle(u"Zephlo"_s);
    // The handle of a plain widget, so showing and hiding can be seen on it.
    playerWindow = platform::windowHandle(&player);
    item(u"mnuZephloZephloShow"_s)->trigger();
    EXPECT_TRUE(player.isVisible());
    item(u"mnuZephloHide"_s)->trigger();
    EXPECT_FALSE(player.isVisible());

    // While the player is not running there is no window to show, and the user is told so.
    playerWindow = 0;
    item(u"mnuZephloZephloShow"_s)->trigger();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.contains(u"not running"_s)) << boxes_.boxes[0].text.toStdString();
}

// Our player plays through MPD with no window of its own: each item for one of its windows says
// so in the status bar, instead of doing nothing in silence.
TEST_F(MainMenusTest, ItemsForThePlayersWindowsSayItHasNone)
{
    openMainWindow();
    QWidget player;
    // A handle is set, so these messages appear even while the player is running.
    playerWindow = platform::windowHandle(&player);
    const struct {
        QString item;
        QString text;
    } cases[] = {
        {u"mnuZephloZephloShow"_s, u"Zephlo has no window to show here: it plays through MPD without one."_s},
        {u"mnuZephloPlaylistShow"_s,
         u"Zephlo has no playlist window here: Get Current Playlist From Zephlo (F8) shows its list."_s},
        {u"mnuZephloEQ"_s, u"Zephlo has no equalizer here."_s},
        {u"mnuZephloHide"_s, u"Zephlo has no window to hide here."_s},
        {u"mnuZephloPreferences"_s, u"Zephlo has no preferences window here."_s},
    };
    // The longest of them fits the panel of a window of this width only cut short, and the
    // window keeps its width all the same.
    main()->resize(868, main()->height());
    QCoreApplication::processEvents();
    const int width = main()->width();
    const int height = main()->height();
    QLabel* message = main()->sbrStatusBar->panel(u"Message"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Cleared first, so each text is known to come from this entry.
        message->clear();
        item(c.item)->trigger();
        EXPECT_EQ(message->text(), c.text);
        // A layout request climbs one parent a pass: from the panel to the bar, then the window.
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Neither size may change after the posted layouts settle.
        EXPECT_EQ(main()->width(), width);
        EXPECT_EQ(main()->height(), height);
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(MainMenusTest, HelpShowsItsBoxAndTheAboutBox)
{
    openMainWindow();
    item(u"mnuHelpContents"_s)->trigger();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes.first().title, u"Jubilox"_s);
    EXPECT_EQ(boxes_.boxes.first().text, u"Yeah Right!"_s);
    // Help Contents shows an OK-only box with that title and text.
    EXPECT_EQ(boxes_.boxes.first().style, platform::MessageStyle::kOkOnly);

    bool shown = false;
    // Registered before the trigger: the callback runs when the About dialog opens modally and
    // closes it with OK, so the test does not block.
    platform::testing::whenModalShows<frmAbout>([&shown](frmAbout& about) {
        shown = true;
        about.cmdOK->click();
    });
    item(u"mnuHelpAbout"_s)->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(MainMenusTest, RestoreFromTheTrayMenuShowsTheMainWindow)
{
    openMainWindow();
    main()->hide();
    // Restore shows a hidden main window again.
    item(u"mnuTrayIconRestore"_s)->trigger();
    EXPECT_TRUE(main()->isVisible());
}

TEST_F(MainMenusTest, TheWindowMenuListsTheChildWindowsAndArrangesThem)
{
    openMainWindow();
    QList<TestForm*> children;
    for (const QString& caption : {u"Browser :- Rock & Roll"_s, u"Search :- All"_s, u"Playlist :- New"_s}) {
        children.append(makeChild(u"frm"_s, caption));
        showChild(children.last());
    }
    // Unnamed entries are the separator and the window entries the menu adds each time it opens;
    // the named arrange entries are skipped.
    const auto listed = [this] {
        emit main()->mnuWindow->aboutToShow();
        QStringList entries;
        for (const QAction* entry : main()->mnuWindow->actions()) {
            if (entry->objectName().isEmpty())
                entries.append(entry->isSeparator() ? u"-"_s
                                                    : entry->text() + (entry->isChecked() ? u" (active)"_s : u""_s));
        }
        return entries;
    };
    // The ampersand in a caption is doubled so it is not read as a shortcut marker. The child
    // shown last is active and is checked.
    EXPECT_EQ(listed(), (QStringList{u"-"_s, u"&1 Browser :- Rock && Roll"_s, u"&2 Search :- All"_s,
                                     u"&3 Playlist :- New (active)"_s}));
    // Listed anew each time the menu opens; choosing an entry activates its window.
    children.at(1)->parentWidget()->hide();
    const QStringList again = listed();
    EXPECT_EQ(again, (QStringList{u"-"_s, u"&1 Browser :- Rock && Roll"_s, u"&2 Playlist :- New (active)"_s}));
    // size() - 2 is the first window entry, Browser, because the list ends with the two entries
    // for the visible children.
    main()->mnuWindow->actions().at(main()->mnuWindow->actions().size() - 2)->trigger();
    EXPECT_EQ(main()->mdiArea->currentSubWindow()->widget(), children.at(0));

    item(u"mnuWindowTileVert"_s)->trigger();
    // With two children visible, tiling vertically gives each half the viewport's width, and
    // tiling horizontally gives each the full width.
    const int half = main()->mdiArea->viewport()->width() / 2;
    EXPECT_EQ(children.at(0)->parentWidget()->geometry().width(), half);
    item(u"mnuWindowTileHoriz"_s)->trigger();
    EXPECT_EQ(children.at(0)->parentWidget()->geometry().width(), main()->mdiArea->viewport()->width());
    item(u"mnuWindowCascade"_s)->trigger();
    // Cascading offsets the windows, so no two share a top-left corner.
    EXPECT_NE(children.at(0)->parentWidget()->geometry().topLeft(),
              children.at(2)->parentWidget()->geometry().topLeft());
    children.at(2)->parentWidget()->showMinimized();
    // Arrange Icons moves the minimized window down to the bottom edge of the viewport.
    item(u"mnuWindowArrangeIcons"_s)->trigger();
    EXPECT_EQ(children.at(2)->parentWidget()->geometry().bottom(), main()->mdiArea->viewport()->rect().bottom());
}

} // namespace
