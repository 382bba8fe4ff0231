/*
 * Tests the module that drives the Zephlo player: each test puts rows in a list, the catalogue or
 * the settings, calls one module function, then waits on the player's window and checks what a
 * TestPlayer received. The checks cover its playlist and play state, the temporary M3U file
 * written, message boxes shown and the busy pointer's level. The PlayerLink fixture writes three
 * small music files and installs the module's hooks before each test. Requests and commands are
 * counted by their number through one helper, so a test can tell how often the player was asked to
 * start or clear.
 */
#include "app/shell/modZephloLink.h"

#include "PlaylistTestSupport.h"
#include "platform/system/WindowMessages.h"
#include "platform/testing/FifoReader.h"
#include "zephlo/ZephloProtocol.h"

#include <QDesktopServices>
#include <QLabel>
#include <QSlider>
#include <QUrl>

#include <unistd.h>

using namespace playlisttest;
using namespace modZephloLink;

namespace {

// Counts the messages of one kind the player received: commands by number, requests by number.
std::int32_t countOf(const TestPlayer& player, std::uint32_t message, std::int32_t number)
{
    // Request messages carry their number in lParam and every other message in wParam; for
    // example, starts() passes kRequestMessage and kStartPlay, so only messages of that kind whose
    // lParam equals kStartPlay are counted.
    std::int32_t count = 0;
    for (const platform::WindowMessage& received : player.messages()) {
        const std::int32_t value = message == ZephloProtocol::kRequestMessage ? received.lParam : received.wParam;
        if (received.message == message && value == number)
            ++count;
    }
    return count;
}

// Takes the URLs the desktop is asked to open, so that no test opens another program's window.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    // Only file URLs are taken over, and only while this object lives, so a recorder must stay in
    // scope across every call whose opening is checked.
    UrlRecorder() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(u"file"_s); }

    // Each URL asked for, in the order of the calls, duplicates kept.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class PlayerLink : public PlaylistFixture {
protected:
    void SetUp() override
    {
        PlaylistFixture::SetUp();
        modZephloLink::InstallHooks();
        // Each file holds one byte, so all three exist; a test that needs a missing track removes
        // one of these or adds a row for a file never written.
        for (const QString& name : {u"1.mp3"_s, u"2.mp3"_s, u"3.mp3"_s})
            write(music(name), "x");
    }

    // Same order as the rows of the search list, so row 1 is 1.mp3.
    QStringList tracks() const { return {music(u"1.mp3"_s), music(u"2.mp3"_s), music(u"3.mp3"_s)}; }

    // Waits until the player has handled every message sent or posted so far.
    void settle() { platform::sendMessage(player_->handle(), 0x7FFF, 0, 0, 10000); }

    std::int32_t starts() const
    {
        return countOf(*player_, ZephloProtocol::kRequestMessage, ZephloProtocol::Request::kStartPlay);
    }
    std::int32_t clears() const
    {
        return countOf(*player_, ZephloProtocol::kRequestMessage, ZephloProtocol::Request::kClearPlaylist);
    }
};

TEST_F(PlayerLink, WithoutAPlayerProgramTheUserIsTold)
{
    setting(u"Options"_s, u"PlayerEXE"_s, QString());
    searchList(tracks());
    // With PlayerEXE empty, the one box asks for the player's location and no temporary list is
    // written at all.
    ZephloAction(kTrue, kTrue, kTrue, kTrue);
    EXPECT_EQ(boxTexts(), QStringList({u"Please set the location of the Zephlo player via the options screen!"_s}));
    EXPECT_FALSE(QFile::exists(modWorkFiles::cTempM3UFile));

    // A program that is not there cannot be started: the failure is told, and nothing is written.
    boxes_.boxes.clear();
    setting(u"Options"_s, u"PlayerEXE"_s, music(u"no such player"_s));
    // The report takes back no level of a caller's busy pointer.
    clsMouse().HourGlassOn(kFalse);
    ZephloAction(kTrue, kTrue, kTrue, kTrue);
    ASSERT_EQ(boxes_.boxes.size(), 1);
    EXPECT_TRUE(boxes_.boxes[0].text.contains(u"ZephloAction"_s)) << boxes_.boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(modWorkFiles::cTempM3UFile));
    EXPECT_EQ(clsMouse::busyLevel(), 1);
    // Takes back the level raised above, so the next test's check for a level of zero starts from
    // zero.
    clsMouse().HourGlassOff();
}

