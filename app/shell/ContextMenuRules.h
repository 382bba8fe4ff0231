#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// Which entries of the Action and Browse menus can be chosen, from what they would act on in
// the main window's active child window. Nothing here reads a window: the caller reads the
// state, so the rules hold for every kind of window the same way.
namespace ContextMenuRules {

// What the rules read of the active child window; each field is empty, 0 or false when what it
// reads does not exist (no child window, no track list, no such control).
struct ChildWindowState {
    // The window's caption.
    QString caption;
    // The active track list: its rows, whether its current row exists and is selected, its name.
    std::int32_t rows = 0;
    bool currentRowSelected = false;
    QString listName;
    // The window is the playlist window that follows the player.
    bool playerPlaylistWindow = false;
    // The index of the browse-method button that is on; -1 for none.
    int browseMethod = -1;
    // The folder selected in the folder tree, and whether it still exists on disk.
    QString selectedFolder;
    bool selectedFolderExists = false;
    // The picture key of the node selected in the playlist tree.
    QString selectedPlaylistNodeImage;
};

struct EntryState {
    QString name;
    bool enabled = false;
    bool operator==(const EntryState&) const = default;
};

// The Action menu's entries with a rule, in the menu's order.
QList<EntryState> ActionMenu(const ChildWindowState& state);
// The Browse menu's entries with a rule, in the menu's order ("Open Browser" has none: it is
// always there to choose).
QList<EntryState> BrowseMenu(const ChildWindowState& state);

} // namespace ContextMenuRules
