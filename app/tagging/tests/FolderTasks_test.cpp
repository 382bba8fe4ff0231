/*
 * Drives the folder commands of modFileTasks through the FileTasksTest fixture, which supplies the
 * music tree, the catalogue, scripted answers and recorded prompts, boxes, pickers and browser
 * refreshes. Each test builds files, catalogues them, selects a folder and runs one command. It
 * then checks the disk, the catalogue rows, the boxes shown and the refreshes asked for, and that
 * the busy cursor level is back at zero. platform::FileFaults makes single file operations fail,
 * or run an action at a given step, to reach the error paths. FolderMoved runs the move tests
 * twice, once on the same file system and once onto /dev/shm.
 */
#include "FileTasksTestSupport.h"

#include "platform/testing/PermissionsBind.h"

#include <cstring>

#include <sys/stat.h>

using namespace filetaskstest;
using modFileTasks::DeleteFolder;
using modFileTasks::MoveOrCopyFolder;
using modFileTasks::NewFolder;
using modFileTasks::RenameFolder;
using modFileTasks::RenameFolderInDatabase;

namespace {

using FolderTasks = FileTasksTest;

// The tail of the box for a name refused outright; "\r\r" separates paragraphs in the box text.
const QString kRefusedName = u"\r\rA name cannot be \".\" or \"..\" or hold \"/\"!"_s;

// The name check ignores letter case: "ROCK" is refused beside "Rock", and the box names the
// folder in its real case.
TEST_F(FolderTasks, ANewFolderIsMadeUnderTheSelectedOneUnlessItsNameIsTaken)
{
    QDir().mkpath(music(u"p/Rock"_s));
    select(music(u"p"_s));
    const QString p = music(u"p"_s);
    const struct {
        QString typed;
        QString box; // empty: made
    } cases[] = {
        {u"New Folder"_s, {}},
        {u"Rock"_s, u"Cannot create: "_s + p + u"/Rock!\r\rThe folder: "_s + p + u"/Rock already exists!"_s},
        {u"ROCK"_s, u"Cannot create: "_s + p + u"/ROCK!\r\rThe folder: "_s + p + u"/Rock already exists!"_s},
        {u"a/b"_s, u"Cannot use the name: a/b"_s + kRefusedName},
        {u"."_s, u"Cannot use the name: ."_s + kRefusedName},
        {u"O'Brien [#1] 50%_x Ærø"_s, {}},
    };
    // Boxes and prompts are cleared and the parent is selected again for each case, because a
    // folder that is made becomes the selection, as the check below shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes_.boxes.clear();
        asked.clear();
        select(p);
        typeInTurn({c.typed});
        NewFolder();
        EXPECT_EQ(asked, QStringList({u"New Folder: New Folder"_s}));
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList() : QStringList({c.box}));
        if (c.box.isEmpty()) {
            EXPECT_EQ(tvwDirBrowser->SelectedFolder().FullPath(), p + u'/' + c.typed);
        }
    }
    // Only the two accepted names were made, beside the "Rock" that was there.
    EXPECT_EQ(QDir(p).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({u"New Folder"_s, u"O'Brien [#1] 50%_x Ærø"_s, u"Rock"_s}));
    // Making empty folders adds no catalogue rows.
    EXPECT_EQ(catalogueRows(), QStringList());

    // An empty answer to the name prompt makes nothing, so three entries remain.
    typeInTurn({QString()});
    NewFolder();
    EXPECT_EQ(QDir(p).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
    // Every command above left the busy level as it found it.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// The siblings "Mix 21", "Mix #10" and "Mix #1x" share a prefix or a pattern match with "Mix #1";
// their rows must stay as they were.
TEST_F(FolderTasks, ARenamedFoldersRowsAndThoseBelowItFollowAndNoOthers)
{
    const QString old = music(u"Mix #1"_s);
    song(u"Mix #1/a.mp3"_s);
    playlist(u"Mix #1/list.m3u"_s);
    song(u"Mix #1/Live/b.mp3"_s);
    for (const QString& sibling : {u"Mix 21/c.mp3"_s, u"Mix #10/d.mp3"_s, u"Mix #1x/e.mp3"_s})
        song(sibling);
    catalogue();
    // The MP3ID of a row below the folder must survive the rename, so rows are updated rather than
    // made again.
    const QString id = column(old + u"/Live/b.mp3"_s, u"MP3ID"_s);
    const QStringList before = catalogueRows();
    const auto sums = checksums({music()});
    select(old);
    typeInTurn({u"O'Brien [2] 50%_x Ærø"_s});

    RenameFolder();

    const QString renamed = music(u"O'Brien [2] 50%_x Ærø"_s);
    EXPECT_EQ(asked, QStringList({u"Rename Folder: Mix #1"_s}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(column(renamed + u"/Live/b.mp3"_s, u"MP3ID"_s), id);
    EXPECT_EQ(column(renamed + u"/Live/b.mp3"_s, u"Folder"_s), renamed + u"/Live"_s);
    // Each row reads "path = folder | name". The path prefix is replaced only with a trailing "/",
    // and the folder column only between "= " and a space, so "Mix #10/d.mp3" is not touched.
    QStringList expected;
    for (QString row : before)
        expected.append(
            row.replace(old + u'/', renamed + u'/').replace(u"= "_s + old + u' ', u"= "_s + renamed + u' '));
    expected.sort();
    EXPECT_EQ(catalogueRows(), expected);
    expectRowsMatchFiles({music()});
    EXPECT_TRUE(nothingLost(sums, checksums({music()})));
    // One refresh, showing the folder under its new name.
    EXPECT_EQ(refreshes, QStringList({u"browser "_s + renamed}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// Renaming onto a taken name is refused in either letter case, and the box gives the existing
// folder's name. ".." is refused, and the same name does nothing without a box; the file stays in
// every case.
TEST_F(FolderTasks, AFolderIsRenamedInOtherLetterCaseButNeverOverAnotherName)
{
    song(u"Rock/a.mp3"_s);
    song(u"Pop/b.mp3"_s);
    catalogue();
    const QString rock = music(u"Rock"_s);
    const struct {
        QString typed;
        QString box; // empty: renamed
    } cases[] = {
        {u"Pop"_s, u"Cannot rename: "_s + rock + u"\r\rThe folder: "_s + music(u"Pop"_s) + u" already exists!"_s},
        {u"POP"_s, u"Cannot rename: "_s + rock + u"\r\rThe folder: "_s + music(u"Pop"_s) + u" already exists!"_s},
        {u".."_s, u"Cannot use the name: .."_s + kRefusedName},
        {u"Rock"_s, {}}, // the same name: nothing to do
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes_.boxes.clear();
        select(rock);
        typeInTurn({c.typed});
        RenameFolder();
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList() : QStringList({c.box}));
        EXPECT_TRUE(QFileInfo::exists(rock + u"/a.mp3"_s));
    }
    // Neither a refused rename nor one to the same name asks for a refresh.
    EXPECT_TRUE(refreshes.isEmpty());

    // A change of letter case alone is allowed, although the name check ignores case.
    select(rock);
    typeInTurn({u"ROCK"_s});
    RenameFolder();
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(QDir(music()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({u"Pop"_s, u"ROCK"_s}));
    expectRowsMatchFiles({music()});
    // The same two rows, now under "ROCK".
    EXPECT_EQ(catalogueRows().size(), 2);
}

// A rename the system refuses shows an error box and changes no row.
TEST_F(FolderTasks, ARefusedRenameLeavesTheFolderAndItsRows)
{
    song(u"Rock/a.mp3"_s);
    catalogue();
    const QStringList before = catalogueRows();
    platform::FileFaults::deny(music(u"Rock"_s), platform::FileOperation::Rename);
    select(music(u"Rock"_s));
    typeInTurn({u"Pop"_s});
    RenameFolder();
    EXPECT_EQ(boxTitles(), QStringList({u"File Operation Error"_s}));
    EXPECT_EQ(catalogueRows(), before);
    EXPECT_FALSE(QFileInfo::exists(music(u"Pop"_s)));
    // The browser shows the folder where it still is.
    EXPECT_EQ(refreshes, QStringList({u"browser "_s + music(u"Rock"_s)}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// With renames limited as across devices, the files move one by one. The move of b.mp3 is refused,
// so a.mp3 ends in Pop while b.mp3 stays in Rock, and each row must name the place its file is in.
TEST_F(FolderTasks, ARenameThatStopsHalfWayLeavesRowsForTheFilesWhereTheyLie)
{
    // As across file systems: the files go one by one, and one of them cannot.
    song(u"Rock/a.mp3"_s);
    song(u"Rock/b.mp3"_s);
    song(u"Rock/c.mp3"_s);
    catalogue();
    const auto sums = checksums({music()});
    platform::FileFaults::limitRename(platform::RenameLimit::CrossDevice);
    platform::FileFaults::deny(music(u"Rock/b.mp3"_s), platform::FileOperation::Rename);
    select(music(u"Rock"_s));
    typeInTurn({u"Pop"_s});

    RenameFolder();

    EXPECT_EQ(boxTitles(), QStringList({u"File Operation Error"_s}));
    EXPECT_TRUE(QFileInfo::exists(music(u"Rock/b.mp3"_s)));
    EXPECT_TRUE(QFileInfo::exists(music(u"Pop/a.mp3"_s)));
    expectRowsMatchFiles({music()});
    EXPECT_TRUE(nothingLost(sums, checksums({music()})));
    // Part of the folder moved, so the browser shows the new name.
    EXPECT_EQ(refreshes, QStringList({u"browser "_s + music(u"Pop"_s)}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// Calls RenameFolderInDatabase directly on rows. Each neighbour holds characters that are
// wildcards in LIKE or GLOB patterns, a quote, a prefix, a case variant or an emoji, so that
// anything but an exact folder match would move its rows as well.
TEST_F(FolderTasks, TheRowsOfARenamedFolderAreFoundByItsExactName)
{
    // Each folder beside one whose name a pattern or a prefix would mistake for it.
    const struct {
        QString folder;
        QString neighbour;
    } cases[] = {
        {u"/m/Mix #1"_s, u"/m/Mix 21"_s},     {u"/m/Mix #1"_s, u"/m/Mix #10"_s}, {u"/m/a_b"_s, u"/m/axb"_s},
        {u"/m/50%"_s, u"/m/50% off"_s},       {u"/m/[ab]"_s, u"/m/a"_s},         {u"/m/O'Brien"_s, u"/m/O'Brien's"_s},
        {u"/m/a*"_s, u"/m/ab"_s},             {u"/m/Ærø"_s, u"/m/ærø"_s},        {u"/m/🎵 x"_s, u"/m/🎵 xy"_s},
        {u"/m/a?"_s, u"/m/ab"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString() + " beside " + c.neighbour.toStdString());
        // The table is emptied so that only the four rows below are present.
        modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
        addRow(c.folder + u"/1.mp3"_s, u"a"_s);
        addRow(c.folder + u"/sub/2.mp3"_s, u"a"_s);
        addRow(c.neighbour + u"/3.mp3"_s, u"b"_s);
        addRow(c.neighbour + u"/sub/4.mp3"_s, u"b"_s);
        RenameFolderInDatabase(c.folder, u"/n/🎵 'new' #1"_s);
        // Both the folder and its subfolder move to the new name, while the neighbour's two rows
        // keep theirs.
        EXPECT_EQ(catalogueRows(), QStringList({c.neighbour + u"/3.mp3 = "_s + c.neighbour + u" | 3.mp3"_s,
                                                c.neighbour + u"/sub/4.mp3 = "_s + c.neighbour + u"/sub | 4.mp3"_s,
                                                u"/n/🎵 'new' #1/1.mp3 = /n/🎵 'new' #1 | 1.mp3"_s,
                                                u"/n/🎵 'new' #1/sub/2.mp3 = /n/🎵 'new' #1/sub | 2.mp3"_s}));
    }
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// "JazzX1" is matched by "Jazz_1" if "_" is read as a wildcard, so its song and playlist rows must
// survive the delete.
TEST_F(FolderTasks, ADeletedFolderGoesToTheTrashWithTheRowsOfItsMusicAndPlaylists)
{
    const QString jazz = music(u"p/Jazz_1"_s);
    song(u"p/Jazz_1/a.mp3"_s);
    playlist(u"p/Jazz_1/list.m3u"_s);
    song(u"p/Jazz_1/Live/b.mp3"_s);
    song(u"p/JazzX1/c.mp3"_s);
    playlist(u"p/JazzX1/other.m3u"_s);
    catalogue();
    const auto sums = checksums({music()});

    // Refused by the user, then by the trash: the folder and its rows stay.
    select(jazz);
    // The user answers No to the confirm box, so nothing is deleted.
    boxes_.answers = {MessageResult::kNo};
    DeleteFolder(QString(), kTrue);
    platform::FileFaults::deny(jazz, platform::FileOperation::Trash);
    // A delete given the folder and kFalse asks no question, as the single "Confirm Delete" title
    // shows; the trash is refused here, so an error box follows.
    DeleteFolder(jazz, kFalse);
    platform::FileFaults::clear();
    EXPECT_EQ(boxTitles(), QStringList({u"Confirm Delete"_s, u"File Operation Error"_s}));
    EXPECT_TRUE(QFileInfo::exists(jazz + u"/Live/b.mp3"_s));
    // All five rows stay: a, list, Live/b under Jazz_1, and the two under JazzX1.
    EXPECT_EQ(catalogueRows().size(), 5);

    boxes_.boxes.clear();
    select(jazz);
    DeleteFolder(QString(), kTrue);
    EXPECT_EQ(boxTitles(), QStringList({u"Confirm Delete"_s}));
    // The whole folder went to the trash; entries are given relative to the music tree.
    EXPECT_EQ(trashed(), QStringList({u"Jazz_1"_s, u"Jazz_1/Live"_s, u"Jazz_1/Live/b.mp3"_s, u"Jazz_1/a.mp3"_s,
                                      u"Jazz_1/list.m3u"_s}));
    expectRowsMatchFiles({music()});
    EXPECT_EQ(catalogueRows().size(), 2);
    EXPECT_TRUE(nothingLost(sums, checksums({music()})));
    // Each of the three deletes, the refused ones too, refreshes the parent once.
    EXPECT_EQ(refreshes, QStringList(3, u"browser "_s + music(u"p"_s)));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// The settings file sits two levels down in "settings". Deleting the root or any folder that holds
// it, renaming it or moving it is refused, and the box names the folder the command was given.
TEST_F(FolderTasks, TheFolderOfTheProgramsOwnFilesIsNeverMovedRenamedOrDeleted)
{
    modMain::cINIFile = music(u"settings/inner/Jubilox.ini"_s);
    write(modMain::cINIFile, "[Options]\r\n");
    const QString settings = music(u"settings"_s);
    const struct {
        const char* name;
        QString folder;
        QString verb;
        std::function<void()> command;
    } cases[] = {
        {"delete the program's folder", path({}), u"delete"_s, [this] { DeleteFolder(path({}), kTrue); }},
        {"delete a folder above the settings", settings, u"delete"_s, [] { DeleteFolder(QString(), kTrue); }},
        {"rename it", settings, u"rename"_s, [] { RenameFolder(); }},
        {"move it", settings, u"move"_s, [] { MoveOrCopyFolder(u"Move"_s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.boxes.clear();
        select(settings);
        c.command();
        EXPECT_EQ(boxTexts(), QStringList({u"Cannot "_s + c.verb + u": "_s + c.folder
                                           + u"\r\rThe folder holds the program's own files!"_s}));
    }
    // Each refusal comes before any name prompt or folder picker, and nothing reached the trash.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(pickers.requests.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(modMain::cINIFile));
    EXPECT_TRUE(QFileInfo::exists(modMain::cDBFile));
    EXPECT_TRUE(trashed().isEmpty());

    // A copy leaves it where it is.
    pickers.answer(music(u"copies"_s));
    QDir().mkpath(music(u"copies"_s));
    MoveOrCopyFolder(u"Copy"_s);
    EXPECT_TRUE(QFileInfo::exists(music(u"copies/settings/inner/Jubilox.ini"_s)));
    EXPECT_TRUE(QFileInfo::exists(modMain::cINIFile));
}

// Copying into its own parent names the copy "Copy Of Jazz", then "Copy Of Copy Of Jazz" on the
// second pass. The "JAZZ" beside it does not change the name chosen.
TEST_F(FolderTasks, ACopyIntoItsOwnParentIsNamedCopyOf)
{
    song(u"p/Jazz/a.mp3"_s);
    song(u"p/Jazz/Live/b.mp3"_s);
    QDir().mkpath(music(u"p/JAZZ"_s)); // beside it in other letter case: no matter to a copy's name
    catalogue();
    for (const QString& copy : {u"Copy Of Jazz"_s, u"Copy Of Copy Of Jazz"_s}) {
        select(music(u"p/Jazz"_s));
        pickers.answer(music(u"p"_s));
        MoveOrCopyFolder(u"Copy"_s);
        EXPECT_EQ(snapshot(music(u"p/"_s + copy)), snapshot(music(u"p/Jazz"_s)));
        EXPECT_EQ(refreshes.last(), u"browser "_s + music(u"p/"_s + copy));
    }
    // The picker opens at the selected folder with the copy prompt.
    EXPECT_EQ(pickers.requests.value(0).prompt, u"Select Folder To Copy To..."_s);
    EXPECT_EQ(pickers.requests.value(0).folder, music(u"p/Jazz"_s));
    expectRowsMatchFiles({music()});
    // Six rows: the two songs, once in Jazz and once in each copy.
    EXPECT_EQ(catalogueRows().size(), 6);
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    // A copy's name may not pass 250 characters.
    const QString longName = music(u"p/"_s + QString(243, u'x'));
    QDir().mkpath(longName);
    select(longName);
    pickers.answer(music(u"p"_s));
    MoveOrCopyFolder(u"Copy"_s);
    EXPECT_EQ(boxTexts(), QStringList({u"Cannot Copy...\r"_s + longName + u"\rto\r"_s + longName + u'!'}));
    // Jazz, JAZZ, two copies and the long folder: the refused copy made nothing.
    EXPECT_EQ(QDir(music(u"p"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// A cancelled picker, the folder itself, or the parent it lies in already moves nothing and shows
// no box. Its own subfolder and a target where "JAZZ" exists each show a box; the existing folder
// is named in its own case.
TEST_F(FolderTasks, AMoveThatWouldGoNowhereOrIntoItselfMovesNothing)
{
    song(u"p/Jazz/a.mp3"_s);
    QDir().mkpath(music(u"p/Jazz/Live"_s));
    QDir().mkpath(music(u"q/JAZZ"_s));
    catalogue();
    const platform::testing::Tree before = snapshot(music());
    const QString jazz = music(u"p/Jazz"_s);
    const struct {
        QString choice;
        QString box; // empty: no box
    } cases[] = {
        {QString(), {}},
        {jazz, {}},
        {music(u"p"_s), {}}, // where it lies already
        {music(u"p/Jazz/Live"_s),
         u"Cannot Move...\r"_s + jazz + u"\rto\r"_s + music(u"p/Jazz/Live/Jazz"_s) + u'!'},
        {music(u"q"_s), u"Cannot Move...\r"_s + jazz + u"\rto\r"_s + music(u"q/Jazz"_s) + u"!\r\rThe folder: "_s
                            + music(u"q/JAZZ"_s) + u" already exists!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.toStdString());
        boxes_.boxes.clear();
        select(jazz);
        pickers.answer(c.choice);
        MoveOrCopyFolder(u"Move"_s);
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList() : QStringList({c.box}));
    }
    // The whole tree is unchanged and no refresh was asked for.
    EXPECT_EQ(snapshot(music()), before);
    EXPECT_TRUE(refreshes.isEmpty());
    expectRowsMatchFiles({music()});
}

// The destination folder cannot be made, so the box ends by naming CreateDir, the file stays, and
// the browser shows the source.
TEST_F(FolderTasks, AFolderThatCannotBeMadeAtTheDestinationEndsTheMoveWithTheSourceShown)
{
    song(u"p/Jazz/a.mp3"_s);
    QDir().mkpath(music(u"q"_s));
    catalogue();
    platform::FileFaults::deny(music(u"q/Jazz"_s), platform::FileOperation::MakeDir);
    select(music(u"p/Jazz"_s));
    pickers.answer(music(u"q"_s));
    MoveOrCopyFolder(u"Move"_s);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u" from CreateDir"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(music(u"p/Jazz/a.mp3"_s)));
    EXPECT_EQ(refreshes, QStringList({u"browser "_s + music(u"p/Jazz"_s)}));
    expectRowsMatchFiles({music()});
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// Placement under test: false puts the destination inside the music tree, true puts it on a second
// file system.
class FolderMoved : public FileTasksTest, public ::testing::WithParamInterface<bool> {
protected:
    QString destinationBase()
    {
        // An empty result means the temporary folder could not be made; the tests then skip.
        if (!GetParam())
            return music(u"to"_s);
        return other_.isValid() ? other_.path() : QString();
    }

    // Made anew for each test; QTemporaryDir removes it when the fixture goes.
    QTemporaryDir other_{u"/dev/shm/jx-foldertasks-XXXXXX"_s};
};

// A dot in a folder name is kept whole, and an empty folder moves like one with files; the
// neighbour "Live.2001" stays.
TEST_P(FolderMoved, AFolderKeepsItsWholeNameAndItsRowsFollowIt)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    QDir().mkpath(to);
    song(u"p/Live.1999/a O'Brien.mp3"_s);
    playlist(u"p/Live.1999/sub/list.m3u"_s);
    song(u"p/Live.2001/b.mp3"_s);
    QDir().mkpath(music(u"p/Empty"_s));
    catalogue();
    const auto sums = checksums({music(), to});

    for (const QString& name : {u"Live.1999"_s, u"Empty"_s}) {
        select(music(u"p/"_s + name));
        pickers.answer(to);
        MoveOrCopyFolder(u"Move"_s);
        EXPECT_FALSE(QFileInfo::exists(music(u"p/"_s + name)));
        EXPECT_TRUE(QFileInfo(to + u'/' + name).isDir());
        EXPECT_EQ(refreshes.last(), u"browser "_s + to + u'/' + name);
    }
    EXPECT_EQ(pickers.requests.value(0).prompt, u"Select Folder To Move To..."_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(QDir(music(u"p"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({u"Live.2001"_s}));
    expectRowsMatchFiles({music(), to});
    // Three rows: the two moved files' rows now name the destination, and b.mp3 keeps its row.
    EXPECT_EQ(catalogueRows().size(), 3);
    EXPECT_TRUE(nothingLost(sums, checksums({music(), to})));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_P(FolderMoved, AfterAPartialMoveTheRowsFollowExactlyTheFilesThatMoved)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    song(u"p/Jazz/a.mp3"_s);
    song(u"p/Jazz/b.mp3"_s);
    song(u"p/Jazz/c #1.mp3"_s);
    write(to + u"/Jazz/b.mp3"_s, "theirs");
    catalogue();
    // Catalogues the target's own b.mp3 so that its row is counted too.
    modMP3Refresh::UpdateFolder(to, kTrue, QString());
    const auto sums = checksums({music(), to});
    select(music(u"p/Jazz"_s));
    pickers.answer(to);
    // The b.mp3 already there is kept, so the source keeps its own.
    boxes_.answers = {MessageResult::kNo};

    MoveOrCopyFolder(u"Move"_s);

    EXPECT_EQ(boxTitles(), QStringList({u"Confirm File Replace"_s}));
    EXPECT_EQ(snapshot(music(u"p/Jazz"_s)).keys(), QStringList({u"b.mp3"_s}));
    EXPECT_EQ(snapshot(to + u"/Jazz"_s).keys(), QStringList({u"a.mp3"_s, u"b.mp3"_s, u"c #1.mp3"_s}));
    EXPECT_EQ(snapshot(to + u"/Jazz"_s).value(u"b.mp3"_s), "theirs");
    expectRowsMatchFiles({music(), to});
    // Four rows: the source's b.mp3, and a, b and "c #1" at the target.
    EXPECT_EQ(catalogueRows().size(), 4);
    EXPECT_TRUE(nothingLost(sums, checksums({music(), to})));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// What the user answers No to, at any depth of the folders merged, stays where it is with the
// folders that hold it, without a word; everything else moves, and a folder emptied goes.
TEST_P(FolderMoved, WhatTheUserLeavesAtAnyDepthStaysUnnamedAndAllElseMoves)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    // Shorthand for the answers in the table below.
    constexpr int Y = MessageResult::kYes;
    constexpr int N = MessageResult::kNo;
    // The questions in the order they come, as far as they are asked.
    const QStringList questions = {u"Confirm File Replace"_s, u"Confirm Folder Replace"_s, u"Confirm File Replace"_s,
                                   u"Confirm Folder Replace"_s, u"Confirm File Replace"_s};
    const struct {
        const char* name;
        // An answer list ends where the questions stop; "No" to a folder merge skips every
        // question inside that folder.
        QList<int> answers; // a.mp3, sub, sub/c.mp3, sub/deep, sub/deep/x.mp3
        QStringList left;   // in p/Jazz afterwards
    } cases[] = {
        {"Yes to all", {Y, Y, Y, Y, Y}, {}},
        {"No at depth 1", {N, Y, Y, Y, Y}, {u"a.mp3"_s}},
        {"No at depth 2", {Y, Y, N, Y, Y}, {u"sub"_s, u"sub/c.mp3"_s}},
        {"No at depth 3", {Y, Y, Y, Y, N}, {u"sub"_s, u"sub/deep"_s, u"sub/deep/x.mp3"_s}},
        {"No to merging a subfolder", {Y, N},
         {u"sub"_s, u"sub/c.mp3"_s, u"sub/deep"_s, u"sub/deep/more"_s, u"sub/deep/more/w.mp3"_s, u"sub/deep/x.mp3"_s,
          u"sub/deep/y.mp3"_s}},
        {"No to merging a subfolder's subfolder", {Y, Y, Y, N},
         {u"sub"_s, u"sub/deep"_s, u"sub/deep/more"_s, u"sub/deep/more/w.mp3"_s, u"sub/deep/x.mp3"_s,
          u"sub/deep/y.mp3"_s}},
        {"No at depths 2 and 3", {Y, Y, N, Y, N}, {u"sub"_s, u"sub/c.mp3"_s, u"sub/deep"_s, u"sub/deep/x.mp3"_s}},
        {"No at depths 1 and 3", {N, Y, Y, Y, N}, {u"a.mp3"_s, u"sub"_s, u"sub/deep"_s, u"sub/deep/x.mp3"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh trees: six songs in the source, and three conflicting files
        // with their own content at the target.
        QDir(music(u"p"_s)).removeRecursively();
        QDir(to).removeRecursively();
        for (const QString& name : {u"a.mp3"_s, u"sub/c.mp3"_s, u"sub/deep/x.mp3"_s, u"sub/deep/y.mp3"_s,
                                    u"sub/deep/more/w.mp3"_s, u"z.mp3"_s})
            song(u"p/Jazz/"_s + name);
        for (const QString& name : {u"a.mp3"_s, u"sub/c.mp3"_s, u"sub/deep/x.mp3"_s})
            write(to + u"/Jazz/"_s + name, "theirs " + name.toUtf8());
        catalogue();
        // Catalogues the target's files so their rows are checked along with the rest.
        modMP3Refresh::UpdateFolder(to, kTrue, QString());
        const platform::testing::Tree source = snapshot(music(u"p/Jazz"_s));
        // The expected target is what it held, overlaid with every source entry the case does not
        // leave behind.
        platform::testing::Tree target = snapshot(to + u"/Jazz"_s);
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (!c.left.contains(it.key()))
                target.insert(it.key(), it.value());
        }
        boxes_.boxes.clear();
        boxes_.answers = c.answers;
        select(music(u"p/Jazz"_s));
        pickers.answer(to);

        MoveOrCopyFolder(u"Move"_s);

        // Only the questions appear; no further box names what the user chose to leave.
        EXPECT_EQ(boxTitles(), questions.first(c.answers.size()));
        EXPECT_EQ(snapshot(music(u"p/Jazz"_s)).keys(), c.left);
        // The source folder goes exactly when nothing is left in it.
        EXPECT_EQ(QFileInfo::exists(music(u"p/Jazz"_s)), !c.left.isEmpty());
        const platform::testing::Tree moved = snapshot(to + u"/Jazz"_s);
        EXPECT_EQ(moved.keys(), target.keys());
        EXPECT_TRUE(moved == target) << "a file at the target is not the one expected there";
        expectRowsMatchFiles({music(), to});
    }
}

// Another program writes a file into the folder at each step of the move in turn: a new file, a
// new version under the name of a file the folder held before, or a file in a subfolder it makes
// again. One written before the move reaches it goes with the rest; one written later stays in
// the folder, which stays with it, and the move names it, and only it: a file the user chose to
// leave three folders down, in folders merged with those the target holds, is not named.
TEST_P(FolderMoved, AFileWrittenWhileTheContentMovesStaysAndIsNamed)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    // Runs once with no conflicts and once with the target's sub/deep/x.mp3 kept, which leaves the
    // source's x.mp3 three levels down.
    for (const bool leaving : {false, true}) {
        // Merge sub, merge sub/deep, keep the target's sub/deep/x.mp3.
        const QList<int> answers =
            leaving ? QList<int>{MessageResult::kYes, MessageResult::kYes, MessageResult::kNo} : QList<int>{};
        // The file written: a new one, a new version of a.mp3, or one in a subfolder or a
        // subsubfolder that the move would remove.
        for (const QString& name : {u"new.mp3"_s, u"a.mp3"_s, u"sub/new.mp3"_s, u"sub/deep/new.mp3"_s}) {
            const QString written = music(u"p/Jazz/"_s + name);
            int named = 0;
            // The write happens at step "moment" of the move's file operations; once the move
            // takes fewer steps, acted stays false and the loop ends. The bound of 200 stops a
            // move that never ends.
            for (int moment = 1;; ++moment) {
                SCOPED_TRACE(name.toStdString() + " written at step " + std::to_string(moment)
                             + (leaving ? ", x.mp3 left" : ""));
                ASSERT_LE(moment, 200);
                QDir(music(u"p"_s)).removeRecursively();
                QDir(to).removeRecursively();
                QDir().mkpath(to);
                song(u"p/Jazz/a.mp3"_s);
                song(u"p/Jazz/sub/b.mp3"_s);
                if (leaving) {
                    song(u"p/Jazz/sub/deep/x.mp3"_s);
                    write(to + u"/Jazz/sub/deep/x.mp3"_s, "theirs");
                }
                catalogue();
                boxes_.boxes.clear();
                boxes_.answers = answers;
                bool acted = false;
                platform::FileFaults::actAt(moment, [&] {
                    acted = true;
                    write(written, "written");
                });
                select(music(u"p/Jazz"_s));
                pickers.answer(to);
                MoveOrCopyFolder(u"Move"_s);
                platform::FileFaults::clear();
                if (!acted)
                    break;
                const bool stayed = QFileInfo::exists(written);
                // The source folder remains when the written file stayed in it, or when x.mp3 was
                // left.
                EXPECT_EQ(QFileInfo::exists(music(u"p/Jazz"_s)), stayed || leaving);
                // The file that was there before the move always reaches the target, whenever the
                // write came.
                EXPECT_EQ(snapshot(to + u"/Jazz"_s).value(u"sub/b.mp3"_s).isEmpty(), false);
                EXPECT_EQ(QFileInfo::exists(music(u"p/Jazz/sub/deep/x.mp3"_s)), leaving);
                // Written once, it is in exactly one of the two places.
                EXPECT_NE(stayed, snapshot(to + u"/Jazz"_s).value(name) == "written");
                // A file that moved brings no box beyond the questions.
                const qsizetype questions = answers.size();
                if (!stayed) {
                    EXPECT_EQ(boxes_.boxes.size(), questions);
                    continue;
                }
                ++named;
                // A file that stayed adds exactly one box, after the questions.
                EXPECT_EQ(boxes_.boxes.size(), questions + 1);
                if (boxes_.boxes.size() != questions + 1)
                    continue;
                // The folder moved names it, or the subfolder whose own move it stopped.
                const QString box = boxes_.boxes.last().text;
                // The box names either the folder moved or the subfolder whose removal the file
                // stopped. It ends naming only the written file, never the x.mp3 the user left.
                EXPECT_TRUE(box.startsWith(u"Cannot Move...\r"_s + music(u"p/Jazz"_s) + u"\rto\r"_s + to
                                           + u"/Jazz!\r\r"_s)
                            || box.startsWith(u"Cannot move \""_s + music(u"p/Jazz/sub"_s) + u"\" to \""_s))
                    << box.toStdString();
                EXPECT_TRUE(box.endsWith(
                    u" was not removed: 1 file changed or added while it was moved stayed in it:\r"_s + written))
                    << box.toStdString();
            }
            // At least one step must come late enough for the file to stay and be named.
            EXPECT_GT(named, 0) << name.toStdString();
        }
    }
}

// A selected folder that is a link (to a folder on another disk, say) moves as the link it is, as
// file managers move one: what it leads to stays where it is, whole, reached through the link at
// its new place. Where its name is taken there, nothing moves and the box says so.
TEST_P(FolderMoved, AFolderThatIsALinkMovesAsTheLinkAndWhatItLeadsToStays)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The real folder lies outside the music tree, and p/Jazz is a symbolic link to it.
    const QString real = path(u"disk2/Jazz"_s);
    write(real + u"/a.mp3"_s, "a");
    write(real + u"/sub/b.mp3"_s, "b");
    const QString link = music(u"p/Jazz"_s);
    QDir().mkpath(music(u"p"_s));
    ASSERT_TRUE(QFile::link(real, link));
    const QString moved = to + u"/Jazz"_s;
    // A folder of that name waits at the destination, so the first move must be refused.
    QDir().mkpath(moved);
    catalogue();
    const platform::testing::Tree content = snapshot(real);
    ASSERT_EQ(catalogueRows().size(), 2);

    select(link);
    pickers.answer(to);
    MoveOrCopyFolder(u"Move"_s);
    EXPECT_EQ(boxTexts(), QStringList({u"Cannot Move...\r"_s + link + u"\rto\r"_s + moved + u"!\r\rThe folder: "_s
                                       + moved + u" already exists!"_s}));
    // The refused move leaves the link in place and puts nothing into the waiting folder.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QDir(moved).isEmpty());

    // With the name free, the link itself moves: it still leads to the real folder, whose content
    // is unchanged, and the rows now name the link's new place.
    QDir(moved).removeRecursively();
    boxes_.boxes.clear();
    select(link);
    pickers.answer(to);
    MoveOrCopyFolder(u"Move"_s);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_FALSE(QFileInfo(link).isSymLink() || QFileInfo::exists(link));
    EXPECT_EQ(QFileInfo(moved).symLinkTarget(), real);
    EXPECT_EQ(snapshot(real), content);
    EXPECT_EQ(catalogueRows(), QStringList({moved + u"/a.mp3 = "_s + moved + u" | a.mp3"_s,
                                            moved + u"/sub/b.mp3 = "_s + moved + u"/sub | b.mp3"_s}));
    EXPECT_EQ(refreshes.last(), u"browser "_s + moved);
}

// A link moves with its text as it is, as mv moves one; a relative one may lead elsewhere from its
// new place, or nowhere. The folder it led to stays whole where it lies, and the user is told
// where the link leads now. The browser shows the link where it now is, or, where it leads to no
// folder, the folder that holds it; the link's rows follow what it leads to from there.
TEST_P(FolderMoved, ALinkThatLeadsElsewhereFromItsNewPlaceIsTold)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The link holds the relative text "../Real Album". From its new place the text leads nowhere,
    // to another folder holding c.mp3, or, on the same file system, still to the real folder.
    const QString lk = path(u"lk"_s);
    const QString real = lk + u"/Real Album"_s;
    const QString link = lk + u"/src/RelAlias"_s;
    const QString text = u"../Real Album"_s;
    const QString other = to + u"/other/Real Album"_s;
    const struct {
        const char* what;
        QString into;
        QString leadsTo;  // empty: nowhere
        QString box;      // the end of the warning; empty: none
        QStringList rows; // below the link at its new place
    } cases[] = {
        {"nowhere", to + u"/dest/deeper"_s, {}, u"From there its text \"../Real Album\" leads nowhere!"_s, {}},
        {"to another folder", to + u"/other/deeper"_s, other,
         u"From there its text \"../Real Album\" leads to the folder: "_s + other + u'!', {u"c.mp3"_s}},
        // Across file systems the text leads to another place anyhow.
        {"to its own folder still", GetParam() ? QString() : lk + u"/dest"_s, real, {}, {u"a.mp3"_s, u"sub/b.mp3"_s}},
    };
    for (const auto& c : cases) {
        // The third case is skipped across file systems, where its destination is empty.
        if (c.into.isEmpty())
            continue;
        SCOPED_TRACE(c.what);
        // Both trees are removed and updated in the catalogue, so the assert below finds only the
        // link's two rows.
        for (const QString& folder : {lk, to}) {
            QDir(folder).removeRecursively();
            modMP3Refresh::UpdateFolder(folder, kTrue, QString());
        }
        write(real + u"/a.mp3"_s, "a");
        write(real + u"/sub/b.mp3"_s, "b");
        write(other + u"/c.mp3"_s, "c");
        QDir().mkpath(c.into);
        QDir().mkpath(lk + u"/src"_s);
        ASSERT_TRUE(QFile::link(text, link));
        modMP3Refresh::UpdateFolder(link, kTrue, QString());
        ASSERT_EQ(catalogueRows().size(), 2);
        const platform::testing::Tree content = snapshot(real);
        boxes_.boxes.clear();
        refreshes.clear();
        select(link);
        pickers.answer(c.into);

        MoveOrCopyFolder(u"Move"_s);

        const QString moved = c.into + u"/RelAlias"_s;
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        // The link's text is moved unchanged.
        EXPECT_EQ(platform::testing::linkTarget(QFile::encodeName(moved)), QFile::encodeName(text));
        EXPECT_EQ(snapshot(real), content);
        // canonicalFilePath is empty where the link leads nowhere.
        EXPECT_EQ(QFileInfo(moved).canonicalFilePath(), c.leadsTo);
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList()
                                              : QStringList({u"Moved...\r"_s + link + u"\rto\r"_s + moved
                                                             + u"\r\rThe link no longer leads to the folder: "_s + real
                                                             + u'\r' + c.box}));
        EXPECT_EQ(boxTitles(), c.box.isEmpty() ? QStringList() : QStringList({u"Warning!"_s}));
        // The browser shows the link, or the folder it went into when the link leads nowhere.
        EXPECT_EQ(refreshes, QStringList({u"browser "_s + (c.leadsTo.isEmpty() ? c.into : moved)}));
        // The rows below the link at its new place, as "path = folder | name".
        QStringList rows;
        for (const QString& name : c.rows)
            rows.append(moved + u'/' + name + u" = "_s + QFileInfo(moved + u'/' + name).path() + u" | "_s
                        + QFileInfo(name).fileName());
        EXPECT_EQ(catalogueRows(), rows);
    }
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// A link whose folder will not let it go (one the user may not write to) stays where it was, and
// only there, whatever disk it was to go to: the box names it with the system's reason, the
// browser shows it where it is, and its rows stay as they were.
TEST_P(FolderMoved, ALinkItsFolderWillNotLetGoStaysWhereItWasAndTheBoxSaysWhy)
{
    const QString to = destinationBase();
    if (to.isEmpty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The link's folder is made read-only so that the link cannot be removed from it; it is made
    // writable again after the move.
    const QString lk = path(u"lk"_s);
    const QByteArray folder = QFile::encodeName(lk + u"/src"_s);
    const QString link = lk + u"/src/RelAlias"_s;
    const QString moved = to + u"/sib/RelAlias"_s;
    write(lk + u"/Real Album/a.mp3"_s, "a");
    QDir().mkpath(lk + u"/src"_s);
    QDir().mkpath(to + u"/sib"_s);
    ASSERT_TRUE(QFile::link(u"../Real Album"_s, link));
    modMP3Refresh::UpdateFolder(link, kTrue, QString());
    const QStringList rows = catalogueRows();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    select(link);
    pickers.answer(to + u"/sib"_s);
    {
        const platform::testing::PermissionsBind asTheUser;
        MoveOrCopyFolder(u"Move"_s);
    }
    ::chmod(folder.constData(), 0755);

    // On one disk the rename is refused; across disks, the old link's removal once the new one is made.
    const QString step = GetParam() ? u" cannot be removed"_s : u" cannot be moved to "_s + moved;
    EXPECT_EQ(boxTexts(), QStringList({u"Cannot move \""_s + link + u"\" to \""_s + moved + u"\":\r"_s + link + step
                                       + u": "_s + QString::fromLocal8Bit(std::strerror(EACCES))}));
    EXPECT_EQ(platform::testing::linkTarget(QFile::encodeName(link)), "../Real Album");
    EXPECT_FALSE(QFileInfo(moved).isSymLink() || QFileInfo::exists(moved)) << "the link is in two places";
    EXPECT_EQ(refreshes, QStringList({u"browser "_s + link}));
    EXPECT_EQ(catalogueRows(), rows);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// Names the two instances after the placement: SameFileSystem and OtherFileSystem.
INSTANTIATE_TEST_SUITE_P(Placements, FolderMoved, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "OtherFileSystem" : "SameFileSystem");
                         });

} // namespace
