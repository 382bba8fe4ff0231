#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace platform {

// The window that a modeless box (a wait box, a progress dialog) stands over while a long
// operation runs. The box is a window of its own, never a child of its owner: Qt disables a
// child window together with its disabled parent, and the box must take the click on
// Cancel while its owner is disabled. The owner is enabled again only when this hold was
// what disabled it, so that a window that someone else disabled stays disabled.
class WindowOwner {
public:
    // Holds the window of the handle (none for 0 or a handle of no living window) and,
    // when asked, disables it.
    void hold(std::int32_t handle, bool disable);
    // Enables the owner again when this hold disabled it, gives it the keyboard focus and
    // forgets it. Nothing without an owner.
    void release();

    // Keeps the box above the owner's window and centres it there; without an owner the
    // box stands free in the middle of the screen.
    void attach(QWidget& box) const;
    // Lets the box stand free again.
    static void detach(QWidget& box);

private:
    QPointer<QWidget> owner_;
    bool disabledIt_ = false;
};

} // namespace platform
