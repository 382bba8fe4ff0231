#pragma once

#include <cstdint>

class QWidget;

namespace platform {
class FolderTreeControl;
class ListViewControl;
class TreeViewControl;
} // namespace platform

// The controls of the main window's active browser window, found by their names, for the
// commands that act on it from outside. A window without the control named (another kind of
// window, or none) fails with "object not set", which the command's own report then tells.
namespace BrowserControls {

QWidget* ActiveBrowser();
platform::FolderTreeControl& DirBrowser(QWidget* frm);
platform::TreeViewControl& PlaylistBrowser(QWidget* frm);
// The shown element of the window's lvwMP3Files, the list of its current browse method.
platform::ListViewControl& TrackList(QWidget* frm);
// The handle of the window the shell's boxes belong to: frm, else the main window.
std::int32_t OwnerHandle(QWidget* frm);

} // namespace BrowserControls
