#include "ShellTestSupport.h"

#include "app/shell/PlayerHooks.h"
#include "platform/testing/PlayerBridge.h"
#include "platform/testing/PrivateMpd.h"
#include "platform/ui/PanelStatusBar.h"
#include "zephlo/bridge/MpdConnection.h"
#include "zephlo/clsZephlo.h"

#include <QLabel>

#include <memory>

namespace {

using namespace Qt::StringLiterals;
using platform::testing::PlayerBridge;
using platform::testing::PrivateMpd;

const QString kBaseFolder = QString::fromUtf8(JX_BENCH_BASE);
const QString kProgram = QString::fromUtf8(JX_ZEPHLO_PROGRAM);

// The program's status poll on its own timer, against our player program playing through an MPD
// of the test's own.
class PlayerStatusMpdTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        if (PrivateMpd::program().isEmpty())
            GTEST_SKIP() << "mpd is not installed (Debian package mpd): the player's tests need an MPD of their own";
        if (!QFile::exists(QDir(kBaseFolder).filePath(u"bases.tsv"_s)))
            GTEST_SKIP() << "the benchmark base files are not beside the repository";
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

    void mpdRun(const QString& command)
    {
        bridge::MpdConnection direct(bridge::MpdAddress{bridge::MpdAddress::Kind::Socket, mpd.socketPath(), 0, {}});
        EXPECT_TRUE(direct.run(command)) << command.toStdString();
    }

    QTemporaryDir tracks;
    PrivateMpd mpd;
};

// The status bar follows what MPD plays, once a second by the status timer, from a player that is
// not running to one playing, paused and gone again.
TEST_F(PlayerStatusMpdTest, TheStatusBarFollowsAPlayingMpd)
{
    modMain::frmMDIMain->tmrTimer->start();
    EXPECT_TRUE(panelShows(u"Zephlo not running!"_s));

    ASSERT_TRUE(mpd.start()) << mpd.log().toStdString();
    auto player = std::make_unique<PlayerBridge>(kProgram, mpd.socketPath());
    ASSERT_TRUE(player->start());
    const QString track = tracks.filePath(u"vbr-v2-44k.mp3"_s);
    ASSERT_TRUE(QFile::copy(QDir(kBaseFolder).filePath(u"vbr-v2-44k.mp3"_s), track));
    const clsZephlo zephlo;
    zephlo.ZephloQueueIt(track);
    // MPD plays the one song over and over, so that it is still playing when the poll looks.
    mpdRun(u"repeat 1"_s);
    mpdRun(u"single 1"_s);
    zephlo.ZephloPlay();
    EXPECT_TRUE(panelShows(u"1. vbr-v2-44k [Playing]"_s));

    zephlo.ZephloPause();
    EXPECT_TRUE(panelShows(u"1. vbr-v2-44k [Paused]"_s));

    player.reset();
    EXPECT_TRUE(panelShows(u"Zephlo not running!"_s));
    EXPECT_TRUE(boxes_.boxes.isEmpty());
}

} // namespace
