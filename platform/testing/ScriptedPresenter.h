#pragma once

#include "platform/ui/MessagePresenter.h"

#include <QList>

namespace platform::testing {

// Records every box and beep; answers each box with the next scripted result, or with
// the box's default button when nothing is scripted. Installed for its lifetime.
class ScriptedPresenter final : public MessagePresenter {
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;

    int show(const MessageBoxRequest& request) override;
    void beep() override { ++beeps; }

    void answer(int result) { answers.append(result); }

    QList<MessageBoxRequest> boxes;
    QList<int> answers;
    // The mouse pointer setting seen while each box was up.
    QList<int> pointersDuringBoxes;
    int beeps = 0;

private:
    MessagePresenter* previous_ = nullptr;
};

} // namespace platform::testing
