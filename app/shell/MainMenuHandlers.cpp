/*
 * Maps the names of the main window's menu items to handlers and wires them up. The handlers
 * function builds one table from an item's name to a callable that takes the item's control-array
 * index. Connect walks every action under the main window, looks each one up by its object name
 * and connects its triggered signal to the matching entry. Each run goes through HandlerGuard,
 * reported under the item's name plus "_Click", and the tag dialogs also hold the busy flag. Most
 * entries either run a numbered command through modMain or call a ShellHooks operation. Connect
 * finds only the actions that exist when it runs, so actions added later get no handler.
 */
#include "app/shell/MainMenuHandlers.h"

#include "app/library/modGeneral.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/HandlerGuard.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/WindowMenu.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsAPIWindow.h"
#include "common/clsApp.h"
#include "common/clsForms.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "dialogs/about/clsAbout.h"
#include "platform/core/RuntimeError.h"
#include "platform/system/FileManager.h"
#include "platform/system/WindowCommands.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MdiArrange.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/WindowHandle.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QMenu>

#include <functional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace MainMenuHandlers {

namespace {

// A handler of an item; nIndex is the item's index in its control array, -1 outside one.
using Handler = std::function<void(int nIndex)>;

// The source named in the error raised when Find File runs while the active list has no selected
// item.
const QString kSource = u"Jubilox"_s;
constexpr std::int16_t kTitleString = 20;
constexpr std::int16_t kRowsOn = 1;
constexpr std::int16_t kRowsToggled = 3;

// Wraps a numbered command so it fits the Handler type. The index is ignored, so every element of
// a control array would run the same command.
Handler command(std::int16_t nCommand)
{
    return [nCommand](int) { modMain::ExecuteCommand(nCommand); };
}

// Adapts an operation that takes no index into a Handler, moving the operation into the returned
// closure.
Handler call(std::function<void()> operation)
{
    return [operation = std::move(operation)](int) { operation(); };
}

// Every row of the active track list selected (nMode 1) or turned over (nMode 3).
void selectRows(std::int16_t nMode)
{
    clsListView().SelectLVWRows(modListView::GetActiveLVW(), 1, 0, nMode, kTrue, kTrue);
}

// The tag dialogs hold the busy flag while they are open.
Handler tagDialog(const QString& cHandler, std::function<void(platform::ListViewControl*)> ShellHooks::*dialog)
{
    // dialog points to a std::function member of ShellHooks. The call therefore runs whatever
    // function that member of shellHooks() holds when the item is chosen, not when the handler is
    // built. cHandler names the run for HandlerGuard.
    return [cHandler, dialog](int) {
        HandlerGuard::RunBusy(cHandler, [dialog] { (shellHooks().*dialog)(modListView::GetActiveLVW()); });
    };
}

void showFindFile()
{
    platform::ListViewControl* lvw = modListView::GetActiveLVW();
    // With no active list there is nothing to show, so the item does nothing. With a list but no
    // selected row, an object-not-set error is raised under kSource instead.
    if (!lvw)
        return;
    const platform::ListItem* current = lvw->SelectedItem();
    if (!current)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    // The file manager is asked to show whatever the selected row's tag holds.
    platform::fileManager().showFile(current->Tag());
}

// The active child window's browse-method button of the index, set on; the window switches its
// method by itself. Without such a button nothing happens.
void selectBrowseMethod(frmMDIMain& frm, int nIndex)
{
    // Any exception thrown while the child window's controls are being found is swallowed, so the
    // item then simply does nothing.
    try {
        for (QWidget* control : platform::formControlsNamed(platform::activeMdiChild(&frm), u"optMethod"_s)) {
            auto* button = qobject_cast<QAbstractButton*>(control);
            // Example: the My Computer entry carries index 1, so choosing it checks the optMethod
            // button whose control-array index is also 1. Controls that are not QAbstractButton
            // are passed over.
            if (button && platform::controlArrayIndex(control) == nIndex)
                button->setChecked(true);
        }
    } catch (...) {
    }
}

// Our player plays through MPD and has no window of its own here: an item that would show one,
// or hide it, says so, where doing nothing would leave the user guessing.
void tellNoPlayerWindow(frmMDIMain& frm, const QString& cText)
{
    // The text goes to the status bar's panel named Message and replaces whatever that panel
    // showed.
    frm.sbrStatusBar->panel(u"Message"_s)->setText(cText);
}

void showPlayerWindow(frmMDIMain& frm, int nShowCommand, const QString& cNoWindow)
{
    const std::int32_t handle = shellHooks().GetZephloHandle();
    // Window 0 would stand for no window at all: nothing would happen, and nothing would say why.
    if (handle == 0 && nShowCommand != platform::ShowCommand::kHide) {
        clsMessage().MsgInfo(u"Zephlo is not running, so there is no player window to show."_s);
        return;
    }
    // A hide request reaches this call even when the handle is 0. Either way the status bar then
    // gets cNoWindow.
    clsAPIWindow().ShowWindow(handle, static_cast<std::int16_t>(nShowCommand));
    tellNoPlayerWindow(frm, cNoWindow);
}

// Used for player windows reached through a ShellHooks member rather than a window handle. The
// member's function runs first, then the status bar gets cNoWindow. frm is captured by reference,
// so it must outlive the menu connections.
Handler playerWindowCommand(frmMDIMain& frm, std::function<void()> ShellHooks::*command, const QString& cNoWindow)
{
    return call([&frm, command, cNoWindow] {
        (shellHooks().*command)();
        tellNoPlayerWindow(frm, cNoWindow);
    });
}

void showHelpContents()
{
    // There is no help file.
    platform::messagePresenter().show(
        {clsApp().appString(kTitleString), u"Yeah Right!"_s, platform::MessageStyle::kOkOnly});
}

// Built once per Connect call. The lambdas hold frm, and the ShellHooks object from shellHooks(),
// by reference, so both must live as long as the items' connections do. Several names share one
// numbered command: for example, the tray icon's Play and Exit run the same commands as the player
// menu's Play and the File menu's Exit.
QHash<QString, Handler> handlers(frmMDIMain& frm)
{
    ShellHooks& hooks = shellHooks();
    // Returns one Handler per arrangement. The four Window menu items share this body and differ
    // only in the value passed to arrangeMdiChildren.
    const auto arrange = [&frm](int arrangement) {
        return call([&frm, arrangement] { platform::arrangeMdiChildren(*frm.mdiArea, arrangement); });
    };
    // Names missing from this table, such as the Favourites items, the separators and the submenu
    // entries, get no handler, and Connect skips them.
    return {
        {u"mnuFileNewBrowser"_s, call([&hooks] { hooks.OpenMP3Browser(); })},
        {u"mnuFileNewPlaylist"_s, call([&hooks] { hooks.OpenMP3Playlist(QString(), kFalse); })},
        {u"mnuFileNewSearch"_s, call([&hooks] { hooks.OpenMP3Search(); })},
        {u"mnuFileClose"_s, command(2)},
        {u"mnuFileCloseAll"_s, call([&frm] { clsForms().UnloadForms(&frm); })},
        {u"mnuFileOpenPlayList"_s, command(3)},
        {u"mnuFileSavePlayList"_s, command(4)},
        {u"mnuFileSavePlayListAs"_s, call([&hooks] { hooks.SavePlaylist(QString(), kTrue); })},
        {u"mnuFileExit"_s, command(14)},

        {u"mnuEditCut"_s, call([&hooks] { hooks.EditCopy(u"x"_s); })},
        {u"mnuEditCopy"_s, call([&hooks] { hooks.EditCopy(u"c"_s); })},
        {u"mnuEditPaste"_s, call([&hooks] { hooks.EditPaste(); })},
        {u"mnuEditSelectAll"_s, call([] { selectRows(kRowsOn); })},

        {u"mnuTreeViewOpenBrowse"_s, call([&hooks] { hooks.OpenMP3Browser(); })},
        {u"mnuTreeViewBrowseMethod"_s, [&frm](int nIndex) { selectBrowseMethod(frm, nIndex); }},
        {u"mnuTreeViewRecurse"_s, call([&hooks] { hooks.RecurseFolder(QString(), nullptr); })},
        {u"mnuTreeViewColapse"_s, call([&hooks] { hooks.CollapseBrowserNode(); })},
        {u"mnuTreeViewColapseAll"_s, call([&hooks] { hooks.CollapseBrowserTree(); })},
        {u"mnuTreeViewNewFolder"_s, call([&hooks] { hooks.NewFolder(); })},
        {u"mnuTreeViewRenameFolder"_s, call([&hooks] { hooks.RenameFolder(); })},
        {u"mnuTreeViewDeleteFolder"_s, call([&hooks] { hooks.DeleteFolder(QString(), kTrue); })},
        {u"mnuTreeViewMoveFolder"_s, call([&hooks] { hooks.MoveOrCopyFolder(u"Move"_s); })},
        {u"mnuTreeViewCopyFolder"_s, call([&hooks] { hooks.MoveOrCopyFolder(u"Copy"_s); })},
        {u"mnuTreeViewDeletePlaylist"_s, call([&hooks] { hooks.DeletePlaylist(QString(), kTrue); })},
        {u"mnuTreeViewRefresh"_s, call([&hooks] { hooks.RefreshTreeView(); })},

        {u"mnuActionPlayFile"_s, command(30)},
        {u"mnuActionPlayFolder"_s, command(31)},
        {u"mnuActionQueueFile"_s, command(32)},
        {u"mnuActionQueueFolder"_s, command(33)},
        {u"mnuActionShuffleFolder"_s, call([] { modGeneral::ShuffleListView(); })},
        {u"mnuActionShuffleFolderPlay"_s, call([&hooks] {
             // The active list is shuffled first, so the player action that follows runs after the
             // list's order has changed.
             modGeneral::ShuffleListView();
             hooks.ZephloAction(kTrue, kTrue, kTrue, kTrue);
         })},
        {u"mnuActionPlayListSelected"_s, call([&hooks] { hooks.ChoosePlaylistAndAdd(kFalse); })},
        {u"mnuActionPlayListFolder"_s, call([&hooks] { hooks.ChoosePlaylistAndAdd(kTrue); })},
        {u"mnuActionPlayListSelectedRemove"_s,
         call([&hooks] { hooks.RemovePlaylistTracks(modListView::GetActiveLVW(), kTrue); })},
        {u"mnuActionPlayListAllRemove"_s,
         call([&hooks] { hooks.RemovePlaylistTracks(modListView::GetActiveLVW(), kFalse); })},
        {u"mnuActionSelectAll"_s, call([] { selectRows(kRowsOn); })},
        {u"mnuActionSelectInvert"_s, call([] { selectRows(kRowsToggled); })},
        {u"mnuActionProp"_s, tagDialog(u"mnuActionProp_Click"_s, &ShellHooks::EditTags)},
        {u"mnuActionPropAdv"_s, tagDialog(u"mnuActionPropAdv_Click"_s, &ShellHooks::EditTagsMulti)},
        {u"mnuActionMoreTarget"_s, call(showFindFile)},
        {u"mnuActionMoreRename"_s, call([&hooks] { hooks.LVWRenameFile(); })},
        {u"mnuActionMoreDelete"_s, call([&hooks] { hooks.LVWFileDelete(modListView::GetActiveLVW(), kFalse); })},
        {u"mnuActionMoreMove"_s, call([&hooks] { hooks.MoveOrCopyFiles(u"Move"_s); })},
        {u"mnuActionMoreCopy"_s, call([&hooks] { hooks.MoveOrCopyFiles(u"Copy"_s); })},

        {u"mnuZephloZephloShow"_s, call([&frm] {
             showPlayerWindow(frm, platform::ShowCommand::kShowNormal,
                              u"Zephlo has no window to show here: it plays through MPD without one."_s);
         })},
        {u"mnuZephloPlaylistShow"_s,
         playerWindowCommand(frm, &ShellHooks::ZephloShowPlayList,
                             u"Zephlo has no playlist window here: Get Current Playlist From Zephlo (F8) shows its list."_s)},
        {u"mnuZephloEQ"_s, playerWindowCommand(frm, &ShellHooks::ZephloShowEQ, u"Zephlo has no equalizer here."_s)},
        {u"mnuZephloHide"_s, call([&frm] {
             showPlayerWindow(frm, platform::ShowCommand::kHide, u"Zephlo has no window to hide here."_s);
         })},
        {u"mnuZephloClose"_s, call([&hooks] { hooks.ZephloKill(); })},
        {u"mnuZephloPlayList"_s, call([&hooks] { hooks.GetZephloPlaylist(kTrue); })},
        {u"mnuZephloPlayPlaylist"_s, call([&hooks] { hooks.PlayPlaylistFile(QString()); })},
        {u"mnuZephloRandom"_s, call([&hooks] { hooks.RandomSelection(kTrue); })},
        {u"mnuZephloRandomQueue"_s, call([&hooks] { hooks.RandomSelection(kFalse); })},
        {u"mnuZephloPlay"_s, command(9)},
        {u"mnuZephloPause"_s, command(10)},
        {u"mnuZephloStop"_s, command(11)},
        {u"mnuZephloPrevious"_s, command(12)},
        {u"mnuZephloNext"_s, command(13)},
        {u"mnuZephloPlayPause"_s, call([&hooks] { hooks.ZephloActionPlay(kTrue); })},
        {u"mnuZephloClearPlaylist"_s, call([&hooks] { hooks.ZephloClearPlayList(); })},
        {u"mnuZephloFade"_s, call([&hooks] { hooks.ZephloFadeToStop(); })},
        {u"mnuZephloPreferences"_s,
         playerWindowCommand(frm, &ShellHooks::ZephloPreferences, u"Zephlo has no preferences window here."_s)},
        {u"mnuZephloVolUp"_s, call([&hooks] { hooks.ZephloVolumeUp(); })},
        {u"mnuZephloVolDown"_s, call([&hooks] { hooks.ZephloVolumeDown(); })},

        {u"mnuToolsRefresh"_s, command(5)},
        {u"mnuToolsSearch"_s, command(6)},
        {u"mnuToolsOptions"_s, command(7)},

        {u"mnuWindowCascade"_s, arrange(platform::MdiArrangement::kCascade)},
        {u"mnuWindowTileHoriz"_s, arrange(platform::MdiArrangement::kTileHorizontal)},
        {u"mnuWindowTileVert"_s, arrange(platform::MdiArrangement::kTileVertical)},
        {u"mnuWindowArrangeIcons"_s, arrange(platform::MdiArrangement::kArrangeIcons)},

        {u"mnuHelpContents"_s, call(showHelpContents)},
        {u"mnuHelpAbout"_s, call([] { clsAbout().ShowAboutForm(); })},

        {u"mnuTrayIconPlay"_s, command(9)},
        {u"mnuTrayIconPause"_s, command(10)},
        {u"mnuTrayIconStop"_s, command(11)},
        {u"mnuTrayIconPrevious"_s, command(12)},
        {u"mnuTrayIconNext"_s, command(13)},
        {u"mnuTrayIconRestore"_s, call([&frm] {
             clsAPIWindow().ShowWindow(platform::windowHandle(&frm), platform::ShowCommand::kShowNormal);
         })},
        {u"mnuTrayIconExit"_s, command(14)},
    };
}

// Runs action each time menu is about to show, under HandlerGuard::RunReported with cHandler as
// its name. The menu is the connection's context, so the connection ends when the menu is
// destroyed.
void onOpen(QMenu* menu, const QString& cHandler, std::function<void()> action)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [cHandler, action = std::move(action)] {
        HandlerGuard::RunReported(cHandler, action);
    });
}

} // namespace

