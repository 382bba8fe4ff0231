#include "ShellTestSupport.h"

#include "app/shell/PlayerHooks.h"
#include "platform/testing/Screens.h"
#include "platform/testing/TestPlayer.h"
#include "platform/ui/PanelStatusBar.h"

#include <QImage>
#include <QLabel>

using namespace Qt::StringLiterals;
using platform::testing::TestPlayer;

namespace {

class ControlBarScreens : public shelltest::ShellFixture {};

// The main window with the player's control bar at the top right and the status bar below, its
// "Zephlo" panel telling what the player plays.
TEST_F(ControlBarScreens, TheControlBarAndTheStatusBarWhileThePlayerPlays)
{
    makeCatalogue(1);
    TestPlayer player(TestPlayer::Setup{.title = u"7. Artist - Song - Zephlo"_s});
    ASSERT_TRUE(player.waitRegistered());
    player.setState(TestPlayer::kPlaying);
    PlayerHooks::Install();
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    frmMDIMain* main = modMain::frmMDIMain;
    main->resize(900, 420);
    EXPECT_EQ(main->sbrStatusBar->panel(u"Zephlo"_s)->text(), u"7. Artist - Song [Playing]    "_s);
    const QString saved = platform::testing::saveScreen(*main, u"main_window_control_bar_playing"_s);
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(saved).isNull());
}

} // namespace
