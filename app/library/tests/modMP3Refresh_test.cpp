/*
 * Runs the music-catalogue commands against a real folder tree and an SQLite catalogue, and checks
 * what each leaves behind. The commands are the full and quick refresh, the one-folder rescan and
 * the recursive listing of a folder. Each test builds files and folder settings through the
 * RefreshFixture helpers and queues the answers the command's message boxes will take in boxes_.
 * It then runs the command and compares the catalogue rows, the texts of the boxes shown, the
 * busy-cursor level and the running flag. Cancels come from zero-interval timers that fire inside
 * the command's own event loop and click a Cancel button, with the confirming answer queued first.
 */
#include "app/library/modMP3Refresh.h"

#include "RefreshTestSupport.h"
#include "app/library/FolderRows.h"
#include "app/library/modMP3Browser.h"
#include "dialogs/progress/frmProgress.h"
#include "dialogs/progress/modProgress.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MousePointer.h"
#include "platform/testing/FullDisk.h"
#include "trawlex/frmMessageBox.h"
#include "trawlex/modMessageBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace refreshtest;
using modMP3Refresh::RefreshMP3Database;
using modMP3Refresh::UpdateFolder;

namespace {

// The first question of any refresh but the first one: the tests answer Yes for quick, No for full
// and Cancel for nothing at all. Lines are split by a bare carriage return, as in every message
// text here.
const QString kQuickOrFull = u"A quick refresh will compare the tracks in the database with those\r"
                             "in your search path(s) and only add new tracks or update those\r"
                             "whose date and time stamp have changed!\r"
                             "\r"
                             "A full refresh will completely clear the database and then refill\r"
                             "it from the tracks in your search path(s)!\r"
                             "\r"
                             "Do you wish to perform a quick refresh of the database?"_s;
// The second question of a quick refresh; its box defaults to No, so rows of unseen files stay
// unless the user agrees.
const QString kRemoveUnseen = u"Do you wish to remove all tracks from the database that no longer\r"
                              "exist in your search paths?\r"
                              "\r"
                              "Note: If you have any drives or folders that are temporarily\r"
                              "unavailable, you can select no to keep the tracks in the\r"
                              "database for when they are available again!\r"_s;
// The last box of a refresh that ran to its end, full or quick.
const QString kComplete = u"Refresh complete!"_s;
// The first pair ends a quick refresh stopped by a cancel or an error, with the rows already
// written kept.
const QString kCancelled = u"Refresh cancelled!\rThe tracks read so far are kept in the database."_s;
const QString kNotComplete = u"Refresh not complete!\rThe tracks read before the error are kept in the database."_s;
// The second pair ends a refresh that left the catalogue unchanged: a full one that stopped, or a
// quick one that could save none of its rows.
const QString kFullCancelled = u"Refresh cancelled!\rThe database is kept as it was."_s;
const QString kFullNotComplete = u"Refresh not complete!\rThe database is kept as it was."_s;
// Shown for each refresh, rescan, recurse or window close tried while a refresh runs.
const QString kBusy = u"The database is being refreshed!\rPlease try again when the refresh is complete."_s;
// Raised by a Cancel button; a test queues its Yes before it clicks.
const QString kSureToCancel = u"Are you sure you wish to cancel?"_s;

// Gives an empty array when the file cannot be opened, so two reads of an absent file compare
// equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The notice for a search path or a recurse target that is not on disk.
QString missingFolderText(const QString& folder)
{
    return u"Sorry the folder...\r\r"_s + folder + u"\r\rdoes not exist!"_s;
}

// Base fixture of this file. It adds direct SQL, the usual tree, a cancel driver for the fill and
// two probes of what a refresh leaves.
class Refresh : public RefreshFixture {
protected:
    // Statements straight through SQLite, for what the catalogue's own SQL cannot say.
    static void rawSql(const char* sql)
    {
        // Opens a connection of its own on each call, so triggers and indexes made here bypass the
        // catalogue's own SQL. A failed open returns from this helper only, and the test goes on
        // with the failure recorded.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(modMain::cDBFile.toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

    // The usual tree: folder a (with a subfolder and a playlist) and folder b.
    void makeTree()
    {
        // Gives five rows after a refresh: four tracks and one playlist, under two active,
        // recursive folders.
        track(u"a/1.mp3"_s, "One", "Band A");
        track(u"a/2.mp3"_s, "Two", "Band A");
        track(u"a/sub/3.mp3"_s, "Three", "Band S");
        playlist(u"a/list.m3u"_s);
        track(u"b/4.mp3"_s, "Four", "Band B");
        folders({u"a|Recurse|Active"_s, u"b|Recurse|Active"_s});
    }

    // Clicks Cancel of the progress dialog once the fill has handled a file, and confirms it.
    void cancelTheFillAfterItsFirstRows()
    {
        // Lowered to 1 so that the progress dialog and its bar are shown for this fill.
        setting(u"MP3Browser"_s, u"ProgressBarThreshold"_s, u"1"_s);
        // A zero interval polls on each pass of the event loop the command runs while it works.
        cancelWatch_.setInterval(0);
        // Drops a handler left by an earlier call in the same test, so one timeout never clicks
        // twice.
        QObject::disconnect(&cancelWatch_, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&cancelWatch_, &QTimer::timeout, [this] {
            const auto& progress = modProgress::state();
            // The bar moves a step a file (at least 100 files here): past its second step, the
            // fill has handled a file.
            if (!progress.form || !progress.form->cmdCancel->isVisible() || !progress.bar || progress.bar->value() < 2)
                return;
            // Stopped first, so the handler acts only once.
            cancelWatch_.stop();
            // Clicking Cancel asks kSureToCancel, which takes this queued Yes.
            boxes_.answer(MessageResult::kYes);
            progress.form->cmdCancel->click();
        });
        cancelWatch_.start();
    }

    // What a full refresh leaves beside the catalogue while it builds the new one.
    static QStringList buildLeftovers()
    {
        // Hidden files in the catalogue's folder that match the build's name pattern. An empty
        // list after a full refresh means its build file did not outlive it, however it ended.
        return QDir(QFileInfo(modMain::cDBFile).path()).entryList({u".*.jubilox-compact-*"_s}, QDir::Files | QDir::Hidden);
    }

    // Counts rows whose text holds "|y": those the last refresh marked as seen.
    static int markedRows()
    {
        int marked = 0;
        for (const QString& row : rows())
            marked += row.contains(u"|y"_s) ? 1 : 0;
        return marked;
    }

    // Driven by cancelTheFillAfterItsFirstRows; it lives as long as the test.
    QTimer cancelWatch_;
};

TEST_F(Refresh, TheFirstRefreshFillsTheCatalogueFromEveryActiveFolder)
{
    // Folder c is not active and b is not recursive, so 5.mp3 and inner/4.mp3 stay out of the
    // catalogue. The cover image stays out as well. The playlist with an upper-case extension gets
    // a row.
    track(u"a/1.mp3"_s, "One", "Band A");
    track(u"a/sub/2.mp3"_s, "Two", "Band A");
    playlist(u"a/list.M3U"_s);
    track(u"b/3.mp3"_s, "Three", "Band B");
    track(u"b/inner/4.mp3"_s, "Four", "Band B");
    track(u"c/5.mp3"_s, "Five", "Band C");
    write(music(u"a/cover.jpg"_s), "jpeg");
    // The entry for b carries spaces and odd capitals, which the settings reader has to tolerate.
    folders({u"a|Recurse|Active"_s, u" "_s + music(u"b"_s) + u" | no recurse | ACTIVE "_s, u"c|Recurse|Not Active"_s});

    RefreshMP3Database(kTrue);

    // Values read as artist, then the refresh mark ("y" seen, "-" not), then "list" for a playlist
    // row.
    EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"a/1.mp3"_s), u"Band A|y"_s},
                                              {music(u"a/sub/2.mp3"_s), u"Band A|y"_s},
                                              {music(u"a/list.M3U"_s), u"|y|list"_s},
                                              {music(u"b/3.mp3"_s), u"Band B|y"_s}}));
    const QString one = music(u"a/1.mp3"_s);
    EXPECT_EQ(column(one, u"FileName"_s), u"1.mp3"_s);
    EXPECT_EQ(column(one, u"Folder"_s), music(u"a"_s));
    EXPECT_EQ(column(one, u"Track"_s), u"One"_s);
    EXPECT_EQ(column(one, u"Genre"_s), u"Rock"_s);
    EXPECT_EQ(column(one, u"DateTime"_s), dateText(kEpoch.addSecs(1)));
    EXPECT_EQ(column(music(u"a/list.M3U"_s), u"Track"_s), QString());
    EXPECT_EQ(boxTexts(), QStringList{kComplete});
    // Four rows but three tracks: the playlist row is not counted in the total.
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 3 tracks"_s);
    EXPECT_TRUE(QFile::exists(modWorkFiles::cTreeViewFile));
    EXPECT_FALSE(modMain::dbCatalogue.isNothing());
    // Built whole beside the catalogue, the new one is compact as it stands.
    EXPECT_TRUE(modMain::dbCatalogue.isAsCompacted());
    EXPECT_TRUE(buildLeftovers().isEmpty());
    // A finished refresh gives back its busy level and cursor and clears its running flag.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
    EXPECT_FALSE(modMP3Refresh::IsRefreshRunning());
}

