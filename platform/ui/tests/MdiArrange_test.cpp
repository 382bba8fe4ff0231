/*
 * Checks platform::arrangeMdiChildren against a real QMdiArea that holds three sub-windows. Each
 * test first changes window states in the fixture, then calls the function with one arrangement
 * number and pumps events so geometry and state changes land before the assertions. Tiling is
 * checked to exact rectangles worked out from the viewport rect. Cascading and icon arrangement
 * are checked by relative positions. A hidden window, and any number that names no arrangement,
 * are checked by geometry that stays as it was.
 */
#include "platform/ui/MdiArrange.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
namespace Arrange = platform::MdiArrangement;

// A main window with three child windows, the last one opened the active one.
class MdiArrangeTest : public ::testing::Test {
protected:
    // The main window is shown before children are added, so the area already has a real viewport
    // size. Each child is offset by (20n, 15n), so the sub-windows overlap but stay distinct, and
    // the last one added is made active.
    void SetUp() override
    {
        main.setCentralWidget(area);
        main.resize(800, 600);
        main.show();
        for (int n = 0; n < 3; ++n) {
            auto* child = new QWidget;
            child->setObjectName(u"child"_s + QString::number(n));
            QMdiSubWindow* sub = area->addSubWindow(child);
            sub->setGeometry(20 * n, 15 * n, 250, 180);
            sub->show();
            subs.append(sub);
        }
        area->setActiveSubWindow(subs.last());
        // Processes queued events so showing, geometry and activation settle before a test reads
        // them.
        QCoreApplication::processEvents();
    }

    // Tiling is measured against the viewport rect, whose origin is (0, 0), so the expected
    // rectangles start at zero.
    QRect client() const { return area->viewport()->rect(); }

    QMainWindow main;
    // Handed to main by setCentralWidget, which then owns it and deletes it.
    QMdiArea* area = new QMdiArea;
    QList<QMdiSubWindow*> subs;
};

TEST_F(MdiArrangeTest, TilingSharesTheAreaAmongTheWindowsThatAreNotMinimised)
{
    // One window is minimised and the active one maximised, so tiling must both restore the
    // maximised window and leave the minimised one out.
    subs.at(1)->showMinimized();
    area->setActiveSubWindow(subs.at(2));
    subs.at(2)->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(subs.at(1)->isMinimized());
    const QRect minimised = subs.at(1)->geometry();

    struct Case {
        const char* name;
        int arrangement;
        // The two tiled windows, the active one first.
        QRect first;
        QRect second;
    };
    // Halves round down for the first window and the second takes the remainder. For example, a
    // height of 577 gives 288 and 289, so the two always cover the whole area.
    const QRect c = client();
    const Case cases[] = {
        {"horizontal: one above the other, each as wide as the area", Arrange::kTileHorizontal,
         QRect(0, 0, c.width(), c.height() / 2), QRect(0, c.height() / 2, c.width(), c.height() - c.height() / 2)},
        {"vertical: side by side, each as high as the area", Arrange::kTileVertical,
         QRect(0, 0, c.width() / 2, c.height()), QRect(c.width() / 2, 0, c.width() - c.width() / 2, c.height())},
    };
    for (const Case& tc : cases) {
        // Names the case in failure output, since both cases share the same assertions.
        SCOPED_TRACE(tc.name);
        platform::arrangeMdiChildren(*area, tc.arrangement);
        QCoreApplication::processEvents();
        // The active window is expected in the first slot and the other normal window in the
        // second, so the order follows activation rather than creation.
        EXPECT_EQ(subs.at(2)->geometry(), tc.first);
        EXPECT_EQ(subs.at(0)->geometry(), tc.second);
        EXPECT_FALSE(subs.at(2)->isMaximized());
        EXPECT_TRUE(subs.at(1)->isMinimized());
        EXPECT_EQ(subs.at(1)->geometry(), minimised);
        // Arranging must not change which window is active.
        EXPECT_EQ(area->activeSubWindow(), subs.at(2));
    }
}

TEST_F(MdiArrangeTest, CascadeStepsEachWindowDownAndRightOfTheOneBefore)
{
    // Maximising one window first checks that cascading also restores it.
    subs.at(1)->showMaximized();
    QCoreApplication::processEvents();
    platform::arrangeMdiChildren(*area, Arrange::kCascade);
    QCoreApplication::processEvents();
    QList<QPoint> corners;
    for (QMdiSubWindow* sub : subs) {
        EXPECT_FALSE(sub->isMaximized());
        corners.append(sub->geometry().topLeft());
    }
    // Corners are sorted by top edge because the order in which windows cascade is not checked.
    // Each corner must then lie strictly right of and below the one before it.
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    for (int n = 1; n < corners.size(); ++n) {
        EXPECT_GT(corners.at(n).x(), corners.at(n - 1).x());
        EXPECT_GT(corners.at(n).y(), corners.at(n - 1).y());
    }
}

TEST_F(MdiArrangeTest, ArrangeIconsLinesUpTheMinimisedWindowsAlongTheBottom)
{
    subs.at(0)->showMinimized();
    subs.at(2)->showMinimized();
    QCoreApplication::processEvents();
    // Minimised windows left wherever the user dragged them.
    subs.at(0)->move(300, 40);
    subs.at(2)->move(10, 200);
    const QRect normal = subs.at(1)->geometry();

    platform::arrangeMdiChildren(*area, Arrange::kArrangeIcons);
    QCoreApplication::processEvents();
    const QRect a = subs.at(0)->geometry();
    const QRect b = subs.at(2)->geometry();
    EXPECT_EQ(a.bottom(), client().bottom());
    EXPECT_EQ(b.bottom(), client().bottom());
    // The icons start at the left edge and sit side by side without overlapping; their order is
    // not checked.
    EXPECT_EQ(std::min(a.left(), b.left()), 0);
    EXPECT_FALSE(a.intersects(b));
    EXPECT_TRUE(subs.at(0)->isMinimized());
    // The normal window is not touched when icons are arranged.
    EXPECT_EQ(subs.at(1)->geometry(), normal);
}

TEST_F(MdiArrangeTest, HiddenWindowsAndOtherNumbersAreLeftAlone)
{
    // A hidden window is neither tiled nor moved.
    subs.at(0)->hide();
    const QRect hidden = subs.at(0)->geometry();
    platform::arrangeMdiChildren(*area, Arrange::kTileVertical);
    EXPECT_EQ(subs.at(0)->geometry(), hidden);
    // Only two windows are visible, so each gets half the width, rounded down for the first.
    EXPECT_EQ(subs.at(2)->geometry().width(), client().width() / 2);

    const QRect before = subs.at(2)->geometry();
    // Numbers outside the known arrangements leave every geometry as it was.
    for (const int other : {-1, 4, 99})
        platform::arrangeMdiChildren(*area, other);
    EXPECT_EQ(subs.at(2)->geometry(), before);
}

} // namespace
