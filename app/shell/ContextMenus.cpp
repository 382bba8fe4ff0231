/*
 * Reads the main window's active child window into a ChildWindowState, passes it to
 * ContextMenuRules, and applies the resulting flags to the main menu's actions, then pops the menu
 * up at the cursor if asked. Each reading and each setting runs inside attempt, which swallows any
 * exception. A failing control therefore leaves only its own fields at their defaults, and a
 * missing entry leaves only that entry unchanged. Nothing here reports a failure to the user.
 */
#include "app/shell/ContextMenus.h"

#include "app/shell/ContextMenuRules.h"
#include "app/shell/MainMenuTree.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsFile.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/Node.h"
#include "platform/ui/PopupPresenter.h"
#include "platform/ui/TreeViewControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QMenu>

using namespace Qt::StringLiterals;
using ContextMenuRules::ChildWindowState;
using ContextMenuRules::EntryState;

namespace modGeneral {

namespace {

// A reading that fails leaves its part of the state as it was: absent.
template <typename Read>
void attempt(Read read)
{
    // Every exception type is caught, not only the runtime errors.
    try {
        read();
    } catch (...) {
    }
}

// Returns the first control of that name that is also of type Control, skipping same-named
// controls of other types. Returns nullptr when there is none.
template <typename Control>
Control* firstNamed(QWidget* form, const QString& name)
{
    for (QWidget* control : platform::formControlsNamed(form, name)) {
        if (auto* found = qobject_cast<Control*>(control))
            return found;
    }
    return nullptr;
}

ChildWindowState readState(QWidget* child)
{
    ChildWindowState state;
    // With no child, every field keeps its default, and ActionMenu then turns off all of its
    // entries.
    if (!child)
        return state;
    attempt([&] { state.caption = child->windowTitle(); });
    attempt([&] {
        // listName is set before the rows are counted. If counting fails, the name stays while
        // rows and selection stay at 0 and false.
        platform::ListViewControl* lvw = modListView::GetActiveLVW();
        if (!lvw)
            return;
        state.listName = lvw->objectName();
        state.rows = lvw->ListItems().Count();
        const platform::ListItem* current = lvw->SelectedItem();
        state.currentRowSelected = current && current->Selected();
    });
    attempt([&] { state.playerPlaylistWindow = shellHooks().GetZephloPlaylistForm() == child; });
    attempt([&] {
        // If several optMethod buttons report checked, the last one read wins. A checked button
        // with no array index gives -1.
        for (QWidget* control : platform::formControlsNamed(child, u"optMethod"_s)) {
            const auto* button = qobject_cast<QAbstractButton*>(control);
            if (button && button->isChecked())
                state.browseMethod = platform::controlArrayIndex(control).value_or(-1);
        }
    });
    attempt([&] {
        if (auto* tree = firstNamed<platform::FolderTreeControl>(child, u"tvwDirBrowser"_s)) {
            state.selectedFolder = tree->SelectedFolder().FullPath();
            state.selectedFolderExists =
                platform::isSet(clsFile().IsExistingDir(state.selectedFolder, platform::kFalse));
        }
    });
    attempt([&] {
        auto* tree = firstNamed<platform::TreeViewControl>(child, u"tvwPlaylistBrowser"_s);
        // With no tree or no selected node, the picture key stays empty and never matches
        // "Playlist".
        if (const platform::Node* node = tree ? tree->SelectedItem() : nullptr)
            state.selectedPlaylistNodeImage = node->Image();
    });
    return state;
}

void setEntries(const frmMDIMain& main, const QList<EntryState>& entries)
{
    for (const EntryState& entry : entries) {
        attempt([&] {
            // An entry with no matching menu item is skipped.
            if (QAction* item = MainMenuTree::Item(main, entry.name))
                item->setEnabled(entry.enabled);
        });
    }
}

} // namespace

void ShowListViewPopupMenu(platform::Flag bShow)
{
    frmMDIMain* main = modMain::frmMDIMain;
    if (!main)
        return;
    QWidget* child = platform::activeMdiChild(main);
    setEntries(*main, ContextMenuRules::ActionMenu(readState(child)));
    // The child window pops the menu up over itself: without one there is nothing to pop it over.
    if (platform::isSet(bShow) && child)
        attempt([&] { platform::popupPresenter().popup(*main->mnuAction, QCursor::pos()); });
}

void ShowTreeViewPopupMenu(platform::Flag bShow)
{
    frmMDIMain* main = modMain::frmMDIMain;
    if (!main)
        return;
    // The child may be absent here. readState then gives the defaults, which turn off the folder
    // and playlist entries.
    setEntries(*main, ContextMenuRules::BrowseMenu(readState(platform::activeMdiChild(main))));
    if (platform::isSet(bShow))
        attempt([&] { platform::popupPresenter().popup(*main->mnuTreeView, QCursor::pos()); });
}

} // namespace modGeneral
