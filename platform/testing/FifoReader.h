#pragma once

#include <QString>

#include <functional>

namespace platform::testing {

// Makes a named pipe at path, for a reader that must never wait on one; false when it cannot.
bool makeFifo(const QString& path);

// Runs read, which opens the named pipe at fifo, and tells whether it ended by itself. A reader
// that still waits for a writer after ten seconds is let go, as a writer that comes and goes
// lets it go with nothing read, so that its test fails rather than hangs.
bool endsWithoutAWriter(const QString& fifo, const std::function<void()>& read);

} // namespace platform::testing
