#pragma once

#include <QString>

#include <functional>

// The main window's handlers (commands, toolbar buttons, menu items, popup entries) run through
// these, so that a failure inside one is reported with the handler's name and the program goes
// on as before it.
namespace HandlerGuard {

// Reports a failure of action with the system error message, naming cHandler.
void RunReported(const QString& cHandler, const std::function<void()>& action);

// The same with the status timer, the shell's busy flag, off while action runs and while its
// failure is reported; on again afterwards unless the main window has been unloaded meanwhile.
void RunBusy(const QString& cHandler, const std::function<void()>& action);

} // namespace HandlerGuard
