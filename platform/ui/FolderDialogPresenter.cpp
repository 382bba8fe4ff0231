/*
 * Chooses a folder through the installed presenter, or else a Qt file dialog in directory mode.
 * The installed pointer lives in one static shared by the getter and the setter.
 */
#include "platform/ui/FolderDialogPresenter.h"

#include <QDir>
#include <QFileDialog>

namespace platform {

namespace {

class QtFolderDialogPresenter final : public FolderDialogPresenter {
public:
    QString choose(const FolderDialogRequest& request) override
    {
        QFileDialog dialog(request.owner, request.prompt, request.folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        // Files appear beside the folders only when the request asks for them.
        dialog.setOption(QFileDialog::ShowDirsOnly, !request.includeFiles);
        // Cancelling, or accepting with no selection, gives an empty string.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // Only the first selection is returned, with redundant separators and "." or ".." parts
        // removed.
        return QDir::cleanPath(dialog.selectedFiles().constFirst());
    }
};

FolderDialogPresenter*& installed()
{
    static FolderDialogPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

FolderDialogPresenter& folderDialogPresenter()
{
    // Built on first use and kept until exit; an installed presenter is never owned here.
    static QtFolderDialogPresenter qtPresenter;
    FolderDialogPresenter* presenter = installed();
    return presenter ? *presenter : qtPresenter;
}

FolderDialogPresenter* setFolderDialogPresenter(FolderDialogPresenter* presenter)
{
    FolderDialogPresenter* previous = installed();
    installed() = presenter;
    return previous;
}

} // namespace platform
