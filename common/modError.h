#pragma once

#include <cstdint>

// State of the record-lock retry protocol, shared by every caller in the process.
namespace modError {

std::int16_t& lockRetryCounter();

// Seconds to wait before a retry; tests shorten it.
double& lockRetryWaitSeconds();

} // namespace modError
