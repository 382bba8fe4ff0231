#pragma once

#include "platform/ui/InputBoxPresenter.h"

#include <QList>
#include <QStringList>

namespace platform::testing {

// Records every input box and answers each with the next scripted text (an empty text is
// what Cancel gives). A box with nothing scripted fails the test. Installed for its lifetime.
class ScriptedInputBoxPresenter final : public InputBoxPresenter {
public:
    ScriptedInputBoxPresenter();
    ~ScriptedInputBoxPresenter() override;

    QString ask(const InputBoxRequest& request) override;

    void answer(const QString& text) { answers.append(text); }

    QList<InputBoxRequest> requests;
    QStringList answers;

private:
    InputBoxPresenter* previous_ = nullptr;
};

} // namespace platform::testing
