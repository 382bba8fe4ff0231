/*
 * Builds the list, catalogue tree and folder tree controls, fills each as a player window would,
 * and saves a picture of it so its look can be checked by eye. Each test loads one control, lets
 * queued events run so the view catches up with what was set, and hands it to expectScreen.
 * expectScreen always saves, but checks the picture only when a screens folder is named in the
 * environment. The folder tree test first makes real folders in a temporary folder and waits for
 * the file-system model, which lists folders on its own time, to show them.
 */
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/ListSubItemCollection.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/testing/ModelWait.h"
#include "platform/testing/Screens.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Saves first and only then skips when JUBILOX_SCREENS_DIR is empty; GTEST_SKIP here returns from
// this helper alone, but the test is still reported as skipped. With the folder set, the saved
// path must be non-empty and must load as an image.
void expectScreen(QWidget& widget, const QString& name)
{
    const QString path = platform::testing::saveScreen(widget, name);
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(QImage(path).isNull());
}

TEST(ListTreeControlsScreens, TrackListWithTheThirteenColumns)
{
    platform::ListViewControl list;
    list.setObjectName(u"lvwMP3PlayList"_s);
    list.setMultiSelect(true);
    // Key, caption and width in twips of each of the thirteen columns; MP3ID and Random have no
    // caption and zero width, and a zero width hides a column's section.
    const struct {
        const char* key;
        const char* caption;
        double width;
    } columns[] = {
        {"Track", "Track", 2000},       {"Artist", "Artist", 2000},         {"Album", "Album", 2000},
        {"Year", "Year", 700},          {"Genre", "Genre", 700},            {"Comment", "Comment", 1000},
        {"FullName", "FileName", 1000}, {"PlayLength", "PlayLength", 1000}, {"BitRate", "BitRate", 1000},
        {"Frequency", "Frequency", 1000}, {"No", "No", 1000},               {"MP3ID", "", 0},
        {"Random", "", 0},
    };
    for (const auto& column : columns)
        list.ColumnHeaders().Add(QString::fromLatin1(column.key), QString::fromLatin1(column.caption), column.width);

    // The last row has only three fields, so it sets sub-items 1 and 2 and leaves sub-items 3 to 9
    // unset.
    const QStringList tracks[] = {
        {u"Morning Light"_s, u"Band A"_s, u"First Album"_s, u"1998"_s, u"Rock"_s, u""_s, u"/music/Band A/01.mp3"_s,
         u"03:25"_s, u"128"_s, u"44100"_s},
        {u"Evening Tide"_s, u"Band A"_s, u"First Album"_s, u"1998"_s, u"Rock"_s, u"live"_s,
         u"/music/Band A/02.mp3"_s, u"04:10"_s, u"192"_s, u"44100"_s},
        {u"Café Noir"_s, u"Étoile"_s, u"Nuits"_s, u"2003"_s, u"Jazz"_s, u""_s, u"/music/Étoile/Café Noir.mp3"_s,
         u"05:02"_s, u"160"_s, u"48000"_s},
        {u"O'Neil's Reel"_s, u"The Fiddlers"_s, u"Dance [Remastered]"_s, u"1975"_s, u"Folk"_s, u"#1 hit"_s,
         u"/music/The Fiddlers/03.mp3"_s, u"02:47"_s, u"128"_s, u"44100"_s},
        {u"ITEM NOT FOUND!"_s, u"PLEASE REFRESH DATABASE!"_s, u"/music/missing.mp3"_s},
    };
    int number = 0;
    for (const QStringList& fields : tracks) {
        ++number;
        // Keys run p1 to p5; the first field is the row's text in column 0 and field n goes to
        // sub-item n, which is column n.
        platform::ListItem* row = list.ListItems().Add(0, u"p"_s + QString::number(number), fields[0]);
        for (int subItem = 1; subItem < fields.size(); ++subItem)
            row->setSubItems(subItem, fields[subItem]);
        // Sub-items 10 to 12 fill the No, MP3ID and Random columns whatever a row's field count:
        // No is the load number, MP3ID is 100 plus it.
        row->setSubItems(10, QString::number(number));
        row->setSubItems(11, QString::number(100 + number));
        row->setSubItems(12, u"0"_s);
    }
    // The playing row in red, as the player-playlist window marks it; one row bold.
    platform::ListItem* playing = list.ListItems().Item(u"p2"_s);
    // A colour of 255 draws red; the row's colour reaches only its text cell, so each sub-item is
    // coloured as well.
    playing->setForeColor(255);
    // Sub-items are numbered from 1 and Count is the highest one set, here 12, so the loop runs
    // inclusive.
    for (int subItem = 1; subItem <= playing->ListSubItems().Count(); ++subItem)
        playing->ListSubItems().Item(subItem).setForeColor(255);
    list.ListItems().Item(u"p3"_s)->setBold(true);
    list.ListItems().Item(u"p4"_s)->setSelected(true);
    // Key 10 sorts on the No column, whose texts "1" to "5" sort as text in load order, so turning
    // sorting on keeps p1 to p5 in place.
    list.setSortKey(10);
    list.setSorted(true);
    list.resize(1100, 220);
    // The view learns of added rows in a batch once events run, so without this the picture could
    // show an empty list.
    QCoreApplication::processEvents();
    expectScreen(list, u"ListViewControl_tracks"_s);
}