// A collection copied from another system holds names that are not valid UTF-8: no row can
// name them, so both refreshes catalogue the rest and say how many were left out, and the first.
TEST_F(Refresh, NamesThatAreNotUtf8AreLeftOutAndToldByBothRefreshes)
{
    // A folder and a file get names holding bytes that are not valid UTF-8. A file inside that
    // folder then has a path that cannot be named either.
    track(u"a/1.mp3"_s, "One", "Band A");
    folders({u"a|Recurse|Active"_s});
    const QByteArray folder = QFile::encodeName(music(u"a"_s));
    ASSERT_EQ(::mkdir(QByteArray(folder + "/Bj\xf6rk").constData(), 0755), 0);
    for (const QByteArray& name : QByteArrayList{folder + "/caf\xe9.mp3", folder + "/Bj\xf6rk/2.mp3"})
        ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0644));
    // The count is 2, so the file inside the bad folder is not counted on its own. The first name
    // is shown with its bad byte escaped in hex.
    const QString leftOut = u"2 file or folder names that are not valid UTF-8 text were left out of the search "
                            "results, as a list of paths cannot hold them. The first one:\r\r"_s
                            + music(u"a/caf\\xE9.mp3"_s);

    RefreshMP3Database(kTrue);
    EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"a/1.mp3"_s), u"Band A|y"_s}}));
    EXPECT_EQ(boxTexts(), QStringList({leftOut, kComplete}));

    // A quick refresh shows the same notice: after the quick-or-full question and before the
    // removal question.
    boxes_.boxes.clear();
    boxes_.answer(MessageResult::kYes); // quick
    boxes_.answer(MessageResult::kNo);  // no removal
    RefreshMP3Database(kFalse);
    EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"a/1.mp3"_s), u"Band A|y"_s}}));
    EXPECT_EQ(boxTexts(), QStringList({kQuickOrFull, leftOut, kRemoveUnseen, kComplete}));

    // The temporary folder cannot remove names it cannot read.
    std::filesystem::remove_all(folder.toStdString());
}

TEST_F(Refresh, AQuickRefreshAddsNewRefillsChangedMarksUnchangedAndOffersToRemoveTheRest)
{
    // Each pass answers the removal question one way and starts from a rebuilt tree and an emptied
    // table.
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "Yes" : "No");
        makeTree();
        RefreshMP3Database(kTrue);
        const QString changed = music(u"a/1.mp3"_s);
        // The changed file keeps its MP3ID: it is read again into its own row, not added as a new
        // one.
        const QString id = column(changed, u"MP3ID"_s);
        boxes_.boxes.clear();

        track(u"a/new.mp3"_s, "New", "Band N");
        // Retagged: a new time, read again into its row.
        write(changed, mp3test::audio() + mp3test::Id3v1{"One", "Band X", "Album", "", "", 0}.bytes());
        touch(changed, kEpoch.addDays(1));
        // Retagged by a program that kept the file's time: only marked.
        const QString kept = music(u"a/2.mp3"_s);
        const QDateTime keptTime = QFileInfo(kept).lastModified();
        write(kept, mp3test::audio() + mp3test::Id3v1{"Two", "Band Y", "Album", "", "", 0}.bytes());
        touch(kept, keptTime);
        // With removal declined its row stays but is left unmarked ("-").
        QFile::remove(music(u"b/4.mp3"_s));

        boxes_.answer(MessageResult::kYes); // quick
        boxes_.answer(remove ? MessageResult::kYes : MessageResult::kNo);
        RefreshMP3Database(kFalse);

        QMap<QString, QString> expected{{changed, u"Band X|y"_s},
                                        {kept, u"Band A|y"_s},
                                        {music(u"a/sub/3.mp3"_s), u"Band S|y"_s},
                                        {music(u"a/list.m3u"_s), u"|y|list"_s},
                                        {music(u"a/new.mp3"_s), u"Band N|y"_s}};
        if (!remove)
            expected.insert(music(u"b/4.mp3"_s), u"Band B|-"_s);
        EXPECT_EQ(rows(), expected);
        // This is the ID taken before the refresh; the DateTime check shows the new file time was
        // taken up.
        EXPECT_EQ(column(changed, u"MP3ID"_s), id);
        EXPECT_EQ(column(changed, u"DateTime"_s), dateText(kEpoch.addDays(1)));
        EXPECT_EQ(boxTexts(), QStringList({kQuickOrFull, kRemoveUnseen, kComplete}));
        // Box 0 is the three-way question defaulting to quick; box 1 is the yes/no removal
        // question defaulting to No.
        ASSERT_EQ(boxes_.boxes.size(), 3);
        EXPECT_EQ(boxes_.boxes[0].title, u"Select Option?"_s);
        EXPECT_EQ(boxes_.boxes[0].buttons(), platform::MessageStyle::kYesNoCancel);
        EXPECT_EQ(boxes_.boxes[0].defaultResult(), MessageResult::kYes);
        EXPECT_EQ(boxes_.boxes[1].buttons(), platform::MessageStyle::kYesNo);
        EXPECT_EQ(boxes_.boxes[1].defaultResult(), MessageResult::kNo);
        EXPECT_EQ(mainPanel(u"TotalTracks"_s), remove ? u"Total: 4 tracks"_s : u"Total: 5 tracks"_s);

        // Empties the rows for the next pass; the files stay on disk, and makeTree writes the tree
        // again.
        modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
        boxes_.boxes.clear();
    }
}