TEST_F(PlayerLink, SendsTheActiveListsRowsAndPlays)
{
    TestPlayer& player = startPlayer({u"/old.mp3"_s});
    ListViewControl* lvw = searchList(tracks());
    // Rows are counted from 1; with 1.mp3 then removed, 3.mp3 is the only selected file left to go
    // into the list.
    select(lvw, {1, 3});
    QFile::remove(music(u"1.mp3"_s));
    // The player held /old.mp3, yet afterwards holds only 3.mp3, so this call replaces the
    // player's list.
    ZephloAction(kFalse, kTrue, kTrue, kTrue);
    settle();
    EXPECT_EQ(fileText(modWorkFiles::cTempM3UFile), lines({music(u"3.mp3"_s)})) << "only files that exist";
    EXPECT_EQ(player.playlist(), QStringList({music(u"3.mp3"_s)}));
    EXPECT_EQ(player.state(), TestPlayer::kPlaying);
    EXPECT_EQ(starts(), 1) << "it plays at the first start";

    // Queued: added after, no clear, no start.
    lvw->ListItems().Item(3)->setSelected(false);
    select(lvw, {2});
    ZephloAction(kFalse, kFalse, kFalse, kTrue);
    settle();
    EXPECT_EQ(player.playlist(), QStringList({music(u"3.mp3"_s), music(u"2.mp3"_s)}));
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

// A player that never reports playing is sent the start request 20 times and asked its play state
// 19 times, one check between each pair of starts; the list is still sent and no box is shown.
TEST_F(PlayerLink, APlayerThatNeverPlaysIsAskedTwentyTimes)
{
    TestPlayer& player = startPlayer();
    player.setStartsPlaying(false);
    select(searchList(tracks()), {1});
    ZephloAction(kFalse, kTrue, kTrue, kTrue);
    settle();
    EXPECT_EQ(starts(), 20);
    EXPECT_EQ(countOf(player, ZephloProtocol::kRequestMessage, ZephloProtocol::Request::kPlayState), 19);
    EXPECT_EQ(player.playlist(), QStringList({music(u"1.mp3"_s)}));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

TEST_F(PlayerLink, NothingIsSentWithoutRowsToSend)
{
    TestPlayer& player = startPlayer({u"/old.mp3"_s});
    // A list already on disk from before; with no list window at all it must not reach the player.
    write(modWorkFiles::cTempM3UFile, "/sent/before.mp3\r\n");
    // No list at all: the list sent before does not go again.
    ZephloAction(kTrue, kTrue, kTrue, kTrue);
    settle();
    EXPECT_EQ(player.playlist(), QStringList({u"/old.mp3"_s}));
    EXPECT_EQ(clears(), 0);
    // A list with no selected row: an empty file, and nothing sent.
    searchList(tracks());
    ZephloAction(kFalse, kTrue, kTrue, kTrue);
    settle();
    // The file is still rewritten, emptied, even though nothing reaches the player.
    EXPECT_EQ(fileText(modWorkFiles::cTempM3UFile), QString());
    EXPECT_EQ(player.playlist(), QStringList({u"/old.mp3"_s}));
    EXPECT_EQ(clears(), 0);
    EXPECT_EQ(starts(), 0);
}

// The list sent before goes again as it stands: one that is no regular file is not sent, and a
// FIFO there never holds the windows waiting for a writer.
TEST_F(PlayerLink, AListToSendAgainThatIsNoRegularFileIsNotSent)
{
    TestPlayer& player = startPlayer({u"/old.mp3"_s});
    const QString list = modWorkFiles::cTempM3UFile;
    // The call runs with a FIFO at the list's path; endsWithoutAWriter must report that it
    // returned without waiting for someone to write.
    ASSERT_TRUE(platform::testing::makeFifo(list));
    EXPECT_TRUE(platform::testing::endsWithoutAWriter(list, [] { ZephloAction(kFalse, kTrue, kTrue, kFalse); }));
    QFile::remove(list);
    // Next a directory takes the same path, which is no regular file either.
    ASSERT_TRUE(QDir().mkpath(list));
    ZephloAction(kFalse, kTrue, kTrue, kFalse);
    settle();
    EXPECT_EQ(player.playlist(), QStringList({u"/old.mp3"_s}));
    EXPECT_EQ(clears(), 0);
    EXPECT_EQ(starts(), 0);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(PlayerLink, TracksWaitForThePlayerJustStarted)
{
    // The program started is not the player: the player's window comes half a second later.
    setting(u"Options"_s, u"PlayerEXE"_s, u"/bin/true"_s);
    select(searchList(tracks()), {2});
    // The test player registers its window only 500 ms after it is made, while ZephloAction is
    // already waiting for it.
    player_ = std::make_unique<TestPlayer>(TestPlayer::Setup{.registerAfterMs = 500});
    ZephloAction(kFalse, kTrue, kTrue, kTrue);
    // Registration is awaited before settle, since settle needs the player's window to send to.
    ASSERT_TRUE(player_->waitRegistered());
    settle();
    EXPECT_EQ(player_->playlist(), QStringList({music(u"2.mp3"_s)}));
    EXPECT_EQ(player_->state(), TestPlayer::kPlaying);
}

TEST_F(PlayerLink, PlayPausesResumesOrPlays)
{
    TestPlayer& player = startPlayer(tracks());
    // Only a playing player looks at pauseIfPlaying; a paused player always resumes and a stopped
    // one always plays, even with kTrue.
    const struct {
        const char* name;
        TestPlayer::State before;
        platform::Flag pauseIfPlaying;
        TestPlayer::State after;
    } cases[] = {
        {"paused resumes", TestPlayer::kPaused, kFalse, TestPlayer::kPlaying},
        {"playing pauses when asked", TestPlayer::kPlaying, kTrue, TestPlayer::kPaused},
        {"playing plays on", TestPlayer::kPlaying, kFalse, TestPlayer::kPlaying},
        {"stopped plays", TestPlayer::kStopped, kTrue, TestPlayer::kPlaying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.setState(c.before);
        ZephloActionPlay(c.pauseIfPlaying);
        settle();
        EXPECT_EQ(player.state(), c.after);
    }
}

TEST_F(PlayerLink, ARandomChoiceOfDistinctTracksThatExist)
{
    TestPlayer& player = startPlayer({u"/old.mp3"_s});
    for (const QString& track : tracks())
        addRow(track, u"A"_s);
    addRow(music(u"gone.mp3"_s), u"A"_s);
    // A playlist row that is no track; the path checks below show it is never sent, nor is
    // gone.mp3, whose file is never written.
    addRow(music(u"list.m3u"_s), QString(), true);
    write(music(u"list.m3u"_s), "x");
    const struct {
        const char* name;
        QString wanted;
        qsizetype minimum, maximum; // lines sent: a missing file's line is left out
    } cases[] = {
        {"0 takes 100, held to the catalogue", u"0"_s, 3, 3},
        {"more than the catalogue", u"5"_s, 3, 3},
        {"fewer", u"2"_s, 1, 2},
        {"not a number", u"lots"_s, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setting(u"Options"_s, u"RandomPlay"_s, c.wanted);
        RandomSelection(kTrue);
        settle();
        const QStringList sent = player.playlist();
        EXPECT_GE(sent.size(), c.minimum);
        EXPECT_LE(sent.size(), c.maximum);
        // Distinct paths show no row is picked twice in one choice.
        EXPECT_EQ(QSet<QString>(sent.cbegin(), sent.cend()).size(), sent.size()) << "never a path twice";
        for (const QString& path : sent)
            EXPECT_TRUE(tracks().contains(path)) << path.toStdString();
        EXPECT_EQ(player.state(), TestPlayer::kPlaying);
    }
    // Queued: added to what the player has.
    setting(u"Options"_s, u"RandomPlay"_s, u"1"_s);
    player.setState(TestPlayer::kStopped);
    const qsizetype before = player.playlist().size();
    // Queued with one wanted: at most one more entry, and the stopped player is not started.
    RandomSelection(kFalse);
    settle();
    EXPECT_LE(player.playlist().size(), before + 1);
    EXPECT_EQ(player.state(), TestPlayer::kStopped);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    // The busy pointer raised during the choices is taken back to zero.
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(PlayerLink, ARandomChoiceTakesMoreTracksThanSixteenBitsCount)
{
    // One more track than a 16-bit count holds, each a name of its own for one file's bytes.
    constexpr qsizetype kTracks = 32768;
    const QString folder = music(u"many"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    addRow(folder + u"/t"_s, u"A"_s);
    // Each of the 15 inserts copies every row with a letter added to its names, doubling the
    // table: 1 row becomes 2, 4, and so on up to 32768.
    for (char letter = 'a'; letter < 'a' + 15; ++letter) {
        const QString suffix(QChar::fromLatin1(letter));
        modMain::dbCatalogue.Execute(u"INSERT INTO MP3Files (FullName, FileName, Folder, Playlist) SELECT FullName & '"_s
                                     + suffix + u"', FileName & '"_s + suffix + u"', Folder, Playlist FROM MP3Files"_s);
    }
    const QByteArray source = QFile::encodeName(music(u"1.mp3"_s));
    platform::Recordset rs =
        modMain::dbCatalogue.OpenRecordset(u"SELECT FullName FROM MP3Files"_s, platform::DbOpen::kSnapshot);
    qsizetype rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows)
        ASSERT_EQ(::link(source.constData(), QFile::encodeName(rs.Fields(u"FullName"_s).Value().toString()).constData()), 0);
    rs.Close();
    ASSERT_EQ(rows, kTracks);

    // No player program, so only the file written is checked, not what a player receives.
    setting(u"Options"_s, u"PlayerEXE"_s, QString());
    setting(u"Options"_s, u"RandomPlay"_s, QString::number(kTracks));
    RandomSelection(kTrue);
    const QString sent = fileText(modWorkFiles::cTempM3UFile);
    // One CRLF ends each line, so the count of CRLFs equals the count of tracks sent.
    EXPECT_EQ(sent.count(u"\r\n"_s), kTracks);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(PlayerLink, ARandomChoiceFromAnEmptyCatalogueSendsNothing)
{
    TestPlayer& player = startPlayer({u"/old.mp3"_s});
    RandomSelection(kTrue);
    settle();
    EXPECT_EQ(player.playlist(), QStringList({u"/old.mp3"_s}));
    EXPECT_EQ(clears(), 0);
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(PlayerLink, ShowsThePlayingTracksTime)
{
    QSlider* slider = modMain::frmMDIMain->sliZephlo;
    const auto panel = [](const QString& key) { return modMain::frmMDIMain->sbrTrackTime->panel(key)->text(); };
    // With no player started, the slider sits at 0 and the time reads zero.
    ShowZephloTime();
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(panel(u"Time"_s), u"Time: 00:00"_s) << "no player";

    TestPlayer& player = startPlayer(tracks());
    const struct {
        std::int32_t positionMs, length;
        int percent;
        QString time, total;
    } cases[] = {
        {61000, 244, 25, u"Time: 01:01"_s, u"Length: 04:04"_s},
        {5000, 0, 0, u"Time: 00:05"_s, u"Length: 00:00"_s},
        {-1, -1, 0, u"Time: 00:00"_s, u"Length: 00:00"_s},
        {6000000, 7200, 83, u"Time: 100:00"_s, u"Length: 120:00"_s},
    };
    for (const auto& c : cases) {
        player.setTime(c.positionMs, c.length);
        ShowZephloTime();
        EXPECT_EQ(slider->value(), c.percent) << c.time.toStdString();
        EXPECT_EQ(panel(u"Time"_s), c.time);
        EXPECT_EQ(panel(u"Total"_s), c.total);
    }
}

TEST_F(PlayerLink, ThePlayerPlaylistWindowFollowsThePlayer)
{
    QStringList ten;
    for (int track = 1; track <= 10; ++track)
        ten.append(u"/x/"_s + QString::number(track) + u".mp3"_s);
    TestPlayer& player = startPlayer(ten);
    // Off, and no window: nothing opens.
    SyncZephloPlaylist(u"song"_s);
    EXPECT_EQ(GetZephloPlaylistForm(), nullptr);

    setting(u"Options"_s, u"ZephloPlaylist"_s, u"1"_s);
    SyncZephloPlaylist(u"song"_s);
    auto* frm = qobject_cast<frmMP3PlayList*>(GetZephloPlaylistForm());
    ASSERT_NE(frm, nullptr);
    ListViewControl* lvw = frm->lvwMP3PlayList;
    EXPECT_EQ(tags(lvw), ten);
    // The title names the player's own list file, the one read to fill the window.
    EXPECT_EQ(frm->windowTitle(), u"PlayList :- Current Zephlo Playlist ("_s + playerListFile() + u")"_s);

    const auto colours = [lvw] {
        QList<std::int32_t> found;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
            found.append(lvw->ListItems().Item(row)->ForeColor());
        return found;
    };
    // Rows never marked keep the list's own colour; the row marked before turns black.
    const std::int32_t plain = lvw->ListItems().Item(1)->ForeColor();
    QList<std::int32_t> third(10, plain);
    // 255 is the colour of the playing row; index 2 counted from 0 is the third row, the current
    // entry given just below.
    third[2] = 255;
    player.setPlaylist(ten, 2);
    SyncZephloPlaylist(u"third"_s);
    EXPECT_EQ(colours(), third);
    // The same song: the list is not touched, not even a colour put back by hand.
    lvw->ListItems().Item(3)->setForeColor(0);
    SyncZephloPlaylist(u"third"_s);
    EXPECT_EQ(lvw->ListItems().Item(3)->ForeColor(), 0);
    // Red is put back so the next step can see this row turn black when the song changes.
    lvw->ListItems().Item(3)->setForeColor(255);
    // Another song: the red moves.
    QList<std::int32_t> eighth(10, plain);
    // The third row, marked before, turns to 0 while the eighth, index 7, turns red.
    eighth[2] = 0;
    eighth[7] = 255;
    player.setPlaylist(ten, 7);
    SyncZephloPlaylist(u"eighth"_s);
    EXPECT_EQ(colours(), eighth);

    // The player's list grows: the window is reloaded.
    player.setPlaylist(ten + QStringList({u"/x/11.mp3"_s}), 7);
    // The song name is unchanged, but the player's list now has 11 entries, so the window is
    // filled again.
    SyncZephloPlaylist(u"eighth"_s);
    EXPECT_EQ(lvw->ListItems().Count(), 11);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

// The player keeps its list in the data folder wherever its program lies: named without its
// folder, it still shows its list, and a list of its name in the current folder is some other
// file, left alone.
TEST_F(PlayerLink, APlayerNamedWithoutItsFolderShowsItsListFromTheDataFolder)
{
    startPlayer(tracks());
    setting(u"Options"_s, u"PlayerEXE"_s, u"zephlo"_s);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(music()));
    // A one-line list named after the program sits in the current folder to catch a read from the
    // wrong place.
    write(music(u"zephlo.m3u"_s), "/x/1.mp3\n");
    GetZephloPlaylist(kTrue);
    // The current folder is put back before the assertions, so a failing check does not leave it
    // changed for later tests.
    QDir::setCurrent(before);
    auto* frm = qobject_cast<frmMP3PlayList*>(GetZephloPlaylistForm());
    ASSERT_NE(frm, nullptr);
    // Three tracks, not the single line in the local file, show the window read the player's list.
    EXPECT_EQ(tags(frm->lvwMP3PlayList), tracks());
    EXPECT_EQ(frm->windowTitle(), u"PlayList :- Current Zephlo Playlist ("_s + playerListFile() + u")"_s);
    EXPECT_EQ(fileText(music(u"zephlo.m3u"_s)), u"/x/1.mp3\n"_s);
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(PlayerLink, ADoubleClickInThePlayerPlaylistWindowPlaysThatTrack)
{
    TestPlayer& player = startPlayer(tracks());
    GetZephloPlaylist(kTrue);
    auto* frm = qobject_cast<frmMP3PlayList*>(GetZephloPlaylistForm());
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 3);
    activate(frm->lvwMP3PlayList);
    // Rows in the window are counted from 1, the player's entries from 0, so row 2 is entry 1.
    doubleClick(frm->lvwMP3PlayList, 2);
    settle();
    EXPECT_EQ(player.current(), 1) << "the second entry, counted from 0";
    EXPECT_EQ(player.state(), TestPlayer::kPlaying);
    // Playing a row of the player's own list jumps to it without sending anything new.
    EXPECT_EQ(player.playlist(), tracks()) << "nothing queued";
}

TEST_F(PlayerLink, ADoubleClickInAnotherPlaylistWindowPlaysTheSelection)
{
    TestPlayer& player = startPlayer({u"/old.mp3"_s});
    frmMP3PlayList* frm = openPlaylist(m3u(u"mine.m3u"_s, lines(tracks()).toUtf8()));
    // In a window showing some other list, the row double-clicked is sent alone, replacing what
    // the player held.
    doubleClick(frm->lvwMP3PlayList, 3);
    settle();
    EXPECT_EQ(player.playlist(), QStringList({music(u"3.mp3"_s)}));
    EXPECT_EQ(player.state(), TestPlayer::kPlaying);
}

TEST_F(PlayerLink, APlaylistFileIsOpenedByTheDesktop)
{
    UrlRecorder desktop;
    const QString file = m3u(u"play me.m3u"_s, "/x/1.mp3\n");
    // A file given by name is opened at once, with no dialog.
    PlayPlaylistFile(file);
    // Answers are queued for the two calls without a name: the first returns the file, which is
    // opened, and the second returns nothing, so nothing opens.
    dialogs_.answer(file);
    dialogs_.answer(QString());
    PlayPlaylistFile(QString());
    PlayPlaylistFile(QString());
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}));
    // Only the two calls without a name ask through the dialog, an open dialog starting in the
    // music folder.
    ASSERT_EQ(dialogs_.requests.size(), 2);
    EXPECT_EQ(dialogs_.requests[0].title, u"Play Playlist File..."_s);
    EXPECT_EQ(dialogs_.requests[0].folder, music());
    EXPECT_FALSE(dialogs_.requests[0].save);
}

} // namespace

#include "modZephloLink_test.moc"
