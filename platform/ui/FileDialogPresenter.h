#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// One open or save file dialog as asked for. Name filters are Qt's ("Description (*.ext)").
// A save dialog never asks about replacing a file: its callers decide that afterwards.
struct FileDialogRequest {
    QWidget* owner = nullptr;
    bool save = false;
    QString title;
    QString folder;
    QString proposedName; // a name or a full path; empty for none
    QStringList nameFilters;
};

// Shows file dialogs. The program uses the Qt presenter; tests install a scripted one, so
// that no test waits on a real modal loop.
class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;
    // The full path of the chosen file; empty when the user cancelled.
    virtual QString choose(const FileDialogRequest& request) = 0;
};

// The presenter in use: the one installed last, else the Qt presenter.
FileDialogPresenter& fileDialogPresenter();
// Installs a presenter (not owned) and returns the one installed before; nullptr returns to
// the Qt presenter.
FileDialogPresenter* setFileDialogPresenter(FileDialogPresenter* presenter);

} // namespace platform
