/*
 * Sets the player hooks of the process's one ShellHooks table. The status poll goes to
 * modPlayerStatus, and the window-handle query and each player command go to the shared
 * modZephloLink::oZephlo object, so code that calls shellHooks() reaches the player without
 * depending on it.
 */
#include "app/shell/PlayerHooks.h"

#include "app/shell/ShellHooks.h"
#include "app/shell/modPlayerStatus.h"
#include "app/shell/modZephloLink.h"
#include "zephlo/clsZephlo.h"

namespace PlayerHooks {

// Replaces whatever these hooks held before, the do-nothing defaults included, so calling it again
// only sets the same lambdas once more.
void Install()
{
    ShellHooks& hooks = shellHooks();
    hooks.UpdatePlayerStatus = [](platform::Flag bShowTime) { modPlayerStatus::UpdatePlayerStatus(bShowTime); };
    // The lambdas capture nothing and name the global oZephlo at each call, so they act on that
    // object as it stands when the hook runs.
    hooks.GetZephloHandle = [] { return modZephloLink::oZephlo.GetZephloHandle(); };
    hooks.ZephloPause = [] { modZephloLink::oZephlo.ZephloPause(); };
    hooks.ZephloStop = [] { modZephloLink::oZephlo.ZephloStop(); };
    hooks.ZephloPrevious = [] { modZephloLink::oZephlo.ZephloPrevious(); };
    hooks.ZephloNext = [] { modZephloLink::oZephlo.ZephloNext(); };
    hooks.ZephloShowPlayList = [] { modZephloLink::oZephlo.ZephloShowPlayList(); };
    hooks.ZephloShowEQ = [] { modZephloLink::oZephlo.ZephloShowEQ(); };
    hooks.ZephloKill = [] { modZephloLink::oZephlo.ZephloKill(); };
    hooks.ZephloClearPlayList = [] { modZephloLink::oZephlo.ZephloClearPlayList(); };
    hooks.ZephloFadeToStop = [] { modZephloLink::oZephlo.ZephloFadeToStop(); };
    hooks.ZephloPreferences = [] { modZephloLink::oZephlo.ZephloPreferences(); };
    hooks.ZephloVolumeUp = [] { modZephloLink::oZephlo.ZephloVolumeUp(); };
    hooks.ZephloVolumeDown = [] { modZephloLink::oZephlo.ZephloVolumeDown(); };
}

} // namespace PlayerHooks
