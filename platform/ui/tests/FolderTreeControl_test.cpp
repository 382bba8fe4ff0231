/*
 * Tests FolderTreeControl against a folder tree built fresh in a temporary folder for each test.
 * It covers selecting by path and by item, which folders are listed, the error numbers of
 * failures, refresh after changes on disk, collapsing, and the order of mouse, click and key
 * events. The tree reads through a QFileSystemModel, which fills in the background, so checks on
 * listed rows poll with waitForModel. The selected folder's path is checked at once, because
 * selection must be exact without waiting.
 */
#include "platform/ui/FolderTreeControl.h"

#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/ModelWait.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using platform::FolderTreeControl;
using platform::FolderTreeItem;
using platform::testing::errorOf;

namespace {

// A name in Cyrillic and CJK letters with a space checks that paths beyond ASCII survive selection
// and display.
const QString kCyrillicCjk = u"Музыка 音楽"_s;

// Music/Rock/Band A/Live, Music/Jazz, a file Music/song.mp3, "Музыка 音楽"/Sub Folder and
// .hidden/inner in a temporary folder.
class FolderTreeControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test when the temporary folder, a folder or the file cannot
        // be made.
        ASSERT_TRUE(dir.isValid());
        const QStringList folders = {u"Music/Rock/Band A/Live"_s, u"Music/Jazz"_s, kCyrillicCjk + u"/Sub Folder"_s,
                                     u".hidden/inner"_s};
        for (const QString& folder : folders)
            ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        QFile song(path(u"Music/song.mp3"_s));
        // Opening for writing creates an empty file, which closes when `song` goes out of scope.
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        tree.resize(300, 400);
    }

    QString path(const QString& relative) const { return dir.path() + u'/' + relative; }

    // The names the tree shows below a folder it holds, sorted.
    QStringList subfolders(const QString& fullPath) const
    {
        // Reads whatever the model holds at this moment; the names come in the model's order, so
        // they are sorted before they are compared.
        const auto* model = qobject_cast<const QFileSystemModel*>(tree.model());
        const QModelIndex parent = model->index(fullPath);
        QStringList names;
        for (int row = 0; row < model->rowCount(parent); ++row)
            names.append(model->index(row, 0, parent).data().toString());
        names.sort();
        return names;
    }

    // Waits until the tree shows these folders below fullPath.
    bool shows(const QString& fullPath, QStringList names) const
    {
        names.sort();
        // Returns what waitForModel returns, so false means the names never matched while it
        // waited.
        return platform::testing::waitForModel(tree.model(), [&] { return subfolders(fullPath) == names; });
    }

    // Declared before the tree, so the tree is destroyed first and the temporary folder is removed
    // only after it.
    QTemporaryDir dir;
    FolderTreeControl tree;
};

TEST_F(FolderTreeControlTest, SelectingByPathSelectsAtOnceAndExpandsTheFoldersAbove)
{
    const struct {
        QString written;
        QString fullPath;
        QString displayName;
    } cases[] = {
        {path(u"Music/Rock/Band A"_s), path(u"Music/Rock/Band A"_s), u"Band A"_s},
        {path(u"Music/Rock/"_s), path(u"Music/Rock"_s), u"Rock"_s},
        {path(kCyrillicCjk + u"/Sub Folder"_s), path(kCyrillicCjk + u"/Sub Folder"_s), u"Sub Folder"_s},
        {path(kCyrillicCjk), path(kCyrillicCjk), kCyrillicCjk},
        {path(u".hidden/inner"_s), path(u".hidden/inner"_s), u"inner"_s},
        {u"/"_s, u"/"_s, u"/"_s},
    };
    for (const auto& c : cases) {
        tree.setSelectedFolder(c.written);
        const FolderTreeItem selected = tree.SelectedFolder();
        EXPECT_EQ(selected.FullPath(), c.fullPath);
        EXPECT_EQ(selected.DisplayName(), c.displayName);
        // Walks up through Parent until it reaches "/", checking that every folder above the
        // selection is expanded, the root included; for the root case the loop never runs.
        for (FolderTreeItem folder = selected; folder.FullPath() != u"/"_s;) {
            folder = folder.Parent();
            EXPECT_TRUE(folder.Expanded()) << folder.FullPath().toStdString();
        }
    }
}

