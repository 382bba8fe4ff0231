#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace platform::testing {

// Acts on a modal dialog once its loop runs, as a user would, so the test never waits on a
// loop that nobody ends. The action must end the dialog. Events run while the dialog is
// still being built too, so the action waits for the dialog to be up.
template <typename Dialog>
void whenModalShows(std::function<void(Dialog&)> action, int triesLeft = 1000)
{
    QTimer::singleShot(0, [action = std::move(action), triesLeft]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (triesLeft > 0)
                whenModalShows<Dialog>(std::move(action), triesLeft - 1);
            else
                ADD_FAILURE() << "the dialog never came up";
            return;
        }
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still up";
            dialog->done(0);
        }
    });
}

} // namespace platform::testing