// The program's next run: a quick refresh that finds nothing new keeps the node file the run
// before wrote, as it would within one run; one that finds a new file writes it again.
TEST_F(Refresh, AQuickRefreshThatFindsNothingNewInTheNextRunKeepsTheNodeFile)
{
    makeTree();
    RefreshMP3Database(kTrue);
    // Closes the catalogue and opens it anew, as a fresh start of the program would.
    const auto nextRun = [] {
        modMain::dbCatalogue.Close();
        modMain::dbCatalogue = platform::DBEngine().OpenDatabase(modMain::cDBFile);
    };
    const auto quickRefresh = [this] {
        boxes_.answer(MessageResult::kYes); // quick
        boxes_.answer(MessageResult::kNo); // keep what is not seen
        RefreshMP3Database(kFalse);
    };
    const QByteArray nodeFile = fileBytes(modWorkFiles::cTreeViewFile);

    nextRun();
    // The node counter serves as a probe: it moves only when the node file is written again.
    std::int32_t counter = modMP3Browser::nNodeKeyCounter;
    quickRefresh();
    EXPECT_EQ(modMP3Browser::nNodeKeyCounter, counter) << "node file written again";
    EXPECT_EQ(fileBytes(modWorkFiles::cTreeViewFile), nodeFile);

    nextRun();
    track(u"a/new.mp3"_s, "New", "Band N");
    counter = modMP3Browser::nNodeKeyCounter;
    quickRefresh();
    EXPECT_GT(modMP3Browser::nNodeKeyCounter, counter) << "node file not written";
    EXPECT_TRUE(fileBytes(modWorkFiles::cTreeViewFile).contains("|Band N\r\n"));
    // Three completions: the first full refresh and the two quick ones.
    EXPECT_EQ(boxTexts().count(kComplete), 3);
}

TEST_F(Refresh, NoToTheQuestionEmptiesTheCatalogueAndFillsItAgainAndCancelDoesNothing)
{
    makeTree();
    RefreshMP3Database(kTrue);
    boxes_.boxes.clear();
    // A row whose file does not exist, which only a full refresh may drop without asking.
    addRow(u"/gone/old.mp3"_s, u"Old"_s);
    const QString id = column(music(u"a/1.mp3"_s), u"MP3ID"_s);
    boxes_.answer(MessageResult::kNo);
    RefreshMP3Database(kFalse);
    EXPECT_EQ(rows().keys(), QStringList({music(u"a/1.mp3"_s), music(u"a/2.mp3"_s), music(u"a/list.m3u"_s),
                                          music(u"a/sub/3.mp3"_s), music(u"b/4.mp3"_s)}));
    // A full refresh refills an emptied table, so even unchanged files get new IDs.
    EXPECT_NE(column(music(u"a/1.mp3"_s), u"MP3ID"_s), id);
    EXPECT_EQ(boxTexts(), QStringList({kQuickOrFull, kComplete}));

    // Cancel: no window closed, nothing searched, nothing written.
    boxes_.boxes.clear();
    // An open child window, to show that a cancel closes nothing.
    auto* child = makeChild(u"frmMP3Search"_s);
    clsForms().LoadForm(child, clsForms::kModeLoading, kTrue);
    showChild(child);
    // A removed file that a quick refresh would notice, if it ran.
    QFile::remove(music(u"a/2.mp3"_s));
    const QMap<QString, QString> before = rows();
    const QByteArray scratch = mp3test::readBytes(modWorkFiles::cTempListFile);
    boxes_.answer(MessageResult::kCancel);
    RefreshMP3Database(kFalse);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(mp3test::readBytes(modWorkFiles::cTempListFile), scratch);
    EXPECT_EQ(child->closeRequests, 0);
    EXPECT_EQ(boxTexts(), QStringList{kQuickOrFull});
}

