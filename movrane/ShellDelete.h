#pragma once

#include "movrane/ShellOperation.h"

#include <cstdint>

// Deletes what the source names: to the desktop trash, or for good when the trash is not
// asked for. A path that is not absolute, the root, the home folder and any folder that
// holds it are refused before anything is touched. An entry that the trash refuses stays
// where it is: the delete stops with a message and never falls back to deleting it for good.
class ShellDelete {
public:
    explicit ShellDelete(const ShellOperation::Record& record);

    std::int32_t run();

private:
    const ShellOperation::Record& record_;
};
