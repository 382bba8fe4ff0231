#include "app/shell/modWindowBar.h"

#include "ShellTestSupport.h"
#include "app/shell/MDIChildForm.h"
#include "platform/testing/Screens.h"
#include "platform/ui/FormLifetime.h"

#include <QImage>
#include <QMdiArea>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

class WindowBarScreens : public shelltest::ShellFixture {};

// The window bar under the toolbars with a tab for each open child window, the active window's
// tab current; the tab of a closed window is gone from the bar.
TEST_F(WindowBarScreens, WindowBarWithTabs)
{
    makeCatalogue(1);
    ASSERT_EQ(modMain::Main(), modMain::StartResult::kRunning);
    frmMDIMain* main = modMain::frmMDIMain;
    QList<MDIChildForm*> windows;
    for (const QString& caption : {u"Browser :- Band A"_s, u"Browser :- /music/Rock"_s, u"MP3 Search :- rock"_s,
                                   u"PlayList :- /music/Party.m3u"_s}) {
        auto* frm = new MDIChildForm(u"frmMP3Browser"_s, caption);
        main->mdiArea->addSubWindow(frm);
        frm->show();
        QCoreApplication::processEvents();
        modWindowBar::AddWindowTab(*frm);
        windows.append(frm);
    }
    ASSERT_TRUE(platform::unloadForm(windows.at(1)));
    platform::testing::flushDeletes();
    main->mdiArea->tileSubWindows();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->tabMDIChild->currentIndex(), 4);

    const QString saved = platform::testing::saveScreen(*main, u"window_bar_tabs"_s);
    if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
        GTEST_SKIP() << "no screens folder set";
    EXPECT_FALSE(QImage(saved).isNull());
}

} // namespace
