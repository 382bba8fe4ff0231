/*
 * Keeps every tray icon requested, keyed by window handle and identifier, in one process-wide
 * table, whether or not the desktop has a tray. Add, Modify and Delete merge the flagged fields
 * into the stored entry and copy them to the QSystemTrayIcon where one exists. A click on that
 * icon is looked up by its key and sent to the owning window as a synthetic mouse move.
 */
#include "platform/ui/NotificationArea.h"

#include "platform/ui/WindowHandle.h"

#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QSystemTrayIcon>

namespace platform {

namespace {

struct Entry {
    // The merged state: fields from earlier requests stay until a later request flags them.
    NotifyIconData data;
    // Null for an icon added without a tray; QPointer also becomes null once the tray object is
    // destroyed.
    QPointer<QSystemTrayIcon> tray;
};

using IconKey = QPair<std::int32_t, std::int32_t>;

QHash<IconKey, Entry>& icons()
{
    static QHash<IconKey, Entry> map;
    return map;
}

std::optional<bool>& availableForTesting()
{
    static std::optional<bool> available;
    return available;
}

std::int32_t mouseMessage(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    // Qt's activation reasons become mouse message numbers; an unknown reason reports a plain
    // mouse move.
    case QSystemTrayIcon::Trigger: return 514;
    case QSystemTrayIcon::DoubleClick: return 515;
    case QSystemTrayIcon::Context: return 517;
    case QSystemTrayIcon::MiddleClick: return 520;
    case QSystemTrayIcon::Unknown: break;
    }
    return NotificationArea::kMouseMoveMessage;
}

void tellWindow(const IconKey& key, QSystemTrayIcon::ActivationReason reason)
{
    const auto it = icons().constFind(key);
    // Only icons whose callback message is the mouse-move message tell their window; any other
    // number sends nothing.
    if (it == icons().constEnd() || it->data.callbackMessage != NotificationArea::kMouseMoveMessage)
        return;
    const std::int32_t handle = it->data.window;
    QWidget* window = widgetForHandle(handle);
    if (!window)
        return;
    // The message number travels as the x position: a double click gives x 515 and y 0.
    const QPointF where(mouseMessage(reason), 0);
    QMouseEvent move(QEvent::MouseMove, where, window->mapToGlobal(where), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // A mouse move without a button reaches only a window that tracks the mouse, and one
    // the window leaves unhandled would go on to its parent. The window's handler may
    // close it, so it is looked up again afterwards.
    const bool wasTracking = window->hasMouseTracking();
    // Stored negated, so the restore below passes !wasPropagating to put the attribute back as it
    // was.
    const bool wasPropagating = !window->testAttribute(Qt::WA_NoMousePropagation);
    window->setMouseTracking(true);
    window->setAttribute(Qt::WA_NoMousePropagation);
    QCoreApplication::sendEvent(window, &move);
    if (QWidget* stillThere = widgetForHandle(handle)) {
        stillThere->setMouseTracking(wasTracking);
        stillThere->setAttribute(Qt::WA_NoMousePropagation, !wasPropagating);
    }
}

void apply(Entry& entry, const NotifyIconData& data)
{
    // Only flagged fields are taken: flags 6 changes the icon and tip and keeps the message.
    if (data.flags & NotifyIconFlag::kMessage)
        entry.data.callbackMessage = data.callbackMessage;
    if (data.flags & NotifyIconFlag::kIcon)
        entry.data.icon = data.icon;
    if (data.flags & NotifyIconFlag::kTip)
        entry.data.tip = data.tip;
    // The tray always gets the merged icon and tip, not only the fields just changed.
    if (entry.tray) {
        entry.tray->setIcon(entry.data.icon);
        entry.tray->setToolTip(entry.data.tip);
    }
}

} // namespace

bool NotificationArea::notify(Request request, const NotifyIconData& data)
{
    const IconKey key(data.window, data.id);
    auto it = icons().find(key);
    switch (request) {
    case Request::Add: {
        if (it != icons().end())
            return false;
        // Only window and id are set here; the rest comes through apply, so an Add without flags
        // stores an empty icon and tip.
        Entry& entry = icons()[key];
        entry.data.window = data.window;
        entry.data.id = data.id;
        if (isAvailable()) {
            // Parented to the application, so it is destroyed with the application at the latest.
            entry.tray = new QSystemTrayIcon(QCoreApplication::instance());
            // The handler captures the key, not the entry, and looks it up when it fires, so a
            // click arriving after Delete finds nothing and sends nothing.
            QObject::connect(entry.tray, &QSystemTrayIcon::activated,
                             [key](QSystemTrayIcon::ActivationReason reason) { tellWindow(key, reason); });
        }
        apply(entry, data);
        if (entry.tray)
            entry.tray->show();
        return true;
    }
    case Request::Modify:
        if (it == icons().end())
            return false;
        apply(*it, data);
        return true;
    case Request::Delete:
        if (it == icons().end())
            return false;
        // The request may come from a handler of this very icon's click.
        if (it->tray) {
            // deleteLater puts off destruction until control returns to the event loop.
            it->tray->hide();
            it->tray->deleteLater();
        }
        icons().erase(it);
        return true;
    }
    return false;
}

bool NotificationArea::isAvailable()
{
    if (availableForTesting())
        return *availableForTesting();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool NotificationArea::isShown(std::int32_t window, std::int32_t id)
{
    const QSystemTrayIcon* tray = trayIcon(window, id);
    // A tray without an icon counts as not shown, such as one added without the icon flag.
    return tray && tray->isVisible() && !tray->icon().isNull();
}

QSystemTrayIcon* NotificationArea::trayIcon(std::int32_t window, std::int32_t id)
{
    const auto it = icons().constFind(IconKey(window, id));
    // Null both for an unknown key and for an icon kept without a tray.
    return it == icons().constEnd() ? nullptr : it->tray.data();
}

void NotificationArea::setAvailableForTesting(std::optional<bool> available) { availableForTesting() = available; }

} // namespace platform
