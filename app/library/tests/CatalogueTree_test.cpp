#include "app/library/CatalogueTree.h"

#include "BrowserTreeTestSupport.h"
#include "common/clsMouse.h"
#include "platform/ui/WindowUpdateLock.h"

#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;
using modMP3Browser::FillTreeViewMP3;

namespace {

class CatalogueTree : public treetest::BrowserTreeTest {
protected:
    void SetUp() override
    {
        BrowserTreeTest::SetUp();
        setSetting(u"Options"_s, u"RootText"_s, u"My Database"_s);
    }

    // Writes the node file from the catalogue as the refresh does, then fills the tree from it.
    void writeAndFill()
    {
        modMP3Browser::FillTreeViewNodeFile(db_);
        ASSERT_TRUE(presenter_.boxes.isEmpty());
        FillTreeViewMP3(&tree_);
    }

    static void writeNodeFile(const QStringList& lines)
    {
        QFile file(modWorkFiles::cTreeViewFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            file.write(line.toUtf8() + "\r\n");
    }

    // After a fill, nothing is left busy and no window's drawing is left held back.
    void expectNothingHeld()
    {
        EXPECT_EQ(clsMouse::busyLevel(), 0);
        EXPECT_TRUE(platform::lockWindowUpdate(tree_.hWnd())) << "the tree's drawing is still locked";
        platform::lockWindowUpdate(0);
    }

    // Two artists share an album, which is therefore a compilation; a third has an album and a
    // genre of its own.
    void addSmallCatalogue()
    {
        addTracks({{u"Band A"_s, u"B"_s, u"Hits"_s, u"Rock"_s},
                   {u"Band B"_s, u"B"_s, u"Hits"_s, u"Rock"_s},
                   {u"Zed"_s, u"Z"_s, u"Solo"_s, u"Jazz"_s}});
    }
};

// Every option on its own, from the options the program starts with and empty A-Z folders
// hidden (the folders are shown whole below).
TEST_F(CatalogueTree, EachOptionShapesTheTree)
{
    const QString artists = u"Artists(B(Band A(Hits), Band B(Hits)), Z(Zed(Solo)))"_s;
    const QString albums = u"Albums(Hits :- Various Artists(Band A, Band B), Solo :- Zed)"_s;
    const QString genres = u"Genres(Jazz(Zed), Rock(Band A, Band B))"_s;
    const QString compilations = u"Compilations(Hits(Band A, Band B))"_s;
    const QString allTracks = u"All Tracks"_s;
    const struct {
        const char* name;
        QList<std::pair<QString, QString>> options;
        QStringList branches;
    } cases[] = {
        {"as the program starts", {}, {artists, albums, genres, compilations, allTracks}},
        {"no Artists", {{u"ar"_s, u"0"_s}}, {albums, genres, compilations, allTracks}},
        {"no Albums", {{u"al"_s, u"0"_s}}, {artists, genres, compilations, allTracks}},
        {"no Genres", {{u"ge"_s, u"0"_s}}, {artists, albums, compilations, allTracks}},
        {"no Compilations", {{u"co"_s, u"0"_s}}, {artists, albums, genres, allTracks}},
        {"no All Tracks", {{u"zz"_s, u"0"_s}}, {artists, albums, genres, compilations}},
        {"nothing to browse",
         {{u"ar"_s, u"0"_s}, {u"al"_s, u"0"_s}, {u"ge"_s, u"0"_s}, {u"co"_s, u"0"_s}, {u"zz"_s, u"0"_s}},
         {}},
        // Hiding empty folders, which is on here, then has nothing to hide.
        {"no A-Z folders",
         {{u"az1"_s, u"-1"_s}},
         {u"Artists(Band A(Hits), Band B(Hits), Zed(Solo))"_s, albums, genres, compilations, allTracks}},
        {"no albums under artists",
         {{u"ar1"_s, u"-1"_s}},
         {u"Artists(B(Band A, Band B), Z(Zed))"_s, albums, genres, compilations, allTracks}},
        {"no artists under genres",
         {{u"ge1"_s, u"-1"_s}},
         {artists, albums, u"Genres(Jazz, Rock)"_s, compilations, allTracks}},
        {"no artists under compilations",
         {{u"co1"_s, u"-1"_s}},
         {artists, u"Albums(Hits :- Various Artists, Solo :- Zed)"_s, genres, u"Compilations(Hits)"_s, allTracks}},
        {"any number but 0 is on",
         {{u"ar1"_s, u"1"_s}, {u"zz"_s, u"0 (off)"_s}},
         {u"Artists(B(Band A, Band B), Z(Zed))"_s, albums, genres, compilations}},
    };
    addSmallCatalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTreeOptions(c.options + QList<std::pair<QString, QString>>{{u"az2"_s, u"-1"_s}});
        writeAndFill();
        const QString root = u"My Database"_s;
        const QString tree = c.branches.isEmpty() ? root : root + u'(' + c.branches.join(u", "_s) + u')';
        EXPECT_EQ(outlines(tree_), QStringList{tree});
        EXPECT_TRUE(tree_.Nodes().Item(u"rt"_s)->Expanded());
        EXPECT_TRUE(presenter_.boxes.isEmpty());
        expectNothingHeld();
    }
}

// With the program's first options every A-Z folder shows, "~" and "0-9" before the letters,
// and each artist lands in the folder of its initial group.
TEST_F(CatalogueTree, TheArtistsBranchShowsEveryAtoZFolder)
{
    addTracks({{u"~Unknown"_s, u"~"_s, u"~Unknown"_s, u"~Unknown"_s},
               {u"10cc"_s, u"0"_s, u"Sheet Music"_s, u"Pop"_s},
               {u"Queen"_s, u"Q"_s, u"Jazz"_s, u"Rock"_s}});
    setTreeOptions();
    writeAndFill();

    QStringList folders = {u"~(~Unknown(~Unknown))"_s, u"0-9(10cc(Sheet Music))"_s};
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        folders.append(letter == u'Q' ? u"Q(Queen(Jazz))"_s : QString(QChar(letter)));
    EXPECT_EQ(outlines(tree_, u"ar"_s), folders);
    EXPECT_EQ(outlines(tree_, u"rt"_s).size(), 5);
}

// A node's text is the rest of its line, "|" and all; quotes and letters of any script stay as
// they are.
TEST_F(CatalogueTree, NamesShowWholeWhateverTheyHold)
{
    addTracks({{u"AC|DC"_s, u"A"_s, u"Back | Black"_s, u"Rock|Metal"_s},
               {u"O'Neil \"Q\" [live]"_s, u"O"_s, u"Ünïcödé"_s, u"Фолк"_s},
               {u"東京事変"_s, u"~"_s, u"教育"_s, u"J-Pop"_s}});
    setTreeOptions({{u"az2"_s, u"-1"_s}});
    writeAndFill();

    EXPECT_EQ(outlines(tree_, u"rt"_s),
              (QStringList{u"Artists(~(東京事変(教育)), A(AC|DC(Back | Black)), O(O'Neil \"Q\" [live](Ünïcödé)))"_s,
                           u"Albums(Back | Black :- AC|DC, Ünïcödé :- O'Neil \"Q\" [live], 教育 :- 東京事変)"_s,
                           u"Genres(J-Pop(東京事変), Rock|Metal(AC|DC), Фолк(O'Neil \"Q\" [live]))"_s,
                           u"Compilations"_s, u"All Tracks"_s}));
}

// What the node queries read of a node (its key, its text, its parent) and the picture it
// shows, by kind of node.
TEST_F(CatalogueTree, NodesKeepTheirKeysUnderTheirParentsWithTheirPictures)
{
    addSmallCatalogue();
    setTreeOptions();
    writeAndFill();

    const struct {
        const char* key;
        const char* parent; // "" for the top level
        const char* image;
        const char* selectedImage;
    } cases[] = {
        {"rt", "", "Collection", "Collection"},     {"ar", "rt", "Closed", "Open"},
        {"azb", "ar", "Closed", "Open"},            {"az~", "ar", "Closed", "Open"},
        {"arbband a", "azb", "Artist", "Artist"},   {"aa1", "arbband a", "Album", "Album"},
        {"al", "rt", "Closed", "Open"},             {"aln#4", "al", "Album", "Album"},
        {"la2n#4", "aln#4", "Artist", "Artist"},    {"aln#5", "al", "Album", "Album"},
        {"ge", "rt", "Closed", "Open"},             {"gerock", "ge", "Closed", "Open"},
        {"ga7", "gerock", "Artist", "Artist"},      {"co", "rt", "Closed", "Open"},
        {"con#4", "co", "Album", "Album"},          {"ca1n#4", "con#4", "Artist", "Artist"},
        {"zz", "rt", "Closed", "Open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const platform::Node* node = tree_.Nodes().Item(QString::fromUtf8(c.key));
        EXPECT_EQ(node->Parent() ? node->Parent()->Key() : QString(), QString::fromUtf8(c.parent));
        EXPECT_EQ(node->Image(), QString::fromUtf8(c.image));
        EXPECT_EQ(node->SelectedImage(), QString::fromUtf8(c.selectedImage));
    }
}

// A node file from before keys were folded as the catalogue groups names can hold one key
// twice. The second node is left out and the tree is still filled; however many there are,
// one report.
TEST_F(CatalogueTree, ANodeWhoseKeyIsInTheTreeIsLeftOutAndReportedOnce)
{
    writeNodeFile({u"xx|rt|My Database"_s, u"rt|ar|Artists"_s, u"ar|azb|B"_s, u"ar|azc|C"_s,
                   u"ar|arbband a|Band A"_s, u"ar|arbband a|BAND A"_s, u"ar|arccher|Cher"_s, u"ar|arccher|CHER"_s,
                   u"arbband a|aa1|Hits"_s, u"rt|zz|All Tracks"_s});
    setTreeOptions();

    FillTreeViewMP3(&tree_);

    EXPECT_EQ(outlines(tree_), QStringList{u"My Database(Artists(B(Band A(Hits)), C(Cher)), All Tracks)"_s});
    ASSERT_EQ(presenter_.boxes.size(), 1);
    EXPECT_EQ(presenter_.boxes.at(0).text,
              u"Error : 457 ' This key is already associated with an element of this collection: arbband a ' "
              "in Jubilox from FillTreeViewMP3"_s);
    expectNothingHeld();
}

// A fill that cannot finish is reported once; what it added before stays, and nothing is left
// busy or held back from drawing.
TEST_F(CatalogueTree, AFillThatFailsIsReportedAndKeepsWhatItAdded)
{
    const struct {
        const char* name;
        std::optional<QStringList> nodeFile;
        QStringList tree;
    } cases[] = {
        {"no node file yet", std::nullopt, {}},
        {"a line under a node that is not there",
         QStringList{u"xx|rt|My Database"_s, u"rt|al|Albums"_s, u"aln#9|la1n#9|Band A"_s, u"rt|zz|All Tracks"_s},
         {u"My Database(Albums)"_s}},
    };
    setTreeOptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(modWorkFiles::cTreeViewFile);
        if (c.nodeFile)
            writeNodeFile(*c.nodeFile);
        presenter_.boxes.clear();
        FillTreeViewMP3(&tree_);
        EXPECT_EQ(outlines(tree_), c.tree);
        EXPECT_EQ(reportedProcedures(), QStringList{u"FillTreeViewMP3"_s});
        expectNothingHeld();
    }
}

} // namespace
