#include "app/shell/modZephloLink.h"

#include "PlaylistTestSupport.h"
#include "app/library/modMP3Refresh.h"
#include "platform/system/WindowMessages.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/MpdDirect.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "platform/testing/Programs.h"
#include "zephlo/clsZephlo.h"

#include <QLabel>

#include <memory>

using namespace playlisttest;
using namespace modZephloLink;
using platform::testing::eventually;
using platform::testing::PlayerBridge;
using platform::testing::PrivateMpd;

namespace {

const QString kProgram = QString::fromUtf8(JX_ZEPHLO_PROGRAM);
const QStringList kBaseFiles = {u"cbr128-44k-id3v23.mp3"_s, u"mono-22k-64.mp3"_s, u"vbr-v2-44k.mp3"_s};

// The program as a Linux user runs it: our player over a real MPD (of the test's own, playing
// into a null output), the base files of the benchmark in the catalogue and in a playlist.
class PlayerLinkOverMpd : public PlaylistFixture {
protected:
    void SetUp() override
    {
        PlaylistFixture::SetUp();
        ASSERT_TRUE(platform::testing::haveProgram(u"mpd"_s, "mpd"));
        ASSERT_TRUE(platform::testing::haveBaseFiles());
        modZephloLink::InstallHooks();
        modMP3Playlist::InstallHooks();
        ASSERT_TRUE(mpd_.start()) << mpd_.log().toStdString();
        bridge_ = std::make_unique<PlayerBridge>(kProgram, mpd_.socketPath());
        ASSERT_TRUE(bridge_->start());
        setting(u"Options"_s, u"PlayerEXE"_s, bridge_->programFile());
        for (const QString& name : kBaseFiles) {
            ASSERT_TRUE(QFile::copy(platform::testing::baseFile(name), music(name)));
            paths_.append(music(name));
        }
        modMP3Refresh::UpdateFolder(music(), kTrue, {});
        boxes_.boxes.clear();
    }

    void TearDown() override
    {
        bridge_.reset();
        PlaylistFixture::TearDown();
    }

    // Gives the player the time it gives the commands before a question; what a test expects to
    // change it waits for (eventually), since a player kept busy answers from the last state it knows.
    void settle() const
    {
        EXPECT_TRUE(platform::sendMessage(player().GetZephloHandle(), 0x7FFF, 0, 0, 10000));
    }

    // MPD plays the song it is at over and over, so that nothing moves on while the test looks.
    void holdTheSong()
    {
        platform::testing::MpdDirect mpd(mpd_.socketPath());
        EXPECT_TRUE(mpd.run(u"repeat"_s, {u"1"_s}));
        EXPECT_TRUE(mpd.run(u"single"_s, {u"1"_s}));
    }

    static const clsZephlo& player() { return oZephlo; }

