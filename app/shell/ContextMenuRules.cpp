/*
 * Turns a ChildWindowState into enable flags for the Action and Browse menus, as lists of entry
 * name and flag in menu order. Both builders share the name test and the folder-mode test. They
 * read only the state they are given, so one state always yields the same lists.
 */
#include "app/shell/ContextMenuRules.h"

#include "app/shell/MDIChildForm.h"

using namespace Qt::StringLiterals;

namespace ContextMenuRules {

namespace {

// These are compared with ChildWindowState::browseMethod, the array index of the checked optMethod
// button. The default of -1 matches neither.
constexpr int kFolderMethod = 1;
constexpr int kPlaylistMethod = 2;

// Case-insensitive, so a list named "LvwMP3PlayList" still counts as the playlist list.
bool named(const QString& name, const QString& wanted) { return name.compare(wanted, Qt::CaseInsensitive) == 0; }

// The folder tree shows and its selected folder is still on disk.
bool folderMode(const ChildWindowState& state)
{
    return state.browseMethod == kFolderMethod && !state.selectedFolder.isEmpty() && state.selectedFolderExists;
}

} // namespace

QList<EntryState> ActionMenu(const ChildWindowState& state)
{
    const bool rows = state.rows > 0;
    const bool selected = state.currentRowSelected;
    const bool playlistList = named(state.listName, u"lvwMP3PlayList"_s);
    const bool tagToolList = named(state.listName, u"lvwMP3TagMulti"_s);
    // The remove entries need the playlist list of a window other than the player's own. In the
    // player's playlist window with 3 rows and a selected current row, both removes stay off while
    // PlayFile and PlayFolder are on.
    const bool ownPlaylist = playlistList && !state.playerPlaylistWindow;
    // Rename, delete, move and copy act on files on disk, so they need a selected row and a
    // selected folder that still exists.
    const bool files = selected && folderMode(state);
    return {
        {u"mnuActionPlayFile"_s, selected},
        {u"mnuActionPlayFolder"_s, rows},
        {u"mnuActionQueueFile"_s, selected},
        {u"mnuActionQueueFolder"_s, rows},
        {u"mnuActionShuffleFolder"_s, rows},
        {u"mnuActionShuffleFolderPlay"_s, rows},
        {u"mnuActionPlayListSelected"_s, selected},
        {u"mnuActionPlayListFolder"_s, rows},
        {u"mnuActionPlayListSelectedRemove"_s, ownPlaylist && selected},
        {u"mnuActionPlayListAllRemove"_s, ownPlaylist && rows},
        {u"mnuActionSelectAll"_s, rows},
        {u"mnuActionSelectInvert"_s, rows},
        {u"mnuActionProp"_s, selected && !tagToolList},
        {u"mnuActionPropAdv"_s, selected && !tagToolList},
        {u"mnuActionMoreTarget"_s, selected},
        {u"mnuActionMoreRename"_s, files},
        {u"mnuActionMoreDelete"_s, files},
        {u"mnuActionMoreMove"_s, files},
        {u"mnuActionMoreCopy"_s, files},
    };
}

QList<EntryState> BrowseMenu(const ChildWindowState& state)
{
    // Compares, without case, the caption's base as MDIChildForm::CaptionBase gives it.
    const bool browser = named(MDIChildForm::CaptionBase(state.caption), u"browser"_s);
    const bool folder = folderMode(state);
    // The root of the one tree of folders; no folder is nearer the top than that.
    const bool changeable = folder && state.selectedFolder != u"/"_s;
    // Unlike the list name, the picture key must equal "Playlist" exactly, case included.
    const bool playlist = state.browseMethod == kPlaylistMethod && state.selectedPlaylistNodeImage == u"Playlist"_s;
    return {
        {u"mnuTreeViewBrowse"_s, browser},
        {u"mnuTreeViewRecurse"_s, folder},
        {u"mnuTreeViewColapse"_s, browser},
        {u"mnuTreeViewColapseAll"_s, browser},
        {u"mnuTreeViewNewFolder"_s, folder},
        {u"mnuTreeViewRenameFolder"_s, changeable},
        {u"mnuTreeViewDeleteFolder"_s, changeable},
        {u"mnuTreeViewMoveFolder"_s, changeable},
        {u"mnuTreeViewCopyFolder"_s, changeable},
        {u"mnuTreeViewDeletePlaylist"_s, playlist},
        {u"mnuTreeViewRefresh"_s, browser},
    };
}

} // namespace ContextMenuRules
