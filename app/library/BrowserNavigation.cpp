#include "app/library/BrowserNavigation.h"

#include "app/library/modGeneral.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsTreeView.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/Node.h"
#include "platform/ui/NodeCollection.h"
#include "platform/ui/TreeViewControl.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace modMP3Browser {

namespace {

const QString kSource = u"Jubilox"_s;
constexpr std::int16_t kCatalogue = 0;
constexpr std::int16_t kFolders = 1;
constexpr std::int16_t kPlaylists = 2;

template <typename Control>
Control* named(QWidget* frm, const QString& name)
{
    for (QWidget* control : platform::formControlsNamed(frm, name)) {
        if (auto* found = qobject_cast<Control*>(control))
            return found;
    }
    platform::raiseError(platform::kErrObjectNotSet, kSource);
}

template <typename T>
T* required(T* object)
{
    if (!object)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return object;
}

// The index of the window's selected method button; -1 when none is selected.
int browseMethod(QWidget* frm)
{
    for (QWidget* control : platform::formControlsNamed(frm, u"optMethod"_s)) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (button && button->isChecked())
            return platform::controlArrayIndex(control).value_or(-1);
    }
    return -1;
}

platform::TreeViewControl* nodeTree(QWidget* frm, std::int16_t method)
{
    return named<platform::TreeViewControl>(frm, method == kCatalogue ? u"tvwMP3Browser"_s : u"tvwPlaylistBrowser"_s);
}

platform::FolderTreeControl* folderTree(QWidget* frm)
{
    return named<platform::FolderTreeControl>(frm, u"tvwDirBrowser"_s);
}

void fillWithNode(QWidget* frm, platform::Node* node, platform::ListViewControl* lvw, std::int16_t method)
{
    shellHooks().FillMP3ListViewControl(frm, node, {}, lvw, method);
}

// The node whose tracks show after a collapse: the selected one, or the root when the
// collapse left nothing selected, as a click on the root would show.
platform::Node* shownNode(platform::TreeViewControl* tree)
{
    if (platform::Node* selected = tree->SelectedItem())
        return selected;
    platform::Node* node = tree->Nodes().Item(1);
    while (node->Parent())
        node = node->Parent();
    return node;
}

void fillWithFolder(QWidget* frm, platform::FolderTreeControl* folders, platform::ListViewControl* lvw)
{
    shellHooks().FillMP3ListViewControl(frm, nullptr, folders->SelectedFolder().FullPath(), lvw, kFolders);
}

// The window's flag that keeps its collapse handler from filling the list, held for one command.
class PreventCollapseRefresh {
public:
    explicit PreventCollapseRefresh(QWidget* frm) : frm_(frm) { frm_->setProperty(kName, true); }
    ~PreventCollapseRefresh() { frm_->setProperty(kName, false); }
    PreventCollapseRefresh(const PreventCollapseRefresh&) = delete;
    PreventCollapseRefresh& operator=(const PreventCollapseRefresh&) = delete;

private:
    static constexpr const char* kName = "bPreventCollapseRefresh";
    QWidget* frm_;
};

// Runs a collapse command on the active child window with its visible track list; a failure
// ends it quietly.
template <typename Command>
void onActiveBrowser(Command command)
{
    try {
        QWidget* frm = required(platform::activeMdiChild(modMain::frmMDIMain.data()));
        platform::ListViewControl* lvw = modListView::GetFormLVW(u"lvwMP3Files"_s, {}, platform::kFalse, frm);
        const PreventCollapseRefresh prevent(frm);
        command(frm, lvw, browseMethod(frm));
    } catch (...) {
    }
}

} // namespace

void CollapseBrowserNode()
{
    onActiveBrowser([](QWidget* frm, platform::ListViewControl* lvw, int method) {
        if (method == kCatalogue || method == kPlaylists) {
            const auto treeMethod = static_cast<std::int16_t>(method);
            platform::Node* parent = required(required(nodeTree(frm, treeMethod)->SelectedItem())->Parent());
            // Collapsed before it is selected: the window's collapse handler may deselect the
            // node it collapses, and the parent is the node whose tracks show.
            parent->setExpanded(false);
            parent->setSelected(true);
            parent->EnsureVisible();
            fillWithNode(frm, parent, lvw, treeMethod);
        } else if (method == kFolders) {
            platform::FolderTreeControl* folders = folderTree(frm);
            platform::FolderTreeItem parent = folders->SelectedFolder().Parent();
            parent.setExpanded(false);
            folders->setSelectedFolder(parent);
            parent.EnsureVisible();
            fillWithFolder(frm, folders, lvw);
        }
    });
}

void CollapseBrowserTree()
{
    onActiveBrowser([](QWidget* frm, platform::ListViewControl* lvw, int method) {
        if (method == kCatalogue) {
            platform::TreeViewControl* tree = nodeTree(frm, kCatalogue);
            clsTreeView().TVWCollapseAll(tree);
            required(tree->Nodes().Item(u"rt"_s))->setExpanded(true);
            fillWithNode(frm, shownNode(tree), lvw, kCatalogue);
        } else if (method == kFolders) {
            platform::FolderTreeControl* folders = folderTree(frm);
            folders->setSelectedFolder(folders->RootFolder());
            folders->SelectedFolder().CollapseAllButMe();
            fillWithFolder(frm, folders, lvw);
        } else if (method == kPlaylists) {
            platform::TreeViewControl* tree = nodeTree(frm, kPlaylists);
            clsTreeView().TVWCollapseAll(tree);
            fillWithNode(frm, shownNode(tree), lvw, kPlaylists);
        }
    });
}

void RefreshDirBrowser(QWidget* frm, const QString& cFolder)
{
    platform::FolderTreeControl* folders = folderTree(required(frm));
    folders->Refresh();
    folders->setSelectedFolder(cFolder);
    platform::ListViewControl* lvw = modListView::GetFormLVW(u"lvwMP3Files"_s, {}, platform::kFalse, frm);
    fillWithFolder(frm, folders, lvw);
    modGeneral::ShowTrackTime(lvw);
}

// The browser windows keep their trees current themselves: the refresh of the catalogue
// rebuilds them, and the file operations refresh the folder tree they change.
void RefreshTreeView() {}

} // namespace modMP3Browser
