/*
 * Checks clsSnap's three layout helpers on a 400 x 300 TestForm. The form holds one frame at (1,
 * 2, 3, 4), and the fixture builds a fresh form and frame for each test, with the frame parented
 * to the form. Across these cases each margin argument is divided by 15 to give pixels: for
 * example, 150 becomes 10.
 */
#include "common/clsSnap.h"
#include "platform/ui/FormFrame.h"
#include "platform/testing/TestForm.h"

#include <QFrame>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::testing::TestForm;

namespace {

class Snap : public ::testing::Test {
protected:
    Snap()
    {
        form.resize(400, 300);
        control->setGeometry(1, 2, 3, 4);
    }

    TestForm form{u"frmMP3Search"_s};
    QFrame* control = new QFrame(&form);
    const clsSnap snap{};
};

TEST_F(Snap, SnapCtrlToFormFillsTheClientAreaLessTheMargins)
{
    // The margins 150, 300, 75 and 450 become 10, 20, 5 and 30. The control sits at (10, 20) and
    // is 400 - 10 - 5 = 385 wide and 300 - 20 - 30 = 250 high.
    snap.SnapCtrlToForm(control, 150, 300, 75, 450);
    EXPECT_EQ(control->geometry(), QRect(10, 20, 400 - 15, 300 - 50));
}

TEST_F(Snap, NoRoomLeavesTheControlAlone)
{
    struct Case {
        std::int32_t left, top, right, bottom;
    };
    // Here 3000 + 3000 becomes 400 pixels (no width left), 2250 + 2250 becomes 300 (no height
    // left), and 6001 alone exceeds the width. In each case the geometry must stay unchanged.
    const Case cases[] = {{3000, 0, 3000, 0}, {0, 2250, 0, 2250}, {6001, 0, 0, 0}};
    for (const Case& c : cases) {
        snap.SnapCtrlToForm(control, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(control->geometry(), QRect(1, 2, 3, 4)) << c.left << " " << c.top;
    }
}

TEST_F(Snap, SnapCtrlToCtrlUsesTheOtherControlsClientArea)
{
    auto* container = new QFrame(&form);
    container->setFrameStyle(QFrame::Box | QFrame::Plain);
    container->setLineWidth(2);
    container->resize(200, 100); // client area 196 x 96
    auto* inside = new QFrame(container);
    snap.SnapCtrlToCtrl(inside, container, 30, 45, 60, 75);
    // Margins 30, 45, 60 and 75 become 2, 3, 4 and 5. The position equals the left and top
    // margins, and the size is 196 - 2 - 4 = 190 by 96 - 3 - 5 = 88.
    EXPECT_EQ(inside->geometry(), QRect(2, 3, 196 - 6, 96 - 8));
}

TEST_F(Snap, SnapFormToCtrlSizesTheFormAroundTheControl)
{
    form.move(40, 50);
    control->resize(200, 100);
    snap.SnapFormToCtrl(control, 150, 300, 75, 450);
    EXPECT_EQ(control->pos(), QPoint(10, 20));
    // The form keeps its position (40, 50) and takes the control's size plus the margins: 10 + 200
    // + 5 = 215 wide and 20 + 100 + 30 = 150 high.
    EXPECT_EQ(platform::formGeometry(&form), QRect(40, 50, 215, 150));
}

} // namespace
