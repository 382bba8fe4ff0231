#pragma once

#include "platform/ui/FolderDialogPresenter.h"

#include <QList>
#include <QStringList>

namespace platform::testing {

// Records every folder browser and answers each with the next scripted folder (an empty
// folder cancels). A browser with nothing scripted fails the test and is cancelled.
// Installed for its lifetime.
class ScriptedFolderDialogPresenter final : public FolderDialogPresenter {
public:
    ScriptedFolderDialogPresenter();
    ~ScriptedFolderDialogPresenter() override;

    QString choose(const FolderDialogRequest& request) override;

    void answer(const QString& folder) { answers.append(folder); }

    QList<FolderDialogRequest> requests;
    QStringList answers;

private:
    FolderDialogPresenter* previous_ = nullptr;
};

} // namespace platform::testing
