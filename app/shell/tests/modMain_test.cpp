#include "app/shell/modMain.h"

#include "ShellTestSupport.h"
#include "app/library/BrowserNavigation.h"
#include "app/library/frmMP3Browser.h"
#include "app/library/modMP3Browser.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/MainMenuTree.h"
#include "app/shell/frmMDIMain.h"
#include "common/clsForms.h"
#include "common/clsTrayIcon.h"
#include "dialogs/splash/frmSplash.h"
#include "dialogs/splash/modSplash.h"
#include "ledra/clsLedraAdmin.h"
#include "ledra/clsLedraSQL.h"
#include "mp3/tests/MP3TestFiles.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/FullDisk.h"
#include "platform/testing/PermissionsBind.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;
using modMain::StartResult;
using platform::kFalse;
using platform::kTrue;
namespace Result = platform::MessageResult;

namespace {

const QString kFirstQuestion = u"Jubilox has detected this is the first\r"
                               "time you have run this application!\r"
                               "If so you should setup a few details using the\r"
                               "options screen.\r\r"
                               "Do you wish to do this now?"_s;
const QString kSearchQuestion = u"Jubilox can now search the locations\r"
                                "you specified for your music files!\r"
                                "Do you wish to do this now?"_s;
// A question with Yes and No, Yes the default.
constexpr int kYesNoQuestion = platform::MessageStyle::kQuestion + platform::MessageStyle::kYesNo;

class StartupTest : public shelltest::ShellFixture {
protected:
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            texts.append(box.text);
        return texts;
    }

    // Tray icon 1 on the main window, as the tray icons' part adds it.
    static void addMainTrayIcon()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::darkCyan);
        QLabel picTrayIcon;
        picTrayIcon.setPixmap(picture);
        clsTrayIcon().InitTrayIcon(1, modMain::frmMDIMain, u"Jubilox"_s, &picTrayIcon);
    }

    static bool catalogueOpen() { return platform::isSet(clsLedraAdmin().IsDBOpen(modMain::dbCatalogue)); }

    static QString installedFolder() { return QCoreApplication::applicationDirPath() + u"/../bin"_s; }

    // Runs the program as installed, without JUBILOX_HOME, its user's folder in the data folder
    // given, until ready() holds; ends it then, or once the wait is over, which fails the test.
    static void runInstalledUntil(const QString& dataHome, const std::function<bool()>& ready)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"JUBILOX_HOME"_s);
        environment.insert(u"XDG_DATA_HOME"_s, dataHome);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        program.setProcessEnvironment(environment);
        program.start(installedFolder() + u"/jubilox"_s, {u"/-Splash"_s});
        ASSERT_TRUE(program.waitForStarted());
        const bool reached = shelltest::eventually(ready);
        program.kill();
        program.waitForFinished();
        EXPECT_TRUE(reached) << program.readAllStandardError().toStdString();
    }

    // A start before the disk filled up made the settings and everything else a start makes.
    void startOnce()
    {
        makeCatalogue(1);
        ASSERT_EQ(modMain::Main(), StartResult::kRunning);
        endRun();
        boxes_.boxes.clear();
    }
    // The data folder's files as they are now are the program's on the disk from here on.
    void moveDataFolderTo(const platform::testing::FullDisk& disk) const
    {
        for (const QString& name : QDir(home_.path()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(path(name), disk.path(name))) << name.toStdString();
        qputenv("JUBILOX_HOME", QFile::encodeName(disk.path()));
    }

    // The rows of a catalogue's table of tracks.
    static int trackCount(const QString& catalogue)
    {
        platform::Database db = platform::DBEngine().OpenDatabase(catalogue);
        platform::Recordset rows = db.OpenRecordset(u"SELECT COUNT(*) FROM MP3Files"_s, 4);
        const int count = rows.Fields(0).Value().toInt();
        rows.Close();
        db.Close();
        return count;
    }
};

