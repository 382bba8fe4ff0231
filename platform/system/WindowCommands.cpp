/*
 * Carries out window commands by handle. A handle first resolves to one of the program's own
 * widgets that is not unloaded; only when none matches is it looked up among the installed foreign
 * source's windows, so an own window shadows a foreign one with the same handle. Commands then act
 * through Qt on own widgets, or are passed to the source for foreign ones. Listings put own
 * top-level windows first, then the source's.
 */
#include "platform/system/WindowCommands.h"

#include "platform/ui/FormFrame.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/WindowHandle.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// An unloaded widget counts as gone, so its handle reaches nothing.
QWidget* ownWidget(std::int32_t handle)
{
    QWidget* widget = widgetForHandle(handle);
    return widget && !isUnloaded(widget) ? widget : nullptr;
}

// Walks the source's whole list on every call; handle 0 is rejected up front because 0 means no
// window.
std::optional<WindowEntry> foreignWindow(std::int32_t handle)
{
    ForeignWindowSource* source = foreignWindowSource();
    if (!source || handle == 0)
        return std::nullopt;
    for (const WindowEntry& entry : source->windows())
        if (entry.handle == handle)
            return entry;
    return std::nullopt;
}

// What a show command acts on: the sub-window around an MDI child, else the widget itself.
QWidget* shownWidget(QWidget* widget) { return isMdiChild(widget) ? formFrame(widget) : widget; }

void setStates(QWidget* widget, Qt::WindowStates clear, Qt::WindowStates set)
{
    // Touches only the named bits: clearing minimised and maximised while setting nothing keeps
    // fullscreen and active as they were.
    widget->setWindowState((widget->windowState() & ~clear) | set);
}

void activate(QWidget* widget)
{
    bringFormToFront(widget);
    // activateWindow acts on the top-level window that holds the widget, so activating a control
    // or MDI child activates its window.
    widget->window()->activateWindow();
}

} // namespace

QList<WindowEntry> topLevelWindows()
{
    QList<QWidget*> own;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() != Qt::Desktop && !isUnloaded(widget))
            own.append(widget);
    // Sorting by handle gives a stable order; the active window then moves to the front. removeOne
    // fails for an active window that was filtered out, and that window stays unlisted.
    std::sort(own.begin(), own.end(), [](QWidget* a, QWidget* b) { return windowHandle(a) < windowHandle(b); });
    if (QWidget* active = QApplication::activeWindow(); active && own.removeOne(active))
        own.prepend(active);

    QList<WindowEntry> windows;
    for (QWidget* widget : own)
        windows.append({windowHandle(widget), QString::fromLatin1(widget->metaObject()->className()),
                        widget->windowTitle()});
    if (ForeignWindowSource* source = foreignWindowSource())
        windows.append(source->windows());
    return windows;
}

bool windowExists(std::int32_t handle) { return ownWidget(handle) || foreignWindow(handle); }

QString windowText(std::int32_t handle)
{
    if (QWidget* widget = ownWidget(handle))
        return widgetText(widget);
    if (const std::optional<WindowEntry> entry = foreignWindow(handle))
        return entry->title;
    return {};
}

QString widgetText(const QWidget* widget)
{
    if (widget->isWindow())
        return widget->windowTitle();
    // A control's window text is what it shows: a caption, a label, the text typed into it.
    for (const char* name : {"text", "title", "plainText"}) {
        const QVariant value = widget->property(name);
        // Only a QString value counts: a "text" property of another type falls through to "title",
        // then to "plainText".
        if (value.typeId() == QMetaType::QString)
            return value.toString();
    }
    // A widget with none of these string properties gives its window title, which may be empty.
    return widget->windowTitle();
}

QList<QWidget*> childControls(const QWidget* widget)
{
    QList<QWidget*> controls;
    const QObjectList& children = widget->children();
    // Children are kept bottom to top.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        // The cast skips non-widget children; child windows such as parented dialogs are not
        // controls.
        if (child && !child->isWindow() && !isUnloaded(child))
            controls.append(child);
    }
    return controls;
}

