/*
 * Chooses a file through the installed presenter, falling back to a Qt file dialog. The installed
 * pointer lives in one function-local static that the getter and the setter share.
 */
#include "platform/ui/FileDialogPresenter.h"

#include <QDir>
#include <QFileDialog>

namespace platform {

namespace {

class QtFileDialogPresenter final : public FileDialogPresenter {
public:
    QString choose(const FileDialogRequest& request) override
    {
        QFileDialog dialog(request.owner, request.title, request.folder);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Save accepts any name, new or existing; open accepts only an existing file.
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The overwrite question is switched off in both modes.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(request.nameFilters);
        if (!request.proposedName.isEmpty())
            dialog.selectFile(request.proposedName);
        // A cancelled dialog, or one accepted with nothing selected, gives an empty path.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // Only the first selected file is returned, with redundant separators and "." or ".."
        // parts removed.
        return QDir::cleanPath(dialog.selectedFiles().constFirst());
    }
};

FileDialogPresenter*& installed()
{
    static FileDialogPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

FileDialogPresenter& fileDialogPresenter()
{
    // Built on first use and kept until exit; an installed presenter is used as it is and never
    // deleted here.
    static QtFileDialogPresenter qtPresenter;
    FileDialogPresenter* presenter = installed();
    return presenter ? *presenter : qtPresenter;
}

FileDialogPresenter* setFileDialogPresenter(FileDialogPresenter* presenter)
{
    FileDialogPresenter* previous = installed();
    // Passing nullptr clears the slot, so the getter falls back to the Qt presenter.
    installed() = presenter;
    return previous;
}

} // namespace platform
