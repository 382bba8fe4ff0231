#pragma once

#include "platform/core/Flags.h"

#include "platform/ui/ListViewControl.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

// What the windows share of their track lists: setting one up, the double click, and finding
// the list the user works in or the shown list of a name.
namespace modListView {

// The track list that started the last drag: every list's drag start sets it to its window's
// active list, and every drop hands it to the playlist as the rows' source.
// It forgets a list that has been destroyed.
extern QPointer<platform::ListViewControl> lvwDragSource;

// The number of columns filled from catalogue fields; set by the first list set up.
extern std::int16_t nLVWFieldCount;

// Sets up a new track list (it has no columns yet): report view of the thirteen columns,
// several rows selectable, rows dragged out by themselves, and dropped rows taken by the
// window only on a list named "lvwMP3PlayList". The saved layout is restored, but a column
// the settings hide stays hidden whatever width the layout kept.
void InitMP3LVWColumns(platform::ListViewControl* lvw);

// Plays the selected rows of the active track list (the list's previous contents go), or with
// Options/DblClick not 0 adds them to the player's list.
void LVWDblClickAction();

// The track list last focused in the main window's active child window, when it still shows;
// nothing when there is none.
platform::ListViewControl* GetActiveLVW();

// The first shown control named cControlName (letter case ignored) on frm, or on the active
// child window when frm is nothing, when it is a track list. When there is none and lMsg is set,
// the user is told that no window has a cDescription; a failure tells nothing.
platform::ListViewControl* GetFormLVW(const QString& cControlName, const QString& cDescription,
                                      platform::Flag lMsg, QWidget* frm);

} // namespace modListView
