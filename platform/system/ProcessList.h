#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// The processes are the current user's, walked in process id order: the program has no
// business with other users' processes, and ending one must never be possible.

// The first process whose program file is the given name: the whole path when the name holds
// a "/", else the file name alone. Names compare exactly; a name that only ends the same way
// is another program. 0 when none.
std::int32_t findProcess(const QString& programName);

// Asks the process to end (SIGTERM), but only while it still runs the given program file: a
// process id that was reused in between is left alone. True when the request was delivered.
bool endProcess(std::int32_t pid, const QString& programName);

} // namespace platform