TEST_F(FolderTreeControlTest, ShowsFoldersOnlyAndNotHiddenOnes)
{
    tree.setSelectedFolder(path(u"Music"_s));
    tree.SelectedFolder().setExpanded(true);
    // Neither ".hidden" nor the file "song.mp3" is listed.
    EXPECT_TRUE(shows(dir.path(), {u"Music"_s, kCyrillicCjk}));
    EXPECT_TRUE(shows(path(u"Music"_s), {u"Jazz"_s, u"Rock"_s}));
}

TEST_F(FolderTreeControlTest, SelectingByObject)
{
    tree.setSelectedFolder(path(u"Music/Rock/Band A"_s));
    const FolderTreeItem band = tree.SelectedFolder();
    const struct {
        FolderTreeItem folder;
        QString selected;
    } cases[] = {
        {band.Parent(), path(u"Music/Rock"_s)},
        {tree.RootFolder(), u"/"_s},
        {band, path(u"Music/Rock/Band A"_s)},
        {band.Parent().Parent().Parent(), dir.path()},
    };
    for (const auto& c : cases) {
        tree.setSelectedFolder(c.folder);
        EXPECT_EQ(tree.SelectedFolder().FullPath(), c.selected);
    }
}

TEST_F(FolderTreeControlTest, FailuresAreRunTimeErrors)
{
    const QString gone = path(u"Gone"_s);
    ASSERT_TRUE(QDir().mkdir(gone));
    // Made while the folder exists, then the folder is removed, so the item holds a path that is
    // no longer on disk.
    const FolderTreeItem goneFolder(&tree, gone);
    ASSERT_TRUE(QDir().rmdir(gone));
    const struct {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"no folder selected", [&] { tree.SelectedFolder(); }, platform::kErrObjectNotSet},
        {"the parent of the root", [&] { tree.RootFolder().Parent(); }, platform::kErrObjectNotSet},
        {"a path that does not exist", [&] { tree.setSelectedFolder(path(u"Nowhere"_s)); }, platform::kErrPathNotFound},
        {"a file", [&] { tree.setSelectedFolder(path(u"Music/song.mp3"_s)); }, platform::kErrPathNotFound},
        {"an empty path", [&] { tree.setSelectedFolder(QString()); }, platform::kErrPathNotFound},
        {"a folder that is gone", [&] { tree.setSelectedFolder(goneFolder); }, platform::kErrPathNotFound},
        {"expanding a folder that is gone", [&] { FolderTreeItem(goneFolder).setExpanded(true); },
         platform::kErrPathNotFound},
    };
    // errorOf gives the error number the call raised, which is compared with each case's number.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), c.number) << c.what;
    EXPECT_EQ(errorOf([&] { tree.SelectedFolder(); }), platform::kErrObjectNotSet)
        << "a failed selection selects nothing";
}