TEST(ListTreeControlsScreens, CatalogueTree)
{
    platform::TreeViewControl tree;
    QStyle* style = QApplication::style();
    // Pairs image keys with the style's standard icons, so no image files are needed; nodes name
    // their images by these keys.
    tree.setImageList({{u"Collection"_s, style->standardIcon(QStyle::SP_DriveHDIcon)},
                       {u"Closed"_s, style->standardIcon(QStyle::SP_DirClosedIcon)},
                       {u"Open"_s, style->standardIcon(QStyle::SP_DirOpenIcon)},
                       {u"Artist"_s, style->standardIcon(QStyle::SP_FileDialogInfoView)},
                       {u"Album"_s, style->standardIcon(QStyle::SP_DriveCDIcon)}});
    auto& nodes = tree.Nodes();
    // With no relative key and tvwLast the node goes at the top; the other nodes name their
    // parent's key with tvwChild, then their own key, their text and two image keys.
    nodes.Add(QString(), platform::tvwLast, u"rt"_s, u"My Database"_s, u"Collection"_s, u"Collection"_s);
    nodes.Add(u"rt"_s, platform::tvwChild, u"ar"_s, u"Artists"_s, u"Closed"_s, u"Open"_s);
    nodes.Add(u"ar"_s, platform::tvwChild, u"azB"_s, u"B"_s, u"Closed"_s, u"Open"_s);
    nodes.Add(u"azB"_s, platform::tvwChild, u"arBBand A"_s, u"Band A"_s, u"Artist"_s, u"Artist"_s);
    nodes.Add(u"arBBand A"_s, platform::tvwChild, u"aa1"_s, u"First Album"_s, u"Album"_s, u"Album"_s);
    nodes.Add(u"ar"_s, platform::tvwChild, u"azE"_s, u"E"_s, u"Closed"_s, u"Open"_s);
    nodes.Add(u"azE"_s, platform::tvwChild, u"arEÉtoile"_s, u"Étoile"_s, u"Artist"_s, u"Artist"_s);
    nodes.Add(u"rt"_s, platform::tvwChild, u"al"_s, u"Albums"_s, u"Closed"_s, u"Open"_s);
    nodes.Add(u"rt"_s, platform::tvwChild, u"ge"_s, u"Genres"_s, u"Closed"_s, u"Open"_s);
    nodes.Add(u"rt"_s, platform::tvwChild, u"co"_s, u"Compilations"_s, u"Closed"_s, u"Open"_s);
    nodes.Add(u"rt"_s, platform::tvwChild, u"zz"_s, u"All Tracks"_s, u"Closed"_s, u"Open"_s);
    // Makes the album node, four levels down, visible before selecting it, so the picture shows
    // the branch that leads to it.
    nodes.Item(u"aa1"_s)->EnsureVisible();
    nodes.Item(u"aa1"_s)->setSelected(true);
    tree.resize(260, 300);
    QCoreApplication::processEvents();
    expectScreen(tree, u"TreeViewControl_catalogue"_s);
}

TEST(ListTreeControlsScreens, FolderTree)
{
    QTemporaryDir dir;
    // Names with spaces, a dash and non-Latin letters show how such names draw; mkpath makes every
    // folder on each path.
    const QStringList folders = {u"Music/Rock/Band A/1999 Live"_s, u"Music/Rock/Band B"_s, u"Music/Jazz"_s,
                                 u"Music/Étoile – Nuits"_s, u"Музыка 音楽/Sub Folder"_s, u"Playlists"_s};
    for (const QString& folder : folders)
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
    platform::FolderTreeControl tree;
    tree.resize(300, 300);
    // A FolderTreeItem for one deep folder is made only to call EnsureVisible, while another
    // folder is the one selected.
    platform::FolderTreeItem(&tree, dir.filePath(u"Music/Rock/Band A/1999 Live"_s)).EnsureVisible();
    tree.setSelectedFolder(dir.filePath(u"Музыка 音楽/Sub Folder"_s));
    const auto* model = qobject_cast<const QFileSystemModel*>(tree.model());
    // A folder counts as listed once the model holds as many child rows for it as the disk has
    // subfolders.
    const auto listed = [&](const QString& folder) {
        const qsizetype onDisk = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        return model->rowCount(model->index(folder)) == onDisk;
    };
    // Fails the test if waitForModel gives up before every folder on the way to the two deep ones
    // is listed.
    ASSERT_TRUE(platform::testing::waitForModel(model, [&] {
        return listed(dir.path()) && listed(dir.filePath(u"Music"_s)) && listed(dir.filePath(u"Music/Rock"_s))
            && listed(dir.filePath(u"Music/Rock/Band A"_s)) && listed(dir.filePath(u"Музыка 音楽"_s));
    }));
    QCoreApplication::processEvents();
    // The temporary folder at the top, whatever else the system's temporary folder holds.
    tree.scrollTo(model->index(dir.path()), QAbstractItemView::PositionAtTop);
    expectScreen(tree, u"FolderTreeControl_folders"_s);
}

} // namespace
