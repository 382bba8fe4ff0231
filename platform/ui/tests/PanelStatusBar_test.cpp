/*
 * Tests PanelStatusBar, a status bar whose panels are QLabel objects found by key. The first two
 * tests check key lookup, panel order, and the text that the clock styles put in a new panel. The
 * LongTexts fixture builds a main-window bar at a fixed width. It then checks that a text too long
 * for its panel is cut with an ellipsis, is still returned whole by text() and shown whole in the
 * tool tip, and never widens the window.
 */
#include "platform/ui/PanelStatusBar.h"

#include "platform/core/Clock.h"
#include "platform/testing/ErrorOf.h"
#include "platform/ui/ControlErrors.h"
#include "platform/ui/StatusPanel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QToolTip>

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
    // Panels are children named by their key, so findChild reaches the same label.
    EXPECT_EQ(bar.findChild<QLabel*>(u"Total"_s)->text(), u"12 Tracks"_s);
    // Keys compare exactly, as the collection's keys do.
    EXPECT_EQ(platform::testing::errorOf([&] { bar.panel(u"message"_s); }), platform::kErrElementNotFound);
}

TEST(PanelStatusBar, TimeAndDatePanelsShowTheClock)
{
    // Fixes the clock so the formatted texts are predictable. The time panel shows hour and minute
    // padded to two digits, and the date panel shows day, month and year in that order.
    platform::setClockNow(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 30)));
    PanelStatusBar bar;
    EXPECT_EQ(bar.addPanel(u"Time"_s, PanelStatusBar::PanelStyle::kTime)->text(), u"09:05"_s);
    EXPECT_EQ(bar.addPanel(u"Date"_s, PanelStatusBar::PanelStyle::kDate)->text(), u"07/03/2024"_s);
    // A panel of text style starts out empty.
    EXPECT_TRUE(bar.addPanel(u"Text"_s)->text().isEmpty());
    // Sets an empty value back after the test.
    platform::setClockNow({});
}

// A main window's bar: a spring message panel, panels of their own width, the clock.
class LongTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar = new PanelStatusBar;
        // Only the message panel passes true as the third argument and is a spring; the other
        // panels take their own width.
        message = bar->addPanel(u"Message"_s, PanelStatusBar::PanelStyle::kText, true);
        bar->addPanel(u"TotalTracks"_s);
        player = bar->addPanel(u"Zephlo"_s);
        player->setToolTip(u"Current status of Zephlo"_s);
        bar->addPanel(u"Time"_s, PanelStatusBar::PanelStyle::kTime);
        window.setStatusBar(bar);
        // 868 is the width that every long-text test expects the window to keep.
        window.resize(868, 300);
        window.show();
        settle();
    }

    // A layout request climbs one parent a pass: from the panel to the bar, then the window.
    static void settle()
    {
        // Four passes cover the panel, the bar and the window, with one to spare.
        for (int pass = 0; pass < 4; ++pass)
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // The tool tip the panel shows where the mouse rests on it; empty for none.
    static QString toolTipOf(QLabel* panel)
    {
        // A tool-tip event at a point inside the panel makes it show its tip as a resting mouse
        // would. The tip is read and hidden at once, so the next call starts with no tip visible.
        QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(panel, &rest);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return tip;
    }

    // shownText is the possibly shortened text the panel draws, while text() is what the program
    // set; the cast takes every panel to be a StatusPanel.
    static QString shown(QLabel* panel) { return static_cast<platform::StatusPanel*>(panel)->shownText(); }

    QMainWindow window;
    PanelStatusBar* bar = nullptr;
    QLabel* message = nullptr;
    QLabel* player = nullptr;
};

TEST_F(LongTexts, NeverWidenTheWindowAndAreCutToTheirPanelWithTheWholeTextAsTip)
{
    // Eight repeats make the text far wider than the 868-pixel window.
    const QString longText = QString(u"Zephlo has no playlist window here: "_s).repeated(8);
    for (QLabel* panel : {message, player}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->setText(longText);
        settle();
        EXPECT_EQ(window.width(), 868);
        EXPECT_EQ(panel->text(), longText) << "the program reads back what it wrote";
        EXPECT_LE(panel->geometry().right(), bar->width());
        // The shown text ends in an ellipsis character, and with that character chopped off it
        // must be a prefix of the full text.
        EXPECT_TRUE(shown(panel).endsWith(QChar(0x2026))) << shown(panel).toStdString();
        EXPECT_TRUE(longText.startsWith(shown(panel).chopped(1)));
        // The check uses contains, so the tip may hold more than the long text.
        EXPECT_TRUE(toolTipOf(panel).contains(longText));
        // Each panel is cleared before the next one is tried, so only one long text is in the bar
        // at a time.
        panel->clear();
        settle();
    }
}

TEST_F(LongTexts, ATextThatFitsIsShownWholeAndThePanelKeepsItsOwnTip)
{
    message->setText(u"Ready"_s);
    player->setText(u"MPD is not running"_s);
    settle();
    EXPECT_EQ(shown(message), u"Ready"_s);
    EXPECT_EQ(shown(player), u"MPD is not running"_s);
    // A panel that is not a spring gets at least the width of its size hint.
    EXPECT_GE(player->width(), player->sizeHint().width()) << "a panel of its own width takes its text's width";
    // The message panel has no tip of its own, so a text that fits leaves it with none; the player
    // panel keeps the tip that was set on it.
    EXPECT_TRUE(toolTipOf(message).isEmpty());
    EXPECT_EQ(toolTipOf(player), u"Current status of Zephlo"_s);
}

} // namespace
