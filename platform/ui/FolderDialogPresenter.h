#pragma once

#include <QString>

class QWidget;

namespace platform {

// One folder browser as asked for: a prompt above the tree, opened on a start folder.
struct FolderDialogRequest {
    QWidget* owner = nullptr;
    QString prompt;
    QString folder;
    bool includeFiles = false; // files are shown beside the folders
};

// Shows folder browsers. The program uses the Qt presenter; tests install a scripted one, so
// that no test waits on a real modal loop.
class FolderDialogPresenter {
public:
    virtual ~FolderDialogPresenter() = default;
    // The chosen folder; empty when the user cancelled.
    virtual QString choose(const FolderDialogRequest& request) = 0;
};

// The presenter in use: the one installed last, else the Qt presenter.
FolderDialogPresenter& folderDialogPresenter();
// Installs a presenter (not owned) and returns the one installed before; nullptr returns to
// the Qt presenter.
FolderDialogPresenter* setFolderDialogPresenter(FolderDialogPresenter* presenter);

} // namespace platform
