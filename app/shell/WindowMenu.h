#pragma once

class QMdiArea;
class QMenu;

// The Window menu's list of the open child windows, below its own items: one entry a shown
// child window, in the order they were opened, the active one checked; choosing one makes it
// the active window.
namespace WindowMenu {

// Lists the child windows of area anew at the end of mnuWindow.
void ListChildWindows(QMenu& mnuWindow, QMdiArea& area);

} // namespace WindowMenu
