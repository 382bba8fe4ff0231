/*
 * Wires the program's parts into the process's ShellHooks table in one call. The player hooks go
 * first, then the hooks that modZephloLink, modMP3Playlist and EditClip set themselves. The rest
 * are assigned here directly from the library, tagging, tray and options code. Until this runs,
 * each hook keeps its do-nothing default, so it has to come before start-up calls any of them.
 */
#include "app/shell/ProgramHooks.h"

#include "app/library/BrowserNavigation.h"
#include "app/library/EditClip.h"
#include "app/library/TrackListExport.h"
#include "app/library/frmMP3Browser.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Playlist.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/modMP3Search.h"
#include "app/shell/PlayerHooks.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/TrayIcons.h"
#include "app/shell/frmOptions.h"
#include "app/shell/modZephloLink.h"
#include "app/tagging/modFileTasks.h"
#include "app/tagging/modTag.h"
#include "app/tagging/modTagMulti.h"

namespace ProgramHooks {

void Install()
{
    // The installers run before the assignments below, so any hook an installer also sets ends up
    // holding the function assigned here.
    PlayerHooks::Install();
    modZephloLink::InstallHooks();
    modMP3Playlist::InstallHooks();
    EditClip::InstallHooks();
    ShellHooks& hooks = shellHooks();
    // The modMain function in TrayIcons.cpp, which adds only the icons whose settings are on.
    hooks.InitTrayIcons = modMain::InitTrayIcons;
    hooks.ShowOptions = ShowOptionsForm;
    hooks.ShowTotalTracks = modGeneral::ShowTotalTracks;
    hooks.EditTags = modTag::EditTags;
    hooks.EditTagsMulti = modTagMulti::EditTagsMulti;
    hooks.RefreshMP3Database = modMP3Refresh::RunRefreshMP3Database;
    hooks.RecurseFolder = modMP3Refresh::RecurseFolder;
    // These two take functions found through the included headers rather than a
    // namespace-qualified name.
    hooks.OpenMP3Browser = OpenMP3Browser;
    hooks.RefreshLVWFromFiles = modMP3Browser::RefreshLVWFromFiles;
    hooks.OpenMP3Search = modMP3Search::OpenMP3Search;
    hooks.FillMP3ListViewControl = FillBrowserWindowList;
    hooks.CollapseBrowserNode = modMP3Browser::CollapseBrowserNode;
    hooks.CollapseBrowserTree = modMP3Browser::CollapseBrowserTree;
    hooks.RefreshTreeView = modMP3Browser::RefreshTreeView;
    hooks.RefreshDirBrowser = modMP3Browser::RefreshDirBrowser;
    // The file, folder and playlist tasks all come from modFileTasks; ShellHooks.h describes what
    // their arguments mean.
    hooks.LVWRenameFile = modFileTasks::LVWRenameFile;
    hooks.LVWFileDelete = modFileTasks::LVWFileDelete;
    hooks.MoveOrCopyFiles = modFileTasks::MoveOrCopyFiles;
    hooks.NewFolder = modFileTasks::NewFolder;
    hooks.RenameFolder = modFileTasks::RenameFolder;
    hooks.DeleteFolder = modFileTasks::DeleteFolder;
    hooks.MoveOrCopyFolder = modFileTasks::MoveOrCopyFolder;
    hooks.DeletePlaylist = modFileTasks::DeletePlaylist;
}

} // namespace ProgramHooks
