/*
 * Maps the shell's command numbers to actions on the main window and the player hooks.
 * ExecuteCommand wraps each run in HandlerGuard::RunBusy, so the status timer is off while the
 * command runs. Any exception is reported under the name "ExecuteCommand", including the one
 * mainWindow raises when there is no main window.
 */
#include "app/shell/ContextMenus.h"
#include "app/shell/HandlerGuard.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsFormGeneral.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/PopupPresenter.h"

#include <QCursor>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace modMain {

namespace {

::frmMDIMain& mainWindow()
{
    // The error is raised rather than the null pointer being used, so RunBusy reports it like any
    // other failure.
    if (!frmMDIMain)
        platform::raiseError(platform::kErrObjectNotSet, u"Jubilox"_s);
    return *frmMDIMain;
}

void runCommand(std::int16_t nCommand)
{
    ShellHooks& hooks = shellHooks();
    switch (nCommand) {
    // The File New menu pops up at the mouse pointer, as the context menus do.
    case 1: platform::popupPresenter().popup(*mainWindow().mnuFileNew, QCursor::pos()); break;
    case 2: clsFormGeneral().CloseMDIActiveForm(&mainWindow()); break;
    case 3: hooks.OpenMP3Playlist(QString(), kTrue); break;
    case 4: hooks.SavePlaylist(QString(), kFalse); break;
    case 5: hooks.RefreshMP3Database(kFalse); break;
    case 6: hooks.OpenMP3Search(); break;
    case 7: hooks.ShowOptions(); break;
    case 8: modGeneral::ShowListViewPopupMenu(kTrue); break;
    case 9: hooks.ZephloActionPlay(kFalse); break;
    case 10: hooks.ZephloPause(); break;
    case 11: hooks.ZephloStop(); break;
    case 12: hooks.ZephloPrevious(); break;
    case 13: hooks.ZephloNext(); break;
    // The main window's unload ends the program.
    case 14: mainWindow().close(); break;
    // All rows or the selected ones; clear the player's list; start playing; export the rows.
    case 30: hooks.ZephloAction(kFalse, kTrue, kTrue, kTrue); break;
    case 31: hooks.ZephloAction(kTrue, kTrue, kTrue, kTrue); break;
    // Commands 32 and 33 export the rows without clearing the player's list or starting playback.
    case 32: hooks.ZephloAction(kFalse, kFalse, kFalse, kTrue); break;
    case 33: hooks.ZephloAction(kTrue, kFalse, kFalse, kTrue); break;
    // Numbers outside 1 to 14 and 30 to 33 do nothing.
    default: break;
    }
}

} // namespace

void ExecuteCommand(std::int16_t nCommand)
{
    HandlerGuard::RunBusy(u"ExecuteCommand"_s, [nCommand] { runCommand(nCommand); });
}

} // namespace modMain
