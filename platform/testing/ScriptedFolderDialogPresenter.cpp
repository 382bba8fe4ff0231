/*
 * Swaps in, for the object's lifetime, a folder browser presenter that logs requests and answers
 * from a queue of folders, first in first out.
 */
#include "platform/testing/ScriptedFolderDialogPresenter.h"

#include <gtest/gtest.h>

namespace platform::testing {

ScriptedFolderDialogPresenter::ScriptedFolderDialogPresenter() : previous_(setFolderDialogPresenter(this)) {}

ScriptedFolderDialogPresenter::~ScriptedFolderDialogPresenter() { setFolderDialogPresenter(previous_); }

QString ScriptedFolderDialogPresenter::choose(const FolderDialogRequest& request)
{
    requests.append(request);
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected folder browser: " << request.prompt.toStdString();
        return {};
    }
    // takeFirst consumes the answer, so each scripted folder serves one browser only.
    return answers.takeFirst();
}

} // namespace platform::testing
