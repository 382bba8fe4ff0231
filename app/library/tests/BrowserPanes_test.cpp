/*
 * Checks the browser pane geometry: how a drag moves the tree's splitters, which pointer shows
 * over a point, and where LayOut places the tree, method strip, track lists and playlist pane.
 */
#include "app/library/BrowserPanes.h"

#include <gtest/gtest.h>

using namespace BrowserPanes;

namespace {

TEST(BrowserPanes, ASplitterMovesWithinItsLimitsOnly)
{
    const QSize surface(10000, 8000);
    const std::int32_t method = 300;
    const TreeSize before{3000, 4000};
    struct Case {
        const char* what;
        std::int16_t pointer;
        std::int32_t x;
        std::int32_t y;
        TreeSize after;
    };
    // As the cases trace it, width may run from 2000 to 8000 on a surface 10000 wide. A drag to
    // height y gives a tree y minus the 300 method, allowed for y from 1500 to 6500, so 1500 gives
    // 1200. A drag outside its limit leaves that size unchanged. With kPointerBoth each size is
    // judged on its own, so x 1000 keeps width 3000 while y 5000 still gives 4700.
    const Case cases[] = {
        {"left of the least width", kPointerLeftRight, 1999, 5000, before},
        {"at the least width", kPointerLeftRight, 2000, 5000, {2000, 4000}},
        {"at the right limit", kPointerLeftRight, 8000, 5000, {8000, 4000}},
        {"right of the right limit", kPointerLeftRight, 8001, 5000, before},
        {"above the least height", kPointerUpDown, 5000, 1499, before},
        {"at the least height", kPointerUpDown, 5000, 1500, {3000, 1200}},
        {"at the bottom limit", kPointerUpDown, 5000, 6500, {3000, 6200}},
        {"below the bottom limit", kPointerUpDown, 5000, 6501, before},
        {"where both meet, diagonally", kPointerBoth, 4000, 5000, {4000, 4700}},
        {"where both meet, one size out of bounds", kPointerBoth, 1000, 5000, {3000, 4700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TreeSize after = Dragged(c.pointer, c.x, c.y, surface, method, before);
        EXPECT_EQ(after.width, c.after.width);
        EXPECT_EQ(after.height, c.after.height);
    }
}

TEST(BrowserPanes, ThePointerShowsWhichSplitterIsUnderIt)
{
    const Panes panes = LayOut(QSize(12000, 9000), 300, 3000, 4000, 300, true);
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::int16_t pointer;
    };
    // Points near the vertical splitter, near the horizontal one, and where they cross, including
    // the corner where the lists meet the playlist pane.
    for (const Case& c : {Case{3000, 4000, kPointerBoth}, Case{panes.lists.x(), panes.playList.y(), kPointerBoth},
                          Case{6000, 4400, kPointerUpDown}, Case{3010, 1000, kPointerLeftRight}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(PointerAt(c.x, c.y, panes), c.pointer);
    }
}

TEST(BrowserPanes, TheTrackListSpansTheTreeAndTheMethodStrip)
{
    const QSize client(12000, 9000);
    for (const bool playList : {true, false}) {
        SCOPED_TRACE(playList);
        const Panes panes = LayOut(client, 300, 3000, 4000, 300, playList);
        EXPECT_EQ(panes.surface, QRect(30, 30, 12000 - 60, 9000 - 30 - 270));
        EXPECT_EQ(panes.tree.topLeft(), QPoint(30, 30));
        EXPECT_EQ(panes.tree.width(), 3000);
        // Without the playlist pane the tree and the strip fill the height, whatever the tree's.
        EXPECT_EQ(panes.tree.height(), playList ? 4000 : panes.surface.height() - 30 - 300);
        // The surface is 11940 wide, so the lists start at 3075 (30 + 3000 + 45) and are 11940 -
        // 3045 = 8895 wide.
        EXPECT_EQ(panes.lists, QRect(3075, 15, panes.surface.width() - 3045, panes.tree.height() + 330));
        EXPECT_EQ(panes.methodStrip, QRect(30, 30 + panes.tree.height(), 3045, 300));
        EXPECT_EQ(panes.playList.topLeft(), QPoint(15, panes.lists.bottom() + 1 + 45));
        EXPECT_EQ(panes.playList.width(), panes.lists.right() + 1);
    }
}

} // namespace
