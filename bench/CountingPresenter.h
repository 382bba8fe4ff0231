#pragma once

// A message box in a benchmark would wait for a click: the benchmarks count them instead, and a
// run that met one fails.

#include "platform/ui/MessagePresenter.h"

namespace benchsupport {

class CountingPresenter final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        ++boxes;
        return request.defaultResult();
    }
    void beep() override {}
    int boxes = 0;
};

} // namespace benchsupport