TEST_F(Refresh, WithoutMusicFoldersTheWindowsCloseAndNothingElseHappens)
{
    makeTree();
    RefreshMP3Database(kTrue);
    boxes_.boxes.clear();
    // An empty list of search paths.
    list(u"FolderLocations"_s, {});
    auto* child = makeChild(u"frmMP3Search"_s);
    clsForms().LoadForm(child, clsForms::kModeLoading, kTrue);
    showChild(child);
    const QMap<QString, QString> before = rows();

    RefreshMP3Database(kTrue);
    // The command asks the child window to close once and stops there: no scratch list, no box, no
    // change to the rows.
    EXPECT_EQ(child->closeRequests, 1);
    EXPECT_FALSE(QFile::exists(modWorkFiles::cTempListFile));
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(Refresh, WithNoActiveFolderAFullRefreshEmptiesTheCatalogueAndAQuickOneOffersToRemoveEveryRow)
{
    makeTree();
    RefreshMP3Database(kTrue);
    // Neither folder is active any more: "No" and "Not Active" both count as inactive.
    folders({u"a|Recurse|No"_s, u"b|Recurse|Not Active"_s});

    boxes_.boxes.clear();
    boxes_.answer(MessageResult::kYes);
    boxes_.answer(MessageResult::kNo);
    RefreshMP3Database(kFalse);
    // A quick refresh with nothing to search marks no row, so its removal offer covers all five
    // rows; declined, they all stay unmarked.
    EXPECT_EQ(rows().size(), 5);
    EXPECT_EQ(markedRows(), 0);
    EXPECT_EQ(boxTexts(), QStringList({kQuickOrFull, kRemoveUnseen, kComplete}));

    boxes_.boxes.clear();
    // A full refresh with nothing to search leaves the table empty.
    RefreshMP3Database(kTrue);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(boxTexts(), QStringList{kComplete});
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 0 tracks"_s);
}

TEST_F(Refresh, AMissingMusicFolderIsReportedAndItsRowsStay)
{
    const QString disk = music(u"disk"_s);
    // One pass per kind of refresh, over two search paths that are not on disk.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "quick");
        track(u"a/1.mp3"_s, "One", "Band A");
        folders({u"a|Recurse|Active"_s, disk + u"|Recurse|Active"_s, u"single|No Recurse|Active"_s});
        addRow(disk + u"/x.mp3"_s, u"On Disk"_s);
        addRow(disk + u"/deep/y.mp3"_s, u"On Disk"_s);
        addRow(music(u"single/z.mp3"_s), u"Single"_s);
        // Not below either missing folder: these go as any row of a file not found.
        addRow(disk + u"-old/w.mp3"_s, u"Elsewhere"_s);
        addRow(music(u"single/below/v.mp3"_s), u"Elsewhere"_s);

        // Only a quick refresh asks its first question; the full pass leaves its Yes for removal
        // unused, and the queue is cleared below.
        if (!full)
            boxes_.answer(MessageResult::kYes); // quick
        boxes_.answer(MessageResult::kOk);      // the two missing folders
        boxes_.answer(MessageResult::kOk);
        boxes_.answer(MessageResult::kYes); // remove the rest
        RefreshMP3Database(platform::toFlag(full));

        // Rows under a missing search path stay marked "y" even with removal accepted; the two
        // rows outside it are gone.
        EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"a/1.mp3"_s), u"Band A|y"_s},
                                                  {disk + u"/x.mp3"_s, u"On Disk|y"_s},
                                                  {disk + u"/deep/y.mp3"_s, u"On Disk|y"_s},
                                                  {music(u"single/z.mp3"_s), u"Single|y"_s}}));
        QStringList expected{missingFolderText(disk), missingFolderText(music(u"single"_s))};
        if (!full)
            expected = QStringList{kQuickOrFull} + expected + QStringList{kRemoveUnseen};
        EXPECT_EQ(boxTexts(), expected + QStringList{kComplete});
        modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
        boxes_.boxes.clear();
        boxes_.answers.clear();
    }
}

TEST_F(Refresh, APathListedTwiceGivesOneRowAndTheFillGoesOn)
{
    track(u"a/1.mp3"_s, "One", "Band A");
    track(u"a/inner/2.mp3"_s, "Two", "Band A");
    track(u"a/inner/3.mp3"_s, "Three", "Band A");
    // The second folder lies inside the first: its files are listed twice.
    folders({u"a|Recurse|Active"_s, u"a/inner|No Recurse|Active"_s});
    // The full pass comes first; both passes must end with the same three rows.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "quick");
        boxes_.answer(MessageResult::kYes);
        RefreshMP3Database(platform::toFlag(full));
        // Five lines: three files from the recursive a, plus inner/2 and inner/3 again from the
        // second entry.
        EXPECT_EQ(mp3test::readBytes(modWorkFiles::cTempListFile).count("\r\n"), 5);
        EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"a/1.mp3"_s), u"Band A|y"_s},
                                                  {music(u"a/inner/2.mp3"_s), u"Band A|y"_s},
                                                  {music(u"a/inner/3.mp3"_s), u"Band A|y"_s}}));
        EXPECT_EQ(boxTexts().last(), kComplete);
        // The duplicate path must not stop the fill with an error box.
        EXPECT_FALSE(boxTexts().join(u'\n').contains(u"Error"_s));
        boxes_.boxes.clear();
    }
}

TEST_F(Refresh, ACancelInTheSearchLeavesTheCatalogueAlone)
{
    makeTree();
    RefreshMP3Database(kTrue);
    boxes_.boxes.clear();
    // A new file and a removed one, so any write to the catalogue would show in the rows.
    track(u"b/5.mp3"_s, "Five", "Band B");
    QFile::remove(music(u"a/2.mp3"_s));
    const QMap<QString, QString> before = rows();

    QTimer cancel;
    cancel.setInterval(0);
    // The search shows its progress in a message box; once that box names folder b, the timer
    // confirms and cancels.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        frmMessageBox* box = modMessageBox::MsgBox();
        if (box && box->lblMessage->text().contains(music(u"b"_s))) {
            cancel.stop();
            boxes_.answer(MessageResult::kYes);
            box->cmdCancel->click();
        }
    });
    cancel.start();
    RefreshMP3Database(kTrue);
    // Proves the cancel really fired during the search.
    EXPECT_FALSE(cancel.isActive());

    // Neither the new file nor the removed one reaches the catalogue.
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(boxTexts(), QStringList{kSureToCancel});
    // The scratch list keeps what the search found before the cancel.
    EXPECT_TRUE(QString::fromUtf8(mp3test::readBytes(modWorkFiles::cTempListFile)).contains(music(u"a/1.mp3"_s)));
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