TEST_F(FolderTreeControlTest, RefreshShowsFoldersCreatedRenamedAndDeleted)
{
    const QString music = path(u"Music"_s);
    const QString rock = path(u"Music/Rock"_s);
    tree.setSelectedFolder(rock);
    tree.SelectedFolder().setExpanded(true);
    ASSERT_TRUE(shows(music, {u"Jazz"_s, u"Rock"_s}));
    ASSERT_TRUE(shows(rock, {u"Band A"_s}));

    // Four changes on disk: a new folder, a rename to a name beyond ASCII, a deletion, and a
    // creation below Rock.
    ASSERT_TRUE(QDir(music).mkdir(u"Pop"_s));
    ASSERT_TRUE(QDir(music).rename(u"Jazz"_s, u"Jazz Ωμέγα"_s));
    ASSERT_TRUE(QDir(rock + u"/Band A"_s).removeRecursively());
    ASSERT_TRUE(QDir(rock).mkdir(u"Band B"_s));
    // Refresh must relist both levels and keep Rock selected and expanded, with Music still
    // expanded above it.
    tree.Refresh();
    EXPECT_TRUE(shows(music, {u"Jazz Ωμέγα"_s, u"Pop"_s, u"Rock"_s}));
    EXPECT_TRUE(shows(rock, {u"Band B"_s}));
    EXPECT_EQ(tree.SelectedFolder().FullPath(), rock);
    EXPECT_TRUE(tree.SelectedFolder().Expanded());
    EXPECT_TRUE(tree.SelectedFolder().Parent().Expanded());

    // The selected folder deleted: the selection goes to the folder above it.
    ASSERT_TRUE(QDir(rock).removeRecursively());
    // Rock is gone, so the selection moves to Music and Music's listing loses Rock.
    tree.Refresh();
    EXPECT_EQ(tree.SelectedFolder().FullPath(), music);
    EXPECT_TRUE(shows(music, {u"Jazz Ωμέγα"_s, u"Pop"_s}));
}

TEST_F(FolderTreeControlTest, CollapseAllButMeKeepsTheWayToItself)
{
    FolderTreeItem root = tree.RootFolder();
    FolderTreeItem music(&tree, path(u"Music"_s));
    FolderTreeItem rock(&tree, path(u"Music/Rock"_s));
    FolderTreeItem live(&tree, path(u"Music/Rock/Band A/Live"_s));
    FolderTreeItem other(&tree, path(kCyrillicCjk));
    // Opens every level from the root down to Band A, and the branch beside Music as well.
    const auto expandAll = [&] {
        live.EnsureVisible();
        live.Parent().setExpanded(true);
        other.setExpanded(true);
    };
    expandAll();
    ASSERT_TRUE(rock.Expanded());
    ASSERT_TRUE(other.Expanded());

    // Music stays expanded as it was, and so does every folder above it; Rock below it and the
    // branch beside it close.
    music.CollapseAllButMe();
    EXPECT_TRUE(music.Expanded()) << "itself as it was";
    EXPECT_TRUE(music.Parent().Expanded()) << "the way to it";
    EXPECT_TRUE(root.Expanded());
    EXPECT_FALSE(rock.Expanded());
    EXPECT_FALSE(other.Expanded());

    expandAll();
    // From the root, every folder below closes and the root alone stays open.
    root.CollapseAllButMe();
    EXPECT_TRUE(root.Expanded());
    for (const FolderTreeItem& folder : {music, rock, other, music.Parent()})
        EXPECT_FALSE(folder.Expanded()) << folder.FullPath().toStdString();

    // The root can still be collapsed on its own afterwards.
    root.setExpanded(false);
    EXPECT_FALSE(root.Expanded());
}