int showWindow(std::int32_t handle, int command)
{
    QWidget* own = ownWidget(handle);
    if (!own) {
        ForeignWindowSource* source = foreignWindowSource();
        // A handle the source did not list returns 0 without calling the source.
        return source && foreignWindow(handle) ? source->showWindow(handle, command) : 0;
    }
    QWidget* widget = shownWidget(own);
    // Read from the frame for an MDI child, and before the command changes anything.
    const int wasVisible = widget->isHidden() ? 0 : 1;
    constexpr Qt::WindowStates minMax = Qt::WindowMinimized | Qt::WindowMaximized;
    switch (command) {
    case ShowCommand::kHide:
        widget->hide();
        break;
    case ShowCommand::kShowNormal:
    case ShowCommand::kShowDefault:
        setStates(widget, minMax, {});
        widget->show();
        // activate gets the form itself, not its frame.
        activate(own);
        break;
    case ShowCommand::kRestore:
        // A minimised window returns to what it was before, maximised included.
        setStates(widget, widget->isMinimized() ? Qt::WindowMinimized : minMax, {});
        widget->show();
        activate(own);
        break;
    case ShowCommand::kShowNoActivate:
        setStates(widget, minMax, {});
        widget->show();
        break;
    case ShowCommand::kShowMinimized:
    case ShowCommand::kMinimize:
    case ShowCommand::kShowMinNoActive:
    case ShowCommand::kForceMinimize:
        // The maximised bit is kept, so a later restore brings the window back maximised; none of
        // these commands activates the window.
        setStates(widget, {}, Qt::WindowMinimized);
        widget->show();
        break;
    case ShowCommand::kShowMaximized:
        // Clearing minimised first lets the maximised state take effect.
        setStates(widget, Qt::WindowMinimized, Qt::WindowMaximized);
        widget->show();
        activate(own);
        break;
    case ShowCommand::kShow:
        widget->show();
        activate(own);
        break;
    case ShowCommand::kShowNA:
        widget->show();
        break;
    // Unknown command numbers change nothing but still report the earlier visibility.
    default:
        break;
    }
    return wasVisible;
}

void closeWindow(std::int32_t handle)
{
    if (QWidget* widget = ownWidget(handle))
        unloadForm(widget);
    else if (foreignWindow(handle))
        foreignWindowSource()->closeWindow(handle);
}

void activateWindow(std::int32_t handle)
{
    if (QWidget* widget = ownWidget(handle))
        activate(widget);
    else if (foreignWindow(handle))
        foreignWindowSource()->showWindow(handle, ShowCommand::kShow);
}

std::int32_t activeWindowHandle() { return windowHandle(QApplication::activeWindow()); }

void setWindowTopmost(std::int32_t handle, bool topmost)
{
    QWidget* widget = ownWidget(handle);
    // Does nothing when the flag already matches, which avoids the hide that changing the flags
    // causes.
    if (!widget || !widget->isWindow() || widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // Changing a window's flags hides it; it comes back where it was, with its size.
    const bool wasVisible = widget->isVisible();
    const QRect geometry = widget->geometry();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    widget->setGeometry(geometry);
    if (wasVisible)
        widget->show();
}

void setWindowOwner(std::int32_t handle, std::int32_t ownerHandle)
{
    QWidget* widget = ownWidget(handle);
    if (!widget || !widget->isWindow())
        return;
    // An owner handle that names no own window, 0 included, clears the owner.
    QWidget* owner = ownWidget(ownerHandle);
    // winId creates the native window, so windowHandle is not null when it is used below.
    widget->winId();
    QWindow* ownerWindow = nullptr;
    if (owner) {
        owner->window()->winId();
        ownerWindow = owner->window()->windowHandle();
    }
    widget->windowHandle()->setTransientParent(ownerWindow);
}

void startWindowDrag(std::int32_t handle)
{
    // The mouse grab is released even when the handle names no own window.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWidget* widget = ownWidget(handle);
    if (!widget)
        return;
    widget->window()->winId();
    // The result of startSystemMove is ignored: where the window system cannot move the window,
    // nothing happens.
    if (QWindow* window = widget->window()->windowHandle())
        window->startSystemMove();
}

} // namespace platform
