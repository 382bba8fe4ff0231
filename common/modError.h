#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// State of the record-lock retry protocol, shared by every caller in the process.
namespace modError {

std::int16_t& lockRetryCounter();

// Seconds to wait before a retry; tests shorten it.
double& lockRetryWaitSeconds();

// Runs one step of a member. A failing step becomes the current error (raised in `source`)
// and goes to the lock test (clsError::IsLockError, messages on) under the member's lock
// name: while that says the lock has cleared, the step runs again. False when the member is
// to end with its failure result; the lock test has then told the user.
bool runWithLockRule(const QString& lockName, const QString& source, const std::function<void()>& step);

} // namespace modError
