/*
 * Tests WindowOwner, which holds an owner window, found by its numeric handle, while a tool box is
 * shown over it. Holding disables the owner. attach makes the box transient for the owner and
 * centres the box on it. detach and release undo this. Release re-enables only a window that was
 * enabled before it was held, and a zero or stale handle holds nothing.
 */
#include "platform/ui/WindowOwner.h"

#include "platform/ui/WindowHandle.h"

#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class WindowOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The owner is shown so it has a QWindow and a frame for the box to be centred on.
        owner.setGeometry(100, 100, 500, 400);
        owner.show();
        box.resize(200, 80);
    }

    QWidget owner;
    // A tool window with no parent widget, so disabling the owner does not reach it or its button.
    QWidget box{nullptr, Qt::Tool};
    // Owned by box through the parent pointer.
    QPushButton* cancel = new QPushButton(&box);
    platform::WindowOwner hold;
};

TEST_F(WindowOwnerTest, DisablesTheOwnerButNotTheBoxAndGivesTheOwnerBack)
{
    hold.hold(platform::windowHandle(&owner), true);
    hold.attach(box);
    box.show();
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(box.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(box.frameGeometry().center(), owner.frameGeometry().center());

    // detach is static and takes only the box.
    platform::WindowOwner::detach(box);
    hold.release();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(box.windowHandle()->transientParent(), nullptr);
}

TEST_F(WindowOwnerTest, LeavesAWindowThatWasDisabledAlreadyDisabled)
{
    owner.setEnabled(false);
    hold.hold(platform::windowHandle(&owner), true);
    hold.release();
    EXPECT_FALSE(owner.isEnabled());
}

TEST_F(WindowOwnerTest, HoldsNothingForNoHandleOrAWindowThatIsGone)
{
    auto* gone = new QWidget;
    // The handle is read before deletion, so afterwards it names a window that no longer exists.
    const std::int32_t goneHandle = platform::windowHandle(gone);
    delete gone;
    for (const std::int32_t handle : {0, goneHandle}) {
        hold.hold(handle, true);
        hold.attach(box);
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(box.windowHandle()->transientParent(), nullptr);
        hold.release();
    }
}

TEST_F(WindowOwnerTest, HoldingAnotherWindowGivesTheFirstBack)
{
    QWidget other;
    other.show();
    hold.hold(platform::windowHandle(&owner), true);
    // Holding a second window gives the first one back before disabling the second.
    hold.hold(platform::windowHandle(&other), true);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    hold.release();
    EXPECT_TRUE(other.isEnabled());
}

} // namespace
