#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) as a request to end: the program
// then ends the way it ends by itself, and takes away the files it keeps while it runs, where
// the signal's own way would cut it off and leave them. stop is called from the event loop of
// the thread that made the object, never inside the signal handler; until the object goes, the
// signals end nothing by themselves. A signal ignored when the object is made (as nohup
// ignores a hang-up for the program it starts) stays ignored. One object at a time in a process.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> stop);
    // The signals do again what they did before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void takeSignals();

    std::function<void()> stop_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace platform