TEST_F(StartupTest, ACatalogueWithRowsStartsWithoutAQuestion)
{
    makeCatalogue(2);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_EQ(calls, (QStringList{u"InitTrayIcons"_s, u"OpenMP3Browser"_s, u"ShowTotalTracks"_s,
                                  u"UpdatePlayerStatus -1"_s}));

    frmMDIMain* main = modMain::frmMDIMain;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), u"Jubilox"_s);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isEnabled());
    // The place the defaults give the main window, in pixels.
    EXPECT_EQ(platform::formGeometry(main), QRect(88, 57, 868, 661));
    EXPECT_EQ(clsForms().GetFormMode(main), clsForms::kModeLoading);
    EXPECT_EQ(clsForms().FormCount(), 1);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_EQ(modSplash::form(), nullptr);

    for (QToolBar* bar : {main->tlbToolBar, main->tlbControlBar, main->tlbWindowBar})
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
    EXPECT_TRUE(main->sbrStatusBar->isVisible());
    EXPECT_TRUE(main->tlbToolBar->isEnabled());
    // 14 buttons in 6 groups, with their texts.
    EXPECT_EQ(main->tlbToolBar->actions().size(), 14 + 5);
    EXPECT_EQ(main->tlbToolBar->findChild<QAction*>(u"B14"_s)->text(), u"Exit"_s);
    EXPECT_TRUE(main->tabMDIChild->isHidden());
    EXPECT_EQ(main->sbrStatusBar->panelKeys(),
              (QStringList{u"Message"_s, u"TotalTracks"_s, u"Zephlo"_s, u"Time"_s, u"Date"_s}));
    EXPECT_TRUE(main->sbrStatusBar->panel(u"Message"_s)->text().isEmpty());
    EXPECT_TRUE(main->tmrTimer->isActive());
    EXPECT_EQ(main->tmrTimer->interval(), 1000);
    EXPECT_FALSE(main->tmrVolume->isActive());
    EXPECT_EQ(main->tmrVolume->interval(), 50);

    EXPECT_EQ(modMain::cINIFile, path(u"Jubilox.ini"_s));
    EXPECT_EQ(clsApp().appString(200), path(u"Jubilox.ini"_s));
    EXPECT_EQ(setting(u"Options"_s, u"VolumeEXE"_s), u"pavucontrol"_s);
    EXPECT_EQ(modMain::cDBFile, path(u"Jubilox.ledra"_s));
    EXPECT_TRUE(catalogueOpen());
    EXPECT_EQ(modWorkFiles::cGenreFile, path(u"MP3Genre.txt"_s));
    EXPECT_GT(modMP3::genreTable().count(), 100);
}

