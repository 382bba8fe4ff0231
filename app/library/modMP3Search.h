#pragma once

#include "platform/core/Flags.h"

namespace platform {
class ListViewControl;
}

// The search windows.
namespace modMP3Search {

// Opens a new search window in the main window, with its window-bar tab.
void OpenMP3Search();

// Runs a search of the window that holds lvw into lvw: with bQuick its quick-search box in
// every field, otherwise its field boxes; by its And/Or choice and "Match Anywhere In Field".
// The rows end sorted ascending by the list's sort column, the window's status bar shows their
// count and time and its caption what was searched. A failure is reported.
void FillMP3Search(platform::ListViewControl* lvw, platform::Flag bQuick);

} // namespace modMP3Search
