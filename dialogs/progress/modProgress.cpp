/*
 * A function-local static builds one ProgressState per process on first use.
 */
#include "dialogs/progress/modProgress.h"

namespace modProgress {

ProgressState& state()
{
    static ProgressState instance;
    return instance;
}

} // namespace modProgress