TEST_F(StartupTest, AnEmptyCatalogueAsksTheFirstRunQuestions)
{
    makeCatalogue(0);
    struct Case {
        const char* name;
        QList<int> answers;
        QStringList questions;
        QStringList calls;
    };
    const Case cases[] = {
        {"No: nothing is set up and no window opens", {Result::kNo}, {kFirstQuestion},
         {u"InitTrayIcons"_s, u"ShowTotalTracks"_s, u"UpdatePlayerStatus -1"_s}},
        {"Yes then No: the options, but no search and no window", {Result::kYes, Result::kNo},
         {kFirstQuestion, kSearchQuestion},
         {u"InitTrayIcons"_s, u"ShowOptions, timer off"_s, u"ShowTotalTracks"_s, u"UpdatePlayerStatus -1"_s}},
        {"Yes twice: the options, a full refresh, then the start-up windows", {Result::kYes, Result::kYes},
         {kFirstQuestion, kSearchQuestion},
         {u"InitTrayIcons"_s, u"ShowOptions, timer off"_s, u"RefreshMP3Database -1, timer on"_s,
          u"OpenMP3Browser"_s, u"ShowTotalTracks"_s, u"UpdatePlayerStatus -1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        boxes_.boxes.clear();
        boxes_.answers = c.answers;
        ASSERT_EQ(modMain::Main(), StartResult::kRunning);
        EXPECT_EQ(boxTexts(), c.questions);
        for (const platform::MessageBoxRequest& box : boxes_.boxes) {
            EXPECT_EQ(box.title, u"Select Option?"_s);
            EXPECT_EQ(box.style, kYesNoQuestion);
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(modMain::frmMDIMain->tmrTimer->isActive());
        endRun();
    }
}

// The catalogue the build places beside the program, made from its data dictionary, opens
// and, empty as it ships, leads to the first-run questions.
TEST_F(StartupTest, TheProgramStartsOnTheCatalogueTheBuildMakes)
{
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/../bin/Jubilox.ledra"_s,
                            path(u"Jubilox.ledra"_s)));
    boxes_.answer(Result::kNo);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(boxTexts(), QStringList{kFirstQuestion});
    EXPECT_TRUE(catalogueOpen());
}

TEST_F(StartupTest, TheStartUpWindowsFollowTheirSettings)
{
    makeCatalogue(1);
    const std::pair<QString, QStringList> cases[] = {
        {u"[Options]\r\nPlaylistLoad=1\r\nPlaylistFile=/lists/road trip.m3u\r\nBrowserStartup=0\r\n"_s,
         {u"OpenMP3Playlist '/lists/road trip.m3u'"_s}},
        // With no file named, a new empty playlist window opens.
        {u"[Options]\r\nPlaylistLoad=-1\r\nBrowserStartup=1\r\n"_s,
         {u"OpenMP3Playlist ''"_s, u"OpenMP3Browser"_s}},
        {u"[Options]\r\nPlaylistLoad=0\r\nPlaylistFile=/lists/a.m3u\r\nBrowserStartup=0\r\n"_s, {}},
    };
    for (const auto& [settings, windows] : cases) {
        SCOPED_TRACE(settings.toStdString());
        writeSettings(settings);
        calls.clear();
        ASSERT_EQ(modMain::Main(), StartResult::kRunning);
        const QStringList expected = QStringList{u"InitTrayIcons"_s} + windows
                                     + QStringList{u"ShowTotalTracks"_s, u"UpdatePlayerStatus -1"_s};
        EXPECT_EQ(calls, expected);
        endRun();
    }
}

// Start-up with the program's own browser window: it opens filled as the settings ask, and the
// Browse menu reaches it: its methods through the method buttons, its collapse through the hooks.
TEST_F(StartupTest, TheStartUpBrowserOpensFilledAndTheBrowseMenuReachesIt)
{
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/../bin/Jubilox.ledra"_s,
                            path(u"Jubilox.ledra"_s)));
    {
        platform::Database db = platform::DBEngine().OpenDatabase(path(u"Jubilox.ledra"_s));
        // A catalogue with a row asks no first-run questions.
        db.Execute(u"INSERT INTO MP3Files (FullName, FileName, Folder, Playlist) "
                   "VALUES ('/elsewhere/x.mp3', 'x.mp3', '/elsewhere', False)"_s);
        db.Close();
    }
    const QString music = path(u"music"_s);
    ASSERT_TRUE(QDir().mkpath(music));
    QFile song(music + u"/1.mp3"_s);
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write(mp3test::audio() + mp3test::Id3v1{"Song", "Band", "Album", "", "", 0}.bytes());
    song.close();
    shellHooks().OpenMP3Browser = OpenMP3Browser;

    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "browser at start-up" : "none");
        writeSettings(u"[Options]\r\nBrowserStartup="_s + (browser ? u"1"_s : u"0"_s)
                      + u"\r\nBrowseMethod=1\r\n[frmMP3Browser|tvwMP3Browser]\r\nNodeSave=-1\r\n"
                        "[MyComputer]\r\nFolder="_s
                      + music + u"\r\n"_s);
        ASSERT_EQ(modMain::Main(), StartResult::kRunning);
        const QList<QMdiSubWindow*> windows = modMain::frmMDIMain->mdiArea->subWindowList();
        ASSERT_EQ(windows.size(), browser ? 1 : 0);
        if (browser) {
            auto* frm = qobject_cast<frmMP3Browser*>(windows.first()->widget());
            ASSERT_NE(frm, nullptr);
            EXPECT_EQ(frm->BrowseMethod(), 1);
            ASSERT_EQ(frm->lvwMP3Files[1]->ListItems().Count(), 1);
            EXPECT_EQ(frm->lvwMP3Files[1]->ListItems().Item(1)->Text(), u"Song"_s);
            EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + music);

            // The node file the catalogue's refresh writes, which the catalogue tree shows.
            modMP3Browser::FillTreeViewNodeFile(modMain::dbCatalogue);
            for (const std::int16_t method : {2, 0, 1}) {
                MainMenuTree::Item(*modMain::frmMDIMain, u"mnuTreeViewBrowseMethod"_s, method)->trigger();
                EXPECT_EQ(frm->BrowseMethod(), method);
                EXPECT_TRUE(frm->lvwMP3Files.at(static_cast<std::size_t>(method))->isVisible()) << method;
            }
            // Browse > Collapse, wired as the program wires it, lists the parent folder's tracks.
            shellHooks().CollapseBrowserNode = modMP3Browser::CollapseBrowserNode;
            shellHooks().FillMP3ListViewControl = FillBrowserWindowList;
            MainMenuTree::Item(*modMain::frmMDIMain, u"mnuTreeViewColapse"_s)->trigger();
            EXPECT_EQ(frm->windowTitle(), u"Browser :- "_s + home_.path());
            EXPECT_EQ(frm->lvwMP3Files[1]->ListItems().Count(), 0);
        }
        EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
        endRun();
    }
}

