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
#include "app/shell/modMain.h"
#include "app/shell/modZephloLink.h"
#include "app/tagging/modFileTasks.h"
#include "app/tagging/modTag.h"
#include "app/tagging/modTagMulti.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    PlayerHooks::Install();
    modZephloLink::InstallHooks();
    modMP3Playlist::InstallHooks();
    EditClip::InstallHooks();
    shellHooks().InitTrayIcons = modMain::InitTrayIcons;
    shellHooks().ShowOptions = ShowOptionsForm;
    shellHooks().ShowTotalTracks = modGeneral::ShowTotalTracks;
    shellHooks().EditTags = modTag::EditTags;
    shellHooks().EditTagsMulti = modTagMulti::EditTagsMulti;
    shellHooks().RefreshMP3Database = modMP3Refresh::RunRefreshMP3Database;
    shellHooks().RecurseFolder = modMP3Refresh::RecurseFolder;
    shellHooks().OpenMP3Browser = OpenMP3Browser;
    shellHooks().RefreshLVWFromFiles = modMP3Browser::RefreshLVWFromFiles;
    shellHooks().OpenMP3Search = modMP3Search::OpenMP3Search;
    shellHooks().FillMP3ListViewControl = FillBrowserWindowList;
    shellHooks().CollapseBrowserNode = modMP3Browser::CollapseBrowserNode;
    shellHooks().CollapseBrowserTree = modMP3Browser::CollapseBrowserTree;
    shellHooks().RefreshTreeView = modMP3Browser::RefreshTreeView;
    shellHooks().RefreshDirBrowser = modMP3Browser::RefreshDirBrowser;
    shellHooks().LVWRenameFile = modFileTasks::LVWRenameFile;
    shellHooks().LVWFileDelete = modFileTasks::LVWFileDelete;
    shellHooks().MoveOrCopyFiles = modFileTasks::MoveOrCopyFiles;
    shellHooks().NewFolder = modFileTasks::NewFolder;
    shellHooks().RenameFolder = modFileTasks::RenameFolder;
    shellHooks().DeleteFolder = modFileTasks::DeleteFolder;
    shellHooks().MoveOrCopyFolder = modFileTasks::MoveOrCopyFolder;
    shellHooks().DeletePlaylist = modFileTasks::DeletePlaylist;
    switch (modMain::Main()) {
    case modMain::StartResult::kRunning: return application.exec();
    case modMain::StartResult::kDuplicate: return 0;
    case modMain::StartResult::kFailed: break;
    }
    return 1;
}
