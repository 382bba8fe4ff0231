/*
 * Checks how the two context menus enable their entries before they pop up: the track list's
 * Action menu and the tree's Browse menu. What is enabled depends on the active child window, its
 * browse method, its folder or playlist selection and its current row. The fixture builds a
 * browser child with method buttons, a folder tree, a playlist tree and a filled track list. Each
 * test calls the popup functions with the pop-up flag off, which only sets the entries, or on,
 * which pops up through the scripted presenter. It then compares the names of the enabled entries
 * with fixed lists.
 */
#include "app/shell/ContextMenus.h"

#include "CommandTestSupport.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/NodeCollection.h"
#include "platform/ui/TreeViewControl.h"

#include <QDir>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;
using platform::testing::TestForm;

namespace {

// The browser's controls under their names: the method buttons, the folder and playlist trees
// beside the track list.
struct BrowserControls {
    TestForm* form = nullptr;
    // Three buttons in one control array, indexes 0 to 2; only the one at the index passed to
    // browser() is checked.
    QList<QRadioButton*> methods;
    platform::FolderTreeControl* folders = nullptr;
    platform::TreeViewControl* playlists = nullptr;
};

class ContextMenusTest : public commandtest::CommandFixture {
protected:
    frmMDIMain* main() const { return modMain::frmMDIMain; }

    // Builds a browser child whose method button at index method is checked, with a collection
    // node keyed "pl" and one playlist under it. Its track list gets two durations, takes focus
    // and has row 1 made current, so the menus see a current row.
    BrowserControls browser(int method)
    {
        BrowserControls made;
        made.form = makeChild(u"frmMP3Browser"_s, u"Browser :- Rock"_s);
        for (int index = 0; index < 3; ++index) {
            auto* button = new QRadioButton(made.form);
            button->setObjectName(u"optMethod"_s);
            // All three share the name optMethod and differ only by their control-array index.
            platform::setControlArrayIndex(button, index);
            made.form->layout()->addWidget(button);
            made.methods.append(button);
        }
        made.methods.at(method)->setChecked(true);
        made.folders = new platform::FolderTreeControl(made.form);
        made.folders->setObjectName(u"tvwDirBrowser"_s);
        made.form->layout()->addWidget(made.folders);
        made.playlists = new platform::TreeViewControl(made.form);
        made.playlists->setObjectName(u"tvwPlaylistBrowser"_s);
        // A playlist's key is the collection key, a bar and the file path; the tests later select
        // each node by these keys.
        made.playlists->Nodes().Add({}, platform::tvwLast, u"pl"_s, u"All My Playlists"_s, u"Collection"_s);
        made.playlists->Nodes().Add(u"pl"_s, platform::tvwChild, u"pl|/lists/road.m3u"_s, u"road.m3u"_s,
                                    u"Playlist"_s);
        made.form->layout()->addWidget(made.playlists);
        ListViewControl* lvw = trackList(made.form, u"lvwMP3Files"_s, method);
        fill(lvw, {u"01:00"_s, u"02:00"_s});
        showChild(made.form);
        focus(lvw);
        setCurrentRow(lvw, 1);
        return made;
    }

    // The entries of the menu that can be chosen, submenus included, by name.
    static QStringList enabled(const QMenu& menu)
    {
        QStringList names;
        // Walks the entries in menu order and recurses into a submenu right after its entry, so a
        // submenu's names follow its parent's. Separators, disabled entries and unnamed entries
        // are left out; an entry that opens a submenu is listed itself when it is enabled and
        // named.
        for (const QAction* entry : menu.actions()) {
            if (!entry->isSeparator() && entry->isEnabled() && !entry->objectName().isEmpty())
                names.append(entry->objectName());
            if (entry->menu())
                names += enabled(*entry->menu());
        }
        return names;
    }