TEST_F(StartupTest, TheBarsFollowTheirSettings)
{
    makeCatalogue(1);
    struct Case {
        QString settings;
        bool shown;
    };
    const Case cases[] = {
        {u"[Options]\r\nToolBar=0\r\nToolBarText=0\r\nControlBar=0\r\nStatusBar=0\r\nWindowBar=0\r\n"_s, false},
        // Numbers past the 16-bit range count as on, like any number but 0.
        {u"[Options]\r\nToolBar=99999\r\nToolBarText=70000\r\nControlBar=-70000\r\nStatusBar=1e9\r\nWindowBar=2\r\n"_s,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.toStdString());
        writeSettings(c.settings);
        ASSERT_EQ(modMain::Main(), StartResult::kRunning);
        EXPECT_TRUE(boxes_.boxes.isEmpty());
        frmMDIMain* main = modMain::frmMDIMain;
        for (QWidget* bar : std::initializer_list<QWidget*>{main->tlbToolBar, main->tlbControlBar,
                                                             main->tlbWindowBar, main->sbrStatusBar})
            EXPECT_EQ(bar->isVisible(), c.shown) << bar->objectName().toStdString();
        // A hidden toolbar is built all the same, so that showing it needs nothing more.
        EXPECT_EQ(main->tlbToolBar->actions().size(), 14 + 5);
        EXPECT_EQ(main->tlbToolBar->findChild<QAction*>(u"B1"_s)->text().isEmpty(), !c.shown);
        endRun();
    }
}

TEST_F(StartupTest, ASecondCopyEndsAndBringsTheFirstToTheFront)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    const QPointer<frmMDIMain> first = modMain::frmMDIMain;
    first->showMinimized();
    const QString settings = settingsText();
    calls.clear();

    EXPECT_EQ(modMain::Main(), StartResult::kDuplicate);
    EXPECT_EQ(modMain::frmMDIMain, first);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"Duplicate Instance"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(settingsText(), settings);
    EXPECT_EQ(clsForms().FormCount(), 1);
    EXPECT_TRUE(shelltest::eventually([&first] { return !first->isMinimized(); }));
}

// The program as installed, without JUBILOX_HOME: its first start makes the user's folder in the
// data folder, copies the empty catalogue it ships there, keeps its settings there, and leaves
// the folder it lies in as it was. It then waits on its first-run question.
TEST_F(StartupTest, AFirstStartKeepsTheUsersFilesInTheDataFolderAndLeavesTheProgramsFolderAlone)
{
    const QString bin = installedFolder();
    const QStringList shipped = QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString users = data.filePath(u"jubilox"_s);

    runInstalledUntil(data.path(), [&] {
        return QFileInfo::exists(users + u"/Jubilox.ledra"_s) && QFileInfo::exists(users + u"/Jubilox.ini"_s);
    });
    if (HasFailure())
        return;
    EXPECT_EQ(trackCount(users + u"/Jubilox.ledra"_s), 0);
    EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), shipped);
}

