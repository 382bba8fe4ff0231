#pragma once

#include "platform/core/Flags.h"

// The main window's Action and Browse menus, which also serve as the context menus of the
// child windows' track lists and trees.
namespace modGeneral {

// Sets the Action menu's entries for the main window's active child window and, with bShow,
// pops the menu up at the mouse pointer over that window (without one, nothing pops up). What
// cannot be read counts as absent, an entry that cannot be set keeps its state, and nothing is
// reported.
void ShowListViewPopupMenu(platform::Flag bShow);

// The same for the Browse menu, which the main window pops up, with or without a child window.
void ShowTreeViewPopupMenu(platform::Flag bShow);

} // namespace modGeneral
