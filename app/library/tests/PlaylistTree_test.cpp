#include "app/library/PlaylistTree.h"

#include "BrowserTreeTestSupport.h"
#include "common/clsMouse.h"
#include "platform/ui/ListViewControl.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using modMP3Browser::FillMP3TreeGroupSQL;
using modMP3Browser::FillTreeViewPlaylist;
using platform::Node;

namespace {

class PlaylistTree : public treetest::BrowserTreeTest {
protected:
    void SetUp() override
    {
        BrowserTreeTest::SetUp();
        setSetting(u"FileTypes"_s, u"No"_s, u"2"_s);
        setSetting(u"FileTypes"_s, u"1"_s, u"mp3|Music File"_s);
        setSetting(u"FileTypes"_s, u"2"_s, u"m3u|PlayList"_s);
        folder_ = home_.filePath(u"Playlists"_s);
    }

    // Makes the files (and their folders) below the playlist folder.
    void makeFiles(const QStringList& names)
    {
        for (const QString& name : names) {
            const QString path = folder_ + u'/' + name;
            ASSERT_TRUE(QDir().mkpath(path.section(u'/', 0, -2)));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    void fill(platform::Database& db) { FillTreeViewPlaylist(&tree_, &rows_, folder_, db); }

    // Each node by its key, with its picture: "key [image/selected image]".
    QString withKeysAndPictures(const QString& key)
    {
        return outline(tree_, tree_.Nodes().Item(key), [&](const Node* node) -> QString {
            QString keyShown = node->Key();
            keyShown.replace(folder_, u"<folder>"_s);
            return keyShown + u" ["_s + node->Image() + u'/' + node->SelectedImage() + u']';
        });
    }

    QString folder_;
    platform::ListViewControl rows_;
};

// The catalogue's playlists by file name, then the playlist folder as the disk has it: each
// folder's playlist files, then its subfolders; other files are not listed.
TEST_F(PlaylistTree, TheCataloguePlaylistsThenThePlaylistFolder)
{
    makeFiles({u"Rock.m3u"_s, u"notes.txt"_s, u"O'Neil \"Live\".m3u"_s, u"Мой список.m3u"_s,
               u"Road Trip/Night.m3u"_s, u"Road Trip/Deep/deep.m3u"_s, u"Empty/readme.txt"_s});
    addPlaylist(u"/lists/Zulu.m3u"_s);
    addPlaylist(u"/lists/Ärger \"quoted\".m3u"_s);
    addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Rock"_s}});
    // Also in the folder: it shows under both, with different keys.
    addPlaylist(folder_ + u"/Rock.m3u"_s);

    fill(db_);

    EXPECT_EQ(outlines(tree_),
              (QStringList{u"All My Playlists(Rock.m3u, Zulu.m3u, Ärger \"quoted\".m3u)"_s,
                           u"My Playlist Folder(Playlists(O'Neil \"Live\".m3u, Rock.m3u, Мой список.m3u, Empty, "
                           "Road Trip(Night.m3u, Deep(deep.m3u))))"_s}));
    EXPECT_EQ(withKeysAndPictures(u"pl"_s),
              u"pl [Collection/Collection](pl|<folder>/Rock.m3u [Playlist/Playlist], "
              "pl|/lists/Zulu.m3u [Playlist/Playlist], pl|/lists/Ärger \"quoted\".m3u [Playlist/Playlist])"_s);
    EXPECT_EQ(withKeysAndPictures(u"pl"_s + folder_ + u"/Road Trip"_s),
              u"pl<folder>/Road Trip [Closed/Open](pl1|<folder>/Road Trip/Night.m3u [Playlist/Playlist], "
              "pl<folder>/Road Trip/Deep [Closed/Open](pl1|<folder>/Road Trip/Deep/deep.m3u [Playlist/Playlist]))"_s);
    EXPECT_EQ(tree_.Nodes().Item(u"pl1"_s)->Image(), u"Collection"_s);
    EXPECT_TRUE(tree_.Nodes().Item(u"pl1"_s)->Expanded());
    EXPECT_TRUE(presenter_.boxes.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// A playlist file node stands for the file its key names after the first "|", also when the
// file's name holds "|" itself.
TEST_F(PlaylistTree, EveryPlaylistFileNodeNamesItsFile)
{
    makeFiles({u"Rock.m3u"_s, u"Night | Day.m3u"_s, u"Road Trip/a|b|c.m3u"_s});
    addPlaylist(u"/lists/Mix.m3u"_s);
    addPlaylist(u"/lists/Old | New.m3u"_s);
    fill(db_);

    QStringList paths;
    for (const Node* node : nodesOf(tree_))
        if (node->Image() == u"Playlist"_s)
            paths.append(modMP3Browser::PlaylistNodePath(node->Key()));
    paths.sort();
    EXPECT_EQ(paths, (QStringList{u"/lists/Mix.m3u"_s, u"/lists/Old | New.m3u"_s, folder_ + u"/Night | Day.m3u"_s,
                                  folder_ + u"/Road Trip/a|b|c.m3u"_s, folder_ + u"/Rock.m3u"_s}));
}

// Without the playlist folder only the catalogue's playlists show; the rows of the playlist
// shown before are gone either way.
TEST_F(PlaylistTree, WithoutThePlaylistFolderOnlyTheCataloguePlaylists)
{
    addPlaylist(u"/lists/Mix.m3u"_s);
    rows_.ListItems().Add(0, u"p1"_s, u"a row of the last playlist"_s);

    fill(db_);

    EXPECT_EQ(outlines(tree_), QStringList{u"All My Playlists(Mix.m3u)"_s});
    EXPECT_EQ(rows_.ListItems().Count(), 0);
    EXPECT_TRUE(presenter_.boxes.isEmpty());
}

// A catalogue that cannot be read is reported once, and the playlist folder still shows; the
// report takes back only the busy level of the query, so a caller's busy section stays.
TEST_F(PlaylistTree, ACatalogueThatCannotBeReadIsReportedAndTheFolderStillShows)
{
    makeFiles({u"Rock.m3u"_s});
    platform::Database closed;
    const clsMouse mouse;
    mouse.HourGlassOn(platform::kTrue);

    fill(closed);

    EXPECT_EQ(outlines(tree_), (QStringList{u"All My Playlists"_s, u"My Playlist Folder(Playlists(Rock.m3u))"_s}));
    EXPECT_EQ(reportedProcedures(), QStringList{u"FillMP3TreeGroupSQL"_s});
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    mouse.HourGlassOff();
}

// Nodes from a query: keys as the query gives them, or followed by the next counter value,
// which moves on for every row, also for one that gives no node.
TEST_F(PlaylistTree, NodesFromAQueryTakeTheirKeysAsAskedAndSkipRowsWithAnEmptyColumn)
{
    addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Rock"_s}, {QString(), QString(), u"Loose"_s, u"Pop"_s},
               {u"Zed"_s, u"Z"_s, u"Solo"_s, u"Jazz"_s}});
    const QString query = u"SELECT 'top', 'ar' & Artist, Artist FROM MP3Files ORDER BY MP3ID"_s;
    const struct {
        platform::Flag keepKeys;
        QString children;
        QString lastKey;
        std::int32_t counter;
    } cases[] = {
        {platform::kTrue, u"top(arBand A, arZed)"_s, u"arZed"_s, 0},
        {platform::kFalse, u"top(arBand A1, arZed3)"_s, u"arZed3"_s, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepKeys);
        modMP3Browser::nNodeKeyCounter = 0;
        tree_.Nodes().Clear();
        tree_.Nodes().Add(QString(), platform::tvwLast, u"top"_s, u"top"_s);

        FillMP3TreeGroupSQL(&tree_, db_, query, c.keepKeys, u"Artist"_s, u"Open"_s);

        EXPECT_EQ(outline(tree_, tree_.Nodes().Item(u"top"_s), [](const Node* node) { return node->Key(); }),
                  c.children);
        EXPECT_EQ(tree_.Nodes().Item(c.lastKey)->Image(), u"Artist"_s);
        EXPECT_EQ(tree_.Nodes().Item(c.lastKey)->SelectedImage(), u"Open"_s);
        EXPECT_EQ(modMP3Browser::nNodeKeyCounter, c.counter);
    }
    EXPECT_TRUE(presenter_.boxes.isEmpty());
}

} // namespace