// A full refresh cancelled in its fill leaves the catalogue it had, whole and in use; a quick
// one keeps the rows it read and asks no removal.
TEST_F(Refresh, ACancelInTheFillKeepsTheCatalogueOrTheRowsReadAndAsksNoRemoval)
{
    // One hundred tracks, zero-padded so that 001 to 100 sort in order; the bar then moves in
    // small steps.
    for (int i = 1; i <= 100; ++i)
        track(u"a/"_s + QString::number(i).rightJustified(3, u'0') + u".mp3"_s, "Title", "Band");
    folders({u"a|Recurse|Active"_s});
    RefreshMP3Database(kTrue);
    // A 101st row, whose file is absent, that any rebuilt catalogue would lack.
    addRow(u"/gone/old.mp3"_s, u"Old"_s);
    const QMap<QString, QString> before = rows();
    boxes_.boxes.clear();

    cancelTheFillAfterItsFirstRows();
    RefreshMP3Database(kTrue);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(boxTexts(), QStringList({kSureToCancel, kFullCancelled}));
    // All 101 rows stay, the extra one included, and the build file is gone.
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 101 tracks"_s);
    EXPECT_TRUE(buildLeftovers().isEmpty());

    // A quick fill cancelled part-way has not marked the files it did not reach: removing the
    // rows not marked would remove rows of files that are there.
    boxes_.boxes.clear();
    // A fresh full refresh brings the table to exactly the 100 files on disk.
    RefreshMP3Database(kTrue);
    ASSERT_EQ(rows().size(), 100);
    ASSERT_EQ(boxTexts(), QStringList{kComplete});
    boxes_.boxes.clear();
    boxes_.answer(MessageResult::kYes); // quick
    cancelTheFillAfterItsFirstRows();
    RefreshMP3Database(kFalse);
    // The quick fill, cancelled part-way, removed nothing and asked nothing. Some rows are marked
    // and some are not, so a removal would have hit present files.
    EXPECT_EQ(rows().size(), 100);
    const int marked = markedRows();
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 100);
    EXPECT_EQ(boxTexts(), QStringList({kQuickOrFull, kSureToCancel, kCancelled}));
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(Refresh, AFailedFillIsReportedOnceKeepsTheRowsBeforeTheErrorAndAsksNoRemoval)
{
    // Changed files are read again into their rows, unchanged ones only marked (here rows
    // without a mark, as a refresh whose removal was declined leaves them): the catalogue
    // refuses the mark of one row either way.
    for (const bool changed : {true, false}) {
        // Each pass builds four tracks, refreshes, adds a trigger, runs a quick refresh, then
        // drops the trigger and empties the table.
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        track(u"a/1.mp3"_s, "One", "Band");
        track(u"a/2.mp3"_s, "Two", "Band");
        track(u"a/bad.mp3"_s, "Bad", "Band");
        track(u"a/z.mp3"_s, "Zed", "Band");
        folders({u"a|No Recurse|Active"_s});
        RefreshMP3Database(kTrue);
        boxes_.boxes.clear();

        // Refuses any update that sets the mark of bad.mp3; every other row can still be written.
        rawSql("CREATE TRIGGER refuse BEFORE UPDATE ON MP3Files "
               "WHEN NEW.FileName = 'bad.mp3' AND NEW.FlagRefresh = 'y' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        if (!changed)
            modMain::dbCatalogue.Execute(u"Update MP3Files Set FlagRefresh = NULL"_s);
        for (const QString& name : {u"1"_s, u"2"_s, u"bad"_s, u"z"_s}) {
            // Only the changed pass gives all four files a later time, which makes them be read
            // again.
            if (changed)
                touch(music(u"a/"_s + name + u".mp3"_s), kEpoch.addDays(1));
        }

        boxes_.answer(MessageResult::kYes); // quick
        RefreshMP3Database(kFalse);
        // Files are handled in name order: 1 and 2 are marked, bad fails, and z is never reached,
        // so both stay "-".
        EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"a/1.mp3"_s), u"Band|y"_s},
                                                  {music(u"a/2.mp3"_s), u"Band|y"_s},
                                                  {music(u"a/bad.mp3"_s), u"Band|-"_s},
                                                  {music(u"a/z.mp3"_s), u"Band|-"_s}}));
        const QStringList texts = boxTexts();
        // Exactly three boxes: the question, one error box ending with the failing function's
        // name, and the closing notice, with no removal question between them.
        ASSERT_EQ(texts.size(), 3) << texts.join(u"\n"_s).toStdString();
        EXPECT_EQ(texts[0], kQuickOrFull);
        EXPECT_TRUE(texts[1].contains(u"refused"_s)) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].endsWith(u"from FillMP3TableFromListFile"_s)) << texts[1].toStdString();
        EXPECT_EQ(texts[2], kNotComplete);
        EXPECT_EQ(clsMouse::busyLevel(), 0);

        // Leaves no trigger for the next pass.
        rawSql("DROP TRIGGER refuse; DELETE FROM MP3Files;");
        boxes_.boxes.clear();
    }
}

// A full refresh whose new catalogue cannot take the catalogue's place (here an index of the
// catalogue refuses its rows) is reported and leaves the catalogue it had, whole and in use.
TEST_F(Refresh, AFailedFullRefreshKeepsTheCatalogueWholeAndInUse)
{
    makeTree();
    RefreshMP3Database(kTrue);
    // Six rows now, five of them counted as tracks in the total.
    addRow(u"/gone/old.mp3"_s, u"Old"_s);
    // One music file at most in folder b.
    rawSql(QByteArray("CREATE UNIQUE INDEX refuse ON MP3Files (Playlist) WHERE Folder = '" + music(u"b"_s).toUtf8() + "'")
               .constData());
    // A second music file in b, which the unique index refuses, so the new catalogue cannot be
    // built whole.
    track(u"b/5.mp3"_s, "Five", "Band B");
    const QMap<QString, QString> before = rows();
    boxes_.boxes.clear();

    RefreshMP3Database(kTrue);
    EXPECT_EQ(rows(), before);
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 2) << texts.join(u"\n"_s).toStdString();
    // The error names FillMP3Database; then the notice that the catalogue is kept.
    EXPECT_TRUE(texts[0].endsWith(u"from FillMP3Database"_s)) << texts[0].toStdString();
    EXPECT_EQ(texts[1], kFullNotComplete);
    // The old catalogue is still the one in use: its total is still 5, with the extra row.
    EXPECT_EQ(mainPanel(u"TotalTracks"_s), u"Total: 5 tracks"_s);
    EXPECT_TRUE(buildLeftovers().isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_FALSE(modMP3Refresh::IsRefreshRunning());
}

