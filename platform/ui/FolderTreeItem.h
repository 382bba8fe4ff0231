#pragma once

#include <QString>

namespace platform {

class FolderTreeControl;

// One folder of a folder tree, known by its full path, so that it outlives a re-read of the
// disk for as long as the folder is there. A member that needs the folder in the tree fails
// with error 76 when it is not (gone, or not a folder).
class FolderTreeItem {
public:
    FolderTreeItem(FolderTreeControl* tree, const QString& fullPath);

    // Without a trailing "/"; the root is "/".
    const QString& FullPath() const { return fullPath_; }
    // The name the tree shows.
    QString DisplayName() const;
    // The folder above; the root has none (error 91).
    FolderTreeItem Parent() const;
    bool Expanded() const;
    void setExpanded(bool expanded);
    // Expands the folders above it and scrolls it into view.
    void EnsureVisible();
    // Collapses every other folder of the tree but those on the way to this one, which stays
    // visible and as it was.
    void CollapseAllButMe();

private:
    FolderTreeControl* tree_;
    QString fullPath_;
};

} // namespace platform
