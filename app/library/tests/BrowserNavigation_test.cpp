/*
 * Drives the browser's collapse and refresh commands against a window built by hand over a real
 * catalogue, folder tree and playlist folder. The fixture swaps the track-list fill for a
 * recorder, so each fill becomes one line naming the node key or folder, the browse method, and
 * the list control with its index. A fill made while the window's bPreventCollapseRefresh property
 * is set gains ", prevented". The playlist tree's Collapse handler records its own fill only when
 * that property is clear. The tests expect one fill per command, made with the property set, and
 * the property clear again afterwards.
 */
#include "app/library/BrowserNavigation.h"

#include "RefreshTestSupport.h"
#include "app/library/CatalogueTree.h"
#include "app/library/PlaylistTree.h"
#include "app/library/modMP3Browser.h"
#include "platform/testing/ErrorOf.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/Node.h"
#include "platform/ui/NodeCollection.h"
#include "platform/ui/TreeViewControl.h"

#include <QRadioButton>

using namespace refreshtest;
using platform::ListViewControl;
using platform::Node;
using platform::testing::TestForm;

namespace {

// A browser window as the tests make it: the method buttons, the three trees over a real
// catalogue, folder tree and playlist folder, a track list for each method (the current
// method's one shown) and a status bar. Its playlist tree's collapse fills the list unless the
// window's flag says otherwise, as the browser's own handler does.
class BrowserNavigation : public RefreshFixture {
protected:
    void SetUp() override
    {
        RefreshFixture::SetUp();
        // Sets each of the five catalogue-tree branch keys to "-1", so every branch the tests
        // expand is built.
        for (const QString& key : {u"ar"_s, u"al"_s, u"ge"_s, u"co"_s, u"zz"_s})
            setting(u"frmMP3Browser|tvwMP3Browser"_s, key, u"-1"_s);
        // Two catalogue rows whose artists fall under the letters B and C, and a row for the road
        // playlist.
        addArtist(u"/music/b1.mp3"_s, u"Band B"_s);
        addArtist(u"/music/b2.mp3"_s, u"Band C"_s);
        addRow(music(u"lists/road.m3u"_s), {}, true);
        // Written from the rows above before any window opens; openBrowser then fills the
        // catalogue tree.
        modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
        // Files on disk: the three-level folder a/sub/deep gives the folder tree a parent to
        // collapse to, and lists/more gives the playlist tree a nested folder.
        track(u"a/sub/deep/1.mp3"_s, "One", "Band A");
        track(u"b/2.mp3"_s, "Two", "Band A");
        playlist(u"lists/road.m3u"_s);
        playlist(u"lists/more/party.m3u"_s);
        // Records the node's key, or the folder when there is no node, then the method, then the
        // list's name with its control-array index (-1 when it has none).
        shellHooks().FillMP3ListViewControl = [this](QWidget* window, Node* node, const QString& folder,
                                                    ListViewControl* lvw, std::int16_t method) {
            record(window, u"fill "_s + (node ? node->Key() : folder) + u' ' + QString::number(method) + u' '
                            + lvw->objectName() + QString::number(platform::controlArrayIndex(lvw).value_or(-1)));
        };
    }

    static void addArtist(const QString& fullName, const QString& artist)
    {
        addRow(fullName, artist);
        // The alphabet group is the artist's first letter, so "Band B" goes to group "B", the
        // letter node keyed "azb" in the first test.
        modMain::dbCatalogue.Execute(u"UPDATE MP3Files SET ArtistAlphaGroup = '"_s + artist.left(1)
                                     + u"', Album = 'Album', Genre = 'Rock' WHERE Artist = '"_s + artist + u"'"_s);
    }

    void record(QWidget* window, const QString& call)
    {
        // Reads the flag at the moment of the call, so only fills made while a command holds the
        // property get the suffix.
        calls.append(call + (window->property("bPreventCollapseRefresh").toBool() ? u", prevented"_s : QString()));
    }

    // The index of the checked optMethod button is the browse method the commands act on, and that
    // method's list is the only one visible.
    void openBrowser(int method)
    {
        frm = makeChild(u"frmMP3Browser"_s, u"Browser :- Start"_s);
        for (int index = 0; index < 3; ++index) {
            auto* button = new QRadioButton(frm);
            button->setObjectName(u"optMethod"_s);
            platform::setControlArrayIndex(button, index);
            button->setChecked(index == method);
            frm->layout()->addWidget(button);
        }
        catalogue = new platform::TreeViewControl(frm);
        catalogue->setObjectName(u"tvwMP3Browser"_s);
        frm->layout()->addWidget(catalogue);
        modMP3Browser::FillTreeViewMP3(catalogue);
        folders = new platform::FolderTreeControl(frm);
        folders->setObjectName(u"tvwDirBrowser"_s);
        frm->layout()->addWidget(folders);
        playlists = new platform::TreeViewControl(frm);
        playlists->setObjectName(u"tvwPlaylistBrowser"_s);
        frm->layout()->addWidget(playlists);
        QList<ListViewControl*> lists;
        for (int index = 0; index < 3; ++index) {
            lists.append(trackList(frm, u"lvwMP3Files"_s, index));
            lists.last()->setVisible(index == method);
        }
        // The playlist tree gets the last list, index 2, which is the list the playlist method
        // fills.
        modMP3Browser::FillTreeViewPlaylist(playlists, lists.last(), music(u"lists"_s), modMain::dbCatalogue);
        // Stands in for the browser's own collapse handler. It fills only when the flag is clear,
        // so a command's own collapse leaves one recorded fill, not two.
        QObject::connect(playlists, &platform::TreeViewControl::Collapse, frm, [this](Node* node) {
            if (!frm->property("bPreventCollapseRefresh").toBool())
                record(frm, u"collapse handler fill "_s + node->Key());
        });
        statusBar(frm);
        showChild(frm);
        // Drops any boxes raised while the window opened, so each test sees only the boxes from
        // the command it calls.
        boxes_.boxes.clear();
    }

