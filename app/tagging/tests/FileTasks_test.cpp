/*
 * Runs the file commands (deleting, renaming, moving or copying tracks, and deleting a playlist)
 * over a real catalogue, real files and a trash of the test's own. Message boxes, input boxes and
 * folder pickers answer from scripts. After each command the tests compare the list's rows and the
 * catalogue with the files on disk and check that no file's bytes were lost. They also check that
 * the busy cursor level is back to zero.
 */
#include "FileTasksTestSupport.h"

using namespace filetaskstest;
using modFileTasks::DeletePlaylist;
using modFileTasks::LVWFileDelete;
using modFileTasks::LVWRenameFile;
using modFileTasks::MoveOrCopyFiles;

namespace {

using FileTasks = FileTasksTest;

TEST_F(FileTasks, DeletedFilesGoToTheTrashAndOnlyTheirRowsGo)
{
    const QStringList files = {song(u"a/1.mp3"_s), song(u"a/2 O'Brien [#1].mp3"_s), song(u"a/3 50%_x.mp3"_s),
                               song(u"a/4.mp3"_s)};
    catalogue();
    show(files, {0, 1, 2, 3});
    const auto before = checksums({music()});
    // From the last row up: 4 refused by the trash, 3 kept by the user, 2 and 1 trashed.
    platform::FileFaults::deny(files[3], platform::FileOperation::Trash);
    // The answers are taken in turn. Yes confirms 4, OK closes the error the refused trash raises,
    // No keeps 3, and the last two Yes confirm 2 and 1.
    boxes_.answers = {MessageResult::kYes, MessageResult::kOk, MessageResult::kNo, MessageResult::kYes,
                      MessageResult::kYes};

    LVWFileDelete(lvw, kFalse);

    EXPECT_EQ(boxTitles(), QStringList({u"Confirm Delete"_s, u"File Operation Error"_s, u"Confirm Delete"_s,
                                        u"Confirm Delete"_s, u"Confirm Delete"_s}));
    // Both rows stay, 3 because the user kept it and 4 because the trash refused it.
    EXPECT_EQ(listed(), QStringList({files[2], files[3]}));
    EXPECT_EQ(trashed(), QStringList({u"1.mp3"_s, u"2 O'Brien [#1].mp3"_s}));
    expectRowsMatchFiles({music()});
    EXPECT_EQ(catalogueRows().size(), 2);
    // The count panel is rewritten to the rows that remain.
    EXPECT_EQ(countPanel(browser), u"2 tracks"_s);
    EXPECT_TRUE(nothingLost(before, checksums({music()})));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(FileTasks, DeleteTakesOnlyTheSelectedRowsOrAllOfThem)
{
    const QStringList files = {song(u"1.mp3"_s), song(u"2.mp3"_s), song(u"3.mp3"_s)};
    catalogue();
    show(files, {1});
    // Without the all flag only the selected row, files[1], goes.
    LVWFileDelete(lvw, kFalse);
    EXPECT_EQ(listed(), QStringList({files[0], files[2]}));
    // With the all flag the two rows left go, though neither is selected.
    LVWFileDelete(lvw, kTrue);
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(catalogueRows(), QStringList());
    EXPECT_EQ(trashed(), QStringList({u"1.mp3"_s, u"2.mp3"_s, u"3.mp3"_s}));
    LVWFileDelete(nullptr, kTrue);
    // One confirmation was shown for each of the three files, and a null list shows none.
    EXPECT_EQ(boxes_.boxes.size(), 3);
}

TEST_F(FileTasks, RenamedFilesTakeTheirNewNamesInTheListAndTheCatalogue)
{
    const QStringList files = {song(u"r/a.mp3"_s), song(u"r/song.mp3"_s), song(u"r/c.mp3"_s), song(u"r/d.mp3"_s),
                               song(u"r/e.mp3"_s), song(u"r/f.mp3"_s), song(u"r/g.mp3"_s), song(u"r/h.mp3"_s),
                               song(u"r/taken.mp3"_s)};
    // This file is not listed, so renaming f to "OTHER.mp3" meets it only through the case-blind
    // lookup.
    song(u"r/Other.mp3"_s);
    catalogue();
    // Every row but taken.mp3 is selected, so taken.mp3 is only a target.
    show(files, {0, 1, 2, 3, 4, 5, 6, 7});
    // The catalogue id is kept so that it can later prove the rename kept the same row.
    const QString id = column(files[1], u"MP3ID"_s);
    const auto before = checksums({music()});
    // Asked from the last selected row up.
    typeInTurn({u"O'Brien [#1] 50%_x Ærø.mp3"_s, // h: quotes, brackets and letters beyond Latin
                u"taken.mp3"_s,                    // g: another file's name
                u"OTHER.mp3"_s,                    // f: another file's name in other letter case
                u"../e.mp3"_s,                     // e: leaves its folder
                u".."_s,                           // d
                u"c.mp3"_s,                        // c: unchanged
                u"Song.mp3"_s,                     // song: its own name in other letter case
                u"  "_s,                           // a: blank is refused by the box,
                QString()});                       //    then Cancel

    LVWRenameFile();

    EXPECT_EQ(asked, QStringList({u"Rename File: h.mp3"_s, u"Rename File: g.mp3"_s, u"Rename File: f.mp3"_s,
                                  u"Rename File: e.mp3"_s, u"Rename File: d.mp3"_s, u"Rename File: c.mp3"_s,
                                  u"Rename File: song.mp3"_s, u"Rename File: a.mp3"_s}));
    const QString r = music(u"r"_s);
    // Four boxes come before the blank one. g and f are refused because their targets exist, and
    // f's message shows the existing spelling "Other.mp3". e and d break the name rule. c, being
    // unchanged, and song, taking its own name in another case, raise none.
    EXPECT_EQ(QStringList(boxTexts().mid(0, 4)),
              QStringList({u"Cannot rename: "_s + r + u"/g.mp3\r\rThe file: "_s + r + u"/taken.mp3 already exists!"_s,
                           u"Cannot rename: "_s + r + u"/f.mp3\r\rThe file: "_s + r + u"/Other.mp3 already exists!"_s,
                           u"Cannot use the name: ../e.mp3\r\rA name cannot be \".\" or \"..\" or hold \"/\"!"_s,
                           u"Cannot use the name: ..\r\rA name cannot be \".\" or \"..\" or hold \"/\"!"_s}));
    // The fifth box is the input box's own refusal of the blank answer, not the command's.
    EXPECT_EQ(boxTexts().value(4), u"Value cannot be left blank"_s);
    EXPECT_EQ(boxTexts().size(), 5);
    const QString renamed = r + u"/O'Brien [#1] 50%_x Ærø.mp3"_s;
    EXPECT_EQ(listed(), QStringList({files[0], r + u"/Song.mp3"_s, files[2], files[3], files[4], files[5], files[6],
                                     renamed, files[8]}));
    // Row 8, counted from 1, is h's row. Its full-name column follows its Tag.
    EXPECT_EQ(lvw->ListItems().Item(8)->SubItems(TrackListColumns::kFullName - 1), renamed);
    EXPECT_EQ(column(r + u"/Song.mp3"_s, u"MP3ID"_s), id);
    EXPECT_EQ(column(renamed, u"FileName"_s), u"O'Brien [#1] 50%_x Ærø.mp3"_s);
    // Only h and song changed on disk. Every refused rename left its file under its old name.
    EXPECT_EQ(QDir(r).entryList(QDir::Files, QDir::Name),
              QStringList({u"O'Brien [#1] 50%_x Ærø.mp3"_s, u"Other.mp3"_s, u"Song.mp3"_s, u"a.mp3"_s, u"c.mp3"_s,
                           u"d.mp3"_s, u"e.mp3"_s, u"f.mp3"_s, u"g.mp3"_s, u"taken.mp3"_s}));
    expectRowsMatchFiles({music()});
    EXPECT_TRUE(nothingLost(before, checksums({music()})));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(FileTasks, ACancelEndsTheRenameAndTheFilesRenamedBeforeKeepTheirNames)
{
    const QStringList files = {song(u"1.mp3"_s), song(u"2.mp3"_s), song(u"3.mp3"_s), song(u"4.mp3"_s)};
    catalogue();
    show(files, {0, 1, 2, 3});
    // The Cancel on the second prompt ends the command, so 2 and 1 are never asked and 4 keeps its
    // new name.
    typeInTurn({u"four.mp3"_s, QString()});
    LVWRenameFile();
    EXPECT_EQ(asked, QStringList({u"Rename File: 4.mp3"_s, u"Rename File: 3.mp3"_s}));
    EXPECT_EQ(listed(), QStringList({files[0], files[1], files[2], music(u"four.mp3"_s)}));
    expectRowsMatchFiles({music()});
}

class FilesMoved : public FileTasksTest, public ::testing::WithParamInterface<bool> {
protected:
    // The destination: beside the source, or on another file system (/dev/shm).
    QString destinationBase()
    {
        // false puts the destination in a folder beside the source. true puts it on another file
        // system, so a move cannot be a plain rename.
        if (!GetParam())
            return music(u"to"_s);
        // When the folder under /dev/shm could not be made, the test is skipped.
        if (!other_.isValid())
            return {};
        return other_.path();
    }

    // Made anew for each test and removed with it.
    QTemporaryDir other_{u"/dev/shm/jx-filetasks-XXXXXX"_s};
};

TEST_P(FilesMoved, TheRowsFollowTheFilesThatMovedAndNothingIsReplacedUnasked)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QStringList files = {song(u"from/1.mp3"_s), song(u"from/2 #[x].mp3"_s), song(u"from/3.mp3"_s),
                               song(u"from/4.mp3"_s), song(u"from/keep.mp3"_s)};
    // A file with the same name asks the user. The No answer keeps "theirs".
    write(to + u"/3.mp3"_s, "theirs");  // the same name: the user is asked
    // A name differing only in case is refused outright, and its OK closes the error box.
    write(to + u"/4.MP3"_s, "twin");    // the name in other letter case: refused
    catalogue();
    // The destination's own files get rows too, so the row check covers both folders.
    modMP3Refresh::UpdateFolder(to, kTrue, QString());
    show(files, {0, 1, 2, 3});
    // The source folder selected in the folder tree is where the picker opens.
    select(music(u"from"_s));
    pickers.answer(to);
    // The rows go from the last selected up, so 4's refusal takes OK before 3's replace prompt
    // takes No.
    boxes_.answers = {MessageResult::kOk, MessageResult::kNo};
    const auto before = checksums({music(), to});

    MoveOrCopyFiles(u"Move"_s);

    ASSERT_EQ(pickers.requests.size(), 1);
    EXPECT_EQ(pickers.requests[0].prompt, u"Select Folder To Move Selected Files To..."_s);
    EXPECT_EQ(pickers.requests[0].folder, music(u"from"_s));
    EXPECT_EQ(boxTexts().value(0), u"Cannot Move: "_s + files[3] + u"\r\rThe file: "_s + to
                                       + u"/4.MP3 already exists!"_s);
    EXPECT_EQ(boxTitles().value(1), u"Confirm File Replace"_s);
    // Only 1 and "2 #[x]" arrived. keep.mp3 was not selected.
    EXPECT_EQ(snapshot(to).keys(), QStringList({u"1.mp3"_s, u"2 #[x].mp3"_s, u"3.mp3"_s, u"4.MP3"_s}));
    EXPECT_EQ(snapshot(to).value(u"3.mp3"_s), "theirs");
    EXPECT_EQ(QDir(music(u"from"_s)).entryList(QDir::Files, QDir::Name),
              QStringList({u"3.mp3"_s, u"4.mp3"_s, u"keep.mp3"_s}));
    expectRowsMatchFiles({music(), to});
    EXPECT_TRUE(nothingLost(before, checksums({music(), to})));
    // Only the browser's view of the destination is refreshed, and no playlist folder is.
    EXPECT_EQ(refreshes, QStringList({u"browser "_s + to}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_P(FilesMoved, CopiesAreReadIntoTheCatalogueWhereTheyLand)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QStringList files = {song(u"from/1 Ærø.mp3"_s), song(u"from/2.mp3"_s)};
    catalogue();
    show(files, {0, 1});
    select(music(u"from"_s));
    pickers.answer(to);
    MoveOrCopyFiles(u"Copy"_s);
    EXPECT_EQ(pickers.requests.value(0).prompt, u"Select Folder To Copy Selected Files To..."_s);
    // The copy holds the source's exact bytes, and the sources stay where they were.
    EXPECT_EQ(snapshot(to).value(u"1 Ærø.mp3"_s), snapshot(music(u"from"_s)).value(u"1 Ærø.mp3"_s));
    EXPECT_EQ(QDir(music(u"from"_s)).entryList(QDir::Files, QDir::Name), QStringList({u"1 Ærø.mp3"_s, u"2.mp3"_s}));
    expectRowsMatchFiles({music(), to});
    // A copy into an empty destination asks nothing.
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// The destination's names are read once for the command: a name the command itself has just put
// there counts as taken all the same, so that two files whose names differ only in letter case
// never both land in one folder.
TEST_P(FilesMoved, ANameMovedInByTheCommandIsTakenForTheFilesAfterIt)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QStringList files = {song(u"from/a.mp3"_s), song(u"from/B.mp3"_s), song(u"from/b.mp3"_s)};
    QDir().mkpath(to);
    catalogue();
    show(files, {0, 1, 2});
    select(music(u"from"_s));
    pickers.answer(to);
    boxes_.answers = {MessageResult::kOk};

    MoveOrCopyFiles(u"Move"_s);

    // The rows are taken from the last: "b.mp3" goes first, and "B.mp3" finds its name taken.
    EXPECT_EQ(boxTexts(), QStringList{u"Cannot Move: "_s + files[1] + u"\r\rThe file: "_s + to
                                      + u"/b.mp3 already exists!"_s});
    // a and b moved. The B left behind keeps its row in the source folder.
    EXPECT_EQ(snapshot(to).keys(), QStringList({u"a.mp3"_s, u"b.mp3"_s}));
    EXPECT_EQ(QDir(music(u"from"_s)).entryList(QDir::Files, QDir::Name), QStringList{u"B.mp3"_s});
    expectRowsMatchFiles({music(), to});
}

INSTANTIATE_TEST_SUITE_P(Placements, FilesMoved, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // The suffix names each placement in the test's name.
                             return std::string(param.param ? "OtherFileSystem" : "SameFileSystem");
                         });

TEST_F(FileTasks, APickerCancelledOrLeftAtTheSourceMovesNothing)
{
    const QStringList files = {song(u"from/1.mp3"_s)};
    catalogue();
    show(files, {0});
    select(music(u"from"_s));
    // The null answer cancels the first picker. The second picks the source itself, which moves
    // nothing either.
    pickers.answers = {QString(), music(u"from"_s)};
    MoveOrCopyFiles(u"Move"_s);
    MoveOrCopyFiles(u"Move"_s);
    EXPECT_EQ(pickers.requests.size(), 2);
    EXPECT_EQ(listed(), files);
    EXPECT_TRUE(QFile::exists(files[0]));
    // Since nothing moved, no view is refreshed.
    EXPECT_TRUE(refreshes.isEmpty());
    expectRowsMatchFiles({music()});
}

TEST_F(FileTasks, ADeletedPlaylistLosesItsRowAndItsParentNodeIsShown)
{
    const QString list = playlist(u"lists/Mix #1's.m3u"_s);
    const QString other = playlist(u"lists/other.m3u"_s);
    catalogue();
    // A folder node keyed "pf|" and two playlist nodes keyed "pl|" under it, the way the playlist
    // tree keys them.
    platform::Node* root = tvwPlaylistBrowser->Nodes().Add({}, 0, u"pf|"_s + music(u"lists"_s), u"lists"_s);
    tvwPlaylistBrowser->Nodes().Add(root->Key(), platform::tvwChild, u"pl|"_s + list, u"Mix #1's"_s);
    tvwPlaylistBrowser->Nodes().Add(root->Key(), platform::tvwChild, u"pl|"_s + other, u"other"_s);
    tvwPlaylistBrowser->Nodes().Item(u"pl|"_s + list)->setSelected(true);
    // Collapsed, so that the later check proves the command expands the parent.
    root->setExpanded(false);
    // Rebuilds the tree without the deleted playlist, as a real refresh would, and drops the old
    // selection.
    shellHooks().RefreshPlaylistFolder = [&](const QString& folder, platform::Flag recurse) {
        refreshes.append(u"playlists "_s + folder + (platform::isSet(recurse) ? u" and below"_s : QString()));
        tvwPlaylistBrowser->Nodes().Clear();
        platform::Node* again = tvwPlaylistBrowser->Nodes().Add({}, 0, u"pf|"_s + music(u"lists"_s), u"lists"_s);
        tvwPlaylistBrowser->Nodes().Add(again->Key(), platform::tvwChild, u"pl|"_s + other, u"other"_s);
    };

    // A null name makes the command take the selected playlist node.
    DeletePlaylist(QString(), kTrue);

    EXPECT_EQ(boxTitles(), QStringList({u"Confirm Delete"_s}));
    EXPECT_EQ(trashed(), QStringList({u"Mix #1's.m3u"_s}));
    EXPECT_EQ(refreshes, QStringList({u"playlists "_s + music(u"lists"_s)}));
    const platform::Node* shown = tvwPlaylistBrowser->SelectedItem();
    ASSERT_NE(shown, nullptr);
    // After the refresh the command selects the parent folder's node again by its key.
    EXPECT_EQ(shown->Key(), u"pf|"_s + music(u"lists"_s));
    EXPECT_TRUE(shown->Expanded());
    expectRowsMatchFiles({music()});

    // Named by the caller, the user refusing: the file and its row stay.
    boxes_.answers = {MessageResult::kNo};
    DeletePlaylist(other, kTrue);
    EXPECT_TRUE(QFile::exists(other));
    expectRowsMatchFiles({music()});
    // The one row left is the playlist that was kept.
    EXPECT_EQ(catalogueRows().size(), 1);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(FileTasks, OnAWindowWithoutTheBrowsersControlsTheCommandReportsAndEnds)
{
    TestForm* plain = makeChild(u"frmMP3Search"_s);
    showChild(plain);
    // The window without the browser's controls is made the active one, so every command looks at
    // it.
    modMain::frmMDIMain->mdiArea->setActiveSubWindow(modMain::frmMDIMain->mdiArea->subWindowList().last());
    const struct {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"LVWRenameFile", [] { LVWRenameFile(); }},
        {"MoveOrCopyFiles", [] { MoveOrCopyFiles(u"Move"_s); }},
        {"DeletePlaylist", [] { DeletePlaylist(QString(), kTrue); }},
        {"NewFolder", [] { modFileTasks::NewFolder(); }},
        {"RenameFolder", [] { modFileTasks::RenameFolder(); }},
        {"DeleteFolder", [] { modFileTasks::DeleteFolder(QString(), kTrue); }},
        {"MoveOrCopyFolder", [] { modFileTasks::MoveOrCopyFolder(u"Copy"_s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.boxes.clear();
        c.command();
        ASSERT_EQ(boxes_.boxes.size(), 1);
        // Each command shows exactly one system error, whose text ends with the command's own
        // name, and resets the busy cursor.
        EXPECT_TRUE(boxes_.boxes[0].text.startsWith(u"Error : 91 "_s)) << boxes_.boxes[0].text.toStdString();
        EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from "_s + QString::fromUtf8(c.name)))
            << boxes_.boxes[0].text.toStdString();
        EXPECT_EQ(clsMouse::busyLevel(), 0);
    }
}

} // namespace