void Connect(frmMDIMain& frm)
{
    // The table is built once here, and each connection keeps its own copy of its handler, so the
    // table need not outlive this call.
    const QHash<QString, Handler> all = handlers(frm);
    for (QAction* item : frm.findChildren<QAction*>()) {
        // Looks an action up by its object name. A submenu's entry carries the menu's name, so
        // mnuAction's own entry is looked up too but finds nothing.
        const auto found = all.constFind(item->objectName());
        if (found == all.constEnd())
            continue;
        // Actions outside a control array have no index and pass -1. The three Browse Method
        // entries pass 0, 1 and 2 while sharing one handler.
        const int index = platform::controlArrayIndex(item).value_or(-1);
        // The item is the connection's context, so the connection goes away with the item. The
        // reported name is the table key plus _Click, for example mnuFileExit_Click.
        QObject::connect(item, &QAction::triggered, item, [handler = found.value(), index, name = found.key()] {
            HandlerGuard::RunReported(name + u"_Click"_s, [&handler, index] { handler(index); });
        });
    }
    // These three run on every opening of their menu, under _Click names of their own, apart from
    // the item handlers connected above.
    onOpen(frm.mnuAction, u"mnuAction_Click"_s, [] { modGeneral::ShowListViewPopupMenu(kFalse); });
    onOpen(frm.mnuTreeView, u"mnuTreeView_Click"_s, [] { modGeneral::ShowTreeViewPopupMenu(kFalse); });
    onOpen(frm.mnuWindow, u"mnuWindow_Click"_s, [&frm] { WindowMenu::ListChildWindows(*frm.mnuWindow, *frm.mdiArea); });
}

} // namespace MainMenuHandlers
