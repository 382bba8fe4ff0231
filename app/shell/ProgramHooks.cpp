#include "app/shell/ProgramHooks.h"

#include "app/library/TrackListExport.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Refresh.h"
#include "app/shell/PlayerHooks.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmOptions.h"
#include "app/tagging/modTag.h"

namespace ProgramHooks {

void Install()
{
    PlayerHooks::Install();
    ShellHooks& hooks = shellHooks();
    hooks.ShowOptions = ShowOptionsForm;
    hooks.ShowTotalTracks = modGeneral::ShowTotalTracks;
    hooks.EditTags = modTag::EditTags;
    hooks.RefreshMP3Database = modMP3Refresh::RunRefreshMP3Database;
    hooks.RecurseFolder = modMP3Refresh::RecurseFolder;
    hooks.RefreshLVWFromFiles = modMP3Browser::RefreshLVWFromFiles;
}

} // namespace ProgramHooks