    // Both read the state as it is now, so they are only meaningful after a Show...PopupMenu call
    // or an aboutToShow has set the entries.
    QStringList actionEnabled() const { return enabled(*main()->mnuAction); }
    QStringList browseEnabled() const { return enabled(*main()->mnuTreeView); }
};

// More stays enabled even with no child window at all.
const QStringList kMore = {u"mnuActionMore"_s};
// The whole-list entries, enabled when the list has rows but its current row is not selected.
const QStringList kRows = {u"mnuActionPlayFolder"_s,       u"mnuActionQueueFolder"_s,    u"mnuActionShuffleFolder"_s,
                           u"mnuActionShuffleFolderPlay"_s, u"mnuActionPlayListFolder"_s, u"mnuActionSelectAll"_s,
                           u"mnuActionSelectInvert"_s};
// Everything enabled for a selected current row outside a playlist window, but without the two
// playlist removal entries and the file operations under More.
const QStringList kSelectedRow = {u"mnuActionPlayFile"_s,         u"mnuActionPlayFolder"_s,
                                  u"mnuActionQueueFile"_s,        u"mnuActionQueueFolder"_s,
                                  u"mnuActionShuffleFolder"_s,    u"mnuActionShuffleFolderPlay"_s,
                                  u"mnuActionPlayListSelected"_s, u"mnuActionPlayListFolder"_s,
                                  u"mnuActionSelectAll"_s,        u"mnuActionSelectInvert"_s,
                                  u"mnuActionProp"_s,             u"mnuActionPropAdv"_s,
                                  u"mnuActionMore"_s,             u"mnuActionMoreTarget"_s};
// The method entry appears three times because the three items of its control array share one
// object name.
const QStringList kBrowser = {u"mnuTreeViewOpenBrowse"_s, u"mnuTreeViewBrowse"_s, u"mnuTreeViewBrowseMethod"_s,
                              u"mnuTreeViewBrowseMethod"_s, u"mnuTreeViewBrowseMethod"_s,
                              u"mnuTreeViewColapse"_s, u"mnuTreeViewColapseAll"_s};
const QStringList kFolderRoot = {u"mnuTreeViewRecurse"_s, u"mnuTreeViewNewFolder"_s};

TEST_F(ContextMenusTest, WithoutAChildWindowOnlyTheBrowseMenuPopsUpWithOpenBrowser)
{
    openMainWindow();
    // With the flag on but no child window, no popup is shown, yet the entries are still set: only
    // More stays enabled.
    modGeneral::ShowListViewPopupMenu(kTrue);
    EXPECT_TRUE(popups.popups.isEmpty());
    EXPECT_EQ(actionEnabled(), kMore);

    modGeneral::ShowTreeViewPopupMenu(kTrue);
    ASSERT_EQ(popups.popups.size(), 1);
    // The hidden Refresh Window is not on the menu the user sees.
    EXPECT_EQ(popups.popups.first().entries.last(), u"Delete Playlist"_s);
    // Without a browser only Open Browser and the three method entries can be chosen.
    EXPECT_EQ(browseEnabled(), (QStringList{u"mnuTreeViewOpenBrowse"_s, u"mnuTreeViewBrowseMethod"_s,
                                            u"mnuTreeViewBrowseMethod"_s, u"mnuTreeViewBrowseMethod"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(ContextMenusTest, TheActionMenuFollowsTheActiveTrackList)
{
    openMainWindow();
    TestForm* search = childWithTrackList(u"frmMP3Search"_s, u"Search :- All"_s, u"lvwMP3Search"_s);
    ListViewControl* lvw = search->findChild<ListViewControl*>();
    // The flag off sets the entries without popping anything up.
    modGeneral::ShowListViewPopupMenu(kFalse);
    EXPECT_EQ(actionEnabled(), kSelectedRow);
    EXPECT_TRUE(popups.popups.isEmpty());

    // The current row is no longer selected.
    lvw->ListItems().Item(2)->setSelected(false);
    // Rows count from 1. With rows but no selected current row, the selected-row entries,
    // Properties and Find File drop out, leaving the whole-list entries and More.
    modGeneral::ShowListViewPopupMenu(kFalse);
    EXPECT_EQ(actionEnabled(), kRows + kMore);

    TestForm* playlist = childWithTrackList(u"frmMP3Playlist"_s, u"Playlist :- /lists/a.m3u"_s, u"lvwMP3PlayList"_s);
    modGeneral::ShowListViewPopupMenu(kFalse);
    // A playlist window adds the two removal entries.
    EXPECT_TRUE(actionEnabled().contains(u"mnuActionPlayListSelectedRemove"_s));
    EXPECT_TRUE(actionEnabled().contains(u"mnuActionPlayListAllRemove"_s));

    // The same window as the one that follows the player.
    playerPlaylistWindow = playlist;
    // The playlist the player follows loses both removal entries again, leaving exactly the
    // selected-row set.
    modGeneral::ShowListViewPopupMenu(kFalse);
    EXPECT_EQ(actionEnabled(), kSelectedRow);
}

TEST_F(ContextMenusTest, TheBrowseMenuFollowsTheBrowsersMethodAndSelection)
{
    openMainWindow();
    QTemporaryDir music;
    ASSERT_TRUE(QDir(music.path()).mkpath(u"Rock"_s));
    const QString rock = music.filePath(u"Rock"_s);

    BrowserControls catalogue = browser(0);
    // Method 0: selecting a folder brings in no folder entry.
    catalogue.folders->setSelectedFolder(rock);
    modGeneral::ShowTreeViewPopupMenu(kFalse);
    modGeneral::ShowListViewPopupMenu(kFalse);
    EXPECT_EQ(browseEnabled(), kBrowser);
    EXPECT_EQ(actionEnabled(), kSelectedRow);

    BrowserControls folders = browser(1);
    const QStringList kFileOperations = {u"mnuActionMoreRename"_s, u"mnuActionMoreDelete"_s, u"mnuActionMoreMove"_s,
                                         u"mnuActionMoreCopy"_s};
    struct Case {
        const char* name;
        QString folder;
        QStringList browse;
        QStringList action;
    };
    // The root gets Recurse and New Folder but not rename, delete, move or copy. In folder mode
    // both cases add the file operations under More.
    const Case cases[] = {
        {"a folder", rock,
         kBrowser + kFolderRoot
             + QStringList{u"mnuTreeViewRenameFolder"_s, u"mnuTreeViewDeleteFolder"_s, u"mnuTreeViewMoveFolder"_s,
                           u"mnuTreeViewCopyFolder"_s},
         kSelectedRow + kFileOperations},
        {"the root", u"/"_s, kBrowser + kFolderRoot, kSelectedRow + kFileOperations},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folders.folders->setSelectedFolder(c.folder);
        modGeneral::ShowTreeViewPopupMenu(kFalse);
        modGeneral::ShowListViewPopupMenu(kFalse);
        // Both sides are sorted because the expected lists are built by concatenation, not in menu
        // order.
        QStringList browse = c.browse;
        browse.sort();
        QStringList shown = browseEnabled();
        shown.sort();
        EXPECT_EQ(shown, browse);
        QStringList action = c.action;
        action.sort();
        shown = actionEnabled();
        shown.sort();
        EXPECT_EQ(shown, action);
    }

    // Deleted by another program while it is selected.
    folders.folders->setSelectedFolder(rock);
    // A selected folder that no longer exists on disk drops every folder entry and the file
    // operations under More.
    ASSERT_TRUE(QDir(rock).removeRecursively());
    modGeneral::ShowTreeViewPopupMenu(kFalse);
    modGeneral::ShowListViewPopupMenu(kFalse);
    EXPECT_EQ(browseEnabled(), kBrowser);
    EXPECT_EQ(actionEnabled(), kSelectedRow);

    BrowserControls playlists = browser(2);
    // Method 2: the collection node adds nothing, and only a playlist node enables Delete
    // Playlist.
    playlists.playlists->Nodes().Item(u"pl"_s)->setSelected(true);
    modGeneral::ShowTreeViewPopupMenu(kFalse);
    EXPECT_EQ(browseEnabled(), kBrowser);
    playlists.playlists->Nodes().Item(u"pl|/lists/road.m3u"_s)->setSelected(true);
    modGeneral::ShowTreeViewPopupMenu(kFalse);
    EXPECT_EQ(browseEnabled(), kBrowser + QStringList{u"mnuTreeViewDeletePlaylist"_s});
}

TEST_F(ContextMenusTest, OpeningTheMenusFromTheMenuBarSetsTheirEntries)
{
    openMainWindow();
    // Emitting aboutToShow, as opening from the menu bar does, sets the entries the same way but
    // never pops a menu up.
    emit main()->mnuAction->aboutToShow();
    emit main()->mnuTreeView->aboutToShow();
    EXPECT_EQ(actionEnabled(), kMore);
    EXPECT_FALSE(MainMenuTree::Item(*main(), u"mnuTreeViewColapse"_s)->isEnabled());
    EXPECT_TRUE(popups.popups.isEmpty());

    browser(0);
    emit main()->mnuAction->aboutToShow();
    emit main()->mnuTreeView->aboutToShow();
    EXPECT_EQ(actionEnabled(), kSelectedRow);
    EXPECT_EQ(browseEnabled(), kBrowser);
    EXPECT_TRUE(popups.popups.isEmpty());
}

TEST_F(ContextMenusTest, AnEntryOfAPopupRunsItsHandler)
{
    openMainWindow();
    BrowserControls made = browser(0);
    // Answers are used in order and count every entry from 1, separators included. On the Browse
    // menu 3 is Browse, after Open Browser and a separator; in its submenu 2 is My Computer, so
    // method 1 gets checked.
    popups.answer(3);  // Browse > Browse
    popups.answer(2);  // > My Computer
    modGeneral::ShowTreeViewPopupMenu(kTrue);
    EXPECT_TRUE(made.methods.at(1)->isChecked());

    ListViewControl* lvw = made.form->findChild<ListViewControl*>();
    focus(lvw);
    setCurrentRow(lvw, 2);
    // 22 reaches More: the Action menu holds fifteen entries and six separators before it.
    popups.answer(22); // Action > More
    popups.answer(1);  // > Find File
    modGeneral::ShowListViewPopupMenu(kTrue);
    // Find File hands the path of current row 2 to the file manager.
    EXPECT_EQ(fileManager.shown, QStringList{u"/music/track 2.mp3"_s});
    // Four popups in all: the Browse menu and its submenu, then the Action menu and More.
    ASSERT_EQ(popups.popups.size(), 4);
    EXPECT_EQ(popups.popups.at(3).entries.first(), u"&Find File"_s);
}

} // namespace
