#include "app/shell/frmMDIMain.h"

#include "ShellTestSupport.h"
#include "platform/testing/Screens.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

class MainWindowScreens : public shelltest::ShellFixture {};

// The main window as start-up leaves it: menu, main toolbar with texts, the control bar's box at
// the right, the window bar and the status bar with its clock.
TEST_F(MainWindowScreens, MainWindowAtStartUp)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    EXPECT_TRUE(boxes_.boxes.isEmpty());
    const QString saved = platform::testing::saveScreen(*modMain::frmMDIMain, u"main_window_startup"_s);
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(saved).isNull());
}

} // namespace