TEST_F(FolderTreeControlTest, ClicksAndKeysRaiseFolderClickBetweenMouseDownAndUp)
{
    tree.show();
    tree.setSelectedFolder(path(u"Music/Jazz"_s));
    ASSERT_TRUE(shows(path(u"Music"_s), {u"Jazz"_s, u"Rock"_s}));
    QStringList events;
    // Each handler appends a line to one log, so the expectations below check the order of
    // MouseDown, FolderClick and MouseUp as well as their values.
    QObject::connect(&tree, &FolderTreeControl::MouseDown, &tree, [&](int button, int shift, int x, int y) {
        events.append(u"down %1 %2 %3 %4"_s.arg(button).arg(shift).arg(x).arg(y));
    });
    QObject::connect(&tree, &FolderTreeControl::FolderClick, &tree,
                     [&](const FolderTreeItem& folder) { events.append(folder.FullPath()); });
    QObject::connect(&tree, &FolderTreeControl::MouseUp, &tree, [&](int button, int shift, int x, int y) {
        events.append(u"up %1 %2 %3 %4"_s.arg(button).arg(shift).arg(x).arg(y));
    });

    // A selection made from code must raise no event.
    tree.setSelectedFolder(path(u"Music"_s));
    EXPECT_TRUE(events.isEmpty()) << "a selection from code is no click";

    const auto* model = qobject_cast<const QFileSystemModel*>(tree.model());
    const QPoint at = tree.visualRect(model->index(path(u"Music/Rock"_s))).center();
    // The expected position is the viewport point mapped into the tree widget's own coordinates
    // and multiplied by 15, so the events report positions relative to the tree, not its viewport.
    const QPoint twips = tree.viewport()->mapTo(&tree, at) * 15;
    const QString where = u"%1 %2"_s.arg(twips.x()).arg(twips.y());
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QString codes;
    } cases[] = {{Qt::LeftButton, Qt::NoModifier, u"1 0 "_s}, {Qt::RightButton, Qt::ShiftModifier, u"2 1 "_s}};
    for (const auto& c : cases) {
        events.clear();
        QMouseEvent press(QEvent::MouseButtonPress, at, tree.viewport()->mapToGlobal(at), c.button, c.button,
                          c.modifiers);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tree.viewport()->mapToGlobal(at), c.button,
                            Qt::NoButton, c.modifiers);
        // Sent directly to the viewport, so both events are handled before sendEvent returns and
        // the log is complete at once.
        QApplication::sendEvent(tree.viewport(), &press);
        QApplication::sendEvent(tree.viewport(), &release);
        EXPECT_EQ(events,
                  QStringList({u"down "_s + c.codes + where, path(u"Music/Rock"_s), u"up "_s + c.codes + where}));
    }

    events.clear();
    tree.setSelectedFolder(path(u"Music/Jazz"_s));
    // Down moves from Jazz to Rock, the next folder by name. FolderClick is raised with no
    // MouseDown or MouseUp around it.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&tree, &down);
    EXPECT_EQ(events, QStringList({path(u"Music/Rock"_s)}));
    EXPECT_EQ(tree.SelectedFolder().FullPath(), path(u"Music/Rock"_s));
}

// The folders around a selected one arrive after it is selected, many of them above it.
TEST_F(FolderTreeControlTest, ASelectedFolderStaysInViewWhileTheFoldersAroundItAreRead)
{
    // Sixty folders, "Folder 00" to "Folder 59", padded so that name order matches number order;
    // they sort ahead of Zeta.
    for (int number = 0; number < 60; ++number)
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"Folder %1"_s.arg(number, 2, 10, QChar(u'0'))));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"Zeta/Deep"_s));
    // At 150 pixels tall, Zeta falls out of view unless the tree scrolls to keep the selection
    // shown.
    tree.resize(300, 150);
    tree.show();
    auto* model = qobject_cast<QFileSystemModel*>(tree.model());
    QStringList waiting;
    // Lists Zeta and every folder above it, up to and including "/". Each is removed when the
    // model reports it loaded.
    for (QString folder = path(u"Zeta"_s); folder != u"/"_s; folder = QFileInfo(folder).path())
        waiting.append(folder);
    waiting.append(u"/"_s);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &tree,
                     [&](const QString& loaded) { waiting.removeAll(loaded); });

    tree.setSelectedFolder(path(u"Zeta/Deep"_s));
    // Read and sorted: the sixty, "Music" and "Музыка 音楽" beside "Zeta", which was shown first
    // and now comes below "Folder 00".
    const QPersistentModelIndex base = model->index(dir.path());
    ASSERT_TRUE(platform::testing::waitForModel(model, [&] {
        // 63 is the sixty, Music, the Cyrillic and CJK folder, and Zeta; ".hidden" is not counted.
        return waiting.isEmpty() && model->rowCount(base) == 63
            && model->index(0, 0, base).data().toString() == u"Folder 00"_s;
    })) << waiting.join(u' ').toStdString();
    EXPECT_EQ(tree.SelectedFolder().FullPath(), path(u"Zeta/Deep"_s));
    // After rows were inserted above it, the selected row must still overlap the visible area.
    EXPECT_TRUE(tree.viewport()->rect().intersects(tree.visualRect(tree.currentIndex())));
}

} // namespace
