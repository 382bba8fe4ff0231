/*
 * Swaps in, for the object's lifetime, a file dialog presenter that logs requests and answers from
 * a queue of paths.
 */
#include "platform/testing/ScriptedFileDialogPresenter.h"

#include <gtest/gtest.h>

namespace platform::testing {

ScriptedFileDialogPresenter::ScriptedFileDialogPresenter() : previous_(setFileDialogPresenter(this)) {}

ScriptedFileDialogPresenter::~ScriptedFileDialogPresenter() { setFileDialogPresenter(previous_); }

QString ScriptedFileDialogPresenter::choose(const FileDialogRequest& request)
{
    // Recorded before the queue is checked, so an unscripted dialog still shows up in requests.
    requests.append(request);
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return {};
    }
    return answers.takeFirst();
}

} // namespace platform::testing
