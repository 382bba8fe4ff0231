/*
 * Keeps the shared lock-retry counter and wait time as function-local statics, and runs steps
 * under the lock rule.
 */
#include "common/modError.h"

#include "common/clsError.h"
#include "platform/core/CurrentError.h"

namespace modError {

std::int16_t& lockRetryCounter()
{
    static std::int16_t counter = 0;
    return counter;
}

double& lockRetryWaitSeconds()
{
    static double seconds = 2.0;
    return seconds;
}

bool runWithLockRule(const QString& lockName, const QString& source, const std::function<void()>& step)
{
    // Loops until the step succeeds or IsLockError returns kFalse; how many retries happen is left
    // to IsLockError.
    for (;;) {
        try {
            step();
            return true;
        } catch (...) {
            platform::CurrentError::setFromException(std::current_exception(), source);
            if (clsError().IsLockError(lockName, platform::kTrue) == platform::kFalse)
                return false;
        }
    }
}

} // namespace modError
