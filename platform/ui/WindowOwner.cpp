/*
 * Keeps a guarded pointer to an owner widget found by its handle. It disables that owner only when
 * it was enabled, and release undoes exactly that. attach and detach tie a box's native window to
 * the owner's top-level window and centre the box over it.
 */
#include "platform/ui/WindowOwner.h"

#include "platform/ui/WindowHandle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace platform {

void WindowOwner::hold(std::int32_t handle, bool disable)
{
    // A second hold releases the first owner before taking another, so the first owner's enabled
    // state is restored.
    release();
    owner_ = handle == 0 ? nullptr : widgetForHandle(handle);
    if (owner_ && disable && owner_->isEnabled()) {
        owner_->setEnabled(false);
        disabledIt_ = true;
    }
}

void WindowOwner::release()
{
    if (owner_) {
        if (disabledIt_)
            owner_->setEnabled(true);
        owner_->activateWindow();
        owner_->setFocus();
    }
    owner_ = nullptr;
    disabledIt_ = false;
}

void WindowOwner::attach(QWidget& box) const
{
    // The box is tied to the owner's top-level window, not to the owner widget itself, since only
    // windows take transient parents.
    QWidget* ownerWindow = owner_ ? owner_->window() : nullptr;
    box.winId(); // the native window must exist to be given a transient parent
    if (QWindow* window = box.windowHandle())
        window->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);

    QRect area;
    // Centres over the owner's frame only while it is visible; otherwise the primary screen's free
    // area is used.
    if (ownerWindow && ownerWindow->isVisible())
        area = ownerWindow->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QRect placed(QPoint(0, 0), box.frameGeometry().size());
    placed.moveCenter(area.center());
    box.move(placed.topLeft());
}

void WindowOwner::detach(QWidget& box)
{
    if (QWindow* window = box.windowHandle())
        window->setTransientParent(nullptr);
}

} // namespace platform
