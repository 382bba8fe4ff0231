/*
 * Keeps eleven icon records and turns each call into an add, modify or delete request to the
 * notification area for one record. InitTrayIcon fills a record with the notify window, icon, tip
 * and callback message. ModifyTrayIconToolTip rewrites only the id, flags and tip, so it sends the
 * window stored earlier, and KillTrayIcon sends the record unchanged. Every icon uses id 1, and
 * IsTrayIconVisible only reads the records.
 */
#include "common/modTrayIcon.h"

#include "platform/ui/NotificationArea.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/WindowHandle.h"

#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace modTrayIcon {

namespace {

using platform::NotificationArea;
using platform::NotifyIconData;
namespace IconFlag = platform::NotifyIconFlag;

const QString kSource = u"Common"_s;
constexpr std::int32_t kIconId = 1;
// The tip field holds 64 characters with the closing NUL.
constexpr qsizetype kMaxTipLength = 63;

// All three requests share this bounds check; an index outside 0 to 10 raises an error before any
// record is touched.
NotifyIconData& slot(std::int16_t nIndex)
{
    if (nIndex < 0 || nIndex >= kSlotCount)
        platform::raiseError(platform::kErrSubscriptOutOfRange, kSource);
    return trayIconSlots()[static_cast<std::size_t>(nIndex)];
}

QString tipField(const QString& cToolTip)
{
    if (cToolTip.size() <= kMaxTipLength)
        return cToolTip;
    // When the cut would fall inside a surrogate pair, the high half is dropped too: a 70-unit tip
    // whose 63rd unit is a high surrogate keeps 62 units.
    const qsizetype length = cToolTip.at(kMaxTipLength - 1).isHighSurrogate() ? kMaxTipLength - 1 : kMaxTipLength;
    return cToolTip.left(length);
}

QIcon pictureOf(QWidget* picIcon)
{
    if (!picIcon)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    // A label showing a pixmap gives that pixmap; a label without one, or any other widget, falls
    // back to its window icon.
    if (const auto* picture = qobject_cast<QLabel*>(picIcon)) {
        const QPixmap pixmap = picture->pixmap();
        if (!pixmap.isNull())
            return QIcon(pixmap);
    }
    return picIcon->windowIcon();
}

} // namespace

std::array<NotifyIconData, kSlotCount>& trayIconSlots()
{
    static std::array<NotifyIconData, kSlotCount> table;
    return table;
}

void InitTrayIcon(std::int16_t nIndex, QWidget* picNotify, const QString& cToolTip, QWidget* picIcon)
{
    try {
        NotifyIconData& data = slot(nIndex);
        if (!picNotify)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        data.window = platform::windowHandle(picNotify);
        data.id = kIconId;
        data.flags = IconFlag::kMessage | IconFlag::kIcon | IconFlag::kTip;
        data.callbackMessage = NotificationArea::kMouseMoveMessage;
        data.icon = pictureOf(picIcon);
        data.tip = tipField(cToolTip);
        NotificationArea::notify(NotificationArea::Request::Add, data);
    } catch (...) {
    }
}

void KillTrayIcon(std::int16_t nIndex)
{
    try {
        // slot is evaluated before notify, so a bad index raises and no request is sent.
        NotificationArea::notify(NotificationArea::Request::Delete, slot(nIndex));
    } catch (...) {
    }
}

void ModifyTrayIconToolTip(std::int16_t nIndex, const QString& cToolTip)
{
    try {
        NotifyIconData& data = slot(nIndex);
        data.id = kIconId;
        // The flags left by InitTrayIcon are overwritten with the tip flag alone.
        data.flags = IconFlag::kTip;
        data.tip = tipField(cToolTip);
        NotificationArea::notify(NotificationArea::Request::Modify, data);
    } catch (...) {
    }
}

platform::Flag IsTrayIconVisible()
{
    const auto& table = trayIconSlots();
    return platform::toFlag(std::any_of(table.begin(), table.end(), [](const NotifyIconData& data) {
        // A record never initialised keeps window 0 and is skipped without asking the notification
        // area.
        return data.window != 0 && NotificationArea::isShown(data.window, data.id);
    }));
}

} // namespace modTrayIcon
