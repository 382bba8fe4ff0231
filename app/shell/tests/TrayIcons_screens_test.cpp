/*
 * Starts the program with the first tray icon on and right-clicks that icon twice: once while
 * idle, and once with the status timer stopped, which is how a running command is set up. A
 * scripted popup presenter catches the menu each right click asks for. The test then pops up the
 * real menu at a fixed point over the main window and saves it as a screen image. The saved files
 * are read back only when a screens folder is set.
 */
#include "ShellTestSupport.h"

#include "app/shell/MainMenuTree.h"
#include "app/shell/TrayIcons.h"
#include "platform/testing/Screens.h"
#include "platform/testing/ScriptedPopupPresenter.h"
#include "platform/ui/NotificationArea.h"
#include "platform/ui/WindowHandle.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace Qt::StringLiterals;

namespace {

class TrayIconScreens : public shelltest::ShellFixture {};

// The tray menu as a right click on the program's icon pops it up, while the program is idle and
// while a command runs (Exit greyed), drawn over the main window.
TEST_F(TrayIconScreens, TheTrayMenu)
{
    makeCatalogue(1);
    writeSettings(u"[Options]\r\nTrayIcon1=1\r\n"_s);
    platform::NotificationArea::setAvailableForTesting(true);
    // Tray setup goes to the real InitTrayIcons and player status updates do nothing, so Main
    // builds the icons without a player.
    shellHooks().InitTrayIcons = modMain::InitTrayIcons;
    shellHooks().UpdatePlayerStatus = [](platform::Flag) {};
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    frmMDIMain* main = modMain::frmMDIMain;
    main->resize(700, 420);
    QSystemTrayIcon* icon = platform::NotificationArea::trayIcon(platform::windowHandle(main->picTrayIcon), 1);
    ASSERT_NE(icon, nullptr);

    QStringList saved;
    for (const bool busy : {false, true}) {
        {
            // The presenter lives only inside this block. The right click is recorded here, and it
            // is gone before the real menu pops up for the picture.
            const platform::testing::ScriptedPopupPresenter menus;
            // A stopped status timer stands for a running command, and Exit must then be greyed.
            if (busy)
                main->tmrTimer->stop();
            emit icon->activated(QSystemTrayIcon::Context);
            ASSERT_EQ(menus.popups.size(), 1);
        }
        EXPECT_EQ(MainMenuTree::Item(*main, u"mnuTrayIconExit"_s)->isEnabled(), !busy);
        QMenu& menu = *main->mnuTrayIcon;
        menu.popup(main->mapToGlobal(QPoint(420, 120)));
        QCoreApplication::processEvents();
        saved.append(platform::testing::saveScreen(*main, {&menu}, busy ? u"tray_menu_busy"_s : u"tray_menu"_s));
        menu.hide();
        QCoreApplication::processEvents();
    }
    // Without a screens folder in the environment the test is skipped after drawing, since there
    // are no files to check.
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    for (const QString& file : saved)
        EXPECT_FALSE(QImage(file).isNull());
}

} // namespace
