#include "common/modError.h"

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

} // namespace modError
