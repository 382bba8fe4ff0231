#pragma once

#include "platform/ui/FolderTreeItem.h"

#include <QPersistentModelIndex>
#include <QTreeView>

class QFileSystemModel;

namespace platform {

// The folder tree of the browser windows: the folders of the disk from the root "/", read as
// they are expanded, on the file system model's own thread. Files and hidden folders are not
// shown; a hidden folder selected by its path is.
class FolderTreeControl : public QTreeView {
    Q_OBJECT

public:
    explicit FolderTreeControl(QWidget* parent = nullptr);
    ~FolderTreeControl() override;

    // The selected folder; error 91 when no folder is selected.
    FolderTreeItem SelectedFolder();
    // Selects the folder at once, expanding the tree to it and keeping it in view while the
    // folders around it are read; error 76 when there is no such folder. Raises no FolderClick.
    void setSelectedFolder(const FolderTreeItem& folder);
    void setSelectedFolder(const QString& fullPath);
    FolderTreeItem RootFolder();
    // Reads the disk again: folders created, renamed, moved or deleted since show as they are
    // now. Expanded folders stay expanded and the selection stays where they still exist; a
    // selected folder that is gone gives the selection to the nearest folder above it.
    void Refresh();

signals:
    // A folder clicked with the mouse, or reached with the keyboard.
    void FolderClick(const platform::FolderTreeItem& folder);
    // Positions in twips from the tree's top left corner.
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class FolderTreeItem;

    // The folder's row; invalid when the path is not a folder.
    QModelIndex findFolder(const QString& fullPath) const;
    // The same, with error 76 for a path that is not a folder.
    QModelIndex indexOf(const QString& fullPath) const;
    FolderTreeItem itemAt(const QModelIndex& index);
    QString displayNameOf(const QString& fullPath) const;
    // Error 91 for the root.
    FolderTreeItem parentOf(const QString& fullPath);
    bool isFolderExpanded(const QString& fullPath) const;
    void expandFolder(const QModelIndex& index, bool expanded);
    void ensureFolderVisible(const QString& fullPath);
    void collapseAllBut(const QString& fullPath);
    void selectIndex(const QModelIndex& index);
    void showIndex(const QModelIndex& index);
    void showModel(QFileSystemModel* model);
    void keepInView();

    QFileSystemModel* model_ = nullptr;
    QPersistentModelIndex pressed_;
    // The folder the code last selected or scrolled to, kept in view as the folders around it
    // are read, until the user scrolls or acts.
    QPersistentModelIndex keptInView_;
};

} // namespace platform
