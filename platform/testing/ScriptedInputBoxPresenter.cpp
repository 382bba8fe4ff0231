/*
 * Swaps in, for the object's lifetime, an input box presenter that logs requests and answers from
 * a queue of texts in order.
 */
#include "platform/testing/ScriptedInputBoxPresenter.h"

#include <gtest/gtest.h>

namespace platform::testing {

ScriptedInputBoxPresenter::ScriptedInputBoxPresenter() : previous_(setInputBoxPresenter(this)) {}

ScriptedInputBoxPresenter::~ScriptedInputBoxPresenter() { setInputBoxPresenter(previous_); }

QString ScriptedInputBoxPresenter::ask(const InputBoxRequest& request)
{
    requests.append(request);
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected input box: " << request.title.toStdString();
        // The empty text returned reads to the caller the same as a Cancel.
        return {};
    }
    return answers.takeFirst();
}

} // namespace platform::testing
