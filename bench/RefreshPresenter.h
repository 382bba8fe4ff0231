#pragma once

// Benchmarks that fill their catalogue with the program's full refresh see its closing message,
// which a user would see too; any other box is counted and named, and a run that met one fails.

#include "platform/ui/MessagePresenter.h"

#include <QString>

#include <cstdio>

namespace benchsupport {

class RefreshPresenter final : public platform::MessagePresenter {
public:
    int show(const platform::MessageBoxRequest& request) override
    {
        if (request.text != QStringLiteral("Refresh complete!")) {
            ++unexpected;
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        }
        return request.defaultResult();
    }
    void beep() override {}
    int unexpected = 0;
};

} // namespace benchsupport
