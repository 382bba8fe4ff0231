#pragma once

#include "movrane/ShellOperation.h"

#include <cstdint>

// Gives one file or folder a new name. A rename never replaces: a name that is taken
// already is a failure, whatever the confirmation setting says.
class ShellRename {
public:
    explicit ShellRename(const ShellOperation::Record& record);

    std::int32_t run();

private:
    const ShellOperation::Record& record_;
};
