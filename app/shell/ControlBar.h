#pragma once

class frmMDIMain;
class QAction;

// The player's control bar on the main window: its buttons, the press-and-hold volume buttons,
// the position slider, and the status timer that polls the player.
namespace ControlBar {

// Fills the player toolbar and connects the bar's controls and both timers to their handlers.
void Connect(frmMDIMain& frm);

// The handlers, for the timers and the controls that drive them.
void tmrTimer_Timer(frmMDIMain& frm);
void tmrVolume_Timer(frmMDIMain& frm);
void tlbZephlo_ButtonClick(frmMDIMain& frm, const QAction* Button);
// The slider's new place, in percent of the playing track, is where the player jumps to. Any
// failure ends it silently.
void sliZephlo_Change(int nValue);

} // namespace ControlBar