// A catalogue the user made read-only, or another user's, is never written nor replaced: each
// refresh says so before any work, and the file keeps its owner, its mode and its rows.
TEST_F(Refresh, AReadOnlyCatalogueIsToldOfBeforeAnyWorkAndLeftAsItIs)
{
    makeTree();
    RefreshMP3Database(kTrue);
    const QMap<QString, QString> before = rows();
    track(u"a/new.mp3"_s, "New", "Band N");
    const QByteArray catalogue = QFile::encodeName(modMain::cDBFile);
    const QString notice = u"The catalogue "_s + modMain::cDBFile
                           + u" is read-only!\rIt is left as it is: make it writable to refresh it."_s;
    // Two ways to make the catalogue unwritable for this process; each returns false when the
    // system refuses the change.
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"mode 0444", [&] { return ::chmod(catalogue.constData(), 0444) == 0; }},
        {"another user's", [&] { return ::chown(catalogue.constData(), 65534, 65534) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the owner needs root; a run without it reports the skip and moves on.
        if (!c.make()) {
            std::cout << "skipped " << c.name << ": it needs root\n";
            continue;
        }
        struct stat was {};
        ASSERT_EQ(::stat(catalogue.constData(), &was), 0);
        boxes_.boxes.clear();
        // A full refresh, a quick refresh and a rescan each give the notice and nothing more.
        RefreshMP3Database(kTrue);
        RefreshMP3Database(kFalse);
        UpdateFolder(music(u"a"_s), kTrue, {});
        EXPECT_EQ(boxTexts(), QStringList({notice, notice, notice}));
        struct stat now {};
        ASSERT_EQ(::stat(catalogue.constData(), &now), 0);
        // The same inode shows the file was not swapped for a rebuilt one.
        EXPECT_EQ(now.st_ino, was.st_ino) << "replaced";
        EXPECT_EQ(now.st_uid, was.st_uid);
        EXPECT_EQ(now.st_mode, was.st_mode);
        EXPECT_EQ(rows(), before);
        EXPECT_FALSE(modMP3Refresh::IsRefreshRunning());
        EXPECT_EQ(clsMouse::busyLevel(), 0);
        // Mode and owner are restored so the next case and the fixture can write the catalogue
        // again.
        ASSERT_EQ(::chmod(catalogue.constData(), 0644), 0);
        ASSERT_EQ(::chown(catalogue.constData(), ::getuid(), ::getgid()), 0);
    }
}

// A quick refresh whose rows found no room on the disk saved none of them: it does not say
// that the tracks read before the error are kept.
TEST_F(Refresh, AQuickRefreshOnAFullDiskSaysTheCatalogueIsKeptAsItWas)
{
    // A small file system of the test's own, which it can fill.
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    makeTree();
    RefreshMP3Database(kTrue);
    modMain::dbCatalogue.Close();
    const QString onDisk = disk.path(u"Jubilox.ledra"_s);
    // The catalogue is copied onto that disk and opened there, so its writes are the ones that run
    // out of room.
    ASSERT_TRUE(QFile::copy(modMain::cDBFile, onDisk));
    modMain::cDBFile = onDisk;
    modMain::dbCatalogue = platform::DBEngine().OpenDatabase(onDisk);
    const QMap<QString, QString> before = rows();
    // Two hundred new tracks with long artist names, to need more room than is left.
    for (int i = 1; i <= 200; ++i)
        track(u"a/new/"_s + QString::number(i) + u".mp3"_s, "New", "A band whose name takes some room");
    // Filled only after the catalogue is open and the tracks are on the music disk.
    disk.fill();

    boxes_.boxes.clear();
    boxes_.answer(MessageResult::kYes); // quick
    RefreshMP3Database(kFalse);
    const QStringList texts = boxTexts();
    ASSERT_GE(texts.size(), 3) << texts.join(u"\n"_s).toStdString();
    // The error box comes second, after the quick question.
    EXPECT_TRUE(texts[1].startsWith(u"Error : 61 ' Disk full ' in "_s)) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].endsWith(u"from FillMP3TableFromListFile"_s)) << texts[1].toStdString();
    // The last box must not claim that rows read before the error were kept, since none were
    // saved.
    EXPECT_EQ(texts.last(), kFullNotComplete) << texts.join(u"\n"_s).toStdString();

    // Room is made before the rows are read back for the comparison.
    disk.makeRoom();
    EXPECT_EQ(rows(), before);
    modMain::dbCatalogue.Close();
}

TEST_F(Refresh, WhileARefreshRunsAnotherAndClosingTheCatalogueAreRefused)
{
    makeTree();
    // A single shot at zero fires once the refresh's own event loop runs, so every call below
    // comes during the refresh.
    QTimer meanwhile;
    meanwhile.setSingleShot(true);
    bool runningMeanwhile = false;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        runningMeanwhile = modMP3Refresh::IsRefreshRunning();
        RefreshMP3Database(kTrue);
        UpdateFolder(music(u"a"_s), kTrue, {});
        modMP3Refresh::RecurseFolder(music(u"a"_s), nullptr);
        modMain::frmMDIMain->close();
    });
    meanwhile.start(0);
    RefreshMP3Database(kTrue);

    EXPECT_TRUE(runningMeanwhile);
    // One kBusy each for the refresh, the rescan, the recurse and the close; then the running
    // refresh completes.
    EXPECT_EQ(boxTexts(), QStringList({kBusy, kBusy, kBusy, kBusy, kComplete}));
    // The main window refused to close and the catalogue stayed open.
    EXPECT_TRUE(modMain::frmMDIMain->isVisible());
    EXPECT_FALSE(modMain::dbCatalogue.isNothing());
    EXPECT_EQ(rows().size(), 5);
    EXPECT_FALSE(modMP3Refresh::IsRefreshRunning());
}

TEST_F(Refresh, AnErrorOfTheCommandReachesItsCallerAndStartUpReportsIt)
{
    makeTree();
    // The search cannot write the scratch list.
    modWorkFiles::cTempListFile = path(u"no such folder/TempMP3List.txt"_s);
    // Called directly, the command lets the error reach its caller, but still clears its flag and
    // cursor on the way out.
    EXPECT_THROW(RefreshMP3Database(kTrue), platform::RuntimeError);
    EXPECT_FALSE(modMP3Refresh::IsRefreshRunning());
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);

    // The runner used at start-up catches the same error and shows it in one "Error!" box.
    modMP3Refresh::RunRefreshMP3Database(kTrue);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_EQ(boxes_.boxes[0].title, u"Error!"_s);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from RefreshMP3Database"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(modMP3Refresh::IsRefreshRunning());
}

TEST_F(Refresh, TheFirstRunOfTheProgramFillsTheCatalogue)
{
    makeTree();
    // As a new install has it: start-up opens the catalogue and loads the genres itself.
    modMain::dbCatalogue.Close();
    modMain::dbCatalogue = {};
    delete modMain::frmMDIMain.data();
    modMP3::genreTable() = {};
    clsApp().SetAppString(200, u"Jubilox.ini"_s);
    // Start-up reaches the refresh through this hook.
    shellHooks().RefreshMP3Database = modMP3Refresh::RunRefreshMP3Database;
    // The two start-up questions come before the refresh shows its own completion box, the third
    // box.
    boxes_.answer(MessageResult::kYes); // set up the options
    boxes_.answer(MessageResult::kYes); // search the music folders

    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    EXPECT_EQ(rows().size(), 5);
    ASSERT_EQ(boxTexts().size(), 3) << boxTexts().join(u"\n"_s).toStdString();
    EXPECT_EQ(boxTexts()[2], kComplete);
    EXPECT_TRUE(QFile::exists(modWorkFiles::cTreeViewFile));
    endRun();
}

