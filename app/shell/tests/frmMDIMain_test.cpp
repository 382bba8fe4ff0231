#include "app/shell/frmMDIMain.h"
#include "platform/ui/PanelStatusBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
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

// The player toolbar has room for all its buttons, none hidden behind an extension button, and
// the slider and the time display follow it side by side within the control bar's box.
TEST(MainWindow, TheControlBarShowsEveryButton)
{
    auto* main = new frmMDIMain;
    main->resize(900, 500);
    main->show();
    QCoreApplication::processEvents();
    int buttons = 0;
    for (QAction* action : main->tlbZephlo->actions()) {
        if (action->isSeparator())
            continue;
        ++buttons;
        const QWidget* button = main->tlbZephlo->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->toolTip().toStdString();
        EXPECT_TRUE(main->tlbZephlo->rect().contains(button->geometry())) << action->toolTip().toStdString();
    }
    EXPECT_EQ(buttons, 8);
    const QRect bar = main->tlbZephlo->geometry();
    const QRect slider = main->sliZephlo->geometry();
    const QRect time = main->sbrTrackTime->geometry();
    EXPECT_LT(bar.right(), slider.left());
    EXPECT_LT(slider.right(), time.left());
    EXPECT_TRUE(main->picControlBar->rect().contains(time));
    delete main;
}

TEST(MainWindow, TheTrackTimePanelsShowTheirTextsWhole)
{
    auto* main = new frmMDIMain;
    main->resize(868, 500);
    main->show();
    QCoreApplication::processEvents();
    const struct {
        const char* key;
        QString text;
    } panels[] = {{"Time", QStringLiteral("Time: 100:00")}, {"Total", QStringLiteral("Length: 120:00")}};
    for (const auto& [key, text] : panels) {
        QLabel* label = main->sbrTrackTime->panel(QString::fromLatin1(key));
        label->setText(text);
        QCoreApplication::processEvents();
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text) + label->indent())
            << key;
        EXPECT_TRUE(main->sbrTrackTime->rect().contains(label->geometry())) << key;
        const QRect onWindow(label->mapTo(main, QPoint(0, 0)), label->size());
        EXPECT_TRUE(main->rect().contains(onWindow)) << key;
    }
    delete main;
}

} // namespace
