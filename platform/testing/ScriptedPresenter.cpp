/*
 * Swaps in a message presenter for the object's lifetime; each box is logged along with the mouse
 * pointer setting current at that moment.
 */
#include "platform/testing/ScriptedPresenter.h"

#include "platform/ui/MousePointer.h"

namespace platform::testing {

ScriptedPresenter::ScriptedPresenter() : previous_(setMessagePresenter(this)) {}

ScriptedPresenter::~ScriptedPresenter() { setMessagePresenter(previous_); }

int ScriptedPresenter::show(const MessageBoxRequest& request)
{
    boxes.append(request);
    pointersDuringBoxes.append(screenMousePointer());
    if (!answers.isEmpty())
        return answers.takeFirst();
    // An unscripted box takes its default button without failing the test.
    return request.defaultResult();
}

} // namespace platform::testing