// Rescans of one folder, among neighbours whose names a careless pattern would also match.
class FolderRescan : public Refresh {
protected:
    // Folders whose names differ from the rescanned one by what a pattern would take for a
    // wildcard, each with a row of a file that is gone.
    void makeNeighbours(const QString& name)
    {
        // For "Mix_1", name plus "0" gives "Mix_10", which is already listed: removeDuplicates
        // keeps one, so its track and row are not added twice.
        QStringList neighbours{name + u"0"_s, name + u"-old"_s, u"Mix 21"_s, u"MixA1"_s, u"Mix_10"_s};
        neighbours.removeDuplicates();
        for (const QString& neighbour : std::as_const(neighbours)) {
            // Each neighbour has a file on disk and a row of a file that is gone; a rescan must
            // touch neither.
            track(neighbour + u"/kept.mp3"_s, "Kept", "Neighbour");
            addRow(music(neighbour + u"/gone.mp3"_s), u"Neighbour"_s);
        }
    }
};

TEST_F(FolderRescan, ARescanTouchesOnlyThatFolderAndItsSubfolders)
{
    // Each name holds a character that SQL LIKE, GLOB or a shell pattern treats as special.
    for (const QString& name : {u"Mix_1"_s, u"Mix #1"_s, u"Mix [1]"_s, u"Mix*1"_s}) {
        for (const bool recurse : {true, false}) {
            SCOPED_TRACE(name.toStdString() + (recurse ? " recursive" : " alone"));
            const QString folder = music(name);
            track(name + u"/new.mp3"_s, "New", "Rescanned");
            track(name + u"/sub/new.mp3"_s, "New", "Rescanned");
            addRow(folder + u"/gone.mp3"_s, u"Rescanned"_s);
            addRow(folder + u"/sub/gone.mp3"_s, u"Rescanned"_s);
            // A playlist row, which the "Music File" type leaves alone.
            addRow(folder + u"/gone.m3u"_s, QString(), true);
            makeNeighbours(name);
            const QMap<QString, QString> before = rows();

            UpdateFolder(folder, platform::toFlag(recurse), u"Music File"_s);

            QMap<QString, QString> expected = before;
            expected.remove(folder + u"/gone.mp3"_s);
            expected.insert(folder + u"/new.mp3"_s, u"Rescanned|y"_s);
            // Alone, the rescan leaves the subfolder's rows and files as they were.
            if (recurse) {
                expected.remove(folder + u"/sub/gone.mp3"_s);
                expected.insert(folder + u"/sub/new.mp3"_s, u"Rescanned|y"_s);
            }
            EXPECT_EQ(rows(), expected);
            EXPECT_TRUE(boxes_.boxes.isEmpty());
            EXPECT_EQ(clsMouse::busyLevel(), 0);
            modMain::dbCatalogue.Execute(u"Delete * From MP3Files"_s);
            // Empties the music folder, so the next pass starts from nothing.
            QDir(music()).removeRecursively();
            QDir().mkpath(music());
        }
    }
}

TEST_F(FolderRescan, TheFileTypeChoosesTheRowsAndTheFiles)
{
    const QString folder = music(u"f"_s);
    track(u"f/new.mp3"_s, "New", "Band");
    playlist(u"f/new.m3u"_s);
    addRow(folder + u"/gone.mp3"_s, u"Band"_s);
    addRow(folder + u"/gone.m3u"_s, QString(), true);

    // "Playlist" scope: the new m3u is added and the gone m3u row removed. The gone mp3 row keeps
    // its "y", as rows made by addRow carry it.
    UpdateFolder(folder, kFalse, u"Playlist"_s);
    EXPECT_EQ(rows(), (QMap<QString, QString>{{folder + u"/gone.mp3"_s, u"Band|y"_s},
                                              {folder + u"/new.m3u"_s, u"|y|list"_s}}));
    // An empty type covers both kinds.
    UpdateFolder(folder, kFalse, {});
    EXPECT_EQ(rows(), (QMap<QString, QString>{{folder + u"/new.mp3"_s, u"Band|y"_s},
                                              {folder + u"/new.m3u"_s, u"|y|list"_s}}));
    // With no folder given, nothing changes.
    UpdateFolder({}, kTrue, {});
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(FolderRescan, AFolderThatIsGoneLosesItsRowsAndACancelledSearchRemovesNone)
{
    const QString folder = music(u"f"_s);
    addRow(folder + u"/1.mp3"_s, u"Band"_s);
    addRow(folder + u"/sub/2.mp3"_s, u"Band"_s);
    // f2 shares f's prefix but is not below it.
    addRow(music(u"f2/3.mp3"_s), u"Band"_s);
    // A folder not on disk loses the rows of itself and its subfolders, with no box shown.
    UpdateFolder(folder, kTrue, {});
    EXPECT_EQ(rows().keys(), QStringList{music(u"f2/3.mp3"_s)});
    EXPECT_TRUE(boxes_.boxes.isEmpty());

    track(u"f/a/1.mp3"_s, "One", "Band");
    track(u"f/b/2.mp3"_s, "Two", "Band");
    addRow(folder + u"/c/gone.mp3"_s, u"Band"_s);
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        frmMessageBox* box = modMessageBox::MsgBox();
        // Cancels once the search box names f/b: a and b have been searched, c has not.
        if (box && box->lblMessage->text().contains(folder + u"/b"_s)) {
            cancel.stop();
            boxes_.answer(MessageResult::kYes);
            box->cmdCancel->click();
        }
    });
    cancel.start();
    UpdateFolder(folder, kTrue, {});
    EXPECT_FALSE(cancel.isActive());
    // What the search found before the cancel is read; the row of a file it did not reach stays.
    EXPECT_EQ(rows(), (QMap<QString, QString>{{music(u"f2/3.mp3"_s), u"Band|y"_s},
                                              {folder + u"/a/1.mp3"_s, u"Band|y"_s},
                                              {folder + u"/b/2.mp3"_s, u"Band|y"_s},
                                              {folder + u"/c/gone.mp3"_s, u"Band|-"_s}}));
    EXPECT_EQ(boxTexts(), QStringList{kSureToCancel});
}

