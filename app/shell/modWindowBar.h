#pragma once

#include "platform/core/Flags.h"

#include <cstdint>

class MDIChildForm;
class QWidget;

// The window bar: one tab for each child window opened since the program started, labelled with
// the window's caption. Tab 0 is the bar's hidden first tab, so the first child window gets tab
// 1; numbers are never reused, and a closed window leaves its tab hidden; once no window is left,
// the bar is empty. Every operation does nothing while the window bar is hidden, and ends
// silently when it fails.
namespace modWindowBar {

// Gives a newly opened child window its tab, makes it the current one and sets nMDITabNo.
void AddWindowTab(MDIChildForm& frm);
void RemoveWindowTab(std::int16_t nTab);
void SelectWindowTab(std::int16_t nTab);
// Copies the window's caption to its tab.
void SetWindowTabCaption(const QWidget& frm, std::int16_t nTab);
// True while the program itself changes the tabs: a tab click is then not the user's.
platform::Flag IsWindowBarBusy();
// The window the tab was made for, while it is open; nullptr for a closed window's tab, for tab
// 0 and while the window bar is hidden.
QWidget* WindowOfTab(int nTab);

} // namespace modWindowBar