// The program as installed, on a catalogue without its table (a file a crash of the file system
// cut to zero bytes, or no database at all): the empty catalogue it ships takes its place, as at
// a first start, and a file that held anything is kept aside under a name of its own, with the
// log beside it that may hold its rows, both as they were.
TEST_F(StartupTest, ADamagedCatalogueGivesWayToTheShippedOneAndIsKeptAside)
{
    const struct {
        const char* name;
        QByteArray contents;
        QByteArray log;  // none: no log beside it
        QString keptAs; // empty: nothing kept
    } cases[] = {
        {"zero bytes", "", {}, {}},
        {"no database", "These are not the rows you are looking for.\n", {}, u"Jubilox (damaged).ledra"_s},
        // Pages of a log are never read before they are kept: any bytes stand for them here.
        {"zero bytes, its rows in its log", "", "the rows a crash left in the log", u"Jubilox (damaged).ledra"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        const QString users = data.filePath(u"jubilox"_s);
        ASSERT_TRUE(QDir().mkpath(users));
        const auto put = [&](const QString& name, const QByteArray& bytes) {
            QFile file(users + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        put(u"Jubilox.ledra"_s, c.contents);
        if (!c.log.isNull())
            put(u"Jubilox.ledra-wal"_s, c.log);

        // The damaged file goes aside before the shipped one takes its name.
        runInstalledUntil(data.path(), [&] {
            return (c.keptAs.isEmpty() || QFileInfo::exists(users + u'/' + c.keptAs))
                   && QFileInfo(users + u"/Jubilox.ledra"_s).size() > 0;
        });
        if (HasFailure())
            return;
        EXPECT_EQ(trackCount(users + u"/Jubilox.ledra"_s), 0);
        const auto bytesOf = [&](const QString& name) {
            QFile kept(users + u'/' + name);
            return kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray("<missing>");
        };
        if (!c.keptAs.isEmpty()) {
            EXPECT_EQ(bytesOf(c.keptAs), c.contents);
        }
        if (!c.log.isNull()) {
            EXPECT_EQ(bytesOf(c.keptAs + u"-wal"_s), c.log);
        }
    }
}

TEST_F(StartupTest, TheProgramStartedAgainEndsAtOnce)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    const QPointer<frmMDIMain> first = modMain::frmMDIMain;
    first->showMinimized();
    const QString settings = settingsText();

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"JUBILOX_HOME"_s, home_.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationDirPath() + u"/../bin/jubilox"_s, {u"/-Splash"_s});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(shelltest::eventually([&first] { return !first->isMinimized(); }));
    EXPECT_EQ(settingsText(), settings);
}

TEST_F(StartupTest, StartUpEndsWithAMessageWhenTheCatalogueCannotBeOpened)
{
    const QString catalogue = path(u"Jubilox.ledra"_s);
    struct Case {
        const char* name;
        QByteArray contents; // none: no file at all
        QString opening;
    };
    const Case cases[] = {
        {"missing", {}, u"The catalogue "_s + catalogue + u" could not be found!\r"_s},
        {"not a catalogue", "These are not the rows you are looking for.\n",
         u"The catalogue "_s + catalogue + u" could not be opened!\r"_s},
        // Without a shipped catalogue to take its place (the program's folder is the user's),
        // a file a crash cut to zero bytes stays as it is, never made a database without rows.
        {"zero bytes", "",
         u"The catalogue "_s + catalogue + u" could not be opened!\rCannot find the input table or query 'MP3Files'."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(catalogue);
        if (!c.contents.isNull()) {
            QFile file(catalogue);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        boxes_.boxes.clear();
        EXPECT_EQ(modMain::Main(), StartResult::kFailed);
        platform::testing::flushDeletes();
        ASSERT_EQ(boxes_.boxes.size(), 1);
        EXPECT_EQ(boxes_.boxes[0].title, u"Error!"_s);
        EXPECT_TRUE(boxes_.boxes[0].text.startsWith(c.opening)) << boxes_.boxes[0].text.toStdString();
        EXPECT_TRUE(boxes_.boxes[0].text.endsWith(u"\rJubilox cannot start without it."_s));
        // Nothing is left running, and nothing made a catalogue.
        EXPECT_EQ(modMain::frmMDIMain, nullptr);
        EXPECT_EQ(clsForms().FormCount(), 0);
        EXPECT_EQ(clsMouse::busyLevel(), 0);
        EXPECT_EQ(modSplash::form(), nullptr);
        EXPECT_FALSE(catalogueOpen());
        EXPECT_EQ(QFileInfo::exists(catalogue), !c.contents.isNull());
        EXPECT_EQ(QFileInfo(catalogue).size(), c.contents.size());
        endRun();
    }
    // The failed copy gave up its claim: the next start runs.
    QFile::remove(catalogue);
    makeCatalogue(1);
    EXPECT_EQ(modMain::Main(), StartResult::kRunning);
}

// A data folder on a full disk: the start says so, and nothing that is there is to blame.
TEST_F(StartupTest, StartUpOnAFullDiskSaysTheDiskIsFull)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    startOnce();
    moveDataFolderTo(disk);
    disk.fill();

    EXPECT_EQ(modMain::Main(), StartResult::kFailed);
    platform::testing::flushDeletes();
    EXPECT_EQ(boxTexts(), QStringList{u"The catalogue "_s + disk.path(u"Jubilox.ledra"_s)
                                      + u" could not be opened!\rThe disk that holds it is full.\rJubilox cannot "
                                        "start without it."_s});
    EXPECT_FALSE(catalogueOpen());
    endRun();
    disk.makeRoom();
}

// A start after a kill before a checkpoint, on a disk that has filled up meanwhile, as a full
// disk often is the cause of the kill: the catalogue is looked into where it lies, with no room
// for a copy of it, and the start has every row, the last ones from its log.
TEST_F(StartupTest, AStartAfterAnUncleanStopOnANearlyFullDiskHasEveryRow)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of the test's own needs the right to mount";
    startOnce();
    constexpr int tracks = 4096;
    {
        // The folder as the kill left it: the rows the last statements wrote lie in the log.
        platform::Database db = platform::DBEngine().OpenDatabase(path(u"Jubilox.ledra"_s));
        const QString track = u"/"_s + QString(200, u'x') + u".mp3'"_s;
        db.Execute(u"INSERT INTO MP3Files (FullName) VALUES ('/music/2"_s + track + u")"_s);
        // Each statement doubles the rows, each under a path of its own.
        for (int rows = 2; rows < tracks; rows *= 2)
            db.Execute(u"INSERT INTO MP3Files (FullName) SELECT '/music/' & (MP3ID + "_s + QString::number(rows)
                       + u") & '"_s + track + u" FROM MP3Files"_s);
        moveDataFolderTo(disk);
        db.Close();
    }
    const QString catalogue = disk.path(u"Jubilox.ledra"_s);
    ASSERT_GT(QFileInfo(catalogue + u"-wal"_s).size(), 0);
    constexpr qint64 room = 256 * 1024;
    ASSERT_GT(QFileInfo(catalogue).size() + QFileInfo(catalogue + u"-wal"_s).size(), room);
    disk.fill(room);

    EXPECT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_TRUE(catalogueOpen());
    // Room for the checkpoint at the end, which writes the log's pages into the catalogue.
    disk.makeRoom();
    endRun();
    EXPECT_EQ(trackCount(catalogue), tracks);
}

// A start that the system refuses the catalogue's files names the file and the reason, and
// changes nothing: another user's log or log index that the user may not read (root, its rights
// set aside, meets them as the user does), a catalogue linked onto a read-only disk without its
// log, which SQLite cannot make there, and one of zero bytes there, which cannot be replaced.
TEST_F(StartupTest, AStartThatTheSystemRefusesTheCatalogueNamesTheFileAndWhy)
{
    const platform::testing::FullDisk disk;
    if (!disk.mounted() || ::getuid() != 0)
        GTEST_SKIP() << "another user's files and a disk of the test's own need root";
    const QString catalogue = path(u"Jubilox.ledra"_s);
    const auto put = [](const QString& file, const QByteArray& bytes, bool anotherUsers) {
        const QByteArray native = QFile::encodeName(file);
        ASSERT_TRUE(platform::testing::writeBytes(file, bytes));
        if (anotherUsers) {
            ASSERT_TRUE(::chown(native.constData(), 65534, 65534) == 0 && ::chmod(native.constData(), 0600) == 0);
        }
    };
    makeCatalogue(1);
    const QByteArray sound = platform::testing::bytesOf(catalogue);
    put(disk.path(u"Music.ledra"_s), sound, false);
    put(disk.path(u"Empty.ledra"_s), {}, false);
    ASSERT_TRUE(disk.makeReadOnly());
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    const QByteArray log(4096, 'w');
    const struct {
        const char* name;
        std::function<void()> place;
        QString why;
    } cases[] = {
        {"another user's log",
         [&] {
             put(catalogue, sound, false);
             put(catalogue + u"-wal"_s, log, true);
         },
         u"Could not open '"_s + catalogue + u"-wal': "_s + denied + u'.'},
        {"another user's log index",
         [&] {
             put(catalogue, sound, false);
             put(catalogue + u"-wal"_s, log, false);
             put(catalogue + u"-shm"_s, QByteArray(32768, 's'), true);
         },
         u"Could not open '"_s + catalogue + u"-shm': "_s + denied + u'.'},
        {"a link to a read-only disk, no log", [&] { ASSERT_TRUE(QFile::link(disk.path(u"Music.ledra"_s), catalogue)); },
         u"Could not create '"_s + disk.path(u"Music.ledra-wal"_s) + u"': "_s + readOnly + u'.'},
        {"a link to zero bytes on a read-only disk", [&] { ASSERT_TRUE(QFile::link(disk.path(u"Empty.ledra"_s), catalogue)); },
         u"Cannot find the input table or query 'MP3Files'. The empty catalogue cannot take the place of "_s
             + disk.path(u"Empty.ledra"_s) + u": "_s + readOnly + u'.'},
    };
    // The catalogue's files, and any kept aside, in the data folder and on the disk.
    const auto catalogueFiles = [&] {
        std::map<QString, QByteArray> files;
        for (const QString& folder : {home_.path(), disk.path()}) {
            for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
                if (entry.fileName().contains(u".ledra"_s))
                    files[entry.filePath()] = entry.isSymLink() ? entry.symLinkTarget().toUtf8()
                                                                : platform::testing::bytesOf(entry.filePath());
            }
        }
        return files;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(catalogue + name);
        c.place();
        const std::map<QString, QByteArray> before = catalogueFiles();
        boxes_.boxes.clear();
        {
            const platform::testing::PermissionsBind asTheUser;
            EXPECT_EQ(modMain::Main(), StartResult::kFailed);
        }
        platform::testing::flushDeletes();
        EXPECT_EQ(boxTexts(), QStringList{u"The catalogue "_s + catalogue + u" could not be opened!\r"_s + c.why
                                          + u"\rJubilox cannot start without it."_s});
        EXPECT_TRUE(catalogueFiles() == before);
        EXPECT_FALSE(catalogueOpen());
        endRun();
    }
}