// A rescan whose fill fails tells the error once and takes back only its own busy level: the
// caller's, held around the rescan, stays.
TEST_F(FolderRescan, AFailedFillIsReportedAndTheCallersBusyLevelStays)
{
    const QString folder = music(u"f"_s);
    track(u"f/1.mp3"_s, "One", "Band");
    track(u"f/bad.mp3"_s, "Bad", "Band");
    addRow(folder + u"/gone.mp3"_s, u"Band"_s);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(modMain::cDBFile.toUtf8().constData(), &raw), SQLITE_OK);
    // Refuses to insert a row for bad.mp3, so the fill stops at that file, after 1.mp3.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER refuse BEFORE INSERT ON MP3Files WHEN NEW.FileName = 'bad.mp3' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    // The caller's own busy level, held around the rescan.
    clsMouse().HourGlassOn(kFalse);
    UpdateFolder(folder, kFalse, {});
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    clsMouse().HourGlassOff();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from FillMP3TableFromListFile"_s))
        << boxes_.boxes[0].text.toStdString();
    // The fill did not finish: the row of the file that is gone is not removed either.
    EXPECT_EQ(rows(), (QMap<QString, QString>{{folder + u"/1.mp3"_s, u"Band|y"_s},
                                              {folder + u"/gone.mp3"_s, u"Band|-"_s}}));
}

// The rows of a folder are read from the index on Folder, never by a walk of the whole table.
TEST_F(FolderRescan, AFolderScopeIsReadFromTheIndex)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(modMain::cDBFile.toUtf8().constData(), &raw), SQLITE_OK);
    for (const bool recurse : {false, true}) {
        // The same condition the rescan uses, here for a folder name holding '#'.
        const QString sql = u"EXPLAIN QUERY PLAN SELECT * FROM MP3Files WHERE FlagRefresh IS NULL AND "_s
                            + FolderRowsCondition(u"/music/Mix #1"_s, recurse);
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &plan, nullptr), SQLITE_OK);
        QStringList steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))));
        sqlite3_finalize(plan);
        const QString text = steps.join(u" / "_s);
        EXPECT_TRUE(text.contains(u"USING INDEX"_s)) << text.toStdString();
        // Both the plain and the recursive scope are read through an index, with no full scan.
        EXPECT_FALSE(text.contains(u"SCAN"_s)) << text.toStdString();
    }
    sqlite3_close(raw);
}

// The command that lists a folder's music files in a browser window's track list.
class RecurseCommand : public Refresh {
protected:
    // A child window with a folder tree and a track list of the browser's names.
    platform::ListViewControl* browser(const QString& selected)
    {
        // A child window with a folder tree named tvwDirBrowser and a track list named
        // lvwMP3Files, its tree on the given folder when one is given.
        auto* form = makeChild(u"frmMP3Browser"_s);
        tree_ = new platform::FolderTreeControl(form);
        tree_->setObjectName(u"tvwDirBrowser"_s);
        form->layout()->addWidget(tree_);
        platform::ListViewControl* lvw = trackList(form, u"lvwMP3Files"_s, 0);
        showChild(form);
        if (!selected.isEmpty())
            tree_->setSelectedFolder(selected);
        return lvw;
    }
    void recordOpenPlaylist()
    {
        // Replaces the hook with a recorder that keeps its arguments.
        shellHooks().OpenPlaylist = [this](platform::ListViewControl* lvw, const QString& file, platform::Flag append,
                                           platform::Flag msg, platform::Flag update, platform::Flag progress) {
            opened.append({lvw, file, append, msg, update, progress});
            // The list file is read as the call happens, since the command may write it again
            // later.
            listed = QString::fromUtf8(mp3test::readBytes(file));
        };
    }

    // The arguments of one call of the OpenPlaylist hook.
    struct Opened {
        platform::ListViewControl* lvw;
        QString file;
        platform::Flag append, msg, update, progress;
    };
    QList<Opened> opened;
    QString listed;
    platform::FolderTreeControl* tree_ = nullptr;
};

TEST_F(RecurseCommand, TheSelectedFoldersMusicFilesAreListedInTheWindowsList)
{
    track(u"r/1.mp3"_s, "One", "Band");
    track(u"r/sub/2.mp3"_s, "Two", "Band");
    playlist(u"r/list.m3u"_s);
    addRow(music(u"r/gone.mp3"_s), u"Band"_s);
    recordOpenPlaylist();
    platform::ListViewControl* lvw = browser(music(u"r"_s));
    // An old row that the command has to clear before the list is filled again.
    lvw->ListItems().Add(0, u"p1"_s, u"old row"_s);

    // With no folder and no list given, the command takes the tree's selected folder and that
    // window's list.
    modMP3Refresh::RecurseFolder({}, nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].lvw, lvw);
    EXPECT_EQ(opened[0].file, modWorkFiles::cTempListFile);
    EXPECT_EQ(opened[0].append, kFalse);
    EXPECT_EQ(opened[0].msg, kTrue);
    EXPECT_EQ(opened[0].update, kFalse);
    EXPECT_EQ(opened[0].progress, kTrue);
    // Only music files, in name order, recursive, with CRLF after each: the playlist and the gone
    // row are not listed.
    EXPECT_EQ(listed, music(u"r/1.mp3"_s) + u"\r\n"_s + music(u"r/sub/2.mp3"_s) + u"\r\n"_s);
    // Zero rows: the command cleared the list, and the recording hook did not fill it.
    EXPECT_EQ(lvw->ListItems().Count(), 0);
    // The folder's rows were brought up to date as well: the gone row removed, the two files
    // added, the playlist not.
    EXPECT_EQ(rows().keys(), QStringList({music(u"r/1.mp3"_s), music(u"r/sub/2.mp3"_s)}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(RecurseCommand, AMissingFolderIsReportedAndWithoutAFolderTreeTheCommandFails)
{
    recordOpenPlaylist();
    platform::ListViewControl* lvw = browser({});
    const QString missing = music(u"missing"_s);
    // A folder given by name that is not on disk gets the missing-folder notice, and nothing is
    // listed.
    modMP3Refresh::RecurseFolder(missing, lvw);
    EXPECT_EQ(boxTexts(), QStringList{missingFolderText(missing)});
    EXPECT_TRUE(opened.isEmpty());

    boxes_.boxes.clear();
    // A window with a track list but no folder tree.
    auto* plain = makeChild(u"frmMP3Search"_s);
    trackList(plain, u"lvwMP3Files"_s);
    showChild(plain);
    clsMouse().HourGlassOn(kFalse);
    modMP3Refresh::RecurseFolder({}, nullptr);
    // The failure is reported once, ending "from RecurseFolder", and only the command's own busy
    // level is given back.
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    clsMouse().HourGlassOff();
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"from RecurseFolder"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

} // namespace
