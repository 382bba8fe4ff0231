#pragma once

#include "platform/ui/FileDialogPresenter.h"

#include <QList>
#include <QStringList>

namespace platform::testing {

// Records every file dialog and answers each with the next scripted path (an empty path
// cancels). A dialog with nothing scripted fails the test and is cancelled. Installed for
// its lifetime.
class ScriptedFileDialogPresenter final : public FileDialogPresenter {
public:
    ScriptedFileDialogPresenter();
    ~ScriptedFileDialogPresenter() override;

    QString choose(const FileDialogRequest& request) override;

    void answer(const QString& path) { answers.append(path); }

    QList<FileDialogRequest> requests;
    QStringList answers;

private:
    FileDialogPresenter* previous_ = nullptr;
};

} // namespace platform::testing
