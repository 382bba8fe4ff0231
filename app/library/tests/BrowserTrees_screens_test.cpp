/*
 * Draws the catalogue and playlist trees of small collections and saves each one as a screen
 * picture. Each test fills the shared tree control, opens chosen nodes, selects one and calls
 * expectScreen, which sizes, shows and saves the tree. The saved picture is checked to load only
 * when JUBILOX_SCREENS_DIR is set; otherwise the test is skipped.
 */
#include "app/library/CatalogueTree.h"
#include "app/library/PlaylistTree.h"

#include "BrowserTreeTestSupport.h"
#include "platform/testing/Screens.h"
#include "platform/ui/ListViewControl.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

class BrowserTreesScreens : public treetest::BrowserTreeTest {
protected:
    void expectScreen(const QString& name)
    {
        // A fixed size gives every picture the same frame, and processEvents lets the tree lay out
        // and paint before it is saved.
        tree_.resize(320, 420);
        tree_.show();
        QCoreApplication::processEvents();
        const QString path = platform::testing::saveScreen(tree_, name);
        if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
            GTEST_SKIP() << "no screens folder set";
        EXPECT_FALSE(QImage(path).isNull());
    }
};

// The catalogue tree of a small collection with the program's first options, empty A-Z folders
// hidden, one album of an artist selected.
TEST_F(BrowserTreesScreens, ACatalogueTree)
{
    // Names with '|', quotes and non-Latin letters, plus two artists sharing the '~' group, test
    // how the tree's keys and texts cope in the picture.
    addTracks({{u"Nightfall Quartet"_s, u"N"_s, u"Low Tide"_s, u"Jazz"_s},
               {u"Nightfall Quartet"_s, u"N"_s, u"Paper Boats"_s, u"Jazz"_s},
               {u"AC|DC"_s, u"A"_s, u"Back | Black"_s, u"Rock"_s},
               {u"Étoile"_s, u"~"_s, u"Nuits"_s, u"Chanson"_s},
               {u"Étoile"_s, u"~"_s, u"Summer Hits"_s, u"Chanson"_s},
               {u"O'Neil \"Q\""_s, u"O"_s, u"Summer Hits"_s, u"Folk"_s},
               {u"東京事変"_s, u"~"_s, u"教育"_s, u"J-Pop"_s}});
    setSetting(u"Options"_s, u"RootText"_s, u"My Database"_s);
    setTreeOptions({{u"az2"_s, u"-1"_s}});
    modMP3Browser::FillTreeViewNodeFile(db_);
    modMP3Browser::FillTreeViewMP3(&tree_);
    ASSERT_TRUE(presenter_.boxes.isEmpty());
    for (const QString& key : {u"ar"_s, u"aza"_s, u"azn"_s, u"al"_s, u"co"_s})
        tree_.Nodes().Item(key)->setExpanded(true);
    platform::Node* artist = tree_.Nodes().Item(u"arnnightfall quartet"_s);
    artist->setExpanded(true);
    // No key for the album is used here, so it is found by its parent and its text.
    for (platform::Node* node : nodesOf(tree_))
        if (node->Parent() == artist && node->Text() == u"Paper Boats"_s)
            node->setSelected(true);
    expectScreen(u"browser_catalogue_tree"_s);
}

// The playlist tree: the catalogue's playlists, then the playlist folder with its subfolders.
TEST_F(BrowserTreesScreens, APlaylistTree)
{
    const QString folder = home_.filePath(u"Playlists"_s);
    for (const QString& name : {u"Rock.m3u"_s, u"O'Neil \"Live\".m3u"_s, u"Мой список.m3u"_s,
                                u"Road Trip/Night | Day.m3u"_s, u"Road Trip/Deep/deep.m3u"_s}) {
        const QString path = folder + u'/' + name;
        ASSERT_TRUE(QDir().mkpath(path.section(u'/', 0, -2)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Registers .m3u as the single playlist file type, so the files made above are read into the
    // tree.
    setSetting(u"FileTypes"_s, u"No"_s, u"1"_s);
    setSetting(u"FileTypes"_s, u"1"_s, u"m3u|PlayList"_s);
    addPlaylist(u"/lists/Party Mix.m3u"_s);
    addPlaylist(u"/lists/Ärger.m3u"_s);
    // A track list for the fill to use; the picture shows only the tree.
    platform::ListViewControl rows;
    modMP3Browser::FillTreeViewPlaylist(&tree_, &rows, folder, db_);
    ASSERT_TRUE(presenter_.boxes.isEmpty());
    tree_.Nodes().Item(u"pl"_s)->setExpanded(true);
    tree_.Nodes().Item(u"pl"_s + folder)->setExpanded(true);
    tree_.Nodes().Item(u"pl"_s + folder + u"/Road Trip"_s)->setExpanded(true);
    tree_.Nodes().Item(u"pl1|"_s + folder + u"/Rock.m3u"_s)->setSelected(true);
    expectScreen(u"browser_playlist_tree"_s);
}

} // namespace