TEST_F(StartupTest, AnyOtherFailureEndsStartUpWithAMessage)
{
    makeCatalogue(1);
    shellHooks().ShowTotalTracks = [] { platform::raiseError(platform::kErrPathNotFound, u"Jubilox"_s); };
    EXPECT_EQ(modMain::Main(), StartResult::kFailed);
    platform::testing::flushDeletes();
    EXPECT_EQ(boxTexts(), QStringList{u"Jubilox could not start!\rError 76: Path not found"_s});
    EXPECT_EQ(modMain::frmMDIMain, nullptr);
    EXPECT_EQ(clsForms().FormCount(), 0);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_FALSE(catalogueOpen());
}

TEST_F(StartupTest, ShutDownClosesTheChildWindowsBeforeSavingThePlaceAndClosingTheCatalogue)
{
    makeCatalogue(1);
    platform::NotificationArea::setAvailableForTesting(true);
    shellHooks().InitTrayIcons = addMainTrayIcon;
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    frmMDIMain* main = modMain::frmMDIMain;
    ASSERT_TRUE(platform::isSet(clsTrayIcon().IsTrayIconVisible()));
    platform::setFormGeometry(main, QRect(100, 80, 700, 500));

    auto* child = new platform::testing::TestForm(u"frmMP3Browser"_s);
    main->mdiArea->addSubWindow(child)->show();
    clsForms().LoadForm(child, clsForms::kModeLoaded, kTrue);
    QStringList seen;
    child->onClose = [&] {
        seen.append(u"place "_s + setting(u"Form Positions"_s, u"MDIMainPos"_s));
        seen.append(catalogueOpen() ? u"catalogue open"_s : u"catalogue closed"_s);
        seen.append(main->tmrTimer->isActive() ? u"timer on"_s : u"timer off"_s);
        clsForms().UnloadForm(child, kFalse, kTrue);
        return true;
    };

    main->mnuFileExit->trigger();
    EXPECT_EQ(seen, (QStringList{u"place 1320 855 13020 9915"_s, u"catalogue open"_s, u"timer off"_s}));
    EXPECT_EQ(setting(u"Form Positions"_s, u"MDIMainPos"_s), u"1500 1200 10500 7500"_s);
    EXPECT_FALSE(catalogueOpen());
    EXPECT_FALSE(platform::isSet(clsTrayIcon().IsTrayIconVisible()));
    EXPECT_EQ(clsForms().FormCount(), 0);
    platform::testing::flushDeletes();
    EXPECT_EQ(modMain::frmMDIMain, nullptr);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(StartupTest, TheMainWindowsPlaceOutlivesTheRun)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    platform::setFormGeometry(modMain::frmMDIMain, QRect(100, 80, 700, 500));
    endRun();
    const QString settings = settingsText();
    EXPECT_TRUE(settings.contains(u"\r\nMDIMainPos=1500 1200 10500 7500\r\n"_s));

    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(platform::formGeometry(modMain::frmMDIMain), QRect(100, 80, 700, 500));
    endRun();
    // Everything else the first run wrote reads back as it was written.
    EXPECT_EQ(settingsText(), settings);
}

