#include "ShellTestSupport.h"

#include "app/shell/PlayerHooks.h"
#include "platform/system/WindowMessages.h"
#include "platform/testing/MusicFixtures.h"
#include "platform/testing/MpdDirect.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "platform/testing/Programs.h"
#include "platform/ui/PanelStatusBar.h"
#include "zephlo/clsZephlo.h"

#include <QLabel>
#include <QSlider>

#include <cstdlib>

#include <memory>

namespace {

using namespace Qt::StringLiterals;
using platform::testing::PlayerBridge;
using platform::testing::PrivateMpd;

const QString kProgram = QString::fromUtf8(JX_ZEPHLO_PROGRAM);

// The program's status poll on its own timer, against our player program playing through an MPD
// of the test's own.
class PlayerStatusMpdTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::testing::haveProgram(u"mpd"_s, "mpd")) << "the player's tests need an MPD of their own";
        ASSERT_TRUE(platform::testing::haveBaseFiles());
        ShellFixture::SetUp();
        useSettingsFile();
        PlayerHooks::Install();
        modMain::frmMDIMain = new frmMDIMain;
        modMain::frmMDIMain->MDIForm_Load();
        modMain::frmMDIMain->show();
    }

    static QString panelText() { return modMain::frmMDIMain->sbrStatusBar->panel(u"Zephlo"_s)->text(); }

    // Waits for the poll to show the status, and says what it showed when it does not.
    static ::testing::AssertionResult panelShows(const QString& status)
    {
        if (shelltest::eventually([&] { return panelText() == status + u"    "_s; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the panel shows \"" << panelText().toStdString() << "\"";
    }

    // MPD started with our player program in front of it, playing the one base file over and
    // over, so that it is still playing when the test looks.
    void startPlaying(const QString& baseName)
    {
        ASSERT_TRUE(mpd.start()) << mpd.log().toStdString();
        player = std::make_unique<PlayerBridge>(kProgram, mpd.socketPath());
        ASSERT_TRUE(player->start());
        const QString track = tracks.filePath(baseName);
        ASSERT_TRUE(QFile::copy(platform::testing::baseFile(baseName), track));
        zephlo.ZephloQueueIt(track);
        mpdRun(u"repeat"_s);
        mpdRun(u"single"_s);
        zephlo.ZephloPlay();
    }

    // Switches the MPD setting on.
    void mpdRun(const QString& setting)
    {
        EXPECT_TRUE(platform::testing::MpdDirect(mpd.socketPath()).run(setting, {u"1"_s})) << setting.toStdString();
    }

    QTemporaryDir tracks;
    PrivateMpd mpd;
    std::unique_ptr<PlayerBridge> player;
    const clsZephlo zephlo{};
};

// The status bar follows what MPD plays, once a second by the status timer, from a player that is
// not running to one playing, paused and gone again.
TEST_F(PlayerStatusMpdTest, TheStatusBarFollowsAPlayingMpd)
{
    modMain::frmMDIMain->tmrTimer->start();
    EXPECT_TRUE(panelShows(u"Zephlo not running!"_s));

    ASSERT_NO_FATAL_FAILURE(startPlaying(u"vbr-v2-44k.mp3"_s));
    EXPECT_TRUE(panelShows(u"1. vbr-v2-44k [Playing]"_s));

    zephlo.ZephloPause();
    EXPECT_TRUE(panelShows(u"1. vbr-v2-44k [Paused]"_s));

    player.reset();
    EXPECT_TRUE(panelShows(u"Zephlo not running!"_s));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

// The slider let go at half way jumps the paused song to half its length in whole seconds, as
// the player tells it: 2 seconds for this song of 2.16.
TEST_F(PlayerStatusMpdTest, TheSliderJumpsMpdToItsPlaceInTheSong)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying(u"mono-8k-8.mp3"_s));
    zephlo.ZephloPause();
    ASSERT_TRUE(shelltest::eventually([&] { return zephlo.IsZephloPlaying() == u"Paused"_s; }));
    QSlider* slider = modMain::frmMDIMain->sliZephlo;
    slider->setSliderDown(true);
    slider->setSliderPosition(50);
    slider->setSliderDown(false);
    const auto positionMs = [this] {
        constexpr std::uint32_t kUserMessage = 0x400;
        constexpr std::int32_t kPositionRequest = 105;
        return platform::sendMessage(zephlo.GetZephloHandle(), kUserMessage, 0, kPositionRequest, 1000).value_or(-1);
    };
    EXPECT_TRUE(shelltest::eventually([&] { return std::abs(positionMs() - 1000) <= 50; })) << positionMs();
    EXPECT_EQ(zephlo.IsZephloPlaying(), u"Paused"_s);
}

} // namespace