    PrivateMpd mpd_;
    std::unique_ptr<PlayerBridge> bridge_;
    QStringList paths_;
};

TEST_F(PlayerLinkOverMpd, APlaylistWindowsTracksPlayPauseAndStop)
{
    frmMP3PlayList* frm = openPlaylist(m3u(u"three.m3u"_s, lines(paths_).toUtf8()));
    ASSERT_EQ(texts(frm->lvwMP3PlayList, 1).size(), 3);
    EXPECT_FALSE(texts(frm->lvwMP3PlayList, 1).contains(u"ITEM NOT FOUND!"_s)) << "the catalogue knows them";
    holdTheSong();
    ZephloAction(kTrue, kTrue, kTrue, kTrue);
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Playing"_s; }));
    EXPECT_EQ(player().GetPlaylistTrackCount(), 3);
    EXPECT_EQ(player().GetPlaylistTrackPos(), 1);

    ZephloActionPlay(kTrue);
    settle();
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Paused"_s; }));
    ZephloActionPlay(kTrue);
    settle();
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Playing"_s; }));
    player().ZephloNext();
    settle();
    EXPECT_TRUE(eventually([] { return player().GetPlaylistTrackPos() == 2; }));

    // The length and the position MPD reports, on the control bar.
    EXPECT_TRUE(eventually([] { return player().ZephloGetOutPutTime(1) == 2; }));
    // Sought while paused, so that the song cannot end and start again meanwhile.
    player().ZephloPause();
    settle();
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Paused"_s; }));
    player().ZephloJumpToTime(1500);
    settle();
    EXPECT_TRUE(eventually([] { return player().ZephloGetOutPutTime(0) == 2; }));
    ShowZephloTime();
    EXPECT_EQ(modMain::frmMDIMain->sbrTrackTime->panel(u"Total"_s)->text(), u"Length: 00:02"_s);
    EXPECT_EQ(modMain::frmMDIMain->sbrTrackTime->panel(u"Time"_s)->text(), u"Time: 00:02"_s);
    EXPECT_EQ(modMain::frmMDIMain->sliZephlo->value(), 100);

    player().ZephloStop();
    settle();
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Stopped"_s; }));
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(PlayerLinkOverMpd, ThePlayerPlaylistWindowKeepsInStepAndADoubleClickPlaysATrack)
{
    frmMP3PlayList* source = openPlaylist(m3u(u"three.m3u"_s, lines(paths_).toUtf8()));
    ZephloAction(kTrue, kTrue, kFalse, kTrue);
    EXPECT_TRUE(eventually([] { return player().GetPlaylistTrackCount() == 3; }));
    holdTheSong();

    GetZephloPlaylist(kTrue);
    auto* frm = qobject_cast<frmMP3PlayList*>(GetZephloPlaylistForm());
    ASSERT_NE(frm, nullptr);
    ListViewControl* lvw = frm->lvwMP3PlayList;
    EXPECT_EQ(tags(lvw), paths_);
    EXPECT_EQ(texts(lvw, 1), texts(source->lvwMP3PlayList, 1)) << "the rows the catalogue gives";

    activate(lvw);
    doubleClick(lvw, 3);
    settle();
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Playing"_s; }));
    EXPECT_EQ(player().GetPlaylistTrackPos(), 3);
    EXPECT_EQ(player().GetPlaylistTrackCount(), 3) << "nothing queued";
    // Two polls: the first after the window opened brings it in step with the list sent last.
    SyncZephloPlaylist(player().GetZephloTitle());
    SyncZephloPlaylist(player().GetZephloTitle());
    EXPECT_EQ(lvw->ListItems().Item(3)->ForeColor(), 255);

    // Tracks dropped on it go to the player, and the window follows at the next poll.
    ListViewControl* search = searchList({paths_[0]});
    select(search, {1});
    modMP3Playlist::AddToPlaylist(search, lvw, kFalse, modWorkFiles::cTempListFile, kTrue);
    EXPECT_TRUE(eventually([] { return player().GetPlaylistTrackCount() == 4; }));
    EXPECT_EQ(lvw->ListItems().Count(), 3);
    SyncZephloPlaylist(player().GetZephloTitle());
    EXPECT_EQ(tags(lvw), paths_ + QStringList({paths_[0]}));
    EXPECT_EQ(player().IsZephloPlaying(), u"Playing"_s) << "a queue does not stop the player";
    EXPECT_TRUE(boxes_.boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

// Play All of a list with a line the player refuses: the rest plays, and the user is told which
// line it was and why.
TEST_F(PlayerLinkOverMpd, PlayAllTellsWhatThePlayerRefusedOfItsList)
{
    write(modWorkFiles::cTempM3UFile, paths_[0].toUtf8() + "\r\n/" + QByteArray(20000, 'x') + ".mp3\r\n");
    holdTheSong();
    ZephloAction(kTrue, kTrue, kTrue, kFalse);
    EXPECT_TRUE(eventually([] { return player().IsZephloPlaying() == u"Playing"_s; }));
    EXPECT_EQ(player().GetPlaylistTrackCount(), 1);
    EXPECT_EQ(boxTexts(), QStringList{u"Zephlo could not play everything it was given:\r\rLine 2 of "_s
                                      + modWorkFiles::cTempM3UFile + u": no track path is that long"_s});
}

} // namespace
