#pragma once

#include "platform/system/ForeignWindows.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace platform {

// Show commands with the numbers the window interfaces pass.
namespace ShowCommand {
inline constexpr int kHide = 0;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowNoActivate = 4;
inline constexpr int kShow = 5;
inline constexpr int kMinimize = 6;
inline constexpr int kShowMinNoActive = 7;
inline constexpr int kShowNA = 8;
inline constexpr int kRestore = 9;
inline constexpr int kShowDefault = 10;
inline constexpr int kForceMinimize = 11;
} // namespace ShowCommand

// Windows reached by handle: the program's own windows and controls, and the windows of other
// programs that the installed foreign window source knows.

// The top-level windows, front to back: the program's own (the active one first), then those
// of other programs. Windows that were unloaded are not listed.
QList<WindowEntry> topLevelWindows();

bool windowExists(std::int32_t handle);
// A window's title; a control's text. Empty for no window.
QString windowText(std::int32_t handle);
QString widgetText(const QWidget* widget);
// The direct children of a window or control that are controls themselves, front to back.
QList<QWidget*> childControls(const QWidget* widget);

// Runs a show command; 1 when the window was visible before, 0 otherwise (and for no window).
int showWindow(std::int32_t handle, int command);
// Asks the window to close, as its close button does.
void closeWindow(std::int32_t handle);
// Brings the window to the front and gives it the keyboard focus.
void activateWindow(std::int32_t handle);
// The program's active window, 0 when none of its windows is active.
std::int32_t activeWindowHandle();

// The program's own windows only:
void setWindowTopmost(std::int32_t handle, bool topmost);
// Makes a window stay above its owner and go with it when minimised; owner 0 for none.
void setWindowOwner(std::int32_t handle, std::int32_t ownerHandle);
// Lets the window system move the window with the mouse, as dragging its title bar does.
void startWindowDrag(std::int32_t handle);

} // namespace platform
