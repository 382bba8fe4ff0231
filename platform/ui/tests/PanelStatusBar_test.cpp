#include "platform/ui/PanelStatusBar.h"

#include "platform/core/Clock.h"
#include "platform/testing/ErrorOf.h"
#include "platform/ui/ControlErrors.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::PanelStatusBar;

namespace {

TEST(PanelStatusBar, PanelsAreFoundByKeyInTheirOrder)
{
    PanelStatusBar bar;
    QLabel* message = bar.addPanel(u"Message"_s, PanelStatusBar::PanelStyle::kText, true);
    bar.addPanel(u"Total"_s);
    EXPECT_EQ(bar.panelKeys(), (QStringList{u"Message"_s, u"Total"_s}));
    EXPECT_EQ(bar.panel(u"Message"_s), message);
    bar.panel(u"Total"_s)->setText(u"12 Tracks"_s);
    EXPECT_EQ(bar.findChild<QLabel*>(u"Total"_s)->text(), u"12 Tracks"_s);
    // Keys compare exactly, as the collection's keys do.
    EXPECT_EQ(platform::testing::errorOf([&] { bar.panel(u"message"_s); }), platform::kErrElementNotFound);
}

TEST(PanelStatusBar, TimeAndDatePanelsShowTheClock)
{
    platform::setClockNow(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 30)));
    PanelStatusBar bar;
    EXPECT_EQ(bar.addPanel(u"Time"_s, PanelStatusBar::PanelStyle::kTime)->text(), u"09:05"_s);
    EXPECT_EQ(bar.addPanel(u"Date"_s, PanelStatusBar::PanelStyle::kDate)->text(), u"07/03/2024"_s);
    EXPECT_TRUE(bar.addPanel(u"Text"_s)->text().isEmpty());
    platform::setClockNow({});
}

} // namespace
