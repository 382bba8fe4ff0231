#include "app/shell/PlayerHooks.h"

#include "app/shell/ShellHooks.h"
#include "app/shell/modPlayerStatus.h"
#include "zephlo/clsZephlo.h"

namespace PlayerHooks {

void Install()
{
    ShellHooks& hooks = shellHooks();
    hooks.UpdatePlayerStatus = [](platform::Flag bShowTime) { modPlayerStatus::UpdatePlayerStatus(bShowTime); };
    hooks.GetZephloHandle = [] { return clsZephlo().GetZephloHandle(); };
    hooks.ZephloPause = [] { clsZephlo().ZephloPause(); };
    hooks.ZephloStop = [] { clsZephlo().ZephloStop(); };
    hooks.ZephloPrevious = [] { clsZephlo().ZephloPrevious(); };
    hooks.ZephloNext = [] { clsZephlo().ZephloNext(); };
    hooks.ZephloShowPlayList = [] { clsZephlo().ZephloShowPlayList(); };
    hooks.ZephloShowEQ = [] { clsZephlo().ZephloShowEQ(); };
    hooks.ZephloKill = [] { clsZephlo().ZephloKill(); };
    hooks.ZephloClearPlayList = [] { clsZephlo().ZephloClearPlayList(); };
    hooks.ZephloFadeToStop = [] { clsZephlo().ZephloFadeToStop(); };
    hooks.ZephloPreferences = [] { clsZephlo().ZephloPreferences(); };
    hooks.ZephloVolumeUp = [] { clsZephlo().ZephloVolumeUp(); };
    hooks.ZephloVolumeDown = [] { clsZephlo().ZephloVolumeDown(); };
}

} // namespace PlayerHooks
