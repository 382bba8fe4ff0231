#include "app/shell/frmMDIMain.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// The control bar's box keeps to the right edge and the tabs span the window bar, whatever
// width the window is given.
TEST(MainWindow, TheBarsFollowTheWindowsWidth)
{
    auto* main = new frmMDIMain;
    main->tabMDIChild->addTab(QStringLiteral("Browser 1"));
    main->show();
    for (const int width : {640, 1100, 800}) {
        SCOPED_TRACE(width);
        main->resize(width, 500);
        QCoreApplication::processEvents();
        const QRect box = main->picControlBar->geometry();
        const QRect strip = main->tlbControlBar->contentsRect();
        EXPECT_NEAR(box.right(), strip.right(), 4);
        EXPECT_GE(main->tabMDIChild->width(), main->tlbWindowBar->contentsRect().width() - 12);
    }
    delete main;
}

} // namespace
