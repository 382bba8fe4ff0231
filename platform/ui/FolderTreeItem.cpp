/*
 * A folder handle that keeps its tree and a cleaned path, passing each query and action to the
 * tree's private helpers by that path.
 */
#include "platform/ui/FolderTreeItem.h"

#include "platform/ui/FolderTreeControl.h"

#include <QDir>

namespace platform {

FolderTreeItem::FolderTreeItem(FolderTreeControl* tree, const QString& fullPath)
    : tree_(tree), fullPath_(QDir::cleanPath(fullPath))
{
}

QString FolderTreeItem::DisplayName() const { return tree_->displayNameOf(fullPath_); }

FolderTreeItem FolderTreeItem::Parent() const { return tree_->parentOf(fullPath_); }

bool FolderTreeItem::Expanded() const { return tree_->isFolderExpanded(fullPath_); }

// indexOf raises error 76 first when the folder is gone, before any expansion.
void FolderTreeItem::setExpanded(bool expanded) { tree_->expandFolder(tree_->indexOf(fullPath_), expanded); }

// Raises error 76 through indexOf when the path is no longer a folder.
void FolderTreeItem::EnsureVisible() { tree_->ensureFolderVisible(fullPath_); }

void FolderTreeItem::CollapseAllButMe() { tree_->collapseAllBut(fullPath_); }

} // namespace platform