TEST_F(StartupTest, CompactionReopensTheCatalogue)
{
    makeCatalogue(3);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(modMain::CompactLedra(), kTrue);
    EXPECT_TRUE(catalogueOpen());
    EXPECT_EQ(clsLedraSQL().SQLCount(modMain::dbCatalogue, u"MP3Files"_s, {}, {}, {}, {}, u"|"_s), 3);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(StartupTest, ACompactedCatalogueIsCompactedAgainOnlyOnceItChanged)
{
    const auto fileIdentity = [] {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(modMain::cDBFile).constData(), &status), 0);
        return status.st_ino;
    };
    makeCatalogue(3);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    ASSERT_EQ(modMain::CompactLedra(), kTrue);
    const auto compacted = fileIdentity();
    EXPECT_EQ(modMain::CompactLedra(), kTrue);
    EXPECT_EQ(fileIdentity(), compacted) << "the same content compacted again";
    EXPECT_TRUE(catalogueOpen());

    // The next run finds it as it was left.
    endRun();
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    EXPECT_EQ(modMain::CompactLedra(), kTrue);
    EXPECT_EQ(fileIdentity(), compacted) << "compacted in an earlier run";

    modMain::dbCatalogue.Execute(u"DELETE FROM MP3Files WHERE MP3ID = 1"_s);
    EXPECT_EQ(modMain::CompactLedra(), kTrue);
    EXPECT_NE(fileIdentity(), compacted);
    EXPECT_EQ(clsLedraSQL().SQLCount(modMain::dbCatalogue, u"MP3Files"_s, {}, {}, {}, {}, u"|"_s), 2);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(StartupTest, ACatalogueThatCannotBeReopenedIsNotTakenForOpen)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), StartResult::kRunning);
    // The file goes while the program holds it open.
    ASSERT_TRUE(QFile::remove(modMain::cDBFile));
    EXPECT_EQ(modMain::CompactLedra(), kFalse);
    ASSERT_FALSE(boxes_.boxes.isEmpty());
    EXPECT_EQ(boxes_.boxes.last().title, u"Error!"_s);
    EXPECT_TRUE(boxes_.boxes.last().text.endsWith(u" from CompactLedra"_s)) << boxes_.boxes.last().text.toStdString();
    EXPECT_TRUE(boxes_.boxes.last().text.contains(modMain::cDBFile));
    EXPECT_TRUE(modMain::dbCatalogue.isNothing());

    // Shut-down has no catalogue to close, and ends as always.
    const qsizetype reported = boxes_.boxes.size();
    modMain::frmMDIMain->close();
    EXPECT_EQ(clsForms().FormCount(), 0);
    EXPECT_EQ(boxes_.boxes.size(), reported);
}