    // A missing key fails with every key in the tree listed. The node is selected because the
    // collapse commands start from the selection.
    Node* expandTo(platform::TreeViewControl* tree, const QString& key)
    {
        Node* node = tree->Nodes().Item(key);
        if (!node) {
            QStringList keys;
            // The node collection counts from 1.
            for (std::int32_t index = 1; index <= tree->Nodes().Count(); ++index)
                keys.append(tree->Nodes().Item(index)->Key());
            ADD_FAILURE() << key.toStdString() << " not in " << keys.join(u", "_s).toStdString();
        }
        node->EnsureVisible();
        node->setExpanded(true);
        node->setSelected(true);
        return node;
    }

    QStringList expandedKeys(platform::TreeViewControl* tree) const
    {
        QStringList keys;
        for (std::int32_t index = 1; index <= tree->Nodes().Count(); ++index) {
            if (tree->Nodes().Item(index)->Expanded())
                keys.append(tree->Nodes().Item(index)->Key());
        }
        return keys;
    }

    bool prevented() const { return frm->property("bPreventCollapseRefresh").toBool(); }

    TestForm* frm = nullptr;
    platform::TreeViewControl* catalogue = nullptr;
    platform::FolderTreeControl* folders = nullptr;
    platform::TreeViewControl* playlists = nullptr;
    QStringList calls;
};

// An artist sits under its letter node. Collapsing the parent selects and closes the letter, keeps
// the root above it open, and fills list 0 once for the letter.
TEST_F(BrowserNavigation, CollapseParentInTheCatalogueShowsTheParentsTracks)
{
    openBrowser(0);
    Node* artist = expandTo(catalogue, u"arbband b"_s);
    Node* letter = artist->Parent();
    ASSERT_EQ(letter->Key(), u"azb"_s);
    modMP3Browser::CollapseBrowserNode();
    EXPECT_EQ(catalogue->SelectedItem(), letter);
    EXPECT_FALSE(letter->Expanded());
    EXPECT_TRUE(letter->Parent()->Expanded()) << "the parent shows";
    EXPECT_EQ(calls, QStringList{u"fill azb 0 lvwMP3Files0, prevented"_s});
    EXPECT_FALSE(prevented());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// The root has no parent, so the command leaves it expanded and selected and makes no fill.
TEST_F(BrowserNavigation, CollapseParentOfARootDoesNothingVisible)
{
    openBrowser(0);
    Node* root = expandTo(catalogue, u"rt"_s);
    modMP3Browser::CollapseBrowserNode();
    EXPECT_TRUE(root->Expanded());
    EXPECT_EQ(catalogue->SelectedItem(), root);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(prevented());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// Method 1 is the folder tree, and the collapse goes from a/sub/deep up one level to a/sub.
TEST_F(BrowserNavigation, CollapseParentInTheFolderTreeShowsTheParentFolder)
{
    openBrowser(1);
    folders->setSelectedFolder(music(u"a/sub/deep"_s));
    modMP3Browser::CollapseBrowserNode();
    EXPECT_EQ(folders->SelectedFolder().FullPath(), music(u"a/sub"_s));
    EXPECT_FALSE(folders->SelectedFolder().Expanded());
    EXPECT_EQ(calls, QStringList{u"fill "_s + music(u"a/sub"_s) + u" 1 lvwMP3Files1, prevented"_s});
    EXPECT_FALSE(prevented());
}

TEST_F(BrowserNavigation, CollapseParentInThePlaylistTreeFillsTheListOnce)
{
    openBrowser(2);
    Node* file = expandTo(playlists, u"pl|"_s + music(u"lists/road.m3u"_s));
    Node* parent = file->Parent();
    modMP3Browser::CollapseBrowserNode();
    EXPECT_EQ(playlists->SelectedItem(), parent);
    EXPECT_FALSE(parent->Expanded());
    EXPECT_EQ(calls, QStringList{u"fill "_s + parent->Key() + u" 2 lvwMP3Files2, prevented"_s});

    // The user's own collapse still fills the list through the window's handler.
    calls.clear();
    parent->setExpanded(true);
    parent->setExpanded(false);
    EXPECT_EQ(calls, QStringList{u"collapse handler fill "_s + parent->Key()});
}

// Only "rt" stays expanded. The key of the single fill is not checked, only its method and list.
TEST_F(BrowserNavigation, CollapseAllInTheCatalogueKeepsOnlyTheRootOpen)
{
    openBrowser(0);
    expandTo(catalogue, u"arbband b"_s);
    expandTo(catalogue, u"ge"_s);
    ASSERT_GT(expandedKeys(catalogue).size(), 2);
    modMP3Browser::CollapseBrowserTree();
    EXPECT_EQ(expandedKeys(catalogue), QStringList{u"rt"_s});
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().endsWith(u" 0 lvwMP3Files0, prevented"_s)) << calls.first().toStdString();
    EXPECT_FALSE(prevented());
}

// Collapsing all in the folder tree selects the file-system root "/" and fills the list for it.
TEST_F(BrowserNavigation, CollapseAllInTheFolderTreeSelectsTheRoot)
{
    openBrowser(1);
    folders->setSelectedFolder(music(u"a/sub/deep"_s));
    modMP3Browser::CollapseBrowserTree();
    EXPECT_EQ(folders->SelectedFolder().FullPath(), u"/"_s);
    EXPECT_FALSE(platform::FolderTreeItem(folders, music(u"a/sub"_s)).Expanded());
    EXPECT_EQ(calls, QStringList{u"fill / 1 lvwMP3Files1, prevented"_s});
    EXPECT_FALSE(prevented());
}

TEST_F(BrowserNavigation, CollapseAllInThePlaylistTreeFillsTheListOnceForTheSelection)
{
    openBrowser(2);
    expandTo(playlists, u"pl|"_s + music(u"lists/road.m3u"_s));
    expandTo(playlists, u"pl"_s + music(u"lists/more"_s));
    ASSERT_GE(expandedKeys(playlists).size(), 2);
    // Counts only the command's own fills.
    calls.clear();
    modMP3Browser::CollapseBrowserTree();
    EXPECT_TRUE(expandedKeys(playlists).isEmpty()) << "the root too";
    ASSERT_EQ(calls.size(), 1) << calls.join(u"; "_s).toStdString();
    EXPECT_EQ(calls.first(), u"fill "_s + playlists->SelectedItem()->Key() + u" 2 lvwMP3Files2, prevented"_s);
    EXPECT_FALSE(prevented());
}

// Before any window opens, the commands find no browser. After one opens with no method button
// checked, they find no method. Either way nothing fills, no box shows and the flag stays clear.
TEST_F(BrowserNavigation, WithoutABrowserOrAMethodNothingHappens)
{
    modMP3Browser::CollapseBrowserNode();
    modMP3Browser::CollapseBrowserTree();
    EXPECT_TRUE(calls.isEmpty());

    openBrowser(0);
    for (QRadioButton* button : frm->findChildren<QRadioButton*>()) {
        // A checked auto-exclusive radio button cannot be unchecked with setChecked(false), so
        // exclusivity is turned off first.
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
    expandTo(catalogue, u"arbband b"_s);
    modMP3Browser::CollapseBrowserNode();
    modMP3Browser::CollapseBrowserTree();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(prevented());
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(BrowserNavigation, RefreshDirBrowserShowsAFolderMadeSinceTheTreeWasRead)
{
    openBrowser(1);
    folders->setSelectedFolder(music(u"b"_s));
    // Lets the folder tree finish reading b before b/new is made, so the new folder is one the
    // tree has not yet seen.
    QCoreApplication::processEvents();
    track(u"b/new/3.mp3"_s, "Three", "Band N");
    // This fill adds two rows, so the Count panel should read "2 tracks" after the refresh.
    shellHooks().FillMP3ListViewControl = [this](QWidget* window, Node*, const QString& folder, ListViewControl* lvw,
                                                 std::int16_t method) {
        record(window, u"fill "_s + folder + u' ' + QString::number(method));
        fill(lvw, {u"01:00"_s, u"02:30"_s});
    };
    // The refresh selects the new folder and fills once, without the collapse flag.
    modMP3Browser::RefreshDirBrowser(frm, music(u"b/new"_s));
    EXPECT_EQ(folders->SelectedFolder().FullPath(), music(u"b/new"_s));
    EXPECT_EQ(calls, QStringList{u"fill "_s + music(u"b/new"_s) + u" 1"_s});
    EXPECT_EQ(frm->findChild<platform::PanelStatusBar*>()->panel(u"Count"_s)->text(), u"2 tracks"_s);

    // A folder that is not there is the caller's to report.
    EXPECT_EQ(platform::testing::errorOf([&] { modMP3Browser::RefreshDirBrowser(frm, music(u"gone"_s)); }),
              platform::kErrPathNotFound);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
