#pragma once

#include <QString>

namespace platform {

// The window system's standard input box: a prompt, a title and a text answer.
struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// Shows input boxes. The program uses the Qt presenter; tests install a scripted one, so
// that no test waits on a real modal loop.
class InputBoxPresenter {
public:
    virtual ~InputBoxPresenter() = default;
    // The text entered; Cancel gives the empty text.
    virtual QString ask(const InputBoxRequest& request) = 0;
};

// The presenter in use: the one installed last, else the Qt presenter.
InputBoxPresenter& inputBoxPresenter();
// Installs a presenter (not owned) and returns the one installed before; nullptr returns to
// the Qt presenter.
InputBoxPresenter* setInputBoxPresenter(InputBoxPresenter* presenter);

} // namespace platform
