#pragma once

#include <QString>

class QWidget;

// What the Browse menu and the file operations do to a browser window's trees from outside the
// window. They find the window's controls by name (optMethod, tvwMP3Browser, tvwDirBrowser,
// tvwPlaylistBrowser, lvwMP3Files), so they work on any child window that has them, and act on
// the tree of the method whose button is selected. While they collapse nodes the window's
// property "bPreventCollapseRefresh" is true, so that the window's own collapse handler leaves
// the track list to them; it is false again however they end.
namespace modMP3Browser {

// Collapses the parent of the active browser window's selected node or folder, selects it,
// scrolls it into view and lists its tracks. Any failure (a root has no parent) ends it quietly,
// keeping what was done.
void CollapseBrowserNode();

// Collapses the active browser window's tree and lists the tracks of what is then selected: the
// catalogue tree keeps its root expanded, the folder tree selects its root folder, the playlist
// tree collapses whole. The list is filled once. Any failure ends it quietly.
void CollapseBrowserTree();

// Reads the disk again into frm's folder tree, selects cFolder in it and lists that folder's
// music files, rescanned, with their totals in the window's status bar. Errors go to the
// caller.
void RefreshDirBrowser(QWidget* frm, const QString& cFolder);

// Browse > "Refresh Window".
void RefreshTreeView();

} // namespace modMP3Browser