TEST_F(StartupTest, AMinimisedMainWindowHidesOnlyWhereATrayIconCanBringItBack)
{
    makeCatalogue(1);
    struct Case {
        const char* name;
        QString trayIcon;
        bool desktopHasTray;
        bool hidden;
    };
    const Case cases[] = {
        {"asked, with an icon on the tray", u"1"_s, true, true},
        {"asked, but the desktop has no tray", u"1"_s, false, false},
        {"not asked", u"0"_s, true, false},
    };
    shellHooks().InitTrayIcons = addMainTrayIcon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::NotificationArea::setAvailableForTesting(c.desktopHasTray);
        writeSettings(u"[Options]\r\nTrayIcon="_s + c.trayIcon + u"\r\n"_s);
        ASSERT_EQ(modMain::Main(), StartResult::kRunning);
        // As the window system minimises it.
        modMain::frmMDIMain->setWindowState(Qt::WindowMinimized);
        EXPECT_EQ(modMain::frmMDIMain->isHidden(), c.hidden);
        endRun();
    }
}

TEST(Splash, OnlyTheSwitchAnywhereOnTheCommandLineSuppressesIt)
{
    const std::pair<QStringList, bool> cases[] = {
        {{}, false},
        {{u"/-Splash"_s}, true},
        {{u"--verbose"_s, u"/-SPLASH"_s}, true},
        {{u"x/-splashy"_s}, true},
        {{u"-splash"_s}, false},
        {{u"/-Spla"_s, u"sh"_s}, false},
    };
    for (const auto& [arguments, suppressed] : cases)
        EXPECT_EQ(modMain::IsSplashSuppressed(arguments), suppressed) << arguments.join(u' ').toStdString();
}

} // namespace
