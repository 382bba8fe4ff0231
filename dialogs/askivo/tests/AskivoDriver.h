#pragma once

#include "dialogs/askivo/frmAskivo.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Acts on the input box once its modal loop runs, as a user would, so the test never waits
// on a loop that nobody ends. The action must end the dialog (OK, Cancel or close). Events
// run while the form is still being built too, so the action waits for the dialog to be up.
inline void whenAskivoShows(std::function<void(frmAskivo&)> action, int triesLeft = 1000)
{
    QTimer::singleShot(0, [action = std::move(action), triesLeft]() mutable {
        auto* frm = qobject_cast<frmAskivo*>(QApplication::activeModalWidget());
        if (frm == nullptr) {
            if (triesLeft > 0)
                whenAskivoShows(std::move(action), triesLeft - 1);
            else
                ADD_FAILURE() << "the input box never came up";
            return;
        }
        action(*frm);
        if (frm->isVisible()) {
            ADD_FAILURE() << "the input box is still up";
            frm->reject();
        }
    });
}
