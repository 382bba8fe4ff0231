#pragma once

#include "platform/system/ForeignWindows.h"
#include "platform/system/WindowProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The sending side of the windows of this user's programs (WindowProtocol.h): finding them,
// and sending, posting and copying data to them. For the user-interface thread: a send waits
// without letting events run, as the program expects of a blocking send.
namespace platform {

// The windows registered in the window folder, in the order of their handles. A window whose
// program ended, or that runs as another user, is not among them.
QList<WindowEntry> registeredWindows();

// The first registered window whose class name and title are the ones given, letter case
// ignored; an empty class name or title matches any. 0 when there is none.
std::int32_t findWindow(const QString& className, const QString& title);

// Sends the message and waits for the answer, for timeoutMs at most. Nothing when no window
// has the handle, when it gives no answer in time, or when it goes away meanwhile.
std::optional<std::int32_t> sendMessage(std::int32_t handle, std::uint32_t message, std::int32_t wParam,
                                        std::int32_t lParam, int timeoutMs, const QByteArray& data = {});

// Hands the message to the window without waiting for it to be handled. False when no window
// has the handle or the message could not be handed over.
bool postMessage(std::int32_t handle, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                 const QByteArray& data = {});

// Moves or restacks the window, as SetWindowPos would, without waiting.
bool setWindowPlacement(std::int32_t handle, const WindowPlacement& placement);

// The source through which the program's window commands reach these windows; it is the
// installed source from the start (ForeignWindows.h).
ForeignWindowSource& registeredWindowSource();

} // namespace platform
