#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

class FileListBox;
class frmMP3Browser;

namespace platform {
class FolderTreeItem;
class ListViewControl;
class Node;
} // namespace platform

// A browser's track list filled with what its tree has selected.
namespace modMP3Browser {

// Shows in lvw what a browser's tree has selected: with nMethod 0 the catalogue rows of a
// catalogue tree node, with 2 the tracks of a playlist tree's file node (any other node of that
// tree empties the list). The list ends sorted by the column it was sorted by, by No in place of
// the shuffle key, ascending. Then the caption of lvw's window shows the node's text as its
// detail, and the window's status bar the rows' count and time; both also after a cancelled or
// failed fill, which leaves the list empty when it failed before any row came. Errors are
// reported.
void FillMP3ListViewControl(const platform::Node* node, platform::ListViewControl* lvw, FileListBox& filDirBrowser,
                            std::int16_t nMethod);
// The same for the folder tree (nMethod 1): the music files directly in the folder, whose
// catalogue rows are first brought up to date; the caption's detail is its full path. A folder
// query that fails is reported once, by the query, and shows an empty list.
void FillMP3ListViewControl(const platform::FolderTreeItem& folder, platform::ListViewControl* lvw,
                            FileListBox& filDirBrowser, std::int16_t nMethod);

// Replaces lvw's rows by those of the catalogue query cSQL, in its order: keyed "Track" and
// their running number, tagged with their file's path, the running number zero-padded to the
// width of the row count. With bLock the list is not redrawn meanwhile. Behind the progress
// dialog from the progress threshold on; a cancel keeps the rows read so far. Errors, an empty
// query text among them, are reported; the rows read before them stay.
void FillLVWFromSQL(const QString& cSQL, platform::ListViewControl* lvw, platform::Flag bLock);

// A browser window's catalogue tree shown the first time: the node saved in the tree's profile
// (selected again when the profile asks for it) listed in the window's own shown track list.
// Without a saved node, or with one the tree no longer holds, nothing changes and nothing is said.
void RestoreMP3BrowserNode(frmMP3Browser& frm);

} // namespace modMP3Browser
