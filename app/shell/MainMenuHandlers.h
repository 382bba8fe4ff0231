#pragma once

class frmMDIMain;

// What each item of the main window's menus does when chosen, from the menu bar, by its
// shortcut key or from a popup: a numbered command, or the operation itself.
namespace MainMenuHandlers {

// Connects every item of frm's menus to its handler; the Action and Browse menus set their
// entries for the active child window when they open, and the Window menu lists the child windows.
void Connect(frmMDIMain& frm);

} // namespace MainMenuHandlers
