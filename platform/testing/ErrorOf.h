#pragma once

#include "platform/core/RuntimeError.h"

#include <functional>

namespace platform::testing {

// The number of the run-time error a call raises; 0 when it raises none.
inline int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

} // namespace platform::testing
